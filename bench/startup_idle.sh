#!/usr/bin/env bash
# Start-up and idle cost of a tray program on a private X server with a tray host:
#   start-up   time from exec to the icon docked, median of 5 runs (polled every 10 ms), and
#              the time its threads spent on a CPU until then, which a loaded machine
#              changes less than the elapsed time
#   memory     VmRSS and VmHWM 5 s after the icon docked
#   idle       context switches of all its threads (each one a wake-up) and CPU time over
#              IDLE_SECONDS (default 300) of leaving it alone
# Usage: startup_idle.sh PROGRAM [IDLE_SECONDS]
# STARTUP_RUNS sets the number of start-up runs (default 5).
# The database for Tolmeras is made fresh from database/agenda_pessoal.sql (or $SCHEMA).
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 PROGRAM [IDLE_SECONDS]" >&2
    exit 2
fi
APP=$(readlink -f "$1")
IDLE_SECONDS=${2:-300}
SCHEMA=$(readlink -f "${SCHEMA:-$(dirname "$0")/../database/agenda_pessoal.sql}")
RUNS=${STARTUP_RUNS:-5}
[ -x "$APP" ] || {
    echo "not an executable: $1" >&2
    exit 2
}
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || {
    echo "STARTUP_RUNS is a positive whole number: $RUNS" >&2
    exit 2
}
[[ $IDLE_SECONDS =~ ^[1-9][0-9]*$ ]] || {
    echo "IDLE_SECONDS is a positive whole number of seconds: $IDLE_SECONDS" >&2
    exit 2
}
source "$(dirname "$0")/../tests/e2e/lib.sh"
# An interrupted run must still end everything it started: leave through the EXIT trap.
trap 'exit 130' INT TERM

forget_pid() {  # a pid reaped by us must not be killed again at exit: it may be reused
    local p kept=()
    for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
    pids=("${kept[@]}")
}
stop_app() {
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    forget_pid "$APP_PID"
    poll undocked || {
        echo "the icon of run $run stayed after the program ended" >&2
        exit 1
    }
}
# Starting a process costs tens of ms on some machines, too much for a 10 ms poll: one
# xdotool reads the probes from a pipe, each a 10 ms sleep, a search for the program's
# visible windows and a line that ends the answer.
start_probe() {
    coproc PROBE { exec xdotool - 2>/dev/null; }
    probe_pid=$PROBE_PID  # bash unsets PROBE_PID as soon as the coprocess ends
    pids+=("$probe_pid")
}
stop_probe() {
    kill "$probe_pid" 2>/dev/null
    wait "$probe_pid" 2>/dev/null
    forget_pid "$probe_pid"
}
# Waits 10 ms, then sets VISIBLE to the number of the program's mapped windows.
probe() {
    local line
    printf 'sleep 0.01\nsearch --onlyvisible --classname ^%s$\ngetmouselocation\n' "$CLS" \
        >&"${PROBE[1]}"
    VISIBLE=0
    while read -r -t 5 line <&"${PROBE[0]}"; do
        [[ $line == x:* ]] && return 0
        VISIBLE=$((VISIBLE + 1))
    done
    echo "the xdotool probe does not answer" >&2
    exit 1
}
# Starts the program and waits for its icon; STARTUP is the time taken, in tenths of a ms,
# and STARTCPU the time its threads were on a CPU until then, in µs.
# The icon's window is mapped only once the tray has embedded it; the slower full check
# that a mapped window is the icon runs after the time is taken.
start_app() {
    local t0 t1
    t0=${EPOCHREALTIME/[.,]/}  # in µs, read without starting a subshell
    "$APP" >"$WORK/app-$run.log" 2>&1 &
    APP_PID=$!
    pids+=("$APP_PID")
    while true; do
        probe
        t1=${EPOCHREALTIME/[.,]/}
        [ "$VISIBLE" -gt 0 ] && docked && break
        if ! running "$APP_PID" || [ $((t1 - t0)) -gt 30000000 ]; then
            echo "run $run: the icon did not dock (log: $WORK/app-$run.log, kept when E2E_OUT is set)" >&2
            return 1
        fi
    done
    STARTUP=$(((t1 - t0) / 100))
    STARTCPU=$(oncpu_us "$APP_PID")
}
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }

