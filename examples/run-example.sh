#!/usr/bin/env bash
# Runs the example aircraft in the stand-in host: the 64-bit module in a
# Prepar3D v4 sim root, then the 32-bit module in a Flight Simulator X one,
# each first with the plain systems script and then with only its enciphered
# copy (Gauges/Ostrane/sound_log), as an aircraft ships it.
#   examples/run-example.sh BUILD_DIR [options] [more qev-simhost options...]
# Options of this script:
#   --documents DIR      keep each variant's saved state in DIR/<variant>
#                        (default: the Documents folder of each sim root, so
#                        the aircraft's state carries over from run to run)
#   --temp-documents     start from empty Documents folders of its own and
#                        remove them at the end (what the tests use)
#   --trace FILE, --wav FILE
#                        one file per run, named after FILE with the run
#                        before its ending: t.jsonl gives t-x64-plain.jsonl,
#                        t-x64-enciphered.jsonl, t-x86-plain.jsonl, ...
# The sound of each run is written beside its root's Documents folder
# (velloc-plain.wav, velloc-enciphered.wav) unless --wav says otherwise.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: run-example.sh BUILD_DIR [options] [qev-simhost options]}" && pwd)"
shift

documents=""
temp_documents=""
trace=""
wav=""
passed=()
while [ $# -gt 0 ]; do
  case "$1" in
    --documents | --trace | --wav)
      [ $# -ge 2 ] || { echo "run-example.sh: option '$1' needs a value" >&2; exit 2; }
      case "$1" in
        --documents) documents="$2" ;;
        --trace) trace="$2" ;;
        --wav) wav="$2" ;;
      esac
      shift 2 ;;
    --temp-documents)
      temp_documents="$(mktemp -d)"
      trap 'rm -rf "$temp_documents"' EXIT
      documents="$temp_documents"
      shift ;;
    *) passed+=("$1"); shift ;;
  esac
done

# FILE with "-RUN" put before its ending (after the last dot of its name).
per_run() {
  local file="$1" run="$2" dir="" name
  case "$file" in */*) dir="${file%/*}/" ;; esac
  name="${file##*/}"
  case "$name" in
    ?*.*) echo "$dir${name%.*}-$run.${name##*.}" ;;
    *) echo "$dir$name-$run" ;;
  esac
}

status=0
for variant in x64 x86; do
  case "$variant" in
    x64) host=p3d4; label="64-bit module, Prepar3D v4" ;;
    x86) host=fsx; label="32-bit module, Flight Simulator X" ;;
  esac
  root="$build/example/$variant"
  variant_documents="$root/Documents"
  [ -n "$documents" ] && variant_documents="$documents/$variant"
  mkdir -p "$variant_documents"
  # The enciphered run's root: the same aircraft without the plain script.
  enciphered="$build/example/$variant-enciphered"
  rm -rf "$enciphered"
  mkdir -p "$enciphered"
  (cd "$root" && tar --exclude=./Documents --exclude=./Gauges/Ostrane/Ostrane.lua -cf - .) |
    (cd "$enciphered" && tar -xf -)
  for form in plain enciphered; do
    run_root="$root"
    [ "$form" = enciphered ] && run_root="$enciphered"
    outputs=(--wav "$root/velloc-$form.wav")
    [ -n "$wav" ] && outputs=(--wav "$(per_run "$wav" "$variant-$form")")
    [ -n "$trace" ] && outputs+=(--trace "$(per_run "$trace" "$variant-$form")")
    echo "== Velloc example: $label, $form script =="
    "$build/simhost/qev-simhost" \
      --root "$run_root" \
      --host "$host" \
      --documents "$variant_documents" \
      --title "Qev Velloc Mk40 Silver" \
      --scenario "$here/velloc.scenario" \
      "${outputs[@]}" \
      ${passed[@]+"${passed[@]}"} || status=$?
    echo
  done
done
exit "$status"
