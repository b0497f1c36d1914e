#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. The publishing
# service needs qt6-websockets-dev too: the HTTP server module's CMake files ask for it.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libpugixml-dev zlib1g-dev libzstd-dev libdeflate-dev
  libgtest-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core libgl-dev libxkbcommon-dev libmypaint-dev
  libturbojpeg0-dev qt6-multimedia-dev qt6-httpserver-dev qt6-websockets-dev libqt6sql6-sqlite libqt6sql6-psql
  postgresql haproxy libavcodec-dev libavformat-dev libswscale-dev libavutil-dev)
# Wanted but not needed: clang with its sanitizer and libFuzzer runtimes for the second sanitizer
# build and the fuzz targets. A machine without them skips those and builds the rest.
optional=(clang libclang-rt-dev)
missingOf() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
updated=""
install() {
  [ -n "$updated" ] || { $sudo apt-get update -qq; updated=1; }
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}
mapfile -t missing < <(missingOf "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  install "${missing[@]}"
fi
mapfile -t missing < <(missingOf "${optional[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing (optional): ${missing[*]}"
  install "${missing[@]}" || echo "optional packages not installed: ${missing[*]}"
fi
