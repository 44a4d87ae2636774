#!/bin/bash
# Where the operator's keys go under a window manager (openbox, or the one ZOB_WM names; "none" for no
# window manager, where the program alone gives its windows the keyboard), on an X server, with the keyer
# chip sending CW (zob-keyersim on Com05). Nothing here gives a window the keyboard but a click, as an
# operator's hand would, and the pointer is moved off every window after each click: each step waits for
# the window that is to have the keyboard to have it, or types right away and finds the QSO logged.
#   Right after the start, a CQ WW log opened by the mouse from File's recent list, the pointer then over
#     no window: once loaded the main window has the keyboard, and the QSO typed is logged there.
#   Sprint made with File/New ("Log Already Opened" answered Y once it can be read), a call and Alt+F
#     typed while it loads: once loaded, Esc closes the File menu and the rest of the QSO typed is logged,
#     no menu command run.
#   The chip opened. Each tool window clicked in turn (Sprint Multipliers, QSO Stats, CW Messages,
#     Partial Search, the log browser with a row clicked): the call field keeps the keyboard; F1, and
#     once the chip keys it a QSO typed at 40 ms a key: it is logged whole while the message goes out, and
#     no "Edit Log Entry" comes up.
#   The browser's row clicked, its own keys: Page Up sends the chip no speed; Enter brings the edit
#     dialog with the keyboard and keys nothing; Esc closes the dialog, and the next QSO typed is logged.
#     Ctrl+L right after: the edit dialog again (a shortcut of the main window, which has the keyboard
#     back); Esc. Each key a list moves by (the arrows, Home, End, Page Up and Down) after a click on the
#     row, then Enter: the edit dialog, no CQ; then Esc: the browser closes. The row clicked, Esc closes
#     the browser.
#   "4000.1" and Enter, and a QSO typed behind it at 40 ms a key: the "No Band" box stays up through the
#     stream, takes no key of it and logs nothing; once it can be read Enter answers it, and the QSO typed
#     again is logged.
#   VK100ANZAX with its exchange and Enter, and a QSO typed behind it at 40 ms a key: the "Unusual
#     Callsign" question stays up through the stream. Where it came on the screen after the QSO's first
#     key, the QSO is the typing it broke into: once it can be read Y logs VK100ANZAX, and the QSO is
#     logged whole after it. Where it was on the screen before that key (no window manager, an idle
#     machine), the QSO was typed at it and is refused whole: Y logs VK100ANZAX alone, and the QSO typed
#     again is logged. A QSO typed as soon as they are is logged too.
#   A key typed early, on its own soon after the question is on the screen: VK100ANZAY and Enter, then Y;
#     VK100ANZAZ and an early Enter; VK100ANZAN and an early N; VK100ANZAE and an early Esc. The program
#     says how it read the key, and what follows from that reading is checked: refused, the answer once
#     the question can be read (Y, or the N or Esc again) and the key goes nowhere; read as the typing the
#     question broke into, it reaches the entry after a Y (the Y is the next call's first letter, the
#     Enter on the empty call field keys F1's CQ) and goes with the question after a No; read as the
#     answer, the Y logs the call, and Enter, N and Esc are No. No logs nothing and leaves the call in
#     the entry: Enter asks again, and Y logs it.
#   A rare call and Enter; 100, 150 and 250 ms after the question shows, Y and a QSO right behind it at
#     10 and 40 ms a key: refused, the Y and the QSO go nowhere, Y once the question can be read logs the
#     call alone and the next QSO typed is logged as typed; read as the answer, the call and the QSO
#     behind it are logged. Never read as the typing the question broke into. A question that refused a key
#     shows "Too early: press again" until its answer.
#   Edit/CW Messages opened, closed with Alt+O, and a QSO typed right away: it is logged. Opened again:
#     the keyboard is in its first box, so a blank typed there presses no button; Esc closes it, and the
#     next QSO is logged.
#   File/Open: "Save Current File?" has the keyboard and takes N; the file dialog that follows has it and
#     takes the CQ WW log's name. Once loaded, a QSO with zone 99 brings "Invalid Zone"; Enter once it can
#     be read, and the right zone typed right away: the QSO is logged.
# The log is read back with zob-logdump; screenshots go to <build>/test-output/xvfb/tool-keys-<build>-<manager>-*.png.
# ZOB_BUILD=older runs the older build, zobwin127, in its place; ZOB_KEY_MS types the streams at another
# speed than 40 ms a key.
# Usage: [ZOB_WM=icewm|xfwm4|none] [ZOB_BUILD=older] [ZOB_KEY_MS=10] scripts/tool-keys-xvfb.sh [build-dir]
#   (default build; needs Xvfb, the window manager, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
wm=${ZOB_WM:-openbox}
[ "$wm" = none ] || command -v "$wm" > /dev/null ||
    { echo "skipped: no $wm (scripts/install-deps.sh installs it)"; exit 77; }

