#!/bin/bash
# The function keys and Esc tried on an X server with CW sent by the keyer chip: zob-keyersim runs on a
# pseudo-terminal, devices.ini maps Com05 to it, and zobwin130 opens the chip from Radio/WK in a CW
# Open log. A right click on the F1 line of the CW Messages window chooses "Play Message 3 times";
# F1 then goes out with its pauses and counter. Esc while the second CQ is keyed stops it, and in a
# second round so does a click on Cancel. The simulator's log must show each stop: the buffer cleared
# (0A) after the second CQ began and no third CQ. Screenshots go to <build>/test-output/xvfb/fkeys-*.png.
# Usage: scripts/fkeys-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
rm -f "$out"/fkeys-*.png

# The pot at 10 + 5 WPM: a CQ lasts about 16 s, so that the stop comes while the second one is keyed
# even when a loaded machine takes seconds to deliver it.
"$build/tools/zob-keyersim" --pot 5 --wpm 32 > "$work/sim.log" &
xvfb_note_pid $!
wait_file "$work/sim.log"
slave=$(head -1 "$work/sim.log")
appdir="$work/data/zobwin"
mkdir -p "$appdir"
printf '[Com]\nCom05=%s\n' "$slave" > "$appdir/devices.ini"
# F1 in CW Open is "CQ CWO $ $": one Q per CQ, so the simulator's keyed Qs count the CQs.
sed -e 's/^CWSendbyWinkey=.*/CWSendbyWinkey=True/' -e 's/^CWActivated=.*/CWActivated=True/' \
    -e 's/^WinkeyComPort=.*/WinkeyComPort=Com05/' -e 's/^YourCall=.*/YourCall=K1ZZ/' \
    -e 's/^WinkeyPotSpeedMin=.*/WinkeyPotSpeedMin=10/' \
    "$src/data/zobwin129.ini" > "$appdir/zobwin129.ini"
# The Cancel button's middle in the main window: its place in twips at 15 twips a pixel, below the
# menu bar.
cancel_x=$(( (1440 + 500) / 15 )) cancel_y=$(( (1780 + 187) / 15 + 22 ))

{
    xvfb_session_start "$build" "$work" cwo
    echo "cancel_x=$cancel_x cancel_y=$cancel_y"
    cat <<'INNER'
sim="$work/sim.log"
# Waits (at most 120 s) until the chip has started the n-th CQ.
wait_cq() { wait_lines "$sim" ' key Q start' "$1" 120; }
# A stop: the buffer cleared (0A) after the simulator's log line noted before the stop was asked for,
# then the chip silent for longer than the 2 s repeat pause, so that a CQ that was not stopped would
# have begun.
note() { from=$(wc -l < "$sim"); }
wait_stopped() {
    wait_until 60 "the buffer cleared" eval "tail -n +$from '$sim' | grep -q ' rx 0A'"
    wait_quiet "$sim" 3
}
open_winkey
# The CW Messages window: right click on the F1 line, then the fifth item, "Play Message 3 times".
wait_window 'CW Messages'
click "$found" 60 8 3
away
snap fkeys-1-popup.png
xdotool key --delay 150 Down Down Down Down Down Return   # the open menu takes them
idle
# The CW Messages window is a tool window: the main window kept the keyboard through the click.
wait_keyboard "$w" "the main window after the CW Messages window's menu"
snap fkeys-2-play3.png
# Round 1: F1, Esc while the second CQ is keyed.
xdotool key F1
wait_cq 1
snap fkeys-3-first.png
wait_cq 2
import -window root "$out/fkeys-4-second.png"
note
xdotool key Escape
wait_stopped
snap fkeys-5-esc.png
# Round 2: F1, a click on Cancel while the second CQ is keyed.
xdotool key F1
wait_cq 4
note
xdotool mousemove --window "$w" $cancel_x $cancel_y click 1
wait_stopped
snap fkeys-6-cancel.png
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh" || { cat "$work/program.log"; echo "FAIL: the session failed"; exit 1; }

# Each round: the buffer cleared (0A) after its second CQ began, and no further CQ.
starts=$(awk '$2 == "key" && $3 == "Q" && $4 == "start" { print NR }' "$work/sim.log")
clears=$(awk '$2 == "rx" && $3 == "0A" { print NR }' "$work/sim.log")
count=$(echo "$starts" | grep -c . || true)
keyed=$(awk '$2 == "key" && $4 == "start" { printf "%s", $3 }' "$work/sim.log")
echo "simulator keyed: $keyed"
[ "$count" -eq 4 ] || { echo "FAIL: $count CQs keyed, want 2 per round (each round stopped in its second)"; exit 1; }
for round in 1 2; do
    second=$(echo "$starts" | sed -n "$((round * 2))p")
    next=$(echo "$starts" | sed -n "$((round * 2 + 1))p")
    cleared=$(awk -v a="$second" -v b="${next:-999999999}" '$1 > a && $1 < b { print; exit }' <<< "$clears")
    [ -n "$cleared" ] || { echo "FAIL: round $round: no buffer clear (0A) after the second CQ began"; exit 1; }
done
# The pause between the first and second CQ of a round: the repeat interval (2 s) from the first CQ's
# last character, which the program hears of as the chip starts it, to the second CQ's first; the
# longest time between two characters' starts before the second CQ's Q (within a CQ at 15 WPM, at
# most the Z and a word space, 1.4 s).
gap=$(awk '$2 == "key" && $NF == "start" { if (last && $1 - last > max) max = $1 - last; last = $1
    if ($3 == "Q" && ++n == 2) { print max; exit } }' "$work/sim.log")
echo "pause before the second CQ: ${gap} ms"
[ "${gap:-0}" -ge 1900 ] || { echo "FAIL: the repeat pause was ${gap} ms"; exit 1; }
echo "PASS: F1 three times stopped by Esc and by Cancel in the second CQ; screenshots in $out"
