#!/bin/bash
# trelvin-term itself: translation both ways with the line editing of the inner
# terminal, window size, signals, exit status, and when it runs a program directly.
# Usage: launcher.sh LAUNCHER CHECK_PROGRAM
source "$(dirname "$0")/../lib.sh"
need tmux iconv od
launcher=$(realpath "$1") check=$(realpath "$2")

# --- Translation -------------------------------------------------------------

# Keys typed in UTF-8 reach the program in Windows-1251, and the inner terminal
# edits them byte by byte: erasing "ё" (byte 0xB8, a UTF-8 continuation byte)
# must take that one letter only.
start_pane "$launcher" bash -c 'printf "> "; head -n 1 | od -An -tx1'
wait_for ">" && {
  keys -l "мёд"
  keys BSpace BSpace
  keys -l "ир"
  keys Enter
}
expect_screen "typed text reaches the program in Windows-1251" $'> мир\n ec e8 f0 0a\n[exit 0]'

# Every letter of the Russian alphabet, written by the program in Windows-1251.
start_pane "$launcher" bash -c 'printf "$(printf "\\\\%o" {192..255} 168 184)\\n"'
expect_screen "program output is shown in UTF-8" \
  $'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё\n[exit 0]'

# All output reaches the screen, including what is still on its way when the
# program has already ended.
start_pane "$launcher" bash -c 'seq 200000; echo END'
wait_for "[exit" && expect_equal "output is drained at the program's end" $'END\n[exit 0]' "$(screen | tail -n 2)"

# A process that the program leaves behind, in a session of its own, still holds
# the program's terminal, which then never reports the end; the launcher ends
# with the program all the same, once the program's last output is on the screen.
# The program goes on only once the holder has its session, so that the holder
# cannot lose its terminal to the program's end.
start_pane "$launcher" bash -c 'setsid bash -c "echo \$\$ >\"\$0\"; exec sleep 60" "$0" &
  until [[ -s $0 ]]; do sleep 0.01; done; seq 100000; echo "holder $(<"$0")"' "$work/holder"
wait_for "holder " && holder=$(screen | sed -n 's/^holder //p')
wait_for "[exit" && expect_equal "ends with the program, not with what it leaves behind" \
  $'100000\nholder '"${holder:-}"$'\n[exit 0]' "$(screen | tail -n 3)"
[[ -n ${holder:-} ]] && kill -0 "$holder" 2>/dev/null || fail "the holder is gone: the case shows nothing"
kill "${holder:-}" 2>/dev/null

# --- The terminal's encoding -------------------------------------------------