build_kind=${ZOB_BUILD:-current}
key_ms=${ZOB_KEY_MS:-40}   # the typing speed of the streams: ms a key
[ "$build_kind" != older ] || keyer_settings=zobwin125.ini   # the older build's own settings file

# The chip on Com05, slow enough (10 + 5 WPM) that F1 still keys while a QSO is typed behind it.
xvfb_keyer_chip "$work" --pot 5 --wpm 32
sed -i 's/^WinkeyPotSpeedMin=[^\r]*/WinkeyPotSpeedMin=10/' "$ini"
# The older build opens the chip only where Preferences has it activated.
[ "$build_kind" != older ] || sed -i 's/^WinkeyActivated=[^\r]*/WinkeyActivated=True/' "$ini"
# A CQ WW log of 20 QSOs on File's recent list.
python3 "$src/scripts/make-cqww-log.py" "$work/cqww.zob" 20
sed -i "s|^RecentFile1=[^\r]*|RecentFile1=$work/cqww.zob|" "$ini"

{
    if [ "$wm" = none ]; then xvfb_program_start "$build" "$work"; else xvfb_program_start "$build" "$work" "$wm"; fi |
        if [ "$build_kind" = older ]; then sed 's/zobwin130/zobwin127/g; s/ZOBWIN130/ZOBWIN127/g'; else cat; fi
    echo "wm=$wm"
    echo "build_kind=$build_kind key_ms=$key_ms"
    cat <<'INNER'
chip="$work/chip.log"
plog="$work/program.log"
no_step() { echo "$1" > "$work/failed"; snap tool-keys-$build_kind-$wm-stuck.png; exit 0; }
keyed_since() { tail -n +"$1" "$chip" | grep -q ' key . start'; }
takes_keys_since() { tail -n +"$1" "$plog" | grep -q "the $2 \"$3\" takes keys"; }
has_keyboard() { wait_keyboard "$@"; }
on_main() { has_keyboard "$w" "$1" || no_step "$1: the keyboard is not on the main window"; }
# typed_after WHAT QSO: QSO typed at once (nothing waited for but what the step waited for before), and
# logged.
typed_after() {
    XDELAY=$key_ms stream "$2"$'\n'
    qsos=$(( qsos + 1 ))
    wait_qsos "$qsos" || no_step "${2%% *} typed right after $1 is not logged"
}
# read_as LINE: how the question read the first key typed at it, from line LINE of the program's output
# on: refused, typing or answer.
read_as() {
    local q='.*the question "Unusual Callsign"'
    tail -n +"$1" "$plog" | sed -n -e "s/$q refused a key.*/refused/p" -e "s/$q read a key as the typing.*/typing/p" \
        -e "s/$q took a key as its answer.*/answer/p" | head -1 | grep .
}
# menu_id: the shown menu: a window of the program's title that no window manager manages (override_ids).
menu_id() {
    local id
    for id in $(override_ids); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$app" ] && { echo "$id"; return 0; }
    done
    return 1
}
# closed_then_logged WINDOW KEY WHAT QSO: KEY closes WINDOW (WHAT names it), the main window has the
# keyboard at once, and QSO typed then is logged.
closed_then_logged() {
    xdotool key "$2"
    wait_until 30 "$3 to close" not window_shown "$1" || no_step "$2 did not close $3"
    on_main "after $3"
    XDELAY=$key_ms stream "$4"$'\n'
    qsos=$(( qsos + 1 ))
    wait_qsos "$qsos" || no_step "$4 typed after $3 closed is not logged"
}

# Right after the start, the CQ WW log opened by the mouse: File's title clicked, then its recent list's
# item, above Exit (a separator and Exit below it, about 35 pixels from the menu's bottom); the pointer
# then over no window. Once loaded the main window has the keyboard and the QSO typed is logged.
away
on_main "at the start"
xdotool mousemove --window "$w" 18 8 click 1
wait_until 30 "the File menu" menu_id || no_step "a click on File opened no menu"
menu=$(menu_id)
eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove $(( X + 60 )) $(( Y + HEIGHT - 35 )) click 1
away
wait_until 30 "the File menu to close" not window_shown "$menu" || no_step "the recent list's item did not close the menu"
idle 90
wait_gone "$app - .*" 90
on_main "after a log opened by the mouse from the recent list"
XDELAY=$key_ms stream "dl1zz 14"$'\n'
wait_until 30 "DL1ZZ in the CQ WW log" file_qsos_are "$work/cqww.zob" 21 ||
    no_step "DL1ZZ typed after a log opened by the mouse from the recent list is not logged"

# File/New Sprint, the first new log: "Log Already Opened" answered Y; the CW timing is measured as it loads
# (seconds, under a loading display that a window manager may put on the screen only at its end), and a call
# and Alt+F are typed as soon as the contest dialog has gone. Once loaded the call is in the call field;
# Esc closes the File menu and the rest of the QSO is typed: it is logged, no menu command runs.
from=$(( $(wc -l < "$plog") + 1 ))
xdotool key --delay 200 alt+f n      # File/New
wait_window 'Log Already Opened' || no_step "File/New over the CQ WW log asked nothing"
has_keyboard "$found" "Log Already Opened" || no_step "Log Already Opened came up without the keyboard"
wait_until 30 "the question readable" takes_keys_since "$from" question 'Log Already Opened' ||
    no_step "Log Already Opened never took keys"
xdotool key y
wait_window 'Choose Type of Contest' || no_step "File/New brought no contest dialog"
has_keyboard "$found" "the contest dialog" || no_step "the contest dialog came up without the keyboard"
xdotool type --delay 100 sprint
idle
xdotool key Return
wait_gone 'Choose Type of Contest'
XDELAY=$key_ms stream k1aa
xdotool key alt+f
idle 90
wait_gone "$app - .*" 90
snap tool-keys-$build_kind-$wm-loaded.png
xdotool key Escape
idle
XDELAY=$key_ms stream " 1 joe ct"$'\n'
wait_qsos 1 || no_step "K1AA typed during the load is not logged"
on_main "after the QSO typed during the load"
# Radio/WK, Winkey, Open Winkey; the chip's version box answered once it takes keys.
from=$(( $(wc -l < "$plog") + 1 ))
xdotool key --delay 300 alt+r Up Return Return
wait_window 'Winkey Opened' || no_step "the chip's box did not come"
has_keyboard "$found" "the chip's box" || no_step "the chip's box came up without the keyboard"
wait_until 30 "the chip's box readable" takes_keys_since "$from" box 'Winkey Opened' || no_step "the chip's box took no keys"
xdotool key Return
wait_gone 'Winkey Opened'
on_main "after the chip opened"

# Each tool window clicked, F1, and a QSO typed while the chip keys it.
qsos=1
xdotool key ctrl+e
wait_window 'View and Edit Log' || no_step "Ctrl+E brought no log browser"
on_main "the log browser shown"
for tool in 'Sprint Multipliers' 'QSO Stats' 'CW Messages' 'Partial Search' 'View and Edit Log'; do
    case $tool in
        'Sprint Multipliers') call=k3kk ;; 'QSO Stats') call=k4kk ;; 'CW Messages') call=k5kk ;; 'Partial Search') call=k6kk ;; *) call=k7kk ;;
    esac
    wait_window "$tool" || no_step "no $tool window"
    win=$found
    # A row of the browser, else the window's middle.
    if [ "$tool" = 'View and Edit Log' ]; then click "$win" 60 10; else click "$win" 40 30; fi
    away
    keyboard_on "$w" || no_step "a click on $tool took the keyboard"
    from=$(( $(wc -l < "$chip") + 1 ))
    xdotool key F1
    wait_until 30 "the chip keying F1" keyed_since "$from" || no_step "F1 after a click on $tool is not keyed"
    XDELAY=$key_ms stream "$call 23 kim ga"$'\n'
    qsos=$(( qsos + 1 ))
    wait_qsos "$qsos" || no_step "$call typed while F1 went out after a click on $tool is not logged"
    window_id 'Edit Log Entry' && no_step "keys typed after a click on $tool opened Edit Log Entry"
    snap "tool-keys-$build_kind-$wm-$(echo "$tool" | tr -c 'a-zA-Z0-9\n' - | tr A-Z a-z).png"
    xdotool key Escape   # the rest of F1
    idle
