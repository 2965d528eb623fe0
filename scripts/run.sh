#!/usr/bin/env bash
# Builds what the example needs and runs the example aircraft in the stand-in host.
#   scripts/run.sh [run-example.sh options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=scripts/run.sh
source "$root/scripts/lib/command_line.sh"
source "$root/scripts/lib/example_options.sh"
source "$root/scripts/lib/jobs.sh"
usage_text="Usage: scripts/run.sh [OPTION...]
Installs what is missing, builds in the tree 'build' what the example needs (the target
'example': both module variants, the stand-in host and the tools that make the example's
files; no tests or benchmarks) and runs the example aircraft in both module variants
(examples/run-example.sh build OPTION...):
$example_options_text
QEV_JOBS=N runs N build jobs at once (1 to 9999; default: nproc, every processor).
Exit status: that of run-example.sh; 1 when the build failed; 2 a bad command line."
answer_help "$@"
# A bad option, or QEV_JOBS, is refused before anything is installed or built.
parse_example_options "$@"
read_jobs
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build --target example
exec "$root/examples/run-example.sh" "$root/build" "$@"
