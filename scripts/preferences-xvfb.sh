#!/bin/bash
# The preferences dialog tried as a new user would, on an X server: zobwin130 starts in an empty
# per-user folder, File/New opens a CW Open log, Ctrl+P opens the dialog and every tab is photographed
# (Ctrl+Tab steps through them). The own call is typed and Enter (OK) must write it into the settings
# file; then the dialog is opened again, edited and left with Esc, which must leave the settings file
# exactly as it was. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/preferences-xvfb.sh [build-dir]   (default build; needs xvfb-run, xdotool, import)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
out="$build/test-output/xvfb"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ini="$work/data/zobwin/zobwin129.ini"

source "$(dirname "$0")/xvfb-session.sh"
{
    xvfb_session_start "$build" "$work"
    cat <<INNER
xdotool key ctrl+p
sleep 1.5
for t in 0 1 2 3 4 5 6 7; do
    import -window root "$out/preferences-tab\$t.png"
    xdotool key ctrl+Tab
    sleep 0.4
done
xdotool key Escape                       # Cancel; the next opening starts on General
sleep 1
xdotool key ctrl+p
sleep 1.5
xdotool type --delay 120 "w1xyz"         # the call box has the focus on opening
xdotool key Return                       # OK
sleep 1
cp "$ini" "$work/after-ok.ini"
xdotool key ctrl+p
sleep 1.5
xdotool type --delay 120 "/p"
import -window root "$out/preferences-edited.png"
xdotool key Escape                       # Cancel
sleep 1
cp "$ini" "$work/after-cancel.ini"
kill \$pid
wait \$pid || true
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"

grep -q '^YourCall=W1XYZ' "$work/after-ok.ini" || { echo "FAIL: OK did not write the own call"; exit 1; }
cmp "$work/after-ok.ini" "$work/after-cancel.ini" || { echo "FAIL: Cancel changed the settings file"; exit 1; }
echo "PASS: OK wrote YourCall=W1XYZ, Cancel left the file as it was; screenshots in $out"
