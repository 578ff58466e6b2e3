package models

type Role struct {
	ID    uint   `json:"id" ui:"hidden"`
	Title string `json:"title" ui:"label=Title"`
}

type User struct {
	ID       uint      `json:"id" ui:"hidden,readonly"`
	Name     string    `json:"name" ui:"label=Name"`
	Roles    []Role    `ui:"label=Roles, data=role, field=[title; id]"`
	Birthday time.Time // no tag
}
