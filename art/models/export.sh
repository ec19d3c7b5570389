#!/usr/bin/env bash
# Exports the 3D models to content/models through Blender's Python.
# Optional arguments name the models or groups to export (e.g. "figures", "horse").
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
OUT="$HERE/../../content/models"
if ! command -v blender >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq blender
fi
blender -b --factory-startup --python-exit-code 1 --python "$HERE/export.py" -- "$OUT" "$@" 2>&1 |
  grep -v -e '^Blender' -e '^$' -e '^Read prefs' -e 'EGL Error'
