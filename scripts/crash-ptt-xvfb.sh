#!/bin/bash
# A transmitter keyed by CAT is not left on after a crash: a simulated K3 on Com03 is keyed by rig control
# (Preferences: CW PTT on, "Use Rig Control"), zobwin130 makes a CQ WW CW log, starts radio control and
# sends F1; while the K3 transmits the program is killed with SIGKILL. Started again, it takes the
# working log back and radio control is started: the first thing the K3 then receives is its PTT-off
# command ("RX;"), before any poll. Keyed by F1 once more, it gets SIGTERM and SIGINT at once and its
# watchdog ends it: the K3 still gets "RX;" first. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/crash-ptt-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

xvfb_k3_keyed_by_cat "$src" "$work"
{
    xvfb_session_start "$build" "$work" cqww "Tab Down"
    cat <<'INNER'
xdotool key --delay 300 alt+r Return Return            # Radio/WK, Start Radio Control, Radio 1
wait_grep "$work/k3.log" ' tx '
idle
xdotool key F1
wait_grep "$work/k3.log" ' ptt on$'
import -window root "$out/crash-ptt-keyed.png"           # not waiting for the message to end
end_program KILL $(( 128 + 9 ))                         # while the K3 transmits
grep ' ptt ' "$work/k3.log" | tail -1 | grep -q ' ptt on$' ||
    { echo "the K3 was not transmitting when the program was killed" > "$work/failed"; exit 0; }
wc -l < "$work/k3.log" > "$work/mark"

# Started again: the crashed run's working log is offered (the lower of the two windows titled as the
# program) and taken back; then radio control.
"$build/src/zobwin130" >> "$work/program.log" 2>&1 &
pid=$!
wait_until 60 "the main window and the question about the working log" two_program_windows
box=$(windows_by_height | head -1)
w=$(windows_by_height | tail -1)
snap crash-ptt-restart.png
read_box "$box" "the question about the working log"   # the program gives it the keyboard
xdotool key Return                                       # Yes: open it as a log file
wait_until 30 "the question to close" not window_shown "$box"
log_loaded
xdotool key --delay 300 alt+r Return Return
wait_after "$work/k3.log" "$(cat "$work/mark")" ' rx '
snap crash-ptt-restarted.png

# Keyed again, the program gets two signals at once: its watchdog ends it without waiting for the
# window, and the K3 is taken to receive on the way out all the same.
wc -l < "$work/k3.log" > "$work/mark2"
idle
xdotool key F1
wait_after "$work/k3.log" "$(cat "$work/mark2")" ' ptt on$'
kill -TERM "$pid"
kill -INT "$pid"
wait_until 60 "the program to end after SIGTERM and SIGINT" program_gone
status=0
wait "$pid" || status=$?
# The watchdog's end is by the second signal to arrive (two pending at once come lowest number first);
# the window's own end, had it come first, is 0.
[ "$status" -eq 0 ] || [ "$status" -eq $(( 128 + 2 )) ] || [ "$status" -eq $(( 128 + 15 )) ] ||
    { echo "ended with status $status after two signals" > "$work/failed"; program_output; }
INNER
} > "$work/session.sh"
xvfb_run_session
echo quit >&3

fail=0
mark=$(cat "$work/mark")
mark2=$(cat "$work/mark2")
after=$(sed -n "$(( mark + 1 )),${mark2}p" "$work/k3.log")
echo "what the K3 received after the restart:"
head -5 <<< "$after"
# The first command of the new link is RX; (52583B), and the K3 says PTT off before anything else.
first_rx=$(grep -m1 ' rx ' <<< "$after" || true)
[[ "$first_rx" == *' rx 52583B' ]] || { echo "FAIL: the first command after the restart was not RX;: $first_rx"; fail=1; }
first_event=$(grep -m1 -E ' (rx|ptt|set) ' <<< "$after" | sed 's/^[0-9]* //' || true)
second_event=$(grep -E ' (rx|ptt|set) ' <<< "$after" | sed -n 2p | sed 's/^[0-9]* //' || true)
[ "$first_event $second_event" = "rx 52583B ptt off" ] ||
    { echo "FAIL: the K3 did not go to receive first: '$first_event' then '$second_event'"; fail=1; }
[ "$(grep -c ' rx 52583B' <<< "$after")" -eq 1 ] || { echo "FAIL: RX; was not sent once"; fail=1; }

ended=$(tail -n +"$(( mark2 + 1 ))" "$work/k3.log")
echo "what the K3 received after the second F1:"
grep -E ' (rx|ptt) ' <<< "$ended" | head -6
grep -q 'not answered by the window' "$work/program.log" ||
    { echo "FAIL: the watchdog did not end the program after the second signal"; fail=1; }
grep -q ' rx 52583B' <<< "$ended" || { echo "FAIL: RX; did not reach the K3 before the program ended"; fail=1; }
[ "$(grep ' ptt ' <<< "$ended" | tail -1 | sed 's/^[0-9]* //')" = "ptt off" ] ||
    { echo "FAIL: the K3 was left transmitting by the watchdog's end"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: killed while the K3 transmitted, the restarted program sent it to receive first;" \
    "ended by two signals while keyed, it left the K3 on receive"
exit $fail
