# imports.sh OBJDUMP PROGRAM...: each program imports from the system's own DLLs
# only, so that the .exe runs on any Windows by itself.
set -euo pipefail
objdump=$1
shift
system='^(kernel32|user32|msvcrt|ntdll|advapi32|api-ms-win-.*)\.dll$'
status=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [ -n "$dlls" ] || { echo "$program: no import table found" >&2; exit 1; }
  while read -r dll; do
    if ! [[ ${dll,,} =~ $system ]]; then
      echo "$program imports $dll, which is not a DLL of the system" >&2
      status=1
    fi
  done <<<"$dlls"
done
exit $status
