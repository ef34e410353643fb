#!/usr/bin/env bash
# The entry window of the built program: a double-click on the tray icon opens it, an
# appointment for the next minute typed with keys only, its date and time with their
# separators as people type them, is stored in the file on that day and minute, Esc
# closes the window after its notice, and the appointment's alert opens in its minute.
# The first poll comes one minute after start, so this takes a minute and more.
# Usage: entry_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8  # a two-digit year in the date field, as typed below
start_display
rows() { [ "$(sql "select count(*) from agenda_pessoal")" -eq "$1" ]; }
ativado() { [ "$(sql "select ativado from agenda_pessoal")" = "$1" ]; }

# The appointment goes to the next minute, in which the first tick then falls.
start_for_next_minute "$APP"
poll docked

xdotool mousemove --window "$(icon)" 8 8 click --repeat 2 --delay 80 1
check "a double-click on the icon opens the entry window" poll shown "$ENTRY"
W=$(window "$ENTRY")
sleep 0.5
# Date, Enter, time, Enter, description, Enter (now on "&Novo"), Enter: stored.
keys "$W" $(key_names "$(due %d/%m/%y)") Return $(key_names "$(due %H:%M)") Return \
    D e n t i s t a Return Return
check "the appointment is stored" poll rows 1
check "stored on the day and minute typed, with its time and description" test \
    "$(sql "select strftime('%Y-%m-%d %H:%M', julianday('1899-12-30') + Data), Hora, Obs, ativado from agenda_pessoal")" \
    = "$(due '%Y-%m-%d %H:%M')|$(due %H:%M)|Dentista|1"
sleep 0.3
import -window root "$OUT/entry.png" 2>/dev/null

keys "$W" Escape
check "Esc shows the close notice" poll shown "$NOTICE"
keys "$(window "$NOTICE")" Return
check "after the notice the window hides" poll gone "$ENTRY"
check "the program stays in the tray" docked

wait_for_the_tick
check "the typed appointment is alerted in its minute" alert_shown
keys "$(alert | head -1)" Return
check "OK marks it as read" poll ativado 0
check "the program runs on" running "$APP_PID"
echo "screenshot: $OUT/entry.png"
finish
