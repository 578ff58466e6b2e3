package models

type M struct {
	T
	Name string
	Age int
	B
	)
	Lost int
}

type T struct {
	X int
}

type B struct {
	_
	Y string `ui:"label=Y"`
}
