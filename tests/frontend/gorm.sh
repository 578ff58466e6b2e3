#!/usr/bin/env bash
# A models file of a gorm project (tests/frontend/gorm: gorm.Model and a base
# struct embedded, a function with a local type, structs only commented out
# or quoted in a raw string, braces in tags, comments, strings and runes, a
# field name that is no identifier, a tab between name and type, a label
# that is no UTF-8), run through vuegen in a real terminal, and everything it
# writes compiled by vue-tsc and vite build inside the example shop's
# frontend, against bindings of the interface form and then of the class
# form.
#
# Usage: gorm.sh --vuegen BIN [--cache DIR]
# Exit status 0 when every stage passes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
shop="$here/../../examples/shop"
fixture="$here/gorm"
# shellcheck source=fixture-project.sh
source "$here/fixture-project.sh"
parse_fixture_args gorm "$@"
die() { echo "gorm: FAIL $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-gorm.XXXXXX")
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

project="$work/gorm"
fixture_project "$shop" "$fixture" "$project"

# The form lists exactly the file's top-level structs, in order; the base
# struct is no model of its own.
"$here/generate.sh" "$vuegen" "$project" -Base +Customer +Order +Label

keys() { sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\):{$/\1/p' "$1" | tr '\n' ' '; }
# The descriptor of KEY in FILE, up to its closing brace.
descriptor() { sed -n "/^$2:{\$/,/^}/p" "$1"; }

src="$project/frontend/src"
order="$src/order/OrderScheme.vue"
customer="$src/customer/CustomerScheme.vue"
label="$src/label/LabelScheme.vue"

# gorm.Model's fields, then the base struct's, then the model's own; a
# field of the model shadows the base struct's field of that name where the
# model has it, and a name that is no identifier gives no field.
want="ID CreatedAt UpdatedAt DeletedAt CreatedBy Number CustomerID Customer Note Total "
[[ $(keys "$order") == "$want" ]] || die "OrderScheme.vue keys are '$(keys "$order")', not '$want'"
want="ID CreatedAt UpdatedAt DeletedAt CreatedBy Note Name Settings Email "
[[ $(keys "$customer") == "$want" ]] || die "CustomerScheme.vue keys are '$(keys "$customer")', not '$want'"
! grep -q 'console' "$order" || die "OrderScheme.vue holds the field name that is no identifier"
descriptor "$order" Note | grep -q 'russian: "Order note"' || die "Order's own Note lost to Base's"
# The embedding line's readonly reaches each field gorm.Model brings.
for key in ID CreatedAt UpdatedAt DeletedAt; do
  descriptor "$customer" "$key" | grep -q 'readonly: true' || die "Customer's $key is not read-only"
done
descriptor "$customer" Name | grep -q 'readonly' && die "Customer's Name is read-only"
# Braces in tags and comments change nothing around them.
descriptor "$order" Number | grep -q 'russian: "Number:-}"' || die "Order's Number label is not Number:-}"
# A tab separates name and type; a label byte of no UTF-8 is escaped.
[[ $(keys "$label") == "ID Text " ]] || die "LabelScheme.vue keys are '$(keys "$label")'"
descriptor "$label" Text | grep -qF 'russian: "Caf\xe9"' || die "Label's Text label is not Caf\\xe9"

"$here/check-generated.sh" --expect compiles --render "$here/../bindgen/fields/gorm.json" "${cache_args[@]}" "$project"
# The same files against the bindings of the class form.
cp -R "$fixture/classes/." "$project/frontend/bindings/"
"$here/check-generated.sh" --expect compiles --render "$here/../bindgen/fields/gorm.json" "${cache_args[@]}" "$project"
echo "gorm: passed" >&2
