#!/bin/bash
# The failure reports that the README and the manual pages quote are those of the
# programs as scripts/run builds them: the address after "at" is where in the
# program the run failed, which moves when the code does. And the trelvin(1)
# example of the report without its carriage returns shows what it prints.
# Usage: examples.sh SOURCE_DIR
source "$(dirname "$0")/lib.sh"
need cmake ninja
source=$1 build=$work/build

{
  cmake -S "$source" --preset run -B "$build" &&
    cmake --build "$build" --target trelvin trelvin_check
} >"$work/build.log" 2>&1 || {
  fail "the build failed" "$(cat "$work/build.log")"
  finish
}

declare -A program=([trelvin]=$build/analyser/trelvin [trelvin_check]=$build/check/trelvin_check)
for module in "${!program[@]}"; do
  address=$(echo 3,5 1 | "${program[$module]}" 2>&1 >/dev/null | sed -n 's/.* at \([0-9A-F]\{8\}\)\.\r$/\1/p')
  [[ -n $address ]] || fail "$module gave no failure report"
  quotes=$(cd "$source" && grep -Hno "in module $module at [0-9A-F]\{8\}" README.md man/*.1)
  [[ -n $quotes ]] || fail "no example quotes a report of $module"
  while IFS=: read -r file line quote; do
    expect_equal "$file:$line quotes the address of $module" "$address" "${quote##* }"
  done <<<"$quotes"
done

# The lines of the page's example after its command, down to the example's end.
# (A full stop after each, so that the empty lines at the end count.)
expect_equal "trelvin(1): the report without carriage returns" \
  "$(echo 3,5 1 | "${program[trelvin]}" 2>&1 >/dev/null | tr -d '\r'; echo .)" \
  "$(sed -n '/^\$ echo 3,5 1 | trelvin 2>&1/,/^\.EE/{//!p}' "$source/man/trelvin.1"; echo .)"
finish
