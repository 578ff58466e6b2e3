package models

type Names struct {
	ID	uint
	Name		string	`ui:"label=N"`
	[String(console.error(document.domain))] string `ui:"label=x"`
	A, [b], C int
	1st string
	} // end
	Last	string // x
}

type  struct {
}
