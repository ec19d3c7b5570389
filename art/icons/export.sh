#!/usr/bin/env bash
# Every icon, 128x128, into content/icons/<kind>/, and the id list in MANIFEST.md.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
content="$here/../../content"
py="${PYTHON:-/usr/bin/python3}"
rm -rf "$content/icons"
"$py" "$here/make_icons.py" "$content/icons"
"$py" "$here/manifest.py" "$here/MANIFEST.md"
