#!/usr/bin/env bash
# Saves a PNG of the whole Xvfb screen: tools/screenshot.sh out.png
set -euo pipefail
exec import -display "${DISPLAY:?no DISPLAY}" -window root "${1:?usage: screenshot.sh out.png}"
