#!/usr/bin/env bash
# Builds and starts the application; without a display it runs under Xvfb.
#   bash tools/run.sh          the units plugged into this machine
#   bash tools/run.sh --sim    two simulated units (96 and 32 I/O) instead;
#                              the simulator stops when the application ends,
#                              and what the demo stores stays in build/sim-home
# Other arguments go to the application. Ctrl+C, a hangup (the terminal
# closing) or a SIGTERM ends the application as its close button does (the
# units get their close commands); the simulator and the display this script
# started stop after it. When the application starts itself again (a
# language, font or scale change), the script waits for the new process as
# it did for the first, and those signals end that one. The script exits
# with the last application's status (128 plus the signal after one of
# those signals).
# ORBIK_NO_BUILD=1 runs what the build folder holds without building it.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--sim" ]; then sim=1; else args+=("$arg"); fi
done
# Only what runs: the program and its reaper, and the simulator with --sim
# (the tests, benchmarks and tools are for tools/test.sh).
if [ "${ORBIK_NO_BUILD:-}" = 1 ]; then
  :
elif [ "$sim" = 1 ]; then
  bash tools/build.sh --target TarselOrbik --target orbik-reaper --target orbik-sim
else
  bash tools/build.sh --target TarselOrbik --target orbik-reaper
fi
dir="${ORBIK_BUILD_DIR:-build}"
app="$dir/src/TarselOrbik"
reaper="$dir/tools/reaper/orbik-reaper"
# Only the application gets the name of the id file, and only ours.
unset ORBIK_RELAUNCH_PID_FILE

# Messages never end the script: after a hangup the terminal is gone.
say() { echo "$@" 2>/dev/null || true; }

# What this script starts besides the application, stopped as it ends. The
# simulator and the display run in sessions of their own: Ctrl+C in the
# terminal reaches the application alone, which still needs the display and
# the units while it sends the units their close commands.
started=()
# The script's own folder (only it may write there): the id file, where the
# reaper writes the first application's id and every restart appends its new
# process's id, the statuses of the processes that ended, and the display's
# number. It goes on every way out.
run=""
program="" # the application the script waits for now
stop_started() {
  local pid
  # Whatever ends the script, the application ends first.
  if [ -n "$program" ] && running "$program"; then
    kill -TERM "$program" 2>/dev/null || true
    wait_gone "$program"
  fi
  for pid in ${started[@]+"${started[@]}"}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$run" ]; then rm -rf "$run"; fi
}
trap stop_started EXIT

# A Ctrl+C, a hangup or a SIGTERM is passed on to the application the script
# waits for, and to every restart of it that starts later (one may be on its
# way: the script reads its id only once the old application has ended).
# The first application shares the terminal's process group and gets a
# Ctrl+C from the terminal itself; a hangup reaches it as SIGTERM (the
# reaper starts it with hangups ignored). Before the application starts the
# script simply ends.
launched=0
signalled=0  # 128 plus the signal that came
passing=""   # what the application gets for it: INT or TERM
first=""     # the first application's id
first_told=0 # whether the first application got the Ctrl+C from the terminal
on_signal() {
  signalled=$((128 + $1))
  if [ "$launched" = 0 ]; then exit "$signalled"; fi
  passing=TERM
  if [ "$1" = 2 ]; then
    passing=INT
    # Once it runs: a Ctrl+C just as it started may have come before it did.
    [ -n "$program" ] && first_told=1
  fi
  pass_signal
}
pass_signal() {
  if [ -z "$passing" ] || [ -z "$program" ]; then return 0; fi
  if [ "$passing" = INT ] && [ "$program" = "$first" ] && [ "$first_told" = 1 ]; then return 0; fi
  kill -"$passing" "$program" 2>/dev/null || true
}
trap 'on_signal 1' HUP
trap 'on_signal 2' INT
trap 'on_signal 15' TERM
run=$(mktemp -d "${TMPDIR:-/tmp}/orbik-run.XXXXXX")
idfile="$run/pid"
statusfile="$run/status"

# Only builtins from here to the application's end, save for sleep: a
# Ctrl+C reaches every process in the terminal's process group, a helper of
# this script's (cat, tr, the subshell of a command substitution) too, and a
# read it broke would pass for the application's end or for no restart.

