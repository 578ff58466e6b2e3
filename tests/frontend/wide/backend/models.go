// Package models holds one wide model as a real app writes it: 48 columns,
// json names in snake case on most fields, an embedded base struct with
// json names of its own, omitempty, a field the bindings leave out, a json
// name that is no spelling of its Go name, a Go name that is another
// field's json name spelled another way, times, pointers, a list of
// numbers, a list of records and a map.
package models

import "time"

// Base is what every record of the app carries.
type Base struct {
	ID        uint      `json:"id" ui:"hidden"`
	CreatedAt time.Time `json:"created_at" ui:"label=Created,readonly"`
	UpdatedAt time.Time `json:"updated_at" ui:"label=Updated"`
}

// Part is one component of a machine.
type Part struct {
	ID     uint   `json:"id" ui:"hidden"`
	Code   string `json:"code" ui:"label=Code"`
	Weight int    `json:"weight_g" ui:"label=Weight"`
}

// Machine is a machine in the plant, with everything measured about it.
type Machine struct {
	Base
	Name        string            `json:"preferred_username" ui:"label=Name"`
	DisplayName string            `json:"name" ui:"label=Display name"`
	Thumbnail   string            `json:"thumb" ui:"label=Thumbnail"`
	Secret      string            `json:"-" ui:"label=Secret"`
	SerialNo    string            `json:"serial_no" ui:"label=Serial no."`
	Vendor      string            `json:"vendor,omitempty" ui:"label=Vendor"`
	Model       string            `ui:"label=Model"`
	Active      bool              `json:"active" ui:"label=Active"`
	Rank        *int              `json:"rank" ui:"label=Rank"`
	Note        *string           `json:"note,omitempty" ui:"label=Note"`
	StartedAt   time.Time         `json:"started_at" ui:"label=Started"`
	StoppedAt   *time.Time        `json:"stopped_at" ui:"label=Stopped"`
	Scores      []int             `json:"scores" ui:"label=Scores"`
	Labels      []string          `json:"labels" ui:"label=Labels"`
	Parts       []Part            `json:"parts" ui:"label=Parts"`
	Settings    map[string]string `json:"settings" ui:"label=Settings"`
	Reading01   int               `json:"reading_01" ui:"label=Reading 1"`
	Reading02   float64           `json:"reading_02" ui:"label=Reading 2"`
	Reading03   string            `json:"reading_03" ui:"label=Reading 3"`
	Reading04   int               `json:"reading_04" ui:"label=Reading 4"`
	Reading05   float64           `json:"reading_05" ui:"label=Reading 5"`
	Reading06   string            `json:"reading_06" ui:"label=Reading 6"`
	Reading07   int               `json:"reading_07" ui:"label=Reading 7"`
	Reading08   float64           `json:"reading_08" ui:"label=Reading 8"`
	Reading09   string            `json:"reading_09" ui:"label=Reading 9"`
	Reading10   int               `json:"reading_10" ui:"label=Reading 10"`
	Reading11   float64           `json:"reading_11" ui:"label=Reading 11"`
	Reading12   string            `json:"reading_12" ui:"label=Reading 12"`
	Reading13   int               `json:"reading_13" ui:"label=Reading 13"`
	Reading14   float64           `json:"reading_14" ui:"label=Reading 14"`
	Reading15   string            `json:"reading_15" ui:"label=Reading 15"`
	Reading16   int               `json:"reading_16" ui:"label=Reading 16"`
	Reading17   float64           `json:"reading_17" ui:"label=Reading 17"`
	Reading18   string            `json:"reading_18" ui:"label=Reading 18"`
	Reading19   int               `json:"reading_19" ui:"label=Reading 19"`
	Reading20   float64           `json:"reading_20" ui:"label=Reading 20"`
	Reading21   string            `json:"reading_21" ui:"label=Reading 21"`
	Reading22   int               `json:"reading_22" ui:"label=Reading 22"`
	Reading23   float64           `json:"reading_23" ui:"label=Reading 23"`
	Reading24   string            `json:"reading_24" ui:"label=Reading 24"`
	Reading25   int               `json:"reading_25" ui:"label=Reading 25"`
	Reading26   float64           `json:"reading_26" ui:"label=Reading 26"`
	Reading27   string            `json:"reading_27" ui:"label=Reading 27"`
	Reading28   int               `json:"reading_28" ui:"label=Reading 28"`
	Reading29   float64           `json:"reading_29" ui:"label=Reading 29"`
	Reading30   string            `json:"reading_30" ui:"label=Reading 30"`
}
