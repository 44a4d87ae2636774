#!/bin/bash
# The post-contest dialog in the real program, tried as a new user would on an X server: zobwin130
# starts in an empty per-user folder; File/Post-Contest picks a copy of the CQ WW fixture log, the
# dialog shows it (screenshot), OK runs with the normal files ticked: the summary, rate sheet, listing
# and band sheets appear beside it. The same for the ZOB and WPX fixtures, whose rate sheets must equal
# their golden files. Then "Produce Rate Sheet" picks a Cabrillo fixture (screenshot) and writes its
# rate sheet, and File/Compare compares two CQ WW Cabrillo logs on 20 m into a .txt file. Every log
# must stay byte-identical.
# Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/postcontest-xvfb.sh [build-dir]   (default build-san; needs xvfb-run, xdotool, import)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-san}" && pwd)
out="$build/test-output/xvfb"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/logs"
cp "$src/tests/fixtures/postcontest/cqww-cw.zob" "$work/logs/CQWW.ZOB"
cp "$src/tests/fixtures/postcontest/rival-cqww.LOG" "$work/logs/RIVAL.LOG"
cp "$src/tests/fixtures/postcontest/rival-2days.LOG" "$work/logs/OTHER.LOG"
cp "$src/tests/fixtures/postcontest/zob-in.zob" "$work/logs/ZOBIN.ZOB"
cp "$src/tests/fixtures/postcontest/wpx.zob" "$work/logs/WPX.ZOB"

cat > "$work/session.sh" <<INNER
#!/bin/bash
set -eu
export XDG_DATA_HOME="$work/data" HOME="$work/home" QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS=\${ASAN_OPTIONS:-detect_leaks=0}
mkdir -p "\$HOME"
"$build/src/zobwin130" > "$work/program.log" 2>&1 &
pid=\$!
for i in \$(seq 1 50); do
    w=\$(xdotool search --name '^ZOBWIN130\$' 2>/dev/null | tail -1 || true)
    [ -n "\$w" ] && break
    sleep 0.2
done
sleep 2
w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
# File/Post-Contest: the file dialog takes the path typed into its name box; a click on the caption of
# the normal files ticks them, Return is OK.
post() {
    w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
    xdotool windowfocus --sync "\$w"
    sleep 0.3
    xdotool key --delay 200 alt+f Down Down Down Return   # New, Open, Preferences, Post-Contest
    sleep 1.5
    xdotool type --delay 40 "\$1"
    xdotool key Return
    sleep 1.5
    d=\$(xdotool search --name '^Post-Contest Processing\$' | tail -1 || true)
    [ -n "\$d" ] || { echo "FAIL: no post-contest dialog for \$1"; touch "$work/failed"; return; }
    xdotool mousemove --window "\$d" 100 398 click 1
    sleep 0.5
    [ -z "\${2:-}" ] || import -window root "\$2"
    xdotool key Return
    sleep 2
}
post "$work/logs/CQWW.ZOB" "$out/postcontest-cqww.png"
post "$work/logs/ZOBIN.ZOB"
post "$work/logs/WPX.ZOB"
# "Produce Rate Sheet" on another station's Cabrillo log.
w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
xdotool windowfocus --sync "\$w"
sleep 0.3
xdotool key --delay 200 alt+f Down Down Down Down Return   # Produce Rate Sheet
sleep 1.5
xdotool type --delay 40 "$work/logs/RIVAL.LOG"
xdotool key Return
sleep 1.5
xdotool search --name '^Post-Contest Processing\$' > /dev/null || { echo "FAIL: no rate-sheet dialog"; touch "$work/failed"; }
import -window root "$out/postcontest-ratesheet.png"
xdotool key Return                       # OK: the rate sheet
sleep 1.5
# File/Compare: Log 1, Log 2, the band (20 m is one up from 40 m), Compare, the file to save.
w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
xdotool windowfocus --sync "\$w"
sleep 0.3
xdotool key --delay 200 alt+f Down Down Down Down Down Return   # Compare  2 CQWW logs
sleep 1.5
xdotool search --name '^Compare CQWW Logs\$' > /dev/null || { echo "FAIL: no comparison window"; touch "$work/failed"; }
xdotool key space
sleep 1.5
xdotool type --delay 40 "$work/logs/RIVAL.LOG"
xdotool key Return
sleep 1.5
xdotool key Tab space
sleep 1.5
xdotool type --delay 40 "$work/logs/OTHER.LOG"
xdotool key Return
sleep 1.5
xdotool key Tab Up Tab space
sleep 1.5
xdotool type --delay 40 "$work/logs/compare.txt"
xdotool key Return
sleep 1.5
import -window root "$out/postcontest-compare.png"
xdotool key Tab space                    # Close
sleep 1
kill \$pid
wait \$pid || true
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"

[ ! -e "$work/failed" ] || exit 1
for f in CQWW.ZOB:cqww-cw.zob ZOBIN.ZOB:zob-in.zob WPX.ZOB:wpx.zob RIVAL.LOG:rival-cqww.LOG OTHER.LOG:rival-2days.LOG; do
    cmp "$work/logs/${f%%:*}" "$src/tests/fixtures/postcontest/${f#*:}" || { echo "FAIL: ${f%%:*} was changed"; exit 1; }
done
for f in CQWW.SUM CQWW.BRK CQWW.ASC CQWW.15C CQWW.20C ZOBIN.SUM ZOBIN.BRK ZOBIN.ASC WPX.SUM WPX.BRK WPX.PFX \
         RIVAL.BRK compare.txt; do
    [ -s "$work/logs/$f" ] || { echo "FAIL: no $f beside the logs"; ls "$work/logs"; exit 1; }
done
cmp "$work/logs/ZOBIN.BRK" "$src/tests/fixtures/postcontest/golden/zob-in.BRK" || { echo "FAIL: ZOBIN.BRK"; exit 1; }
cmp "$work/logs/WPX.BRK" "$src/tests/fixtures/postcontest/golden/wpx.BRK" || { echo "FAIL: WPX.BRK"; exit 1; }
grep -q "Band = 20 meters" "$work/logs/compare.txt" || { echo "FAIL: the comparison is not of 20 m"; exit 1; }
echo "PASS: the sheets, the rival's rate sheet and the comparison were written, the logs are unchanged; screenshots in $out"
