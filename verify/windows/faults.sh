# faults.sh WINE-RUN PREFIX TRELVIN START-WITHOUT: the Windows program's failure
# reports for what only a system can do to it: an executable started under
# another name, or under a Cyrillic one (the report in the OEM code page, 866
# for Russian), a full disk, a pipe without a reader and a missing standard
# handle, each with the system's own error code.
set -uo pipefail
wine_run=$1 prefix=$2 analyser=$3 start_without=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

run() { "$wine_run" "$prefix" "$@"; }
prompt_a() { printf 'Введите координаты точки А: ' | iconv -f UTF-8 -t CP1251; }

# expect NAME STATUS EXPECTED-STATUS CLASS MODULE MESSAGE: standard error (in
# $work/err, its address masked) is the report of that failure, and the status.
expect() {
  local name=$1 status=$2 want_status=$3
  printf 'Exception %s in module %s at XXXXXXXX.\r\n%s.\r\n\r\n' "$4" "$5" "$6" >"$work/want"
  sed -E 's/ at [0-9A-F]{8}\.\r$/ at XXXXXXXX.\r/' "$work/err" >"$work/masked"
  if [[ $status != "$want_status" ]] || ! cmp -s "$work/masked" "$work/want"; then
    echo "FAIL: $name: status $status (expected $want_status), standard error:"
    cat -A "$work/err"
    echo "expected:"
    cat -A "$work/want"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

cp "$analyser" "$work/renamed.exe"
printf 'x 1\n' | run "$work/renamed.exe" >"$work/out" 2>"$work/err"
expect "started under another name" $? 1 EInOutError renamed.exe 'Invalid numeric input'

# Wine takes the ANSI and OEM code pages (1251, 866) from the locale.
mkdir "$work/locale"
if ! localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >"$work/localedef.log" 2>&1; then
  echo "FAIL: no ru_RU.UTF-8 locale could be made:" && cat "$work/localedef.log"
  failures=$((failures + 1))
else
  cp "$analyser" "$work/треугольник.exe"
  printf 'x 1\n' | env LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8 "$wine_run" "$prefix" "$work/треугольник.exe" \
    >"$work/out" 2>"$work/err"
  expect "a Cyrillic file name, in code page 866" $? 1 \
    EInOutError "$(printf 'треугольник.exe' | iconv -f UTF-8 -t CP866)" 'Invalid numeric input'
fi

printf '0 0\n3 0\n0 4\n\n' | run "$analyser" >/dev/full 2>"$work/err"
expect "a full disk: ERROR_DISK_FULL" $? 1 EInOutError trelvin.exe 'I/O error 112'

# A pipe whose only reader has gone before the run: ERROR_NO_DATA (232) on
# Windows, ERROR_PIPE_NOT_CONNECTED (233) under Wine.
mkfifo "$work/fifo"
exec 4<>"$work/fifo" 3>"$work/fifo"
exec 4<&-
printf '0 0\n3 0\n0 4\n\n' | run "$analyser" 2>"$work/err" >&3
status=$?
exec 3>&-
code=$(sed -n 's/^I\/O error \(23[23]\)\.\r$/\1/p' "$work/err")
expect "a pipe without a reader" $status 1 EInOutError trelvin.exe "I/O error ${code:-232 or 233}"

# Started with a null standard handle: the console's own codes.
run "$start_without" input "$analyser" >"$work/out" 2>"$work/err"
expect "no standard input" $? 1 EInOutError trelvin.exe 'I/O error 104'
if ! cmp -s "$work/out" <(prompt_a); then
  echo "FAIL: no standard input: the first prompt was not written" && od -c "$work/out" | head
  failures=$((failures + 1))
fi
printf '0 0\n' | run "$start_without" output "$analyser" >"$work/out" 2>"$work/err"
expect "no standard output" $? 1 EInOutError trelvin.exe 'I/O error 105'

((failures == 0))
