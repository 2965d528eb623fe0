#!/usr/bin/env bash
# Cross-builds the Windows binaries with MinGW-w64:
#   build-win64/  the 64-bit host build (x86_64): Qev_Ostrane.dll
#   build-win32/  the 32-bit host build (i686):   Qev_Ostrane.dll
# each with QevserviceInstaller.exe, the stand-in host qev-simhost.exe and
# the stand-ins it loads beside it (SimConnect.dll, xaudio2_7.dll,
# x3daudio1_7.dll), all in the build folder's bin/.
#   scripts/build-windows.sh [win64|win32 ...] [-- cmake options...]
# Installs what is missing (scripts/setup.sh --windows) and builds the
# libraries once (scripts/windows-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/build-windows.sh
usage_text="Usage: scripts/build-windows.sh [win64|win32 ...] [-- CMAKE_OPTION...]
Installs what is missing (scripts/setup.sh --windows), builds the libraries once
(scripts/windows-deps.sh) and cross-builds the Windows binaries with MinGW-w64:
  win64   the 64-bit host build, in build-win64/
  win32   the 32-bit host build, in build-win32/
(both when none is named), each with the CMake options after '--'.
QEV_JOBS=N runs N build jobs at once (1 to 9999; default: nproc, every processor).
Exit status: 0 built; 1 the setup or a build failed; 2 a bad command line."
source "$root/scripts/lib/command_line.sh"
source "$root/scripts/lib/jobs.sh"
source "$root/scripts/lib/windows_deps_cache.sh"
answer_help "$@"
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    win64 | win32) targets+=("$1"); shift ;;
    --) shift; break ;;
    *) usage_error "unknown argument '$1'" ;;
  esac
done
read_jobs
[ ${#targets[@]} -eq 0 ] && targets=(win64 win32)
"$root/scripts/setup.sh" --windows
for t in "${targets[@]}"; do
  case "$t" in
    win64) arch=x86_64 ;;
    win32) arch=i686 ;;
  esac
  # The build reads the libraries under the cache's lock, shared: a run of
  # windows-deps.sh with other pins refills the cache only after it. Should
  # one have refilled it between the two steps, this one fills it again.
  mkdir -p "$windows_deps_cache"
  exec {deps_lock}>"$windows_deps_cache/.lock"
  until flock -s "$deps_lock" && "$root/scripts/windows-deps.sh" --check "$arch-w64-mingw32"; do
    flock -u "$deps_lock"
    "$root/scripts/windows-deps.sh" "$arch-w64-mingw32"
  done
  cmake -S "$root" -B "$root/build-$t" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" "$@" >/dev/null
  cmake --build "$root/build-$t" -j "$jobs"
  exec {deps_lock}>&-
done
