#!/bin/bash
# The real program tried as a new user would, on an X server: zobwin130 starts in an empty per-user
# folder; File/New takes a CQ WW log and a QSO is logged: its zone on tab "Zn" and its country on its
# continent's tab turn from red to dark blue with an "X" in the band's column. Then File/New takes an
# ARRL DX log from outside the USA and Canada whose QSO marks its multiplier in the US/VE window.
# Screenshots go to <build>/test-output/xvfb/: look at them.
# Usage: scripts/zones-xvfb.sh [build-dir]   (default build; needs xvfb-run, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" 2 cq    # "CQWW DX Contest"
    cat <<INNER
zn=\$(xdotool search --name '^Zones and Countries by Band\$' | tail -1)
xdotool windowmove "\$zn" 820 560 windowraise "\$zn"
sleep 0.5
import -window root "$out/zones-cqww-before.png"
xdotool windowfocus --sync "\$w"
xdotool type --delay 200 "oe1abc"
xdotool key Return
sleep 1
xdotool windowraise "\$zn"
sleep 0.3
import -window root "$out/zones-cqww-zn-logged.png"
# The continent's tab: "EU" is the fourth; the strip sits 1200 twips above the window's bottom.
eval \$(xdotool getwindowgeometry --shell "\$zn")
xdotool mousemove --window "\$zn" 141 \$((HEIGHT - 80 + 8)) click 1
sleep 1
xdotool windowraise "\$zn"
sleep 0.3
import -window root "$out/zones-cqww-eu-logged.png"
xdotool windowfocus --sync "\$w"
sleep 0.3
xdotool key --delay 200 alt+f n          # File/New: the CQ WW log stays in the working file
sleep 1
xdotool key n                            # "Save current log file?" No
sleep 1.5
xdotool type --delay 150 "arrl dx"
sleep 0.5
xdotool mousemove 453 125 click 1         # QTH: DX
sleep 0.3
import -window root "$out/zones-arrldx-dialog.png"
xdotool key Return
# The first CW log of the run calibrates the CW timing before its windows come: wait for them.
us=
for i in \$(seq 1 60); do
    us=\$(xdotool search --onlyvisible --name '^ARRL -- US/VE Mults by Band' 2>/dev/null | tail -1 || true)
    [ -n "\$us" ] && break
    sleep 0.5
done
sleep 1
xdotool windowmove "\$us" 960 40 windowraise "\$us"
sleep 0.5
import -window root "$out/zones-arrldx-before.png"
xdotool windowfocus --sync "\$w"
xdotool type --delay 200 "k1abc ma"
xdotool key Return
sleep 1
import -window root "$out/zones-arrldx-logged.png"
kill \$pid
wait \$pid || true
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"
ls -l "$out"/zones-*.png
