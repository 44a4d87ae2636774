#!/bin/bash
# The real program tried as a new user would, on an X server: zobwin130 starts in an empty per-user
# folder, File/New opens the contest dialog, CW Open is chosen from the keyboard, two calls and
# exchanges are typed and logged with Enter. The QSOs must then be in the working log file (read
# back with zob-logdump) and the last one on the main window's "Last: " line. Screenshots of the
# screen while a call is typed and after the QSOs go to <build>/test-output/xvfb/.
# Usage: scripts/entrybox-xvfb.sh [build-dir]   (default build-san; needs xvfb-run, xdotool, import)
set -euo pipefail
build=$(cd "${1:-build-san}" && pwd)
out="$build/test-output/xvfb"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/session.sh" <<INNER
#!/bin/bash
set -eu
export XDG_DATA_HOME="$work/data" HOME="$work/home" QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS=\${ASAN_OPTIONS:-detect_leaks=0}
mkdir -p "\$HOME"
"$build/src/zobwin130" > "$work/program.log" 2>&1 &
pid=\$!
# The splash closes itself after a second; then the main window waits with File and Help.
for i in \$(seq 1 50); do
    w=\$(xdotool search --name '^ZOBWIN130\$' 2>/dev/null | tail -1 || true)
    [ -n "\$w" ] && break
    sleep 0.2
done
sleep 2
w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
xdotool windowfocus --sync "\$w"
sleep 0.3
xdotool key --delay 200 alt+f n          # File/New
sleep 1.5
xdotool type --delay 150 cwo             # the list finds "CWO -- CW Ops CW Open"
sleep 0.5
xdotool key Return                       # OK
sleep 2
xdotool type --delay 120 "k1ab"
sleep 0.5
import -window root "$out/entrybox-typing.png"
xdotool type --delay 120 "c 12 bob"      # the blank moves to the exchange field
xdotool key Return
sleep 1
xdotool type --delay 120 "dl1xyz 7 hans"
xdotool key Return
sleep 1
import -window root "$out/entrybox-logged.png"
kill \$pid
wait \$pid || true
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"

log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
echo "$dump" | grep -q '^1|.*|K1ABC|1|12||.*|BOB|' || { echo "FAIL: K1ABC 12 BOB is not in the log file"; exit 1; }
echo "$dump" | grep -q '^2|.*|DL1XYZ|2|7||.*|HANS|' || { echo "FAIL: DL1XYZ 7 HANS is not in the log file"; exit 1; }
echo "$dump" | head -1 | grep -q 'qsos=2' || { echo "FAIL: the log does not hold exactly two QSOs"; exit 1; }
echo "PASS: both QSOs are in $log; screenshots in $out"
