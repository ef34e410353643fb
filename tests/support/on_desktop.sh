#!/usr/bin/env bash
# Runs a test program on a desktop of its own: a private Xvfb with the openbox window
# manager, the xcb platform. Focus and activation there are a window manager's (a window
# it focuses just after the program hid it, for one), which the offscreen platform has not.
# Usage: on_desktop.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
WORK=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
waitfor() {  # a condition, for up to ten seconds
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
has_display() { test -s "$WORK/display"; }
has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
pids+=($!)
waitfor has_display || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
pids+=($!)
waitfor has_wm || { echo "openbox did not start"; exit 1; }

export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$@"
