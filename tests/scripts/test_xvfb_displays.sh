#!/usr/bin/env bash
# Test sessions started at one moment (two clones' runs, campaigns side by side) each get
# a display of their own: a server of their own, named by the display's lock.
# test_xvfb_displays.sh SCRIPTS_DIR [SESSIONS]
set -euo pipefail
scripts="$1"
sessions="${2:-3}"
out="$(mktemp -d)"
trap 'touch "$out/go"; wait; rm -rf "$out"' EXIT

for i in $(seq "$sessions"); do
  (
    unset DISPLAY
    . "$scripts/xvfb.sh"
    echo "$vorna_xvfb_display $vorna_xvfb_pid $(tr -dc '0-9' 2>/dev/null < "/tmp/.X$vorna_xvfb_display-lock")" > "$out/$i"
    # Each keeps its server until all have one, so that all of them run at once.
    for _ in $(seq 600); do [ -e "$out/go" ] && break; sleep 0.1; done
  ) &
done
for _ in $(seq 600); do
  [ "$(find "$out" -maxdepth 1 -name '[0-9]*' | wc -l)" -eq "$sessions" ] && break
  sleep 0.1
done

status=0
cat "$out"/[0-9]* | sort -n > "$out/all"
if [ "$(wc -l < "$out/all")" -ne "$sessions" ]; then
  echo "FAIL: $(wc -l < "$out/all") of $sessions sessions got a display"; status=1
fi
if [ "$(cut -d' ' -f1 "$out/all" | sort -u | wc -l)" -ne "$sessions" ]; then
  echo "FAIL: sessions share a display:"; cat "$out/all"; status=1
fi
while read -r display pid owner; do
  if [ "$pid" != "$owner" ]; then
    echo "FAIL: display :$display is held by $owner, not by the session's server $pid"; status=1
  fi
done < "$out/all"
[ $status -eq 0 ] && echo "$sessions sessions, displays $(cut -d' ' -f1 "$out/all" | xargs)"
exit $status
