#!/usr/bin/env bash
# Redraws the pictures of the README (docs/*.png) from the built program, on a private X
# server with a window manager and a tray host, over a database of sample appointments.
# Usage: bash scripts/screenshots.sh [TOLMERAS]   (default: build/monitor/Tolmeras)
root=$(cd "$(dirname "$0")/.." && pwd)
APP=$(readlink -f "${1:-$root/build/monitor/Tolmeras}") SCHEMA=$root/database/agenda_pessoal.sql
source "$root/tests/e2e/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_display
openbox >"$WORK/openbox.log" 2>&1 &
pids+=($!)
poll sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

today="julianday(date('now', 'localtime')) - julianday('1899-12-30')"
sqlite3 "$DB" "insert into agenda_pessoal (Data, Hora, Obs, ativado) values
  ($today + 9 / 24.0, '09:00', 'Consulta no dentista', 0),
  ($today + 14.5 / 24.0, '14:30', 'Reunião com o contador', 1),
  ($today + 18 / 24.0, '18:00', 'Buscar as crianças na escola', 1)"
"$APP" >"$WORK/app.log" 2>&1 &
pids+=($!)
poll docked
shot() { sleep 0.7 && /usr/bin/import -frame -window "$1" "$root/docs/$2" && echo "docs/$2"; }
mkdir -p "$root/docs"

xdotool mousemove --window "$(icon)" 8 8 click --repeat 2 --delay 80 1
poll shown '^Rezezu Vururev$'
W=$(window '^Rezezu Vururev$')
tomorrow=$(date -d tomorrow +%d%m%y)
keys "$W" $(echo "$tomorrow" | sed 's/./& /g') Return 1 0 3 0 Return \
    V a c i n a space d o space c a c h o r r o Return Return
keys "$W" $(echo "$tomorrow" | sed 's/./& /g') Return 1 6 0 0 Return P a g a r space o space I P T U
shot "$W" entry-window.png
keys "$W" Escape
poll shown '^ {54}\.\.:: Informação ::\.\.$'
keys "$(window '^ {54}\.\.:: Informação ::\.\.$')" Return

menu_item Down Return
poll shown '^Consulta Rezezu Vururev$'
shot "$(window '^Consulta Rezezu Vururev$')" consultation-window.png
