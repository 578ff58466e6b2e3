#!/usr/bin/env bash
# Models files that read right only when read as Go reads them
# (tests/frontend/lexing: a field and an embedded struct named __proto__, a
# one-letter embedded type, structs on one line, comments inside field lines
# and around declarations, a blank before a comma), run through vuegen in a
# real terminal, each scheme object evaluated as JavaScript evaluates it, and
# everything written compiled by vue-tsc and vite build inside the example
# shop's frontend. Every check runs and each failing one is reported before
# the script ends.
#
# Usage: lexing.sh --vuegen BIN [--cache DIR]
# Exit status 0 when every stage passes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
shop="$here/../../examples/shop"
fixture="$here/lexing"
# shellcheck source=fixture-project.sh
source "$here/fixture-project.sh"
parse_fixture_args lexing "$@"

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-lexing.XXXXXX")
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

failures=()
fail() { echo "lexing: FAIL $*" >&2; failures+=("$*"); }

project="$work/lexing"
fixture_project "$shop" "$fixture" "$project"
src="$project/frontend/src"

"$here/generate.sh" "$vuegen" "$project" +Account +Entry -__proto__ +Shape -T +Audited \
  +Point +Range +Size +Memo +Pair || fail "vuegen did not generate the models of models.go"
# The same project once its models file has comments around declarations:
# the form lists the group opened on a line with a comment, and the
# declarations with comments in them.
cp "$fixture/backend/declarations.go" "$project/backend/models.go"
"$here/generate.sh" "$vuegen" "$project" +Role +User +Tag +Label +Badge ||
  fail "vuegen did not list or generate the models of declarations.go"

# scheme_keys MODEL: the keys of MODEL's scheme object as JavaScript sees
# them; a failure when they are not the keys its text writes, or when the
# object has another prototype than a plain object's.
scheme_keys() {
  local lower=${1,,}
  local file="$src/$lower/${lower^}Scheme.vue"
  [[ -f $file ]] || { echo "(no $file)"; return; }
  node "$here/scheme-keys.mjs" "$file" || fail "$1's scheme object is not what its text writes"
}
# expect_keys MODEL KEYS...: MODEL's scheme holds exactly KEYS, in order.
expect_keys() {
  local model=$1 got
  shift
  got=$(scheme_keys "$model")
  [[ $got == "$*" ]] || fail "$model's scheme keys are '$got', not '$*'"
}
# The descriptor of KEY in MODEL's scheme, up to its closing brace.
descriptor() { local lower=${1,,}; sed -n "/^$2:{\$/,/^}/p" "$src/$lower/${lower^}Scheme.vue" 2>/dev/null; }

# A field named __proto__ is none, alone or in a list; an embedded struct of
# that name still brings its fields.
expect_keys Account ID Name Balance
expect_keys Entry ID Amount Memo
expect_keys Shape ID Origin Sides
# A one-letter embedded type embeds.
expect_keys Audited ID CreatedBy Note
descriptor Audited CreatedBy | grep -q 'readonly: true' || fail "Audited's CreatedBy is not read-only"
# Structs on one line, at the top level and in a group.
expect_keys Point ID X Y
expect_keys Range ID Lo Hi
descriptor Range Hi | grep -q 'russian: "High;top"' || fail "Range's Hi label is not High;top"
expect_keys Size ID W H
# Comments inside field lines are no types, no tags, and hide no field.
expect_keys Memo ID Title Body Draft Pages
descriptor Memo Title | grep -q 'primitive: "string"' || fail "Memo's Title is not a string"
! descriptor Memo Body | grep -q injected || fail "Memo's Body took its label from a comment"
# A blank before a comma separates names.
expect_keys Pair ID I J K L
descriptor Pair J | grep -q 'primitive: "string"' || fail "Pair's J is not a string"
descriptor Pair L | grep -q 'primitive: "number"' || fail "Pair's L is not a number"
# Top-level lines are read without their comments.
expect_keys Role ID Title
expect_keys User ID Login
expect_keys Tag ID Text
expect_keys Label ID Caption
expect_keys Badge ID Icon

if [[ ${#failures[@]} -gt 0 ]]; then
  echo "lexing: FAIL ${#failures[@]} checks failed" >&2
  exit 1
fi
"$here/check-generated.sh" --expect compiles --render "$here/../bindgen/fields/lexing.json" "${cache_args[@]}" "$project"
echo "lexing: passed" >&2
