#!/usr/bin/env bash
# scripts/setup.sh [web] — installs the Debian packages a build needs, if any are missing.
# Idempotent. As root it runs apt-get; otherwise it prints the one command to run and exits 1.
#   (no argument): the desktop build and its tests
#   web:           the browser build and its test (emscripten, Chromium, the tools that build
#                  Debian's Bullet and SQLite sources with emcc)
set -euo pipefail

case "${1:-}" in
  "")
    packages=(
      cmake ninja-build g++ pkg-config
      libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev libsqlite3-dev
      nlohmann-json3-dev libfmt-dev libstb-dev libcli11-dev
      libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
      fonts-dejavu-core xvfb xauth libgl1-mesa-dri
      vorbis-tools  # oggenc: scripts/make_sounds.py encodes the sounds
    ) ;;
  web)
    # node-acorn: emscripten's JavaScript tools load it from Debian's node modules folder.
    # dpkg-dev, xz-utils: apt-get source unpacks with them; tcl: SQLite's amalgamation is made by tclsh.
    # python3-fonttools: the download carries the font reduced to the glyphs the game draws.
    packages=(emscripten node-acorn chromium dpkg-dev xz-utils tcl fonts-dejavu-core python3-fonttools
              libglm-dev nlohmann-json3-dev libfmt-dev libstb-dev libcli11-dev)
    command -v npm >/dev/null 2>&1 || packages+=(npm) ;;
  *) echo "usage: scripts/setup.sh [web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "setup: missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