done

# The browser's own keys once its row is clicked. Page Up moves its page and sends the chip no speed; Enter
# edits the clicked QSO, keying nothing; Esc closes the edit dialog, whose window under it, the main window,
# has the keyboard at once for the next QSO.
wait_window 'View and Edit Log' || no_step "the log browser went"
browser=$found
click "$browser" 60 10
away
from=$(( $(wc -l < "$chip") + 1 ))
xdotool key Prior
idle
tail -n +"$from" "$chip" | grep -q ' rx 02' && no_step "Page Up in the log browser changed the CW speed"
xdotool key Return
wait_window 'Edit Log Entry' || no_step "Enter in the log browser brought no edit dialog"
edit=$found
has_keyboard "$edit" "Edit Log Entry" || no_step "the edit dialog came up without the keyboard"
keyed_since "$from" && no_step "Enter in the log browser keyed a message"
closed_then_logged "$edit" Escape "the edit dialog" "k2kk 22 kim ga"
# A shortcut right after: Ctrl+L edits the last QSO; Esc. Esc after a click on the browser's row closes it.
xdotool key ctrl+l
wait_window 'Edit Log Entry' || no_step "Ctrl+L after the edit dialog closed brought no edit dialog"
edit=$found
has_keyboard "$edit" "Edit Log Entry (Ctrl+L)" || no_step "Ctrl+L's edit dialog came up without the keyboard"
xdotool key Escape
wait_until 30 "the edit dialog to close" not window_shown "$edit" || no_step "Esc did not close Ctrl+L's edit dialog"
on_main "after Ctrl+L's edit dialog"
# Ctrl+E shows the browser where the edit put it away (a reload makes it anew, hidden).
if ! window_shown "$browser"; then
    xdotool key ctrl+e
    wait_window 'View and Edit Log' || no_step "Ctrl+E after Ctrl+L's edit dialog brought no log browser"
    browser=$found
