#!/usr/bin/env bash
# Part of the suite, through ctest as a user runs it, with vuegen replaced
# by a stand-in that misbehaves, must leave no process running:
#  1. a stand-in that hangs, and one that ends at once (/bin/true): the
#     tests fail, and their own teardown ends what they started (the
#     cleanup after them finds nothing to end);
#  2. the stand-in that hangs, with the test processes killed halfway, as
#     ctest kills a test at its timeout: the cleanup after them ends the
#     tmux servers they left, and a program a test ran dies with it.
# Everything the runs start carries a mark, so what is left is found
# whoever its parent is now. Exits 0 when nothing was left, else names
# what was (and ends it) and exits 1.
#
# Usage: run_with_stand_ins.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=${1:?usage: run_with_stand_ins.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: run_with_stand_ins.sh BUILD_DIR SOURCE_DIR}
leftovers=$source/scripts/leftover-processes
work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-stand-ins-XXXXXX") || exit 1
# However this script ends, what the run under way started ends too: a
# killed ctest runs no cleanup after its tests.
running=""
# shellcheck disable=SC2317  # the trap runs it
end_run() {
  [[ -z $running ]] || "$leftovers" "$running" 1 >/dev/null
  rm -rf "$work"
}
trap end_run EXIT

# Tests of the tmux fixture and of the bare session, of a pane script of
# their own and of a program run without a terminal.
teardown_tests='^(Terminal\.(ManyModelsUnderALowOpenFilesLimit|TooFewFileDescriptorsSayWhy|KeysBeforeAnEscapeMustChangeTheScreen)|TmuxSession\..*|FileFaultsTerminal\..*)$'
killed_tests='^(Terminal\.(ManyModelsUnderALowOpenFilesLimit|TooFewFileDescriptorsSayWhy|NoTerminalAtAllAborts)|FileFaultsTerminal\..*)$'

mkdir -p "$work/hangs"
printf '#!/bin/sh\nexec sleep 1000000\n' >"$work/hangs/vuegen"
chmod +x "$work/hangs/vuegen"

failed=0
run=0

# suite NAME STAND_IN PATTERN [KILL]: runs the tests of PATTERN through
# ctest in a folder of its own (its Testing/ apart from the build's), with
# sockets of its own so that its cleanup ends no other run's servers.
# With KILL, the test processes are killed while the stand-in runs.
suite() {
  local name=$1 stand_in=$2 pattern=$3 kill=${4:-}
  run=$((run + 1))
  local dir=$work/run$run
  mkdir -p "$dir"
  printf 'subdirs("%s")\n' "$build" >"$dir/CTestTestfile.cmake"
  local mark started=$SECONDS
  mark="VUEGEN_STAND_IN_RUN=$$.$run.$(date +%s%N)"
  running=$mark
  env "$mark" VUEGEN_TEST_BINARY="$stand_in" \
    VUEGEN_TEST_SOCKETS="$dir/sockets" \
    ctest --test-dir "$dir" -R "$pattern" -j 6 >"$dir/ctest.log" 2>&1 &
  local ctest=$!
  if [[ -n $kill ]]; then
    # Killed once stand-ins run and no more have started for a second.
    local deadline=$((SECONDS + 60)) count=0 last=-1
    while ((count == 0 || count != last)) && ((SECONDS < deadline)); do
      sleep 1
      last=$count
      count=$(marked "$mark" sleep | wc -l)
    done
    local tests
    tests=$(marked "$mark" "$build/vuegen_tests")
    if [[ -z $tests ]]; then
      echo "$name: no test process was running to be killed"
      failed=1
    else
      # shellcheck disable=SC2086
      kill -KILL $tests 2>/dev/null
    fi
  fi
  wait "$ctest"
  echo "$name: $(grep -m1 'tests passed' "$dir/ctest.log") after $((SECONDS - started)) s"
  grep -h '^ending the tmux server' "$dir/Testing/Temporary/LastTest.log" |
    sed 's/^/  cleanup: /'
  if [[ -n $kill ]] &&
    ! grep -q '^ending the tmux server' "$dir/Testing/Temporary/LastTest.log"; then
    echo "$name: the kill came when no server was left, which shows nothing"
    failed=1
  fi
  local left
  if ! left=$("$leftovers" "$mark" 10); then
    echo "$name: these processes were left running (now ended):"
    printf '%s\n' "$left" | sed 's/^/  /'
    failed=1
  fi
  running=""
  if [[ -z $kill ]] &&
    ! grep -q 'tmux_servers.end_what_the_tests_left .*Passed' "$dir/ctest.log"; then
    echo "$name: the tests' teardown left servers for the cleanup to end:"
    sed -n '/end_what_the_tests_left/,$p' "$dir/Testing/Temporary/LastTest.log" |
      head -40 | sed 's/^/  /'
    failed=1
  fi
  if ! grep -q 'tmux_servers.end_what_the_tests_left' "$dir/ctest.log"; then
    echo "$name: the cleanup did not run after the tests:"
    sed 's/^/  /' "$dir/ctest.log"
    failed=1
  fi
}

# The pids of the live processes that carry MARK and whose command line
# begins with COMMAND.
marked() {
  local mark=$1 command=$2 environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    grep -qzx -- "$mark" "$environ" 2>/dev/null || continue
    [[ $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) == "$command"* ]] || continue
    grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null || echo "$pid"
  done
}

suite "a stand-in that hangs" "$work/hangs/vuegen" "$teardown_tests"
suite "a stand-in that ends at once" /bin/true "$teardown_tests"
suite "tests killed while the stand-in hangs" "$work/hangs/vuegen" \
  "$killed_tests" kill
((failed == 0)) && echo "nothing was left running"
exit "$failed"
