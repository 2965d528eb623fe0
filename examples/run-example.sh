#!/usr/bin/env bash
# Runs the example aircraft in the stand-in host: the 64-bit module in a
# Prepar3D v4 sim root, then the 32-bit module in a Flight Simulator X one,
# each first with the plain systems script and then with only its enciphered
# copy (Gauges/Ostrane/sound_log), as an aircraft ships it.
#   examples/run-example.sh BUILD_DIR [OPTION...]
# The options (scripts/lib/example_options.sh) are checked before anything
# runs. The sound of each run is written beside its root's Documents folder
# (velloc-plain.wav, velloc-enciphered.wav) unless --wav says otherwise.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program=examples/run-example.sh
source "$here/../scripts/lib/command_line.sh"
source "$here/../scripts/lib/example_options.sh"
usage_text="Usage: examples/run-example.sh BUILD_DIR [OPTION...]
Runs examples/velloc.scenario in the example sim roots of BUILD_DIR: the 64-bit module
as Prepar3D v4, the 32-bit one as Flight Simulator X, each with the plain script and
then with only its enciphered copy.
$example_options_text
Exit status: that of the last failed qev-simhost run, else 0; 2 a bad command line."
answer_help "$@"
build="$(build_dir_argument "${1:-}")"
shift
parse_example_options "$@"
if [ -n "$temp_documents" ]; then
  temp_documents="$(mktemp -d)"
  trap 'rm -rf "$temp_documents"' EXIT
  documents="$temp_documents"
fi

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
      --scenario "$here/velloc.scenario" \
      "${outputs[@]}" \
      ${passed[@]+"${passed[@]}"} || status=$?
    echo
  done
done
exit "$status"
