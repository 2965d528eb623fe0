#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with.
# Quiet when everything is already there; uses apt-get only for what is missing.
#   scripts/setup.sh            the Linux build and its tests
#   scripts/setup.sh --windows  also the MinGW-w64 cross compilers and Wine
#                               (64-bit and, with the i386 architecture, 32-bit)
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ clang-format
  liblua5.1-0-dev libvorbis-dev libogg-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

if [ "${1:-}" = "--windows" ]; then
  packages+=(mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix curl xz-utils
    patch wine wine64 wine32:i386)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: adding the i386 architecture for the 32-bit Wine"
    "${sudo_cmd[@]}" dpkg --add-architecture i386
  fi
elif [ $# -gt 0 ]; then
  echo "usage: scripts/setup.sh [--windows]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
