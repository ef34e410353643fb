#!/usr/bin/env bash
# The built program, run as a user without root's override of permissions, beside another
# program (sqlite3) that writes the same file:
# - the entry window's "&Gravar" refused while the file is read-only stores the typed row,
#   as typed, once the file is writable again; likewise after the file was deleted and
#   put back;
# - a row the other program changed while the consultation window edits it is not
#   overwritten: the store is refused and the other program's change stays;
# - a row the other program wrote for the next minute with SQLite's julianday is alerted
#   in that minute, and its twin with seconds of its own is not.
# The first poll comes one minute after start, so this takes about two minutes.
# Usage: store_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8  # a two-digit year in the date field, as typed below
start_display
ERROR='^Pravena - Alerta$'
rows_with() { sql "select count(*) from agenda_pessoal where Obs = '$1'"; }
stored() { [ "$(rows_with "$1")" -eq 1 ]; }
# Answers the error box: it must come up, and go.
answer_error() {
    poll shown "$ERROR" || return 1
    keys "$(window "$ERROR")" Return
    poll gone "$ERROR"
}

start_for_next_minute "${AS_USER[@]}" "$APP"
if [ "$(due %F)" != "$(date +%F)" ]; then
    echo "skipped: the next minute lies on another day"
    exit 0
fi
MINUTE=$(due '%Y-%m-%d %H:%M')
# The other program's rows: the due minute as julianday gives it, the same minute with 30
# seconds, and one today at 00:05 for the consultation window.
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado) values
       (julianday('$MINUTE:00') - julianday('1899-12-30'), '${MINUTE:11:5}', 'do outro programa', 1),
       (julianday('$MINUTE:30') - julianday('1899-12-30'), '${MINUTE:11:5}', 'com segundos', 1),
       (julianday(date('now', 'localtime')) - julianday('1899-12-30') + 5 / 1440.0, '00:05',
        'Reunião', 0)"
chmod 444 "$DB"
poll docked

# A row typed while the file is read-only: refused, then stored once it is writable.
xdotool mousemove --window "$(icon)" 8 8 click --repeat 2 --delay 80 1
check "a double-click on the icon opens the entry window" poll shown "$ENTRY"
W=$(window "$ENTRY")
sleep 0.5
keys "$W" 0 8 0 7 0 5 Return 1 0 3 0 Return D e n t i s t a alt+g
check "Gravar on a read-only file shows the error box" answer_error
check "nothing was stored" test "$(rows_with Dentista)" -eq 0
chmod 644 "$DB"
keys "$W" alt+g
check "Gravar again stores the typed row once the file is writable" poll stored Dentista
as_typed() { sql "select strftime('%Y-%m-%d %H:%M', julianday('1899-12-30') + Data), Hora
                   from agenda_pessoal where Obs = '$1'"; }
check "as typed" test "$(as_typed Dentista)" = "2005-07-08 10:30|10:30"
check "with no box" gone "$ERROR"

# A row typed while the file is deleted: refused, then stored once it is put back.
keys "$W" alt+n 0 9 0 7 0 5 Return 0 8 0 0 Return B a n c o
cp "$DB" "$WORK/backup.mdb" && rm "$DB"
keys "$W" alt+g
check "Gravar with the file deleted shows the error box" answer_error
cp "$WORK/backup.mdb" "$DB"
keys "$W" alt+g
check "Gravar again stores the typed row once the file is back" poll stored Banco
check "as typed" test "$(as_typed Banco)" = "2005-07-09 08:00|08:00"
check "the row stored before is still there" stored Dentista
keys "$W" Escape
poll shown "$NOTICE" && keys "$(window "$NOTICE")" Return
check "the entry window closes" poll gone "$ENTRY"

# The consultation window edits a row that the other program changes meanwhile.
menu_item Down Return
check "the menu item opens the consultation window" poll shown "$CONSULTA"
W=$(window "$CONSULTA")
sleep 0.5
# From "&Sair" past the calendar to the panel grid (today's first row, 00:05); Enter to
# the row's time, Tab past its date to its description, typed at its end; F2 back to the
# grid with the row pending.
keys "$W" Tab Tab Return Tab Tab End space c o m space A n a F2
sql "update agenda_pessoal set Hora = '09:00',
       Data = julianday(date('now', 'localtime')) - julianday('1899-12-30') + 0.375
     where Obs = 'Reunião'"
keys "$W" Down
check "the store of the changed row shows the error box" answer_error
check "the other program's change stays" test \
    "$(sql "select Hora, Obs from agenda_pessoal where Obs like 'Reunião%'")" = "09:00|Reunião"
keys "$W" Escape alt+s
poll shown "$NOTICE" && keys "$(window "$NOTICE")" Return
check "the consultation window closes" poll gone "$CONSULTA"
check "and the row is still as the other program left it" test \
    "$(sql "select Hora, Obs from agenda_pessoal where Obs like 'Reunião%'")" = "09:00|Reunião"

# The other program's row for the due minute is alerted; its twin with seconds is not.
check "no alert in the due minute before its tick" no_alert_before_the_tick
wait_for_the_tick
sleep 1
check "the row written with julianday is alerted in its minute" test "$(alert | wc -l)" -eq 1
import -window root "$OUT/store.png" 2>/dev/null
check "the program runs on" running "$APP_PID"
echo "screenshot: $OUT/store.png"
finish
