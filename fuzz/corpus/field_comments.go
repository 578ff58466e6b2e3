package models

type User struct {
	Name /* the name */ string
	Note string /* `ui:"label=injected"` */
	X int /* open
	Y int */ Z int
	/* base */ T
	A string `ui:"label=/*"` // */
	B "//" string `ui:"label=b"`
	C string `ui:"label=c
	D int` E int
	F int /*
	*/
	G/**/int
	1 // ends
	H int
}

type T struct {
	Tx int
}
