"""Writes models files for the benchmarks: gofmt-aligned Go struct blocks
with json and ui tags, as a backend's models.go holds them.

Struct names are unique and of one width (two domain nouns and a six-digit
serial), so a name never contains another; only declaration lines contain
" struct", so `grep -c ' struct'` counts the structs. With `groups`, the
blocks stand in `type ( ... )` groups of that many structs each. With
`functions`, that many handler functions follow each block: braces, strings
and runes with braces and escapes in them, comments, multi-line raw strings
and a local struct type, as a package that keeps its handlers beside its
models has them. Their local types and commented-out structs hold " struct"
too, so `structs_in` gives the count of the structs the file declares.
"""

import argparse
import os

NOUNS = [
    "Account", "Address", "Category", "Comment", "Coupon", "Customer",
    "Delivery", "Department", "Employee", "Invoice", "Order", "Payment",
    "Product", "Project", "Review", "Shipment", "Supplier", "Task", "Ticket",
    "Warehouse",
]

# (name, type, extra tags, ui tag value); the field's json key is derived.
FIELDS = [
    ("ID", "uint", 'gorm:"primaryKey" ', "hidden"),
    ("Name", "string", "", "label=Name"),
    ("Email", "string", "", "label=Email"),
    ("CreatedAt", "time.Time", "", "label=Created, readonly"),
    ("Price", "float64", "", "label=Price"),
    ("Quantity", "int", "", "label=Quantity"),
    ("Active", "bool", "", "label=Active"),
    ("CustomerID", "uint", "", "hidden"),
    ("Customer", "Customer", "", "label=Customer, data=customer, field=[name; email]"),
    ("Tags", "[]Tag", 'gorm:"many2many:item_tags" ', "label=Tags, data=tag, field=[title]"),
    ("Notes", "string", "", "label=Notes"),
    ("UpdatedAt", "time.Time", "", "label=Updated, readonly"),
]

HEADER = "package models\n\nimport \"time\"\n\n"


