#!/usr/bin/env bash
# The README's whole run, typed as it stands into a shell in a real terminal
# (a private tmux server): its "$ " lines are read from README.md, the form
# gets the keys its first line's comment names, and the pane must show the
# output the README shows (the exit status and the listing); the last line,
# `npm install && npm run build`, must end with status 0.
#
# npm's cache is kept in CACHE/readme-npm so that later runs need no
# registry; a first run without the registry skips.
#
# Usage: session.sh --vuegen BIN [--cache DIR]
# Exit status 0 when the pane matches, 77 when skipped.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
vuegen="" cache="${TMPDIR:-/tmp}/vuegen-frontend-cache"
while [[ $# -gt 0 ]]; do
  case $1 in
    --vuegen) vuegen=$(realpath "$2"); shift 2 ;;
    --cache) cache=$(realpath -m "$2"); shift 2 ;;
    *) echo "readme: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x $vuegen ]] || { echo "usage: session.sh --vuegen BIN [--cache DIR]" >&2; exit 2; }
die() { echo "readme: FAIL $*" >&2; exit 1; }
command -v tmux >/dev/null || die "tmux is not installed"

# The fenced block that holds the run: from its "$ cd shop/" line to the
# closing fence.
block=$(awk '/^\$ cd shop\/frontend\/src && vuegen /{f=1} f&&/^```/{exit} f' "$root/README.md")
[[ -n $block ]] || die "README.md has no run starting with '\$ cd shop/frontend/src && vuegen'"
mapfile -t commands < <(sed -n 's/^\$ //p' <<<"$block")
((${#commands[@]} == 4)) || die "the README's run has ${#commands[@]} commands, not the 4 this test knows"
# The keys this test sends, as the README words them.
keys_said="# Space, then Tab Space ×4, Tab×4, Enter"
[[ ${commands[0]} == *"$keys_said" ]] || die "the README's keys are not '$keys_said': ${commands[0]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-readme.XXXXXX")
tmux=(tmux -S "$work/tmux.sock" -f /dev/null)
shell=""
# The shell ends with its server; what it leaves is removed once it is gone.
cleanup() {
  "${tmux[@]}" kill-server 2>/dev/null || true
  if [[ -n $shell ]]; then
    for _ in $(seq 50); do kill -0 "$shell" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$shell" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export npm_config_cache="$cache/readme-npm" npm_config_update_notifier=false
export npm_config_fund=false npm_config_audit=false
if [[ -e $cache/readme-npm/complete ]]; then
  export npm_config_offline=true
elif ! timeout 60 npm view vite version --fetch-retries=0 --fetch-timeout=15000 >/dev/null 2>&1; then
  echo "readme: skipped: the npm registry cannot be reached and $cache/readme-npm holds no earlier run's packages" >&2
  exit 77
fi

tar -C "$root/examples" --exclude=node_modules --exclude=dist -cf - shop | tar -C "$work" -xf -
mkdir "$work/bin"
ln -s "$vuegen" "$work/bin/vuegen"

screen() { "${tmux[@]}" capture-pane -p -J -S - -E - -t readme 2>/dev/null || true; }
wait_for() {  # wait_for WHAT SECONDS COMMAND...
  local what=$1 end=$((SECONDS + $2))
  shift 2
  until "$@"; do
    ((SECONDS < end)) || { screen >&2; die "timed out waiting for $what"; }
    sleep 0.1
  done
}
prompts() { [[ $(screen | grep -c '^\$ ') -ge $1 ]]; }
shows() { screen | grep -qF "$1"; }
done_marker() { screen | grep -q '^status [0-9]'; }

"${tmux[@]}" new-session -d -s readme -x 160 -y 50 -c "$work" \
  "env -i HOME='$work' PATH='$work/bin:$PATH' TERM=xterm-256color LC_ALL=C.UTF-8 \
     npm_config_cache='$npm_config_cache' npm_config_offline='${npm_config_offline:-false}' \
     npm_config_update_notifier=false npm_config_fund=false npm_config_audit=false \
     PS1='\$ ' HISTFILE= bash --norc --noprofile -i"
shell=$("${tmux[@]}" display-message -p -t readme '#{pane_pid}')
"${tmux[@]}" set -g history-limit 10000 >/dev/null
wait_for "the shell's prompt" 20 prompts 1

"${tmux[@]}" send-keys -t readme -l "${commands[0]}"
"${tmux[@]}" send-keys -t readme Enter
wait_for "the selection form" 20 shows Confirm
"${tmux[@]}" send-keys -t readme Space
for _ in 1 2 3 4; do "${tmux[@]}" send-keys -t readme Tab Space; done
for _ in 1 2 3 4; do "${tmux[@]}" send-keys -t readme Tab; done
"${tmux[@]}" send-keys -t readme Enter
wait_for "vuegen to end" 30 prompts 2
for i in 1 2; do
  "${tmux[@]}" send-keys -t readme -l "${commands[i]}"
  "${tmux[@]}" send-keys -t readme Enter
  wait_for "'${commands[i]}' to end" 30 prompts $((i + 2))
done
"${tmux[@]}" send-keys -t readme -l "${commands[3]}"
"${tmux[@]}" send-keys -t readme Enter
"${tmux[@]}" send-keys -t readme -l 'echo status $?'
"${tmux[@]}" send-keys -t readme Enter
wait_for "'${commands[3]}' to end" 600 done_marker

# From the second command on, the pane must read as the README does.
pane=$(screen | sed 's/[[:space:]]*$//')
expected=$(sed -n '/^\$ echo \$?$/,/^\$ cd \.\. /p' <<<"$block" | sed '$d')
got=$(awk -v want="\$ ${commands[1]}" '$0 == want {f=1} f && /^\$ cd \.\. /{exit} f' <<<"$pane")
[[ $got == "$expected" ]] || die "the pane shows
$got
where the README shows
$expected"
status=$(sed -n 's/^status \([0-9]*\)$/\1/p' <<<"$pane" | tail -1)
[[ $status == 0 ]] || { echo "$pane" | tail -40 >&2; die "'${commands[3]}' ended with status $status"; }
mkdir -p "$cache/readme-npm" && touch "$cache/readme-npm/complete"
echo "readme: the README's run shows what it says" >&2
