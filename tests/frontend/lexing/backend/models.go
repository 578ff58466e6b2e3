// Package ledger declares its models as hand-written Go has them: a
// one-letter embedded type, structs written on one line, comments inside
// field lines, a blank before a comma, and a field and an embedded struct
// named __proto__.
package ledger

// Account links to the account it belongs under.
type Account struct {
	ID uint `ui:"hidden"`
	Name      string   `ui:"label=Name"`
	__proto__ *Account `ui:"label=Parent,data=Account,field=[Name]"`
	Balance   int      `ui:"label=Balance"`
}

type Entry struct {
	ID uint `ui:"hidden"`
	Amount, __proto__ int
	Memo              string `ui:"label=Memo"`
}

type __proto__ struct {
	Origin string `ui:"label=Origin"`
}

type Shape struct {
	ID uint `ui:"hidden"`
	__proto__
	Sides int `ui:"label=Sides"`
}

// T is what every audited record carries.
type T struct {
	CreatedBy string `ui:"label=Created by,readonly"`
}

type Audited struct {
	ID uint `ui:"hidden"`
	T
	Note string `ui:"label=Note"`
}

type Point struct{ ID uint; X, Y int }

type Range struct { ID uint; Lo int; Hi int `ui:"label=High;top"` }

type (
	Size struct{ ID uint; W, H int }
)

type Memo struct {
	ID uint `ui:"hidden"`
	Title /* shown first */ string `ui:"label=Title"`
	Body  string /* `ui:"label=injected"` */
	Draft bool `ui:"label=Draft"` /* kept for old rows:
	Legacy string */ Pages int
}

type Pair struct {
	ID uint `ui:"hidden"`
	I , J string
	K ,L  int
}
