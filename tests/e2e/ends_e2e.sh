#!/usr/bin/env bash
# How the built program ends, and what does not change its start, on a real X server with
# a tray host: the session's signals end it through its normal end with 0; arguments
# change nothing; two copies meet even when the runtime folder is unusable; a start-up
# that fails shows its box and ends with 1; the X server going away ends it without a
# signal. No crash leaves a core.
# Usage: ends_e2e.sh TOLMERAS SCHEMA, with BROKEN_START naming the program built with a
# broken form resource.
APP=$(readlink -f "$1") SCHEMA=$(readlink -f "$2") BROKEN_START=$(readlink -f "$BROKEN_START")
source "$(dirname "$0")/lib.sh"
start_display
export HOME="$WORK/home"  # the fallback lock folder lands in $HOME/.cache
mkdir -p "$HOME"
ulimit -c unlimited  # a crash leaves a core in the program's working folder
cd "$WORK" || exit 1

no_core() { ! compgen -G "$WORK/core*" >/dev/null; }
# Whether the window of that title carries an icon, looked up anew at each try (the
# window manager may still be taking it over).
has_icon() { xprop -id "$(window "$1")" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; }
# Where the first window other than the tray icon is (the open menu).
menu_position() {
    local w
    w=$(visible_windows | head -1)
    [ -n "$w" ] && position "$w"
}
open_menu() {
    xdotool mousemove --window "$(icon)" 8 8 click 3
    poll sh -c "[ -n \"\$(xdotool search --onlyvisible --classname '^$CLS\$')\" ]"
    sleep 0.5
}

# The session's signals: each ends the program through its normal end.
for sig in TERM HUP INT; do
    start "$APP"
    poll docked
    kill -s "$sig" "$P"
    ended
    check "SIG$sig ends the program with 0 (got $CODE)" test "$CODE" -eq 0
    check "SIG$sig: the icon is gone" poll undocked
done

# Arguments: none is read, so Qt's own options change nothing either.
start "$APP"
poll docked
open_menu
PLAIN_MENU=$(menu_position)
xdotool key Escape
kill "$P"
ended
poll undocked
start "$APP" -display :99 -reverse
check "with -display :99 -reverse the icon docks" poll docked
check "with arguments the program runs" running "$P"
check "with arguments no window is shown" no_window_shown
open_menu
menu_at() { [ "$(menu_position)" = "$1" ]; }
check "with arguments the menu opens where it does without ($PLAIN_MENU)" poll menu_at "$PLAIN_MENU"
xdotool key Up Return
check "&Fechar asks for confirmation" poll shown "ATENÇÃO"
check "the confirmation carries the program's icon" poll has_icon "ATENÇÃO"
keys "$(window "ATENÇÃO")" alt+y
ended
check "Yes ends it with 0 (got $CODE)" test "$CODE" -eq 0

# Two copies whose runtime folder cannot hold the lock (not writable, or another user's):
# they meet in the cache folder.
unusable=("$WORK/locked")
mkdir -m 500 "$WORK/locked"
if [ "$(id -u)" -eq 0 ]; then
    mkdir -m 700 "$WORK/others" && chown 65534:65534 "$WORK/others" && unusable+=("$WORK/others")
fi
for runtime in "${unusable[@]}"; do
    what=$(basename "$runtime")
    start env XDG_RUNTIME_DIR="$runtime" "${AS_USER[@]}" "$APP"
    FIRST=$P
    poll docked
    start env XDG_RUNTIME_DIR="$runtime" "${AS_USER[@]}" "$APP"
    check "runtime folder '$what': the second copy is refused" poll shown "Error"
    check "the refusal carries the program's icon" poll has_icon "Error"
    keys "$(window "Error")" Return
    ended
    check "runtime folder '$what': the refusal exits with 0 (got $CODE)" test "$CODE" -eq 0
    check "runtime folder '$what': the first copy runs on" running "$FIRST"
    P=$FIRST
    kill "$P"
    ended
    poll undocked
done

# A failure while start-up creates the windows: the "Application Error" box, then 1.
CLS=$(basename "$BROKEN_START")
start "$BROKEN_START"
slowly_shown() { POLL_SECONDS=10 poll shown "$1"; }
check "a failed start-up shows the Application Error box" slowly_shown "Application Error"
check "the box carries the program's icon" poll has_icon "Application Error"
import -window root "$OUT/startup-failure.png" 2>/dev/null
keys "$(window "Application Error")" Return
ended
check "a failed start-up exits with 1 (got $CODE)" test "$CODE" -eq 1
check "a failed start-up leaves no icon" poll undocked
CLS=$(basename "$APP")

# The X server goes away (the user logs out of an X11 session).
start "$APP"
poll docked
kill "${pids[0]}"
ended
check "without its X server the program ends without a signal (got $CODE)" test "$CODE" -lt 128
check "without its X server the program ends with 0" test "$CODE" -eq 0
check "no crash left a core" no_core
finish
