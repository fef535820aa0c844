#!/usr/bin/env bash
# Builds and starts the application; without a display it runs under Xvfb.
#   bash tools/run.sh          the units plugged into this machine
#   bash tools/run.sh --sim    two simulated units (96 and 32 I/O) instead;
#                              the simulator stops when the application ends
# Other arguments go to the application.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--sim" ]; then sim=1; else args+=("$arg"); fi
done
# Only what runs: the program, and the simulator with --sim (the tests,
# benchmarks and tools are for tools/test.sh).
if [ "$sim" = 1 ]; then
  bash tools/build.sh --target TarselOrbik --target orbik-sim
else
  bash tools/build.sh --target TarselOrbik
fi
dir="${ORBIK_BUILD_DIR:-build}"
app="$dir/src/TarselOrbik"

launch() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1440x900x24" "$app" ${args[@]+"${args[@]}"}
  else
    "$app" ${args[@]+"${args[@]}"}
  fi
}

if [ "$sim" = 0 ]; then
  launch
  exit $?
fi

log=$(mktemp "${TMPDIR:-/tmp}/orbik-sim.XXXXXX.log")
"$dir/tools/sim/orbik-sim" --unit 96:ZO0001 --unit 32:OR0002 >"$log" 2>&1 &
simpid=$!
trap 'kill "$simpid" 2>/dev/null; wait "$simpid" 2>/dev/null || true' EXIT
ports=""
for _ in $(seq 100); do
  ports=$(sed -n "s/^export ORBIK_EXTRA_PORTS='\(.*\)'$/\1/p" "$log")
  [ -n "$ports" ] && break
  if ! kill -0 "$simpid" 2>/dev/null; then
    echo "orbik-sim ended:" >&2; cat "$log" >&2; exit 1
  fi
  sleep 0.1
done
if [ -z "$ports" ]; then
  echo "orbik-sim printed no ports; its output is in $log" >&2
  exit 1
fi
echo "Simulated units: ZO0001 (96 I/O), OR0002 (32 I/O); their command log: $log"
export ORBIK_EXTRA_PORTS="$ports"
launch
