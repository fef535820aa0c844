#!/usr/bin/env bash
# Builds and starts the application; without a display it runs under Xvfb.
#   bash tools/run.sh          the units plugged into this machine
#   bash tools/run.sh --sim    two simulated units (96 and 32 I/O) instead;
#                              the simulator stops when the application ends,
#                              and what the demo stores stays in build/sim-home
# Other arguments go to the application. Ctrl+C ends the application as its
# close button does (the units get their close commands); the simulator and
# the display this script started stop after it. When the application starts
# itself again (a language, font or scale change), the script waits for the
# new process as it did for the first, and Ctrl+C ends that one.
# ORBIK_NO_BUILD=1 runs what the build folder holds without building it.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--sim" ]; then sim=1; else args+=("$arg"); fi
done
# Only what runs: the program, and the simulator with --sim (the tests,
# benchmarks and tools are for tools/test.sh).
if [ "${ORBIK_NO_BUILD:-}" = 1 ]; then
  :
elif [ "$sim" = 1 ]; then
  bash tools/build.sh --target TarselOrbik --target orbik-sim
else
  bash tools/build.sh --target TarselOrbik
fi
dir="${ORBIK_BUILD_DIR:-build}"
app="$dir/src/TarselOrbik"

# What this script starts besides the application, stopped as it ends. Each
# runs in a session of its own: Ctrl+C in the terminal reaches the
# application alone, which still needs the display and the units while it
# sends the units their close commands.
started=()
# A restart of the application writes the new process's id here.
pidfile=$(mktemp "${TMPDIR:-/tmp}/orbik-run.XXXXXX")
stop_started() {
  local pid
  for pid in ${started[@]+"${started[@]}"}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -f "$pidfile"
}
trap stop_started EXIT
# Ctrl+C while the application runs: the application ends itself first (the
# shell waits for it), then the script ends. A restarted application runs in
# a session of its own, out of the terminal's reach: the script passes the
# Ctrl+C on and waits for it to end.
launched=0
interrupted=0
following=""
interrupt() {
  if [ "$launched" = 0 ]; then exit 130; fi
  interrupted=1
  if [ -n "$following" ]; then kill -INT "$following" 2>/dev/null || true; fi
}
trap interrupt INT

# A display of our own on the first free number (Xvfb writes the number once
# it takes connections).
start_display() {
  local numberfile number=""
  numberfile=$(mktemp "${TMPDIR:-/tmp}/orbik-display.XXXXXX")
  setsid Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
  started+=($!)
  for _ in $(seq 100); do
    number=$(tr -dc 0-9 <"$numberfile")
    [ -n "$number" ] && break
    if ! kill -0 "${started[-1]}" 2>/dev/null; then break; fi
    sleep 0.1
  done
  rm -f "$numberfile"
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$number"
  echo "Started Xvfb on display :$number (a screenshot: DISPLAY=:$number import -window root shot.png)"
}

# Whether the process runs (a zombie no longer does: nothing may reap it
# soon where no init process does).
running() {
  local stat
  kill -0 "$1" 2>/dev/null || return 1
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}

# Waits for each restart of the application in turn: every one writes the
# id of the process it started before it ends.
follow_restarts() {
  local pid last=""
  while :; do
    pid=$(tr -dc 0-9 <"$pidfile")
    if [ -z "$pid" ] || [ "$pid" = "$last" ] || ! running "$pid"; then return 0; fi
    last=$pid
    following=$pid
    echo "The application started itself again (process $pid)"
    if [ "$interrupted" = 1 ]; then kill -INT "$pid" 2>/dev/null || true; fi
    # A Ctrl+C ends the sleep (the trap passes it on), not the wait.
    while running "$pid"; do sleep 0.2 || true; done
    following=""
  done
}

launch() {
  local status=0
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    start_display
  fi
  launched=1
  ORBIK_RELAUNCH_PID_FILE="$pidfile" "$app" ${args[@]+"${args[@]}"} || status=$?
  follow_restarts
  if [ "$interrupted" = 1 ]; then exit 130; fi
  exit "$status"
}

if [ "$sim" = 0 ]; then
  launch
fi

# The demo's settings, stored routings, hardware lists and the simulator's
# log stay in a folder of its own: the simulated units' serial numbers never
# reach the studio's real setup, and a demo run starts from the demo's own
# last state. HOME stays, for the display's credentials.
mkdir -p "$dir/sim-home/config" "$dir/sim-home/data" "$dir/sim-home/cache"
home=$(cd "$dir/sim-home" && pwd)
log="$home/orbik-sim.log"
setsid "$dir/tools/sim/orbik-sim" --unit 96:ZO0001 --unit 32:OR0002 >"$log" 2>&1 &
simpid=$!
started+=("$simpid")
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
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
echo "The demo keeps its settings, routings and hardware lists in $home"
launch