# Whether the process runs (a zombie no longer does).
running() {
  local stat=""
  kill -0 "$1" 2>/dev/null || return 1
  read -r stat 2>/dev/null <"/proc/$1/stat" || true
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}
pause() { sleep "$1" || true; }
wait_gone() {
  while running "$1"; do pause 0.2; done
}

# A display of our own on the first free number (Xvfb writes the number once
# it takes connections). It must not reset when its last client leaves: a
# restarted application connects just after the old one has gone.
start_display() {
  local number=""
  setsid Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp -noreset 3>"$run/display" \
    >/dev/null 2>&1 &
  started+=($!)
  for _ in {1..300}; do
    read -r number 2>/dev/null <"$run/display" || true
    [ -n "$number" ] && break
    if ! kill -0 "${started[-1]}" 2>/dev/null; then break; fi
    pause 0.1
  done
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$number"
  say "Started Xvfb on display :$number (a screenshot: DISPLAY=:$number import -window root shot.png)"
}

# The status of the process that ended, as the reaper wrote it before it
# reaped the process: while it is still a zombie, the line may not be there.
# Whether the process (or the reaper) is gone is asked before the file is
# read: the reaper writes the line before it reaps the process, and ends
# only after its last, so a read after either is gone finds the line. Read
# the other way round, the line could come and the process go between the
# read and the check, and the status would be lost.
read_status() {
  local pid status gone
  while :; do
    gone=0
    if ! kill -0 "$1" 2>/dev/null || ! running "$2"; then gone=1; fi
    # No file yet while the first process to end is still a zombie: a
    # redirection that fails would end the script under set -e.
    while read -r pid status; do
      if [ "$pid" = "$1" ]; then last_status=$status; return; fi
    done 2>/dev/null <"$statusfile" || true
    if [ "$gone" = 1 ]; then break; fi
    pause 0.05
  done
  last_status=1
}

# Waits for the application and then for each restart in turn: every one
# appends the id of the process it started before it ends. More than one may
# be there by the time an older process has ended (it took a while to close,
# its restart restarted too): each is followed in turn, so each gets the
# signals. Sets last_status.
last_status=0
follow() {
  local ids=() followed=0 last="" reaperpid=$1 reaper_gone
  while :; do
    # The reaper writes the first id before it can end. Whether it has ended
    # is asked before the file is read, as in read_status: if it had, an
    # empty file means it wrote none.
    reaper_gone=0
    running "$reaperpid" || reaper_gone=1
    ids=()
    mapfile -t ids 2>/dev/null <"$idfile" || true
    if [ "${#ids[@]}" -le "$followed" ]; then
      # The reaper has not written the first id yet.
      if [ "$followed" = 0 ] && [ "$reaper_gone" = 0 ]; then
        pause 0.05
        continue
      fi
      break
    fi
    last=${ids[$followed]}
    followed=$((followed + 1))
    program=$last
    if [ -z "$first" ]; then
      first=$last
    else
      say "The application started itself again (process $last)"
    fi
    pass_signal
    wait_gone "$last"
  done
  program=""
  if [ -n "$last" ]; then
    read_status "$last" "$reaperpid"
  else
    wait "$reaperpid" || last_status=$?
  fi
}

launch() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    start_display
  fi
  if [ ! -x "$reaper" ]; then
    echo "$reaper is missing: build it (bash tools/build.sh --target orbik-reaper)" >&2
    exit 1
  fi
  local reaperpid
  # From here on a signal waits for the application (a Ctrl+C just now may
  # have come before it started: it is passed on).
  launched=1
  ORBIK_RELAUNCH_PID_FILE="$idfile" "$reaper" "$statusfile" "$app" ${args[@]+"${args[@]}"} &
  reaperpid=$!
  started=("$reaperpid" ${started[@]+"${started[@]}"})
  follow "$reaperpid"
  if [ "$signalled" != 0 ]; then exit "$signalled"; fi
  exit "$last_status"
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
for _ in {1..300}; do
  ports=$(sed -n "s/^export ORBIK_EXTRA_PORTS='\(.*\)'$/\1/p" "$log" 2>/dev/null) || true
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
say "Simulated units: ZO0001 (96 I/O), OR0002 (32 I/O); their command log: $log"
export ORBIK_EXTRA_PORTS="$ports"
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
say "The demo keeps its settings, routings and hardware lists in $home"
launch
