# Shared environment of the project's scripts: where the Wine prefix, the scratch
# drive d: and the compiler cache live (all outside the source tree).
# Source it; it sets variables only.
VORNA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VORNA_HOME="${VORNA_HOME:-$HOME/.local/share/vorna}"
export WINEPREFIX="${VORNA_WINEPREFIX:-$VORNA_HOME/wineprefix}"
export VORNA_DRIVE_D="${VORNA_DRIVE_D:-$VORNA_HOME/drive-d}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# One system locale for the prefix and every program run in it (LC_CTYPE: Wine's ANSI and
# OEM code pages). Wine rewrites the font substitutes and links whenever they change, which
# would undo the font settings scripts/setup makes; tests vary the user locale through LANG.
export LC_CTYPE=C.UTF-8
unset LC_ALL
# No Mono/Gecko download prompts: the station needs neither. Wine's game-controller bus
# (winebus.sys) is left unloaded: it polls for controllers a thousand times a second, a
# fifth of a core for every Wine session, and nothing here reads a controller.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=;winebus.sys=d}"
# Xlib reads the user's X resources when Wine asks for Xft's settings, twice at every font
# a program selects. With no resources on the display and no ~/.Xdefaults it keeps nothing
# and reads the files again at each look-up (66,721 failed opens in one paint of 711 knobs);
# an empty resource file is read once and kept.
export XENVIRONMENT="${XENVIRONMENT:-/dev/null}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vorna-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-15G}"
VORNA_BUILD="${VORNA_BUILD:-$VORNA_ROOT/build}"
VORNA_JOBS="${VORNA_JOBS:-$(nproc)}"
# Paths below the clone are hashed relative to it, so several clones or work trees
# share one compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$VORNA_ROOT}"
