#!/bin/bash
# The CW message editor opens again where it stood, under the window managers that take a hidden
# window's frame away (openbox, icewm): test_windows WindowPlace.TheCWMessageEditor* on an X server
# under each of them, once the manager has come up.
# Usage: scripts/editor-place-xvfb.sh [build-dir]   (default build; needs Xvfb, openbox, icewm)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
fail=0
for wm in openbox icewm; do
    if ! xvfb_run_tests test_windows 'WindowPlace.TheCWMessageEditor*' "$wm" > "$work/$wm.log" 2>&1; then
        echo "FAIL: the CW message editor's place under $wm:"
        grep -E 'Failure|Which is|Expected|stands at|trace|:[0-9]+: ' "$work/$wm.log" | head -20
        fail=1
    elif grep -q '\[  SKIPPED \]' "$work/$wm.log"; then
        echo "FAIL: under $wm the editor got no frame"
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "PASS: the CW message editor opened again where it stood under openbox and icewm"
exit $fail
