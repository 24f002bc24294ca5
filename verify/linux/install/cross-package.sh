#!/bin/bash
# The Debian package from cpack -G DEB in a cross-build for another Linux machine
# (any of the table of machines with a Debian architecture): the same bytes when
# packaged again, its fields, a dependency for each library trelvin-term links
# at a version that covers every symbol it uses, its contents built for the
# package's machine, lintian's verdict, its licence, changelog and desktop
# entry, and its programs run from the unpacked package under the emulator (none
# for i386, which the x86-64 kernel runs itself).
# Usage: cross-package.sh BUILD_DIR VERSION ARCHITECTURE [EMULATOR...]
source "$(dirname "$0")/../lib.sh"
# The machine of the package's architecture, from the table of machines: what
# file(1) says of its programs, its binutils' prefix and its dynamic loader.
facts=$(dirname "$0")/../../../scripts/machines
machineName=$("$facts" find debian "$3") || { echo "cross-package.sh: no machine for the architecture '$3'" >&2; exit 2; }
machine=$("$facts" get "$machineName" file)
tools=$("$facts" get "$machineName" triplet)
loader=$("$facts" get "$machineName" loader)
need cpack dpkg dpkg-deb dpkg-parsechangelog file iconv $tools-readelf lintian desktop-file-validate
build=$1 version=$2 source=$(cd "$(dirname "$0")/../../.." && pwd)
architecture=$3
shift 3
emulator=("$@")

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || {
  fail "cpack failed" "$(cat "$work/cpack.log")"
  finish
}
deb=$work/package/trelvin_${version}_${architecture}.deb
expect_equal "one package, named by Debian's rule" "$deb" "$(ls "$work"/package/*.deb)"
[[ -f $deb ]] || finish

# Packaging the same build again gives the same bytes: every time in it is the commit's.
if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/again" >"$work/cpack-again.log" 2>&1; then
  cmp -s "$deb" "$work/again/$(basename "$deb")" && echo "ok: packaged again, the same bytes" ||
    fail "packaged again, the package differs" "$(cmp "$deb" "$work/again/$(basename "$deb")" 2>&1)"
else
  fail "cpack failed the second time" "$(cat "$work/cpack-again.log")"
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect_equal "fields" "trelvin $version $architecture math" \
  "$(field Package) $(field Version) $(field Architecture) $(field Section)"

expect_package_contents "$deb"
expect_package_checked "$deb" "$source" EWIPX

dpkg-deb -x "$deb" "$work/root"
bin=$work/root/usr/bin
for program in trelvin trelvin_check; do
  [[ $(file -b "$bin/$program") == *"$machine"*"statically linked"* ]] && echo "ok: $program is static, for $machine" ||
    fail "$program is not a static $machine program" "$(file -b "$bin/$program")"
done
[[ $(file -b "$bin/trelvin-term") == *"$machine"*"dynamically linked"* ]] && echo "ok: trelvin-term is for $machine" ||
  fail "trelvin-term is not a $machine program" "$(file -b "$bin/trelvin-term")"

# Each library trelvin-term needs has a versioned dependency; the C library's
# least version is no older than the newest GLIBC_ symbol version it uses.
# (The dynamic loader, part of libc6, holds the stack protector's guard on ARM.)
declare -A package=([libc.so.6]=libc6 [$loader]=libc6 [libstdc++.so.6]=libstdc++6 [libgcc_s.so.1]=libgcc-s1)
for library in $($tools-readelf -d "$bin/trelvin-term" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
  name=${package[$library]:-}
  [[ -n $name ]] || { fail "trelvin-term needs $library, which the package does not name"; continue; }
  least=$(field Depends | tr ',' '\n' | sed -n "s/^ *$name (>= \(.*\))/\1/p")
  [[ -n $least ]] && echo "ok: depends on $name (>= $least)" || fail "no versioned dependency on $name" "$(field Depends)"
done
newest=$($tools-readelf -V "$bin/trelvin-term" | grep -o 'GLIBC_[0-9.]*' | sed 's/^GLIBC_//' | sort -V | tail -1)
least=$(field Depends | tr ',' '\n' | sed -n 's/^ *libc6 (>= \(.*\))/\1/p')
dpkg --compare-versions "${least:-0}" ge "$newest" && echo "ok: libc6 (>= $least) has GLIBC_$newest" ||
  fail "libc6 (>= $least) is older than the GLIBC_$newest that trelvin-term uses"

run() { printf '0 0\n1 1\n2 2\n\n' | "${emulator[@]}" "$@" 2>&1 | iconv -f CP1251 -t UTF-8; }
expect_equal "packaged trelvin_check runs" "$prompts$check_no_triangle"$'\r' \
  "$(run "$bin/trelvin_check")"
expect_equal "packaged trelvin runs" "$prompts$analyser_no_triangle"$'\r' "$(run "$bin/trelvin")"
finish
