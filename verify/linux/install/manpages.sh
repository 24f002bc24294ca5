#!/bin/bash
# The manual pages: clean for groff and mandoc, and in step
# with the programs: the texts they show are the programs' own, and every option
# of trelvin-term --help is described.
# Usage: manpages.sh MAN_SOURCE_DIR LAUNCHER CHECK_PROGRAM ANALYSER_PROGRAM
source "$(dirname "$0")/../lib.sh"
need groff mandoc iconv
mandir=$1 launcher=$2 check=$3 analyser=$4

for page in "$mandir"/trelvin.1 "$mandir"/trelvin_check.1 "$mandir"/trelvin-term.1; do
  name=$(basename "$page")
  # -k: the pages are UTF-8 (they quote the Russian texts); -ww: all warnings.
  expect_equal "$name: groff finds nothing to warn about" "" "$(groff -k -ww -man -Tutf8 -z "$page" 2>&1)"
  expect_equal "$name: mandoc finds nothing to warn about" "" "$(mandoc -Tlint -W warning "$page" 2>&1)"
  groff -k -man -Tutf8 -P-cbou "$page" 2>/dev/null >"$work/$name.txt"
done

# shown PAGE PROGRAM INPUT: each line the program writes for INPUT (its prompts
# cut apart) must be in the page as the user would see it.
shown() {
  local page=$1 program=$2 input=$3 line
  while IFS= read -r line; do
    [[ -z $line ]] && continue
    grep -qF -- "$line" "$work/$page.txt" && echo "ok: $page shows \"$line\"" ||
      fail "$page does not show the program's \"$line\""
  done < <(printf "$input" | "$program" | iconv -f CP1251 -t UTF-8 | tr -d '\r' | sed 's/: /:\n/g')
}
shown trelvin_check.1 "$check" '0 0\n1 1\n2 2\n\n'
shown trelvin.1 "$analyser" '0 0\n3 0\n0 4\n\n'
shown trelvin.1 "$analyser" '0 0\n1 1\n2 2\n\n'

for option in $("$launcher" --help | grep -oE -- '--[a-z]+' | sort -u); do
  grep -qF -- "$option" "$work/trelvin-term.1.txt" && echo "ok: trelvin-term.1 describes $option" ||
    fail "trelvin-term.1 does not describe $option"
done
finish
