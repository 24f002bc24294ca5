#!/bin/bash
# console.sh WINE-RUN PREFIX TRELVIN TRELVIN_CHECK: the Windows programs at a
# console, under Wine in a tmux pane with a UTF-8 locale. Wine's console shows the
# programs' bytes in the console's output code page: the Russian text reads right
# only once the programs have set it to 1251 (the locale's own is 437). Each
# prompt must be on the screen before the program reads, the window stays until
# Enter, and a failure report reads as it should. A program started so is the only
# process on its console, as one started from Explorer is: after a failure too it
# waits for an Enter pressed after the report; started by cmd, it does not.
# (lib.sh: a missing tool skips the test, and fails it under CI; the work folder
# and its tmux server go at the end.)
source "$(dirname "$0")/../linux/lib.sh"
wine_run=$(realpath "$1") prefix=$(realpath -m "$2") analyser=$(realpath "$3") check=$(realpath "$4")
need tmux
loader=$("$wine_run" --loader 2>&1) || skip "$loader"
pane=0
printf '%s\n' 'set -g status off' 'set -g escape-time 0' >"$work/tmux.conf"

tmux_() { tmux -S "$work/tmux.sock" -f "$work/tmux.conf" "$@"; }
# A pane of 80 by 24 running the program (and its arguments) under Wine, then
# showing "[exit N]".
start_pane() {
  pane=$((pane + 1))
  tmux_ new-session -d -s "p$pane" -x 80 -y 24 -c "$work" \
    bash --norc --noprofile -c '"$@"; echo "[exit $?]"; exec sleep 3600' pane "$wine_run" "$prefix" "$@"
}
screen() {
  tmux_ capture-pane -p -t "p$pane" | sed -E -e 's/ at [0-9A-F]{8}\.$/ at <address>./' -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}
# Polls the screen, for at most 20 seconds, until the test holds.
wait_until() {
  local deadline=$((SECONDS + 20))
  until "$@"; do
    ((SECONDS >= deadline)) && return 1
    sleep 0.05
  done
}
shows() { screen | grep -qF -- "$1"; }
# The text, or the end of the run.
shows_or_ended() { shows "$1" || shows "[exit"; }
is_screen() { [[ $(screen) == "$1" ]]; }

# dialogue NAME PROGRAM STATUS LAST-LINES LINE...: types each LINE once the prompt
# for its point is on the screen (a LINE may hold more lines, typed ahead, as
# CRs), then, once LAST-LINES are shown, Enter for the pause or, after a failure,
# for the wait that keeps the report on the screen; the screen must then be the
# whole dialogue, LAST-LINES and the echo of that Enter. With SHARED set the
# program starts under cmd, which shares its console: a failure ends the run
# without waiting.
dialogue() {
  local name=$1 program=$2 status=$3 last=$4
  shift 4
  local letters=(А B C) expected="" i=0 line
  if [[ -n ${SHARED:-} ]]; then
    start_pane cmd /c "Z:${program//\//\\}"
  else
    start_pane "$program"
  fi
  for line; do
    # (The screen has no trailing blanks.)
    wait_until shows_or_ended "Введите координаты точки ${letters[i]}:" ||
      { fail "$name: no prompt ${letters[i]}" "$(screen)"; return; }
    shows "[exit" && { fail "$name: no prompt ${letters[i]}: the run ended" "$(screen)"; return; }
    tmux_ send-keys -t "p$pane" -l -- "$line"$'\r'
    expected+="Введите координаты точки ${letters[i]}: ${line%%$'\r'*}"$'\n'
    i=$((i + 1))
  done
  [[ -n $last ]] && expected+="$last"$'\n'
  if [[ -z ${SHARED:-} ]] || ((status == 0)); then
    local final=${last%$'\n'}
    wait_until shows_or_ended "${final##*$'\n'}" || { fail "$name: no result" "$(screen)"; return; }
    shows "[exit" && { fail "$name: the run ended before Enter" "$(screen)"; return; }
    tmux_ send-keys -t "p$pane" Enter
    expected+=$'\n'
  fi
  expected+="[exit $status]"
  if wait_until is_screen "$expected"; then
    echo "ok: $name"
  else
    fail "$name" "$(diff <(printf '%s\n' "$expected") <(screen))"
  fi
}

dialogue "analyser: right-angled" "$analyser" 0 $'Треугольник прямоугольный\n4.000 3.000 2.400' "0 0" "3 0" "0 4"
dialogue "analyser: points on a line" "$analyser" 0 "Точки не являются вершинами треугольника" "0 0" "1 1" "2 2"
dialogue "analyser: number beyond the double range" "$analyser" 1 \
  $'Exception EOverflow in module trelvin.exe at <address>.\nFloating point overflow.\n' "1e400 4"
dialogue "check: points on a line" "$check" 0 "Из данных точек невозможно построить треугольник" "0 0" "1 1" "2 2"
dialogue "check: triangle" "$check" 0 "" "0 0" "3 0" "0 4"
dialogue "check: malformed number" "$check" 1 \
  $'Exception EInOutError in module trelvin_check.exe at <address>.\nInvalid numeric input.\n' "0 0" "3,0 0"
# Keys typed ahead before the report do not end the wait: "x" is never read.
dialogue "analyser: malformed number, a line typed ahead" "$analyser" 1 \
  $'Exception EInOutError in module trelvin.exe at <address>.\nInvalid numeric input.\n' "0 0" $'abc 1\rx'
SHARED=1 dialogue "analyser under cmd: number beyond the double range" "$analyser" 1 \
  $'Exception EOverflow in module trelvin.exe at <address>.\nFloating point overflow.\n' "1e400 4"
SHARED=1 dialogue "check under cmd: a whole dialogue" "$check" 0 "" "0 0" "3 0" "0 4"

((failures == 0)) && echo "all checks passed"
((failures == 0))
