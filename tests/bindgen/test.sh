#!/usr/bin/env bash
# The stand-in's own test (go test in tests/bindgen), with Go's caches in
# BUILD/go, as CTest runs it: no HOME, no network.
#
# Usage: test.sh --build DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 2 && $1 == --build ]] || { echo "usage: test.sh --build DIR" >&2; exit 2; }
# shellcheck source=go-env.sh
source "$here/go-env.sh"
go_env "$(realpath -m "$2")"
cd "$here"
go vet .
go test -count=1 .
