#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh DIR [-DNAME=VALUE...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/build.sh
usage_text="Usage: scripts/build.sh DIR [-DNAME=VALUE...]
Configures (CMake, Ninja, RelWithDebInfo) and builds the tree DIR, a folder of the
source tree. Each -DNAME=VALUE (or -UNAME) is a CMake cache setting, for example
-DQEV_SANITIZE=address,undefined or -DQEV_SCRIPT_KEY=<64 hex digits>.
Exit status: 0 built; 1 the configuration or build failed; 2 a bad command line."
source "$root/scripts/lib/command_line.sh"
answer_help "$@"
[ $# -ge 1 ] || usage_error "missing DIR"
dir="$1"; shift
case "$dir" in -*) usage_error "unknown option '$dir'" ;; esac
for setting in "$@"; do
  case "$setting" in
    -D?* | -U?*) ;;
    *) usage_error "unknown argument '$setting' (CMake settings are -DNAME=VALUE)" ;;
  esac
done
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/$dir"