fi
# Each key a list moves by, after a click on the browser's row, leaves it its Enter and its Esc: Enter
# edits, Esc closes it; neither reaches the entry (an Enter there keys F1's CQ).
for move in Down Up Home End Prior Next; do
    click "$browser" 60 10
    away
    xdotool key "$move" Return
    wait_window 'Edit Log Entry' || no_step "$move, then Enter, in the log browser brought no edit dialog"
    edit=$found
    has_keyboard "$edit" "Edit Log Entry ($move)" || no_step "the edit dialog after $move came up without the keyboard"
    xdotool key Escape
    wait_until 30 "the edit dialog to close" not window_shown "$edit" || no_step "Esc did not close the edit dialog ($move)"
    on_main "after the edit dialog ($move)"
    click "$browser" 60 10
    away
    xdotool key "$move" Escape
    wait_until 30 "the log browser to close" not window_shown "$browser" ||
        no_step "$move, then Esc, did not close the log browser"
    on_main "after the log browser closed ($move)"
    xdotool key ctrl+e
    wait_window 'View and Edit Log' || no_step "Ctrl+E after the log browser closed ($move) brought no log browser"
    browser=$found
done
click "$browser" 60 10
away
xdotool key Escape
wait_until 30 "the log browser to close" not window_shown "$browser" || no_step "Esc after a click did not close the log browser"
on_main "after the log browser closed"
keyed_since "$from" && no_step "the log browser's keys keyed a message"

