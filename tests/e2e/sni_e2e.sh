#!/usr/bin/env bash
# The built program under a StatusNotifierItem host: on a private session bus with a
# watcher of the test's own, the program registers its item, and the item's Activate (a
# left click on such a desktop) opens the entry window.
# Usage: sni_e2e.sh TOLMERAS SCHEMA SNI_WATCHER
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2") WATCHER=$(readlink -f "$3")
if [ -z "${SNI_E2E_BUS:-}" ]; then
    # A private bus for the whole test; dbus-run-session ends it with the test.
    exec env SNI_E2E_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
BUS=$DBUS_SESSION_BUS_ADDRESS
source "$(dirname "$0")/lib.sh"
export DBUS_SESSION_BUS_ADDRESS=$BUS
start_display

coproc WATCH { exec "$WATCHER"; }
pids+=($WATCH_PID)
read -r -t 10 line <&"${WATCH[0]}"
check "the watcher owns its name" test "$line" = ready

"$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!
pids+=($APP_PID)
line=
read -r -t 10 line <&"${WATCH[0]}"
ITEM=${line#registered }
check "the program registers its item with the watcher" test "$ITEM" != "$line" -a -n "$ITEM"
check "no window is shown" no_window_shown
gdbus call --session --dest "$ITEM" --object-path /StatusNotifierItem \
    --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
check "Activate opens the entry window" poll shown "$ENTRY"
check "the program runs on" running "$APP_PID"
finish
