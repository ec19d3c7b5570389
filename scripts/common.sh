# Shared by the scripts: finds the repository, installs missing Debian packages, builds a preset.
set -euo pipefail
VESSARO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A clean CI clone has no cache worth keeping, and a second copy of every object only costs disk.
if [ "${CI:-}" = "true" ] && [ -z "${CCACHE_DIR:-}" ]; then export CCACHE_DISABLE=1; fi
export CCACHE_DIR="${CCACHE_DIR:-$VESSARO_ROOT/.cache/ccache}"
if [ "${CI:-}" = "true" ]; then JOBS="${VESSARO_JOBS:-$(nproc)}"; else JOBS="${VESSARO_JOBS:-$(( $(nproc) > 3 ? 3 : $(nproc) ))}"; fi

vessaro_install_packages() {
  local wanted missing=()
  wanted=$(grep -v '^\s*#' "$VESSARO_ROOT/scripts/packages.txt" | grep -v '^\s*$')
  for pkg in $wanted; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vessaro_build() {
  local preset="$1"; shift
  cmake --preset "$preset" -S "$VESSARO_ROOT" "$@" >/dev/null
  cmake --build "$VESSARO_ROOT/build/$preset" -j "$JOBS"
}
