#!/usr/bin/env bash
# A brand-new project as a user makes one: the vue-ts template of
# create-vite (pinned) in a new parent folder, npm install, the frontend kit
# copied into src from where the install put it, bindings of the example
# shop's json-tagged models written by the binding generator's stand-in
# (tests/bindgen) in the class form, the installed vuegen run from src
# through the real form (generate.sh) for every model, and src/App.vue
# replaced by one that mounts every generated scheme. The template's own
# `npm run build` must pass; then again with the bindings rewritten in the
# interface form. No other file of the template may have changed.
#
# What npm fetches is kept in CACHE/create-vite-VERSION (npm's own cache),
# so a later run is fast and needs no registry; a first run without the
# registry skips.
#
# Usage: fresh-project.sh --vuegen-build DIR [--cache DIR]
#   --vuegen-build  the CMake build folder, installed here with cmake --install
# Exit status 0 when the build passes, 77 when skipped.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
shop="$here/../../examples/shop"
scaffolder=create-vite@9.4.1
build="" cache="${TMPDIR:-/tmp}/vuegen-frontend-cache"
while [[ $# -gt 0 ]]; do
  case $1 in
    --vuegen-build) build=$(cd "$2" && pwd); shift 2 ;;
    --cache) cache=$(realpath -m "$2"); shift 2 ;;
    *) echo "fresh-project: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -n $build ]] || { echo "usage: fresh-project.sh --vuegen-build DIR [--cache DIR]" >&2; exit 2; }
die() { echo "fresh-project: FAIL $*" >&2; exit 1; }
step() { echo "fresh-project: $*" >&2; }
for tool in node npm npx tmux go; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-fresh.XXXXXX")
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# npm's cache for this scaffolder alone; once a run has filled it, later
# runs stay offline.
npm_cache="$cache/${scaffolder/@/-}"
export npm_config_cache="$npm_cache/npm" npm_config_update_notifier=false
export npm_config_fund=false npm_config_audit=false
if [[ -e $npm_cache/complete ]]; then
  export npm_config_offline=true
elif ! timeout 60 npm view "$scaffolder" version --fetch-retries=0 --fetch-timeout=15000 >/dev/null 2>&1; then
  echo "fresh-project: skipped: the npm registry cannot be reached and $npm_cache holds no earlier run's packages" >&2
  exit 77
fi

step "installing vuegen"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
kit="$prefix/share/vuegen/frontend-kit"

parent="$work/app"
mkdir -p "$parent/backend"
cd "$parent"
step "npx --yes $scaffolder frontend --template vue-ts --no-interactive"
timeout 300 npx --yes "$scaffolder" frontend --template vue-ts --no-interactive >&2 ||
  die "$scaffolder did not make the project"
frontend="$parent/frontend"
[[ -f $frontend/src/App.vue ]] || die "the template has no src/App.vue"
# Every file of the template as it came, to find edits afterwards.
(cd "$frontend" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/template.sums"

step "npm install"
(cd "$frontend" && timeout 300 npm install --no-audit --no-fund --loglevel=error >&2) || die "npm install failed"
touch "$npm_cache/complete"

# The README's commands that copy the kit, each as it stands, with the kit
# where `make install` and the package put it: a private mount namespace
# shows this install's share/vuegen as /usr/local/share/vuegen and
# /usr/share/vuegen to those commands alone. Without root the kit is
# copied from where it is.
mapfile -t copies < <(grep '^cp -r /usr/\(local/\)\?share/vuegen/frontend-kit/\. src/' "$here/../../README.md")
((${#copies[@]} == 2)) || die "the README does not show its two cp commands of the kit: ${copies[*]}"
for copy in "${copies[@]}"; do
  if [[ $(id -u) == 0 ]] && unshare --mount --propagation private true 2>/dev/null; then
    unshare --mount --propagation private bash -c '
      set -e
      for share in /usr/share /usr/local/share; do
        mount -t tmpfs vuegen-kit "$share"
        mkdir "$share/vuegen"
        mount --bind "$1" "$share/vuegen"
      done
      cd "$2"
      eval "$3"' _ "$prefix/share/vuegen" "$frontend" "$copy" || die "$copy failed"
  else
    (cd "$frontend" && cp -r "$kit/." src/)
  fi
  for part in table types utils; do
    diff -r "$kit/$part" "$frontend/src/$part" >&2 || die "src/$part is not the installed kit's after $copy"
  done
  [[ $copy == "${copies[-1]}" ]] || (cd "$frontend/src" && rm -r table types utils)
done
cp "$shop/backend/models.go" "$parent/backend/models.go"
# The generator's output, over the example's in-memory store and seed.
step "building the binding generator's stand-in"
# shellcheck source=../bindgen/go-env.sh
source "$here/../bindgen/go-env.sh"
go_env "$build/bindgen"
(cd "$here/../bindgen" && go build -o "$work/bindgen" .) || die "the stand-in did not build"
services="$frontend/bindings/app/internal/services"
mkdir -p "$services"
cp "$shop/frontend/bindings/app/internal/services/"{cancellable,store,seed}.ts "$services/"
# bindings FORM: the generator's files of backend/models.go in FORM.
bindings() {
  rm -f "$services/models.ts" "$services/"*service.ts
  (cd "$parent" && "$work/bindgen" -form "$1" -seed -out "$services" backend/models.go) ||
    die "the stand-in wrote no $1 bindings"
}
bindings class

"$here/generate.sh" "$prefix/bin/vuegen" "$parent"

# An App.vue that mounts every scheme, so that vite bundles them.
schemes=("$frontend"/src/*/*Scheme.vue)
{
  echo '<script setup lang="ts">'
  for file in "${schemes[@]}"; do
    name=$(basename "$file" .vue)
    echo "import $name from './$(basename "$(dirname "$file")")/$name.vue'"
  done
  echo '</script>'
  echo
  echo '<template>'
  for file in "${schemes[@]}"; do echo "  <$(basename "$file" .vue) />"; done
  echo '</template>'
} >"$frontend/src/App.vue"

for form in class interface; do
  [[ $form == class ]] || bindings "$form"
  step "npm run build ($form bindings)"
  rm -rf "$frontend/dist"
  (cd "$frontend" && timeout 300 npm run build >&2) || die "npm run build failed in $frontend with $form bindings"
  [[ -n $(find "$frontend/dist" -name '*.js') ]] || die "npm run build wrote no script to dist ($form bindings)"
done

# Only App.vue may differ from the template; npm install may add its lock.
changed=$(cd "$frontend" && sha256sum --check --quiet "$work/template.sums" 2>/dev/null | sed 's/: FAILED$//' || true)
[[ $changed == "./src/App.vue" ]] || die "files of the template changed besides src/App.vue: $changed"
step "passed (${#schemes[@]} schemes)"
