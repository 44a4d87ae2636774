#!/bin/sh
# Runs the recent-list window test on an X server (Xvfb, the xcb platform) instead of the offscreen
# one, and keeps the PNGs of the main window it leaves in <build>/test-output/xvfb/.
# Usage: scripts/recent-list-xvfb.sh [build-dir]   (default build-san)
set -eu
build=${1:-build-san}
out="$build/test-output"
QT_QPA_PLATFORM=xcb ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/test_windows" --gtest_filter='RecentList.*'
mkdir -p "$out/xvfb"
for f in recent-1-cqww-60.png recent-2-sprint-36.png recent-3-wpx-26.png; do
    cp "$out/$f" "$out/xvfb/$f"
done
echo "PNGs in $out/xvfb"
