#!/bin/bash
# The source package from cpack --config CPackSourceConfig.cmake: one tar.xz
# that holds every file git tracks and nothing of the build folders or of git's,
# with the commit's time; unpacked, it configures without the tests and builds
# the programs, which run, and the Debian package made from that build carries
# the commit's time too.
# Usage: source.sh BUILD_DIR VERSION SOURCE_DIR
source "$(dirname "$0")/../lib.sh"
need cpack cmake ninja git dpkg-deb iconv
build=$1 version=$2 source=$3

cpack --config "$build/CPackSourceConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || {
  fail "cpack failed" "$(cat "$work/cpack.log")"
  finish
}
tarball=$work/package/trelvin-$version.tar.xz
expect_equal "one source package" "$tarball" "$(ls "$work"/package/*.tar.*)"
[[ -f $tarball ]] || finish
tar -tJf "$tarball" | sed "s|^trelvin-$version/||; /\/$/d" | LC_ALL=C sort >"$work/packaged"

expect_equal "nothing of a build folder or of git" "" "$(grep -E '(^|/)(build|\.git)(/|$)' "$work/packaged")"
if [[ $(git -C "$source" rev-parse --show-toplevel 2>/dev/null) -ef $source ]]; then
  # Every tracked file that the working tree has (one deleted there is no loss).
  git -C "$source" ls-files | while read -r file; do [[ -e $source/$file ]] && echo "$file"; done |
    LC_ALL=C sort >"$work/tracked"
  expect_equal "every file that git tracks" "" "$(LC_ALL=C comm -23 "$work/tracked" "$work/packaged")"
  commit=$(git -C "$source" log -1 --format=%ct)
  expect_equal "the files carry the commit's time" "$commit" \
    "$(tar -tvJf "$tarball" --full-time | awk '{print $4 " " $5}' | sort -u | date -u -f - +%s | sort -u)"
else
  skip_case "$source is not a git checkout of its own: no tracked files to compare"
  commit=
fi

# Unpacked where no git checkout is around, built without the tests: only
# cmake, ninja and g++ are needed, and the programs and the launcher are what
# is built.
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$tarball")
tree=$work/unpacked/trelvin-$version
if ! (cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVIN_BUILD_TESTS=OFF &&
  cmake --build "$tree/build") >"$work/build.log" 2>&1; then
  fail "the unpacked source does not build" "$(tail -n 30 "$work/build.log")"
  finish
fi
expect_equal "the programs built" "analyser/trelvin
check/trelvin_check
launcher/trelvin-term" "$(cd "$tree/build" && find . -path ./CMakeFiles -prune -o -type f -executable -print | sed 's|^\./||' | LC_ALL=C sort)"

run() { printf '0 0\n3 0\n0 4\n\n' | "$@" 2>&1 | iconv -f CP1251 -t UTF-8; }
expect_equal "the built trelvin runs" "$prompts$triangle_word$right_word"$'\r\n4.000 3.000 2.400\r' \
  "$(run "$tree/build/analyser/trelvin")"

# Outside git, the package takes its time from the unpacked files.
if (cd "$tree/build" && cpack -G DEB -B "$work/deb") >"$work/cpack.log" 2>&1; then
  if [[ -n $commit ]]; then
    expect_equal "the .deb built from it carries the commit's time" "$commit" \
      "$(dpkg-deb --fsys-tarfile "$work"/deb/*.deb | tar -tv --full-time | awk '{print $4 " " $5}' | sort -u | date -u -f - +%s | sort -u)"
  fi
else
  fail "cpack -G DEB in the unpacked source's build failed" "$(cat "$work/cpack.log")"
fi
finish
