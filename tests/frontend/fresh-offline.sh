#!/usr/bin/env bash
# fresh-project.sh without a network (a network namespace of its own): with
# an empty cache it must skip and say why; with the cache an earlier run
# filled it must pass as it did online.
#
# Usage: fresh-offline.sh --vuegen-build DIR --cache DIR
# Exit status 0 when both hold, 77 when no network namespace can be had or
# no earlier run filled the cache.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 4 && $1 == --vuegen-build && $3 == --cache ]] ||
  { echo "usage: fresh-offline.sh --vuegen-build DIR --cache DIR" >&2; exit 2; }
build=$2 cache=$4
die() { echo "fresh-offline: FAIL $*" >&2; exit 1; }
if [[ $(id -u) != 0 ]] || ! unshare --net true 2>/dev/null; then
  echo "fresh-offline: skipped: a network namespace needs root" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-fresh-offline.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

status=0
unshare --net "$here/fresh-project.sh" --vuegen-build "$build" --cache "$work/empty" 2>"$work/err" || status=$?
[[ $status == 77 ]] || { cat "$work/err" >&2; die "with no registry and no cache the run ended with $status, not 77"; }
grep -q '^fresh-project: skipped: the npm registry cannot be reached' "$work/err" ||
  { cat "$work/err" >&2; die "the skipped run did not say why"; }

if [[ ! -e $cache/create-vite-9.4.1/complete ]]; then
  echo "fresh-offline: skipped: no earlier run filled $cache" >&2
  exit 77
fi
unshare --net "$here/fresh-project.sh" --vuegen-build "$build" --cache "$cache" ||
  die "with the cache of an earlier run and no registry the fresh project did not build"
echo "fresh-offline: passed" >&2
