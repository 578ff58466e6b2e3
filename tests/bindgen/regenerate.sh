#!/usr/bin/env bash
# Writes every set of bindings that tests/bindgen/fixtures lists, and each
# fixture's list of scheme fields (fields/NAME.json), from the models files.
# With --check it writes them into a temporary folder instead and fails,
# showing the difference, when a file in the tree is not what the stand-in
# writes (or one it no longer writes is still there).
#
# Usage: regenerate.sh [--check] [--build DIR]
#   --build  where Go's caches and the stand-in's binary go
#            (default: build-tests/bindgen of the repository)
# Exit status 0 when written, or when everything matches.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
check=0 build="$root/build-tests/bindgen"
while [[ $# -gt 0 ]]; do
  case $1 in
    --check) check=1; shift ;;
    --build) build=$(realpath -m "$2"); shift 2 ;;
    *) echo "regenerate: unknown option $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=go-env.sh
source "$here/go-env.sh"
go_env "$build"
(cd "$here" && go build -o "$build/bindgen" .)

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-bindgen.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# The files the stand-in owns in a bindings folder.
owned() { (cd "$1" && find . -maxdepth 1 -type f \( -name models.ts -o -name '*service.ts' \) | sort); }

failed=0
line=0
declare -A said
while read -r name form seed out models; do
  line=$((line + 1))
  [[ -z $name || $name == \#* || $out == - ]] && continue
  args=(-form "$form" -out "$work/$line")
  [[ $seed == seed ]] && args+=(-seed)
  args+=(-fields "$work/$name.json")
  read -ra files <<<"$models"
  # What it leaves out of a file that is not Go is said once per fixture.
  (cd "$root" && "$build/bindgen" "${args[@]}" "${files[@]}") 2>"$work/stderr" || {
    cat "$work/stderr" >&2
    exit 1
  }
  [[ ${said[$name]:-} ]] || cat "$work/stderr" >&2
  said[$name]=1
  if [[ $check == 0 ]]; then
    mkdir -p "$root/$out"
    comm -23 <(owned "$root/$out") <(owned "$work/$line") | (cd "$root/$out" && xargs -r rm -f)
    cp "$work/$line"/* "$root/$out/"
    cp "$work/$name.json" "$here/fields/$name.json"
  elif ! diff -u <(owned "$root/$out") <(owned "$work/$line") >&2 ||
    ! (cd "$root/$out" && owned . | xargs diff -u --to-file="$work/$line" >&2) ||
    ! diff -u "$here/fields/$name.json" "$work/$name.json" >&2; then
    echo "regenerate: FAIL $out is not what tests/bindgen writes from $models (run tests/bindgen/regenerate.sh)" >&2
    failed=1
  fi
done <"$here/fixtures"
[[ $failed == 0 ]] || exit 1
[[ $check == 1 ]] && echo "regenerate: every set of bindings is what tests/bindgen writes" >&2
exit 0
