#!/usr/bin/env bash
# Builds and starts QUARVEL on its embedded database. Extra arguments go to the program
# (for example: --database /srv/share/quarvel.db).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec "${BUILD_DIR:-build}/app/quarvel" "$@"
