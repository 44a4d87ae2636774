#!/bin/bash
# Two copies of the program on one per-user folder, as an operator starts a second copy by mistake:
# zobwin130 makes a CW Open log in the working file and logs two QSOs; zobwin127 then starts in the same
# folder. It must not offer that live log as the remains of a crash, and its File/New must not take the
# working file either: the first copy goes on logging into the same file. Once the first copy is killed
# (SIGKILL, no time to tidy up), zobwin127 started again offers the working log and takes it over.
# The working log is read back with zob-logdump; screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/two-copies-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work"
    cat <<'INNER'
# Within one copy nothing here gives a window the keyboard: the program does (its box or dialog that
# comes, its main window when that goes), and the script waits for it there. Between the two programs
# nothing moves it with no window manager (that is a manager's or the operator's doing: a click sets no
# X focus without one), so the keyboard is given back to the first copy once, below.
log_qso() {
    wait_keyboard "$1" "the main window before $2"
    xdotool type --delay 100 "$2"
    xdotool key Return
    wait_qsos "$3"
}
log_qso "$w" "k1abc 12 bob" 1
log_qso "$w" "dl1xyz 7 hans" 2
first=$pid firstWindow=$w

# The second copy, the older build, in the same folder. Its main window and its message box carry the
# same title: the box is the lower one. The box is modal: it takes the keyboard from the first copy.
app=ZOBWIN127
start_second() {
    "$build/src/zobwin127" >> "$work/program127.log" 2>&1 &
    pid=$! prog=zobwin127
    wait_until 60 "the second copy's main window and message box" two_program_windows
    w=$(windows_by_height | tail -1)
    box=$(windows_by_height | head -1)
}
start_second
snap two-copies-second-start.png
read_box "$box" "the second copy's message box"
xdotool key Return                        # OK: no question was asked
wait_until 30 "the message box to close" not window_shown "$box"
[ -e "$(working_log)" ] && [ ! -e "$XDG_DATA_HOME/zobwin/Unsaved ZOB Log 1.zob" ]
# File/New in the second copy, whose main window has the keyboard once the box went: the contest
# chosen, then refused.
wait_keyboard "$w" "the second copy's main window after its box"
xdotool key --delay 200 alt+f n
wait_window 'Choose Type of Contest'
read_box "$found" "the second copy's contest dialog"
xdotool type --delay 100 cwo
xdotool key Return
wait_window 'New Log'
snap two-copies-second-new.png
read_box "$found" "the box 'New Log'"
xdotool key Return
wait_gone 'New Log'
wait_keyboard "$w" "the second copy's main window after 'New Log'"

# The first copy logs on into the same file. With no window manager nothing gives it the keyboard from
# the second program: the script does, as a manager or the operator would.
app=ZOBWIN130
focus "$firstWindow"
log_qso "$firstWindow" "ja1aaa 3 taro" 3
end_program                               # the second copy, without a log
pid=$first prog=zobwin130
end_program KILL $(( 128 + 9 ))           # the first copy, with no time to tidy up

# With the first copy gone, its working log is offered and taken over.
app=ZOBWIN127
start_second
snap two-copies-take-over.png
read_box "$box" "the second copy's question about the working log"
xdotool key Return                        # Yes: open it as a log file
log_loaded
log_qso "$w" "ve3abc 4 ann" 4
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
status=0
xvfb_run "$work/session.sh" || status=$?

fail=0
[ $status -eq 0 ] || { echo "FAIL: the session stopped with status $status"; fail=1; }
log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log" 2>&1 || true)
echo "$dump"
for row in '^1|.*|K1ABC|1|12||.*|BOB|' '^2|.*|DL1XYZ|2|7||.*|HANS|' '^3|.*|JA1AAA|3|3||.*|TARO|' \
           '^4|.*|VE3ABC|4|4||.*|ANN|'; do
    grep -q "$row" <<< "$dump" || { echo "FAIL: no row $row in the working log"; fail=1; }
done
head -1 <<< "$dump" | grep -q 'qsos=4' || { echo "FAIL: the working log does not hold exactly four QSOs"; fail=1; }
[ ! -e "$work/data/zobwin/Unsaved ZOB Log 1.zob" ] || { echo "FAIL: the live log was moved away"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: the second copy left the first copy's log alone and took it over once it was gone"
exit $fail
