#!/usr/bin/env bash
# Installs what building, playing and testing Driftjump needs on Debian,
# skipping what is already there. Run as root (or with sudo).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/apt.sh"

packages=(
  g++ cmake make pkg-config
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa fonts-noto-core fonts-dejavu-core
)
if [[ "${1:-}" == "--tests" ]]; then
  # The save-file interchange test talks to the platform's reference serializer;
  # CI checks the formatting, runs the fuzz targets for a while (clang with
  # libFuzzer) and the install test validates the menu entry.
  packages+=(mono-mcs mono-runtime clang-format clang libclang-rt-14-dev desktop-file-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
