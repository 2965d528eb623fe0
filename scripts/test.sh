#!/usr/bin/env bash
# Builds both module variants and runs every test.
#   scripts/test.sh             plain build
#   scripts/test.sh --sanitize  AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/test.sh --tsan      ThreadSanitizer, on the tests labelled "threads"
#   scripts/test.sh --windows   the Windows binaries under Wine beside the
#                               plain build's (scripts/windows-proof.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/test.sh
usage_text="Usage: scripts/test.sh [--sanitize|--tsan|--windows]
Installs what is missing, builds both module variants and runs every test:
  (none)      the plain build, in build/
  --sanitize  AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
  --tsan      ThreadSanitizer on the tests labelled \"threads\", in build-tsan/
  --windows   the Windows binaries under Wine beside the plain build's
QEV_JOBS=N runs N build jobs, and N tests, at once (1 to 9999; default: nproc, every
processor).
Exit status: 0 every test passed; 1 the build or a test failed; 2 a bad command line."
source "$root/scripts/lib/command_line.sh"
source "$root/scripts/lib/jobs.sh"
answer_help "$@"
[ $# -le 1 ] || usage_error "too many arguments"
case "${1:-plain}" in
  plain | --sanitize | --tsan | --windows) ;;
  *) usage_error "unknown argument '$1'" ;;
esac
read_jobs
if [ "${1:-}" = --windows ]; then
  "$root/scripts/setup.sh" --windows
else
  "$root/scripts/setup.sh"
fi

mode="${1:-plain}"
case "$mode" in
  plain)
    "$root/scripts/build.sh" build
    ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
    ;;
  --sanitize)
    "$root/scripts/build.sh" build-asan -DQEV_SANITIZE=address,undefined -DQEV_BUILD_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
    ;;
  --tsan)
    # Only the tests that run threads are built: nothing else runs here.
    cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQEV_SANITIZE=thread -DQEV_BUILD_BENCH=OFF >/dev/null
    cmake --build "$root/build-tsan" -j "$jobs" --target qev_tests_threads
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
      ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -L threads
    ;;
  --windows)
    # The plain build's example roots give the Windows runs their aircraft
    # and the results to match.
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" -j "$jobs" --target example_x64 example_x86 qev-simhost \
      QevserviceInstaller qev-soundgen qev-soundpack qev-scriptc
    "$root/scripts/build-windows.sh"
    "$root/scripts/windows-proof.sh" "$root/build"
    ;;
esac
