# programs.sh WINE-RUN PREFIX TRELVIN TRELVIN_CHECK: dialogues with the Windows
# programs under Wine, through pipes and files; every byte of standard output and
# standard error and the exit status are compared (the report's address masked).
set -uo pipefail
wine_run=$1 prefix=$2 analyser=$3 check=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

cp1251() { iconv -f UTF-8 -t CP1251; }
prompt() { printf 'Введите координаты точки %s: ' "$1" | cp1251; }
prompts() { prompt А; prompt B; prompt C; }
line() { printf '%s\r\n' "$1" | cp1251; }
report() { printf 'Exception %s in module %s at ADDRESS.\r\n%s.\r\n\r\n' "$1" "$2" "$3"; }
run() { "$wine_run" "$prefix" "$@"; }

# expect NAME STATUS EXPECTED-STATUS: compares the run's files with the expected
# ones, want.out and want.err.
expect() {
  local name=$1 actual=$2 status=$3
  sed -E 's/ at [0-9A-F]{8}\./ at ADDRESS./' "$work/err" >"$work/err.masked"
  if [ "$actual" != "$status" ] || ! cmp -s "$work/out" "$work/want.out" ||
    ! cmp -s "$work/err.masked" "$work/want.err"; then
    echo "FAILED: $name (status $actual, expected $status)"
    echo "standard output:" && od -c "$work/out" | head -20
    echo "standard error:" && cat -A "$work/err"
    failures=$((failures + 1))
  fi
}

# dialogue NAME PROGRAM INPUT EXPECTED-STATUS: the input through a pipe and from a
# file, the output into a pipe and into a file.
dialogue() {
  local name=$1 program=$2 input=$3 status=$4
  printf "$input" >"$work/in"
  printf "$input" | run "$program" 2>"$work/err" | cat >"$work/out"
  expect "$name, pipes" "${PIPESTATUS[1]}" "$status"
  run "$program" <"$work/in" >"$work/out" 2>"$work/err"
  expect "$name, files" $? "$status"
}
# wants OUT-COMMAND [ERR-COMMAND]: what the next dialogue should write.
wants() {
  eval "$1" >"$work/want.out"
  eval "${2:-:}" >"$work/want.err"
}

wants "prompts; line 'Треугольник прямоугольный'; line '4.000 3.000 2.400'"
dialogue "right triangle" "$analyser" '0 0\n3 0\n0 4\n\n' 0
dialogue "right triangle, one number a line, CR LF" "$analyser" '0\r\n0\r\n3 0\r\n0\r\n4\r\n\r\n' 0
wants "prompts; line 'Треугольник остроугольный'; line '8.660 8.660 8.660'"
dialogue "equilateral triangle" "$analyser" '0 0\n10 0\n5 8.660254037844386\n\n' 0
wants "prompts; line 'Точки не являются вершинами треугольника'"
dialogue "collinear points" "$analyser" '0 0\n1 1\n2 2\n\n' 0
dialogue "empty input" "$analyser" '' 0
wants "prompt А" "report EInOutError trelvin.exe 'Invalid numeric input'"
dialogue "malformed number" "$analyser" 'x 1\n' 1
wants "prompt А; prompt B" "report EInOutError trelvin.exe 'Invalid numeric input'"
dialogue "malformed second number" "$analyser" '0 0\n3 0,5\n' 1
wants "prompt А" "report EOverflow trelvin.exe 'Floating point overflow'"
dialogue "number too large for a double" "$analyser" '1e400 4\n' 1
wants prompts "report EInvalidOp trelvin.exe 'Invalid floating point operation'"
dialogue "infinite coordinate" "$analyser" '1e5120 0\n0 0\n1 1\n' 1

wants prompts
dialogue "check: triangle" "$check" '0 0\n3 0\n0 4\n\n' 0
wants "prompts; line 'Из данных точек невозможно построить треугольник'"
dialogue "check: collinear points" "$check" '0 0\n1 1\n2 2\n\n' 0
wants prompts "report EInOutError trelvin_check.exe 'Invalid numeric input'"
dialogue "check: malformed number" "$check" '0 0\n3 0\n0 4e\n' 1

# The report names the executable's file as it was started.
cp "$analyser" "$work/renamed.exe"
wants "prompt А" "report EInOutError renamed.exe 'Invalid numeric input'"
printf 'x 1\n' | run "$work/renamed.exe" 2>"$work/err" >"$work/out"
expect "renamed executable" $? 1

# Output that cannot be written is reported with the system's own code, 112 for
# ERROR_DISK_FULL.
wants : "report EInOutError trelvin.exe 'I/O error 112'"
printf '0 0\n3 0\n0 4\n\n' | run "$analyser" >/dev/full 2>"$work/err"
status=$?
: >"$work/out"
expect "disk full" $status 1

# A pipe without a reader (its only reader closed before the run): the write
# fails, and the run is no success.
mkfifo "$work/fifo"
exec 4<>"$work/fifo" 3>"$work/fifo"
exec 4<&-
printf '0 0\n3 0\n0 4\n\n' | run "$analyser" 2>"$work/err" >&3
status=$?
exec 3>&-
if [ $status != 1 ] || ! grep -qE $'^Exception EInOutError in module trelvin.exe at [0-9A-F]{8}\\.\r$' "$work/err" ||
  ! grep -qE $'^I/O error [0-9]+\\.\r$' "$work/err"; then
  echo "FAILED: pipe without a reader (status $status)" && cat -A "$work/err"
  failures=$((failures + 1))
fi

[ $failures = 0 ]
