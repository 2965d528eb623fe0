#!/usr/bin/env bash
# Checks that the module's folders include only from the folders below them:
# platform/, then bridge/, sound/, script/, store/, then the events side from
# its input tables up to its gauge, with module/ on top. Prints each include
# that points up and exits 1 when there is one.
#   scripts/check-include-order.sh [SOURCE_ROOT]
set -euo pipefail
program=scripts/check-include-order.sh
usage_text="Usage: scripts/check-include-order.sh [SOURCE_ROOT]
Checks that each of the module's folders in SOURCE_ROOT (default: this tree) includes
only from the folders below it, and prints each include that points up.
Exit status: 0 none points up; 1 one does; 2 a bad command line."
source "$(dirname "$0")/lib/command_line.sh"
answer_help "$@"
[ $# -le 1 ] || usage_error "too many arguments"
case "${1:-}" in -*) usage_error "unknown option '$1'" ;; esac
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
[ -d "$root/events" ] || usage_error "$root: not a source tree"
cd "$root"

# Lowest first; a file belongs to the deepest folder that holds it.
layers="platform/ bridge/ sound/ script/ store/ events/input/ events/plane/ events/families/ events/ module/"

find platform bridge sound script store events module -type f \( -name '*.h' -o -name '*.cpp' \) |
  sort | { xargs -r grep -HnE '^#include "[^"]+"' || true; } |
  awk -v layers="$layers" '
    BEGIN { n = split(layers, layer, " ") }
    function rank(path,    i, best, len) {
      best = 0; len = 0
      for (i = 1; i <= n; i++)
        if (index(path, layer[i]) == 1 && length(layer[i]) > len) { best = i; len = length(layer[i]) }
      return best
    }
    {
      split($0, part, ":")
      included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
      own = rank(part[1])
      if (own > 0 && rank(included) > own) {
        print part[1] ":" part[2] ": includes " included ", a layer above " layer[own]
        bad = 1
      }
    }
    END { exit bad }'
