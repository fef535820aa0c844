#!/usr/bin/env bash
# Formats C++ sources with the tree's .clang-format, in place.
#   bash tools/format.sh FILE...   the files given
#   bash tools/format.sh           the C++ files changed against main (committed or not)
# Files nobody changed are left alone: reformatting the tree as a whole would
# collide with every branch in flight.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (apt-get install clang-format)" >&2; exit 1; }
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  base=$(git merge-base HEAD main)
  mapfile -t files < <({ git diff --name-only --diff-filter=ACMR "$base"; git ls-files --others --exclude-standard; } \
    | grep -E '\.(cpp|h)$' | sort -u)
fi
[ ${#files[@]} -eq 0 ] && { echo "nothing to format"; exit 0; }
for f in "${files[@]}"; do
  [ -f "$f" ] && clang-format -i --style=file "$f" && echo "formatted $f"
done
