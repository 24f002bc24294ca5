#!/bin/bash
# The launcher built with TRELVIN_BUG_REPORT_URL: --help ends with where to
# report bugs. (Built without it, the default, --help has no such line; see
# launcher.sh.)
# Usage: bug-report.sh SOURCE_DIR
source "$(dirname "$0")/../lib.sh"
need cmake ninja
source=$1 url=https://bugs.example.org/trelvin

{
  cmake -S "$source" -B "$work/build" -G Ninja -DTRELVIN_BUILD_TESTS=OFF -DTRELVIN_BUG_REPORT_URL=$url &&
    cmake --build "$work/build" --target trelvin-term
} >"$work/build.log" 2>&1 || {
  fail "the build failed" "$(cat "$work/build.log")"
  finish
}
expect_equal "--help ends with where to report bugs" $'not found.\n\nReport bugs to: '"$url" \
  "$("$work/build/launcher/trelvin-term" --help | tail -n 3)"
finish
