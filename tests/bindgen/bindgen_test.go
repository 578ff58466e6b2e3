package main

// The stand-in is checked against encoding/json itself: every model of
// every fixture (and of the rules below) is compiled into a program that
// fills a value of it, marshals it and reports the JSON object's keys in
// order, and which key each scheme field's own value lands under. The
// stand-in must have written exactly those property names, and listed
// exactly those properties for the scheme fields.

import (
	"bufio"
	"encoding/json"
	"fmt"
	"go/ast"
	"os"
	"os/exec"
	"path/filepath"
	"reflect"
	"strings"
	"testing"
)

// rules holds the cases of encoding/json's naming that the fixtures do not
// all show.
const rules = `package rules

import "time"

type Inner struct {
	Shared string
	Deep   string ` + "`json:\"deep\"`" + `
	Mine   int
}

type Other struct {
	Shared string
	Mine   int ` + "`json:\"Mine\"`" + `
}

type Named struct {
	Inner ` + "`json:\"inner\"`" + `
	Note string
}

type inner struct {
	Hidden string
	Shown  string ` + "`json:\"shown,omitempty\"`" + `
}

type Level struct{ Inner }

type Twice struct {
	Level
	*Inner
}

type Kind string

type Rules struct {
	ID       uint   ` + "`json:\"id,string\"`" + `
	Inner           // Shared cancels out with Other's; Mine goes to the tagged one
	*Other
	inner
	Kind
	Dash     string            ` + "`json:\"-,\"`" + `
	Gone     string            ` + "`json:\"-\"`" + `
	Bad      string            ` + "`json:\"a\\\\b\"`" + `
	Spaced   string            ` + "`json:\"two words\"`" + `
	Count    int               ` + "`json:\",omitempty\"`" + `
	Flag     *bool             ` + "`json:\"flag,string\"`" + `
	When     time.Time         ` + "`json:\"when\"`" + `
	Tags     map[string][]Named
	Blob     []byte
	Nested   struct{ A, b int }
	private  string
	Deep     string
}

type Embeds struct {
	Named
	Twice
}

// Inner, reached twice at one depth, brings nothing: its fields cancel out.
type Left struct{ Inner }
type Right struct{ Inner }
type Diamond struct {
	Left
	Right
	Own string
}
`

// fixturePackages are the models files of tests/bindgen/fixtures, one
// package each, and the rules above.
func fixturePackages(t *testing.T) (names []string, pkgs []*pkg) {
	t.Helper()
	f, err := os.Open("fixtures")
	if err != nil {
		t.Fatal(err)
	}
	defer f.Close()
	seen := map[string]bool{}
	scanner := bufio.NewScanner(f)
	for scanner.Scan() {
		fields := strings.Fields(scanner.Text())
		if len(fields) < 5 || strings.HasPrefix(fields[0], "#") || seen[fields[0]] {
			continue
		}
		seen[fields[0]] = true
		var paths []string
		for _, m := range fields[4:] {
			paths = append(paths, filepath.Join("..", "..", m))
		}
		p, err := readPackage(paths)
		if err != nil {
			t.Fatal(err)
		}
		names = append(names, fields[0])
		pkgs = append(pkgs, p)
	}
	rulesFile := filepath.Join(t.TempDir(), "rules.go")
	if err := os.WriteFile(rulesFile, []byte(rules), 0o644); err != nil {
		t.Fatal(err)
	}
	p, err := readPackage([]string{rulesFile})
	if err != nil {
		t.Fatal(err)
	}
	return append(names, "rules"), append(pkgs, p)
}

// What gorm.io/gorm gives the models that embed gorm.Model.
const gormStub = `package gorm

import (
	"encoding/json"
	"time"
)

type Model struct {
	ID        uint ` + "`gorm:\"primarykey\"`" + `
	CreatedAt time.Time
	UpdatedAt time.Time
	DeletedAt DeletedAt ` + "`gorm:\"index\"`" + `
}

type DeletedAt struct {
	Time  time.Time
	Valid bool
}

func (d DeletedAt) MarshalJSON() ([]byte, error) {
	if !d.Valid {
		return []byte("null"), nil
	}
	return json.Marshal(d.Time)
}
`

