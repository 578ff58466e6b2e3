package models

type __proto__ struct {
	A int `ui:"label=A"`
}

type Acc struct {
	Name string `ui:"label=Name"`
	__proto__ *Acc `ui:"label=Parent,data=Acc,field=[Name]"`
	K, __proto__ int
	J ,__proto__ string
}

type Tree struct {
	__proto__
	*__proto__ // twice
	Leaf bool
}

