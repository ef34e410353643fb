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
# Polls a condition for up to $POLL_SECONDS (default 5) seconds.
poll() {
    local tries=$(((${POLL_SECONDS:-5}) * 20))
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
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
# Types keys into a window: without a window manager it must be given the focus first.
keys() {
    local w=$1
    shift
    xdotool windowfocus --sync "$w" key --delay 50 "$@"
}
# The window's top-left corner on the screen, as "x y".
position() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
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
    if [ "${NO_WM:-0}" != 1 ]; then
        openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
        pids+=($!)
        poll sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || {
            echo "openbox did not start"
            exit 1
        }
    fi
    trayer --edge bottom --align right --widthtype request --height 24 >"$WORK/trayer.log" 2>&1 &
    pids+=($!)
    poll sh -c "xdotool search --onlyvisible --class '^trayer\$' >/dev/null"
}
