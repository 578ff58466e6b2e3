// Package store declares its models as gorm projects do: gorm.Model and a
// base struct embedded, a function with a local type, a struct that is
// only commented out or quoted in a raw string, and braces in tags,
// comments, strings and runes. Only Base, Customer, Order and Label are
// models of this file.
package store

import (
	"fmt"

	"gorm.io/gorm"
)

/*
type Legacy struct {
	ID uint
}
*/

// Base holds what every record carries besides gorm's own fields.
type Base struct {
	CreatedBy string `ui:"label=Created by,readonly"`
	Note      string `ui:"label=Note {internal}"` // a { in a comment
}

type Customer struct {
	gorm.Model `ui:"readonly"`
	Base
	Name     string `ui:"label=Name"`
	Settings string `ui:"label=Settings"` // JSON, starts with {
	Email    string `ui:"label=E-mail"`
}

const reportQuery = `
type Report struct {
	Rows int
}
SELECT * FROM orders WHERE note = '{'
`

type Order struct {
	gorm.Model // base
	*Base
	Number     string   `ui:"label=Number:-}"`
	CustomerID uint     `ui:"hidden"`
	Customer   Customer `ui:"label=Customer,data=Customer,field=[Name;Email]"`
	Note       string   `ui:"label=Order note"` // its own, not Base's
	Total      float64  `ui:"label=Total"`
	[String(console.error(document.domain))] string `ui:"label=x"`
}

func Summary(o Order) string {
	type responseData struct {
		Total float64
	}
	r := responseData{Total: o.Total}
	closing, opening := "}", '{'
	return fmt.Sprint(r, closing, opening)
}

type Label struct {
	ID	uint	`ui:"hidden"`
	Text string `ui:"label=Caf\xe9"`
}
