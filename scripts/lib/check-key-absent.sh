#!/usr/bin/env bash
# Checks that no built file holds the script key whole, as 32 bytes in a
# row: the binaries carry only its pieces. Run by ctest on the Linux module
# and tool, and by scripts/windows-proof.sh on the Windows ones.
#   scripts/lib/check-key-absent.sh KEY_HEX FILE...
# Exit status: 0 no file holds the key; 1 one does (each is named); 2 a bad
# command line, a file that cannot be read among them.
set -euo pipefail
program=scripts/lib/check-key-absent.sh
usage_text="Usage: scripts/lib/check-key-absent.sh KEY_HEX FILE...
Checks that no FILE holds the 32 bytes of the key KEY_HEX (64 hex digits) in a row.
Exit status: 0 none does; 1 one does (each is named); 2 a bad command line or an
unreadable file."
source "$(dirname "$0")/command_line.sh"
answer_help "$@"
[ $# -ge 2 ] || usage_error "needs the key and at least one file"
key="${1,,}"
shift
[[ "$key" =~ ^[0-9a-f]{64}$ ]] || usage_error "the key must be 64 hex digits"

# The file's bytes in one line, each as two hex digits between blanks, so a
# match of the key's digits starts at a byte, never inside one. grep reads
# the whole line (-c, not -q), so od is never cut off by a closed pipe.
pattern="$(sed 's/../& /g; s/ $//' <<<"$key")"
found=0
for file in "$@"; do
  [ -f "$file" ] && [ -r "$file" ] || usage_error "cannot read $file"
  matches="$(od -An -v -tx1 -- "$file" | tr -d '\n' | LC_ALL=C grep -cF -- "$pattern")" || true
  if [ "$matches" != 0 ]; then
    echo "$program: $file holds the script key whole" >&2
    found=1
  fi
done
exit "$found"
