#!/usr/bin/env bash
# Proves that what vuegen generated into a copy of examples/shop compiles and
# runs: vue-tsc --noEmit and vite build on its frontend, then the built page
# served on 127.0.0.1 and checked in headless Chromium (check-page.mjs).
#
# Usage: check-generated.sh [--expect shop|empty|compiles] [--render NAMES]
#                           [--cache DIR] [--artifacts DIR] PROJECT
#   PROJECT    a copy of examples/shop in whose frontend/src vuegen has run
#              (or, with --expect empty, has not run yet)
#   --expect compiles  checks no known content of the page: for projects
#              whose page has none
#   --render   then builds the page again with the bindings' store
#              instrumented (render-store.ts) and checks every model against
#              NAMES, the binding generator's Go name -> property list
#              (check-render.mjs); the filled-column counts go to
#              ARTIFACTS/render-PROJECTNAME.txt
#   --cache    where installed node_modules are kept between runs
#              (default: $TMPDIR/vuegen-frontend-cache)
#   --artifacts where the screenshot goes (default: test-artifacts/frontend
#              at the repository root)
# CHROMIUM names the browser binary (default: chromium on PATH, else
# /usr/bin/chromium).
# Exit status 0 when everything passes. Every process it starts is stopped
# before it exits, also on failure or interruption.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
expect=shop
names=""
cache="${TMPDIR:-/tmp}/vuegen-frontend-cache"
artifacts="$here/../../test-artifacts/frontend"
while [[ $# -gt 1 ]]; do
  case $1 in
    --expect) expect=$2 ;;
    --render) names=$(realpath "$2") ;;
    --cache) cache=$2 ;;
    --artifacts) artifacts=$2 ;;
    *) echo "check-generated: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
[[ $# -eq 1 ]] || { echo "usage: check-generated.sh [--expect shop|empty|compiles] [--render NAMES] [--cache DIR] [--artifacts DIR] PROJECT" >&2; exit 2; }
frontend=$(cd "$1/frontend" && pwd)
cache=$(realpath -m "$cache")
artifacts=$(realpath -m "$artifacts")

# shellcheck source=npm-cache.sh
source "$here/npm-cache.sh"

step() { echo "frontend: $*" >&2; }
die() { echo "frontend: FAIL $*" >&2; exit 1; }

for tool in node npm; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done
chromium=${CHROMIUM:-$(command -v chromium || echo /usr/bin/chromium)}
[[ ($expect == compiles && -z $names) || -x $chromium ]] || die "no Chromium at $chromium (Debian package chromium)"
# vite 7 needs Node 20.19 or later.
node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 20 || (a === 20 && b >= 19) ? 0 : 1)' ||
  die "Node.js $(node --version) is too old: vite needs 20.19 or later"

server=""
store="$frontend/bindings/app/internal/services/store.ts"
cleanup() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
}
# The store as it was, once the render check has instrumented it.
restore_store() {
  if [[ -e "$store.uninstrumented" ]]; then mv -f "$store.uninstrumented" "$store"; fi
}
trap 'cleanup; restore_store' EXIT
trap 'exit 130' INT TERM

step "installing packages"
modules=$(cached_node_modules "$frontend" "$cache")
tools=$(cached_node_modules "$here" "$cache")
if [[ ! -e "$frontend/node_modules" ]]; then
  ln -s "$modules/node_modules" "$frontend/node_modules"
fi
bin="$frontend/node_modules/.bin"

cd "$frontend"
step "vue-tsc --noEmit"
timeout 240 "$bin/vue-tsc" --noEmit || die "vue-tsc found errors in $frontend"
step "vite build"
timeout 240 "$bin/vite" build --logLevel warn --emptyOutDir || die "vite build failed in $frontend"

free_port() {
  node -e 'const s = require("net").createServer(); s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close() })'
}

# Serves dist and sets url; a port taken between choosing and binding makes
# vite exit, and another port is tried.
serve() {
  cleanup
  server="" url=""
  for attempt in 1 2 3; do
    port=$(free_port)
    "$bin/vite" preview --host 127.0.0.1 --port "$port" --strictPort >"$frontend/preview.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
      kill -0 "$server" 2>/dev/null || break
      if node -e 'fetch(process.argv[1]).then((r) => process.exit(r.ok ? 0 : 1), () => process.exit(1))' \
        "http://127.0.0.1:$port/"; then
        url="http://127.0.0.1:$port/"
        break
      fi
      sleep 0.1
    done
    [[ -n $url ]] && return
    cleanup
    server=""
    step "vite preview did not come up on port $port (attempt $attempt): $(tail -3 "$frontend/preview.log")"
  done
  die "could not serve $frontend/dist"
}

if [[ $expect != compiles ]]; then
  serve
  step "checking the page in Chromium ($url)"
  CHROMIUM=$chromium timeout -k 10 150 node "$here/check-page.mjs" --url "$url" --expect "$expect" \
    --screenshot "$artifacts/shop-$expect.png" --playwright "$tools" || die "the page check failed"
fi

if [[ -n $names ]]; then
  step "instrumenting the bindings' store"
  cp "$store" "$store.uninstrumented"
  perl -0pi -e 's/^export function memoryTable\b/function renderOriginalTable/m or die "no memoryTable\n"' "$store" ||
    die "$store exports no function memoryTable"
  cat "$here/render-store.ts" >>"$store"
  step "vue-tsc --noEmit and vite build, instrumented"
  timeout 240 "$bin/vue-tsc" --noEmit || die "vue-tsc found errors in the instrumented $frontend"
  timeout 240 "$bin/vite" build --logLevel warn --emptyOutDir || die "vite build failed in the instrumented $frontend"
  serve
  project=$(basename "$(dirname "$frontend")")
  step "checking every model against $names in Chromium ($url)"
  CHROMIUM=$chromium timeout -k 10 300 node "$here/check-render.mjs" --url "$url" --names "$names" \
    --playwright "$tools" --screenshot "$artifacts/render-$project.png" --report "$artifacts/render-$project.txt" ||
    die "the render check failed"
  restore_store
fi
step "passed"
