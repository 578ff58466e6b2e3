#!/usr/bin/env bash
# The frontend kit (the example shop's src/table, src/types and src/utils)
# on its own, in one of two checks:
#   units  its plain modules (table/properties.ts and records.ts) compiled
#          by the project's own TypeScript and tested with Node's test
#          runner (kit/records.test.mjs);
#   types  its types against bindings named as encoding/json names them:
#          kit/TypeCheck.vue, put into a copy of the shop's frontend, must
#          pass vue-tsc --noEmit (its expected errors marked, so an error
#          that does not come fails too).
#
# Usage: kit.sh units|types [--cache DIR]
# Exit status 0 when the check passes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
frontend="$here/../../examples/shop/frontend"
cache="${TMPDIR:-/tmp}/vuegen-frontend-cache"
check=${1:-}
[[ $check == units || $check == types ]] || { echo "usage: kit.sh units|types [--cache DIR]" >&2; exit 2; }
shift
while [[ $# -gt 0 ]]; do
  case $1 in
    --cache) cache=$2; shift 2 ;;
    *) echo "kit: unknown option $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=npm-cache.sh
source "$here/npm-cache.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-kit.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

modules=$(cached_node_modules "$frontend" "$(realpath -m "$cache")")/node_modules
if [[ $check == units ]]; then
  # CommonJS, so that the modules' extension-less imports resolve in Node.
  timeout 120 "$modules/.bin/tsc" --outDir "$work" --module commonjs --target es2022 --strict \
    --skipLibCheck "$frontend/src/table/properties.ts" "$frontend/src/table/records.ts"
  echo '{ "type": "commonjs" }' >"$work/package.json"
  KIT="$work/table" timeout 120 node --test --test-reporter=spec "$here/kit/records.test.mjs"
else
  tar -C "$frontend" --exclude=./node_modules --exclude=./dist -cf - . | tar -C "$work" -xf -
  ln -s "$modules" "$work/node_modules"
  mkdir "$work/src/typecheck"
  cp "$here/kit/TypeCheck.vue" "$work/src/typecheck/"
  (cd "$work" && timeout 240 node_modules/.bin/vue-tsc --noEmit) || { echo "kit: FAIL vue-tsc found errors" >&2; exit 1; }
  echo "kit: the types passed" >&2
fi
