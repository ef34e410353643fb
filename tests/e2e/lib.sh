# Shared set-up of the end-to-end scripts: a private X server with a window manager and a
# tray host, a private drive C: with a fresh database, and helpers to find and drive the
# program's windows.
# Sourced with APP (the Tolmeras binary) and SCHEMA (database/agenda_pessoal.sql) set.
set -uo pipefail

CLS=$(basename "$APP")
WORK=$(mktemp -d)
OUT=${E2E_OUT:-$WORK}
mkdir -p "$OUT"
export XDG_RUNTIME_DIR="$WORK/runtime" DRIVE_C="$WORK/drive_c"
export DBUS_SESSION_BUS_ADDRESS=disabled:  # XEmbed tray; no stray bus daemon
unset QT_QPA_PLATFORM
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
DB="$DRIVE_C/Arquivos de programas/Pravena/dados_agenda.mdb"
mkdir -p "$(dirname "$DB")" && sqlite3 "$DB" <"$SCHEMA"
# SQL on the program's file; the program may be storing meanwhile, so a locked file is
# waited for instead of failing.
sql() { sqlite3 -cmd '.timeout 3000' "$DB" "$@"; }

# A prefix that runs a command without root's power to override file permissions, so
# that a read-only file or folder refuses the program as it refuses a user's.
AS_USER=()
[ "$(id -u)" -eq 0 ] && AS_USER=(setpriv --bounding-set=-dac_override,-dac_read_search --)

pass=0
fail=0
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    [ -n "${E2E_OUT:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

check() {
    local label=$1
    shift
    if "$@"; then
        echo "ok   $label"
        pass=$((pass + 1))
    else
        echo "FAIL $label"
        fail=$((fail + 1))
    fi
}
finish() {
    echo "$(basename "$0" .sh): $pass passed, $fail failed"
    [ "$fail" -eq 0 ]
}
# Polls a condition for up to $POLL_SECONDS (default 10) seconds. The condition is a
# command run anew at each try: a function, never a "$(...)" evaluated once beforehand.
poll() {
    local end=$((SECONDS + ${POLL_SECONDS:-10}))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.05
    done
}

# The program's mapped windows whose title matches a pattern (xdotool matches one pattern
# against either the title or the class, so the class is checked apart).
windows_named() {
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q "\"$CLS\"" && echo "$w"
    done
}
window() { windows_named "^$1\$" | head -1; }
shown() { [ -n "$(window "$1")" ]; }
gone() { ! shown "$1"; }
# The program's visible windows other than its tray icon.
visible_windows() {
    for w in $(xdotool search --onlyvisible --classname "^$CLS\$" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _KDE_NET_WM_WINDOW_TYPE_OVERRIDE || echo "$w"
    done
}
no_window_shown() { [ -z "$(visible_windows)" ]; }
# Qt marks the window of its tray icon with the override window type.
icon() {
    for w in $(xdotool search --onlyvisible --classname "^$CLS\$" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _KDE_NET_WM_WINDOW_TYPE_OVERRIDE && {
            echo "$w"
            return 0
        }
    done
    return 1
}
docked() { icon >/dev/null; }
undocked() { ! docked; }
running() { kill -0 "$1" 2>/dev/null; }
exited() { ! running "$1"; }
# Starts the program (a command) in the background with SIGINT handled as by default (a
# shell starts background jobs with it ignored); P is its PID, its stdout goes to
# $WORK/out and its stderr to $WORK/err, each run's anew.
start() {
    env --default-signal=INT "$@" >"$WORK/out" 2>"$WORK/err" &
    P=$!
    pids+=($P)
}
# Waits for the program started last to end; CODE is its exit status (128 + n after
# signal n). One that does not end is killed, so that a failing check cannot hang the script.
ended() {
    POLL_SECONDS=10 poll exited "$P" || kill -KILL "$P"
    wait "$P"
    CODE=$?
}
# Types keys into a window: without a window manager it must be given the focus first.
keys() {
    local w=$1
    shift
    xdotool windowfocus --sync "$w" key --delay 50 "$@"
}
# A window's outer top-left corner on the screen, as "x y": that of the window manager's
# frame around it (its ancestor that is a child of the root window), where the program's
# Left and Top put it; a window without a frame (a menu) is its own.
position() {
    local w=$1 parent
    while parent=$(xwininfo -tree -id "$w" 2>/dev/null | grep '^ *Parent window id:') &&
        [[ $parent != *"(the root window)"* ]]; do
        w=$(awk '{print $4}' <<<"$parent")
    done
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}
# The xdotool key names that type a text ("08/07/30" as 0 8 slash 0 7 slash 3 0).
key_names() {
    local text=$1 i c
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        case $c in
            /) echo slash ;;
            :) echo colon ;;
            ' ') echo space ;;
            *) echo "$c" ;;
        esac
    done
}
menu_item() {  # right-click the icon, then pick an item by keys ("Up Return" is the last)
    local i
    i=$(icon) || return 1
    xdotool mousemove --window "$i" 8 8 click 3
    sleep 0.5
    xdotool key --delay 80 "$@"
}

