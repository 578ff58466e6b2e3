package main

import (
	"go/ast"
	"strconv"
	"strings"
)

// reserved are the names a TypeScript class or interface cannot have; a
// model of such a name is declared as $name and exported as name.
var reserved = map[string]bool{}

func init() {
	for _, w := range strings.Fields(`break case catch class const continue debugger default
		delete do else enum export extends false finally for function if import in instanceof
		new null return super switch this throw true try typeof var void while with yield let
		static implements interface package private protected public await any boolean number
		string symbol never unknown object undefined bigint`) {
		reserved[w] = true
	}
}

// declName is the name models.ts declares the model under.
func declName(model string) string {
	if reserved[model] {
		return "$" + model
	}
	return model
}

// models are the structs that become classes: every struct of the files
// that is not generic.
func (p *pkg) isModel(name string) bool {
	d, ok := p.types[name]
	if !ok || d.generic {
		return false
	}
	_, isStruct := d.spec.Type.(*ast.StructType)
	return isStruct
}

// modelOf is the model that e (no pointer followed) names, or "".
func (p *pkg) modelOf(e ast.Expr) string {
	if id, ok := e.(*ast.Ident); ok && p.isModel(id.Name) {
		return id.Name
	}
	return ""
}

// tsType is the TypeScript type of a property of Go type e.
func (p *pkg) tsType(e ast.Expr) string {
	return p.tsTypeDepth(e, 0)
}

func (p *pkg) tsTypeDepth(e ast.Expr, depth int) string {
	if depth > 50 {
		return "any"
	}
	switch t := e.(type) {
	case *ast.Ident:
		switch {
		case t.Name == "string":
			return "string"
		case t.Name == "bool":
			return "boolean"
		case numberTypes[t.Name]:
			return "number"
		case p.isModel(t.Name):
			return declName(t.Name)
		}
		if d, ok := p.types[t.Name]; ok && !d.generic {
			return p.tsTypeDepth(d.spec.Type, depth+1) // a named type: its underlying one
		}
		return "any"
	case *ast.ParenExpr:
		return p.tsTypeDepth(t.X, depth+1)
	case *ast.StarExpr:
		inner := p.tsTypeDepth(t.X, depth+1)
		if strings.HasSuffix(inner, " | null") || inner == "any" {
			return inner
		}
		return inner + " | null"
	case *ast.ArrayType:
		if id, ok := t.Elt.(*ast.Ident); ok && t.Len == nil && (id.Name == "byte" || id.Name == "uint8") {
			return "string" // encoding/json writes []byte as base64
		}
		elem := p.tsTypeDepth(t.Elt, depth+1)
		if strings.Contains(elem, " | ") {
			elem = "(" + elem + ")"
		}
		return elem + "[]"
	case *ast.MapType:
		return "{ [_: string]: " + p.tsTypeDepth(t.Value, depth+1) + " }"
	case *ast.SelectorExpr:
		switch p.qualified(t) {
		case "time.Time":
			return "string"
		case "time.Duration":
			return "number"
		case "gorm.io/gorm.DeletedAt":
			return "string | null"
		}
		return "any"
	case *ast.StructType:
		fields := p.jsonFields("", t)
		if len(fields) == 0 {
			return "Record<string, unknown>"
		}
		var parts []string
		for _, f := range fields {
			parts = append(parts, strconv.Quote(f.name)+optional(f)+": "+p.fieldType(f))
		}
		return "{ " + strings.Join(parts, ", ") + " }"
	}
	return "any"
}

func optional(f jsonField) string {
	if f.omitEmpty {
		return "?"
	}
	return ""
}

// fieldType is the type of a property: a ",string" number or flag is a
// string in JSON.
func (p *pkg) fieldType(f jsonField) string {
	if f.quoted {
		if _, ptr := f.typ.(*ast.StarExpr); ptr {
			return "string | null"
		}
		return "string"
	}
	return p.tsType(f.typ)
}

