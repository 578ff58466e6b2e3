#!/usr/bin/env bash
# Proves that the example's types reject broken generated code: each fault
# below is put into a copy of PROJECT's generated files (which compile as
# they are), and vue-tsc must report an error in the file that holds it. The
# faults are those a renderer slip would make: a service class imported
# under one name and created under another, a model the bindings do not
# export, a binding module that does not exist, a readAll cast to the wrong
# model, two imports of one name (a model named Scheme or Update imported
# without its alias), and a loading line that continues the line before it.
#
# Usage: check-strictness.sh PROJECT
#   PROJECT  a copy of examples/shop with every model generated, whose
#            frontend/node_modules is installed (check-generated.sh does it)
# Exit status 0 when every fault is caught.
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: check-strictness.sh PROJECT" >&2; exit 2; }
frontend=$(cd "$1/frontend" && pwd)
[[ -e "$frontend/node_modules/.bin/vue-tsc" ]] || { echo "strictness: $frontend/node_modules is not installed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-strictness.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

failed=0
fail() { echo "strictness: FAIL $*" >&2; failed=1; }

# A fresh copy of the frontend, sharing node_modules.
copy() {
  rm -rf "$work/frontend"
  mkdir "$work/frontend"
  tar -C "$frontend" --exclude=./node_modules --exclude=./dist -cf - . | tar -C "$work/frontend" -xf -
  ln -s "$(realpath "$frontend/node_modules")" "$work/frontend/node_modules"
}

# mutate FILE PERL: rewrites FILE (below src) with the perl substitution,
# which must change it.
mutated=()
mutate() {
  local file="$work/frontend/src/$1"
  local before
  before=$(cat "$file")
  perl -0pi -e "$2" "$file"
  if [[ $(cat "$file") == "$before" ]]; then
    fail "the fault '$2' does not apply to $1: its generated text has changed"
  fi
  mutated+=("src/$1")
}

# check: vue-tsc must find an error in each mutated file.
check() {
  local output
  output=$(cd "$work/frontend" && timeout 240 node_modules/.bin/vue-tsc --noEmit 2>&1) && true
  for file in "${mutated[@]}"; do
    grep -q "^$file([0-9]*,[0-9]*): error TS" <<<"$output" || fail "vue-tsc accepted the fault in $file"
  done
  mutated=()
}

copy
mutate order/OrderScheme.vue 's/^import (\w+)Service from (.\.\.\/customer\/)/import $1Services from $2/m'
mutate customer/CustomerScheme.vue 's/import type \{ Customer \}/import type { Client }/'
mutate product/product.service.ts 's/\/productservice\.ts"/\/products.ts"/'
mutate orderitem/orderitem.service.ts 's/import type \{ OrderItem \}/import type { OrderItem, Product }/; s/as OrderItem\b/as Product/'
mutate scheme/SchemeScheme.vue 's/\{ Scheme as SchemeModel \}/{ Scheme }/; s/Scheme<SchemeModel>/Scheme<Scheme>/'
mutate update/update.service.ts 's/\{ Update as UpdateModel \}/{ Update }/; s/\bUpdateModel\b/Update/g'
check

# A syntax error hides every other error, so it gets a pass of its own.
copy
mutate order/OrderScheme.vue 's/^;\(scheme/(scheme/m'
check

[[ $failed == 0 ]] || exit 1
echo "strictness: vue-tsc rejected every fault" >&2
