#!/bin/bash
# The program under a window manager (openbox, or the one ZOB_WM names), on an X server, as an operator at a desktop uses it:
# nothing here gives a window the keyboard; the window manager and the program do, and each QSO is
# typed with no click after the step before it.
#   CQ WW CW made with File/New: the call field has the keyboard, DL1ABC 14 is logged, and the call field
#     still has the keyboard once Partial Search has come up for it.
#   The QSO Stats window clicked: the call field keeps the keyboard (a tool window never takes it);
#     Alt+E and Esc, Esc, then EA1XE 14 typed: logged, no menu runs; Alt+F and Esc (File's title left
#     highlighted), then W1XYZ/4 5: logged.
#   Preferences (Ctrl+P) opens with its title bar on the screen and the keyboard, Alt+O closes it, and
#     JA1XYZ 25 is logged.
#   The main window minimized (it stays minimized) and restored (it stays restored, QSO Stats and the
#     zones window come back on the screen, the main window has the keyboard), twice: G3ABC 14 and
#     OK1ABC 15 logged after the restores.
#   A Sprint log made over it (not saved), K2BK 31 BO NY logged, File/Save's "Save Current Log As"
#     answered with a path and Enter, then K3BK 32 BO NY logged into the saved file.
# The logs are read back with zob-logdump; screenshots go to <build>/test-output/xvfb/desktop-<manager>-*.png.
# Usage: [ZOB_WM=icewm] scripts/desktop-xvfb.sh [build-dir]
#   (default build; needs Xvfb, the window manager, xdotool, xprop, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
wm=${ZOB_WM:-openbox}
command -v "$wm" > /dev/null || { echo "skipped: no $wm (scripts/install-deps.sh installs it)"; exit 77; }

