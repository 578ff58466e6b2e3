package main

import (
	"go/ast"
	"go/parser"
	"go/token"
	"reflect"
	"sort"
	"strconv"
	"strings"
	"unicode"
)

// goField is one field of a struct type as reflect numbers them: each name
// of a multi-name line is a field of its own.
type goField struct {
	name     string
	exported bool
	embedded bool
	typ      ast.Expr
	tag      reflect.StructTag
}

func goFields(st *ast.StructType) []goField {
	var fields []goField
	for _, f := range st.Fields.List {
		var tag reflect.StructTag
		if f.Tag != nil {
			if text, err := strconv.Unquote(f.Tag.Value); err == nil {
				tag = reflect.StructTag(text)
			}
		}
		if len(f.Names) == 0 {
			name := typeName(f.Type)
			fields = append(fields, goField{name, ast.IsExported(name), true, f.Type, tag})
			continue
		}
		for _, n := range f.Names {
			fields = append(fields, goField{n.Name, ast.IsExported(n.Name), false, f.Type, tag})
		}
	}
	return fields
}

// typeName is the name an embedded type gives its field: Base for *Base,
// Model for gorm.Model, Page for Page[T].
func typeName(e ast.Expr) string {
	switch t := e.(type) {
	case *ast.StarExpr:
		return typeName(t.X)
	case *ast.SelectorExpr:
		return t.Sel.Name
	case *ast.Ident:
		return t.Name
	case *ast.IndexExpr:
		return typeName(t.X)
	case *ast.IndexListExpr:
		return typeName(t.X)
	}
	return ""
}

// gorm.Model as gorm declares it; its own DeletedAt type is written
// qualified, so that one namespace serves the models file and it.
const gormModelSource = "package gorm\ntype Model struct {\n" +
	"\tID uint `gorm:\"primarykey\"`\n\tCreatedAt time.Time\n\tUpdatedAt time.Time\n" +
	"\tDeletedAt gorm.DeletedAt `gorm:\"index\"`\n}\n"

var gormModel = func() *ast.StructType {
	f, err := parser.ParseFile(token.NewFileSet(), "", gormModelSource, 0)
	if err != nil {
		panic(err)
	}
	return f.Decls[0].(*ast.GenDecl).Specs[0].(*ast.TypeSpec).Type.(*ast.StructType)
}()

// qualified names X.Sel as "import path.Sel", or "" when e is no
// selector of an imported package.
func (p *pkg) qualified(e ast.Expr) string {
	sel, ok := e.(*ast.SelectorExpr)
	if !ok {
		return ""
	}
	x, ok := sel.X.(*ast.Ident)
	if !ok {
		return ""
	}
	path, ok := p.imports[x.Name]
	if !ok {
		path = x.Name
	}
	return path + "." + sel.Sel.Name
}

// structType says whether e (a type, no pointer followed) is a struct, and
// gives its identity and fields where they are known: a struct of the
// models files or gorm.Model. Other packages' types are taken for structs
// whose fields are all unexported (sync.Mutex, time.Time), so that
// embedding one brings nothing.
func (p *pkg) structType(e ast.Expr) (key string, st *ast.StructType, isStruct bool) {
	for hops := 0; hops < 100; hops++ {
		switch t := e.(type) {
		case *ast.StructType:
			return "", t, true
		case *ast.Ident:
			d, ok := p.types[t.Name]
			if !ok {
				return "", nil, false // a predeclared type
			}
			if d.generic {
				return t.Name, nil, true
			}
			if s, ok := d.spec.Type.(*ast.StructType); ok {
				return t.Name, s, true
			}
			e = d.spec.Type
		case *ast.ParenExpr:
			e = t.X
		case *ast.SelectorExpr:
			q := p.qualified(t)
			if q == "gorm.io/gorm.Model" {
				return q, gormModel, true
			}
			return q, nil, q != "gorm.io/gorm.DeletedAt"
		case *ast.IndexExpr, *ast.IndexListExpr:
			return "", nil, true // an instance of a generic struct
		default:
			return "", nil, false
		}
	}
	return "", nil, false
}

// basicKind says whether e is a bool, number or string type, for the
// ",string" option.
func (p *pkg) basicKind(e ast.Expr) bool {
	for hops := 0; hops < 100; hops++ {
		switch t := e.(type) {
		case *ast.Ident:
			if d, ok := p.types[t.Name]; ok {
				e = d.spec.Type
				continue
			}
			return t.Name == "bool" || t.Name == "string" || numberTypes[t.Name]
		case *ast.ParenExpr:
			e = t.X
		case *ast.SelectorExpr:
			return p.qualified(t) == "time.Duration"
		default:
			return false
		}
	}
	return false
}

var numberTypes = map[string]bool{
	"int": true, "int8": true, "int16": true, "int32": true, "int64": true,
	"uint": true, "uint8": true, "uint16": true, "uint32": true, "uint64": true,
	"uintptr": true, "float32": true, "float64": true, "byte": true, "rune": true,
}

// jsonField is one property of a struct's JSON object.
type jsonField struct {
	name      string
	tagged    bool
	index     []int
	typ       ast.Expr // as written
	omitEmpty bool
	quoted    bool
}

