#!/bin/bash
# The source package from cpack --config CPackSourceConfig.cmake: one tar.xz,
# nothing of the build folders or of git's in it. Of a git checkout it is the
# commit: exactly the files that the commit tracks, each with the commit's time,
# and the same bytes from another checkout of the commit that has an untracked
# file and a change not committed. Of a release tree (a tree that is no
# checkout: the unpacked source package), the tree without its build folders.
# Unpacked where no git checkout is around, it configures without the tests and
# builds the programs, which run, and the Debian package made from that build
# carries the source package's time. There, a release tree, the tests that tell
# a checkout from a release tree (the Debian package's and this one) pass under
# CI, which runs every test.
# Usage: source.sh BUILD_DIR VERSION SOURCE_DIR
source "$(dirname "$0")/../lib.sh"
need cpack cmake ninja git dpkg-deb iconv xz
build=$1 version=$2 source=$3
checkout=false
is_checkout "$source" && checkout=true

# pack FOLDER [OPTION]...: the source package of the build, made in FOLDER by
# cpack with the OPTIONs.
pack() {
  cpack --config "$build/CPackSourceConfig.cmake" -B "$@" >"$work/cpack.log" 2>&1 || {
    fail "cpack failed" "$(cat "$work/cpack.log")"
    finish
  }
}
# times TARBALL: the times of its entries, in seconds, each once.
times() { tar -tvJf "$1" --full-time | awk '{print $4 " " $5}' | sort -u | date -u -f - +%s | sort -u; }

pack "$work/package"
tarball=$work/package/trelvin-$version.tar.xz
expect_equal "one source package" "$tarball" "$(ls "$work"/package/*.tar.*)"
[[ -f $tarball ]] || finish
# listing TARBALL: the files in it, by their paths in the tree.
listing() { tar -tJf "$1" | sed "/\/$/d; s|^trelvin-$version/||" | LC_ALL=C sort; }
listing "$tarball" >"$work/packaged"

expect_equal "nothing of a build folder or of git" "" "$(grep -E '(^|/)(build|\.git)(/|$)' "$work/packaged")"
if $checkout; then
  expect_equal "exactly the files that the commit tracks" \
    "$(git -C "$source" ls-tree -r --name-only HEAD | LC_ALL=C sort)" "$(cat "$work/packaged")"
  expect_equal "every entry carries the commit's time" "$(git -C "$source" log -1 --format=%ct)" "$(times "$tarball")"
  # Another checkout of the commit, in another folder, packed by this build (its
  # source tree given to cpack), with what packing its working tree would take
  # along: a file that git does not track and a change to a tracked one. Its
  # package is this one, byte for byte; once the change is committed there, it
  # holds the change, and still not the untracked file.
  clone=$work/clone
  if git clone -q "$source" "$clone" >"$work/clone.log" 2>&1 &&
    git -C "$clone" checkout -q --detach "$(git -C "$source" rev-parse HEAD)" >>"$work/clone.log" 2>&1; then
    echo "not tracked" >"$clone/untracked.txt"
    echo "not committed" >>"$clone/README.md"
    pack "$work/clone-package" -D "CPACK_TRELVIN_SOURCE_DIR=$clone"
    if cmp -s "$tarball" "$work/clone-package/trelvin-$version.tar.xz"; then
      echo "ok: another checkout of the commit, with an untracked file and a change, gives the same bytes"
    else
      fail "another checkout of the commit gives another source package" \
        "$(diff <(tar -tvJf "$tarball") <(tar -tvJf "$work/clone-package/trelvin-$version.tar.xz") | head -n 20)"
    fi
    git -C "$clone" -c user.name=test -c user.email=test@example.invalid commit -qam "A change" >>"$work/clone.log" 2>&1 ||
      fail "git commit in the clone failed" "$(cat "$work/clone.log")"
    pack "$work/clone-committed" -D "CPACK_TRELVIN_SOURCE_DIR=$clone"
    committed=$work/clone-committed/trelvin-$version.tar.xz
    expect_equal "the change once committed is packed" "not committed" \
      "$(tar -xOJf "$committed" "trelvin-$version/README.md" | tail -n 1)"
    expect_equal "the untracked file is not" "" "$(listing "$committed" | grep -x untracked.txt)"
  else
    fail "git clone of $source failed" "$(cat "$work/clone.log")"
  fi
else
  # The build folders are those under build/ and the one of BUILD_DIR.
  expect_equal "every file of the release tree but its build folders" \
    "$(cd "$source" && find . \( -path ./build -o -path "./${build#"$source"/}" -o -name __pycache__ \) -prune -o \
      -type f -print | sed 's|^\./||' | LC_ALL=C sort)" "$(cat "$work/packaged")"
  expect_equal "every entry carries the release's time" "$(package_time "$source")" "$(times "$tarball")"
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
  expect_equal "the .deb built from it carries the source package's time" "${SOURCE_DATE_EPOCH-$(times "$tarball")}" \
    "$(dpkg-deb --fsys-tarfile "$work"/deb/*.deb | tar -tv --full-time | awk '{print $4 " " $5}' | sort -u | date -u -f - +%s | sort -u)"
else
  fail "cpack -G DEB in the unpacked source's build failed" "$(cat "$work/cpack.log")"
fi

# The release tree's own tests of what a checkout has and a release tree has not,
# under CI, and the Debian package's again with a SOURCE_DATE_EPOCH of a build
# farm's own; none of the rest of the suite reads git. In the release tree this
# test checks the tree, and goes no further than here.
if $checkout; then
  # release_tests COUNT REGEX [VARIABLE=VALUE]...: the release tree's COUNT tests
  # that REGEX names, each run and passed under CI and the VARIABLEs given.
  release_tests() {
    local log=$work/release-tests.log summary
    (cd "$tree/build" && env CI=true "${@:3}" ctest -R "$2" --output-on-failure) >"$log" 2>&1
    summary=$(grep -E '^[0-9]+% tests passed' "$log")
    if [[ $summary == "100% tests passed, 0 tests failed out of $1" ]] && ! grep -q 'Skipped' "$log"; then
      echo "ok: in the release tree with CI=true${3:+ ${*:3}}: $summary ($2)"
    else
      fail "in the release tree with CI=true${3:+ ${*:3}}: $2: ${summary:-no test ran}" "$(tail -n 60 "$log")"
    fi
  }
  if (cmake "$tree/build" -DTRELVIN_BUILD_TESTS=ON &&
    cmake --build "$tree/build" --target trelvin trelvin_check trelvin-term trelvin_man_pages trelvin_changelog) \
    >"$work/build.log" 2>&1; then
    release_tests 2 '^linux\.(package|source)$'
    release_tests 1 '^linux\.package$' SOURCE_DATE_EPOCH=1234567890
  else
    fail "the unpacked source does not configure with its tests" "$(tail -n 30 "$work/build.log")"
  fi
fi
finish