def struct_name(serial):
    first = NOUNS[serial % len(NOUNS)]
    second = NOUNS[(serial // len(NOUNS)) % len(NOUNS)]
    return f"{first}{second}{serial:06d}"


def snake(name):
    out = []
    for i, c in enumerate(name):
        if c.isupper() and i > 0 and not name[i - 1].isupper():
            out.append("_")
        out.append(c.lower())
    return "".join(out)


def field_columns(count):
    """The (name, type, tag) columns of `count` fields; names repeat with a
    number once the pool is used up, as long generated models do."""
    rows = []
    for i in range(count):
        name, type_, extra, ui = FIELDS[i % len(FIELDS)]
        if i >= len(FIELDS):
            name += str(i // len(FIELDS) + 1)
        rows.append((name, type_, f'`json:"{snake(name)}" {extra}ui:"{ui}"`'))
    return rows


def block(name, columns, grouped=False):
    """One struct block, aligned as gofmt aligns it, with a blank line after;
    `grouped`, as a member of a type group."""
    name_width = max(len(c[0]) for c in columns)
    type_width = max(len(c[1]) for c in columns)
    indent, head = ("\t", "") if grouped else ("", "type ")
    lines = [f"{indent}// {name} is one record of the shop.\n",
             f"{indent}{head}{name} struct {{\n"]
    for field, type_, tag in columns:
        lines.append(
            f"{indent}\t{field:<{name_width}} {type_:<{type_width}} {tag}\n")
    lines.append(f"{indent}}}\n\n")
    return "".join(lines)


FUNCTION = """\
// handle{name} serves {name}'s page; the router fills {{id}} in the path.
func handle{name}(w http.ResponseWriter, r *http.Request) {{
	id := r.URL.Query().Get("id") // "{{id}}" when the router did not run
	if id == "" || strings.HasPrefix(id, "{{") {{
		http.Error(w, "missing id: \\"{{\\"", http.StatusBadRequest)
		return
	}}
	open, quote, escape := '{{', '\\'', '\\\\'
	query := `
SELECT id, name, note
FROM {table}
WHERE id = $1 AND note <> '}}' -- "quoted" text stays in the query
`
	/* The answer is written as JSON: {{"id": 1, "name": "x"}}
	   type {name}Old struct {{ ID uint }} was its shape before. */
	type responseData struct {{
		ID    string `json:"id"`
		Query string `json:"query,omitempty"`
	}}
	for i := 0; i < len(id); i++ {{
		switch {{
		case id[i] == '}}':
			fmt.Fprintf(w, "%c%c%c}}", open, quote, escape)
		default:
			fmt.Fprintf(w, "%d: {{%s}}\\n", i, query)
		}}
	}}
	json.NewEncoder(w).Encode(responseData{{ID: id}})
}}

"""


def function(name, serial):
    """One handler function, with a blank line after."""
    return FUNCTION.format(name=f"{name}{serial}", table=snake(name))


def fields_for(structs, target_bytes):
    """Fields per struct that bring `structs` blocks near `target_bytes`."""
    sample = block(struct_name(0), field_columns(len(FIELDS)))
    per_field = len(sample) / len(FIELDS)
    return max(1, round((target_bytes / structs) / per_field))


def write(path, structs=None, fields=10, target_bytes=None, groups=0,
          functions=0):
    """Writes `structs` blocks of `fields` fields. With `target_bytes` and no
    `structs`, as many 10-field blocks as fill it; with both, `structs`
    blocks whose field count fills it. With `groups`, that many blocks to
    each type group; with `functions`, that many functions after each
    block. Returns the number of blocks."""
    if target_bytes is not None and structs is not None:
        fields = fields_for(structs, target_bytes)
    columns = field_columns(fields)
    tmp = path + ".tmp"
    written = 0
    with open(tmp, "w", buffering=1 << 20) as out:
        out.write(HEADER)
        serial = 0
        while (structs is not None and serial < structs) or (
            structs is None and written < target_bytes
        ):
            name = struct_name(serial)
            text = block(name, columns, groups > 0)
            text += "".join(function(name, i) for i in range(functions))
            if groups and serial % groups == 0:
                text = ("type (\n" if serial == 0 else ")\n\ntype (\n") + text
            out.write(text)
            written += len(text)
            serial += 1
        if groups and serial:
            out.write(")\n")
    os.replace(tmp, path)
    return serial


def chain_name(level):
    return f"S{level}"


def write_chain(path, levels):
    """A chain of `levels` + 1 structs, each with a field of its own: S0
    embeds S1, S1 embeds S2 and so on, each declared just below the one it
    embeds, so S0 comes last. Returns the number of structs."""
    tmp = path + ".tmp"
    with open(tmp, "w", buffering=1 << 20) as out:
        out.write(HEADER)
        for level in range(levels, -1, -1):
            out.write(f"type {chain_name(level)} struct {{\n")
            if level < levels:
                out.write(f"\t{chain_name(level + 1)}\n")
            out.write(f"\tF{level} int\n}}\n\n")
    os.replace(tmp, path)
    return levels + 1


def ensure(path, **kwargs):
    """Writes the file unless an earlier run left it; returns its path."""
    stamp = path + ".args"
    wanted = repr(sorted(kwargs.items()))
    if os.path.exists(path) and os.path.exists(stamp) and os.path.exists(
            path + ".structs"):
        with open(stamp) as f:
            if f.read() == wanted:
                return path
    if "chain" in kwargs:
        count = write_chain(path, kwargs["chain"])
    else:
        count = write(path, **kwargs)
    with open(path + ".structs", "w") as f:
        f.write(str(count))
    with open(stamp, "w") as f:
        f.write(wanted)
    return path


def structs_in(path):
    """The number of structs that `ensure` wrote to `path`."""
    with open(path + ".structs") as f:
        return int(f.read())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("path")
    parser.add_argument("--structs", type=int)
    parser.add_argument("--fields", type=int, default=10)
    parser.add_argument("--bytes", type=int, dest="target_bytes")
    parser.add_argument("--groups", type=int, default=0,
                        help="structs to each type ( ... ) group")
    parser.add_argument("--functions", type=int, default=0,
                        help="functions after each struct")
    args = parser.parse_args()
    if args.structs is None and args.target_bytes is None:
        parser.error("give --structs, --bytes or both")
    count = write(args.path, args.structs, args.fields, args.target_bytes,
                  args.groups, args.functions)
    print(f"{count} structs, {os.path.getsize(args.path)} bytes")


if __name__ == "__main__":
    main()
