package models

type ( // the struct models
	Role struct {
		Title string
	}
	/* a */ User /* b */ struct {
		Name string
	}
	Gone// struct
) // end

type Kind string // struct kind
type /* old */ Tag struct {
	A int
}
/* c */ type Tag2 struct {
	B int
}
type/* c */Tag3 struct {
	C int
}
type Tag4/**/struct{ D int }
type "/*" struct {
	E int
}
