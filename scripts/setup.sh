#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with.
#   scripts/setup.sh          what the builds and tests need
#   scripts/setup.sh --fuzz   that, and clang with libFuzzer for scripts/fuzz.sh
# Quiet when everything is already there; uses apt-get only for what is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/setup.sh
usage_text="Usage: scripts/setup.sh
Installs the Debian packages the project builds and tests with, those missing only
(through sudo when not run as root).
Exit status: 0 everything installed; otherwise apt-get's."
source "$root/scripts/lib/command_line.sh"
answer_help "$@"
[ $# -eq 0 ] || usage_error "unknown argument '$1'"

packages=(
  cmake ninja-build pkg-config g++ clang-format
  liblua5.1-0-dev libvorbis-dev libogg-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
