#!/usr/bin/env bash
# Music and effects, synthesised in Python with numpy and encoded with oggenc (vorbis-tools).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
content="$here/../../content"
rm -f "$content"/sounds/*.ogg "$content"/music/*.ogg
"${PYTHON:-/usr/bin/python3}" "$here/make_sounds.py" "$content"