start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    pids+=($!)
    poll test -s "$WORK/display" || {
        echo "Xvfb did not start"
        exit 1
    }
    export DISPLAY=":$(head -1 "$WORK/display")"
    # A window manager, as every user has: it gives new windows the focus and owns the
    # frames, so focus and activation are tested as they happen on a desktop.
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    pids+=($!)
    poll sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || {
        echo "openbox did not start"
        exit 1
    }
    trayer --edge bottom --align right --widthtype request --height 24 >"$WORK/trayer.log" 2>&1 &
    pids+=($!)
    poll sh -c "xdotool search --onlyvisible --class '^trayer\$' >/dev/null"
}

# The program's first poll comes one timer interval (a minute) after its start. The
# scripts that wait for it start the program (the command given, output to app.log; its
# PID in APP_PID) between the 5th and the 45th second of a minute: the tick then falls
# inside the next minute even after a slow start-up, a few seconds after that minute has
# begun. LAUNCH is the second of the start, DUE one in the minute the first poll asks for.
start_for_next_minute() {
    local s
    until s=$(date +%-S) && [ "$s" -ge 5 ] && [ "$s" -le 45 ]; do sleep 0.5; done
    LAUNCH=$(date +%s)
    "$@" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    pids+=($APP_PID)
    DUE=$((LAUNCH + 60))
}
# The due minute in a date(1) format.
due() { date -d "@$DUE" "+$1"; }

# The program's window titles, as xdotool patterns.
ENTRY='^Rezezu Vururev$'
CONSULTA='^Consulta Rezezu Vururev$'
NOTICE='^ {54}\.\.:: Informação ::\.\.$'
ALERT='^\.\.:: Atenção ::\.\. __ Rezezu Vururev - Aviso__$'
alert() { windows_named "$ALERT"; }
alert_shown() { [ -n "$(alert)" ]; }
# True when no alert is seen in the due minute before the first tick can come: sampled
# from that minute's start until two seconds before the tick (the timer starts after
# LAUNCH, so nothing seen before LAUNCH + 60 comes from its tick). A script that reaches
# this too late to look in that minute fails it.
no_alert_before_the_tick() {
    local looked=0 early=0 minute=$((DUE - DUE % 60))
    while [ "$(date +%s)" -lt $((LAUNCH + 58)) ]; do
        if [ "$(date +%s)" -ge "$minute" ]; then
            alert_shown && [ "$(date +%s)" -lt $((LAUNCH + 60)) ] && early=1
            looked=$((looked + 1))
        fi
        sleep 0.5
    done
    [ "$looked" -gt 0 ] && [ "$early" -eq 0 ]
}
# Waits for the first tick's alerts (until LAUNCH + 150 at most).
wait_for_the_tick() {
    while [ "$(date +%s)" -lt $((LAUNCH + 58)) ]; do sleep 0.5; done
    POLL_SECONDS=$((LAUNCH + 150 - $(date +%s))) poll alert_shown
}
