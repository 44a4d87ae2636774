#!/bin/bash
# The QSO statistics window of the real program, tried as a new user would on an X server: zobwin130
# starts in an empty per-user folder, File/New CQ WW, three QSOs logged with Enter. Screenshots after
# each QSO show the "All" and 20 m columns counting 1, 2 and 3; one more after about 12 s shows the
# clock's update. The log file is checked with zob-logdump; the screenshots go to
# <build>/test-output/xvfb/ for a person to look at.
# Usage: scripts/stats-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" cqww
    cat <<'INNER'
n=0
# Calls only: the zone field fills itself from the country of the call.
for q in "k1abc" "dl1xyz" "ja1aaa"; do
    n=$((n + 1))
    xdotool type --delay 120 "$q"
    xdotool key space
    idle
    xdotool key Return
    wait_qsos $n
    snap "stats-after-$n.png"
done
# The statistics follow the clock on its 11th tick and every 10th after: time itself is what passes.
sleep 12
snap stats-clock-update.png
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"

log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
head -1 <<< "$dump" | grep -q 'qsos=3' || { echo "FAIL: the log does not hold three QSOs"; exit 1; }
echo "PASS: three QSOs logged; look at $out/stats-after-{1,2,3}.png and stats-clock-update.png"
