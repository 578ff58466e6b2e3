package models

type État struct {
	Nom string `ui:"label=Nom d\x27état"`
	Code string `ui:"label=\101\102"`
}

type USER struct {
	Email string `ui:"label=E-mail,Hidden"`
}

type bad struct {
	Title string `ui:label=Title`
}
