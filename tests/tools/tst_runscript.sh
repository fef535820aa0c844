#!/usr/bin/env bash
# tools/run.sh and a program that starts itself again (a language, font or
# scale change): the script keeps the simulator and the Xvfb display it
# started for as long as the program, or the one it started again, runs;
# Ctrl+C, a hangup or SIGTERM ends the running program first, then those;
# the script exits with the last program's status and leaves nothing in
# the temporary folder. The program is a stand-in (relaunchstandin.cpp) that
# restarts itself through the program's own relaunch code; the reaper, the
# simulator and Xvfb are the real ones.
#   tst_runscript.sh SOURCE_DIR STANDIN REAPER SIMULATOR [SLOWDOWN]
set -u
root=$1
standin=$2
reaper=$3
simulator=$4
slowdown=${5:-1}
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
has_child() { [ -n "$(child_named "$1")" ]; }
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

mkdir -p "$work/build/src" "$work/build/tools/sim" "$work/build/tools/reaper" "$work/tmp"
ln -s "$standin" "$work/build/src/TarselOrbik"
ln -s "$reaper" "$work/build/tools/reaper/orbik-reaper"
ln -s "$simulator" "$work/build/tools/sim/orbik-sim"

# Each case: the run.sh option, how many restarts, how the last program
# ends, and the script's exit status. The endings:
#   ctrl-c    Ctrl+C (SIGINT to the script's process group, as a terminal sends it)
#   hup       a hangup to the process group, as a shell sends it when its terminal closes
#   term      SIGTERM to the script alone
#   itself    the program ends after its time
#   crash     the program aborts after its time
#   handover  Ctrl+C while the program before the last still ends, after
#             it started the last: the script has not read the new id yet
#   early     Ctrl+C as soon as the display starts, before the program may
for case in "sim,2,ctrl-c,130" "display,1,itself,0" "sim,0,ctrl-c,130" \
            "sim,1,hup,129" "display,1,hup,129" "sim,1,term,143" "display,1,term,143" \
            "display,0,hup,129" "sim,0,term,143" "display,1,crash,134" "sim,2,handover,130" \
            "display,0,early,130"; do
  IFS=, read -r mode restarts ending status <<<"$case"
  rm -f "$work/report"
  rm -rf "$work/build/sim-home"
  xvfb=""
  simulator_pid=""
  option=()
  [ "$mode" = sim ] && option=(--sim)
  behaviour=()
  case $ending in
    itself) behaviour=(STANDIN_LAST_RUNS_MS=2000) ;;
    crash) behaviour=(STANDIN_LAST_RUNS_MS=2000 STANDIN_CRASH=1) ;;
    handover) behaviour=(STANDIN_HANDOVER=1) ;;
  esac
  # A job of its own, as a terminal runs it: Ctrl+C goes to its process group.
  set -m
  env -u DISPLAY -u WAYLAND_DISPLAY ORBIK_BUILD_DIR="$work/build" ORBIK_NO_BUILD=1 \
    TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb STANDIN_REPORT="$work/report" \
    STANDIN_RESTARTS="$restarts" ${behaviour[@]+"${behaviour[@]}"} \
    bash "$root/tools/run.sh" ${option[@]+"${option[@]}"} >"$work/out" 2>&1 &
  script=$!
  set +m

  if [ "$ending" = early ]; then
    wait_for 30 has_child Xvfb || fail "no display"
    xvfb=$(child_named Xvfb)
    kill -INT -- -"$script" 2>/dev/null
  elif ! wait_for 30 reported "^start $restarts "; then
    fail "program $restarts never started"
  else
    # Everything the script started still runs under the last program.
    xvfb=$(child_named Xvfb)
    [ -n "$xvfb" ] || fail "no display under the last program"
    if [ "$mode" = sim ]; then
      simulator_pid=$(child_named orbik-sim)
      [ -n "$simulator_pid" ] || fail "no simulator under the last program"
    fi
  fi
  case $ending in
    ctrl-c | handover) kill -INT -- -"$script" 2>/dev/null ;;
    hup) kill -HUP -- -"$script" 2>/dev/null ;;
    term) kill -TERM "$script" 2>/dev/null ;;
  esac
  wait_for 30 ended || fail "the script did not end"
  wait "$script"
  rc=$?
  [ "$rc" = "$status" ] || fail "exit status $rc, not $status"

  ports=ok
  [ "$mode" = sim ] || ports=none
  if [ "$ending" != early ]; then
    for n in $(seq 0 "$restarts"); do
      reported "^start $n [0-9]* ports=$ports$" || fail "program $n did not start with ports=$ports"
    done
    by=signal
    [ "$ending" = itself ] && by=itself
    [ "$ending" = crash ] && by=crash
    reported "^end $restarts [0-9]* by=$by ports=$ports$" \
      || fail "the last program did not end by=$by with ports=$ports"
    if [ "$ending" = handover ]; then
      reported "^end $((restarts - 1)) [0-9]* by=signal ports=$ports$" \
        || fail "the program before the last did not end by=signal with ports=$ports"
    fi
  fi
  leftover=$(ls -A "$work/tmp")
  [ -z "$leftover" ] || fail "left in the temporary folder: $leftover"
  # Nothing stays behind.
  for pid in $(sed -n 's/^start [0-9]* \([0-9]*\) .*/\1/p' "$work/report" 2>/dev/null); do
    running "$pid" && fail "program $pid still runs"
  done
  [ -n "$simulator_pid" ] && running "$simulator_pid" && fail "the simulator still runs"
  [ -n "$xvfb" ] && running "$xvfb" && fail "the display still runs"
  if [ "$mode" = sim ] && [ "$ending" != early ] && ! [ -s "$work/build/sim-home/orbik-sim.log" ]; then
    fail "no simulator log in the demo's folder"
  fi
  [ "$failures" = 0 ] || { cat "$work/out"; cat "$work/report" 2>/dev/null; leftovers; break; }
  echo "PASS: $case"
done

rm -rf "$work"
[ "$failures" = 0 ]
