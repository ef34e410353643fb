#!/usr/bin/env bash
# The built program on a real X server with a tray host: it docks its icon and shows no
# window, refuses a second copy, and "&Fechar" asks before it ends.
# Usage: startup_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
start_display

"$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!
pids+=($APP_PID)
check "the icon docks in the tray" poll docked
check "no window is shown" no_window_shown
ICON=$(icon)
xdotool mousemove --window "$ICON" 8 8
check "resting on the icon shows a tooltip" \
    poll sh -c "xdotool search --onlyvisible --classname '^$CLS\$' | while read w; do xprop -id \$w _NET_WM_WINDOW_TYPE; done | grep -q TOOLTIP"
xdotool mousemove 600 400

# A second copy: the error box captioned "Error"; after OK it ends with 0.
"$APP" >"$WORK/second.log" 2>&1 &
SECOND=$!
pids+=($SECOND)
check "a second copy shows the error box" poll shown "Error"
no_icon_of() {
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _KDE_NET_WM_WINDOW_TYPE_OVERRIDE && return 1
    done
    return 0
}
check "the refusing copy shows no tray icon" no_icon_of "$SECOND"
# While the refusal is up, a third copy is refused as well.
"$APP" >"$WORK/third.log" 2>&1 &
THIRD=$!
pids+=($THIRD)
check "a third copy is refused too" poll sh -c "[ \$(xdotool search --onlyvisible --name '^Error\$' | wc -l) -eq 2 ]"
import -window root "$OUT/refusal.png" 2>/dev/null
for w in $(windows_named '^Error$'); do keys "$w" Return; done
check "the refusing copies end" poll exited "$SECOND"
exited "$SECOND" && wait "$SECOND"
check "the refusal exits with 0" test $? -eq 0
poll exited "$THIRD"
exited "$THIRD" && wait "$THIRD"
check "the third copy exits with 0" test $? -eq 0
check "the first copy runs on" running "$APP_PID"

# "&Fechar", then No: nothing changes.
menu_item Up Return
check "&Fechar asks for confirmation" poll shown "ATENÇÃO"
import -window root "$OUT/confirm.png" 2>/dev/null
keys "$(window "ATENÇÃO")" Return  # No is the default button
check "No keeps the box closed" poll gone "ATENÇÃO"
check "No keeps the program running" running "$APP_PID"
check "No keeps the icon" docked

# Esc does not answer the box; Yes ends the program with 0 and the icon goes.
menu_item Up Return
poll shown "ATENÇÃO"
keys "$(window "ATENÇÃO")" Escape
sleep 0.5
check "Esc leaves the confirmation open" shown "ATENÇÃO"
keys "$(window "ATENÇÃO")" alt+y
check "Yes ends the program" poll exited "$APP_PID"
exited "$APP_PID" && wait "$APP_PID"
check "the program exits with 0" test $? -eq 0
check "the icon is gone" poll undocked

# A copy started afterwards runs normally.
"$APP" >"$WORK/again.log" 2>&1 &
AGAIN=$!
pids+=($AGAIN)
check "a later copy starts and docks" poll docked
check "a later copy shows no refusal" gone "Error"
kill "$AGAIN"
finish
