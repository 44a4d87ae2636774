#!/bin/bash
# Radio control tried as a new user would, on an X server: a simulated K3 on Com03 and a simulated
# Icom (5C, 21 025.00) on Com04, zobwin130 in a fresh per-user folder, File/New CQ WW CW, both radios
# started from the Radio/WK menu. The K3 is then tuned to 7 025.00 and a QSO logged; zob-logdump must
# read it back on 40 m CW at 7025 from radio 1. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/radio-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

xvfb_two_radio_settings "$src" "$work"
mkfifo "$work/k3.in" "$work/icom.in"
"$build/tools/zob-radiosim" --family k3 --freq 14025 --link "$work/k3" < "$work/k3.in" > "$work/k3.log" &
xvfb_note_pid $!
exec 3> "$work/k3.in"
"$build/tools/zob-radiosim" --family icom --addr 5C --freq 21025 --link "$work/icom" < "$work/icom.in" > "$work/icom.log" &
xvfb_note_pid $!
exec 4> "$work/icom.in"
wait_until 30 "the simulators' terminals" test -e "$work/k3" -a -e "$work/icom"
{
    xvfb_session_start "$build" "$work" cqww "Tab Down"
    cat <<'INNER'
start_both_radios
snap radio-started.png
echo "freq 7025" >&3
# The K3 has reported 7 025.00 kHz twice: the program has polled again since it read the first.
wait_lines "$work/k3.log" ' tx .*3030303037303235' 2
idle
snap radio-k3-40m.png
xdotool type --delay 120 "dl1abc"
xdotool key space
idle
xdotool key Return
wait_qsos 1
snap radio-qso.png
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"
echo quit >&3
echo quit >&4

log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
fail=0
grep -q ' tx ' "$work/icom.log" || { echo "FAIL: the simulated Icom never answered"; fail=1; }
# n|date|time|band-mode|call|...|freq|radio
grep -q '^1|[^|]*|[^|]*|4|DL1ABC|.*|7025[.0]*|1$' <<< "$dump" ||
    { echo "FAIL: the QSO is not on 40 m CW at 7025 from radio 1"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: both radios polled, the entry followed the K3 to 40 m; screenshots in $out"
exit $fail
