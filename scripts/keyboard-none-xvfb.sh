#!/bin/bash
# With no window manager, where the program alone gives its windows the keyboard: a dialog that closed
# with a list of its own still open gives the keyboard to the window under it once the list goes, and a
# dialog's list that goes leaves the keyboard on another program's window (test_windows
# KeyboardNoManager.*, on an X server of its own). Then the program itself: a CQ WW log, File/Save As
# with the pointer over no window, the start of a name typed so that its completion list opens, Enter,
# and a QSO typed right behind it at 10 ms a key: it is logged in the saved log.
# Usage: scripts/keyboard-none-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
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

# Two logs whose names begin as the one typed: the name box's completion list offers them.
touch "$work/cq1a.zob" "$work/cq1b.zob"
{
    xvfb_program_start "$build" "$work"
    xvfb_new_log cqww "Tab Down"
    cat <<'INNER'
no_step() { echo "$1" > "$work/failed"; snap keyboard-none-stuck.png; exit 0; }
# list_shown: a window that no window manager would manage is on the screen (override_ids): the
# completion list, the only one the program shows here.
list_shown() { override_ids | grep -q .; }
away
wait_keyboard "$w" "the main window with the new log" || no_step "the new log's window never had the keyboard"
xdotool key --delay 200 alt+f s
wait_window 'Save Current Log As' || no_step "File/Save As brought no dialog"
read_box "$found" "File/Save As's dialog" || no_step "File/Save As's dialog came up without the keyboard"
xdotool type --delay 50 "$work/cq1"
wait_until 30 "the name's completion list" list_shown || no_step "the name typed opened no completion list"
snap keyboard-none-list.png
xdotool key Return
XDELAY=10 stream "dl3zz 14"$'\n'
wait_until 30 "the log saved as cq1.ZOB" test -e "$work/cq1.ZOB" || no_step "Enter on the completion list saved no log"
wait_until 30 "DL3ZZ in the saved log" file_qsos_are "$work/cq1.ZOB" 1 || no_step "DL3ZZ typed right behind the Enter is not logged"
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"
if [ -e "$work/failed" ]; then
    echo "FAIL: $(cat "$work/failed"); screenshots in $out"
    exit 1
fi
echo "PASS: with no window manager the keyboard went back to the window under a dialog that closed with its list open, and stayed on another program's window as a list went; a QSO typed right behind Save As's Enter on the list was logged"
