package models

type (
	User struct {
		Settings string // JSON, starts with {
		Label    string `ui:"label=:-}"`
		Open     string `ui:"label={"`
		X        int    // type of struct
		Owner    User   `ui:"label=type user struct"`
		Meta     struct {
			Views int `json:"}"`
		}
		After string
	}
	/* Gone struct {
	} */
	Role struct {
		Title string
	}
) // end

type Post struct {
	A int
} // closed {
	B int
