#!/usr/bin/env bash
# Configures and builds the project into build/ (or $ORBIK_BUILD_DIR).
#   bash tools/build.sh                       everything: program, tools, tests, benchmarks
#   bash tools/build.sh --target NAME ...     only those targets (and what they need)
# Other arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
dir=${ORBIK_BUILD_DIR:-build}
targets=()
configure=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ] && [ $# -ge 2 ]; then
    targets+=(--target "$2")
    shift 2
  else
    configure+=("$1")
    shift
  fi
done
# A build folder copied with a checkout from elsewhere belongs to that tree
# (CMake would stop on its cache): it is configured afresh, which also
# rebuilds every object with this tree's sources.
fresh=()
cache="$dir/CMakeCache.txt"
if [ -f "$cache" ]; then
  home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  made=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")
  if [ "$(cd "$home" 2>/dev/null && pwd -P)" != "$(pwd -P)" ] \
     || [ "$(cd "$made" 2>/dev/null && pwd -P)" != "$(cd "$dir" && pwd -P)" ]; then
    echo "$dir was configured as $made for ${home:-another tree}: configuring it afresh"
    fresh=(--fresh)
  fi
fi
cmake ${fresh[@]+"${fresh[@]}"} -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DORBIK_WERROR=ON ${configure[@]+"${configure[@]}"} >/dev/null
cmake --build "$dir" -j"$(nproc)" ${targets[@]+"${targets[@]}"}
