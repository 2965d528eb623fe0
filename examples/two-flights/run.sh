#!/usr/bin/env bash
# Flies the example aircraft twice in a row with one Documents folder: the
# first run saves the aircraft's state, the second restores it.
#   examples/two-flights/run.sh BUILD_DIR [x64|x86]
# The sim root is BUILD_DIR/example/two-flights/<variant>; its Documents
# folder starts empty, and each run leaves its trace beside it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program=examples/two-flights/run.sh
usage_text="Usage: examples/two-flights/run.sh BUILD_DIR [x64|x86]
Flies the example aircraft twice with one Documents folder, in
BUILD_DIR/example/two-flights/VARIANT (default x64): the first flight saves its state,
the second restores it; each leaves its trace (first.trace, second.trace) beside it.
Exit status: 0 both flights ran and every expect held; 2 a bad command line;
otherwise that of the qev-simhost run that failed."
source "$here/../../scripts/lib/command_line.sh"
answer_help "$@"
[ $# -le 2 ] || usage_error "too many arguments"
build="$(build_dir_argument "${1:-}")"
variant="${2:-x64}"
case "$variant" in
  x64) host=p3d4 ;;
  x86) host=fsx ;;
  *) usage_error "unknown variant '$variant' (x64 or x86)" ;;
esac

root="$build/example/two-flights/$variant"
rm -rf "$root"
mkdir -p "$root/Gauges/Ostrane" "$root/Documents"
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
