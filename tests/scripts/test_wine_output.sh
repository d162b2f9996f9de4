#!/usr/bin/env bash
# A test program's output ends when the program ends, even while a Wine process it started
# (the desktop's explorer.exe, say) still holds the program's stderr; the program's output
# and exit code reach the caller whole.
# test_wine_output.sh EMULATOR HOLDER_PROGRAM
set -uo pipefail
emulator="$1"
program="$2"
token="vorna-holder-$$"
release() {
  local pid
  for pid in $(pgrep -f -- "--linger $token"); do kill "$pid" 2>/dev/null; done
}
trap release EXIT

# Read through a pipe, as CTest reads a test's output: the read ends once no one holds it.
output="$("$emulator" "$program" "$token" 2>&1)"
rc=$?
output="${output//$'\r'/}"  # the program's text-mode newlines
lingering="$(pgrep -f -- "--linger $token" || true)"

status=0
if [ -z "$lingering" ]; then
  echo "FAIL: the output stayed open until the program's child process had ended"; status=1
fi
if [ "$rc" -ne 3 ]; then
  echo "FAIL: exit code $rc, not the program's 3"; status=1
fi
if [ "$output" != "holder started" ]; then
  echo "FAIL: output '$output', not the program's 'holder started'"; status=1
fi
[ $status -eq 0 ] && echo "the output ended with the program (its child still running), exit code $rc"
exit $status
