#!/usr/bin/env bash
# tools/run.sh and a program that starts itself again (a language, font or
# scale change): the script keeps the simulator and the Xvfb display it
# started for as long as the program, or the one it started again, runs, and
# Ctrl+C still ends the running program first, then those. The program is a
# stand-in (relaunchstandin.cpp) that restarts itself through the program's
# own relaunch code; the simulator and Xvfb are the real ones.
#   tst_runscript.sh SOURCE_DIR STANDIN SIMULATOR [SLOWDOWN]
set -u
root=$1
standin=$2
simulator=$3
slowdown=${4:-1}
work=$(mktemp -d "${TMPDIR:-/tmp}/orbik-runscript.XXXXXX")
failures=0

fail() {
  echo "FAIL: $case: $*"
  failures=$((failures + 1))
}

# The process the script started as NAME (its child), if any.
child_named() {
  local child comm
  for child in $(cat /proc/"$script"/task/*/children 2>/dev/null); do
    read -r comm 2>/dev/null <"/proc/$child/comm" && [ "$comm" = "$1" ] && echo "$child"
  done
}
running() {
  local stat
  kill -0 "$1" 2>/dev/null || return 1
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}

# Waits up to SECONDS (scaled) for a condition.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * slowdown * 10))
  while [ "$tries" -gt 0 ]; do
    if "$@"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  "$@"
}
reported() { grep -q "$1" "$work/report" 2>/dev/null; }
ended() { ! running "$script"; }

# Ends whatever a failed case left running: the script, the stand-ins, the
# simulator, the display.
leftovers() {
  local pid
  kill -TERM -- -"$script" 2>/dev/null
  for pid in $(sed -n 's/^start [0-9]* \([0-9]*\) .*/\1/p' "$work/report" 2>/dev/null) \
             $simulator_pid $xvfb; do
    kill -KILL "$pid" 2>/dev/null
  done
}

mkdir -p "$work/build/src" "$work/build/tools/sim"
ln -s "$standin" "$work/build/src/TarselOrbik"
ln -s "$simulator" "$work/build/tools/sim/orbik-sim"

# Each case: the run.sh option, how many restarts, how the last program
# ends (ctrl-c, or after its time), and the script's exit status.
for case in "sim,2,ctrl-c,130" "display,1,itself,0" "sim,0,ctrl-c,130"; do
  IFS=, read -r mode restarts ending status <<<"$case"
  rm -f "$work/report"
  rm -rf "$work/build/sim-home"
  xvfb=""
  simulator_pid=""
  option=()
  [ "$mode" = sim ] && option=(--sim)
  lastruns=""
  [ "$ending" = itself ] && lastruns=2000
  # A job of its own, as a terminal runs it: Ctrl+C goes to its process group.
  set -m
  env -u DISPLAY -u WAYLAND_DISPLAY ORBIK_BUILD_DIR="$work/build" ORBIK_NO_BUILD=1 \
    QT_QPA_PLATFORM=xcb STANDIN_REPORT="$work/report" STANDIN_RESTARTS="$restarts" \
    ${lastruns:+STANDIN_LAST_RUNS_MS=$lastruns} \
    bash "$root/tools/run.sh" ${option[@]+"${option[@]}"} >"$work/out" 2>&1 &
  script=$!
  set +m

  if ! wait_for 30 reported "^start $restarts "; then
    fail "program $restarts never started"
  fi
  # Everything the script started still runs under the last program.
  xvfb=$(child_named Xvfb)
  [ -n "$xvfb" ] || fail "no display under the last program"
  if [ "$mode" = sim ]; then
    simulator_pid=$(child_named orbik-sim)
    [ -n "$simulator_pid" ] || fail "no simulator under the last program"
  fi
  [ "$ending" = ctrl-c ] && kill -INT -- -"$script" 2>/dev/null
  wait_for 30 ended || fail "the script did not end"
  wait "$script"
  rc=$?
  [ "$rc" = "$status" ] || fail "exit status $rc, not $status"

  ports=ok
  [ "$mode" = sim ] || ports=none
  for n in $(seq 0 "$restarts"); do
    reported "^start $n [0-9]* ports=$ports$" || fail "program $n did not start with ports=$ports"
  done
  by=signal
  [ "$ending" = itself ] && by=itself
  reported "^end $restarts [0-9]* by=$by ports=$ports$" \
    || fail "the last program did not end by=$by with ports=$ports"
  # Nothing stays behind.
  for pid in $(sed -n 's/^start [0-9]* \([0-9]*\) .*/\1/p' "$work/report" 2>/dev/null); do
    running "$pid" && fail "program $pid still runs"
  done
  [ -n "$simulator_pid" ] && running "$simulator_pid" && fail "the simulator still runs"
  [ -n "$xvfb" ] && running "$xvfb" && fail "the display still runs"
  if [ "$mode" = sim ] && ! [ -s "$work/build/sim-home/orbik-sim.log" ]; then
    fail "no simulator log in the demo's folder"
  fi
  [ "$failures" = 0 ] || { cat "$work/out"; cat "$work/report" 2>/dev/null; leftovers; break; }
  echo "PASS: $case"
done

rm -rf "$work"
[ "$failures" = 0 ]
