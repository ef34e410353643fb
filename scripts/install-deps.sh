#!/usr/bin/env bash
# Installs, from Debian's packages, what building, running and testing the program need.
set -euo pipefail
packages=(
    cmake g++ make pkg-config clang-format
    qt6-base-dev qt6-translations-l10n libsqlite3-dev sqlite3
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool trayer openbox x11-utils imagemagick
    fonts-liberation fonts-dejavu-core xdg-utils dbus-daemon libglib2.0-bin
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
