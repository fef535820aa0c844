#!/usr/bin/env bash
# tools/run.sh and a program that starts itself again (a language, font or
# scale change): the script keeps the simulator and the Xvfb display it
# started for as long as the program, or the one it started again, runs;
# Ctrl+C, a hangup or SIGTERM ends the running program first, then those;
# the script exits with the last program's status and leaves nothing in
# the temporary folder. The program is a stand-in (relaunchstandin.cpp) that
# restarts itself through the program's own relaunch code; the reaper, the
# simulator and Xvfb are the real ones, save in the cases that force the
# timing of the script's reads with a stand-in reaper (reaperstandin.cpp),
# and one with the reaper built to be late with the first program's id.
# Each case has a time limit: one that runs out fails, and what the case
# started is killed.
#   tst_runscript.sh SOURCE_DIR STANDIN REAPER REAPER_STANDIN REAPER_DELAYED SIMULATOR [SLOWDOWN]
set -u
root=$1
standin=$2
reaper=$3
reaper_standin=$4
reaper_delayed=$5
simulator=$6
slowdown=${7:-1}
work=$(mktemp -d "${TMPDIR:-/tmp}/orbik-runscript.XXXXXX")
# A case's limit, its own waits included (two of them take up to 30 s).
case_limit=$((90 * slowdown))
xvfb_program=$(command -v Xvfb)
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
# Whether a child of this shell still runs (its id, once it has ended, may
# be another process's). Its state and parent come from one line read at
# once: the status file read line by line is made again at each read, and a
# state that changed in between (sleeping, running) shifts the lines, so the
# parent's line could be missed and a running child pass for ended.
child_runs() {
  local stat="" rest
  kill -0 "$1" 2>/dev/null || return 1
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  rest=${stat##*) }
  [ "${rest%% *}" != Z ] || return 1
  rest=${rest#* }
  [ "${rest%% *}" = "$BASHPID" ]
}
# Whether PID still runs PROGRAM.
runs() { running "$1" && [ "/proc/$1/exe" -ef "$2" ]; }

# Waits up to SECONDS (scaled) for a condition.
wait_for() {
  local deadline=$((SECONDS + $1 * slowdown))
  shift
  while [ "$SECONDS" -lt "$deadline" ]; do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  "$@"
}
reported() { grep -q "$1" "$work/report" 2>/dev/null; }
ended() { ! child_runs "$script"; }

# PID and every process under it, a parent before its children.
family() {
  local child
  echo "$1"
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do family "$child"; done
}

# Kills what a case started: all that runs under PID, a child of this shell
# (the case, or the script it started), and the programs, the reaper, the
# simulator and the display wherever they are now (a reaper or a script
# that ended before them leaves them to init). Each is stopped first, so that none starts another
# while they are looked for. The display goes last, with a SIGTERM: it
# removes its lock file and socket.
stop_case() {
  local pid found=() displays=()
  for _ in 1 2; do
    if child_runs "$1"; then
      for pid in $(family "$1"); do
        if runs "$pid" "$xvfb_program"; then
          displays+=("$pid")
        else
          kill -STOP "$pid" 2>/dev/null && found+=("$pid")
        fi
      done
    fi
    for pid in $(sed -n 's/^start [0-9]* \([0-9]*\) .*/\1/p' "$work/report" 2>/dev/null); do
      runs "$pid" "$standin" && kill -STOP "$pid" 2>/dev/null && found+=("$pid")
    done
    while read -r pid; do
      if runs "$pid" "$xvfb_program"; then
        displays+=("$pid")
      elif runs "$pid" "$simulator" || runs "$pid" "$reaper" || runs "$pid" "$reaper_standin" \
        || runs "$pid" "$reaper_delayed"; then
        kill -STOP "$pid" 2>/dev/null && found+=("$pid")
      fi
    done 2>/dev/null <"$work/found"
  done
  [ "${#found[@]}" = 0 ] || kill -KILL "${found[@]}" 2>/dev/null
  for pid in ${displays[@]+"${displays[@]}"}; do
    kill -TERM "$pid" 2>/dev/null
    wait_for 5 display_gone "$pid" || kill -KILL "$pid" 2>/dev/null
  done
}
display_gone() { ! runs "$1" "$xvfb_program"; }

mkdir -p "$work/build/src" "$work/build/tools/sim" "$work/build/tools/reaper" "$work/tmp"
ln -s "$standin" "$work/build/src/TarselOrbik"
ln -s "$simulator" "$work/build/tools/sim/orbik-sim"

# One case, in a shell of its own (see below): exits with 1 when it fails.
#   run_case MODE,RESTARTS,ENDING,STATUS
run_case() {
  case=$1
  local mode restarts ending status xvfb="" simulator_pid="" option=() behaviour=() rc n by pid
  IFS=, read -r mode restarts ending status <<<"$case"
  [ "$mode" = sim ] && option=(--sim)
  case $ending in
    itself) behaviour=(STANDIN_LAST_RUNS_MS=2000) ;;
    crash) behaviour=(STANDIN_LAST_RUNS_MS=2000 STANDIN_CRASH=1) ;;
    handover) behaviour=(STANDIN_HANDOVER=1) ;;
    behind) behaviour=(STANDIN_HANDOVER=1 STANDIN_FIRST_LINGERS=1) ;;
    status-race) behaviour=(STANDIN_LAST_RUNS_MS=2000 REAPER_STANDIN_HOLDS=status) ;;
    id-race) behaviour=(STANDIN_LAST_RUNS_MS=2000 STANDIN_CRASH=1 REAPER_STANDIN_HOLDS=id) ;;
    late-id) behaviour=(REAPER_ID_DELAY_MS=$((8000 * slowdown))) ;;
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
    echo "$xvfb" >>"$work/found"
    kill -INT -- -"$script" 2>/dev/null
  elif ! wait_for 30 reported "^start $restarts "; then
    fail "program $restarts never started"
  else
    # The reaper, for stop_case (it may outlive the script).
    child_named orbik-reaper >>"$work/found"
    # Everything the script started still runs under the last program.
    xvfb=$(child_named Xvfb)
    echo "$xvfb" >>"$work/found"
    [ -n "$xvfb" ] || fail "no display under the last program"
    if [ "$mode" = sim ]; then
      simulator_pid=$(child_named orbik-sim)
      echo "$simulator_pid" >>"$work/found"
      [ -n "$simulator_pid" ] || fail "no simulator under the last program"
    fi
  fi
  case $ending in
    ctrl-c | handover | behind | late-id) kill -INT -- -"$script" 2>/dev/null ;;
    hup) kill -HUP -- -"$script" 2>/dev/null ;;
    term) kill -TERM "$script" 2>/dev/null ;;
  esac
  if wait_for 30 ended; then
    wait "$script"
    rc=$?
    [ "$rc" = "$status" ] || fail "exit status $rc, not $status"
  else
    fail "the script did not end"
    stop_case "$script"
    wait "$script"
  fi

  ports=ok
  [ "$mode" = sim ] || ports=none
  if [ "$ending" != early ]; then
    for n in $(seq 0 "$restarts"); do
      reported "^start $n [0-9]* ports=$ports$" || fail "program $n did not start with ports=$ports"
    done
    by=signal
    case $ending in
      itself | status-race) by=itself ;;
      crash | id-race) by=crash ;;
    esac
    reported "^end $restarts [0-9]* by=$by ports=$ports$" \
      || fail "the last program did not end by=$by with ports=$ports"
    if [ "$ending" = handover ] || [ "$ending" = behind ]; then
      reported "^end $((restarts - 1)) [0-9]* by=signal ports=$ports$" \
        || fail "the program before the last did not end by=signal with ports=$ports"
    fi
  fi
  leftover=$(ls -A "$work/tmp")
  [ -z "$leftover" ] || fail "left in the temporary folder: $leftover"
  # Nothing stays behind.
  for pid in $(sed -n 's/^start [0-9]* \([0-9]*\) .*/\1/p' "$work/report" 2>/dev/null); do
    runs "$pid" "$standin" && fail "program $pid still runs"
  done
  [ -n "$simulator_pid" ] && runs "$simulator_pid" "$simulator" && fail "the simulator still runs"
  [ -n "$xvfb" ] && runs "$xvfb" "$xvfb_program" && fail "the display still runs"
  if [ "$mode" = sim ] && [ "$ending" != early ] && ! [ -s "$work/build/sim-home/orbik-sim.log" ]; then
    fail "no simulator log in the demo's folder"
  fi
  if [ "$failures" != 0 ]; then
    cat "$work/out"
    cat "$work/report" 2>/dev/null
    stop_case "$script"
    exit 1
  fi
  echo "PASS: $case"
}

