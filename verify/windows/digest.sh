# digest.sh LINUX-DIGEST WINE-RUN PREFIX WINDOWS-DIGEST COMMITTED: the conversion
# digests of the Windows build, run under Wine, are those of the Linux build and
# the committed ones: the same texts and bits for every generated input.
set -euo pipefail
linux=$1 wine_run=$2 prefix=$3 windows=$4 committed=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux" --count 1000000 >"$work/linux" &
"$wine_run" "$prefix" "$windows" --count 1000000 | tr -d '\r' >"$work/windows"
wait $!
if ! diff "$work/linux" "$work/windows"; then
  echo "FAILED: the digests differ (< Linux, > Windows)" >&2
  exit 1
fi
if ! diff "$committed" "$work/windows"; then
  echo "FAILED: the digests differ from $committed (< committed, > Windows)" >&2
  exit 1
fi
cat "$work/windows"
