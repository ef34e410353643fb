#!/usr/bin/env bash
# The entry window of the built program: a double-click on the tray icon opens it, an
# appointment for the next minute typed with keys only is stored in the file, Esc closes
# the window after its notice, and the appointment's alert opens in its minute.
# The first poll comes one minute after start, so this takes about two minutes.
# Usage: entry_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8  # a two-digit year in the date field, as typed below
start_display
ENTRY='^Rezezu Vururev$'
NOTICE='^ {54}\.\.:: Informação ::\.\.$'
ALERT='^\.\.:: Atenção ::\.\. __ Rezezu Vururev - Aviso__$'
sql() { sqlite3 "$DB" "$@"; }
count() { sql "select count(*) from agenda_pessoal"; }

# Start early in a minute: the appointment goes to the next minute, in which the first
# tick (one minute after start) then falls.
while [ "$(date +%S | sed 's/^0//')" -gt 15 ] || [ "$(date +%S | sed 's/^0//')" -lt 3 ]; do sleep 1; done
"$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!
pids+=($APP_PID)
poll docked
DUE_DAY=$(date -d '+1 minute' +%d%m%y) DUE_TIME=$(date -d '+1 minute' +%H%M)
DUE_TEXT=$(date -d '+1 minute' '+%Y-%m-%d %H:%M')

xdotool mousemove --window "$(icon)" 8 8 click --repeat 2 --delay 80 1
check "a double-click on the icon opens the entry window" poll shown "$ENTRY"
W=$(window "$ENTRY")
sleep 0.5
# Date, Enter, time, Enter, description, Enter (now on "&Novo"), Enter: stored.
keys "$W" $(echo "$DUE_DAY" | sed 's/./& /g') Return $(echo "$DUE_TIME" | sed 's/./& /g') Return \
    D e n t i s t a Return Return
check "the appointment is stored" poll test "$(count)" -eq 1
check "stored for that minute, with its time and description" test \
    "$(sql "select strftime('%Y-%m-%d %H:%M', julianday('1899-12-30') + Data), Hora, Obs, ativado from agenda_pessoal")" \
    = "$DUE_TEXT|${DUE_TIME:0:2}:${DUE_TIME:2:2}|Dentista|1"
sleep 0.3
import -window root "$OUT/entry.png" 2>/dev/null

keys "$W" Escape
check "Esc shows the close notice" poll shown "$NOTICE"
keys "$(window "$NOTICE")" Return
check "after the notice the window hides" poll gone "$ENTRY"
check "the program stays in the tray" docked

alert() { windows_named "$ALERT"; }
alert_shown() { [ -n "$(alert)" ]; }
POLL_SECONDS=100 poll alert_shown
check "the typed appointment is alerted in its minute" alert_shown
keys "$(alert | head -1)" Return
check "OK marks it as read" poll test "$(sql "select ativado from agenda_pessoal")" = 0
check "the program runs on" running "$APP_PID"
echo "screenshot: $OUT/entry.png"
finish
