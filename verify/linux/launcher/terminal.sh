#!/bin/bash
# A program at a real UTF-8 terminal through trelvin-term: the Russian prompts and
# report as the user sees them while typing the points, and the exit status.
# Usage: terminal.sh check|analyser LAUNCHER PROGRAM
source "$(dirname "$0")/../lib.sh"
need tmux iconv
kind=$1 launcher=$2 program=$3
module=$(basename "$program")

# dialogue NAME STATUS REPORT LINE...: types each LINE at the prompt for the next
# point, then Enter for the final pause when the run is to end normally. The
# screen must then show the typed dialogue, REPORT, an empty line (the echo of
# the Enter, or the end of a failure report) and the status.
dialogue() {
  local name=$1 status=$2 report=$3
  shift 3
  local letters=(А B C) expected="" i=0 line
  start_pane "$launcher" "$program"
  for line; do
    # Each prompt is on the screen before the program reads; typing earlier would
    # put the echo ahead of the prompt.
    wait_for "точки ${letters[i]}:" || return
    type_line "$line"
    expected+="${point_prompts[i]}$line"$'\n'
    i=$((i + 1))
  done
  [[ -n $report ]] && expected+="$report"$'\n'
  if ((status == 0)); then
    [[ -n $report ]] && { wait_for "${report##*$'\n'}" || return; }
    keys Enter
  fi
  expect_screen "$kind: $name" "$expected"$'\n'"[exit $status]"
}

case $kind in
  check)
    dialogue "points on a line" 0 "$check_no_triangle" "0 0" "1 1" "2 2"
    dialogue "a triangle: nothing after the prompts" 0 "" "0 0" "3 0" "0 4"
    dialogue "malformed number" 1 \
      "Exception EInOutError in module $module at <address>."$'\n'"Invalid numeric input." "0 0" "3,0 0"
    ;;
  analyser)
    dialogue "right-angled" 0 "$triangle_word$right_word"$'\n4.000 3.000 2.400' "0 0" "3 0" "0 4"
    dialogue "obtuse" 0 "$triangle_word$obtuse_word"$'\n3.578 2.000 1.486' "0 0" "4 0" "5 2"
    dialogue "points on a line" 0 "$analyser_no_triangle" "0 0" "1 1" "2 2"
    dialogue "number beyond the double range" 1 \
      "Exception EOverflow in module $module at <address>."$'\n'"Floating point overflow." "1e400 4"
    ;;
  *) echo "usage: terminal.sh check|analyser LAUNCHER PROGRAM"; exit 2 ;;
esac
finish
