#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what .clang-format makes of it.
# Usage: check_format.sh <source dir> <clang-format>
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
"$2" --dry-run --Werror "${files[@]}"
