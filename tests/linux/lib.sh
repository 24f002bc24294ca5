# Helpers of the Linux tests: sourced by the test scripts, which ctest runs.
#
# A test fails with a message and status 1, and is skipped (status 77, ctest's
# SKIP_RETURN_CODE) when a tool it needs is missing.

set -u
export LC_ALL=C.UTF-8
unset LANG LANGUAGE

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/trelvin-test.XXXXXX")
failures=0

cleanup() {
  [[ -S $work/tmux.sock ]] && tmux -S "$work/tmux.sock" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

need() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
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

# type_line TEXT: types TEXT and Enter into the pane.
type_line() { tmux_ send-keys -t "p$pane" -l -- "$1" && tmux_ send-keys -t "p$pane" Enter; }
keys() { tmux_ send-keys -t "p$pane" "$@"; }