# An OK box inside a stream.
from=$(( $(wc -l < "$plog") + 1 ))
XDELAY=$key_ms stream "4000.1"$'\n'"k8kk 24 kim ga"$'\n'
wait_window 'No Band' || no_step "4000.1 brought no No Band box"
box=$found
wait_until 30 "the No Band box readable" takes_keys_since "$from" box 'No Band' || no_step "No Band never took keys"
window_shown "$box" || no_step "the stream typed behind 4000.1 answered the No Band box"
qsos_are "$qsos" || no_step "something was logged behind the No Band box"
snap tool-keys-$build_kind-$wm-no-band.png
closed_then_logged "$box" Return "the No Band box" "k8kk 24 kim ga"

# A question inside a stream.
from=$(( $(wc -l < "$plog") + 1 ))
XDELAY=$key_ms stream "vk100anzax 5 al ct"$'\n'"k9kk 25 kim ga"$'\n'
wait_window 'Unusual Callsign' || no_step "VK100ANZAX brought no question"
box=$found
wait_until 30 "the question readable" takes_keys_since "$from" question 'Unusual Callsign' ||
    no_step "the question never took keys"
window_shown "$box" || no_step "the stream typed behind VK100ANZAX answered the question"
# How the question read the K typed 40 ms behind the Enter: the typing it broke into, or refused (typed
# at it, on the screen already).
how=$(read_as "$from") || no_step "the question did not say how it read the K behind VK100ANZAX's Enter"
echo "K9KK typed 40 ms a key behind VK100ANZAX's Enter: $how" >> "$work/early-keys"
xdotool key y
case $how in
    typing)
        qsos=$(( qsos + 2 ))
        wait_qsos "$qsos" || no_step "Y did not log VK100ANZAX and then K9KK" ;;
    refused)
        qsos=$(( qsos + 1 ))
        wait_qsos "$qsos" || no_step "Y did not log VK100ANZAX (K9KK typed behind its Enter refused)"
        on_main "after the question answered"
        idle
        qsos_are "$qsos" || no_step "the refused K9KK typed behind VK100ANZAX's Enter was logged"
        typed_after "the question's Y" "k9kk 25 kim ga" ;;
    *) no_step "the K typed behind VK100ANZAX's Enter was read as $how" ;;
esac
typed_after "the question's Y" "w1kk 28 kim ga"