// jsonFields are the properties encoding/json gives a value of the struct
// st (identified by key), in its order: the fields of each depth of
// embedding, breadth first; of several of one name the shallowest, then
// the tagged one; two left at one depth cancel out.
func (p *pkg) jsonFields(key string, st *ast.StructType) []jsonField {
	type queued struct {
		key   string
		st    *ast.StructType
		index []int
	}
	var current []queued
	next := []queued{{key, st, nil}}
	count, nextCount := map[string]int{}, map[string]int{}
	visited := map[string]bool{}
	var fields []jsonField
	for len(next) > 0 {
		current, next = next, nil
		count, nextCount = nextCount, map[string]int{}
		for _, f := range current {
			if f.key != "" {
				if visited[f.key] {
					continue
				}
				visited[f.key] = true
			}
			for i, sf := range goFields(f.st) {
				if sf.embedded {
					_, _, isStruct := p.structType(deref(sf.typ))
					if !sf.exported && !isStruct {
						continue
					}
				} else if !sf.exported {
					continue
				}
				tag := sf.tag.Get("json")
				if tag == "-" {
					continue
				}
				name, opts, _ := strings.Cut(tag, ",")
				if !validTagName(name) {
					name = ""
				}
				index := append(append([]int{}, f.index...), i)
				ft := deref(sf.typ)
				ftKey, ftStruct, ftIsStruct := p.structType(ft)
				if name != "" || !sf.embedded || !ftIsStruct {
					field := jsonField{
						name:      name,
						tagged:    name != "",
						index:     index,
						typ:       sf.typ,
						omitEmpty: hasOption(opts, "omitempty"),
						quoted:    hasOption(opts, "string") && p.basicKind(ft),
					}
					if field.name == "" {
						field.name = sf.name
					}
					fields = append(fields, field)
					if count[f.key] > 1 {
						// The struct is reached twice at this depth: a second
						// copy makes its fields cancel out, as they do.
						fields = append(fields, field)
					}
					continue
				}
				nextCount[ftKey]++
				if nextCount[ftKey] == 1 && ftStruct != nil {
					next = append(next, queued{ftKey, ftStruct, index})
				}
			}
		}
	}

	sort.SliceStable(fields, func(i, j int) bool {
		a, b := fields[i], fields[j]
		if a.name != b.name {
			return a.name < b.name
		}
		if len(a.index) != len(b.index) {
			return len(a.index) < len(b.index)
		}
		if a.tagged != b.tagged {
			return a.tagged
		}
		return indexLess(a.index, b.index)
	})
	var out []jsonField
	for i := 0; i < len(fields); {
		j := i + 1
		for j < len(fields) && fields[j].name == fields[i].name {
			j++
		}
		group := fields[i:j]
		if len(group) == 1 || len(group[0].index) != len(group[1].index) || group[0].tagged != group[1].tagged {
			out = append(out, group[0])
		}
		i = j
	}
	sort.Slice(out, func(i, j int) bool { return indexLess(out[i].index, out[j].index) })
	return out
}

func deref(e ast.Expr) ast.Expr {
	if star, ok := e.(*ast.StarExpr); ok {
		return star.X
	}
	return e
}

func indexLess(a, b []int) bool {
	for k := 0; k < len(a) && k < len(b); k++ {
		if a[k] != b[k] {
			return a[k] < b[k]
		}
	}
	return len(a) < len(b)
}

func hasOption(opts, want string) bool {
	for opts != "" {
		var opt string
		opt, opts, _ = strings.Cut(opts, ",")
		if opt == want {
			return true
		}
	}
	return false
}

// validTagName is encoding/json's test of a tag's name.
func validTagName(s string) bool {
	if s == "" {
		return false
	}
	for _, c := range s {
		switch {
		case strings.ContainsRune("!#$%&()*+-./:;<=>?@[]^_{|}~ ", c):
		case !unicode.IsLetter(c) && !unicode.IsDigit(c):
			return false
		}
	}
	return true
}

// schemeField is a field as Go's selectors reach it, and as vuegen keys a
// scheme: the struct's own fields and those its embedded structs of the
// models files (and gorm.Model) promote, the shallowest of one name, the
// first among equals.
type schemeField struct {
	name  string
	index []int
}

func (p *pkg) schemeFields(key string, st *ast.StructType) []schemeField {
	type found struct {
		schemeField
		depth int
	}
	var all []found
	var walk func(st *ast.StructType, index []int, path map[string]bool)
	walk = func(st *ast.StructType, index []int, path map[string]bool) {
		for i, f := range goFields(st) {
			at := append(append([]int{}, index...), i)
			if f.embedded {
				k, s, _ := p.structType(deref(f.typ))
				if s != nil && k != "" {
					if !path[k] {
						path[k] = true
						walk(s, at, path)
						delete(path, k)
					}
					continue
				}
			}
			all = append(all, found{schemeField{f.name, at}, len(at)})
		}
	}
	walk(st, nil, map[string]bool{key: true})
	best := map[string]found{}
	for _, f := range all {
		if b, ok := best[f.name]; !ok || f.depth < b.depth {
			best[f.name] = f
		}
	}
	var out []schemeField
	for _, f := range all {
		if b := best[f.name]; indexEqual(b.index, f.index) {
			out = append(out, f.schemeField)
		}
	}
	return out
}

func indexEqual(a, b []int) bool {
	if len(a) != len(b) {
		return false
	}
	for i := range a {
		if a[i] != b[i] {
			return false
		}
	}
	return true
}
