#!/usr/bin/env bash
# The consultation window of the built program: "Consulta &Compromissos" from the tray
# menu opens it on today's appointments, a row's time changed there with keys only is
# stored in the file, and the appointment is alerted at its new minute. Meanwhile the
# last day of the two-digit-year window (31 December, 49 years on), reached with the
# calendar's keys and clicked, lists its appointment, whose time is changed in turn.
# The first poll comes one minute after start, so this takes a minute and more.
# Usage: consultation_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_display
# Today at 00:05 (a minute long gone), to be moved to the next minute.
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado) values (
       julianday(date('now', 'localtime')) - julianday('1899-12-30') + 5 / 1440.0, '00:05',
       'Reunião', 0)"
# The window's last day, at 09:00.
LAST_DAY="$(($(date +%Y) + 49))-12-31"
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado) values (
       julianday('$LAST_DAY') - julianday('1899-12-30') + 9 / 24.0, '09:00', 'Fim da janela', 0)"
stored() { sql "select strftime('%Y-%m-%d %H:%M', julianday('1899-12-30') + Data), Hora, ativado
                from agenda_pessoal where Obs = '$1'"; }
stored_as() { [ "$(stored "$1")" = "$2" ]; }
rows() { [ "$(sql "select count(*) from agenda_pessoal")" -eq "$1" ]; }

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
keys "$W" Tab Tab Return $(key_names "$(due %H:%M)") F2 Down
check "the edited row is stored with its new time" \
    poll stored_as 'Reunião' "$(due '%Y-%m-%d %H:%M')|$(due %H:%M)|1"

# The calendar's selected day, found on the window's picture: the one filled rectangle of
# a day's size in the title's blue (the title bar is wider, the weekday names are text).
# The calendar lies at (21, 46), 161 x 165, in the window (its panel at 12, 42, the
# calendar at 9, 4 in it). Prints the day's centre, "x y" in the window.
selected_day() {
    import -window "$W" "$WORK/calendar.png" 2>/dev/null &&
        convert "$WORK/calendar.png" -crop 161x165+21+46 +repage -fill black +opaque '#0000FF' \
            -fill white -opaque '#0000FF' -define connected-components:verbose=true \
            -connected-components 8 null: |
        awk '$NF == "srgb(255,255,255)" && $4 >= 100 {
                 split($2, b, /[x+]/)
                 if (b[1] >= 10 && b[1] <= 40 && b[2] >= 10 && b[2] <= 30)
                     print 21 + b[3] + int(b[1] / 2), 46 + b[4] + int(b[2] / 2)
             }'
}
# The same place on three pictures in a row: the keys have all been taken. DAY is that
# place.
DAY=
SAME=0
settled() {
    local now
    now=$(selected_day)
    [ -n "$now" ] && [ "$(wc -l <<<"$now")" -eq 1 ] && [ "$now" = "$DAY" ] && SAME=$((SAME + 1)) || SAME=0
    DAY=$now
    [ "$SAME" -ge 2 ]
}
# Back from the grid to the calendar; its keys bring it, without a reload, to 31 December
# 49 years on (Ctrl+Page Down a year, Page Down a month, End the month's last day).
keys "$W" shift+Tab $(for _ in $(seq 49); do echo ctrl+Next; done) \
    $(for _ in $(seq $((12 - $(date +%-m)))); do echo Next; done) End
sleep 0.5
check "the calendar's keys select a day" poll settled
import -window root "$OUT/last-day.png" 2>/dev/null
# The click on the selected day reloads: the row of that day is listed, and its time,
# changed as above, is stored on that day.
read -r X Y <<<"$DAY"
xdotool mousemove --window "$W" "$X" "$Y" click 1
sleep 0.5
keys "$W" Tab Return $(key_names 11:45) F2 Down
check "the window's last day lists its row: its new time is stored on that day" \
    poll stored_as 'Fim da janela' "$LAST_DAY 11:45|11:45|1"
check "no other row was stored" rows 2

wait_for_the_tick
check "the appointment is alerted at its new minute" alert_shown
check "the program runs on" running "$APP_PID"
echo "screenshots: $OUT/consultation.png, $OUT/last-day.png"
finish
