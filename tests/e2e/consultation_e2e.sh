#!/usr/bin/env bash
# The consultation window of the built program: "Consulta &Compromissos" from the tray
# menu opens it on today's appointments, a row's time changed there with keys only is
# stored in the file, and the appointment is alerted at its new minute.
# The first poll comes one minute after start, so this takes a minute and more.
# Usage: consultation_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_display
CONSULTA='^Consulta Rezezu Vururev$'
# Today at 00:05 (a minute long gone), to be moved to the next minute.
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado) values (
       julianday(date('now', 'localtime')) - julianday('1899-12-30') + 5 / 1440.0, '00:05',
       'Reunião', 0)"
stored() { sql "select strftime('%Y-%m-%d %H:%M', julianday('1899-12-30') + Data), Hora, ativado
                from agenda_pessoal where Obs = '$1'"; }
stored_as() { [ "$(stored "$1")" = "$2" ]; }

start_for_next_minute "$APP"
poll docked
if [ "$(due %F)" != "$(date -d "@$LAUNCH" +%F)" ]; then
    echo "skipped: the next minute lies on another day"
    exit 0
fi

menu_item Down Return  # the first item
check "the menu item opens the consultation window" poll shown "$CONSULTA"
W=$(window "$CONSULTA")
sleep 0.5
import -window root "$OUT/consultation.png" 2>/dev/null
# From "&Sair" (the first stop) past the calendar to the panel grid; Enter to the row's
# time, the new time, F2 back to the grid, Down: the row is stored before the move.
keys "$W" Tab Tab Return $(key_names "$(due %H%M)") F2 Down
check "the edited row is stored with its new time" \
    poll stored_as 'Reunião' "$(due '%Y-%m-%d %H:%M')|$(due %H:%M)|1"

wait_for_the_tick
check "the appointment is alerted at its new minute" alert_shown
check "the program runs on" running "$APP_PID"
echo "screenshot: $OUT/consultation.png"
finish
