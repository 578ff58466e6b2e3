#!/usr/bin/env bash
# Runs scripts/demo as a user would, in a real terminal (a private tmux
# server): presses Enter at its prompt, ticks models, confirms, and checks
# that the demo lists the files written, names every referenced model that
# was not generated, prints the command that builds the app and ends with
# status 0.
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

# The demo is started as `scripts/demo` in the clone, or, with demo_dir and
# demo_command set, as that command in that folder.
demo_dir=$root
demo_command="env VUEGEN='$vuegen' scripts/demo"
demo_start=20

# run_demo NAME FOCUS KEYS...: starts the demo in a fresh tmux session,
# presses Enter at its prompt, sends KEYS to the form (which leave the focus
# on model FOCUS), Tabs on to Confirm and presses Enter; the demo's output
# (the pane's history) goes to $work/NAME.out.
run_demo() {
  local name=$1 focus=$2
  shift 2
  rm -f "$work/status"
  # TMPDIR keeps the demo's copy inside this test's folder.
  "${tmux[@]}" new-session -d -s demo -x 100 -y 60 -c "$demo_dir" \
    "env TMPDIR='$work' LC_ALL=C.UTF-8 TERM=xterm-256color $demo_command; echo \$? >'$work/status.tmp'; mv '$work/status.tmp' '$work/status'; sleep 600"
  "${tmux[@]}" set -g escape-time 10 >/dev/null
  wait_for "the demo's prompt" "$demo_start" shows "Press Enter to start."
  "${tmux[@]}" send-keys -t demo Enter
  wait_for "the selection form" 20 shows "Confirm"
  "${tmux[@]}" send-keys -t demo "$@"
  count=$(grep -c '^type [A-Za-z]* struct' "$root/examples/shop/backend/models.go")
  for ((i = focus; i < count; i++)); do "${tmux[@]}" send-keys -t demo Tab; done
  "${tmux[@]}" send-keys -t demo Enter
  wait_for "the demo to end" 30 ended
  "${tmux[@]}" capture-pane -p -t demo -S - -E - >"$work/$name.out"
  "${tmux[@]}" kill-session -t demo
  status=$(cat "$work/status")
  [[ $status == 0 ]] || { cat "$work/$name.out" >&2; die "$name: the demo ended with status $status"; }
}

# expect_lines NAME PATTERN LINE...: the lines of NAME's output that match
# the grep pattern are exactly LINE..., in order.
expect_lines() {
  local name=$1 pattern=$2
  shift 2
  local got want
  got=$(grep -E "$pattern" "$work/$name.out" || true)
  want=$(printf '%s\n' "$@")
  [[ $# -gt 0 ]] || want=""
  [[ $got == "$want" ]] || { cat "$work/$name.out" >&2; die "$name: expected lines matching '$pattern':
$want
got:
$got"; }
}

build_hint() {  # the command that builds the copy the demo made
  local frontend
  frontend=$(sed -n 's/^The example shop is in \(.*\)\/shop\.$/\1/p' "$work/$1.out")/shop/frontend
  printf '  cd %s && npm install && npm run build' "$frontend"
}

# Category and Product: Product loads Category, which is there too.
run_demo both 1 Space Tab Space
expect_lines both '^  frontend/src/' \
  "  frontend/src/category/CategoryScheme.vue" \
  "  frontend/src/category/category.service.ts" \
  "  frontend/src/product/ProductScheme.vue" \
  "  frontend/src/product/product.service.ts"
expect_lines both '^The app will not build|not generated\.$'
expect_lines both 'npm run build$' "$(build_hint both)"
grep -q 'npm install && npm run dev' "$work/both.out" || die "the demo did not say how to see the result"

# Order alone: it loads Customer and OrderItem, which the demo must name.
run_demo order 3 Tab Tab Tab Space
expect_lines order '^  frontend/src/' \
  "  frontend/src/order/OrderScheme.vue" \
  "  frontend/src/order/order.service.ts"
expect_lines order 'not generated' \
  "  Order loads Customer (src/customer/customer.service.ts), which was not generated." \
  "  Order loads OrderItem (src/orderitem/orderitem.service.ts), which was not generated."
expect_lines order 'npm run build$' "$(build_hint order)"

# `make demo` as the README gives it, in a copy of the tracked files (its
# own build folder, so the tests' build stays as it is): it builds vuegen
# and runs the demo with it.
clone="$work/clone"
mkdir "$clone"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
  tar -C "$clone" -xf -
demo_dir=$clone demo_command="make demo" demo_start=240
run_demo make 1 Space Tab Space
[[ -x $clone/build/vuegen ]] || die "make demo built no build/vuegen"
expect_lines make '^  frontend/src/' \
  "  frontend/src/category/CategoryScheme.vue" \
  "  frontend/src/category/category.service.ts" \
  "  frontend/src/product/ProductScheme.vue" \
  "  frontend/src/product/product.service.ts"
echo "check-demo: ok"
