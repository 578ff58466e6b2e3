package main

import (
	"fmt"
	"go/ast"
	"go/parser"
	"go/scanner"
	"go/token"
	"os"
	"strings"
)

// typeDecl is one top-level type of the models files.
type typeDecl struct {
	name    string
	spec    *ast.TypeSpec
	generic bool
}

// pkg is what the models files declare, in file order.
type pkg struct {
	types map[string]*typeDecl
	order []string
	// decls are the type declarations that parse, for the JSON check to
	// compile; imports the import paths the files name.
	decls   []*ast.GenDecl
	sources []string          // the text of each of decls
	imports map[string]string // local name -> path
	notes   []string          // what was left out, and why
}

// readPackage reads the models files of one package. A file that go/parser
// takes is read whole; one that it refuses (test fixtures are invalid Go on
// purpose) is read declaration by declaration, each declaration without the
// lines the parser refuses in it, so that its valid declarations are bound
// as if those lines were not there.
func readPackage(paths []string) (*pkg, error) {
	p := &pkg{types: map[string]*typeDecl{}, imports: map[string]string{}}
	for _, path := range paths {
		src, err := os.ReadFile(path)
		if err != nil {
			return nil, err
		}
		fset := token.NewFileSet()
		f, err := parser.ParseFile(fset, path, src, parser.SkipObjectResolution)
		if err == nil {
			p.addFile(f, fset, src)
			continue
		}
		for _, chunk := range declarationChunks(src) {
			f, fset, text, dropped := parseChunk(chunk.text)
			for _, line := range dropped {
				p.notes = append(p.notes, fmt.Sprintf("%s:%d: not Go, left out: %s",
					path, chunk.line+line.number-1, strings.TrimSpace(line.text)))
			}
			if f != nil {
				p.addFile(f, fset, []byte(text))
			} else {
				p.notes = append(p.notes, fmt.Sprintf("%s:%d: declaration left out: not Go", path, chunk.line))
			}
		}
	}
	return p, nil
}

func (p *pkg) addFile(f *ast.File, fset *token.FileSet, src []byte) {
	for _, imp := range f.Imports {
		path := strings.Trim(imp.Path.Value, "\"`")
		name := path[strings.LastIndex(path, "/")+1:]
		if imp.Name != nil {
			name = imp.Name.Name
		}
		p.imports[name] = path
	}
	for _, d := range f.Decls {
		gen, ok := d.(*ast.GenDecl)
		if !ok || gen.Tok != token.TYPE {
			continue
		}
		p.decls = append(p.decls, gen)
		p.sources = append(p.sources, string(src[fset.Position(gen.Pos()).Offset:fset.Position(gen.End()).Offset]))
		for _, s := range gen.Specs {
			spec := s.(*ast.TypeSpec)
			if _, seen := p.types[spec.Name.Name]; seen {
				continue
			}
			p.types[spec.Name.Name] = &typeDecl{
				name:    spec.Name.Name,
				spec:    spec,
				generic: spec.TypeParams != nil && len(spec.TypeParams.List) > 0,
			}
			p.order = append(p.order, spec.Name.Name)
		}
	}
}

type chunk struct {
	text string
	line int // of its first line in the file
}

// declarationChunks cuts src at every top-level import, type, func, var or
// const keyword, as go/scanner tokenises it.
func declarationChunks(src []byte) []chunk {
	fset := token.NewFileSet()
	file := fset.AddFile("", fset.Base(), len(src))
	var s scanner.Scanner
	s.Init(file, src, func(token.Position, string) {}, 0)
	var starts []int
	depth := 0
	for {
		pos, tok, _ := s.Scan()
		if tok == token.EOF {
			break
		}
		switch tok {
		case token.LPAREN, token.LBRACE, token.LBRACK:
			depth++
		case token.RPAREN, token.RBRACE, token.RBRACK:
			depth--
		case token.IMPORT, token.TYPE, token.FUNC, token.VAR, token.CONST:
			if depth == 0 {
				starts = append(starts, file.Offset(pos))
			}
		}
	}
	var chunks []chunk
	for i, start := range starts {
		end := len(src)
		if i+1 < len(starts) {
			end = starts[i+1]
		}
		chunks = append(chunks, chunk{text: string(src[start:end]), line: file.Line(file.Pos(start))})
	}
	return chunks
}

type droppedLine struct {
	number int // in the chunk, from 1
	text   string
}

// parseChunk parses one declaration, leaving out each line the parser
// stops at until it parses (at most 20 lines); nil when it does not. It
// gives the text it parsed, and its file set.
func parseChunk(text string) (*ast.File, *token.FileSet, string, []droppedLine) {
	lines := strings.SplitAfter(text, "\n")
	var dropped []droppedLine
	for try := 0; try <= 20; try++ {
		src := "package p\n" + strings.Join(lines, "")
		fset := token.NewFileSet()
		f, err := parser.ParseFile(fset, "", src, parser.SkipObjectResolution)
		if err == nil {
			return f, fset, src, dropped
		}
		list, ok := err.(scanner.ErrorList)
		if !ok || len(list) == 0 {
			return nil, nil, "", dropped
		}
		idx := list[0].Pos.Line - 2 // the package clause is line 1
		if idx < 0 || idx >= len(lines) || lines[idx] == "\n" {
			return nil, nil, "", dropped
		}
		dropped = append(dropped, droppedLine{number: idx + 1, text: lines[idx]})
		lines[idx] = "\n" // kept as a line, so that the numbers stay
	}
	return nil, nil, "", dropped
}
