#!/usr/bin/env bash
# Installs the Debian packages the suite builds, tests and runs with; does nothing when all are present.
set -euo pipefail
packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev
    libgtest-dev libgmock-dev
    gputils gpsim bc time
    sox espeak-ng
    clang libclang-rt-14-dev
    xvfb xauth
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
