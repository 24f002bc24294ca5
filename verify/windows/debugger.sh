# debugger.sh WINE-RUN PREFIX DEBUG-EVENTS TRELVIN TRELVIN_CHECK RAISE-FAULT: each
# failure, under a debugger, is offered to it with its own exception code and
# left to it: no report, and the process ends with that code.
set -uo pipefail
wine_run=$1 prefix=$2 debug_events=$3 analyser=$4 check=$5 raise_fault=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The exception that GCC's C++ throw raises: every failure is one on its way to
# the guard.
gcc_throw=20474343

# expect NAME CODE PROGRAM [ARGUMENT]: with the input on standard input, the
# debugger is told of the failure's code first after C++'s throws, then at its
# second chance; the exit status is the code, and standard error stays empty.
expect() {
  local name=$1 code=$2
  shift 2
  "$wine_run" "$prefix" "$debug_events" "$@" >"$work/events" 2>"$work/err"
  local status=$?
  tr -d '\r' <"$work/events" | grep -v "^first $gcc_throw$" >"$work/seen"
  printf 'first %s\nlast %s\nexit %s\n' "$code" "$code" "$code" >"$work/want"
  if ((status != 0)) || ! cmp -s "$work/seen" "$work/want" || [[ -s $work/err ]]; then
    echo "FAIL: $name: the debugger saw (status $status):"
    cat "$work/events"
    echo "expected, besides C++'s throws ($gcc_throw):"
    cat "$work/want"
    [[ -s $work/err ]] && echo "standard error:" && cat -A "$work/err"
    failures=$((failures + 1))
  else
    echo "ok: $name: $code"
  fi
}

for program in "$analyser" "$check"; do
  name=$(basename "$program")
  printf '1e400 0\n' | expect "$name, a coordinate beyond the double range" C0000091 "$program"
  printf '1e5120 0\n0 0\n1 1\n\n' | expect "$name, an infinite coordinate" C0000090 "$program"
  printf 'x 1\n' | expect "$name, a malformed number" E0000001 "$program"
done
expect "a division by zero" C000008E "$raise_fault" zero-divide </dev/null
expect "an invalid operation" C0000090 "$raise_fault" invalid-op </dev/null
expect "an overflow" C0000091 "$raise_fault" overflow </dev/null

((failures == 0))
