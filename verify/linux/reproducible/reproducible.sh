#!/usr/bin/env bash
# The programs are the same bytes wherever the source is built: copies of the
# source tree in two folders of different names, each built with the default
# preset, must give identical trelvin, trelvin_check and trelvin-term, and
# Debian packages that cpack makes of them, the second some seconds after the
# first, must be identical too. And the run preset (scripts/run), building in a
# folder of another name, must give the same programs, and install the same
# tree, as the default preset. diffoscope shows what differs.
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
    cmake --build --preset default --target trelvin trelvin_check trelvin-term trelvin_man_pages trelvin_changelog \
      >>"$copy.log" 2>&1 && cd build/default && umask 022 && cpack -G DEB -B "$copy/package" >>"$copy.log" 2>&1) || {
    echo "FAIL: the build in $copy failed:"
    cat "$copy.log"
    exit 1
  }
done

# The first copy built by the run preset too, and both of its builds installed.
(cd "$work/a" && cmake --preset run && cmake --build --preset run &&
  cmake --install build/default --prefix "$work/default-tree" && cmake --install build/run --prefix "$work/run-tree") \
  >>"$work/a.log" 2>&1 || {
  echo "FAIL: the run preset's build or an installation in $work/a failed:"
  cat "$work/a.log"
  exit 1
}

status=0
for program in "${programs[@]}"; do
  if cmp -s "$work/a/build/default/$program" "$work/second-copy-of-the-source/build/default/$program"; then
    echo "ok: $program is the same in both builds"
  else
    echo "FAIL: $program differs between the two builds"
    status=1
  fi
done
# explain A B: what differs between two files, by diffoscope where it is installed.
explain() {
  if command -v diffoscope >/dev/null; then
    diffoscope --no-progress "$1" "$2" | head -n 60 | sed 's/^/    /' || true
  else
    echo "    (diffoscope is not installed; the first bytes that differ:)"
    cmp -l "$1" "$2" | head -n 10 | sed 's/^/    /' || true
  fi
}
for program in "${programs[@]}"; do
  cmp -s "$work/a/build/default/$program" "$work/second-copy-of-the-source/build/default/$program" ||
    explain "$work/a/build/default/$program" "$work/second-copy-of-the-source/build/default/$program"
done

for program in "${programs[@]}"; do
  if cmp -s "$work/a/build/run/$program" "$work/a/build/default/$program"; then
    echo "ok: $program is the same by the run and the default preset"
  else
    echo "FAIL: $program differs between the run and the default preset:"
    explain "$work/a/build/run/$program" "$work/a/build/default/$program"
    status=1
  fi
done
if diff -r "$work/run-tree" "$work/default-tree" >"$work/trees.diff"; then
  echo "ok: the run and the default build install the same files"
else
  echo "FAIL: the run and the default build install other files:"
  sed 's/^/    /' "$work/trees.diff"
  status=1
fi

debs=("$work"/a/package/*.deb)
deb=${debs[0]##*/}
if [[ ${#debs[@]} != 1 || ! -f ${debs[0]} ]]; then
  echo "FAIL: cpack made no one package: $(ls "$work/a/package")"
  status=1
elif cmp -s "$work/a/package/$deb" "$work/second-copy-of-the-source/package/$deb"; then
  echo "ok: $deb is the same in both builds"
else
  echo "FAIL: $deb differs between the two builds:"
  explain "$work/a/package/$deb" "$work/second-copy-of-the-source/package/$deb"
  status=1
fi
exit $status
