#!/usr/bin/env bash
# Checks that the module's folders include only from the folders below them:
# platform/, then bridge/, sound/, script/, store/, then the events side from
# its input tables up to its gauge, with module/ on top. Prints each include
# that points up and exits 1 when there is one.
#   scripts/check-include-order.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# Lowest first; a file belongs to the deepest folder that holds it.
layers="platform/ bridge/ sound/ script/ store/ events/input/ events/plane/ events/families/ events/ module/"

find platform bridge sound script store events module -type f \( -name '*.h' -o -name '*.cpp' \) |
  sort | xargs grep -nE '^#include "[^"]+"' |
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
