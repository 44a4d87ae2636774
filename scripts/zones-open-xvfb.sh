#!/bin/bash
# Runs the whole-program case of the zones window on an X server (Xvfb, the xcb platform) instead of
# the offscreen one: a CQ WW log opened from the recent list while a WPX log (CW, then phone) is open.
# The case reads what the server shows of the window, so a window that the load left unpainted fails
# here. The screenshots go to <build>/test-output/xvfb/: look at them.
# Usage: scripts/zones-open-xvfb.sh [build-dir]   (default build)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
xvfb_run_tests test_program 'WholeProgram.TheZonesWindowShowsAnOpenedLogsNeedsAtOnce'
for mode in ButtonMode1 ButtonMode0; do
    cp "$build/test-output/zones-after-wpx-$mode-screen.png" "$out/zones-open-$mode.png"
done
echo "PASS: the zones window showed the opened log's needs on the X server; screenshots in $out/zones-open-*.png"
