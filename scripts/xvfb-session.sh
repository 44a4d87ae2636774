# Sourced by the X server scripts.

# xvfb_prepare [default-build]: the start every script shares. Sets src (the source tree), build (the
# first argument of the script, else <default-build>), out (<build>/test-output/xvfb, made) and work (a
# new temporary folder, removed on exit unless KEEP is set). Call it as `xvfb_prepare build "$@"`.
xvfb_prepare() {
    local default=$1
    shift
    src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    build=$(cd "${1:-$default}" && pwd)
    out="$build/test-output/xvfb"
    mkdir -p "$out"
    work=$(mktemp -d)
    trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
}

# Writes the start of a session script to stdout: zobwin130 from <build> started in the per-user folder
# under <work> (empty unless the script put files there), and its main window waited for; `$pid` then
# holds the program's process id. The session script gets two helpers:
#   wait_window TITLE [seconds]  polls (default 10 s) for a window whose whole name is TITLE (a regular
#                                expression); its id in `$found`; false when none came;
#   focus_main                   gives the main window the keyboard again, as there is no window manager
#                                to do it after a dialog or message box closes;
#   click WINDOW X Y             clicks at a place of a window (pixels from its top left), then waits
#                                half a second;
#   visible_dvk                  polls 5 s for the shown voice panel ("DVK"); its id in `$found`.
# Usage: xvfb_program_start <build> <work>
xvfb_program_start() {
    local build=$1 work=$2
    cat <<INNER
#!/bin/bash
set -eu
export XDG_DATA_HOME="$work/data" HOME="$work/home" QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS=\${ASAN_OPTIONS:-detect_leaks=0}
mkdir -p "\$HOME"
"$build/src/zobwin130" > "$work/program.log" 2>&1 &
pid=\$!
wait_window() {
    local i
    for i in \$(seq 1 \$(( \${2:-10} * 5 ))); do
        found=\$(xdotool search --name "^\${1}\\\$" 2>/dev/null | tail -1 || true)
        [ -n "\$found" ] && return 0
        sleep 0.2
    done
    return 1
}
focus_main() {
    w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
    xdotool windowfocus --sync "\$w"
    sleep 0.3
}
click() {  # click WINDOW X Y
    xdotool mousemove --window "\$1" "\$2" "\$3" click 1
    sleep 0.5
}
visible_dvk() {
    local i
    for i in \$(seq 1 25); do
        found=\$(xdotool search --onlyvisible --name '^DVK\$' 2>/dev/null | tail -1 || true)
        [ -n "\$found" ] && return 0
        sleep 0.2
    done
    return 1
}
# The splash closes itself after a second; then the main window waits with File and Help.
wait_window ZOBWIN130
sleep 2
INNER
}

# Writes the part of a session script that makes a new log through File/New: the contest list's entry
# that the typed text finds (default "cwo", CW Open; "cqww" is CQ WW), then the keys given (for example
# "Tab Down": the second mode option, CW). The session goes on <settle> seconds (default 2) after the
# contest dialog's OK.
# Usage: xvfb_new_log [settle [contest text [keys]]]
xvfb_new_log() {
    local settle=${1:-2} contest=${2:-cwo} keys=${3:-}
    cat <<INNER
focus_main
xdotool key --delay 200 alt+f n          # File/New
sleep 1.5
xdotool type --delay 150 "$contest"       # the list finds the contest by its first letters
sleep 0.5
${keys:+xdotool key --delay 300 $keys}
xdotool key Return                       # OK
sleep $settle
INNER
}

# The program started and a new log made (see the two functions above).
# Usage: xvfb_session_start <build> <work> [settle [contest text [keys]]]
xvfb_session_start() {
    xvfb_program_start "$1" "$2"
    xvfb_new_log "${3:-2}" "${4:-cwo}" "${5:-}"
}

# Writes the settings file and devices.ini of a station with two radios before the first start: an
# Elecraft K3 on Com03 and an Icom (address 5C) on Com04, polled every 300 ms, the ports mapped to the
# simulators' links <work>/k3 and <work>/icom. The rest of the settings are the delivered defaults.
# Usage: xvfb_two_radio_settings <source-tree> <work>
xvfb_two_radio_settings() {
    local src=$1 work=$2 dir=$2/data/zobwin
    mkdir -p "$dir"
    # The start copies the type's user settings into the radio, so the Icom's address goes there.
    sed -e 's/^Radio1ComPort=[^\r]*/Radio1ComPort=Com03/' -e 's/^Radio2ComPort=[^\r]*/Radio2ComPort=Com04/' \
        -e 's/^Radio1ComPollInterval=[^\r]*/Radio1ComPollInterval=300/' \
        -e 's/^Radio2ComPollInterval=[^\r]*/Radio2ComPollInterval=300/' \
        -e 's/^Radio(1).Name=[^\r]*/Radio(1).Name=Elecraft K3/' -e 's/^Radio(2).Name=[^\r]*/Radio(2).Name=Icom Generic-A/' \
        -e '/^RadioUserSettings.Name=Icom Generic-A/{n;s/^RadioUserSettings.Address=[^\r]*/RadioUserSettings.Address=5C/}' \
        "$src/data/zobwin129.ini" > "$dir/zobwin129.ini"
    printf '[Com]\r\nCom03=%s\r\nCom04=%s\r\n' "$work/k3" "$work/icom" > "$dir/devices.ini"
}
