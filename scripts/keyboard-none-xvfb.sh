#!/bin/bash
# With no window manager, where the program alone gives its windows the keyboard: a dialog that closed
# with a list of its own still open gives the keyboard to the dialog under it once the list goes, and a
# dialog's list that goes leaves the keyboard on another program's window (test_windows
# KeyboardNoManager.*, on an X server of its own).
# Usage: scripts/keyboard-none-xvfb.sh [build-dir]   (default build; needs Xvfb)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
if ! xvfb_run_tests test_windows 'KeyboardNoManager.*' > "$work/tests.log" 2>&1; then
    echo "FAIL: where the keyboard goes with no window manager:"
    grep -E 'Failure|keyboard|:[0-9]+: |FAILED' "$work/tests.log" | head -20
    exit 1
elif grep -q '\[  SKIPPED \]' "$work/tests.log"; then
    echo "FAIL: the tests found no X server without a window manager"
    cat "$work/tests.log"
    exit 1
fi
echo "PASS: with no window manager the keyboard went back to the dialog under one that closed with its list open, and stayed on another program's window as a list went"
