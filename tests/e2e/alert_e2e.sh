#!/usr/bin/env bash
# The built program reminds of two appointments stored by another program: their alerts
# open at (20, 20) and (40, 40) in the minute they fall due, with the program's icon.
# The database file is read-only at first: Enter fails with the error box and keeps the
# alert; once the file is writable again, Enter marks the appointment as read. SIGTERM
# with the other alert still open ends the program through its normal end with 0.
# The first poll comes one minute after start, so this takes a minute and more.
# Usage: alert_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
start_display
ulimit -c unlimited  # a crash leaves a core in the program's working folder
cd "$WORK" || exit 1

start_for_next_minute "${AS_USER[@]}" "$APP"
poll docked
# The due minute as the program computes it: whole days since 30 December 1899 plus the
# milliseconds of the time of day over the milliseconds of a day.
DUE_TEXT="'$(due '%Y-%m-%d %H:%M')'"
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado) values (
       (julianday(date($DUE_TEXT)) - julianday('1899-12-30'))
         + (strftime('%H', $DUE_TEXT || ':00') * 3600000 + strftime('%M', $DUE_TEXT || ':00') * 60000) / 86400000.0,
       strftime('%H:%M', $DUE_TEXT || ':00'), 'Consulta no dentista', 1)"
# Another, active, and one inactive, in the same minute: the inactive is never alerted.
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado)
       select Data, Hora, 'Buscar as crianças', 1 from agenda_pessoal
       union all select Data, Hora, 'lido', 0 from agenda_pessoal"
chmod 444 "$DB"

check "no alert in the due minute before its tick" no_alert_before_the_tick
wait_for_the_tick
check "an alert window is shown" alert_shown
alerts() { [ "$(alert | wc -l)" -eq "$1" ]; }
check "exactly two alerts (the inactive row is not)" poll alerts 2
# Left and Top place the window's frame; the window manager may still be framing it.
at() { for w in $(alert); do [ "$(position "$w")" = "$1" ] && echo "$w"; done; }
first_at() {
    W=$(at "20 20")
    [ -n "$W" ]
}
second_at() {
    SECOND_ALERT=$(at "40 40")
    [ -n "$SECOND_ALERT" ]
}
check "the first alert is at (20, 20)" poll first_at
check "the second alert is at (40, 40)" poll second_at
[ -n "$W" ] && [ -n "$SECOND_ALERT" ] ||
    echo "the alerts are at: $(for w in $(alert); do position "$w"; done | paste -sd ';')"
check "the alert carries the program's icon" sh -c "xprop -id '$W' _NET_WM_ICON | grep -q 'Icon ('"
import -window root "$OUT/alert.png" 2>/dev/null

# The file is read-only: OK fails with the default error display and the alert stays.
keys "$W" Return
check "Enter on a read-only file shows the error box" poll shown "Pravena - Alerta"
import -window root "$OUT/read-only.png" 2>/dev/null
keys "$(window "Pravena - Alerta")" Return
check "the error box closes" poll gone "Pravena - Alerta"
check "the alert stays open" sh -c "xwininfo -id '$W' | grep -q IsViewable"
ativado() { [ "$(sql "select ativado from agenda_pessoal where Obs = '$1'")" = "$2" ]; }
check "nothing was stored" ativado 'Consulta no dentista' 1

# Writable again: the same OK stores.
chmod 644 "$DB"
keys "$W" Return
check "Enter closes the alert" poll sh -c "! xwininfo -id '$W' 2>/dev/null | grep -q IsViewable"
check "Enter marked the appointment as read" poll ativado 'Consulta no dentista' 0
check "the program runs on" running "$APP_PID"

# The session ends with the other alert open: the normal end, exit code 0.
check "the other alert is still open" sh -c "xwininfo -id '$SECOND_ALERT' | grep -q IsViewable"
kill -TERM "$APP_PID"
POLL_SECONDS=10 poll exited "$APP_PID" || kill -KILL "$APP_PID"
wait "$APP_PID"
CODE=$?
check "SIGTERM with an alert open ends with 0 (got $CODE)" test "$CODE" -eq 0
check "the icon is gone" poll undocked
check "the other alert was not stored" ativado 'Buscar as crianças' 1
check "no crash left a core" sh -c "! ls '$WORK' | grep -q '^core'"
echo "screenshots: $OUT/alert.png, $OUT/read-only.png"
finish