// packageSource is a fixture's type declarations as a package of the
// check program, with a Samples function that lists a value of each model
// and the index paths of its scheme fields.
func packageSource(t *testing.T, name string, p *pkg, models []model) string {
	var b strings.Builder
	fmt.Fprintf(&b, "package %s\n\n", name)
	used := map[string]bool{}
	for _, d := range p.decls {
		ast.Inspect(d, func(n ast.Node) bool {
			if sel, ok := n.(*ast.SelectorExpr); ok {
				if x, ok := sel.X.(*ast.Ident); ok {
					used[x.Name] = true
				}
			}
			return true
		})
	}
	for local := range used {
		switch p.imports[local] {
		case "time":
			b.WriteString("import \"time\"\n")
		case "gorm.io/gorm":
			fmt.Fprintf(&b, "import %s \"jsoncheck/gorm\"\n", local)
		default:
			t.Fatalf("%s: the check cannot compile a type of package %q", name, local)
		}
	}
	b.WriteString("\ntype BindgenSample struct {\n\tModel string\n\tValue any\n\tPaths [][]int\n\tNames []string\n}\n\n")
	for _, src := range p.sources {
		b.WriteString(src + "\n\n")
	}
	b.WriteString("func Samples() []BindgenSample {\n\treturn []BindgenSample{\n")
	for _, m := range models {
		var paths, names []string
		for _, sf := range p.schemeFields(m.name, p.structOfModel(m.name)) {
			paths = append(paths, strings.Trim(strings.Join(strings.Fields(fmt.Sprint(sf.index)), ", "), "[]"))
			names = append(names, fmt.Sprintf("%q", sf.name))
		}
		fmt.Fprintf(&b, "\t\t{%q, &%s{}, [][]int{", m.name, m.name)
		for _, path := range paths {
			fmt.Fprintf(&b, "{%s}, ", path)
		}
		fmt.Fprintf(&b, "}, []string{%s}},\n", strings.Join(names, ", "))
	}
	b.WriteString("\t}\n}\n")
	return b.String()
}

// The check program: fills each sample (every pointer, slice and map one
// level deep set, so that omitempty leaves nothing out), gives each scheme
// field of a string or number kind a value of its own, and prints one JSON
// line per model.
const checkMain = `package main

import (
	"bytes"
	"encoding/json"
	"fmt"
	"os"
	"reflect"
	"time"
	"unsafe"
%s)

type result struct {
	Fixture, Model string
	Keys           []string
	Carriers       map[string]*string
}

var timeType = reflect.TypeOf(time.Time{})

func settable(v reflect.Value) reflect.Value {
	return reflect.NewAt(v.Type(), unsafe.Pointer(v.UnsafeAddr())).Elem()
}

func fill(v reflect.Value, depth int) {
	if depth > 3 {
		return
	}
	switch v.Kind() {
	case reflect.Pointer:
		v.Set(reflect.New(v.Type().Elem()))
		fill(v.Elem(), depth+1)
	case reflect.Struct:
		if v.Type() == timeType {
			v.Set(reflect.ValueOf(time.Date(2025, 3, 3, 9, 12, 0, 0, time.UTC)))
			return
		}
		for i := 0; i < v.NumField(); i++ {
			fill(settable(v.Field(i)), depth)
		}
	case reflect.Slice:
		s := reflect.MakeSlice(v.Type(), 1, 1)
		fill(s.Index(0), depth+1)
		v.Set(s)
	case reflect.Map:
		m := reflect.MakeMap(v.Type())
		k, e := reflect.New(v.Type().Key()).Elem(), reflect.New(v.Type().Elem()).Elem()
		fill(k, depth+1)
		fill(e, depth+1)
		m.SetMapIndex(k, e)
		v.Set(m)
	case reflect.String:
		v.SetString("x")
	case reflect.Bool:
		v.SetBool(true)
	case reflect.Int, reflect.Int8, reflect.Int16, reflect.Int32, reflect.Int64:
		v.SetInt(1)
	case reflect.Uint, reflect.Uint8, reflect.Uint16, reflect.Uint32, reflect.Uint64:
		v.SetUint(1)
	case reflect.Float32, reflect.Float64:
		v.SetFloat(1.5)
	}
}

// mark gives the field at path a value no other field has, when it is a
// string or a number; its JSON text.
func mark(v reflect.Value, path []int, n int) (string, bool) {
	for _, i := range path {
		if v.Kind() == reflect.Pointer {
			v = v.Elem()
		}
		v = settable(v.Field(i))
	}
	switch v.Kind() {
	case reflect.String:
		v.SetString(fmt.Sprintf("mark-%%d", n))
	case reflect.Int, reflect.Int8, reflect.Int16, reflect.Int32, reflect.Int64:
		v.SetInt(int64(100 + n))
	case reflect.Uint, reflect.Uint16, reflect.Uint32, reflect.Uint64:
		v.SetUint(uint64(100 + n))
	case reflect.Float32, reflect.Float64:
		v.SetFloat(float64(100 + n))
	default:
		return "", false
	}
	text, _ := json.Marshal(v.Interface())
	return string(text), true
}

func main() {
	out := json.NewEncoder(os.Stdout)
	for _, set := range []struct {
		name    string
		samples []Sample
	}{
%s	} {
		for _, s := range set.samples {
			v := reflect.ValueOf(s.Value).Elem()
			fill(v, 0)
			marks := map[string]string{}
			for n, path := range s.Paths {
				if text, ok := mark(v, path, n); ok {
					marks[s.Names[n]] = text
				}
			}
			data, err := json.Marshal(s.Value)
			if err != nil {
				panic(fmt.Sprint(set.name, " ", s.Model, ": ", err))
			}
			r := result{Fixture: set.name, Model: s.Model, Keys: []string{}, Carriers: map[string]*string{}}
			values := map[string]string{}
			dec := json.NewDecoder(bytes.NewReader(data))
			dec.Token()
			for dec.More() {
				key, _ := dec.Token()
				var raw json.RawMessage
				dec.Decode(&raw)
				r.Keys = append(r.Keys, key.(string))
				values[string(raw)] = key.(string)
			}
			for name, text := range marks {
				key, ok := values[text]
				if !ok {
					key, ok = values["\""+text+"\""] // a ",string" number
				}
				if ok {
					r.Carriers[name] = &key
				} else {
					r.Carriers[name] = nil
				}
			}
			out.Encode(r)
		}
	}
}
`

