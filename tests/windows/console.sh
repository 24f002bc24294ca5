#!/bin/bash
# The Windows programs at a console: under Wine in a tmux pane, whose console
# shows the programs' Windows-1251 bytes as the Russian text they are once the
# programs have set the console's code pages to 1251. Each prompt is on the
# screen before the program reads, and the window stays until Enter.
# Usage: console.sh WINE-RUN PREFIX TRELVIN TRELVIN_CHECK
source "$(dirname "$0")/../linux/lib.sh"
need tmux wine
wine_run=$1 prefix=$2 analyser=$3 check=$4

# dialogue NAME PROGRAM STATUS REPORT LINE...: types each LINE at the prompt for
# the next point, then, when the run is to end normally, Enter for the pause.
dialogue() {
  local name=$1 program=$2 status=$3 report=$4
  shift 4
  local letters=(А B C) expected="" i=0 line
  start_pane "$wine_run" "$prefix" "$program"
  for line; do
    wait_for "точки ${letters[i]}:" || return
    type_line "$line"
    expected+="Введите координаты точки ${letters[i]}: $line"$'\n'
    i=$((i + 1))
  done
  expected+="$report"$'\n'
  if ((status == 0)); then
    wait_for "${report##*$'\n'}" || return
    screen | grep -qF "[exit" && fail "$name: the run ended before Enter" "$(screen)"
    keys Enter
  fi
  expect_screen "$name" "$expected"$'\n'"[exit $status]"
}

dialogue "analyser: right-angled" "$analyser" 0 $'Треугольник прямоугольный\n4.000 3.000 2.400' "0 0" "3 0" "0 4"
dialogue "analyser: points on a line" "$analyser" 0 "Точки не являются вершинами треугольника" "0 0" "1 1" "2 2"
dialogue "analyser: number beyond the double range" "$analyser" 1 \
  "Exception EOverflow in module trelvin.exe at <address>."$'\n'"Floating point overflow." "1e400 4"
dialogue "check: points on a line" "$check" 0 "Из данных точек невозможно построить треугольник" "0 0" "1 1" "2 2"
dialogue "check: malformed number" "$check" 1 \
  "Exception EInOutError in module trelvin_check.exe at <address>."$'\n'"Invalid numeric input." "0 0" "3,0 0"
finish
