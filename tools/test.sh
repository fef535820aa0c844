#!/usr/bin/env bash
# Builds the project and runs every test headless.
#
# --sanitize builds into its own folder (build-sanitize/, or
# $ORBIK_SANITIZE_BUILD_DIR) with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the same suite; any finding ends its test with a failure. Leak
# detection is off: Qt's offscreen platform plugin keeps a few allocations to
# the end of every widget test; look for leaks in one suite by hand
# (ASAN_OPTIONS=detect_leaks=1).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  dir=${ORBIK_SANITIZE_BUILD_DIR:-build-sanitize}
  flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # The benchmarks are left out: nothing measured under a sanitizer means much.
  ORBIK_BUILD_DIR=$dir bash tools/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS=$flags" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  cd "$dir"
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
  ctest --output-on-failure -j"$(nproc)"
  exit
fi
bash tools/build.sh
cd "${ORBIK_BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)"
