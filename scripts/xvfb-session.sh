# Sourced by the X server scripts, and by the session scripts they write (which run on the X server).
#
# Every wait here polls for what the next step needs, with a bound, so that a slow or loaded machine
# (a sanitized build, the suite run with -j) only makes a run longer. ZOB_WAIT_SCALE (default 1)
# multiplies every bound. A wait that runs out says what it waited for and saves the screen as
# <out>/<script>-stuck.png.

# xvfb_prepare <default-build> "$@": the start every script shares. Sets src (the source tree), build
# (the first argument of the script, else <default-build>), out (<build>/test-output/xvfb, made), name
# (the script's name without "-xvfb.sh") and work (a new temporary folder, removed on exit unless KEEP
# is set; processes noted with xvfb_note_pid are ended then too).
xvfb_prepare() {
    local default=$1
    shift
    src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    build=$(cd "${1:-$default}" && pwd)
    out="$build/test-output/xvfb"
    name=$(basename "$0" -xvfb.sh)
    mkdir -p "$out"
    work=$(mktemp -d "${TMPDIR:-/tmp}/zob-$name.XXXXXX")
    xvfb_pids=()
    trap xvfb_cleanup EXIT
    export src build out name work
}

# Ends what the script started (the X servers, simulators) and removes its folder.
xvfb_cleanup() {
    local p
    for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}

xvfb_note_pid() { xvfb_pids+=("$1"); }

# xvfb_run SESSION: runs the session script on an X server of its own. The server picks a display
# number no other server holds (-displayfd), so that scripts run side by side; it ends with the session.
# The session's exit status is returned.
xvfb_run() {
    local session=$1 fifo display xpid status=0
    fifo=$(mktemp -u "$work/display.XXXXXX")
    mkfifo "$fifo"
    Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp -noreset 7> "$fifo" > "$work/xvfb.log" 2>&1 &
    xpid=$!
    xvfb_note_pid "$xpid"
    # The server writes its display number when it accepts connections (or nothing, when it fails).
    display=$(timeout $(( 60 * ${ZOB_WAIT_SCALE:-1} )) head -1 "$fifo" || true)
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "FAIL: the X server did not start"
        cat "$work/xvfb.log"
        return 1
    fi
    DISPLAY=":$display" "$session" || status=$?
    kill "$xpid" 2>/dev/null || true
    wait "$xpid" 2>/dev/null || true
    return $status
}

# xvfb_run_session [DIR]: runs the session script written to DIR/session.sh (DIR is <work> unless given)
# on an X server of its own (xvfb_run); a session that wrote why it stopped into DIR/failed fails the
# script with it, naming the folder when one was given.
xvfb_run_session() {
    local dir=${1:-$work}
    chmod +x "$dir/session.sh"
    xvfb_run "$dir/session.sh"
    [ ! -e "$dir/failed" ] || { echo "FAIL${1:+ (${1##*/})}: $(cat "$dir/failed")"; exit 1; }
}

# xvfb_run_tests BINARY FILTER [WM]: runs the test binary <build>/tests/BINARY, the cases FILTER selects,
# on an X server of its own (the xcb platform, as the program runs for the operator) instead of
# offscreen; under the window manager WM when one is named.
xvfb_run_tests() {
    cat > "$work/session.sh" <<INNER
#!/bin/bash
source "$src/scripts/xvfb-session.sh"
work="$work"
xvfb_session_env "$work"
${3:+window_manager $3}
exec "$build/tests/$1" --gtest_filter='$2'
INNER
    chmod +x "$work/session.sh"
    xvfb_run "$work/session.sh"
}

# expect FILE PATTERN WHAT (after the session, with $build set): a record of the log matches PATTERN
# (grep -E on zob-logdump's lines "n|date|time|band-mode|call|own nr|received nr|mult|points|name|...");
# else it says WHAT and sets fail=1.
expect() {
    if ! grep -qE "$2" <<< "$("$build/tools/zob-logdump" "$1")"; then
        echo "FAIL: $3"
        "$build/tools/zob-logdump" "$1"
        fail=1
    fi
}

# wait_file FILE [seconds]: waits (default 30 s) until FILE exists and is not empty.
wait_file() {
    wait_until "${2:-30}" "the file $1" test -s "$1"
}

