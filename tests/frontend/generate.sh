#!/usr/bin/env bash
# Runs vuegen as a user would: in PROJECT's frontend/src, on
# ../../backend/models.go, in a real terminal (a private tmux server), ticking
# every model of the form and confirming. Then checks that the run ended with
# status 0 and wrote both files of every model.
#
# Usage: generate.sh VUEGEN PROJECT [ENTRY...]
# ENTRYs, when given, are the form's names in order, each marked "+" to tick
# it or "-" to leave it ("+Author" "-Page[T any]"), for models files whose
# structs a plain search of top-level declarations does not find.
# Exit status 0 on success. The tmux server is stopped before it exits.
set -euo pipefail

[[ $# -ge 2 ]] || { echo "usage: generate.sh VUEGEN PROJECT [ENTRY...]" >&2; exit 2; }
vuegen=$(realpath "$1")
src=$(cd "$2/frontend/src" && pwd)
shift 2
models="$src/../../backend/models.go"

die() { echo "generate: FAIL $*" >&2; exit 1; }
[[ -x $vuegen ]] || die "$vuegen is not an executable"
command -v tmux >/dev/null || die "tmux is not installed"

# The models of a gofmt'd file: its top-level struct declarations, each
# ticked unless a field line of the file embeds it (a base struct is no
# table of its own).
if [[ $# -gt 0 ]]; then
  entries=("$@")
else
  mapfile -t embedded < <(sed -n 's/^[[:space:]]\+\*\?\([A-Za-z_][A-Za-z0-9_]*\)[[:space:]]*\(`.*\)\?$/\1/p' "$models")
  mapfile -t entries < <(sed -n 's/^type \([A-Za-z_][A-Za-z0-9_]*\) struct.*/\1/p' "$models")
  for i in "${!entries[@]}"; do
    mark=+
    for name in "${embedded[@]}"; do [[ $name == "${entries[$i]}" ]] && mark=-; done
    entries[$i]=$mark${entries[$i]}
  done
fi
names=()
for entry in "${entries[@]}"; do
  [[ $entry == +* ]] && names+=("${entry:1}")
done
[[ ${#names[@]} -gt 0 ]] || die "no struct in $models"

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-generate.XXXXXX")
tmux=(tmux -S "$work/tmux.sock" -f /dev/null)
cleanup() {
  "${tmux[@]}" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

screen() { "${tmux[@]}" capture-pane -p -t vuegen 2>/dev/null || true; }

# wait_for WHAT SECONDS COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local end=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= end)); then
      echo "generate: the screen was:" >&2
      screen >&2
      die "timed out after ${seconds}s waiting for $what"
    fi
    sleep 0.1
  done
}
form_shown() { screen | grep -q Confirm; }
run_ended() { [[ -s "$work/status" ]]; }

# The status file is written only once vuegen has ended; stderr is kept
# for the report.
"${tmux[@]}" new-session -d -s vuegen -x 120 -y 60 -c "$src" \
  "'$vuegen' ../../backend/models.go 2>'$work/stderr'; echo \$? >'$work/status.tmp'; mv '$work/status.tmp' '$work/status'"
wait_for "the selection form" 20 form_shown

# Focus starts on the first checkbox: tick it (or not) and move on, once per
# entry; after the last Tab the focus is on Confirm.
for entry in "${entries[@]}"; do
  [[ $entry == +* ]] && "${tmux[@]}" send-keys -t vuegen Space
  "${tmux[@]}" send-keys -t vuegen Tab
done
"${tmux[@]}" send-keys -t vuegen Enter
wait_for "vuegen to end" 30 run_ended

status=$(cat "$work/status")
[[ $status == 0 ]] || die "vuegen ended with status $status: $(cat "$work/stderr")"
[[ ! -s "$work/stderr" ]] || die "vuegen printed: $(cat "$work/stderr")"

for name in "${names[@]}"; do
  lower=${name,,}
  capitalised=${lower^}
  for file in "$src/$lower/$lower.service.ts" "$src/$lower/${capitalised}Scheme.vue"; do
    [[ -s $file ]] || die "vuegen wrote no $file"
  done
done
echo "generate: vuegen wrote the files of ${#names[@]} models: ${names[*]}" >&2
