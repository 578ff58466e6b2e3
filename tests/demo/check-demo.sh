#!/usr/bin/env bash
# Runs scripts/demo as a user would, in a real terminal (a private tmux
# server): presses Enter at its prompt, ticks the first two models, confirms,
# and checks that the demo lists both models' files and ends with status 0.
# The demo's copy of the example goes below this test's own folder.
#
# Usage: check-demo.sh VUEGEN
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: check-demo.sh VUEGEN" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
vuegen=$(realpath "$1")
die() { echo "check-demo: FAIL $*" >&2; exit 1; }
command -v tmux >/dev/null || die "tmux is not installed"

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-demo-test.XXXXXX")
tmux=(tmux -S "$work/tmux.sock" -f /dev/null)
cleanup() {
  "${tmux[@]}" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

screen() { "${tmux[@]}" capture-pane -p -t demo 2>/dev/null || true; }
wait_for() {  # wait_for WHAT SECONDS COMMAND...
  local what=$1 end=$((SECONDS + $2))
  shift 2
  until "$@"; do
    ((SECONDS < end)) || { screen >&2; die "timed out waiting for $what"; }
    sleep 0.1
  done
}
shows() { screen | grep -qF "$1"; }
ended() { [[ -s $work/status ]]; }

# TMPDIR keeps the demo's copy inside this test's folder.
"${tmux[@]}" new-session -d -s demo -x 100 -y 40 -c "$root" \
  "env TMPDIR='$work' VUEGEN='$vuegen' LC_ALL=C.UTF-8 TERM=xterm-256color scripts/demo; echo \$? >'$work/status.tmp'; mv '$work/status.tmp' '$work/status'; sleep 600"
"${tmux[@]}" set -g escape-time 10 >/dev/null
wait_for "the demo's prompt" 20 shows "Press Enter to start."
"${tmux[@]}" send-keys -t demo Enter
wait_for "the selection form" 20 shows "Confirm"
"${tmux[@]}" send-keys -t demo Space Tab Space
count=$(grep -c '^type [A-Za-z]* struct' "$root/examples/shop/backend/models.go")
for ((i = 1; i < count; i++)); do "${tmux[@]}" send-keys -t demo Tab; done
"${tmux[@]}" send-keys -t demo Enter
wait_for "the demo to end" 30 ended
# The demo talks to its terminal; what it printed is the pane's history.
"${tmux[@]}" capture-pane -p -t demo -S - -E - >"$work/out"

status=$(cat "$work/status")
[[ $status == 0 ]] || { cat "$work/out" >&2; die "the demo ended with status $status"; }
for file in category/CategoryScheme.vue category/category.service.ts \
            product/ProductScheme.vue product/product.service.ts; do
  grep -qxF "  frontend/src/$file" "$work/out" || { cat "$work/out" >&2; die "the demo did not list $file"; }
done
listed=$(grep -c '^  frontend/src/' "$work/out")
[[ $listed == 4 ]] || { cat "$work/out" >&2; die "the demo listed $listed files, not 4"; }
grep -q 'npm install && npm run dev' "$work/out" || die "the demo did not say how to see the result"
echo "check-demo: ok"