# wait_grep FILE PATTERN [seconds]: waits (default 30 s) until a line of FILE matches PATTERN
# (grep -E), as a simulator's log gets the bytes it received.
wait_grep() {
    wait_until "${3:-30}" "'$2' in $(basename "$1")" grep -qE -- "$2" "$1"
}

# wait_lines FILE PATTERN N [seconds]: waits (default 30 s) until N lines of FILE match PATTERN.
wait_lines() {
    wait_until "${4:-30}" "$3 lines '$2' in $(basename "$1")" lines_at_least "$1" "$2" "$3"
}
lines_at_least() { [ "$(grep -cE -- "$2" "$1")" -ge "$3" ]; }

# wait_after FILE N PATTERN [seconds]: waits (default 30 s) until a line of FILE after its first N lines
# matches PATTERN (an extended regular expression); that line's number in $at. N taken before a step (wc -l) or from an earlier
# $at makes the line the step's own, never an earlier line of the same text.
wait_after() {
    wait_until "${4:-30}" "'$3' in $(basename "$1") after line $2" line_after "$1" "$2" "$3" || return 1
    at=$(line_after "$1" "$2" "$3")
}
line_after() { awk -v from="$2" -v pat="$3" 'NR > from && $0 ~ pat { print NR; found = 1; exit } END { exit !found }' "$1"; }

# wait_quiet FILE SECONDS [bound]: waits (at most 60 s) until FILE has not changed for SECONDS, as a
# simulator's log once the program has stopped sending.
wait_quiet() {
    wait_until "${3:-60}" "$(basename "$1") to stay unchanged for $2 s" unchanged_for "$1" "$2"
}
unchanged_for() { [ $(( $(date +%s) - $(stat -c %Y "$1") )) -ge "$2" ]; }

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds; false
# (after saying WHAT it waited for and saving the screen, when there is one) when SECONDS ran out.
wait_until() {
    local secs=$1 what=$2 end
    shift 2
    end=$(( $(date +%s%N) + secs * ${ZOB_WAIT_SCALE:-1} * 1000000000 ))
    while ! "$@" > /dev/null 2>&1; do
        if [ "$(date +%s%N)" -gt "$end" ]; then
            echo "timed out after ${secs} s waiting for $what" >&2
            if [ -n "${DISPLAY:-}" ] && [ -n "${out:-}" ]; then
                import -window root "$out/${name:-xvfb}-stuck.png" 2>/dev/null || true
            fi
            return 1
        fi
        sleep 0.1
    done
}

# ---- In a session (on the X server, with the program's process id in $pid) ----