# Wake-ups so far: context switches of the threads alive now (those of ended threads are lost).
switches() {
    awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s + 0}' \
        /proc/"$1"/task/*/status 2>/dev/null
}
# CPU time so far, in clock ticks: utime + stime of the whole process (ended threads included).
cpu_ticks() {
    local stat
    read -r stat <"/proc/$1/stat"
    # shellcheck disable=SC2086  # split the fields after "pid (comm) "
    set -- ${stat##*) }
    echo $((${12} + ${13}))
}
# Time on a CPU so far, in microseconds, of the threads alive now (finer than clock ticks).
oncpu_us() { awk '{s += $1} END {printf "%d\n", s / 1000}' /proc/"$1"/task/*/schedstat 2>/dev/null; }
status_kb() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
threads() { find "/proc/$1/task" -mindepth 1 -maxdepth 1 | wc -l; }

start_display

# Start-up: runs 1..RUNS are stopped before the next; the last one stays for the rest.
start_probe
times=()
cpus=()
for run in $(seq "$RUNS"); do
    [ "$run" -eq 1 ] || stop_app
    start_app || exit 1
    times+=("$STARTUP")
    cpus+=("$((STARTCPU / 100))")
done
stop_probe
median_of() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
median=$(median_of "${times[@]}")

sleep 5
running "$APP_PID" || {
    echo "the program ended after start-up (log: $WORK/app-$run.log, kept when E2E_OUT is set)" >&2
    exit 1
}
rss=$(status_kb "$APP_PID" VmRSS)
hwm=$(status_kb "$APP_PID" VmHWM)

# Idle: nothing touches the program's windows; samples are read from /proc only.
tick_ms=$((1000 / $(getconf CLK_TCK)))
sw0=$(switches "$APP_PID")
cpu0=$(cpu_ticks "$APP_PID")
on0=$(oncpu_us "$APP_PID")
thr0=$(threads "$APP_PID")
per_minute=()
prev=$sw0
left=$IDLE_SECONDS
while [ "$left" -gt 0 ]; do
    step=$((left < 60 ? left : 60))
    sleep "$step" &
    pids+=($!)
    wait $!
    forget_pid $!
    left=$((left - step))
    running "$APP_PID" || {
        echo "the program ended while idle (log: $WORK/app-$run.log, kept when E2E_OUT is set)" >&2
        exit 1
    }
    cur=$(switches "$APP_PID")
    per_minute+=($((cur - prev)))
    prev=$cur
done
sw1=$(switches "$APP_PID")
cpu1=$(cpu_ticks "$APP_PID")
on1=$(oncpu_us "$APP_PID")
thr1=$(threads "$APP_PID")

row() { printf '%-44s %s%s\n' "$1" "$2" "${3:+ $3}"; }
echo "# $(basename "$APP"): start-up over $RUNS runs, then $IDLE_SECONDS s idle"
row "start-up to icon docked, median" "$(tenths "$median")" ms
each=()
for t in "${times[@]}"; do each+=("$(tenths "$t")"); done
row "start-up, each run" "${each[*]}" ms
row "time on CPU to icon docked, median" "$(tenths "$(median_of "${cpus[@]}")")" ms
each=()
for t in "${cpus[@]}"; do each+=("$(tenths "$t")"); done
row "time on CPU to icon docked, each run" "${each[*]}" ms
row "VmRSS 5 s after docking" "$rss" kB
row "VmHWM 5 s after docking" "$hwm" kB
row "threads at idle start / end" "$thr0 / $thr1"
row "context switches at idle start" "$sw0"
row "context switches at idle end" "$sw1"
row "context switches while idle" "$((sw1 - sw0))"
row "context switches per minute" "$(awk -v d=$((sw1 - sw0)) -v s="$IDLE_SECONDS" \
    'BEGIN {printf "%.1f", d * 60 / s}')"
row "context switches, each minute (last: rest)" "${per_minute[*]}"
row "CPU time (utime+stime) at idle start" "$((cpu0 * tick_ms))" ms
row "CPU time (utime+stime) while idle" "$(((cpu1 - cpu0) * tick_ms))" ms
row "time on CPU while idle (schedstat)" "$(tenths $(((on1 - on0) / 100)))" ms
stop_app
