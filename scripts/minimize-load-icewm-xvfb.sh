#!/bin/bash
# Under icewm, which drops the showing of a window it has not yet taken back after its hiding:
#   A tool window hidden and shown again at once is on the screen afterwards (test_windows
#   ToolWindowMap.*).
#   The main window minimized and restored while the first CW log of the run loads, during the CW
#   timing's calibration (the loading display, "Initializing CW keying", is up for it), in both builds:
#   File/New of a Sprint log; once the loading display is on the screen the main window is minimized
#   (the display goes down with it) and restored while the display is still up. When the load has ended,
#   the windows a Sprint CW log leaves ticked in View (CW Messages, Sprint Multipliers, QSO Stats) are on
#   the screen, not minimized, and no other tool window is; the main window went down and came back once.
#   The current build then has the main window minimized and restored once more, idle: the same three
#   windows come back, and only they. Each window back is mapped: none that icewm let go of while the
#   main window was down is left off the screen while the program holds it shown, and each stands where
#   the settings file put it, its frame's corner as the X server has it (none of them was moved).
#   A load that ends while the main window is minimized (the current build, File/New of a Sprint log, the
#   main window minimized as the loading display comes and restored once the program is idle): the same
#   three windows come back, where they were put; then the program's end, a start and an end leave every
#   window's place in the settings file where it stood before. icewm frames the windows shown while the
#   main window is down, takes them off the screen and lets go of them, and Qt may keep a window where it
#   stood inside that frame: its place was read from there as it was shown again at the restore, 5 px
#   right and 24 px lower.
# Screenshots go to <build>/test-output/xvfb/minimize-load-<build>-*.png.
# Usage: scripts/minimize-load-icewm-xvfb.sh [build-dir]   (default build; needs Xvfb, icewm, xdotool, xprop, xwininfo)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
command -v icewm > /dev/null || { echo "skipped: no icewm (scripts/install-deps.sh installs it)"; exit 77; }

if ! xvfb_run_tests test_windows 'ToolWindowMap.*' icewm > "$work/tests.log" 2>&1; then
    echo "FAIL: a tool window hidden and shown again at once under icewm:"
    grep -E 'Failure|mapped|trace|:[0-9]+: ' "$work/tests.log" | head -20
    exit 1
elif grep -q '\[  SKIPPED \]' "$work/tests.log"; then
    echo "FAIL: under icewm the tool window test found no window manager"
    exit 1
fi

# places FILE: the place (top and left) of every window in each contest's records of the settings file.
places() { sed -n 's/^\([A-Z]*\) [A-Z]* \([0-9-]*\) \([0-9-]*\) .*/\1 \2 \3/p' "$1"; }

for kind in current older ended; do
    mkdir -p "$work/$kind"
    {
        xvfb_program_start "$build" "$work/$kind" icewm |
            if [ "$kind" = older ]; then sed 's/zobwin130/zobwin127/g; s/ZOBWIN130/ZOBWIN127/g'; else cat; fi
        echo "kind=$kind"
        cat <<'INNER'
no_step() { echo "$1" > "$work/failed"; snap minimize-load-$kind-stuck.png; exit 0; }
# The states the main window has had since the watch on it began (a state written again counted once);
# states_are STATE...: they are these.
states() { sed -n 's/.*window state: //p' "$work/main-states" | uniq | tr '\n' ' ' | sed 's/ $//'; }
states_are() { [ "$(states)" = "$*" ]; }
# The titles of the program's windows on the screen but the main window, sorted, on one line (without
# the program's name, which each title ends with).
shown_tools() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$id" != "$w" ] && state_is "$id" Normal && xdotool getwindowname "$id" | sed "s/ — $app\$//"
    done | sort | paste -sd, -
}
# The windows a Sprint CW log shows, by their View items: CW Messages, Multipliers and QSO Stats.
ticked="CW Messages,QSO Stats,Sprint Multipliers"
tools_are_ticked() { [ "$(shown_tools)" = "$ticked" ]; }
# stands_where_put TITLE RECORD: the frame's corner of the tool window TITLE, as the X server has it,
# stands at the place the delivered settings file gives its RECORD (top and left in twips, 15 a pixel).
stands_where_put() {
    local id top left
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$(title_pattern "$1")" 2>/dev/null | head -1)
    read -r top left < <(sed -n "s/^$2 [A-Z]* \([0-9]*\) \([0-9]*\) .*/\1 \2/p" "$src/data/zobwin129.ini" | head -1)
    [ -n "$id" ] && wait_until 30 "$1 framed at $(( left / 15 )),$(( top / 15 ))" corner_is "$id" "$(( left / 15 )),$(( top / 15 ))"
}
# each_ticked_window_back WHAT: each ticked window is on the screen, not minimized, where it was put,
# and no other tool window is (WHAT says after what).
each_ticked_window_back() {
    local t
    for t in 'CW Messages' 'Sprint Multipliers' 'QSO Stats'; do
        wait_window "$t" || no_step "$t, ticked in View, is not on the screen after $1"
        wait_until 30 "$t not minimized" state_is "$found" Normal || no_step "$t came back minimized after $1"
    done
    idle
    tools_are_ticked || no_step "after $1 the tool windows on the screen are '$(shown_tools)', not '$ticked'"
    # Every tool window of the program of a ticked title is on the screen: none left unmapped (a window
    # manager's withdrawal that the program did not ask for).
    local id
    for t in 'CW Messages' 'Sprint Multipliers' 'QSO Stats'; do
        for id in $(xdotool search --all --pid "$pid" --name "$(title_pattern "$t")" 2>/dev/null); do
            xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY || continue
            xwininfo -id "$id" | grep -q 'Map State: IsViewable' || no_step "$t is left off the screen after $1"
        done
    done
    stands_where_put 'CW Messages' VIEWMAC || no_step "CW Messages stands at $(frame_corner "$(window_id 'CW Messages')") after $1"
    stands_where_put 'QSO Stats' QSOSTATS || no_step "QSO Stats stands at $(frame_corner "$(window_id 'QSO Stats')") after $1"
    stands_where_put 'Sprint Multipliers' VIEWMULT ||
        no_step "Sprint Multipliers stands at $(frame_corner "$(window_id 'Sprint Multipliers')") after $1"
}
# gone_or_iconic WINDOW: WINDOW is off the screen; normal_or_gone WINDOW: it is on it, or hidden.
gone_or_iconic() { ! window_shown "$1" || state_is "$1" Iconic; }
normal_or_gone() { state_is "$1" Normal || ! window_shown "$1"; }