# xvfb_session_env WORK: the program's own per-user, configuration, cache, runtime and temporary
# folders under WORK, so that sessions run side by side.
xvfb_session_env() {
    export HOME="$1/home" XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" XDG_CACHE_HOME="$1/cache" \
        XDG_RUNTIME_DIR="$1/runtime" TMPDIR="$1/tmp" QT_QPA_PLATFORM=xcb
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
    mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# A window's title pattern: TITLE (a regular expression) alone, as the main window's, or with Qt's
# " — <program>" suffix, as every other window of the program carries.
title_pattern() { printf '^(%s)( — %s)?$' "$1" "${app:-ZOBWIN130}"; }

# window_id TITLE: the id of the newest shown window whose title is TITLE (see title_pattern).
window_id() {
    local id
    id=$(xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | tail -1)
    [ -n "$id" ] && echo "$id"
}

# wait_window TITLE [seconds]: waits (default 30 s) for a shown window whose title is TITLE; its id in
# $found.
wait_window() {
    wait_until "${2:-30}" "a window '$1'" window_id "$1" || return 1
    found=$(window_id "$1")
}

# wait_gone TITLE [seconds]: waits (default 30 s) until no window titled TITLE is shown.
wait_gone() {
    wait_until "${2:-30}" "the window '$1' to close" not window_id "$1"
}

not() { ! "$@"; }

# main_window: waits for the program's main window, the shown window whose title is exactly the
# program's name, which comes once the welcome box has closed; its id in $w.
main_window() {
    wait_until 60 "the main window" main_id
    w=$(main_id)
    wait_gone WELCOME
}
main_id() { xdotool search --onlyvisible --name "^${app:-ZOBWIN130}\$" 2>/dev/null | tail -1 | grep .; }

# two_program_windows: two shown windows are titled exactly as the program ($app): its main window and a
# message box, as at a start that asks a question first.
two_program_windows() { [ "$(xdotool search --onlyvisible --name "^${app:-ZOBWIN130}\$" | wc -l)" -ge 2 ]; }
# windows_by_height: the shown windows titled exactly as the program, the lowest first: a message box is
# lower than the main window.
windows_by_height() {
    local id
    for id in $(xdotool search --onlyvisible --name "^${app:-ZOBWIN130}\$"); do
        echo "$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p') $id"
    done | sort -n | cut -d' ' -f2
}

# wait_box [seconds]: waits (default 30 s) for a message box titled with the program's name (as the
# main window is); its id in $found.
wait_box() {
    wait_until "${1:-30}" "a message box" box_id
    found=$(box_id)
}
box_id() { xdotool search --onlyvisible --name "^${app:-ZOBWIN130}\$" 2>/dev/null | grep -vx "$w" | tail -1 | grep .; }

# close_box [seconds]: a message box (see wait_box) waited for, and closed with Enter once the program
# (or the window manager) has given it the keyboard.
close_box() {
    wait_box "${1:-30}"
    local box=$found
    read_box "$box" "the message box"
    xdotool key Return
    wait_until 30 "the message box to close" not window_shown "$box"
}
window_shown() { xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1"; }

# override_ids: the shown windows that no window manager manages (override redirect), as the program's
# menus and lists are.
override_ids() {
    local id
    for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
    done
    return 0
}

# idle: waits (at most 10 s) until the program has handled what it was given: its main thread asleep
# and without CPU time for 0.3 s. Used before looking at the screen and after keys whose effect the
# next step needs but cannot see otherwise.
idle() {
    local stat="/proc/$pid/task/$pid/stat" last= now quiet=0 end
    end=$(( $(date +%s%N) + ${1:-10} * ${ZOB_WAIT_SCALE:-1} * 1000000000 ))
    while [ "$(date +%s%N)" -le "$end" ]; do
        # state, user and system time, after the name in parentheses
        now=$(sed 's/.*) //' "$stat" 2>/dev/null | awk '{ print $1, $12 + $13 }') || return 0
        [ -n "$now" ] || return 0
        if [ "${now%% *}" = S ] && [ "$now" = "$last" ]; then
            quiet=$(( quiet + 1 ))
            [ $quiet -ge 3 ] && return 0
        else
            quiet=0
        fi
        last=$now
        sleep 0.1
    done
    return 0   # a program that keeps busy (a blinking display, a playing clip) is looked at as it is
}

# keyboard_on WINDOW: WINDOW has the keyboard (nothing here gives it to it, unlike focus).
keyboard_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# wait_keyboard WINDOW WHAT: waits (at most 30 s) until the window manager or the program has given
# WINDOW the keyboard, WHAT saying when. With no window manager the program gives it itself (a modal
# window that comes, the window typed into last when one goes): nothing else does, as at an operator's
# screen.
wait_keyboard() { wait_until 30 "the keyboard on $2" keyboard_on "$1"; }

# read_box WINDOW WHAT: a box or dialog that is to have come up with the keyboard has it (wait_keyboard),
# and the program has handled its coming (idle): a message box refuses a key typed at it before it could
# be read. False when the keyboard did not come (also where a caller's "||" keeps set -e from stopping).
read_box() {
    wait_keyboard "$1" "$2" || return
    idle
}

# focus WINDOW: gives WINDOW the keyboard (xdotool) and waits until it has it: what no operator can do
# without a window manager, so that a step after it proves nothing of where the program puts the
# keyboard. two-copies-xvfb.sh calls it once, to move the keyboard from the second copy of the program
# back to the first: between two programs nothing but a window manager or the operator moves it (a click
# sets no X focus without a manager), and each program leaves it on the other's window.
focus() {
    xdotool windowfocus "$1" 2>/dev/null || true
    wait_until 30 "the keyboard focus on window $1" has_focus "$1"
    idle
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] || { xdotool windowfocus "$1"; return 1; }; }

# focus_main: gives the main window the keyboard again (after a dialog or message box closed).
focus_main() { focus "$w"; }

# start_both_radios: Radio/WK, Start Radio Control, Radio 1, then Radio 2; back once each simulator
# (its log <work>/k3.log, <work>/icom.log) has answered a poll.
start_both_radios() {
    xdotool key --delay 300 alt+r Return Return
    idle
    xdotool key --delay 300 alt+r Return Down Return
    wait_grep "$work/k3.log" ' tx '
    wait_grep "$work/icom.log" ' tx '
}

# open_winkey [PNG]: Radio/WK, Winkey, Open Winkey (up from the menu's top wraps to Winkey); the chip's
# version box ("Winkey Opened", its screen into <out>/PNG when given) answered with Enter once it has
# the keyboard, and back once the main window has it again.
open_winkey() {
    xdotool key --delay 300 alt+r Up Return Return
    wait_window 'Winkey Opened'
    [ -z "${1:-}" ] || snap "$1"
    read_box "$found" "the box 'Winkey Opened'"
    xdotool key Return
    wait_gone 'Winkey Opened'
    wait_keyboard "$w" "the main window after 'Winkey Opened'"
}

# click WINDOW X Y [button]: clicks at a place of a window (pixels from its top left), then waits until
# the program has handled it.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
    idle
}

