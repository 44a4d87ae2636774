#!/bin/bash
# The post-contest dialog in the real program, tried as a new user would on an X server: zobwin130
# starts in an empty per-user folder; File/Post-Contest picks a copy of the CQ WW fixture log, the
# dialog shows it (screenshot), OK runs with nothing ticked. Afterwards no file may have appeared beside
# the log and the log must be byte-identical. Then "Produce Rate Sheet" picks the Cabrillo fixture and
# the dialog must offer the rate sheet only (screenshot), closed with Cancel.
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
# File/Post-Contest: the file dialog takes the path typed into its name box.
xdotool windowfocus --sync "\$w"
sleep 0.3
xdotool key --delay 200 alt+f Down Down Down Return   # New, Open, Preferences, Post-Contest
sleep 1.5
xdotool type --delay 40 "$work/logs/CQWW.ZOB"
xdotool key Return
sleep 1.5
xdotool search --name '^Post-Contest Processing\$' > /dev/null || { echo "FAIL: no post-contest dialog"; touch "$work/failed"; }
import -window root "$out/postcontest-cqww.png"
xdotool key Return                       # OK with nothing ticked
sleep 1.5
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
xdotool key Escape                       # Cancel
sleep 1
kill \$pid
wait \$pid || true
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"

[ ! -e "$work/failed" ] || exit 1
cmp "$work/logs/CQWW.ZOB" "$src/tests/fixtures/postcontest/cqww-cw.zob" || { echo "FAIL: the log was changed"; exit 1; }
files=$(ls "$work/logs" | sort | tr '\n' ' ')
[ "$files" = "CQWW.ZOB RIVAL.LOG " ] || { echo "FAIL: files appeared beside the logs: $files"; exit 1; }
echo "PASS: the log is unchanged and no file appeared; screenshots in $out"
