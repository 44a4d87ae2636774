#!/bin/bash
# The program under a window manager (openbox), on an X server, as an operator at a desktop uses it:
# nothing here gives a window the keyboard; the window manager and the program do, and each QSO is
# typed with no click after the step before it.
#   CQ WW CW made with File/New: the call field has the keyboard and DL1ABC 14 is logged.
#   The QSO Stats window clicked (it has the keyboard), Alt+E and Esc, Esc, then EA1XE 14 typed into
#     it: logged, no menu runs; Alt+F and Esc (File's title left highlighted), then W1XYZ/4 5: logged.
#   Preferences (Ctrl+P) opens with its title bar on the screen and the keyboard, Alt+O closes it, and
#     JA1XYZ 25 is logged.
#   A Sprint log made over it (not saved), K2BK 31 BO NY logged, File/Save's "Save Current Log As"
#     answered with a path and Enter, then K3BK 32 BO NY logged into the saved file.
# The logs are read back with zob-logdump; screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/desktop-xvfb.sh [build-dir]   (default build; needs Xvfb, openbox, xdotool, xprop, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
command -v openbox > /dev/null || { echo "skipped: no openbox (scripts/install-deps.sh installs it)"; exit 77; }

{
    xvfb_program_start "$build" "$work" openbox
    cat <<'INNER'
# no_step WHAT: the session stops, saying what did not happen.
no_step() { echo "$1" > "$work/failed"; snap desktop-stuck.png; exit 0; }
# file_qsos FILE: the number of QSOs in a log file.
file_qsos() { "$build/tools/zob-logdump" "$1" 2>/dev/null | head -1 | sed -n 's/.*qsos=\([0-9]*\).*/\1/p'; }
file_qsos_are() { [ "$(file_qsos "$1")" = "$2" ]; }
# new_log CONTEST KEYS...: File/New from the main window, the contest typed into its dialog, the keys
# pressed and Enter; returns once the log's windows are up.
new_log() {
    local contest=$1
    shift
    xdotool key --delay 200 alt+f n
    wait_window 'Choose Type of Contest'
    wait_keyboard "$found" "the contest dialog"
    xdotool type --delay 100 "$contest"
    idle
    [ $# -eq 0 ] || keys "$@"
    xdotool key Return
    wait_gone 'Choose Type of Contest'
    idle 90
    wait_gone "$app - .*" 90
}

wait_keyboard "$w" "the main window at the start"
new_log cqww Tab Down
wait_keyboard "$w" "the main window after File/New"
stream "dl1abc 14"$'\n'
wait_qsos 1 || no_step "DL1ABC typed after File/New is not logged"
snap desktop-new-log.png

# A tool window with the keyboard, a menu opened from it and closed.
wait_window 'QSO Stats'
stats=$found
xdotool mousemove --window "$stats" 60 40 click 1
wait_keyboard "$stats" "QSO Stats, clicked"
xdotool key alt+e
idle
snap desktop-edit-menu.png
keys Escape Escape
stream "ea1xe 14"$'\n'
wait_qsos 2 || no_step "EA1XE typed into QSO Stats after Alt+E, Esc, Esc is not logged"
xdotool key alt+f
idle
keys Escape
stream "w1xyz/4 5"$'\n'
wait_qsos 3 || no_step "W1XYZ/4 typed into QSO Stats after Alt+F, Esc is not logged"
program_gone && no_step "the program ended after the keys typed into QSO Stats"

# Preferences: on the screen, with the keyboard; closed with Alt+O.
xdotool key ctrl+p
wait_window Preferences
prefs=$found
wait_keyboard "$prefs" "Preferences"
title_on_screen "$prefs" || no_step "Preferences opened with its title bar off the screen"
snap desktop-preferences.png
xdotool key alt+o
wait_gone Preferences
wait_keyboard "$w" "the main window after Preferences"
stream "ja1xyz 25"$'\n'
wait_qsos 4 || no_step "JA1XYZ typed after Preferences is not logged"
cp "$(working_log)" "$work/cqww.zob"

# A Sprint log over it, saved as a file.
xdotool key --delay 200 alt+f n
wait_window 'Save Current File\?'
wait_keyboard "$found" "the question before File/New"
xdotool key n
wait_window 'Choose Type of Contest'
wait_keyboard "$found" "the contest dialog"
xdotool type --delay 100 sprint
idle
xdotool key Return
wait_gone 'Choose Type of Contest'
idle 90
wait_gone "$app - .*" 90
wait_keyboard "$w" "the main window after File/New of the Sprint log"
xdotool type --delay 120 k2bk
keys space
xdotool type --delay 120 "31 bo ny"
keys Return
wait_qsos 1 || no_step "K2BK is not logged in the Sprint log"
xdotool key --delay 200 alt+f s
wait_window 'Save Current Log As'
wait_keyboard "$found" "Save Current Log As"
xdotool type --delay 50 "$work/sprint.zob"
xdotool key Return
wait_gone 'Save Current Log As'
wait_file "$work/sprint.zob"
wait_keyboard "$w" "the main window after Save As"
xdotool type --delay 120 k3bk
keys space
xdotool type --delay 120 "32 bo ny"
keys Return
wait_until 30 "two QSOs in the saved Sprint log" file_qsos_are "$work/sprint.zob" 2 ||
    no_step "K3BK typed after Save As is not logged"
snap desktop-saved.png
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail=0
expect "$work/cqww.zob" 'qsos=4( |$)' 'CQ WW: not four QSOs in the log'
expect "$work/cqww.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL1ABC\|1\|14\|' 'CQ WW: QSO 1 is not DL1ABC in zone 14'
expect "$work/cqww.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|EA1XE\|2\|14\|' 'CQ WW: QSO 2 is not EA1XE in zone 14'
expect "$work/cqww.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|W1XYZ/4\|3\|5\|' 'CQ WW: QSO 3 is not W1XYZ/4 in zone 5'
expect "$work/cqww.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|JA1XYZ\|4\|25\|' 'CQ WW: QSO 4 is not JA1XYZ in zone 25'
expect "$work/sprint.zob" 'qsos=2( |$)' 'Sprint: not two QSOs in the saved log'
expect "$work/sprint.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|K2BK\|1\|31\|[^|]*\|[^|]*\|BO\|' 'Sprint: K2BK 31 BO is not logged'
expect "$work/sprint.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K3BK\|2\|32\|[^|]*\|[^|]*\|BO\|' 'Sprint: K3BK 32 BO is not logged'
[ "$fail" -eq 0 ] || exit 1
echo "PASS: every QSO typed under the window manager is logged; screenshots in $out"
