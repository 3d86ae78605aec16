#!/bin/bash
# Checks that the project's C++ sources keep to .clang-format; `--fix` formats them in place
# instead. One clang-format version for everyone, since versions lay out the same code
# differently.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14
command -v "$formatter" >/dev/null || formatter=clang-format
mode=(--dry-run -Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
    xargs -0 "$formatter" "${mode[@]}"
else
  find . -path './build*' -prune -o -path './.git' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | xargs -0 "$formatter" "${mode[@]}"
fi
