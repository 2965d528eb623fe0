#!/usr/bin/env bash
# Flies the example aircraft twice in a row with one Documents folder: the
# first run saves the aircraft's state, the second restores it.
#   examples/two-flights/run.sh BUILD_DIR [x64|x86]
# The sim root is BUILD_DIR/example/two-flights/<variant>; its Documents
# folder starts empty, and each run leaves its trace beside it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: run.sh BUILD_DIR [x64|x86]}" && pwd)"
variant="${2:-x64}"
case "$variant" in
  x64) host=p3d4 ;;
  x86) host=fsx ;;
  *) echo "usage: run.sh BUILD_DIR [x64|x86]" >&2; exit 2 ;;
esac

root="$build/example/two-flights/$variant"
rm -rf "$root"
mkdir -p "$root/Gauges/Ostrane" "$root/Flights" "$root/Documents"
cp "$build/$variant/Qev_Ostrane.so" "$root/Gauges/"
cp -r "$here/../sim_root/SimObjects" "$root/"
cp "$here/Ostrane.lua" "$root/Gauges/Ostrane/"

for run in first second; do
  echo "== $run flight =="
  "$build/simhost/qev-simhost" \
    --root "$root" \
    --host "$host" \
    --documents "$root/Documents" \
    --title "Qev Velloc Mk40 Silver" \
    --scenario "$here/$run.scenario" \
    --trace "$root/$run.trace"
  echo
done

echo "== radio settings sent back to the host in the second flight =="
grep '"kind":"host_action"' "$root/second.trace" | grep '"source":"storage"' |
  grep -E '"(COM_RADIO_SET|VOR1_SET|GYRO_DRIFT_SET)"' || true
