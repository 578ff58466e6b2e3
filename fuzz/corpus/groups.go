package models

type (
	// User is a login.
	User struct {
		ID   uint   `ui:"hidden"`
		Meta struct {
			Views int
		} `ui:"label=Meta"`
		Role Role `ui:"data=role,field=[title]"`
	}

	Role struct {
		Title string `ui:"label=Title"`
	}
	Page[T any] struct {
		Items []T
	}
	IDs  []uint
	Flat struct{}
)

var (
	cache struct{ n int }
)

type ( // more models
	Tag struct {
		Name string
	}
)
