#!/bin/bash
# Radio control tried as a new user would, on an X server: a simulated K3 on Com03 and a simulated
# Icom (5C, 21 025.00) on Com04, zobwin130 in a fresh per-user folder, File/New CQ WW CW, both radios
# started from the Radio/WK menu. The K3 is then tuned to 7 025.00 and a QSO logged; zob-logdump must
# read it back on 40 m CW at 7025 from radio 1. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/radio-xvfb.sh [build-dir]   (default build; needs xvfb-run, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

xvfb_two_radio_settings "$src" "$work"
mkfifo "$work/k3.in" "$work/icom.in"
{
    cat <<INNER
#!/bin/bash
"$build/tools/zob-radiosim" --family k3 --freq 14025 --link "$work/k3" < "$work/k3.in" > "$work/k3.log" &
exec 3> "$work/k3.in"
"$build/tools/zob-radiosim" --family icom --addr 5C --freq 21025 --link "$work/icom" < "$work/icom.in" > "$work/icom.log" &
exec 4> "$work/icom.in"
sleep 0.5
INNER
    xvfb_session_start "$build" "$work" 2 cqww "Tab Down" | tail -n +2
    cat <<INNER
xdotool key --delay 300 alt+r Return Return            # Radio/WK, Start Radio Control, Radio 1
sleep 0.5
xdotool key --delay 300 alt+r Return Down Return       # Radio 2
sleep 2
import -window root "$out/radio-started.png"
echo "freq 7025" >&3
sleep 2
import -window root "$out/radio-k3-40m.png"
xdotool type --delay 120 "dl1abc"
xdotool key space
sleep 0.3
xdotool key Return
sleep 1
import -window root "$out/radio-qso.png"
kill \$pid
wait \$pid || true
echo quit >&3
echo quit >&4
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"

log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
fail=0
grep -q ' tx ' "$work/icom.log" || { echo "FAIL: the simulated Icom never answered"; fail=1; }
# n|date|time|band-mode|call|...|freq|radio
echo "$dump" | grep -q '^1|[^|]*|[^|]*|4|DL1ABC|.*|7025[.0]*|1$' ||
    { echo "FAIL: the QSO is not on 40 m CW at 7025 from radio 1"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: both radios polled, the entry followed the K3 to 40 m; screenshots in $out"
exit $fail
