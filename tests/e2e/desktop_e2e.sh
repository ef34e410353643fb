#!/usr/bin/env bash
# The editing windows of the built program as a user meets them on a desktop (openbox
# beside the tray host): closed with their notice and shown again from the tray, each
# comes back with the focus where it was; Alt+N presses "&Novo" before the keys typed at
# once after it. Where the focus is shows in what the keys typed afterwards do.
# Usage: desktop_e2e.sh TOLMERAS SCHEMA
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8  # a two-digit year in the date field, as typed below
start_display
digits() { echo "$1" | sed 's/./& /g'; }

# The consultation window lists today's rows: not across midnight.
while [ "$(date +%H%M)" -ge 2358 ]; do sleep 1; done
# No appointment falls due while the test runs: today's row twelve hours away, the typed
# ones a hundred days ahead.
LATER=$(printf '%02d' $(((10#$(date +%H) + 12) % 24)))
sql "insert into agenda_pessoal (Data, Hora, Obs, ativado) values (
       julianday(date('now', 'localtime')) - julianday('1899-12-30') + $((10#$LATER)) / 24.0,
       '$LATER:00', 'Reunião', 0)"
DAY=$(date -d '+100 days' +%d%m%y) DAY_TEXT=$(date -d '+100 days' +%Y-%m-%d)
DAY2=$(date -d '+101 days' +%d%m%y) DAY2_TEXT=$(date -d '+101 days' +%Y-%m-%d)

"$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!
pids+=($APP_PID)
poll docked || {
    echo "the icon did not dock"
    exit 1
}

show_entry() {
    xdotool mousemove --window "$(icon)" 8 8 click --repeat 2 --delay 80 1
    poll shown "$ENTRY"
}
show_consultation() {
    menu_item Down Return  # the first item
    poll shown "$CONSULTA"
}
# Keys to the window with that title close it: its notice comes, OK, the window hides.
closes() {
    local title=$1
    shift
    keys "$(window "$title")" "$@"
    poll shown "$NOTICE" || return 1
    keys "$(window "$NOTICE")" Return
    poll gone "$title"
}
# Three times: the keys close the window, and the tray shows it again.
three_rounds() {
    local title=$1 show=$2
    shift 2
    for _ in 1 2 3; do
        closes "$title" "$@" && "$show" || return 1
    done
}
# The rows stored for a day, "hh:mm|Hora|Obs" each.
stored_on() {
    sql "select strftime('%H:%M', julianday('1899-12-30') + Data), Hora, Obs from agenda_pessoal
         where date(julianday('1899-12-30') + Data) = '$1' order by Data"
}
stored_is() { [ "$(stored_on "$1")" = "$2" ]; }
today_row() { sql "select Hora, Obs from agenda_pessoal where Cod_evento = 1"; }
today_row_is() { [ "$(today_row)" = "$1" ]; }

# ---- Entry window: the date field keeps the focus.
check "a double-click on the icon opens the entry window" show_entry
check "Esc, the notice and the tray, three times" three_rounds "$ENTRY" show_entry Escape
# Date, Enter, time, Enter, description, Enter (on "&Novo"), Enter: stored.
keys "$(window "$ENTRY")" $(digits "$DAY") Return 1 0 3 0 Return D e n t i s t a Return Return
check "typing goes into the date field, then on as usual" \
    poll stored_is "$DAY_TEXT" "10:30|10:30|Dentista"

# ---- Alt+N presses "&Novo" before the next key: typed 15 ms apart.
xdotool windowfocus --sync "$(window "$ENTRY")" key --delay 15 \
    $(digits "$DAY2") Return 0 8 0 0 Return B a n c o alt+n \
    $(digits "$DAY2") Return 1 2 0 7 Return C a r t a alt+g
check "Alt+N stored the row typed before it" \
    poll stored_is "$DAY2_TEXT" "08:00|08:00|Banco
12:07|12:07|Carta"
check "the entry window closes with its notice" closes "$ENTRY" Escape

# ---- Consultation window: "&Sair" has the focus at first and gets it back (Enter on it
# closes the window each time).
check "the menu item opens the consultation window" show_consultation
check "Enter on Sair, the notice and the tray, three times" \
    three_rounds "$CONSULTA" show_consultation Return

# The calendar: closed with Alt+F4 each time; then Shift+Tab goes to "&Sair".
keys "$(window "$CONSULTA")" Tab
check "Alt+F4 from the calendar, three times" three_rounds "$CONSULTA" show_consultation alt+F4
check "the calendar had the focus back" closes "$CONSULTA" shift+Tab Return
check "shown again" show_consultation

# The panel grid: Enter goes to the row's time; the new time, back to the grid, to "&Sair",
# which stores the edited row and closes.
NEW_TIME=$(printf '%02d30' "$((10#$LATER))")
keys "$(window "$CONSULTA")" Tab Tab
check "Alt+F4 from the grid, three times" three_rounds "$CONSULTA" show_consultation alt+F4
check "the grid had the focus back" closes "$CONSULTA" Return $(digits "$NEW_TIME") F2 \
    shift+Tab shift+Tab Return
check "its Enter edited the row's time" poll today_row_is "${NEW_TIME:0:2}:30|Reunião"
check "shown again" show_consultation

# Obs: what is typed goes into it.
keys "$(window "$CONSULTA")" Tab Tab Return Tab Tab
check "Alt+F4 from Obs, three times" three_rounds "$CONSULTA" show_consultation alt+F4
check "Obs had the focus back" closes "$CONSULTA" x F2 shift+Tab shift+Tab Return
obs_typed() { today_row | grep -q '^[0-9][0-9]:30|.*x'; }
check "what was typed went into Obs" poll obs_typed

check "the program runs on" running "$APP_PID"
finish
