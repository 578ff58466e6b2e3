package models

import "gorm.io/gorm"

type Customer struct {
	gorm.Model
	Name string `ui:"label=Name"`
}

type Account struct {
	gorm.Model // base
	*Audit `ui:"readonly,label=ignored"`
	ID string `ui:"label=Own ID"`
}

type Shadow struct {
	Base
	Other
	Name string
}

type Base struct {
	Audit `ui:"hidden"`
	Name  string `ui:"label=Base name"`
	Note  string
}

type Audit struct {
	By string `ui:"label=By"`
	Base
}

type (
	Other struct {
		Note int
		*Other
		Cycle
	}
	Cycle struct {
		Shadow
		Loop int
	}
)

type Strange struct {
	gorm.Model `ui:"readonly"`
	sync.Mutex
	Missing
	Page
	io.Reader // other types
}

type Page[T any] struct {
	Items []T
}
