#!/usr/bin/env bash
# Configures and builds one build tree, or some of its targets:
#   scripts/build.sh DIR [-DNAME=VALUE...] [--target NAME...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/build.sh
usage_text="Usage: scripts/build.sh DIR [-DNAME=VALUE...] [--target NAME...]
Configures (CMake, Ninja, RelWithDebInfo) and builds the tree DIR, a folder of the
source tree: everything, or only the targets named with --target (and what they
need). Each -DNAME=VALUE (or -UNAME) is a CMake cache setting, for example
-DQEV_SANITIZE=address,undefined or -DQEV_SCRIPT_KEY=<64 hex digits>.
QEV_JOBS=N runs N build jobs at once (1 to 9999; default: nproc, every processor).
Exit status: 0 built; 1 the configuration or build failed; 2 a bad command line."
source "$root/scripts/lib/command_line.sh"
source "$root/scripts/lib/jobs.sh"
answer_help "$@"
[ $# -ge 1 ] || usage_error "missing DIR"
dir="$1"; shift
case "$dir" in -*) usage_error "unknown option '$dir'" ;; esac
settings=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -D?* | -U?*) settings+=("$1"); shift ;;
    --target)
      [ $# -ge 2 ] || usage_error "option '--target' needs a value"
      targets+=(--target "$2")
      shift 2 ;;
    *) usage_error "unknown argument '$1' (CMake settings are -DNAME=VALUE)" ;;
  esac
done
read_jobs
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${settings[@]+"${settings[@]}"} >/dev/null
cmake --build "$root/$dir" -j "$jobs" ${targets[@]+"${targets[@]}"}
