#!/bin/bash
# The QSO statistics window of the real program, tried as a new user would on an X server: zobwin130
# starts in an empty per-user folder, File/New CQ WW, three QSOs logged with Enter. Screenshots after
# each QSO show the "All" and 20 m columns counting 1, 2 and 3; one more after about 12 s shows the
# clock's update. The log file is checked with zob-logdump; the screenshots go to
# <build>/test-output/xvfb/ for a person to look at.
# Usage: scripts/stats-xvfb.sh [build-dir]   (default build-san; needs xvfb-run, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build-san "$@"

{
    xvfb_session_start "$build" "$work" 2 cqww
    cat <<INNER
n=0
# Calls only: the zone field fills itself from the country of the call.
for q in "k1abc" "dl1xyz" "ja1aaa"; do
    n=\$((n + 1))
    xdotool type --delay 120 "\$q"
    xdotool key space
    sleep 0.3
    xdotool key Return
    sleep 1
    import -window root "$out/stats-after-\$n.png"
done
sleep 12
import -window root "$out/stats-clock-update.png"
kill \$pid
wait \$pid || true
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"

log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
echo "$dump" | head -1 | grep -q 'qsos=3' || { echo "FAIL: the log does not hold three QSOs"; exit 1; }
echo "PASS: three QSOs logged; look at $out/stats-after-{1,2,3}.png and stats-clock-update.png"
