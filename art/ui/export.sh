#!/usr/bin/env bash
# Interface theme, portraits, world map, loading and help pictures, title art (after the icons).
# Needs rsvg-convert (librsvg2-bin), ImageMagick and Python 3 with numpy.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
content="$here/../../content"
py="${PYTHON:-/usr/bin/python3}"
rm -f "$content"/ui/*.png
"$py" "$here/theme.py" "$content/ui"
if [ -f "$here/pictures.py" ]; then "$py" "$here/pictures.py" "$content/pictures"; fi