# away: the pointer off every window, after a click: with no window manager the X server gives the keys
# to the window under the pointer when no window has the keyboard, which would hide a window the program
# did not give it.
away() { xdotool mousemove 1279 1023; }

# keys KEY...: presses the keys one after another, each once the program has handled the one before.
keys() {
    local k
    for k in "$@"; do
        xdotool key "$k"
        idle
    done
}

# stream TEXT: the keys of TEXT in one stream at 10 ms a key (XDELAY ms), as a fast operator types them, without
# waiting for the program between them (a blank is Space, "\n" Enter, a letter or digit its key, a
# sign its key's name). Where a character has no key here, nothing is typed and the script stops,
# saying which.
stream() {
    local k c keys=()
    for (( k = 0; k < ${#1}; ++k )); do
        c=${1:k:1}
        case $c in
            [a-zA-Z0-9]) keys+=("$c") ;;
            *) keys+=("$(key_name "$c")") || { echo "stream: no key for '$c' in '$1'" >&2; return 1; } ;;
        esac
    done
    # XSLEEP: seconds xdotool waits first, in the same process, so that the first key's time is not a
    # process start later than asked.
    xdotool ${XSLEEP:+sleep "$XSLEEP"} key --delay "${XDELAY:-10}" "${keys[@]}"
}

# key_name CHARACTER: the X key name xdotool presses for a blank, Enter ("\n") or a sign of a call,
# an exchange or a message; false for any other character.
key_name() {
    case $1 in
        ' ') echo space ;;
        $'\n') echo Return ;;
        /) echo slash ;;
        .) echo period ;;
        ,) echo comma ;;
        -) echo minus ;;
        \?) echo question ;;
        =) echo equal ;;
        +) echo plus ;;
        \#) echo numbersign ;;
        @) echo at ;;
        \$) echo dollar ;;
        \*) echo asterisk ;;
        :) echo colon ;;
        \;) echo semicolon ;;
        \!) echo exclam ;;
        \') echo apostrophe ;;
        \") echo quotedbl ;;
        *) return 1 ;;
    esac
}

# file_dialog TITLE PATH [PNG]: the file dialog TITLE waited for, PATH typed into its name box (the
# screen into <out>/PNG then, when given) and taken with Enter; an Enter that a completion list took is
# followed by another. Typed once the dialog has the keyboard.
file_dialog() {
    wait_window "$1"
    local d=$found i
    read_box "$d" "the file dialog '$1'" || return
    xdotool key ctrl+a                     # over what the name box holds
    xdotool type --delay 50 "$2"
    [ -z "${3:-}" ] || snap "$3"
    for i in 1 2 3; do
        window_shown "$d" || return 0
        xdotool key Return
        idle
    done
    wait_until 30 "the file dialog '$1' to close" not window_shown "$d"
}

# snap FILE: the whole screen into <out>/FILE once the program has handled what it was given.
snap() {
    idle
    import -window root "$out/$1"
}

# visible_dvk [seconds]: waits (default 10 s) for the shown voice panel ("DVK"); its id in $found.
visible_dvk() { wait_window DVK "${1:-10}"; }

# end_program [SIGNAL [STATUS]]: ends the program with SIGNAL (default TERM, which it answers as
# File/Exit) and checks its end (see program_ended): STATUS, default 0, the orderly end.
end_program() {
    kill -"${1:-TERM}" "$pid" 2>/dev/null || true   # one that has ended already: its status tells
    program_ended "SIG${1:-TERM}" "${2:-0}"
}

