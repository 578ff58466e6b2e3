#!/usr/bin/env bash
# The example shop end to end: copies examples/shop to a new temporary
# folder, generates every model in it with vuegen (generate.sh), then proves
# the result compiles, runs and shows its data (check-generated.sh) and that
# the example's types reject broken generated code (check-strictness.sh).
# With --no-generate it checks the example as it is, with no model. With
# --bindings DIR the files of DIR/frontend/bindings replace the example's
# own of those names first (the models and binding modules of another form,
# the in-memory store kept).
#
# Usage: run.sh (--vuegen BIN | --no-generate) [--bindings DIR] [--render NAMES] [--cache DIR] [--artifacts DIR]
# Other options as in check-generated.sh. Exit status 0 when every stage
# passes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
example="$here/../../examples/shop"
vuegen=""
generate=1
bindings=""
passed=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --vuegen) vuegen=$2; shift 2 ;;
    --no-generate) generate=0; shift ;;
    --bindings) bindings=$(cd "$2" && pwd); shift 2 ;;
    --cache | --artifacts | --render) passed+=("$1" "$2"); shift 2 ;;
    *) echo "run: unknown option $1" >&2; exit 2 ;;
  esac
done
if [[ $generate == 1 && -z $vuegen ]]; then
  echo "usage: run.sh (--vuegen BIN | --no-generate) [--bindings DIR] [--cache DIR] [--artifacts DIR]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-shop.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# The example as a user gets it: no installed packages, no build output.
tar -C "$example/.." --exclude=node_modules --exclude=dist -cf - shop | tar -C "$work" -xf -
if [[ -n $bindings ]]; then
  cp -R "$bindings/frontend/bindings/." "$work/shop/frontend/bindings/"
fi

if [[ $generate == 1 ]]; then
  "$here/generate.sh" "$vuegen" "$work/shop"
  "$here/check-generated.sh" --expect shop "${passed[@]}" "$work/shop"
  "$here/check-strictness.sh" "$work/shop"
else
  "$here/check-generated.sh" --expect empty "${passed[@]}" "$work/shop"
fi
