#!/usr/bin/env bash
# The intro film and the rewarded-video stand-in: SVG frames (librsvg), synthesised sound, ffmpeg.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"${PYTHON:-/usr/bin/python3}" "$here/make_video.py" "$here/../../content/video"
