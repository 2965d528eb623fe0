#!/usr/bin/env bash
# Builds the libFuzzer targets (build-fuzz, clang) and runs each for SECONDS
# on a scratch copy of its seeds; the tree's corpus never grows.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 20 seconds, every target
# Fails on any crash, leak, timeout or running out of memory, naming the target
# and the reproducer (kept under build-fuzz/fuzz-findings/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/fuzz.sh
usage_text="Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
Installs clang-14 and libFuzzer when missing (scripts/setup.sh --fuzz), builds the
libFuzzer targets in build-fuzz/ and runs each TARGET (default: every one) for SECONDS
(default: 20) on a scratch copy of its seeds in fuzz/corpus/.
QEV_JOBS=N runs N build jobs at once (1 to 9999; default: nproc, every processor).
Exit status: 0 every target ran clean; 1 the build failed or a target found a fault
(named with its reproducer under build-fuzz/fuzz-findings/); 2 a bad command line."
source "$root/scripts/lib/command_line.sh"
source "$root/scripts/lib/jobs.sh"
answer_help "$@"
# Each target: its seed folder under fuzz/corpus.
all_targets=(sound_pack compiled_script hostile_script metar private_profile addon_list scenario
  state_files_x64 state_files_x86 received_records_x64 received_records_x86)
seconds="${1:-20}"
[[ "$seconds" =~ ^[0-9]+$ ]] || usage_error "SECONDS: '$seconds' is not a whole number"
shift || true
targets=("${all_targets[@]}")
[ $# -gt 0 ] && targets=("$@")
for target in "${targets[@]}"; do
  [[ " ${all_targets[*]} " == *" $target "* ]] || usage_error "unknown target '$target'"
done
read_jobs
"$root/scripts/setup.sh" --fuzz

build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEV_FUZZ=ON \
  -DQEV_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "$jobs" --target qev_fuzz_targets

seeds_of() { echo "${1%_x64}" | sed 's/_x86$//'; }

findings="$build/fuzz-findings"
mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
  # In memory where there is room: the store syncs every file it writes.
  work="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
  mkdir -p "$work/corpus" "$work/tmp"
  cp "$root/fuzz/corpus/$(seeds_of "$target")"/* "$work/corpus/"
  log="$findings/$target.log"
  echo "fuzz: $target for ${seconds}s"
  # Leaks are checked at exit and after every input libFuzzer suspects;
  # a hostile script's endless loop shows as a timeout.
  if (cd "$work" && TMPDIR="$work/tmp" \
      ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
        -max_len=65536 -close_fd_mask=1 -print_final_stats=1 \
        -artifact_prefix="$findings/$target-" "$work/corpus" >"$log" 2>&1); then
    grep -E "^stat::number_of_executed_units" "$log" | sed "s/^/fuzz: $target /" || true
  else
    reproducer="$(grep -oE "Test unit written to [^ ]+" "$log" | tail -1 | sed 's/Test unit written to //')"
    summary="$(grep -E "^SUMMARY|ERROR: libFuzzer|ERROR: AddressSanitizer|runtime error" "$log" | head -1)"
    echo "fuzz: FAILED $target: ${summary:-see $log}" >&2
    echo "fuzz:   reproducer: ${reproducer:-none written}; log: $log" >&2
    failed+=("$target")
  fi
  rm -rf "$work"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} of ${#targets[@]} targets failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} passed, 0 failed"
