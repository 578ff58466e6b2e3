#!/usr/bin/env bash
# The frontend kit's types against bindings named as encoding/json names
# them: kit/TypeCheck.vue, put into a copy of the shop's frontend, must pass
# vue-tsc --noEmit (its expected errors marked, so an error that does not
# come fails too).
#
# Usage: kit-types.sh [--cache DIR]
# Exit status 0 when vue-tsc passes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
frontend="$here/../../examples/shop/frontend"
cache="${TMPDIR:-/tmp}/vuegen-frontend-cache"
while [[ $# -gt 0 ]]; do
  case $1 in
    --cache) cache=$2; shift 2 ;;
    *) echo "kit-types: unknown option $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=npm-cache.sh
source "$here/npm-cache.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-kit-types.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

modules=$(cached_node_modules "$frontend" "$(realpath -m "$cache")")
tar -C "$frontend" --exclude=./node_modules --exclude=./dist -cf - . | tar -C "$work" -xf -
ln -s "$modules/node_modules" "$work/node_modules"
mkdir "$work/src/typecheck"
cp "$here/kit/TypeCheck.vue" "$work/src/typecheck/"
cd "$work"
timeout 240 node_modules/.bin/vue-tsc --noEmit || { echo "kit-types: FAIL vue-tsc found errors" >&2; exit 1; }
echo "kit-types: passed" >&2
