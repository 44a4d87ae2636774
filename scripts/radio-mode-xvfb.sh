#!/bin/bash
# Runs the whole-program case of the entry following the radio's mode on an X server (Xvfb, the xcb
# platform): an NEQP log with a simulated K3 whose own mode is turned to USB, back to CW and to USB; radio
# control started with the K3 on phone; File/New with the K3 on phone. At each, the entry box shows the
# face of the mode its band label shows, and the call typed stays. The screenshots of the main window go
# to <build>/test-output/xvfb/: look at them.
# Usage: scripts/radio-mode-xvfb.sh [build-dir]   (default build)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
xvfb_run_tests test_program 'WholeProgram.TheEntryShowsTheFaceOfTheRadiosMode'
for mode in phone CW; do
    cp "$build/test-output/entry-face-$mode.png" "$out/radio-mode-$mode.png"
done
echo "PASS: the entry showed the face of the K3's mode on the X server; screenshots in $out/radio-mode-*.png"
