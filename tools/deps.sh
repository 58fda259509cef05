#!/usr/bin/env bash
# Installs the Debian packages Lattix needs to build, play and test, when any is missing.
# As root it uses apt-get; otherwise sudo; without either it names the packages and stops.
set -euo pipefail

packages=(
  g++ clang clang-tidy cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev libstb-dev libpng-dev libjpeg62-turbo-dev
  libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libhiredis-dev redis-server wrk
  xvfb xauth
  clang-16 libclang-rt-16-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Lattix needs these Debian packages; install them as root and run again:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
