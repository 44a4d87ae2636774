#!/bin/bash
# Two radios tried as a new user would, on an X server: a simulated K3 on Com03 and a simulated Icom
# (5C, 21 025.00) on Com04, zobwin130 in a fresh per-user folder, File/New CQ WW CW, both radios
# started. "7030" and Enter tune the K3 (FA00007030000; at once, MD3; after its next reply); a QSO;
# F9 and a QSO on radio 2; Ctrl+F9 swaps the radios (each simulator logs the other's frequency); a
# third QSO; Radio/WK, Test with "Display Comm Messages" and "freq?". zob-logdump reads the three QSOs
# back with radio, band and frequency. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/two-radios-xvfb.sh [build-dir]   (default build; needs xvfb-run, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

xvfb_two_radio_settings "$src" "$work"
{
    cat <<INNER
#!/bin/bash
"$build/tools/zob-radiosim" --family k3 --freq 14025 --link "$work/k3" < /dev/null > "$work/k3.log" &
sims=\$!
"$build/tools/zob-radiosim" --family icom --addr 5C --freq 21025 --link "$work/icom" < /dev/null > "$work/icom.log" &
sims="\$sims \$!"
sleep 0.5
INNER
    xvfb_session_start "$build" "$work" 2 cqww "Tab Down" | tail -n +2
    cat <<INNER
xdotool key --delay 300 alt+r Return Return            # Radio/WK, Start Radio Control, Radio 1
sleep 0.5
xdotool key --delay 300 alt+r Return Down Return       # Radio 2
sleep 2
xdotool type --delay 120 "7030"
xdotool key Return
sleep 1.5
for call in dl1abc; do xdotool type --delay 120 "\$call"; xdotool key space; sleep 0.3; xdotool key Return; sleep 1; done
xdotool key F9
sleep 1
import -window root "$out/two-radios-r2.png"
for call in ja1aaa; do xdotool type --delay 120 "\$call"; xdotool key space; sleep 0.3; xdotool key Return; sleep 1; done
xdotool key ctrl+F9
sleep 2
for call in k1abc; do xdotool type --delay 120 "\$call"; xdotool key space; sleep 0.3; xdotool key Return; sleep 1; done
import -window root "$out/two-radios-swapped.png"
xdotool key --delay 300 alt+r Down Down Return         # Radio/WK, Test
sleep 1.5
t=\$(xdotool search --name '^Communications Test\$' | tail -1)
xdotool mousemove --window "\$t" 16 120 click 1        # Display Comm Messages
sleep 0.3
xdotool mousemove --window "\$t" 40 36 click 1         # freq?
sleep 1
import -window root "$out/two-radios-test-window.png"
# The window's text as the operator would copy it: click into it, select all, copy, read the clipboard.
xdotool mousemove --window "\$t" 100 200 click 1
xdotool key ctrl+a ctrl+c
sleep 0.3
python3 -c 'import tkinter; r = tkinter.Tk(); r.withdraw(); print(r.clipboard_get())' > "$work/test-window.txt" || true
kill \$pid
wait \$pid || true
kill \$sims
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"

log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
fail=0
grep -q ' rx 464130303030373033303030303B' "$work/k3.log" || { echo "FAIL: the K3 never got FA00007030000;"; fail=1; }
grep -q ' rx 4D44333B' "$work/k3.log" || { echo "FAIL: the K3 never got MD3;"; fail=1; }
grep -q ' set freq=21025.00' "$work/k3.log" || { echo "FAIL: the swap did not give the K3 the Icom's frequency"; fail=1; }
grep -q ' set freq=7030.00' "$work/icom.log" || { echo "FAIL: the swap did not give the Icom the K3's frequency"; fail=1; }
# n|date|time|band-mode|call|...|freq|radio
echo "$dump" | grep -q '^1|[^|]*|[^|]*|4|DL1ABC|.*|7030[.0]*|1$' || { echo "FAIL: QSO 1 is not on 40 m at 7030 from radio 1"; fail=1; }
echo "$dump" | grep -q '^2|[^|]*|[^|]*|2|JA1AAA|.*|21025[.0]*|2$' || { echo "FAIL: QSO 2 is not on 15 m at 21025 from radio 2"; fail=1; }
echo "$dump" | grep -q '^3|[^|]*|[^|]*|2|K1ABC|.*|21025[.0]*|1$' || { echo "FAIL: QSO 3 is not on 15 m at 21025 from radio 1"; fail=1; }
# The test window shows the K3's traffic in hexadecimal: "freq?" sent as IF; and the reply with the
# frequency the swap gave it (IF00021025000...).
grep -q '^49 46 3B' "$work/test-window.txt" || { echo "FAIL: the test window does not show the IF; sent"; fail=1; }
grep -q '^49 46 30 30 30 32 31 30 32 35 30 30 30 ' "$work/test-window.txt" ||
    { echo "FAIL: the test window does not show the K3's reply at 21025"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: QSY, F9, the swap and the test window; three QSOs with their radios; screenshots in $out"
exit $fail
