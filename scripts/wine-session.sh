# A private Wine session for one run of tests or benchmarks: a copy of the project's
# prefix with its own wineserver, desktop, drive d: and COM port links, on its own Xvfb
# display. Runs beside it (another clone, a developer's ctest) cannot disturb it, and a
# desktop bound to a display that has gone cannot either. Source it; it exports
# WINEPREFIX and DISPLAY and cleans up when the shell exits.
#
# Programs that open windows run in display slots (VORNA_DISPLAYS of them, default
# up to 4): each slot is one more copy of the prefix with its own wineserver, Xvfb
# display and drive d:, so such programs run side by side without seeing each other's
# windows, cursor, focus or foreground. CTest hands a slot to each such program through
# its resource allocation (`--resource-spec-file "$VORNA_RESOURCE_SPEC"`, exported here);
# the Wine emulator script reads it.
vorna_session_dir="$(mktemp -d /tmp/vorna-wine.XXXXXX)"
vorna_template_prefix="$WINEPREFIX"
cp -a "$vorna_template_prefix/." "$vorna_session_dir/prefix/"
mkdir -p "$vorna_session_dir/drive-d"
ln -sfn "$vorna_session_dir/drive-d" "$vorna_session_dir/prefix/dosdevices/d:"
export WINEPREFIX="$vorna_session_dir/prefix"
export VORNA_SESSION_DIR="$vorna_session_dir"

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
vorna_slot_pids=()
vorna_session_cleanup() {
  local slot
  for slot in "$vorna_session_dir"/slot-*/; do
    [ -d "$slot/prefix" ] && WINEPREFIX="$slot/prefix" wineserver -k 2>/dev/null || true
  done
  wineserver -k 2>/dev/null || true
  [ -n "${vorna_xvfb_pid:-}" ] && kill "$vorna_xvfb_pid" 2>/dev/null || true
  [ ${#vorna_slot_pids[@]} -gt 0 ] && kill "${vorna_slot_pids[@]}" 2>/dev/null || true
  rm -rf "$vorna_session_dir"
}
trap vorna_session_cleanup EXIT
# One server for the whole run, kept until the clean-up ends it: a server that left after an idle
# spell made the next program the first process of a new server, which brought up Wine's
# session processes again.
wineserver -p >/dev/null 2>&1 || true  # not on our output: it stays until the clean-up
# Top-level windows are left unmanaged: with no window manager on the display, Wine waits
# 2 s for one to confirm every hide of a managed window (a dialog closed, a frame
# destroyed) and then goes on anyway; most of a test program's time went into those waits.
# A program can keep them managed (cmake/wine-emulator.sh.in). Setting it brings up Wine's
# session processes too, once, before anything runs in parallel: programs that start them
# at the same moment can stall for 30 s.
vorna_unmanaged_windows() {
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
}
vorna_unmanaged_windows

# The display slots: made side by side, each warmed up like the main session.
vorna_displays="${VORNA_DISPLAYS:-$(( ${VORNA_JOBS:-$(nproc)} < 4 ? ${VORNA_JOBS:-$(nproc)} : 4 ))}"
vorna_make_slot() {  # vorna_make_slot ID DISPLAY_NUMBER
  local dir="$vorna_session_dir/slot-$1"
  mkdir -p "$dir/drive-d"
  cp -a "$vorna_template_prefix/." "$dir/prefix/"
  ln -sfn "$dir/drive-d" "$dir/prefix/dosdevices/d:"
  printf 'DISPLAY=:%s\nWINEPREFIX=%s\n' "$2" "$dir/prefix" > "$dir/env"
  (export WINEPREFIX="$dir/prefix" DISPLAY=":$2"
   wineserver -p >/dev/null 2>&1 || true
   vorna_unmanaged_windows)
}
vorna_slot_numbers=()
for id in $(seq 0 $((vorna_displays - 1))); do  # none when VORNA_DISPLAYS=0
  vorna_start_xvfb $((vorna_xvfb_display + 1))
  vorna_slot_numbers+=("$vorna_started_display")
  vorna_slot_pids+=("$vorna_started_pid")
done
vorna_slot_makers=()
for id in $(seq 0 $((vorna_displays - 1))); do
  vorna_make_slot "$id" "${vorna_slot_numbers[$id]}" & vorna_slot_makers+=($!)
done
[ ${#vorna_slot_makers[@]} -eq 0 ] || wait "${vorna_slot_makers[@]}"
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
  for id in $(seq 0 $((vorna_displays - 1))); do
    [ "$id" -gt 0 ] && printf ', '
    printf '{"id": "%s", "slots": 1}' "$id"
  done
  printf ']}]}\n'
} > "$vorna_session_dir/resources.json"
export VORNA_RESOURCE_SPEC="$vorna_session_dir/resources.json"
