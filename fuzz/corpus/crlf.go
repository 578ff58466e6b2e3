package models

type Invoice struct {
	ID     uint    `ui:"hidden"`
	Number string  `ui:"label=Number"`
	Total  float64 `ui:"label=Total,readonly"`
	Lines  []Line  `ui:"data=line,field=[text]"`
}

type Line struct {
	Text string `ui:"label=Text"`
}
