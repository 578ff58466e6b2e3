package models

type Point struct {
	X, Y float64 `ui:"label=Axis, readonly"`
	querySQL, correctSQL string
	A,B int // packed
	C, D
	E, F // no type
	G,, H string `json:"g" ui:"hidden"`
}

