#!/bin/bash
# The Debian package from cpack -G DEB: its fields and contents, lintian's
# verdict, its licence, changelog and desktop entry, its times (the commit's, or
# in a release tree NEWS.md's, or the caller's SOURCE_DATE_EPOCH), an installation
# with dpkg into a throwaway root from which the programs run, and a removal that
# leaves nothing behind.
# Usage: package.sh BUILD_DIR VERSION SOURCE_DIR COMPILER_ID shipped|built-otherwise
source "$(dirname "$0")/../lib.sh"
# dpkg looks for ldconfig and start-stop-daemon on PATH, which may lack the sbin folders.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
need cpack dpkg dpkg-deb dpkg-shlibdeps dpkg-parsechangelog iconv lintian desktop-file-validate
build=$1 version=$2 source=$3 compiler=$4 kind=$5
architecture=$(dpkg --print-architecture)

# Under a umask that closes the folders to others, which the package's must not be.
(umask 077 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") >"$work/cpack.log" 2>&1 || {
  fail "cpack failed" "$(cat "$work/cpack.log")"
  finish
}
deb=$work/package/trelvin_${version}_$architecture.deb
expect_equal "one package, named by Debian's rule" "$deb" "$(ls "$work"/package/*.deb)"
[[ -f $deb ]] || finish

field() { dpkg-deb -f "$deb" "$1"; }
expect_equal "fields" "trelvin $version $architecture math" \
  "$(field Package) $(field Version) $(field Architecture) $(field Section)"
[[ $(field Maintainer) == *"<"*@*">" ]] && echo "ok: maintainer $(field Maintainer)" ||
  fail "no maintainer address" "$(field Maintainer)"
[[ $(field Description | sed -n 2p) == " "?* ]] && echo "ok: description with a long part" ||
  fail "description" "$(field Description)"
# The libraries the programs link, with the least versions that dpkg-shlibdeps
# finds in them (a sanitized build adds its run-time libraries).
for library in libc6 libstdc++6; do
  [[ $(field Depends) =~ (^|, )"$library (>= "[0-9] ]] && echo "ok: depends on $library" ||
    fail "no versioned dependency on $library" "$(field Depends)"
done

expect_package_contents "$deb"
# The package of a release build is the one shipped, and lintian finds nothing
# at all in it. A debug, sanitizer or coverage build's programs are built
# otherwise (no optimiser for _FORTIFY_SOURCE, no static link under the
# sanitizers): its package is held to lintian's errors and warnings.
levels=EWIPX
[[ $kind == shipped ]] || levels=EW
# clang calls the C library's plain read, memcpy and fprintf where g++ calls their
# checked forms (__fprintf_chk and the like) under the same _FORTIFY_SOURCE, and
# lintian looks for those: a clang build shows no fortified function.
if [[ $compiler == Clang ]]; then
  expect_package_checked "$deb" "$source" $levels hardening-no-fortify-functions
else
  expect_package_checked "$deb" "$source" $levels
fi

# Every time in the package is the source's (package_time): those of the ar
# archive's members and of every entry of its two tar archives.
expect_equal "every time in the package is the source's" "$(package_time "$source")" \
  "$(python3 - "$deb" <<'EOF'
import io, sys, tarfile
data = open(sys.argv[1], "rb").read()
position, times = 8, set()
while position < len(data):
    header = data[position : position + 60]
    size = int(header[48:58])
    times.add(int(header[16:28]))
    if header[:16].strip().split(b".")[0] in (b"control", b"data"):
        with tarfile.open(fileobj=io.BytesIO(data[position + 60 : position + 60 + size])) as archive:
            times.update(int(member.mtime) for member in archive)
    position += 60 + size + size % 2
print(" ".join(map(str, sorted(times))))
EOF
)"

# Installation into a root of its own, with an empty package database. The
# dependencies are those of the system itself, so they are not looked for there.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
as_root=()
if ((EUID != 0)); then
  need fakeroot
  as_root=(fakeroot)
fi
dpkg_() { "${as_root[@]}" dpkg --root="$root" --log=/dev/null --force-not-root --force-script-chrootless "$@"; }

dpkg_ --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i failed" "$(cat "$work/dpkg.log")"
expect_equal "installed" "install ok installed" "$(dpkg_ -s trelvin 2>&1 | sed -n 's/^Status: //p')"

run() { printf '0 0\n1 1\n2 2\n\n' | "$@" 2>&1 | iconv -f CP1251 -t UTF-8; }
expect_equal "packaged trelvin_check runs" "$prompts$check_no_triangle"$'\r' \
  "$(run "$root/usr/bin/trelvin_check")"
expect_equal "packaged trelvin-term runs the packaged trelvin" "$prompts$analyser_no_triangle"$'\r' \
  "$(run env PATH=/nonexistent "$root/usr/bin/trelvin-term")"
expect_equal "packaged trelvin-term --version" "trelvin-term (trelvin) $version" \
  "$("$root/usr/bin/trelvin-term" --version | head -n 1)"

dpkg_ --purge trelvin >"$work/dpkg.log" 2>&1 || fail "dpkg --purge failed" "$(cat "$work/dpkg.log")"
expect_equal "removal leaves nothing behind" "" "$(cd "$root" && find . -path ./var -prune -o ! -name . -print)"
expect_equal "removal forgets the package" "not installed" \
  "$(dpkg_ -s trelvin >/dev/null 2>&1 && echo installed || echo not installed)"
finish
