#!/usr/bin/env bash
# Installs what Dojo Rush needs (Debian packages, as root or with sudo), fetches Bullet's source
# (Debian's source package, kept in a cache: scripts/fetch_source.sh) and builds it all.
# Safe to run again; with the source cached, it runs offline. BUILD_DIR (default: build) and BUILD_TYPE (default: RelWithDebInfo) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libcli11-dev libglm-dev dpkg-dev
  libsdl2-dev libgles-dev libegl-dev libstb-dev fonts-dejavu-core
  libegl-mesa0 libgl1-mesa-dri xvfb xauth xdotool
  python3 clang-format-14
)

scripts/install_packages.sh "${packages[@]}"

bullet_source=$(scripts/fetch_source.sh bullet)

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DDOJO_BULLET_SOURCE_DIR="$bullet_source" ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