# program_ended HOW [STATUS]: waits (at most 60 s) for the program to end after HOW (what ended it:
# "SIGTERM", "File/Exit") and checks its exit status: STATUS, default 0, the orderly end; a signal the
# script sends on purpose and the program does not answer gives 128 + its number. Anything else (a
# crash, a sanitizer's abort, an error status) or a program still running then (killed, so that the
# session ends) fails, saying what it got, with the end of the program's output.
program_ended() {
    local how=$1 want=${2:-0} status=0
    if ! wait_until 60 "$prog to end after $how" program_gone; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        echo "FAIL: $prog still ran $(( 60 * ${ZOB_WAIT_SCALE:-1} )) s after $how (killed), where exit status $want was due" >&2
        program_output
        return 1
    fi
    wait "$pid" || status=$?
    [ "$status" -ne "$want" ] || return 0
    echo "FAIL: $prog ended with exit status $status$(status_signal "$status") after $how, not $want" >&2
    program_output
    return 1
}
# The process gone, or a zombie that waits for its status to be taken.
program_gone() {
    local state
    state=$(program_state)
    [ -z "$state" ] || [ "$state" = Z ]
}
# program_state: the state letter of the program's process (/proc's stat: S asleep, T stopped, Z ended),
# nothing once it is gone.
program_state() { sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1; }

# pause_program: the program stopped (SIGSTOP) and waited for, as a loaded machine or a handler that
# runs long keeps it from reading the window system: the keys typed meanwhile wait for it, in order, and
# it reads them together once resume_program (SIGCONT) lets it go on.
pause_program() {
    kill -STOP "$pid"
    wait_until 30 "$prog to stop" program_stopped
}
program_stopped() { [ "$(program_state)" = T ]; }
resume_program() { kill -CONT "$pid"; }
# status_signal STATUS: " (SIGNAME)" for a status above 128, the end by that signal; else nothing.
status_signal() { [ "$1" -le 128 ] || echo " (SIG$(kill -l $(( $1 - 128 )) 2>/dev/null || echo "$(( $1 - 128 ))"))"; }
# The end of the output of the programs the session started (program.log, and those beside it).
program_output() {
    echo "the end of the program's output:" >&2
    tail -n 40 "$work"/program*.log 2>/dev/null | sed 's/^/  /' >&2
}

# file_qsos FILE: the number of QSOs in a log file; file_qsos_are FILE N: true when it is N.
file_qsos() { "$build/tools/zob-logdump" "$1" 2>/dev/null | head -1 | sed -n 's/.*qsos=\([0-9]*\).*/\1/p'; }
file_qsos_are() { [ "$(file_qsos "$1")" = "$2" ]; }

# working_qsos: the number of QSOs in the working log file.
working_log() { echo "$XDG_DATA_HOME/zobwin/!temp%!!.zbb"; }
working_qsos() { file_qsos "$(working_log)"; }

# wait_qsos N [seconds]: waits (default 30 s) until the working log file holds N QSOs.
wait_qsos() {
    wait_until "${2:-30}" "$1 QSOs in the working log" qsos_are "$1"
}
qsos_are() { [ "$(working_qsos)" = "$1" ]; }

# ---- In a session under a window manager ----