# A key typed on its own soon after the question is on the screen, before it can be read. The program says
# how it read it, and what follows is checked against that reading: refused (the bell), it goes nowhere,
# and once the question takes keys the real answer is typed: Y for an early Y or Enter, logging the call;
# the N or Esc again, a No. Read as the typing the question broke into, the same answer once it takes
# keys: after a Y the key reaches the entry (an early Y is the next call's first letter, an early Enter
# on the empty call field keys F1's CQ); after a No it goes with the question. Typed late by a busy
# machine, the answer: Y logs the call; Enter, N and Esc are No. A No logs nothing and leaves the call (to
# be put right) and its exchange in the entry, which has the keyboard: Enter asks about the call again,
# and Y once the question takes keys logs it. Only an Enter read as the typing reaches the entry: no CQ is keyed
# otherwise.
early_answer() {   # early_answer CALL KEY SECONDS: CALL's QSO and Enter; KEY SECONDS after the question shows
    local from chipfrom how answer=y
    case $2 in n | Escape) answer=$2 ;; esac
    from=$(( $(wc -l < "$plog") + 1 ))
    XDELAY=$key_ms stream "$1 5 al ct"
    chipfrom=$(( $(wc -l < "$chip") + 1 ))
    xdotool key Return
    on_screen_since "$from" || no_step "$1 brought no question"
    # Typed on its own, SECONDS after the question shows (xdotool waits them itself, once started): a key
    # that close behind the Enter would be the typing the question broke into.
    xdotool sleep "$3" key "$2"
    wait_until 30 "the question to say how it read $2" read_as "$from" || no_step "the question did not say how it read $2"
    how=$(read_as "$from")
    echo "the early $2 read as: $how" >> "$work/early-keys"
    if [ "$how" = answer ]; then
        answer=$2
    else
        wait_until 30 "the question readable" takes_keys_since "$from" question 'Unusual Callsign' ||
            no_step "the question never took keys"
        xdotool key "$answer"
    fi
    if [ "$answer" != y ]; then
        wait_until 30 "the question to close" not window_shown "$(box_of_question)" || no_step "$answer did not answer the question"
        qsos_are "$qsos" || no_step "$answer, the question's No, logged $1 (the early $2 read as: $how)"
        on_main "after the question answered No"
        from=$(( $(wc -l < "$plog") + 1 ))
        xdotool key Return
        wait_until 30 "the question again" takes_keys_since "$from" question 'Unusual Callsign' ||
            no_step "Enter after the question's No did not ask about $1 again (the early $2 read as: $how)"
        xdotool key y
    fi
    qsos=$(( qsos + 1 ))
    wait_qsos "$qsos" || no_step "Y did not log $1 (the early $2 read as: $how)"
    on_main "after the question answered"
    if [ "$how" = typing ] && [ "$2" = Return ]; then
        wait_until 30 "F1's CQ" cq_keyed_since "$chipfrom" || no_step "the early Enter, the typing, did not reach the entry"
        xdotool key Escape
        idle
    else
        idle
        cq_keyed_since "$chipfrom" && no_step "the early $2 read as: $how reached the entry: the chip keyed a CQ"
    fi
    early_read=$how
}
keyed_text_since() { tail -n +"$1" "$chip" | sed -n 's/.* key \(.\) start$/\1/p' | tr -d '\n'; }
cq_keyed_since() { keyed_text_since "$1" | grep -q CQ; }
# on_screen_since LINE: waits (30 s at most, times ZOB_WAIT_SCALE) for the question to say it is on the
# screen, from line LINE of the program's output on, and returns as the line is written (tail follows the
# file), where a wait that looks every tenth of a second would type an early key up to that much later.
# The tail ends at the program's next line.
on_screen_since() {
    grep -q -m1 'the question "Unusual Callsign" is on the screen' \
        < <(exec timeout $(( 30 * ${ZOB_WAIT_SCALE:-1} )) tail -s 0.01 -n +"$1" -f "$plog" < /dev/null 2> /dev/null)
}
box_of_question() { window_id 'Unusual Callsign' || echo none; }
early_answer vk100anzay y 0.15
# K1KK typed next; read as the typing, the early Y is the first letter of its call: YK1KK is logged.
if [ "$early_read" = typing ]; then echo YK1KK; else echo K1KK; fi > "$work/after-early-y"
XDELAY=$key_ms stream "k1kk 27 kim ga"$'\n'
qsos=$(( qsos + 1 ))
wait_qsos "$qsos" || no_step "K1KK typed after the question is not logged"
early_answer vk100anzaz Return 0.15
early_answer vk100anzan n 0.1
early_answer vk100anzae Escape 0.3

