#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the app need; a no-op when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxkbcommon-dev
  libdeflate-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  xvfb xauth xdotool netpbm
  fonts-noto-core fonts-dejavu-core
  # The relay: HTTP (Boost.Beast; cpp-httplib as the tests' client), signatures, JSON, its stores,
  # PNG; PostgreSQL for the tests' throwaway cluster, Chromium for its web page's test.
  libboost-dev libcpp-httplib-dev libsodium-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libpng-dev
  zlib1g-dev postgresql-15 chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
