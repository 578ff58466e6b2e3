// Package blog declares its models the way real projects do: in type groups,
// with comments that hold backticks, several names on one line, a generic
// helper type, a model whose name TypeScript reserves, one whose service
// class is named like the service interface (I) and two whose service
// classes would share a name (Model_x, _x). The test turns its line ends
// into CRLF before vuegen reads it.
package blog

import "time"

const (
	DraftState = "draft"
)

var (
	defaultColor = "grey"
)

type (
	// Author writes the posts; a `quoted` word in a comment is no tag.
	Author struct {
		ID                  uint      `json:"id" ui:"hidden"`
		FirstName, LastName string    `ui:"label=Name"`
		Email               string    // where replies go, see `Notify`
		Address             struct {
			City string `ui:"label=City"`
		}
		Joined time.Time `ui:"label=Joined,readonly"`
	}

	Tag struct {
		ID    uint   `ui:"hidden"`
		Name  string `ui:"label=Tag"`
		Color string `db:"type:varchar(20)" ui:"label=Colour"`
	}

	// Page is generic: the form lists it, but it cannot become a model.
	Page[T any] struct {
		Items []T
		Total int
	}
)

type Post struct {
	ID            uint     `ui:"hidden,readonly"`
	Title         string   `ui:"label=Title"`
	AuthorID      uint     `ui:"hidden"`
	Author        Author   `ui:"label=Author,data=Author,field=[FirstName;LastName]"`
	Tags          []Tag    `ui:"label=Tags,data=Tag,field=[Name]"`
	Group         class    `ui:"label=Class,data=class,field=[Name]"`
	Reviewer      I        `ui:"label=Reviewer,data=I,field=[Name]"`
	Left          Model_x  `ui:"label=Left,data=Model_x,field=[Name]"`
	Right         _x       `ui:"label=Right,data=_x,field=[Name]"`
	Width,Height  int      `ui:"label=Size"`
	Kind          struct{} `ui:"label=a type of kind"`
	Meta          struct {
		Slug string `ui:"label=Slug"`
	}
}

type (
	class struct {
		ID   uint   `ui:"hidden"`
		Name string `ui:"label=Class"`
	}
)

type I struct {
	ID   uint   `ui:"hidden"`
	Name string `ui:"label=Name"`
}

type Model_x struct {
	ID   uint   `ui:"hidden"`
	Name string `ui:"label=Name"`
}

type _x struct {
	ID   uint   `ui:"hidden"`
	Name string `ui:"label=Name"`
}