# Without a locale that sets an encoding the launcher shows the prompts in ASCII,
# with Latin letters for the Russian ones (as iconv spells them). It says so once,
# before the program's first word, and how to choose an encoding.
prompt=$(cp1251 "${point_prompts[0]% }" | LC_ALL=C iconv -f CP1251 -t ASCII//TRANSLIT)
# WHAT|ENVIRONMENT|FIRST LINE
while IFS='|' read -r what environment first; do
  start_pane env -u LC_ALL -u LC_CTYPE -u LANG $environment "$launcher" "$check"
  expect_screen "$what: the launcher says which encoding it uses" "$first
trelvin-term: Latin letters stand in for Russian; set e.g. LANG=C.UTF-8
$prompt"
done <<'EOF'
no locale set||trelvin-term: the locale's encoding is ASCII,
the C locale|LC_ALL=C|trelvin-term: the locale's encoding is ASCII,
the POSIX locale|LC_ALL=POSIX|trelvin-term: the locale's encoding is ASCII,
a locale not installed|LANG=xx_YY.FOO|trelvin-term: the locale 'xx_YY.FOO' is not installed; using ASCII,
EOF
# Only LC_CTYPE tells the encoding: a missing locale of messages changes nothing.
start_pane env -u LC_ALL LANG=C.UTF-8 LC_MESSAGES=xx_YY.FOO "$launcher" "$check"
expect_screen "a missing locale of messages only: UTF-8, without a word" "${point_prompts[0]% }"

# --- Window size -------------------------------------------------------------

# The program ends by itself once it has seen the resize.
start_pane "$launcher" bash -c 'trap "stty size; exit 0" WINCH; stty size; while :; do sleep 0.05; done'
wait_for "24 80" && tmux_ resize-window -t "p$pane" -x 100 -y 30
expect_screen "window size, first and after a resize" $'24 80\n30 100\n[exit 0]'

# --- Signals -----------------------------------------------------------------

# Signals sent to the launcher go to the program, which decides: here it exits
# with a status of its own. Had the launcher ended instead, the status would be
# 128+N and the terminal would stay raw.
catcher='trap "echo caught $0; exit 7" $0; echo "launcher $PPID"; while :; do sleep 0.05; done'
for signal in TERM HUP INT QUIT; do
  start_pane "$launcher" bash -c "$catcher" "$signal"
  wait_for "launcher " || continue
  pid=$(screen | sed -n 's/^launcher //p')
  kill -s "$signal" "$pid"
  expect_screen "SIG$signal is passed on to the program" "launcher $pid"$'\n'"caught $signal"$'\n[exit 7]'
done

# Ctrl+C is a key like any other for the launcher; the program's terminal echoes
# it as ^C and makes it SIGINT. As without the launcher, the key's signal reaches
# the terminal's whole foreground job too: the script that runs the launcher here
# has it as well.
start_pane bash -c 'trap "echo the script has SIGINT" INT; "$0" bash -c "echo ready; exec sleep 60"; echo "status $?"' \
  "$launcher"
wait_for ready && keys C-c
expect_screen "Ctrl+C ends the program by SIGINT, and reaches the script" \
  $'ready\n^Cthe script has SIGINT\nstatus 130\n[exit 0]'

# --- Exit status -------------------------------------------------------------

# Short names, so that the launcher's messages fit the width of the pane.
cd "$work" || exit 1
printf 'not a program\n' >not-executable
# The launcher ends by the signal that ended the program, which the shell of the
# pane then reports as for the program itself.
# STATUS|WHAT THE LAUNCHER SAYS|WHAT THE SHELL SAYS OF IT|PROGRAM...
while IFS='|' read -r status shown said command; do
  eval "program=($command)"
  start_pane "$launcher" "${program[@]}"
  expect_screen "at a terminal: ${program[*]} gives $status" "${shown:+$shown$'\n'}${said:+$said$'\n'}[exit $status]"
  { "$launcher" "${program[@]}" </dev/null >/dev/null 2>"$work/stderr"; } 2>/dev/null
  expect_equal "without a terminal: ${program[*]} gives $status" "$status${shown:+ $shown}" "$?$(sed 's/^/ /' "$work/stderr")"
done <<EOF
0|||true
3|||bash -c 'exit 3'
143||Terminated|bash -c 'kill -TERM \$\$'
127|trelvin-term: ./no-such-program: No such file or directory||./no-such-program
126|trelvin-term: ./not-executable: Permission denied||./not-executable
EOF

# The launcher says its own messages itself, in the user's language and
# encoding: the program's terminal would take them for Windows-1251. Without a
# terminal it runs the program directly and is the one to say them anyway.
if make_locale russian ru_RU UTF-8; then
  expected=$(env $russian "$launcher" ./no-such-program 2>&1 </dev/null)
  [[ $expected == *"No such file or directory" ]] && skip_case "the C library has no Russian texts (libc-l10n)"
  start_pane env $russian "$launcher" ./no-such-program
  expect_screen "its own message at a Russian UTF-8 terminal" "$expected"$'\n[exit 127]'
fi

# --- Options -----------------------------------------------------------------

# A wrong option names itself, inside a cluster too, and nothing is run.
# ARGUMENTS|MESSAGE
while IFS='|' read -r arguments message; do
  eval "arguments=($arguments)"
  "$launcher" "${arguments[@]}" touch "$work/was-run" >/dev/null 2>"$work/stderr"
  expect_equal "trelvin-term ${arguments[*]}" "125 $message"$'\n'"Try 'trelvin-term --help'. never run" \
    "$? $(cat "$work/stderr") $([[ -e $work/was-run ]] && echo run || echo never run)"
done <<'EOF'
-z|trelvin-term: unknown option '-z'
-zd|trelvin-term: unknown option '-z'
-dz|trelvin-term: unknown option '-z'
--frobnicate|trelvin-term: unknown option '--frobnicate'
--frobnicate=1|trelvin-term: unknown option '--frobnicate'
--direct=yes|trelvin-term: option '--direct' takes no argument
EOF

# --help and --version that cannot be written are the launcher's failure.
# OPTION|OUTPUT (a redirection)|ERROR
while IFS='|' read -r option output error; do
  eval "\"\$launcher\" $option $output 2>\"\$work/stderr\""
  expect_equal "trelvin-term $option $output" "125 trelvin-term: cannot write to standard output: $error" \
    "$? $(cat "$work/stderr")"
done <<'EOF'
--help|>/dev/full|No space left on device
--version|>/dev/full|No space left on device
--help|>&-|Bad file descriptor
--version|>&-|Bad file descriptor
EOF

# --version in the usual form, with LICENSE's copyright line and the licence;
# --help ends with the exit statuses, as this build names no address for bug
# reports.
expect_equal "trelvin-term --version" "trelvin-term (trelvin) <version>
$(grep -m 1 '^Copyright (c) [0-9]\{4\} ' "$here/../../LICENSE").
License MIT: <https://opensource.org/licenses/MIT>." \
  "$("$launcher" --version | sed -E '1s/ [0-9]+\.[0-9]+\.[0-9]+$/ <version>/')"
expect_equal "trelvin-term --help ends with the exit statuses" "not found." "$("$launcher" --help | tail -n 1)"

# --- The default program -----------------------------------------------------

# With no trelvin beside it, the launcher runs the one in the Debian package's
# bin folder (the package installs under /usr).
mkdir "$work/alone" && cp "$launcher" "$work/alone/"
if command -v strace >/dev/null; then
  strace -f -qq -e trace=execve -o "$work/exec" "$work/alone/trelvin-term" </dev/null >/dev/null 2>&1
  expect_equal "alone, it runs the packaged trelvin" /usr/bin/trelvin \
    "$(sed -n 's/.*execve("\([^"]*\)".*/\1/p' "$work/exec" | tail -n 1)"
else
  skip_case "strace is not installed"
fi

# A trelvin beside it that cannot run is the one meant: the launcher names it and
# says why, with status 126, rather than looking elsewhere.
mkdir "$work/beside" && cp "$launcher" "$work/beside/" && printf 'not a program\n' >"$work/beside/trelvin"
"$work/beside/trelvin-term" </dev/null >/dev/null 2>"$work/stderr"
expect_equal "a trelvin beside it that is not executable" \
  "126 trelvin-term: $work/beside/trelvin: Permission denied" "$? $(cat "$work/stderr")"

# --- Ctrl+Z ------------------------------------------------------------------

# A typed command is echoed on the screen: what the tests wait for there is a
# text its program writes that the command's own line does not hold (rea${x}dy
# writes "ready"), so that no key is sent while the shell may not yet have read
# the line (a Ctrl+Z then would flush its Enter from the terminal).
#
# Under a shell with job control Ctrl+Z suspends the whole run, with the terminal
# as the shell had it, and fg resumes it, raw again, where it stopped.
ln -s "$launcher" term && ln -s "$check" check
start_pane env PS1='$ ' bash --norc --noprofile -i
wait_for '$' && type_line "stty -g >settings-before; ./term ./check"
wait_for "точки А:" && type_line "0 0"
wait_for "точки B:" && keys C-z
wait_for "Stopped" && type_line "stty -g >settings-after; jobs"
suspended=$'$ stty -g >settings-before; ./term ./check
Введите координаты точки А: 0 0
Введите координаты точки B:
[1]+  Stopped                 ./term ./check
$ stty -g >settings-after; jobs
[1]+  Stopped                 ./term ./check
$'
expect_screen "Ctrl+Z suspends the run" "$suspended"
cmp -s settings-before settings-after || fail "the terminal's settings differ while suspended"
type_line fg
wait_until_raw && type_line "1 1"
wait_for "точки C:" && type_line "2 2"
wait_for "треугольник" && keys Enter
wait_for_last_line '$' && type_line 'echo "status $?"'
expect_screen "fg resumes the run" "$suspended"' fg
./term ./check
1 1
Введите координаты точки C: 2 2
Из данных точек невозможно построить треугольник

$ echo "status $?"
status 0
$'

# A resize while the run is suspended: the program has the new size once resumed.
type_line 'clear; ./term bash -c "stty size; read; stty size"'
wait_for "24 80" && keys C-z
wait_for "Stopped" && tmux_ resize-window -t "p$pane" -x 100 -y 30 && type_line fg
wait_until_raw && keys Enter
wait_for_last_line '$' && expect_equal "the size after a resize while suspended" "30 100" \
  "$(screen | grep -E '^[0-9]+ [0-9]+$' | tail -n 1)"

# A program that dies of a signal ends the launcher by that signal: a shell's
# loop stops at the first Ctrl+C, the shell ends the ^C line, and $? is 128+N.
type_line 'clear; for i in 1 2; do ./term bash -c "echo round $i; exec sleep 60"; done'
wait_for "round 1" && keys C-c
wait_for_last_line '$' && expect_screen "Ctrl+C stops a shell's loop" \
  $'round 1\n^C\n$'
type_line 'echo "status $?"'
wait_for_last_line '$' && expect_equal "the status after Ctrl+C" "status 130" "$(screen | grep '^status ')"

# kill %1 ends a suspended run as it ends a stopped program: the program dies of
# the signal, and so does the launcher, though it is resumed in the background.
type_line 'clear; ./term bash -c "echo \$\$ >program; echo rea\${x}dy; exec sleep 60"'
wait_for ready && keys C-z
# The shell tells of the end at once (set -b): a wait for the job could find it
# still stopped, before the shell has heard of its SIGCONT.
wait_for "Stopped" && type_line 'set -b; kill %1'
wait_for "Terminated" && echo "ok: kill %1 on a suspended run"
type_line 'set +b'
kill -0 "$(cat program 2>/dev/null)" 2>/dev/null && fail "the program outlives kill %1" && kill -KILL "$(cat program)"

# bg resumes the run in the background: the program goes on, its output is
# shown, and the launcher waits (no busy loop) with the terminal as the shell
# has it, until it would read a key; fg then brings it back. Ctrl+Z waits for
# the program's trap to be set: a SIGCONT before it would show nothing.
type_line 'clear; ./term bash -c "trap \"echo contin\${x}ued\" CONT; echo \$PPID >launcher; echo rea\${x}dy; read line; echo \"got \$line\""'
wait_for ready && keys C-z
wait_for "Stopped" && type_line bg
wait_for continued && {
  ticks() { awk '{print $14 + $15}' "/proc/$(cat launcher)/stat"; }
  before=$(ticks) && sleep 1 && after=$(ticks)
  ((after - before <= 10)) || fail "the launcher is busy in the background: $((after - before)) ticks in a second"
}
type_line fg
wait_until_raw && type_line "word"
wait_for "got word" && echo "ok: bg, then fg"

# A run started in the background and brought to the foreground by fg, which
# sends a running job no signal, and with no key typed meanwhile: the launcher
# takes the terminal all the same.
type_line 'clear; ./term bash -c "read line; echo \"got \$line\"" & sleep 1; fg'
wait_until_raw && type_line "word"
wait_for "got word" && echo "ok: started in the background, then fg"

# Where no shell does job control, nothing stops: the program is stopped and
# continued at once, and the run goes on; here to the program's own end.
start_pane "$launcher" bash -c 'trap "echo continued; exit 0" CONT; echo ready; while :; do sleep 0.05; done'
wait_for ready && keys C-z
expect_screen "Ctrl+Z without job control: the run goes on" $'ready\ncontinued\n[exit 0]'

# --- When the program runs directly ------------------------------------------

# The program records what its standard input is: the launcher's own terminal
# (run directly) or a terminal of the launcher's making (translated).
make_locale cp1251_locale ru_RU CP1251
where() { start_pane "$@" bash -c 'readlink /proc/self/fd/0 >"$0"' "$work/where"; }
# HOW IT RUNS|WHEN|LAUNCHER COMMAND
while IFS='|' read -r expected when command; do
  [[ -n $command ]] || continue
  rm -f "$work/where"
  eval "where $command"
  wait_for "[exit 0]"
  if [[ $(cat "$work/where" 2>/dev/null) == "$(pane_tty)" ]]; then actual=directly; else actual=translated; fi
  expect_equal "runs $expected $when" "$expected" "$actual"
done <<EOF
translated|at a UTF-8 terminal|"$launcher"
directly|when asked|"$launcher" --direct
directly|at a Windows-1251 terminal|$([[ -n $cp1251_locale ]] && echo "env $cp1251_locale \"$launcher\"")
directly|with standard output not a terminal|bash -c '"\$0" "\$@" >/dev/null' "$launcher"
EOF

# Without a terminal the bytes are the program's own: Windows-1251 prompts and
# message with CR LF, exactly as the program writes them when started itself.
hex() { od -An -tx1 -w16 "$@"; }
printf '0 0\n1 1\n2 2\n\n' | "$launcher" "$check" >"$work/launched"
{
  cp1251 "$prompts$check_no_triangle"
  printf '\r\n'
} >"$work/expected"
expect_equal "piped output is the Windows-1251 bytes" "$(hex "$work/expected")" "$(hex "$work/launched")"
printf '0 0\n1 1\n2 2\n\n' | "$check" | cmp -s - "$work/launched" || fail "piped output differs from the program's own"

# A malformed number: status 1, and the report on standard error, through pipes
# and at a terminal whose standard error goes to a file.
printf '3,0 0\n' | "$launcher" "$check" >/dev/null 2>"$work/report"
status=$?
expect_equal "piped: a malformed number gives status 1 and the report" \
  $'1\nException EInOutError in module trelvin_check at <address>.\r\nInvalid numeric input.\r\n\r' \
  "$status"$'\n'"$(sed -E 's/ at [0-9A-F]{8}\.\r$/ at <address>.\r/' "$work/report")"

start_pane bash -c '"$0" "$1" 2>"$2"' "$launcher" "$check" "$work/report"
wait_for "точки А:" && type_line "3,0 0"
expect_screen "at a terminal, a report sent to a file stays off the screen" \
  $'Введите координаты точки А: 3,0 0\n[exit 1]'
grep -q "Invalid numeric input" "$work/report" || fail "the report is not in the file" "$(cat "$work/report")"

finish