# An operator who expected the question answers it and goes on with the next QSO, typed right behind the
# Y: SECONDS after the question shows, Y and a QSO at 10 or 40 ms a key. Refused (typed before the question
# could be read), the Y and the whole QSO behind it go nowhere: the question stays, Y once it takes keys
# logs the call alone, and the next QSO typed is logged as typed (no letter of the refused one left in the
# entry). Read as the answer (from 250 ms on, on time), the Y logs the call and the QSO behind it is
# logged after it. Never the typing the question broke into: the calls logged go to after-answers.
answer_and_go_on() {   # answer_and_go_on CALL SECONDS MS NEXT (NEXT's last letter names the QSO after a refusal)
    local from how
    from=$(( $(wc -l < "$plog") + 1 ))
    XDELAY=$key_ms stream "$1 5 al ct"
    xdotool key Return
    on_screen_since "$from" || no_step "$1 brought no question"
    # The Y and the QSO are one stream, as the operator types them: a Y pressed in one process and the QSO
    # typed by the next came apart by that process's start, which under load is more than a person's
    # typing gap, and the QSO's first key was then a key on its own.
    XSLEEP=$2 XDELAY=$3 stream "y$4 31 kim ga"$'\n'
    wait_until 30 "the question to say how it read Y" read_as "$from" || no_step "the question did not say how it read Y"
    how=$(read_as "$from")
    echo "Y $2 s after the question, a QSO behind it at $3 ms a key: $how" >> "$work/early-keys"
    case $how in
        answer)
            qsos=$(( qsos + 2 ))
            wait_qsos "$qsos" || no_step "Y read as the answer did not log $1 and then $4"
            echo "${1^^} ${4^^}" >> "$work/after-answers" ;;
        refused)
            wait_until 30 "the question readable" takes_keys_since "$from" question 'Unusual Callsign' ||
                no_step "the question never took keys"
            window_shown "$(box_of_question)" || no_step "the QSO typed behind the refused Y answered the question"
            tail -n +"$from" "$plog" | grep -q 'the question "Unusual Callsign" shows "Too early: press again"' ||
                no_step "the question that refused the Y shows no \"Too early: press again\""
            snap "tool-keys-$build_kind-$wm-too-early-$3ms.png"
            xdotool key y
            qsos=$(( qsos + 1 ))
            wait_qsos "$qsos" || no_step "Y did not log $1 (the early Y and the QSO behind it refused)"
            on_main "after the question answered"
            idle
            qsos_are "$qsos" || no_step "the QSO typed behind the refused Y was logged"
            local next="k3a${4: -1}"
            typed_after "the question's Y" "$next 30 kim ga"
            echo "${1^^} ${next^^}" >> "$work/after-answers" ;;
        *) no_step "Y typed $2 s after the question, a QSO behind it, was read as the typing it broke into" ;;
    esac
}
for row in "a 0.1 10" "b 0.1 40" "c 0.15 10" "d 0.15 40" "e 0.25 10" "f 0.25 40"; do
    read -r letter at ms <<< "$row"
    answer_and_go_on "vk100anzb$letter" "$at" "$ms" "k2a$letter"
done

# The CW message editor, twice.
for round in 1 2; do
    xdotool key --delay 200 alt+e Down Down Return
    wait_window 'Edit CW Messages' || no_step "Edit/CW Messages brought no editor ($round)"
    edit=$found
    has_keyboard "$edit" "Edit CW Messages ($round)" || no_step "Edit CW Messages came up without the keyboard"
    if [ $round = 1 ]; then
        xdotool key alt+o
    else
        xdotool key --delay 40 w w space
        idle
        window_shown "$edit" || no_step "a blank typed into Edit CW Messages, opened again, pressed a button"
        snap tool-keys-$build_kind-$wm-editor-again.png
        xdotool key Escape
    fi
    wait_until 30 "the editor to close" not window_shown "$edit" || no_step "the editor stayed up ($round)"
    if [ $round = 1 ]; then typed_after "the editor's Alt+O" "w2kk 29 kim ga"; else on_main "after the editor"; fi
