# Starts one Xvfb server for this shell (24-bit, no window manager) unless
# VORNA_KEEP_DISPLAY=1 and a DISPLAY is already set. Source it; it exports DISPLAY
# and stops the server when the shell exits.
# A display is taken while its lock names a live server. A run that was killed leaves its
# lock and socket behind; those are cleared, or the numbers would run out over time.
vorna_display_taken() {  # vorna_display_taken NUMBER
  local lock="/tmp/.X$1-lock" pid
  if [ -e "$lock" ]; then
    pid="$(tr -dc '0-9' < "$lock" 2>/dev/null || true)"
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then return 0; fi
    rm -f "$lock" "/tmp/.X11-unix/X$1" 2>/dev/null || return 0
  fi
  [ -e "/tmp/.X11-unix/X$1" ]
}
if [ "${VORNA_KEEP_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    vorna_display_taken "$n" || { vorna_xvfb_display=$n; break; }
  done
  Xvfb ":$vorna_xvfb_display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  vorna_xvfb_pid=$!
  export DISPLAY=":$vorna_xvfb_display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$vorna_xvfb_display" ] && break; sleep 0.1; done
  trap 'kill $vorna_xvfb_pid 2>/dev/null || true' EXIT
fi
