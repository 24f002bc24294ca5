#!/bin/bash
# The failure reports of the pages that the README quotes are those of the web
# build's modules: the address after "at" is the offset of the failing call in
# the module, which moves when the code does. Each module is run by its runner
# under the name the page gives it, on the README's input.
# Usage: examples.sh SOURCE_DIR WEB_BUILD_DIR
set -u
source=$1 build=$2 failed=0
for program in trelvin trelvin_check; do
  module=$program.wasm
  report=$(echo 3,5 1 | (exec -a "$module" "$build/$program") 2>&1 >/dev/null | tr -d '\r')
  address=$(sed -n 's/.* at \([0-9A-F]\{8\}\)\.$/\1/p' <<<"$report")
  [[ -n $address ]] || { echo "FAIL: $program gave no failure report: $report"; failed=1; continue; }
  quotes=$(cd "$source" && grep -Hno "in module $module at [0-9A-F]\{8\}" README.md docs/*.md)
  [[ -n $quotes ]] || { echo "FAIL: no example quotes a report of $module"; failed=1; }
  while IFS=: read -r file line quote; do
    [[ -z $file ]] && continue
    if [[ ${quote##* } == "$address" ]]; then
      echo "ok: $file:$line quotes the address of $module, $address"
    else
      echo "FAIL: $file:$line quotes ${quote##* } for $module, which gives $address"
      failed=1
    fi
  done <<<"$quotes"
done
exit $failed
