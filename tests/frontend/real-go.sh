#!/usr/bin/env bash
# A models file laid out as real Go projects write them (tests/frontend/blog:
# type groups, several names on one line, comments with backticks, CRLF line
# ends, a generic struct, a model named by a TypeScript reserved word, a
# model I whose class is named like the service interface, references to
# Model_x and _x whose class stems clash), run through vuegen in a real
# terminal, and everything it writes compiled by vue-tsc and vite build
# inside the example shop's frontend, against bindings of the class form
# and then of the interface form.
#
# Usage: real-go.sh --vuegen BIN [--cache DIR]
# Exit status 0 when every stage passes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
shop="$here/../../examples/shop"
blog="$here/blog"
# shellcheck source=fixture-project.sh
source "$here/fixture-project.sh"
parse_fixture_args real-go "$@"
die() { echo "real-go: FAIL $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-real-go.XXXXXX")
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

project="$work/blog"
fixture_project "$shop" "$blog" "$project"
sed -i 's/$/\r/' "$project/backend/models.go"

"$here/generate.sh" "$vuegen" "$project" +Author +Tag '-Page[T any]' +Post +class +I +Model_x +_x

# Each name of a multi-name line is a key of its own, and lines that merely
# mention "type" are fields.
post="$project/frontend/src/post/PostScheme.vue"
for key in Width Height Kind Group; do
  grep -q "^$key:{" "$post" || die "PostScheme.vue has no key $key"
done
grep -q '^Color:{' "$project/frontend/src/tag/TagScheme.vue" || die "TagScheme.vue has no key Color"
# A nested struct's body inside a group declares nothing and holds no field
# of the model, and the fields after it are read.
author="$project/frontend/src/author/AuthorScheme.vue"
for key in LastName Address Joined; do
  grep -q "^$key:{" "$author" || die "AuthorScheme.vue has no key $key"
done
! grep -q '^City:{' "$author" || die "AuthorScheme.vue took the nested struct's City for a field"
# The names that would clash are the ones the compiler sees.
grep -q '^import type { IService as ServiceInterface } from ' "$project/frontend/src/i/i.service.ts" ||
  die "i.service.ts imports the service interface under its own name"
grep -q "^import Model_x2Service from '../_x/_x.service.ts'\$" "$post" ||
  die "PostScheme.vue imports _x's service under another name than Model_x2Service"

fields="$here/../bindgen/fields/blog.json"
"$here/check-generated.sh" --expect compiles --render "$fields" "${cache_args[@]}" "$project"
# The same files against the bindings of the interface form.
cp -R "$blog/interfaces/." "$project/frontend/bindings/"
"$here/check-generated.sh" --expect compiles --render "$fields" "${cache_args[@]}" "$project"
echo "real-go: passed" >&2
