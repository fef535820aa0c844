#!/usr/bin/env bash
# Builds the project and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
cd "${ORBIK_BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)"
