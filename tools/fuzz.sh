#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and
# undefined-behaviour sanitizers into build-fuzz/ (or $ORBIK_FUZZ_BUILD_DIR)
# and runs each for the given number of seconds (default 60), one after the
# other, or only the targets named after the seconds:
#
#   bash tools/fuzz.sh 600                 # every target, ten minutes each
#   bash tools/fuzz.sh 120 unitreplies     # one target
#
# Each target starts from its seed corpus (tests/fuzz/corpus/<target>/) and
# keeps what it finds in build-fuzz/corpus/<target>/; a crash, hang or
# sanitizer report leaves its input in build-fuzz/findings/<target>/ and
# makes the script fail. Such an input, once mended, belongs in the seed
# corpus, where every test run replays it. Logs: build-fuzz/logs/.
# An input counts as a hang after $ORBIK_FUZZ_TIMEOUT seconds (default 25;
# the targets that build the whole window need more on a loaded machine).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
bash tools/setup.sh --fuzz
dir=${ORBIK_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIK_WERROR=ON \
  -DORBIK_FUZZ=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/targets/*.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi

# Qt is not instrumented: its own allocations at exit are not this program's
# leaks, and a crash report needs the symbols of the instrumented code only.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=72

failed=()
for target in "${targets[@]}"; do
  exe="$dir/tests/fuzz/fuzz_$target"
  [ -x "$exe" ] || { echo "no fuzz target $target" >&2; exit 2; }
  corpus="$dir/corpus/$target"
  findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings" "$dir/logs"
  log="$dir/logs/$target.log"
  echo "fuzzing $target for ${seconds}s (log: $log)"
  # A fresh HOME per run: the targets write settings and data folders.
  if sh tests/run-isolated.sh "$exe" -max_total_time="$seconds" -timeout="${ORBIK_FUZZ_TIMEOUT:-25}" -rss_limit_mb=4096 \
       -artifact_prefix="$findings/" "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E "^#[0-9]+ +DONE" "$log" | tail -1 || true
  else
    echo "FAILED: $target, see $log and $findings/" >&2
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "targets with findings: ${failed[*]}" >&2
  exit 1
fi
