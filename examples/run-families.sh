#!/usr/bin/env bash
# Runs each family's scenario (examples/families/*.scenario) in the stand-in
# host: the 64-bit module as Prepar3D v4 and the 32-bit one as Flight
# Simulator X. The Morvath and Ghellan exist in the 64-bit build only. Each
# run gets a fresh copy of examples/families/Documents, which holds the
# pilots' control bindings, so runs never share saved state.
#   examples/run-families.sh BUILD_DIR [FAMILY...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program=examples/run-families.sh
usage_text="Usage: examples/run-families.sh BUILD_DIR [FAMILY...]
Runs examples/families/FAMILY.scenario for each FAMILY (all when none is named) in
both module variants of BUILD_DIR, each with a fresh copy of examples/families/Documents.
Families: $(cd "$here/families" && ls *.scenario | sed 's/\.scenario$//' | paste -sd ' ')
Exit status: 0 every expect held; 1 a run failed; 2 a bad command line."
source "$here/../scripts/lib/command_line.sh"
answer_help "$@"
build="$(build_dir_argument "${1:-}")"
shift
families=("$@")
for family in "${families[@]}"; do
  case "$family" in -*) usage_error "unknown option '$family'" ;; esac
  [ -f "$here/families/$family.scenario" ] || usage_error "unknown family '$family'"
done
if [ ${#families[@]} -eq 0 ]; then
  for f in "$here"/families/*.scenario; do families+=("$(basename "$f" .scenario)"); done
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for family in "${families[@]}"; do
  for variant in x64 x86; do
    case "$variant:$family" in
      x86:morvath | x86:ghellan) continue ;;
    esac
    host=p3d4
    [ "$variant" = x86 ] && host=fsx
    documents="$work/$family-$variant"
    cp -r "$here/families/Documents" "$documents"
    echo "== $family: $variant module as $host =="
    "$build/simhost/qev-simhost" --root "$build/example/$variant" --host "$host" \
      --documents "$documents" --scenario "$here/families/$family.scenario" || status=1
  done
done
exit $status
