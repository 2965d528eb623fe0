#!/usr/bin/env bash
# Runs the example aircraft in the stand-in host: the 64-bit module in a
# Prepar3D v4 sim root, then the 32-bit module in a Flight Simulator X one,
# each first with the plain systems script and then with only its enciphered
# copy (Gauges/Ostrane/sound_log), as an aircraft ships it.
#   examples/run-example.sh BUILD_DIR [more qev-simhost options...]
# Each sim root (BUILD_DIR/example/x64, .../x86) keeps its own Documents
# folder, so the aircraft's saved state carries over from run to run. The
# sound of each run is written beside it (velloc-plain.wav, velloc-enciphered.wav).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: run-example.sh BUILD_DIR [qev-simhost options]}" && pwd)"
shift

status=0
for variant in x64 x86; do
  case "$variant" in
    x64) host=p3d4; label="64-bit module, Prepar3D v4" ;;
    x86) host=fsx; label="32-bit module, Flight Simulator X" ;;
  esac
  root="$build/example/$variant"
  mkdir -p "$root/Documents"
  # The enciphered run's root: the same aircraft without the plain script.
  enciphered="$build/example/$variant-enciphered"
  rm -rf "$enciphered"
  mkdir -p "$enciphered"
  (cd "$root" && tar --exclude=./Documents --exclude=./Gauges/Ostrane/Ostrane.lua -cf - .) |
    (cd "$enciphered" && tar -xf -)
  for form in plain enciphered; do
    run_root="$root"
    [ "$form" = enciphered ] && run_root="$enciphered"
    echo "== Velloc example: $label, $form script =="
    "$build/simhost/qev-simhost" \
      --root "$run_root" \
      --host "$host" \
      --documents "$root/Documents" \
      --title "Qev Velloc Mk40 Silver" \
      --scenario "$here/velloc.scenario" \
      --wav "$root/velloc-$form.wav" \
      "$@" || status=$?
    echo
  done
done
exit "$status"
