#!/usr/bin/env bash
# Exports the 3D models to content/models through Blender's Python.
# Optional arguments name the models or groups to export (e.g. "figures", "horse").
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
OUT="$HERE/../../content/models"
if ! command -v blender >/dev/null || ! dpkg -s python3-numpy >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # Blender's Python is the system's, and the kit builds its meshes with numpy.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq blender python3-numpy
fi
blender -b --factory-startup --python-exit-code 1 --python "$HERE/export.py" -- "$OUT" "$@" 2>&1 |
  grep -v -e '^Blender' -e '^$' -e '^Read prefs' -e 'EGL Error'
