package models

type Pair struct {
	I , J string
	K ,L string `ui:"label=KL"`
	M, N ,O int
	P ,Q // none
	R , 1 string
	S T ,U
}