// tsDefault is the value a class's constructor gives a required property.
func (p *pkg) tsDefault(f jsonField) string {
	if f.quoted {
		if _, ptr := f.typ.(*ast.StarExpr); ptr {
			return "null"
		}
		return `""`
	}
	return p.defaultOf(f.typ, 0)
}

func (p *pkg) defaultOf(e ast.Expr, depth int) string {
	if depth > 50 {
		return "null"
	}
	switch t := e.(type) {
	case *ast.Ident:
		switch {
		case t.Name == "string":
			return `""`
		case t.Name == "bool":
			return "false"
		case numberTypes[t.Name]:
			return "0"
		case p.isModel(t.Name):
			return "new " + declName(t.Name) + "()"
		}
		if d, ok := p.types[t.Name]; ok && !d.generic {
			return p.defaultOf(d.spec.Type, depth+1)
		}
		return "null"
	case *ast.ParenExpr:
		return p.defaultOf(t.X, depth+1)
	case *ast.StarExpr:
		return "null"
	case *ast.ArrayType:
		if p.tsType(t) == "string" {
			return `""`
		}
		return "[]"
	case *ast.MapType:
		return "{}"
	case *ast.SelectorExpr:
		switch p.qualified(t) {
		case "time.Time":
			return `""`
		case "time.Duration":
			return "0"
		}
		return "null"
	case *ast.StructType:
		var parts []string
		for _, f := range p.jsonFields("", t) {
			if !f.omitEmpty {
				parts = append(parts, strconv.Quote(f.name)+": "+p.tsDefault(f))
			}
		}
		if len(parts) == 0 {
			return "{}"
		}
		return "{ " + strings.Join(parts, ", ") + " }"
	}
	return "null"
}

// converter is a function expression that makes a parsed JSON value of
// type e into what the class form's property holds (models made with their
// createFrom), or "" when the parsed value serves as it is.
func (p *pkg) converter(e ast.Expr, depth int) string {
	if depth > 20 {
		return ""
	}
	switch t := e.(type) {
	case *ast.Ident:
		if m := p.modelOf(t); m != "" {
			return declName(m) + ".createFrom"
		}
		if d, ok := p.types[t.Name]; ok && !d.generic {
			if _, isStruct := d.spec.Type.(*ast.StructType); !isStruct {
				return p.converter(d.spec.Type, depth+1)
			}
		}
	case *ast.ParenExpr:
		return p.converter(t.X, depth+1)
	case *ast.StarExpr:
		if c := p.converter(t.X, depth+1); c != "" {
			return "(($$v: any) => $$v == null ? null : " + apply(c, "$$v") + ")"
		}
	case *ast.ArrayType:
		if c := p.converter(t.Elt, depth+1); c != "" {
			return "(($$v: any) => $$v == null ? $$v : ($$v as unknown[]).map(" + c + "))"
		}
	case *ast.MapType:
		if c := p.converter(t.Value, depth+1); c != "" {
			return "(($$v: any) => $$v == null ? $$v : Object.fromEntries(Object.entries($$v)" +
				".map(([$$k, $$e]) => [$$k, " + apply(c, "$$e") + "])))"
		}
	}
	return ""
}

func apply(c, arg string) string {
	return c + "(" + arg + ")"
}

// fieldConversion is the statement's right-hand side that converts the
// parsed property at expr, which the caller has tested to be set, or "".
func (p *pkg) fieldConversion(f jsonField, expr string) string {
	if f.quoted {
		return ""
	}
	e := f.typ
	if star, ok := e.(*ast.StarExpr); ok {
		e = star.X // the caller's test covers null
	}
	switch t := e.(type) {
	case *ast.ArrayType:
		if c := p.converter(t.Elt, 1); c != "" {
			return "(" + expr + " as unknown[]).map(" + c + ")"
		}
		return ""
	case *ast.MapType:
		if c := p.converter(t.Value, 1); c != "" {
			return "Object.fromEntries(Object.entries(" + expr + ").map(([$$k, $$e]) => [$$k, " +
				apply(c, "$$e") + "]))"
		}
		return ""
	}
	if c := p.converter(e, 1); c != "" {
		return apply(c, expr)
	}
	return ""
}