func TestPropertiesAreWhatEncodingJSONWrites(t *testing.T) {
	if _, err := exec.LookPath("go"); err != nil {
		t.Fatal("go is not on PATH")
	}
	names, pkgs := fixturePackages(t)
	dir := t.TempDir()
	write := func(path, text string) {
		path = filepath.Join(dir, path)
		if err := os.MkdirAll(filepath.Dir(path), 0o755); err != nil {
			t.Fatal(err)
		}
		if err := os.WriteFile(path, []byte(text), 0o644); err != nil {
			t.Fatal(err)
		}
	}
	write("go.mod", "module jsoncheck\n\ngo 1.19\n")
	write("gorm/gorm.go", gormStub)
	expected := map[string]model{}
	var imports, sets strings.Builder
	for i, name := range names {
		models := pkgs[i].models()
		for _, m := range models {
			expected[name+" "+m.name] = m
		}
		pkgName := "f_" + name // not gorm, the stub's name
		write(filepath.Join(pkgName, "models.go"), packageSource(t, pkgName, pkgs[i], models))
		fmt.Fprintf(&imports, "\t%s \"jsoncheck/%s\"\n", pkgName, pkgName)
		fmt.Fprintf(&sets, "\t\t{%q, samples(%s.Samples())},\n", name, pkgName)
	}
	main := fmt.Sprintf(checkMain, imports.String(), sets.String())
	// Each fixture package has its own sample type; one of the same fields
	// collects them.
	var adapters strings.Builder
	adapters.WriteString("package main\n\nimport \"reflect\"\n\n")
	adapters.WriteString("type Sample struct {\n\tModel string\n\tValue any\n\tPaths [][]int\n\tNames []string\n}\n\n")
	adapters.WriteString("func samples(list any) []Sample {\n\tv := reflect.ValueOf(list)\n\tout := make([]Sample, v.Len())\n")
	adapters.WriteString("\tfor i := range out {\n\t\tout[i] = v.Index(i).Convert(reflect.TypeOf(Sample{})).Interface().(Sample)\n\t}\n\treturn out\n}\n\n")
	write("main.go", main)
	write("adapters.go", adapters.String())

	cmd := exec.Command("go", "run", ".")
	cmd.Dir = dir
	var stderr strings.Builder
	cmd.Stderr = &stderr
	output, err := cmd.Output()
	if err != nil {
		t.Fatalf("the check program failed: %v\n%s", err, stderr.String())
	}

	checked := 0
	for _, line := range strings.Split(strings.TrimSpace(string(output)), "\n") {
		var r struct {
			Fixture, Model string
			Keys           []string
			Carriers       map[string]*string
		}
		if err := json.Unmarshal([]byte(line), &r); err != nil {
			t.Fatalf("%v: %s", err, line)
		}
		m, ok := expected[r.Fixture+" "+r.Model]
		if !ok {
			t.Errorf("%s %s: the check ran a model the stand-in did not bind", r.Fixture, r.Model)
			continue
		}
		checked++
		var props []string
		for _, f := range m.fields {
			props = append(props, f.name)
		}
		if !reflect.DeepEqual(props, r.Keys) && !(len(props) == 0 && len(r.Keys) == 0) {
			t.Errorf("%s %s: the stand-in wrote the properties\n  %q\nencoding/json writes the keys\n  %q",
				r.Fixture, r.Model, props, r.Keys)
		}
		for _, pair := range m.goNames {
			carrier, marked := r.Carriers[pair[0]]
			if !marked {
				continue // not a string or a number: its value could not be told apart
			}
			got := ""
			if carrier != nil {
				got = *carrier
			}
			if got != pair[1] {
				t.Errorf("%s %s: the stand-in lists %s's value under %q, encoding/json writes it under %q",
					r.Fixture, r.Model, pair[0], pair[1], got)
			}
		}
	}
	if checked != len(expected) {
		t.Errorf("the check ran %d models of the %d the stand-in bound", checked, len(expected))
	}
}
