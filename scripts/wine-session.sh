# A private Wine session for one run of tests or benchmarks: a copy of the project's
# prefix with its own wineserver, desktop, drive d: and COM port links, on its own Xvfb
# display. Runs beside it (another clone, a developer's ctest) cannot disturb it, and a
# desktop bound to a display that has gone cannot either. Source it; it exports
# WINEPREFIX and DISPLAY and cleans up when the shell exits.
vorna_session_dir="$(mktemp -d /tmp/vorna-wine.XXXXXX)"
cp -a "$WINEPREFIX/." "$vorna_session_dir/prefix/"
mkdir -p "$vorna_session_dir/drive-d"
ln -sfn "$vorna_session_dir/drive-d" "$vorna_session_dir/prefix/dosdevices/d:"
export WINEPREFIX="$vorna_session_dir/prefix"

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
vorna_session_cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "${vorna_xvfb_pid:-}" ] && kill "$vorna_xvfb_pid" 2>/dev/null || true
  rm -rf "$vorna_session_dir"
}
trap vorna_session_cleanup EXIT
wineserver -p30 2>/dev/null || true  # one server for the whole run
# Bring up Wine's session processes once, before anything runs in parallel: programs
# that start them at the same moment can stall for 30 s.
wine cmd /c exit >/dev/null 2>&1 || true
