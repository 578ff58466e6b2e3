#!/usr/bin/env bash
# The frontend kit's plain modules (src/table/properties.ts and records.ts of
# the example shop) compiled by the project's own TypeScript and tested with
# Node's test runner (kit/records.test.mjs).
#
# Usage: kit-units.sh [--cache DIR]
# Exit status 0 when every test passes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
frontend="$here/../../examples/shop/frontend"
cache="${TMPDIR:-/tmp}/vuegen-frontend-cache"
while [[ $# -gt 0 ]]; do
  case $1 in
    --cache) cache=$2; shift 2 ;;
    *) echo "kit-units: unknown option $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=npm-cache.sh
source "$here/npm-cache.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-kit.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

modules=$(cached_node_modules "$frontend" "$(realpath -m "$cache")")
# CommonJS, so that the modules' extension-less imports resolve in Node.
timeout 120 "$modules/node_modules/.bin/tsc" --outDir "$work" --module commonjs --target es2022 --strict \
  --skipLibCheck "$frontend/src/table/properties.ts" "$frontend/src/table/records.ts"
echo '{ "type": "commonjs" }' >"$work/package.json"
KIT="$work/table" timeout 120 node --test --test-reporter=spec "$here/kit/records.test.mjs"
