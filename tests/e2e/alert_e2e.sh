#!/usr/bin/env bash
# The built program reminds of two appointments stored by another program: their alerts
# open at (20, 20) and (40, 40) in the minute they fall due, with the program's icon.
# The database file is read-only at first: Enter fails with the error box and keeps the
# alert; once the file is writable again, Enter marks the appointment as read. SIGTERM
# with the other alert still open ends the program through its normal end with 0.
# The first poll comes one minute after start, so this takes about two minutes.
# Usage: alert_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
NO_WM=1  # its position checks read the client area, not the frame, under a window manager
source "$(dirname "$0")/lib.sh"
start_display
ALERT='^\.\.:: Atenção ::\.\. __ Rezezu Vururev - Aviso__$'
alert() { windows_named "$ALERT"; }
alert_shown() { [ -n "$(alert)" ]; }
sql() { sqlite3 "$DB" "$@"; }
ulimit -c unlimited  # a crash leaves a core in the program's working folder
cd "$WORK" || exit 1

# Start early in a minute, so that the first tick, one minute later, falls well inside the
# next minute, for which the appointment is stored.
while [ "$(date +%S | sed 's/^0//')" -gt 20 ] || [ "$(date +%S | sed 's/^0//')" -lt 3 ]; do sleep 1; done
"${AS_USER[@]}" "$APP" >"$WORK/app.log" 2>&1 &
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
# Another, active, and one inactive, in the same minute: the inactive is never alerted.
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado)
       select Data, Hora, 'Buscar as crianças', 1 from agenda_pessoal
       union all select Data, Hora, 'lido', 0 from agenda_pessoal"
chmod 444 "$DB"

check "no alert before the minute" no_window_shown
POLL_SECONDS=100 poll alert_shown
sleep 0.5
check "an alert window is shown" alert_shown
check "exactly two alerts (the inactive row is not)" test "$(alert | wc -l)" -eq 2
at() { for w in $(alert); do [ "$(position "$w")" = "$1" ] && echo "$w"; done; }
W=$(at "20 20")
SECOND_ALERT=$(at "40 40")
check "the first alert is at (20, 20)" test -n "$W"
check "the second alert is at (40, 40)" test -n "$SECOND_ALERT"
check "the alert carries the program's icon" sh -c "xprop -id '$W' _NET_WM_ICON | grep -q 'Icon ('"
import -window root "$OUT/alert.png" 2>/dev/null

# The file is read-only: OK fails with the default error display and the alert stays.
keys "$W" Return
check "Enter on a read-only file shows the error box" poll shown "Pravena - Alerta"
import -window root "$OUT/read-only.png" 2>/dev/null
keys "$(window "Pravena - Alerta")" Return
check "the error box closes" poll gone "Pravena - Alerta"
check "the alert stays open" sh -c "xwininfo -id '$W' | grep -q IsViewable"
check "nothing was stored" test "$(sql "select ativado from agenda_pessoal where Obs = 'Consulta no dentista'")" = 1

# Writable again: the same OK stores.
chmod 644 "$DB"
keys "$W" Return
check "Enter closes the alert" poll sh -c "! xwininfo -id '$W' 2>/dev/null | grep -q IsViewable"
check "Enter marked the appointment as read" test "$(sql "select ativado from agenda_pessoal where Obs = 'Consulta no dentista'")" = 0
check "the program runs on" running "$APP_PID"

# The session ends with the other alert open: the normal end, exit code 0.
check "the other alert is still open" sh -c "xwininfo -id '$SECOND_ALERT' | grep -q IsViewable"
kill -TERM "$APP_PID"
POLL_SECONDS=10 poll exited "$APP_PID" || kill -KILL "$APP_PID"
wait "$APP_PID"
CODE=$?
check "SIGTERM with an alert open ends with 0 (got $CODE)" test "$CODE" -eq 0
check "the icon is gone" poll undocked
check "the other alert was not stored" test "$(sql "select ativado from agenda_pessoal where Obs = 'Buscar as crianças'")" = 1
check "no crash left a core" sh -c "! ls '$WORK' | grep -q '^core'"
echo "screenshots: $OUT/alert.png, $OUT/read-only.png"
finish