wait_keyboard "$w" "the main window at the start"
stdbuf -oL xprop -id "$w" -spy WM_STATE > "$work/main-states" 2>&1 &
wait_until 30 "the watch on the main window's state" states_are Normal

# File/New of a Sprint log, the first CW log of the run: the loading display stays up through the
# calibration of the CW timing, which runs for two seconds at least. Once it is on the screen the main
# window is minimized.
xdotool key --delay 200 alt+f n
wait_window 'Choose Type of Contest'
wait_keyboard "$found" "the contest dialog"
xdotool type --delay 100 sprint
idle
xdotool key Return
wait_window "$app - .*" 60 || no_step "no loading display came up"
loading=$found
xdotool windowminimize "$w"
wait_until 30 "the main window minimized" states_are Normal Iconic || no_step "the main window was not minimized"
if [ "$kind" != ended ]; then
    wait_until 30 "the loading display down with the main window" gone_or_iconic "$loading"
    xdotool windowactivate "$w"
    wait_until 30 "the main window restored" states_are Normal Iconic Normal || no_step "the main window was not restored"
    wait_until 30 "the loading display back, or gone" normal_or_gone "$loading"
    # A loaded machine may end the load before the restore: the windows are looked at all the same, the
    # restore then only having come after the calibration.
    if window_shown "$loading"; then
        snap minimize-load-$kind-calibrating.png
    else
        echo "note ($kind): the load ended before the main window was back; the restore came after the calibration" >&2
    fi
    wait_gone "$app - .*" 90
    each_ticked_window_back "a restore during the calibration"
    states_are Normal Iconic Normal || no_step "the main window went down again after its restore: $(states)"
    snap minimize-load-$kind-loaded.png
else
    # The load ends while the main window is down, and the main window is restored once it has ended:
    # once the program is idle (the calibration keeps it busy; the loading display, down with the main
    # window, says nothing of the load's end).
    wait_until 30 "the loading display down with the main window" not state_is "$loading" Normal
    idle 90
    xdotool windowactivate "$w"
    wait_until 30 "the main window restored" states_are Normal Iconic Normal || no_step "the main window was not restored"
    each_ticked_window_back "a restore after the load ended"
    snap minimize-load-$kind-loaded.png
fi
if [ "$kind" = current ]; then
    # Idle, the log loaded: down and back once more.
    xdotool windowminimize "$w"
    wait_until 30 "the main window minimized" states_are Normal Iconic Normal Iconic ||
        no_step "the main window was not minimized the second time"
    xdotool windowactivate "$w"
    wait_until 30 "the main window restored" states_are Normal Iconic Normal Iconic Normal ||
        no_step "the main window was not restored the second time"
    each_ticked_window_back "a restore of the loaded log"
    snap minimize-load-$kind-idle.png
fi
end_program
INNER
    } > "$work/$kind/session.sh"
    xvfb_run_session "$work/$kind"
done

# After the load that ended while the main window was down: the places saved at the end, then at the end
# of a start with nothing done, are those of the settings file the program began with.
settings="$work/ended/data/zobwin/zobwin129.ini"
places "$src/data/zobwin129.ini" > "$work/places-delivered"
places "$settings" > "$work/places-ended"
{
    xvfb_program_start "$build" "$work/ended" icewm
    cat <<'INNER'
no_step() { echo "$1" > "$work/failed"; snap minimize-load-again-stuck.png; exit 0; }
wait_keyboard "$w" "the main window at the start after the load ended while minimized"
end_program
INNER
} > "$work/ended/session.sh"
xvfb_run_session "$work/ended"
places "$settings" > "$work/places-again"
for at in ended again; do
    if ! diff "$work/places-delivered" "$work/places-$at" > "$work/places-$at.diff"; then
        echo "FAIL: after the load ended while the main window was minimized, the places saved ($at) moved:"
        cat "$work/places-$at.diff"
        exit 1
    fi
done
echo "PASS: in both builds the tool windows ticked in View, and only they, came back where they were put after a restore during the CW calibration (and, in the current build, idle, and after a load that ended while minimized, whose windows' places stood through an end and a start); screenshots in $out"