done
XDELAY=$key_ms stream "k0kk 26 kim ga"$'\n'
qsos=$(( qsos + 1 ))
wait_qsos "$qsos" || no_step "K0KK typed after the editor is not logged"
cp "$(working_log)" "$work/sprint.zob"

# File/Open over the Sprint log, still in the working file: "Save Current File?" has the keyboard and takes
# N once it can be read; the file dialog that follows has the keyboard and takes the CQ WW log's name (an
# Enter that the name's completion list took is followed by another). Once loaded, zone 99 brings "Invalid
# Zone" with the zone chosen in the entry; Enter once it can be read, and the right zone typed right away.
from=$(( $(wc -l < "$plog") + 1 ))
xdotool key --delay 200 alt+f o
wait_window 'Save Current File\?' || no_step "File/Open asked nothing about the open log"
box=$found
has_keyboard "$box" "Save Current File?" || no_step "Save Current File? came up without the keyboard"
wait_until 30 "the question readable" takes_keys_since "$from" question 'Save Current File?' ||
    no_step "Save Current File? never took keys"
xdotool key n
wait_window 'Open Existing ZOB Log File' || no_step "N to Save Current File? brought no file dialog"
dialog=$found
has_keyboard "$dialog" "File/Open's dialog" || no_step "File/Open's dialog came up without the keyboard"
xdotool key ctrl+a
xdotool type --delay 50 "$work/cqww.zob"
for i in 1 2 3; do
    window_shown "$dialog" || break
    xdotool key Return
    idle
done
wait_until 30 "the file dialog to close" not window_shown "$dialog" || no_step "File/Open's dialog did not take the typed name"
idle 90
wait_gone "$app - .*" 90
on_main "after File/Open"
from=$(( $(wc -l < "$plog") + 1 ))
XDELAY=$key_ms stream "dl2zz 99"$'\n'
wait_window 'Invalid Zone' || no_step "zone 99 brought no Invalid Zone box"
box=$found
wait_until 30 "the Invalid Zone box readable" takes_keys_since "$from" box 'Invalid Zone' || no_step "Invalid Zone never took keys"
xdotool key Return
wait_until 30 "the Invalid Zone box to close" not window_shown "$box" || no_step "Enter did not close Invalid Zone"
XDELAY=$key_ms stream "14"$'\n'
wait_until 30 "DL2ZZ in the CQ WW log" file_qsos_are "$work/cqww.zob" 22 || no_step "the zone typed right after Invalid Zone is not logged"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
cat "$work/early-keys"

fail=0
n=0
# The call typed after the early Y: K1KK, or YK1KK where the question read the Y as the typing it broke into.
after_early_y=$(cat "$work/after-early-y")
for call in K1AA K3KK K4KK K5KK K6KK K7KK K2KK K8KK VK100ANZAX K9KK W1KK VK100ANZAY "$after_early_y" VK100ANZAZ VK100ANZAN VK100ANZAE \
    $(cat "$work/after-answers") W2KK K0KK; do
    n=$(( n + 1 ))
    expect "$work/sprint.zob" "^$n\\|[^|]*\\|[^|]*\\|[0-9]+\\|$call\\|" "QSO $n is not $call"
done
expect "$work/sprint.zob" "qsos=$n( |\$)" "not $n QSOs in the log"
expect "$work/cqww.zob" "^21\\|[^|]*\\|[^|]*\\|[0-9]+\\|DL1ZZ\\|" "DL1ZZ is not the CQ WW log's QSO 21"
expect "$work/cqww.zob" "^22\\|[^|]*\\|[^|]*\\|[0-9]+\\|DL2ZZ\\|[^|]*\\|14\\|" "DL2ZZ, zone 14, is not the CQ WW log's QSO 22"
[ "$fail" -eq 0 ] || exit 1
echo "PASS: every key typed into the $build_kind build under $wm reached the entry or a box that could be read; screenshots in $out"
