#!/usr/bin/env bash
# The built program reminds of an appointment stored by another program: the alert opens
# at (20, 20) in the minute it falls due, and Enter marks the appointment as read.
# The first poll comes one minute after start, so this takes about two minutes.
# Usage: alert_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
start_display
ALERT='^\.\.:: Atenção ::\.\. __ Rezezu Vururev - Aviso__$'
alert() { windows_named "$ALERT"; }
alert_shown() { [ -n "$(alert)" ]; }
sql() { sqlite3 "$DB" "$@"; }

# Start early in a minute, so that the first tick, one minute later, falls well inside the
# next minute, for which the appointment is stored.
while [ "$(date +%S | sed 's/^0//')" -gt 20 ] || [ "$(date +%S | sed 's/^0//')" -lt 3 ]; do sleep 1; done
"$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!
pids+=($APP_PID)
poll docked
# The due minute as the program computes it: whole days since 30 December 1899 plus the
# milliseconds of the time of day over the milliseconds of a day.
DUE="strftime('%Y-%m-%d %H:%M', 'now', 'localtime', '+1 minute')"
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado) values (
       (julianday(date($DUE)) - julianday('1899-12-30'))
         + (strftime('%H', $DUE || ':00') * 3600000 + strftime('%M', $DUE || ':00') * 60000) / 86400000.0,
       strftime('%H:%M', $DUE || ':00'), 'Consulta no dentista', 1)"
# Another, inactive, in the same minute: never alerted.
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado) select Data, Hora, 'lido', 0 from agenda_pessoal"

check "no alert before the minute" no_window_shown
POLL_SECONDS=100 poll alert_shown
check "an alert window is shown" alert_shown
check "exactly one alert (the inactive row is not)" test "$(alert | wc -l)" -eq 1
W=$(alert | head -1)
check "the alert is at (20, 20)" test "$(position "$W")" = "20 20"
sleep 0.5
import -window root "$OUT/alert.png" 2>/dev/null
keys "$W" Return
check "Enter closes the alert" poll sh -c "[ -z \"\$(xdotool search --onlyvisible --name '$ALERT')\" ]"
check "Enter marked the appointment as read" test "$(sql "select ativado from agenda_pessoal where Obs = 'Consulta no dentista'")" = 0
check "the program runs on" running "$APP_PID"
echo "screenshot: $OUT/alert.png"
finish