{
    xvfb_program_start "$build" "$work" "$wm"
    echo "wm=$wm"
    cat <<'INNER'
# no_step WHAT: the session stops, saying what did not happen.
no_step() { echo "$1" > "$work/failed"; snap desktop-$wm-stuck.png; exit 0; }
# managed WINDOW: the window manager holds WINDOW, shown or minimized (it has a WM_STATE of Normal or
# Iconic; a hidden window has none or Withdrawn).
managed() { state_is "$1" Normal || state_is "$1" Iconic; }
# states: the states the main window has had since the watch on it began, a state written again counted
# once; states_are STATE...: they are these; states_begin STATE...: they begin with these.
states() { sed -n 's/.*window state: //p' "$work/main-states" | uniq | tr '\n' ' ' | sed 's/ $//'; }
states_are() { [ "$(states)" = "$*" ]; }
states_begin() { [[ "$(states) " == "$* "* ]]; }
# tools_gone_or_main_back: QSO Stats and the zones window are off the screen, or the main window has come
# back since its minimize.
tools_gone_or_main_back() {
    { not window_id 'QSO Stats' && not window_id 'Zones and Countries by Band'; } || [ "$(states)" != "$went" ]
}
# tools_back_or_main_down: QSO Stats and the zones window are held by the manager again, or the main
# window has gone down again since its restore.
tools_back_or_main_down() {
    { managed "$stats" && managed "$zones"; } || [ "$(states)" != "$went" ]
}
wait_keyboard "$w" "the main window at the start"
wm_new_log cqww Tab Down
stream "dl1abc 14"$'\n'
wait_qsos 1 || no_step "DL1ABC typed after File/New is not logged"
# Partial Search came up as the call was typed; the call field kept the keyboard (icewm gives it to a
# window that comes up transient for the focused one).
wait_window 'Partial Search'
wait_keyboard "$w" "the main window with Partial Search up" || no_step "Partial Search took the keyboard"
snap desktop-$wm-new-log.png

# A tool window clicked; a menu opened and closed.
wait_window 'QSO Stats'
stats=$found
click "$stats" 60 40
keyboard_on "$w" || no_step "a click on QSO Stats took the keyboard from the main window"
xdotool key alt+e
idle
snap desktop-$wm-edit-menu.png
keys Escape Escape
stream "ea1xe 14"$'\n'
wait_qsos 2 || no_step "EA1XE typed after QSO Stats was clicked and Alt+E, Esc, Esc is not logged"
xdotool key alt+f
idle
keys Escape
stream "w1xyz/4 5"$'\n'
wait_qsos 3 || no_step "W1XYZ/4 typed after Alt+F, Esc is not logged"
program_gone && no_step "the program ended after the keys typed behind a menu"

# Preferences: on the screen, with the keyboard; closed with Alt+O.
xdotool key ctrl+p
wait_window Preferences
prefs=$found
wait_keyboard "$prefs" "Preferences"
title_on_screen "$prefs" || no_step "Preferences opened with its title bar off the screen"
snap desktop-$wm-preferences.png
xdotool key alt+o
wait_gone Preferences
wait_keyboard "$w" "the main window after Preferences"
stream "ja1xyz 25"$'\n'
wait_qsos 4 || no_step "JA1XYZ typed after Preferences is not logged"

# The main window minimized and restored, twice. The manager minimizes the tool windows with it and the
# program hides them; restored, it shows them again, and they come up on the screen: one that came up
# minimized would take the main window down again at once. A watch on the main window's WM_STATE writes
# each state the manager gives it, so that a state held for a moment is seen too; each step waits for its
# state there, and the states are read once the program is quiet after the step.
stdbuf -oL xprop -id "$w" -spy WM_STATE > "$work/main-states" 2>&1 &
wait_until 30 "the watch on the main window's state" states_are Normal
wait_window 'Zones and Countries by Band'
zones=$found
qsos=4
went=Normal
for call in "g3abc 14" "ok1abc 15"; do
    xdotool windowminimize "$w"
    went="$went Iconic"
    wait_until 30 "the main window minimized" states_begin $went || no_step "the main window was not minimized"
    wait_until 30 "the tool windows minimized with it, or the main window back" tools_gone_or_main_back ||
        no_step "QSO Stats or the zones window stayed on the screen"
    idle
    states_are $went || no_step "the minimized main window came back: $(states)"
    xdotool windowactivate "$w"
    went="$went Normal"
    wait_until 30 "the main window restored" states_begin $went || no_step "the main window was not restored"
    wait_until 30 "the tool windows back, or the main window minimized again" tools_back_or_main_down ||
        no_step "QSO Stats or the zones window did not come back"
    idle
    states_are $went || no_step "the restored main window went down again: $(states)"
    state_is "$stats" Normal || no_step "QSO Stats came back minimized"
    state_is "$zones" Normal || no_step "the zones window came back minimized"
    wait_keyboard "$w" "the restored main window"
    snap desktop-$wm-restored.png
    stream "$call"$'\n'
    qsos=$(( qsos + 1 ))
    wait_qsos "$qsos" || no_step "${call% *} typed after the restore is not logged"
done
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
snap desktop-$wm-saved.png
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail=0
expect "$work/cqww.zob" 'qsos=6( |$)' 'CQ WW: not six QSOs in the log'
expect "$work/cqww.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL1ABC\|1\|14\|' 'CQ WW: QSO 1 is not DL1ABC in zone 14'
expect "$work/cqww.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|EA1XE\|2\|14\|' 'CQ WW: QSO 2 is not EA1XE in zone 14'
expect "$work/cqww.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|W1XYZ/4\|3\|5\|' 'CQ WW: QSO 3 is not W1XYZ/4 in zone 5'
expect "$work/cqww.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|JA1XYZ\|4\|25\|' 'CQ WW: QSO 4 is not JA1XYZ in zone 25'
expect "$work/cqww.zob" '^5\|[^|]*\|[^|]*\|[0-9]+\|G3ABC\|5\|14\|' 'CQ WW: QSO 5 is not G3ABC in zone 14'
expect "$work/cqww.zob" '^6\|[^|]*\|[^|]*\|[0-9]+\|OK1ABC\|6\|15\|' 'CQ WW: QSO 6 is not OK1ABC in zone 15'
expect "$work/sprint.zob" 'qsos=2( |$)' 'Sprint: not two QSOs in the saved log'
expect "$work/sprint.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|K2BK\|1\|31\|[^|]*\|[^|]*\|BO\|' 'Sprint: K2BK 31 BO is not logged'
expect "$work/sprint.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K3BK\|2\|32\|[^|]*\|[^|]*\|BO\|' 'Sprint: K3BK 32 BO is not logged'
[ "$fail" -eq 0 ] || exit 1
echo "PASS: every QSO typed under $wm is logged; screenshots in $out"
