package models

type Point struct{ X, Y int }
type P struct { A int; B string `ui:"label=B;x"` }
type O struct{ In struct{ A int }; B bool }
type N struct{ In struct{ A int; B int }; C bool; D struct{ E, F int; G string } }
type E struct{}
type Gen[T interface{ M() }] struct{ A T; B int }
type S struct{ A int; 1; B int; ; T }
type Q struct /* { */ { A int /* ; */; C rune ';'; D string "};" } // }
type R struct{ A int
	B int
}

type (
	G struct{ X int; Y int }
	H struct{ Point }
)

