// Command bindgen is the tests' stand-in of the desktop backend's binding
// generator. From a package's models files it writes models.ts, one class
// (or interface) per struct whose properties are named and typed as
// encoding/json writes the struct, and one <lower>service.ts per struct
// with an ID field: GetAll, GetById, Create, Update, Delete and Count over
// the in-memory table of store.ts.
//
// Usage: bindgen [-form class|interface] [-seed] [-fields FILE] -out DIR MODELS.go...
//
//	-form    class (required properties set in the constructor, a static
//	         createFrom) or interface (types only)
//	-seed    each table starts with seed.ts's export named like its model
//	-fields  also writes FILE: per model, each field vuegen keys its scheme
//	         by (Go's promotion) and the property that carries its value,
//	         null for none
//
// Generic structs and structs without an ID field get no service; files
// that are not Go are read declaration by declaration (see readPackage),
// and what is left out is said on standard error.
package main

import (
	"flag"
	"fmt"
	"os"
	"path/filepath"
	"strings"
)

func main() {
	form := flag.String("form", classForm, "class or interface")
	seed := flag.Bool("seed", false, "seed each table from seed.ts")
	fields := flag.String("fields", "", "write the field-to-property list to this file")
	out := flag.String("out", "", "the bindings folder to write into")
	flag.Parse()
	if *out == "" || flag.NArg() == 0 || (*form != classForm && *form != interfaceForm) {
		fmt.Fprintln(os.Stderr, "usage: bindgen [-form class|interface] [-seed] [-fields FILE] -out DIR MODELS.go...")
		os.Exit(2)
	}
	if err := run(flag.Args(), *form, *seed, *out, *fields); err != nil {
		fmt.Fprintln(os.Stderr, "bindgen:", err)
		os.Exit(1)
	}
}

func run(paths []string, form string, seed bool, out, fieldsFile string) error {
	p, err := readPackage(paths)
	if err != nil {
		return err
	}
	for _, note := range p.notes {
		fmt.Fprintln(os.Stderr, "bindgen:", note)
	}
	files := generate(p, paths, form, seed)
	if err := os.MkdirAll(out, 0o755); err != nil {
		return err
	}
	for name, text := range files {
		if err := os.WriteFile(filepath.Join(out, name), []byte(text), 0o644); err != nil {
			return err
		}
	}
	if fieldsFile != "" {
		return os.WriteFile(fieldsFile, []byte(fieldsJSON(p.models())), 0o644)
	}
	return nil
}

// generate gives the bindings' files by name.
func generate(p *pkg, paths []string, form string, seed bool) map[string]string {
	var names []string
	for _, path := range paths {
		names = append(names, filepath.Base(path))
	}
	source := strings.Join(names, " and ")
	models := p.models()
	files := map[string]string{"models.ts": p.modelsTS(models, form, source)}
	for _, m := range models {
		if m.id != "" {
			files[strings.ToLower(m.name)+"service.ts"] = serviceTS(m, form, source, seed)
		}
	}
	return files
}