# Each case: the run.sh option, how many restarts, how the last program
# ends, and the script's exit status. The endings:
#   ctrl-c       Ctrl+C (SIGINT to the script's process group, as a terminal sends it)
#   hup          a hangup to the process group, as a shell sends it when its terminal closes
#   term         SIGTERM to the script alone
#   itself       the program ends after its time
#   crash        the program aborts after its time
#   handover     Ctrl+C while the program before the last still ends, after
#                it started the last: the script has not read the new id yet
#   behind       as handover, but the first program ends only once the last
#                has started: both restarts come while the script still
#                waits for the first, and the one between must get the
#                Ctrl+C too
#   early        Ctrl+C as soon as the display starts, before the program may
#   status-race  the program ends after its time; the stand-in reaper writes
#                its status and reaps it while the script reads the status
#                file (between that read and the script's check that the
#                program is gone)
#   id-race      the program aborts after its time; the stand-in reaper
#                writes its id and status and ends while the script reads
#                the id file, before any id was there (between that read and
#                the script's check that the reaper is gone)
#   late-id      Ctrl+C, as ctrl-c, with the reaper built to wait 8 s before
#                it writes the first program's id: a program that ran in the
#                meantime would restart first, and its restart pass for the
#                first program, which got the terminal's Ctrl+C
# Each runs in a shell of its own, for at most case_limit seconds: one that
# takes longer fails, and what it started is killed. The others still run.
failed=0
for case in "sim,2,ctrl-c,130" "display,1,itself,0" "sim,0,ctrl-c,130" \
            "sim,1,hup,129" "display,1,hup,129" "sim,1,term,143" "display,1,term,143" \
            "display,0,hup,129" "sim,0,term,143" "display,1,crash,134" "sim,2,handover,130" \
            "display,2,behind,130" "display,0,early,130" "display,0,status-race,0" "display,0,id-race,134" \
            "display,1,late-id,130"; do
  rm -f "$work/report" "$work/found" "$work/out"
  rm -rf "$work/build/sim-home" "$work/tmp"
  mkdir "$work/tmp"
  used=$reaper
  [[ $case = *-race,* ]] && used=$reaper_standin
  [[ $case = *,late-id,* ]] && used=$reaper_delayed
  ln -sfn "$used" "$work/build/tools/reaper/orbik-reaper"
  run_case "$case" &
  runner=$!
  deadline=$((SECONDS + case_limit))
  while [ "$SECONDS" -lt "$deadline" ] && child_runs "$runner"; do sleep 0.1; done
  if child_runs "$runner"; then
    echo "FAIL: $case: not done within $case_limit s"
    stop_case "$runner"
    cat "$work/out" 2>/dev/null
    cat "$work/report" 2>/dev/null
  fi
  wait "$runner" || failed=$((failed + 1))
done

rm -rf "$work"
[ "$failed" = 0 ]
