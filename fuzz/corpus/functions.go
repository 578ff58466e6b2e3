package models

import "net/http"

// handle serves a page; the router fills {id} in.
func handle(w http.ResponseWriter, r *http.Request) {
	id := r.URL.Query().Get("id") // "{id}" when unset
	if id == "" {
		http.Error(w, "missing: \"{\"", 400)
	}
	open, quote := '{', '\''
	type responseData struct {
		OK bool `json:"ok"`
	}
	query := `
type Row struct {
SELECT * FROM t WHERE note <> '}'
`
	_ = responseData{OK: open == quote}
	_ = query
}

/*
type Old struct {
	ID uint
}
*/

type Live struct {
	ID   uint   `ui:"hidden"`
	Name string `ui:"label=Name"` /* a comment
	Hidden int in the comment { */
	Last string
}

var schema = `type Schema struct {`

type After struct {
	X int
}