# window_manager NAME: starts the window manager NAME (openbox) on the session's X server and waits until
# it has taken the screen: it names itself on the root window then. It ends with the X server.
window_manager() {
    local run=("$1")
    # xfwm4 reads its settings over a session bus (xfconf) and ends without one; no compositing on a
    # plain X server.
    [ "$1" != xfwm4 ] || run=(dbus-launch --exit-with-session xfwm4 --compositor=off)
    "${run[@]}" > "$work/$1.log" 2>&1 &
    wait_until 30 "the window manager $1" wm_running
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# wm_state WINDOW: the state the window manager holds WINDOW in (Normal, Iconic), from its WM_STATE;
# state_is WINDOW STATE: true when it is STATE.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
state_is() { [ "$(wm_state "$1")" = "$2" ]; }

# frame_corner WINDOW: the corner of the frame the window manager gave WINDOW, as "x,y": the window's
# top left less the frame's left and top (_NET_FRAME_EXTENTS left, right, top, bottom); nothing while
# the window has no frame.
frame_corner() {
    local at frame
    at=$(xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Absolute upper-left [XY]: *//p' | paste -sd' ')
    frame=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *[0-9]*, *\([0-9]*\),.*/\1 \2/p')
    [ -n "$at" ] && [ -n "$frame" ] || return 1
    set -- $at $frame
    echo "$(( $1 - $3 )),$(( $2 - $4 ))"
}
corner_is() { [ "$(frame_corner "$1")" = "$2" ]; }

# title_on_screen WINDOW: the top of WINDOW's frame, its title bar, lies on the screen: the window's top
# is at least the height the window manager's frame adds above it (_NET_FRAME_EXTENTS left, right, top,
# bottom).
title_on_screen() {
    local top frame
    top=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    frame=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
    [ -n "$top" ] && [ -n "$frame" ] && [ "$top" -ge "$frame" ]
}

# ---- Writing session scripts ----

# Writes the start of a session script to stdout: zobwin130 from <build> started in the per-user folder
# under <work> (empty unless the script put files there), and its main window waited for; `$pid` then
# holds the program's process id and `$w` its main window. The session has the helpers above. With a
# window manager named, the program starts under it.
# Usage: xvfb_program_start <build> <work> [window manager]
xvfb_program_start() {
    local build=$1 work=$2 wm=${3:-}
    cat <<INNER
#!/bin/bash
set -eu
source "$src/scripts/xvfb-session.sh"
trap 'echo "the session stopped at line \$LINENO: \$BASH_COMMAND" >&2' ERR
prog=zobwin130 app=ZOBWIN130
src="$src" build="$build" work="$work" out="$out" name="$name"
xvfb_session_env "\$work"
${wm:+window_manager $wm}
"\$build/src/\$prog" > "\$work/program.log" 2>&1 &
pid=\$!
main_window
INNER
}

# Writes the part of a session script that makes a new log through File/New: the contest list's entry
# that the typed text finds (default "cwo", CW Open; "cqww" is CQ WW), then the keys given (for example
# "Tab Down": the second mode option, CW). The session goes on once the dialog has closed and the log's
# windows are up (a first CW log calibrates the CW timing first, which takes its seconds).
# Usage: xvfb_new_log [contest text [keys]]
xvfb_new_log() {
    local contest=${1:-cwo} keys=${2:-}
    cat <<INNER
wait_keyboard "\$w" "the main window before File/New"
xdotool key --delay 200 alt+f n          # File/New
new_log_dialog "$contest" ${keys:+$keys}
INNER
}

# In a session: the contest dialog File/New opened: once it has the keyboard the contest text typed, the
# keys given pressed, OK, and the log loaded.
new_log_dialog() {
    local contest=$1
    shift
    wait_window 'Choose Type of Contest'
    read_box "$found" "the contest dialog"
    xdotool type --delay 100 "$contest"   # the list finds the contest by its first letters
    idle
    [ $# -eq 0 ] || keys "$@"
    xdotool key Return                     # OK
    log_loaded
}

# In a session: File/New over the open log, No to saving it, then the contest dialog as new_log_dialog
# (next_log CONTEST [KEYS]).
next_log() {
    xdotool key --delay 200 alt+f n
    wait_window 'Save Current File\?' || { echo "File/New asked nothing" > "$work/failed"; exit 0; }
    read_box "$found" "the question 'Save Current File?'"
    xdotool key n
    new_log_dialog "$@"
}

# In a session under a window manager, where nothing gives a window the keyboard but the program and the
# manager: File/New from the main window, the contest typed into its dialog once it has the keyboard, the
# keys given pressed, Enter; returns once the log's windows are up and the main window has the keyboard
# (the session defines no_step). Usage: wm_new_log CONTEST [KEYS...]
wm_new_log() {
    xdotool key --delay 200 alt+f n
    wm_contest_dialog "$@"
}
# wm_contest_dialog CONTEST [KEYS...]: the rest of wm_new_log, once File/New has been given (and any
# question before its dialog answered).
wm_contest_dialog() {
    local contest=$1
    shift
    wait_window 'Choose Type of Contest'
    wait_keyboard "$found" "the contest dialog" || no_step "the contest dialog came up without the keyboard"
    xdotool type --delay 100 "$contest"
    idle
    [ $# -eq 0 ] || keys "$@"
    xdotool key Return
    log_loaded
}

# In a session: waits until the log File/New or File/Open chose is loaded: the contest dialog gone,
# the CW calibration (on the first CW log of a run) and the loading's progress window gone, and the
# main window has the keyboard again.
log_loaded() {
    wait_gone 'Choose Type of Contest'
    idle 90
    wait_gone "$app - .*" 90   # the progress window ("Initializing CW keying", "Log Entry Nr:")
    wait_keyboard "$w" "the main window once the log is loaded"
}

# The program started and a new log made (see the two functions above).
# Usage: xvfb_session_start <build> <work> [contest text [keys]]
xvfb_session_start() {
    xvfb_program_start "$1" "$2"
    xvfb_new_log "${3:-cwo}" "${4:-}"
}

# Starts the keyer chip's simulator on a pseudo-terminal before the first start (zob-keyersim with the
# options given; its log <work>/chip.log, its process id in <work>/chip.pid) and writes devices.ini mapping
# Com05 to it and the settings file sending CW by the chip on Com05, the delivered settings otherwise; the
# settings file's path is left in $ini for further edits. Needs $build and $src. The settings file is
# zobwin129.ini, or the one $keyer_settings names (zobwin125.ini, the older build's).
# Usage: xvfb_keyer_chip <work> [simulator option...]
xvfb_keyer_chip() {
    local work=$1 dir=$1/data/zobwin settings=${keyer_settings:-zobwin129.ini}
    shift
    "$build/tools/zob-keyersim" "$@" > "$work/chip.log" &
    echo $! > "$work/chip.pid"
    xvfb_note_pid "$(cat "$work/chip.pid")"
    wait_file "$work/chip.log"
    mkdir -p "$dir"
    printf '[Com]\r\nCom05=%s\r\n' "$(head -1 "$work/chip.log")" > "$dir/devices.ini"
    ini="$dir/$settings"
    sed -e 's/^CWSendbyWinkey=[^\r]*/CWSendbyWinkey=True/' -e 's/^CWActivated=[^\r]*/CWActivated=True/' \
        -e 's/^WinkeyComPort=[^\r]*/WinkeyComPort=Com05/' "$src/data/$settings" > "$ini"
    grep -q '^WinkeyComPort=Com05' "$ini" && ! grep -q '^CWSendbyWinkey=False' "$ini" ||
        { echo "FAIL: the settings were not edited"; exit 1; }
}

# Writes the settings file and devices.ini of a station with two radios before the first start: an
# Elecraft K3 on Com03 and an Icom (address 5C) on Com04, polled every 300 ms, the ports mapped to the
# simulators' links <work>/k3 and <work>/icom. The rest of the settings are the delivered defaults.
# Usage: xvfb_two_radio_settings <source-tree> <work>
xvfb_two_radio_settings() {
    local src=$1 work=$2 dir=$2/data/zobwin
    mkdir -p "$dir"
    sed "${two_radio_edits[@]}" "$src/data/zobwin129.ini" > "$dir/zobwin129.ini"
    printf '[Com]\r\nCom03=%s\r\nCom04=%s\r\n' "$work/k3" "$work/icom" > "$dir/devices.ini"
}

# The sed expressions of that station's radios. The start copies the type's user settings into the radio,
# so the Icom's address goes there.
two_radio_edits=(
    -e 's/^Radio1ComPort=[^\r]*/Radio1ComPort=Com03/' -e 's/^Radio2ComPort=[^\r]*/Radio2ComPort=Com04/'
    -e 's/^Radio1ComPollInterval=[^\r]*/Radio1ComPollInterval=300/'
    -e 's/^Radio2ComPollInterval=[^\r]*/Radio2ComPollInterval=300/'
    -e 's/^Radio(1).Name=[^\r]*/Radio(1).Name=Elecraft K3/' -e 's/^Radio(2).Name=[^\r]*/Radio(2).Name=Icom Generic-A/'
    -e '/^RadioUserSettings.Name=Icom Generic-A/{n;s/^RadioUserSettings.Address=[^\r]*/RadioUserSettings.Address=5C/}'
)

# The station of xvfb_keyer_chip (CW by the chip on Com05) with the two radios of xvfb_two_radio_settings
# keyed by CAT for CW, the sidetone off and the call N1ZZ; further sed options edit the settings file too.
# Starts both radios' simulators (the K3 at 14 025, the Icom at 21 025; logs <work>/k3.log and
# <work>/icom.log) and waits for their terminals. Needs $build. Set beforehand, chip_options (an array)
# are further options of the chip's simulator, and sim_epoch makes the three simulators count their
# logs' times from that ms of the monotonic clock (--epoch), so that their times compare.
# Usage: xvfb_two_radios_and_chip <work> [sed option...]
xvfb_two_radios_and_chip() {
    local work=$1
    shift
    xvfb_keyer_chip "$work" ${sim_epoch:+--epoch "$sim_epoch"} ${chip_options[@]+"${chip_options[@]}"}
    sed -i "${two_radio_edits[@]}" \
        -e 's/^CWPTTActivated=[^\r]*/CWPTTActivated=True/' -e 's/^PTTByRigControl=[^\r]*/PTTByRigControl=True/' \
        -e 's/^CWSpeakerEnabled=[^\r]*/CWSpeakerEnabled=False/' -e 's/^YourCall=[^\r]*/YourCall=N1ZZ/' "$@" "$ini"
    [ "$(grep -cE '^(Radio1ComPort=Com03|Radio2ComPort=Com04|PTTByRigControl=True|CWPTTActivated=True|RadioUserSettings.Address=5C)' "$ini")" -ge 5 ] ||
        { echo "FAIL: the settings were not edited"; exit 1; }
    printf 'Com03=%s\r\nCom04=%s\r\n' "$work/k3" "$work/icom" >> "$work/data/zobwin/devices.ini"
    "$build/tools/zob-radiosim" --family k3 --freq 14025 --link "$work/k3" ${sim_epoch:+--epoch "$sim_epoch"} \
        < /dev/null > "$work/k3.log" &
    xvfb_note_pid $!
    "$build/tools/zob-radiosim" --family icom --addr 5C --freq 21025 --link "$work/icom" ${sim_epoch:+--epoch "$sim_epoch"} \
        < /dev/null > "$work/icom.log" &
    xvfb_note_pid $!
    wait_until 30 "the simulators' terminals" test -e "$work/k3" -a -e "$work/icom"
}

# The station of xvfb_two_radio_settings with radio 1's K3 keyed by CAT for CW (Preferences: CW PTT on,
# "Use Rig Control"), the sidetone off, and the K3's simulator started on <work>/k3, logging to
# <work>/k3.log, its standard input held open on descriptor 3 ("echo quit >&3" ends it). The settings
# file's path is left in $ini for further edits. Needs $build.
# Usage: xvfb_k3_keyed_by_cat <source-tree> <work>
xvfb_k3_keyed_by_cat() {
    local src=$1 work=$2
    xvfb_two_radio_settings "$src" "$work"
    ini="$work/data/zobwin/zobwin129.ini"
    sed -i -e 's/^CWPTTActivated=[^\r]*/CWPTTActivated=True/' -e 's/^PTTByRigControl=[^\r]*/PTTByRigControl=True/' \
        -e 's/^CWSpeakerEnabled=[^\r]*/CWSpeakerEnabled=False/' "$ini"
    grep -q '^PTTByRigControl=True' "$ini" && grep -q '^CWPTTActivated=True' "$ini" ||
        { echo "FAIL: the settings were not edited"; exit 1; }
    mkfifo "$work/k3.in"
    "$build/tools/zob-radiosim" --family k3 --freq 14025 --link "$work/k3" < "$work/k3.in" > "$work/k3.log" &
    xvfb_note_pid $!
    exec 3> "$work/k3.in"
    wait_until 30 "the simulator's terminal" test -e "$work/k3"
}

# strace_joined FILE: the trace strace -f wrote to FILE, with each call it split across two lines (a call of
# another thread came between its start and its end) put together again, at its end's place.
strace_joined() {
    awk '/ <unfinished \.\.\.>$/ { part[$1] = substr($0, 1, length($0) - 17); next }
         / resumed>/ { p = $1; sub(/^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed> ?/, ""); print part[p] $0; delete part[p]; next }
         { print }' "$1"
}

# newer_than FILE: true once a file touched now is newer than FILE (the file clock moves in ticks).
newer_than() {
    touch "$work/clock-probe"
    [ "$work/clock-probe" -nt "$1" ]
}
