#!/usr/bin/env bash
# Installs the Debian packages the build and tests need. Quiet and quick when all are there.
# `setup.sh web` adds what the browser build and its test need.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libpugixml-dev libbullet-dev libstb-dev
  libsdl2-dev libgles-dev libegl-dev libimgui-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool
)
for group in "$@"; do
  case "$group" in
    # Emscripten, the acorn modules its optimiser loads, dpkg-source for the libraries' Debian
    # sources, fontTools to cut the fonts down to the game's letters, and the browser the web
    # test drives.
    web)
      PACKAGES+=(emscripten node-acorn dpkg-dev python3-fonttools chromium)
      # Node.js may come from elsewhere than Debian (NodeSource); Debian's is the fall-back.
      command -v npm >/dev/null || PACKAGES+=(nodejs npm)
      ;;
    *) echo "setup: unknown group '$group' (known: web)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
