#!/bin/bash
# cmake --install into a temporary prefix: the files land where GNUInstallDirs
# puts them, the installed programs run from there (trelvin-term finds the trelvin
# beside it), the desktop entry is valid and starts the analyser in a terminal,
# and man opens the installed pages without a warning.
# Usage: install.sh BUILD_DIR VERSION
source "$(dirname "$0")/../lib.sh"
need cmake iconv man desktop-file-validate
build=$1 version=$2 prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  fail "cmake --install failed" "$(cat "$work/install.log")"
  finish
}
expect_equal "installed files" "bin/trelvin
bin/trelvin-term
bin/trelvin_check
share/applications/trelvin.desktop
share/doc/trelvin/changelog.gz
share/doc/trelvin/copyright
share/icons/hicolor/scalable/apps/trelvin.svg
share/man/man1/trelvin-term.1.gz
share/man/man1/trelvin.1.gz
share/man/man1/trelvin_check.1.gz" "$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"

# The installed programs, through a pipe; the launcher without arguments runs
# the trelvin beside it, directly since its input is not a terminal.
run() { printf '0 0\n3 0\n0 4\n\n' | "$@" 2>&1 | iconv -f CP1251 -t UTF-8; }
expect_equal "installed trelvin_check runs" "$prompts" "$(run "$prefix/bin/trelvin_check")"
expect_equal "installed trelvin runs" "$prompts$triangle_word$right_word"$'\r\n4.000 3.000 2.400\r' \
  "$(run "$prefix/bin/trelvin")"
expect_equal "installed trelvin-term runs the trelvin beside it" "$(run "$prefix/bin/trelvin")" \
  "$(cd / && run env PATH=/nonexistent "$prefix/bin/trelvin-term")"

# The same at a real terminal, translated.
if command -v tmux >/dev/null; then
  start_pane "$prefix/bin/trelvin-term"
  wait_for "точки А:" && type_line "0 0"
  expect_screen "installed trelvin-term at a terminal" "${point_prompts[0]}0 0"$'\n'"${point_prompts[1]% }"
else
  skip_case "tmux is not installed"
fi

# The desktop entry: valid, the fields a menu shows (in Russian too), and its
# command, run as a desktop would in a terminal with the installation's bin on
# PATH, starts the analyser.
entry=$prefix/share/applications/trelvin.desktop
expect_equal "desktop entry valid" "" "$(desktop-file-validate "$entry" 2>&1)"
expect_equal "desktop entry: a terminal program, its menu and its Russian texts" "Type=Application
Exec=trelvin-term --wait-on-failure
Terminal=true
Categories=Education;Math;
Name[ru] Comment[ru]" \
  "$(grep -E '^(Type|Exec|Terminal|Categories)=' "$entry"
    grep -oE '^(Name|Comment)\[ru\]=.' "$entry" | sed 's/=.$//' | tr '\n' ' ' | sed 's/ $//')"
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] && echo "ok: the icon $icon is installed" ||
  fail "no icon '$icon' in the installation's hicolor theme"
if command -v tmux >/dev/null; then
  start_pane env PATH="$prefix/bin:/usr/bin:/bin" $(sed -n 's/^Exec=//p' "$entry")
  # Each line waits for its prompt: typed earlier, its echo would come ahead of it.
  wait_for "точки А:" && type_line "0 0" && wait_for "точки B:" && type_line "3 0" &&
    wait_for "точки C:" && type_line "0 4"
  expect_screen "the desktop entry's command runs the analyser" "${point_prompts[0]}0 0
${point_prompts[1]}3 0
${point_prompts[2]}0 4
$triangle_word$right_word
4.000 3.000 2.400"
  # A failure keeps the window, which would close with the run, until Enter.
  start_pane env PATH="$prefix/bin:/usr/bin:/bin" $(sed -n 's/^Exec=//p' "$entry")
  wait_for "точки А:" && type_line "3,0 0"
  wait_for "Enter" && expect_screen "after a failure the desktop entry's run waits for Enter" \
    "$(printf '%s3,0 0\nException EInOutError in module trelvin at <address>.\nInvalid numeric input.\n\n%s' \
      "${point_prompts[0]}" "Нажмите Enter для выхода.")"
  type_line "" && wait_for "[exit" && expect_equal "and then ends with the program's status" "[exit 1]" \
    "$(screen | tail -n 1)"
else
  skip_case "tmux is not installed"
fi

for page in trelvin trelvin_check trelvin-term; do
  expect_equal "man finds the installed $page(1)" "$prefix/share/man/man1/$page.1.gz" \
    "$(MANPATH="$prefix/share/man" man -w "$page" 2>&1)"
  MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" >"$work/page" 2>"$work/warnings"
  expect_equal "man opens $page.1.gz without warnings" "" "$(cat "$work/warnings")"
  expect_equal "$page(1) carries the version of the build" "trelvin $version" \
    "$(sed -n '$p' "$work/page" | awk '{print $1, $2}')"
done
finish
