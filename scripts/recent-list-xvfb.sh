#!/bin/bash
# Runs the recent-list window tests on an X server (Xvfb, the xcb platform) instead of the offscreen
# one, and keeps the PNGs of the main window it leaves in <build>/test-output/xvfb/.
# Usage: scripts/recent-list-xvfb.sh [build-dir]   (default build)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
xvfb_run_tests test_windows 'RecentList.*'
for f in recent-1-cqww-60.png recent-2-sprint-36.png recent-3-wpx-26.png recent-4-after-save-as.png; do
    cp "$build/test-output/$f" "$out/$f"
done
echo "PNGs in $out"
