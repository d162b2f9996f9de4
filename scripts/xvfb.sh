# Starts one Xvfb server for this shell (24-bit, no window manager) unless
# VORNA_KEEP_DISPLAY=1 and a DISPLAY is already set. Source it; it exports DISPLAY
# and stops the server when the shell exits.
# A display is taken while its lock names a live server. A run that was killed leaves its
# lock and socket behind; those are cleared, or the numbers would run out over time.
vorna_display_taken() {  # vorna_display_taken NUMBER
  local lock="/tmp/.X$1-lock" pid
  if [ -e "$lock" ]; then
    pid="$(tr -dc '0-9' 2>/dev/null < "$lock" || true)"
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then return 0; fi
    rm -f "$lock" "/tmp/.X11-unix/X$1" 2>/dev/null || return 0
  fi
  [ -e "/tmp/.X11-unix/X$1" ]
}
# vorna_start_xvfb FIRST: starts an Xvfb on the first free display from FIRST on and sets
# vorna_started_display and vorna_started_pid. Sessions started side by side (two clones'
# test runs, campaigns on several cores) could pick the same free number before either
# server held it; both then drew on one server, and the session that ended first took the
# other's display with it. So the choice is made under a lock of the machine, held until
# the display's own lock names our server (the server takes that lock before anything else).
vorna_start_xvfb() {
  local n pid lockfd owner
  vorna_started_display="" vorna_started_pid=""
  exec {lockfd}>>/tmp/.vorna-xvfb-lock
  flock "$lockfd"
  for n in $(seq "$1" 299); do
    vorna_display_taken "$n" && continue
    # The server must not inherit the lock: it would hold it for its whole life.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 {lockfd}>&- &
    pid=$!
    owner=""
    # Up to about 10 s: a loaded machine starts a server slowly, and one killed for being
    # late would leave the next number to the same fate.
    for _ in $(seq 500); do
      owner="$(tr -dc '0-9' 2>/dev/null < "/tmp/.X$n-lock" || true)"
      [ -n "$owner" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.02
    done
    if [ "$owner" = "$pid" ]; then
      vorna_started_display=$n vorna_started_pid=$pid
      break
    fi
    kill "$pid" 2>/dev/null || true  # another server (not one of ours) came first
  done
  exec {lockfd}>&-
  [ -n "$vorna_started_display" ] || { echo "xvfb: no free display from :$1 on" >&2; return 1; }
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$vorna_started_display" ] && break
    sleep 0.05
  done
}
if [ "${VORNA_KEEP_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
  vorna_start_xvfb 90
  vorna_xvfb_display=$vorna_started_display
  vorna_xvfb_pid=$vorna_started_pid
  export DISPLAY=":$vorna_xvfb_display"
  trap 'kill $vorna_xvfb_pid 2>/dev/null || true' EXIT
fi
