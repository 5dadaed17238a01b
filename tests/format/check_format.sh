#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what .clang-format makes of it.
# Usage: check_format.sh <source dir> <clang-format>
set -euo pipefail
cd "$1"
# A checkout of its own lists its files; a copy lying inside another one's folder does not.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  # A copy that is not a checkout: the project's own files, as git would list them, so
  # neither a build folder (named build* as .gitignore has it, or any folder holding a
  # CMakeCache.txt) nor a hidden folder, at any depth.
  mapfile -t files < <(find . -mindepth 1 -type d \( -name 'build*' -o -name '.*' -o -exec test -e '{}/CMakeCache.txt' \; \) \
    -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${#files[@]}" -eq 0 ]; then
  echo "no C++ files found in $1" >&2
  exit 1
fi
"$2" --dry-run --Werror "${files[@]}"
