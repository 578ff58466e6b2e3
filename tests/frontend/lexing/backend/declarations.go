// Package ledger, as its models file reads once comments stand around the
// declarations: a type group opened on a line with a comment, a type whose
// comment holds " struct", and comments inside and before declaration
// lines.
package ledger

type ( // the struct models
	Role struct {
		ID uint `ui:"hidden"`
		Title string `ui:"label=Title"`
	}
	User struct {
		ID uint `ui:"hidden"`
		Login string `ui:"label=Login"`
	}
)

type Kind string // struct kind

type /* old */ Tag struct {
	ID uint `ui:"hidden"`
	Text string `ui:"label=Text"`
}

/* c */ type Label struct {
	ID uint `ui:"hidden"`
	Caption string `ui:"label=Caption"`
}

type/* c */Badge struct {
	ID uint `ui:"hidden"`
	Icon string `ui:"label=Icon"`
}
