#!/usr/bin/env bash
# Configures and builds the project into build/ (or $ORBIK_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
dir=${ORBIK_BUILD_DIR:-build}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DORBIK_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
