# Sourced by the X server scripts: writes the start of a session script to stdout. The session starts
# zobwin130 from <build> in the empty per-user folder under <work>, waits for its main window, and
# makes a new log through File/New: the contest list gets <contest> typed (default "cwo", which finds
# "CWO -- CW Ops CW Open"; "cqww" finds "CQWW DX Contest"). `$pid` then holds the program's process
# id. The session goes on <settle> seconds (default 2) after the contest dialog's OK.
# Usage: xvfb_session_start <build> <work> [settle] [contest]
xvfb_session_start() {
    local build=$1 work=$2 settle=${3:-2} contest=${4:-cwo}
    cat <<INNER
#!/bin/bash
set -eu
export XDG_DATA_HOME="$work/data" HOME="$work/home" QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS=\${ASAN_OPTIONS:-detect_leaks=0}
mkdir -p "\$HOME"
"$build/src/zobwin130" > "$work/program.log" 2>&1 &
pid=\$!
# The splash closes itself after a second; then the main window waits with File and Help.
for i in \$(seq 1 50); do
    w=\$(xdotool search --name '^ZOBWIN130\$' 2>/dev/null | tail -1 || true)
    [ -n "\$w" ] && break
    sleep 0.2
done
sleep 2
w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
xdotool windowfocus --sync "\$w"
sleep 0.3
xdotool key --delay 200 alt+f n          # File/New
sleep 1.5
xdotool type --delay 150 $contest        # the contest list finds the first item it starts
sleep 0.5
xdotool key Return                       # OK
sleep $settle
INNER
}
