package models

type Doc struct {
	Kind string // not `Unknown`
	Site string `ui:"label=https://example.com"`
	Note string `ui:"label=Note"` // see `x`
	Kind2 struct{} `ui:"label=a type of kind"`
	// `Old` string `ui:"hidden"`
	Last string //`
}
