#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with.
#   scripts/setup.sh            what the Linux builds and tests need
#   scripts/setup.sh --fuzz     that, and clang with libFuzzer for scripts/fuzz.sh
#   scripts/setup.sh --windows  that, and the MinGW-w64 cross compilers and Wine
#                               (64-bit and, with the i386 architecture, 32-bit;
#                               where the kernel runs no 32-bit programs, QEMU
#                               runs them: scripts/lib/i386_programs.sh)
# Quiet when everything is already there; uses apt-get only for what is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/setup.sh
usage_text="Usage: scripts/setup.sh [--fuzz|--windows]
Installs the Debian packages the project builds and tests with, those missing only
(through sudo when not run as root):
  (none)      what the Linux builds and tests need
  --fuzz      that, and clang with libFuzzer for scripts/fuzz.sh
  --windows   that, and the MinGW-w64 cross compilers and Wine (and QEMU for
              the 32-bit Wine where the kernel runs no 32-bit programs)
Exit status: 0 everything installed; otherwise apt-get's, or 1 when (--windows) 32-bit
programs still do not run."
source "$root/scripts/lib/command_line.sh"
source "$root/scripts/lib/i386_programs.sh"
answer_help "$@"
[ $# -le 1 ] || usage_error "too many arguments"
case "${1:-}" in
  "" | --fuzz | --windows) ;;
  *) usage_error "unknown argument '$1'" ;;
esac

packages=(
  cmake ninja-build pkg-config g++ clang-format
  liblua5.1-0-dev libvorbis-dev libogg-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

if [ "${1:-}" = "--windows" ]; then
  packages+=(mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix curl xz-utils
    patch wine wine64 wine32:i386)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: adding the i386 architecture for the 32-bit Wine"
    "${sudo_cmd[@]}" dpkg --add-architecture i386
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ "${1:-}" = "--windows" ]; then
  enable_i386_programs
fi
