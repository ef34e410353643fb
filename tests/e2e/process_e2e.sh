#!/usr/bin/env bash
# How the built program's process starts and ends. The session's signals end it with 0
# from its exec on, and end a copy that refuses to start while its box is
# up. Without a display, or with its X server gone while it starts, it ends with 1 after
# one line on stderr. No run leaves a core or the single-instance lock held.
# Usage: process_e2e.sh TOLMERAS SCHEMA, with DISPLAY_LOST naming the program built to
# lose its X server (or crash) at a chosen moment of its start-up.
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2") DISPLAY_LOST=$(readlink -f "$DISPLAY_LOST")
source "$(dirname "$0")/lib.sh"
start_display
ulimit -c unlimited  # a crash leaves a core in the program's working folder
cd "$WORK" || exit 1
LOCK="$XDG_RUNTIME_DIR/mutex-Pravena%20-%20Alerta"

# The program (not the shell that starts it) catches SIGHUP, SIGINT and SIGTERM (bits 0,
# 1 and 14 of its SigCgt).
caught() {
    local key mask comm
    read -r comm <"/proc/$P/comm" 2>/dev/null && [ "$comm" = "${CLS:0:15}" ] || return 1
    while read -r key mask; do
        [ "$key" = SigCgt: ] && { (((16#$mask & 0x4003) == 0x4003)) && return 0 || return 1; }
    done <"/proc/$P/status" 2>/dev/null
    return 1
}
# The process holds a socket: its connection to the X server.
connected() {
    local fd
    for fd in /proc/"$P"/fd/*; do [ -S "$fd" ] && return 0; done
    return 1
}
# No core since the last look (each look clears them, so that every check sees its own run).
no_core() {
    local none=0
    compgen -G "$WORK/core*" >/dev/null && none=1
    rm -f "$WORK"/core*
    return "$none"
}
has_core() { ! no_core; }
lock_free() { flock --nonblock --exclusive "$LOCK" true; }
one_line() { [ "$(wc -l <"$WORK/err")" -eq 1 ] && [ -n "$(head -c 1 "$WORK/err")" ]; }
err_text() { tr '\n' '|' <"$WORK/err" | cut -c 1-300; }

# A signal at an early moment of start-up ends the program as it ends a running one, with
# 0, and the lock goes with it. The moments: counted from its exec, while the system still
# loads the platform's libraries (10 to 200 ms on this kind of machine, before any code of
# the program proper runs; its launcher holds the signals back from its first
# instructions, a fraction of a millisecond after the exec); as soon as it has taken the signals (the first thing it does);
# as its platform connects to the display; and while it goes on to build its windows.
TRIES=${TRIES:-2}
# The process runs the program (its launcher, then the program proper, both of its name),
# not yet the shell or env that start it.
execd() {
    local comm
    read -r comm <"/proc/$P/comm" 2>/dev/null && [ "$comm" = "${CLS:0:15}" ]
}
declare -A moments=(
    ["1 ms after its exec"]="execd 0.001"
    ["5 ms after its exec"]="execd 0.005"
    ["20 ms after its exec"]="execd 0.02"
    ["50 ms after its exec"]="execd 0.05"
    ["100 ms after its exec"]="execd 0.1"
    ["as soon as it takes them"]="caught"
    ["as it connects to its display"]="connected"
    ["10 ms after it connects"]="connected 0.01"
    ["50 ms after it connects"]="connected 0.05"
    ["100 ms after it connects"]="connected 0.1"
)
for sig in TERM HUP INT; do
    for moment in "${!moments[@]}"; do
        read -r until pause <<<"${moments[$moment]}"
        codes=() bad=0
        for _ in $(seq "$TRIES"); do
            start "$APP"
            until $until || exited "$P"; do :; done
            [ -n "$pause" ] && sleep "$pause"
            kill -s "$sig" "$P"
            ended
            codes+=("$CODE")
            [ "$CODE" -eq 0 ] || bad=$((bad + 1))
            lock_free || { codes+=("(lock held)") && bad=$((bad + 1)); }
        done
        check "SIG$sig $moment ends it with 0 (got ${codes[*]})" test "$bad" -eq 0
    done
done
check "after the early signals no icon is left" poll undocked
check "the early signals left no core" no_core

# A refused copy while its box is up: each signal ends it as its OK does; the running
# copy goes on.
start "$APP"
FIRST=$P
poll docked
for sig in TERM HUP INT; do
    start "$APP"
    check "SIG$sig: a second copy shows its refusal" poll shown "Error"
    kill -s "$sig" "$P"
    ended
    check "SIG$sig ends the refusing copy with 0 (got $CODE)" test "$CODE" -eq 0
    check "SIG$sig: the refusal box is gone" poll gone "Error"
    check "SIG$sig: the running copy goes on" running "$FIRST"
done
check "the running copy keeps its icon" docked
P=$FIRST
kill "$P"
ended
check "the running copy then ends with 0 (got $CODE)" test "$CODE" -eq 0
check "the refusals left no core" no_core

# No display: none named, or none at the display named.
free=999
while [ -e "/tmp/.X11-unix/X$free" ] || grep -q "/tmp/.X11-unix/X$free\$" /proc/net/unix; do
    free=$((free + 1))
done
declare -A no_display=(
    ["DISPLAY unset"]="env -u DISPLAY -u WAYLAND_DISPLAY"
    ["DISPLAY=:$free, no server there"]="env -u WAYLAND_DISPLAY DISPLAY=:$free"
)
for what in "${!no_display[@]}"; do
    # shellcheck disable=SC2086 # the prefix is words
    start ${no_display[$what]} "$APP"
    ended
    check "$what: exit code 1 (got $CODE)" test "$CODE" -eq 1
    check "$what: one line on stderr ($(err_text))" one_line
    check "$what: the line names the display" grep -q display "$WORK/err"
    check "$what: no core" no_core
    check "$what: the lock is free" lock_free
done

# The X server gone while the program starts: killed by its PID at one moment of the
# start-up, on a server of its own.
private_display() {
    rm -f "$WORK/private"
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$WORK/private" \
        2>>"$WORK/xvfb-private.log" &
    XP=$!
    pids+=($XP)
    poll test -s "$WORK/private"
    XD=":$(head -1 "$WORK/private")"
}
# The program's own X server killed some seconds after it connects ("" at once).
lose_display() {
    local after=$1
    private_display
    start env DISPLAY="$XD" "$APP"
    until connected || exited "$P"; do :; done
    [ -n "$after" ] && sleep "$after"
    kill -KILL "$XP"
    ended
    wait "$XP" 2>/dev/null
}
# The helper program's X server killed at a moment of its start-up.
lose_display_at() {
    private_display
    start env DISPLAY="$XD" XVFB_PID="$XP" LOSE_DISPLAY_AT="$1" "$DISPLAY_LOST"
    ended
    wait "$XP" 2>/dev/null
}
lost_checks() {
    local what=$1
    check "X server gone $what: exit code 1 (got $CODE)" test "$CODE" -eq 1
    check "X server gone $what: one line on stderr ($(err_text))" one_line
    check "X server gone $what: no core" no_core
    check "X server gone $what: the lock is free" lock_free
}
for _ in $(seq "$TRIES"); do
    lose_display ""
    lost_checks "as the program connects"
done
lose_display_at connected
lost_checks "while the application object is built"
lose_display_at built
lost_checks "once the application object exists"
# A crash of another kind while the platform connects is not taken for a lost display.
private_display
start env DISPLAY="$XD" CRASH_AT=connected "$DISPLAY_LOST"
ended
kill "$XP"
wait "$XP" 2>/dev/null
check "a crash while the display is there stays a crash (got $CODE)" test "$CODE" -eq 139
check "the crash left its core" has_core
# A few milliseconds later the platform is in the middle of its first questions to the
# server; a little later still the program may already run its loop, and then the server
# going is the end of the session: 0, with the platform's own line.
for after in 0.0005 0.001 0.002 0.005 0.01 0.02; do
    for _ in $(seq "$TRIES"); do
        lose_display "$after"
        if [ "$CODE" -eq 0 ] && grep -q "^The X11 connection broke" "$WORK/err"; then
            check "X server gone ${after}s after it connects, the program running: one line" one_line
            check "X server gone ${after}s after it connects, the program running: no core" no_core
        else
            lost_checks "${after}s after the program connects"
        fi
    done
done
finish
