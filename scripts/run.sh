#!/usr/bin/env bash
# Builds the module and runs the example aircraft in the stand-in host.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build
exec "$root/examples/run-example.sh" "$root/build" "$@"
