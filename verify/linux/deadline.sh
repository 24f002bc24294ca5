#!/bin/bash
# A test that overruns its time: lib.sh stops it, with its tmux server and the
# programs in it, before the harness kills the script alone. The overrunning test
# is a script of this one's making, run with a deadline of 2 seconds, and killed
# after 30 as the harness would.
source "$(dirname "$0")/lib.sh"
need tmux timeout

cat >"$work/overrun.sh" <<SCRIPT
source "$here/lib.sh"
echo "work \$work"
start_pane bash -c 'echo \$\$ >"\$0"; exec sleep 600' "$work/program"
sleep 600
SCRIPT
TRELVIN_TEST_DEADLINE=2 timeout -s KILL 30 bash "$work/overrun.sh" >"$work/output" 2>&1
status=$?
inner=$(sed -n 's/^work //p' "$work/output")
expect_equal "the overrun test ends by its own deadline" \
  $'1\nFAIL: the test ran longer than 2 seconds; stopped' "$status"$'\n'"$(grep '^FAIL' "$work/output")"
[[ -s $work/program ]] || fail "the pane's program never ran" "$(cat "$work/output")"
program=$(cat "$work/program" 2>/dev/null)
# The hang-up of the pane's terminal reaches the program a moment after the server ends.
gone() { ! kill -0 "$1" 2>/dev/null; }
deadline=$((SECONDS + 5))
while [[ -n $program ]] && ! gone "$program" && ((SECONDS < deadline)); do sleep 0.05; done
if [[ -n $program ]] && ! gone "$program"; then
  fail "the pane's program is still running"
  leftovers+=("$program")
fi
if [[ -n $inner && -S $inner/tmux.sock ]] && tmux -S "$inner/tmux.sock" has-session 2>/dev/null; then
  fail "the tmux server is still running"
  tmux -S "$inner/tmux.sock" kill-server
fi
[[ -n $inner && -e $inner ]] && fail "the test's folder is left behind" && rm -rf "$inner"
finish
