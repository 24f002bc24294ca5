# Helpers of the Linux tests: sourced by the test scripts, which ctest runs.
#
# A test fails with a message and status 1, and is skipped (status 77, ctest's
# SKIP_RETURN_CODE) when something it needs is missing; under CI (CI set, and not
# to "false"), which is to run every test, it fails instead.

set -u
export LC_ALL=C.UTF-8
unset LANG LANGUAGE

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/trelvin-test.XXXXXX")
failures=0

# Processes of the test that outlive the tmux server (one in a session of its
# own), for cleanup to end.
leftovers=()

cleanup() {
  [[ -n ${watchdog:-} ]] && kill "$watchdog" 2>/dev/null
  [[ -S $work/tmux.sock ]] && tmux -S "$work/tmux.sock" kill-server 2>/dev/null
  ((${#leftovers[@]} > 0)) && kill "${leftovers[@]}" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM

# A test that overruns TRELVIN_TEST_DEADLINE seconds (the harness sets it short of
# its own time-out, which kills the script alone) is stopped with its tmux server
# and every program it started, which would otherwise stay up.
watch_deadline() {
  local main=$1 sleeper="" child
  # The trap before the sleep, and the sleep without the test's output: a test
  # that ends at once, before this is set up, must leave no sleep behind holding
  # its output open, which would keep whoever reads it waiting.
  trap 'kill $sleeper 2>/dev/null; exit 0' TERM
  sleep "$2" >/dev/null 2>&1 &
  sleeper=$!
  wait "$sleeper" || exit 0
  echo "FAIL: the test ran longer than $2 seconds; stopped"
  [[ -S $work/tmux.sock ]] && tmux -S "$work/tmux.sock" kill-server 2>/dev/null
  for child in $(ps -o pid= --ppid "$main"); do
    ((child != BASHPID)) && kill "$child" 2>/dev/null
  done
  kill -TERM "$main"
}
watch_deadline $$ "${TRELVIN_TEST_DEADLINE:-100}" </dev/null &
watchdog=$!

in_ci() { [[ -n ${CI:-} && $CI != false ]]; }

# is_checkout SOURCE: SOURCE is a git checkout of its own. A source tree that is
# none (not one inside another checkout either) is a release tree, the unpacked
# source package, whose suite passes there all the same.
is_checkout() { command -v git >/dev/null && [[ $(git -C "$1" rev-parse --show-toplevel 2>/dev/null) -ef $1 ]]; }

# package_time SOURCE: the time of every entry of a package cpack makes of SOURCE
# (cmake/modules/PackagingTime.cmake): the caller's SOURCE_DATE_EPOCH when set, else the
# commit's in a checkout, else that of NEWS.md, which the source package gives
# the commit's.
package_time() {
  if [[ -n ${SOURCE_DATE_EPOCH+set} ]]; then
    echo "$SOURCE_DATE_EPOCH"
  elif is_checkout "$1"; then
    git -C "$1" log -1 --format=%ct
  else
    stat -c %Y "$1/NEWS.md"
  fi
}

# note_skip REASON: ctest hides a skipped test's output, so the reason is also
# left as a note, which ctest prints after its summary.
note_skip() {
  echo "SKIP: $1"
  if [[ -n ${TRELVIN_SKIP_NOTES:-} && -n ${TRELVIN_TEST_NAME:-} ]]; then
    mkdir -p "$TRELVIN_SKIP_NOTES" && echo "$TRELVIN_TEST_NAME: $1" >>"$TRELVIN_SKIP_NOTES/$TRELVIN_TEST_NAME"
  fi
}

# skip REASON: ends the test as skipped.
skip() {
  if in_ci; then
    echo "FAIL: $1 (CI runs every test)"
    exit 1
  fi
  note_skip "$1"
  exit 77
}

# skip_case REASON: leaves out one case; the test goes on with the rest.
skip_case() {
  if in_ci; then
    fail "$1 (CI runs every test)"
  else
    note_skip "$1 (one case left out)"
  fi
}

# need TOOL...: skips the test unless every TOOL is installed.
need() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
}

# fail MESSAGE [DETAIL]: records a failed check; the script goes on with the next.
fail() {
  echo "FAIL: $1"
  [[ $# -gt 1 ]] && printf '%s\n' "$2" | sed 's/^/    /'
  failures=$((failures + 1))
}

# expect_equal WHAT EXPECTED ACTUAL
expect_equal() {
  if [[ $2 == "$3" ]]; then
    echo "ok: $1"
  else
    fail "$1" "$(diff -u --label expected --label actual <(printf '%s\n' "$2") <(printf '%s\n' "$3"))"
  fi
}

finish() {
  if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Bytes of a UTF-8 text in Windows-1251: what the programs write for it. Written
# with iconv, so that the expectation does not come from the code under test.
cp1251() { printf '%s' "$1" | iconv -f UTF-8 -t CP1251; }

# The programs' own texts in UTF-8, spelt here and not taken from the programs.
# The prompts: the point's letter is the Cyrillic А in the first, the Latin B and
# C in the others. The analyser's verdict: the triangle's word, then the kind's;
# or its line for points that span no triangle. trelvin_check's line for them.
point_prompts=("Введите координаты точки А: " "Введите координаты точки B: " "Введите координаты точки C: ")
prompts="${point_prompts[0]}${point_prompts[1]}${point_prompts[2]}"
triangle_word="Треугольник "
right_word="прямоугольный" obtuse_word="тупоугольный"
analyser_no_triangle="Точки не являются вершинами треугольника"
check_no_triangle="Из данных точек невозможно построить треугольник"

# make_locale VARIABLE LANGUAGE CODESET: compiles the locale LANGUAGE.CODESET into
# the test's folder and sets VARIABLE to the environment that selects it
# ("LOCPATH=... LC_ALL=..."). When localedef fails (without the locales package,
# for instance: it still leaves an empty folder behind) or the locale is not
# CODESET, VARIABLE is empty and the case that wanted the locale is left out.
make_locale() {
  local name=$2.$3 log charmap
  printf -v "$1" '%s' ""
  if ! log=$(localedef -f "$3" -i "$2" "$work/$name" 2>&1); then
    skip_case "no locale $name: localedef failed: ${log//$'\n'/ }"
    return 1
  fi
  charmap=$(LOCPATH=$work LC_ALL=$name locale charmap 2>/dev/null)
  if [[ $charmap != "$3" ]]; then
    skip_case "no locale $name: its codeset is '$charmap'"
    return 1
  fi
  printf -v "$1" '%s' "LOCPATH=$work LC_ALL=$name"
}

# --- A real terminal: tmux ---------------------------------------------------
#
# Each pane runs one command through pane.sh, which prints "[exit N]" when the
# command ends, after a line "TERMINAL SETTINGS CHANGED" if the command left the
# terminal otherwise than it found it. Panes are 80 by 24, with no status line.

tmux_() { tmux -S "$work/tmux.sock" -f "$work/tmux.conf" "$@"; }
pane=0

# start_pane COMMAND [ARG]...: a new pane running the command; sets $pane.
start_pane() {
  need tmux
  if [[ ! -f $work/tmux.conf ]]; then
    printf '%s\n' 'set -g status off' 'set -g escape-time 0' >"$work/tmux.conf"
  fi
  pane=$((pane + 1))
  tmux_ new-session -d -s "p$pane" -x 80 -y 24 -c "$PWD" bash --norc --noprofile "$here/pane.sh" "$@"
}

screen() { tmux_ capture-pane -p -t "p$pane" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# The failure report's address depends on the build; exactly eight hexadecimal
# digits are what the report must show, so only those are masked.
mask_address() { sed -E 's/ at [0-9A-F]{8}\.$/ at <address>./'; }

# wait_for TEXT: polls the screen until it contains TEXT (a fixed string), for at
# most 10 seconds. Returns 1 and records a failure on time-out.
wait_for() {
  local deadline=$((SECONDS + 10))
  until screen | grep -qF -- "$1"; do
    if ((SECONDS >= deadline)); then
      fail "timed out waiting for '$1'" "$(screen)"
      return 1
    fi
    sleep 0.02
  done
}

# expect_screen WHAT EXPECTED: polls until the whole screen (address masked) is
# EXPECTED, for at most 10 seconds; on time-out shows the difference.
expect_screen() {
  local deadline=$((SECONDS + 10))
  until [[ $(screen | mask_address) == "$2" ]]; do
    if ((SECONDS >= deadline)); then
      expect_equal "$1" "$2" "$(screen | mask_address)"
      return 1
    fi
    sleep 0.02
  done
  echo "ok: $1"
}

# wait_for_last_line TEXT: polls, for at most 10 seconds, until the last line of
# the screen is TEXT (a shell's prompt, say).
wait_for_last_line() {
  local deadline=$((SECONDS + 10))
  until [[ $(screen | tail -n 1) == "$1" ]]; do
    if ((SECONDS >= deadline)); then
      fail "timed out waiting for a last line '$1'" "$(screen)"
      return 1
    fi
    sleep 0.02
  done
}

pane_tty() { tmux_ display -p -t "p$pane" '#{pane_tty}'; }

# wait_until_raw: polls the pane's terminal, for at most 10 seconds, until it is
# in raw mode (no signal keys, unlike a shell's line editor) as trelvin-term has it.
wait_until_raw() {
  local deadline=$((SECONDS + 10))
  until stty -a <"$(pane_tty)" | grep -qw -- -isig; do
    if ((SECONDS >= deadline)); then
      fail "timed out waiting for raw mode" "$(stty -a <"$(pane_tty)")"
      return 1
    fi
    sleep 0.02
  done
}

# type_line TEXT: types TEXT and Enter into the pane.
type_line() { tmux_ send-keys -t "p$pane" -l -- "$1" && tmux_ send-keys -t "p$pane" Enter; }
keys() { tmux_ send-keys -t "p$pane" "$@"; }

# expect_package_contents DEB: the Debian package holds the three programs,
# their manual pages, the licence, the changelog, the desktop entry with its
# icon and lintian's overrides, with their modes and owners, and nothing else;
# every folder is open to all.
expect_package_contents() {
  expect_equal "contents: modes, owners and paths" "-rwxr-xr-x root/root ./usr/bin/trelvin
-rwxr-xr-x root/root ./usr/bin/trelvin-term
-rwxr-xr-x root/root ./usr/bin/trelvin_check
-rw-r--r-- root/root ./usr/share/applications/trelvin.desktop
-rw-r--r-- root/root ./usr/share/doc/trelvin/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/trelvin/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/trelvin.svg
-rw-r--r-- root/root ./usr/share/lintian/overrides/trelvin
-rw-r--r-- root/root ./usr/share/man/man1/trelvin-term.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/trelvin.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/trelvin_check.1.gz" \
    "$(dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $1, $2, $6}' | LC_ALL=C sort -k3)"
  expect_equal "contents: folders rwxr-xr-x root/root" "" \
    "$(dpkg-deb -c "$1" | awk '$1 ~ /^d/ && $1 " " $2 != "drwxr-xr-x root/root" {print $1, $2, $6}')"
}

# expect_package_checked DEB SOURCE_DIR LEVELS [TAG...]: lintian --pedantic finds
# nothing to report at the LEVELS named (EWIPX: errors, warnings, informational,
# pedantic and experimental tags), beyond the overrides the package gives with
# their reasons, the TAGs named and what machine code spells in the static
# programs; the copyright file is the licence of LICENSE in Debian's
# machine-readable form; the changelog is Debian's, for the package's version;
# the desktop entry is valid. The root that dpkg-deb -x makes is $work/checked.
expect_package_checked() {
  local deb=$1 source=$2 levels=$3 root=$work/checked tag
  shift 3
  lintian --pedantic --display-info --color never "$deb" >"$work/lintian.log" 2>&1
  # The static programs hold machine code, where any four printable bytes in a row
  # read to lintian as a word: a build can show a "misspelling" that no text of
  # theirs has. The check stays for every other file.
  grep -E "^[$levels]: " "$work/lintian.log" |
    grep -v -E ": spelling-error-in-binary .* \[usr/bin/(trelvin|trelvin_check)\]$" >"$work/lintian.tags" || true
  for tag; do grep -v -F ": $tag " "$work/lintian.tags" >"$work/lintian.kept"; mv "$work/lintian.kept" "$work/lintian.tags"; done
  expect_equal "lintian --pedantic --display-info reports nothing" "" "$(cat "$work/lintian.tags")"
  rm -rf "$root" && dpkg-deb -x "$deb" "$root"
  local doc=$root/usr/share/doc/trelvin
  expect_equal "copyright: machine-readable, Expat" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Expat" "$(sed -n 1p "$doc/copyright"; sed -n 's/^License: //p' "$doc/copyright")"
  # The licence's terms, its indented lines, against LICENSE's after the copyright line.
  expect_equal "copyright: the terms of LICENSE" "$(sed '1,/^Copyright/d' "$source/LICENSE" | sed '/./,$!d')" \
    "$(sed -n '/^License:/,$p' "$doc/copyright" | sed '1d; s/^ //; s/^\.$//')"
  expect_equal "changelog: Debian's, of this version" "trelvin $(dpkg-deb -f "$deb" Version)" \
    "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l- -S Source 2>&1) $(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l- -S Version 2>&1)"
  expect_equal "desktop entry valid" "" "$(desktop-file-validate "$root/usr/share/applications/trelvin.desktop" 2>&1)"
}
