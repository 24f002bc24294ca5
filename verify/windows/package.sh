# package.sh BUILD-DIR WINE-RUN PREFIX: the Windows zip that cpack makes holds the
# two programs, the users' text (UTF-8, CR LF, its encoding named) and the
# licence (CR LF); the programs are for the machine that its name gives (x64 or
# x86); cpack run once more, a second later, makes the same bytes (diffoscope
# shows what differs); and the programs unpacked from it run under Wine.
set -euo pipefail
build=$1 wine_run=$2 prefix=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
zips=("$work"/out/*.zip)
[[ ${#zips[@]} == 1 && -f ${zips[0]} ]] || fail "no zip: $(ls "$work/out")"
python3 -m zipfile -e "${zips[0]}" "$work/unpacked"
top=$(basename "${zips[0]}" .zip)
files=$(cd "$work/unpacked/$top" && ls | tr '\n' ' ')
[[ $files == "LICENSE.txt README.txt trelvin.exe trelvin_check.exe " ]] || fail "the zip holds: $files"

case $top in
  *-windows-x64) machine='PE32+ executable (console) x86-64' ;;
  *-windows-x86) machine='PE32 executable (console) Intel 80386' ;;
  *) fail "the zip's name $top names no machine" ;;
esac
for program in trelvin.exe trelvin_check.exe; do
  kind=$(file -b "$work/unpacked/$top/$program")
  [[ $kind == "$machine"* ]] || fail "$program in $top.zip is $kind"
done

licence=$work/unpacked/$top/LICENSE.txt
source=$(cd "$(dirname "$0")/../.." && pwd)
[[ $(tr -d '\r' <"$licence") == "$(cat "$source/LICENSE")" ]] || fail "LICENSE.txt is not LICENSE"
[[ $(grep -c $'\r$' "$licence") == $(wc -l <"$licence") ]] || fail "LICENSE.txt has lines without CR LF"

# (Two seconds: a zip keeps times to two seconds.)
sleep 2
(cd "$build" && cpack -B "$work/again" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack, the second time"; }
if ! cmp -s "${zips[0]}" "$work/again/${zips[0]##*/}"; then
  command -v diffoscope >/dev/null && diffoscope --no-progress "${zips[0]}" "$work/again/${zips[0]##*/}" | head -n 60 >&2 || true
  fail "a second cpack made another zip"
fi

readme=$work/unpacked/$top/README.txt
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "README.txt is not UTF-8"
grep -q 'UTF-8' "$readme" || fail "README.txt does not name its encoding"
[[ $(grep -c $'\r$' "$readme") == $(wc -l <"$readme") ]] || fail "README.txt has lines without CR LF"

# (The command substitution drops the last line feed.)
out=$(printf '0 0\n3 0\n0 4\n\n' | "$wine_run" "$prefix" "$work/unpacked/$top/trelvin.exe" | iconv -f CP1251 -t UTF-8)
[[ $out == *$'Треугольник прямоугольный\r\n4.000 3.000 2.400\r' ]] || fail "trelvin.exe from the zip wrote: $out"
out=$(printf '0 0\n1 1\n2 2\n\n' | "$wine_run" "$prefix" "$work/unpacked/$top/trelvin_check.exe" | iconv -f CP1251 -t UTF-8)
[[ $out == *$'Из данных точек невозможно построить треугольник\r' ]] || fail "trelvin_check.exe from the zip wrote: $out"
echo "ok: ${zips[0]##*/}: $files"
