#!/usr/bin/env bash
# Builds the module and runs the example aircraft in the stand-in host.
#   scripts/run.sh [run-example.sh options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/run.sh
usage_text="Usage: scripts/run.sh [OPTION...]
Installs what is missing, builds the tree 'build' and runs the example aircraft in both
module variants (examples/run-example.sh build OPTION...); the options are those of
run-example.sh, which checks them.
Exit status: that of run-example.sh; 1 when the build failed."
source "$root/scripts/lib/command_line.sh"
answer_help "$@"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build
exec "$root/examples/run-example.sh" "$root/build" "$@"
