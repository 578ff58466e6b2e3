package models

type (
	Grouped struct {
		A int
	}
)

// type Legacy struct: old layout
type Post struct {
	ID uint `ui:"hidden"`

	// the author, shown by name
	Author User `ui:"label=Author,data=user,field=[name]"`
	Meta struct {
		Views int `ui:"label=Views"`
		Likes int
	} `ui:"label=Meta"`
	Body  string `ui:"label=Body\tText" json:"body,omitempty"`
	Title string `ui:"label=\u00c9crit, field=[a;;b]"`
} // end of Post

type Flat struct{}

type Pair[K comparable, V any] struct {
	Key   K `ui:"label=Key"`
	Value V `ui:"label=Value,hidden=false"`
}

type Point = struct{ X, Y int }
type Users []User
