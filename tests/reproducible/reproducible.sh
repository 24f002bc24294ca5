#!/usr/bin/env bash
# The programs are the same bytes wherever the source is built: copies of the
# source tree in two folders of different names, each built with the default
# preset, must give identical trelvin, trelvin_check and trelvin-term.
# Usage: reproducible.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/trelvin-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

programs=(analyser/trelvin check/trelvin_check launcher/trelvin-term)
for copy in "$work/a" "$work/second-copy-of-the-source"; do
  mkdir -p "$copy"
  tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
  (cd "$copy" && cmake --preset default >"$copy.log" 2>&1 &&
    cmake --build --preset default --target trelvin trelvin_check trelvin-term >>"$copy.log" 2>&1) || {
    echo "FAIL: the build in $copy failed:"
    cat "$copy.log"
    exit 1
  }
done

status=0
for program in "${programs[@]}"; do
  if cmp -s "$work/a/build/default/$program" "$work/second-copy-of-the-source/build/default/$program"; then
    echo "ok: $program is the same in both builds"
  else
    echo "FAIL: $program differs between the two builds"
    status=1
  fi
done
exit $status
