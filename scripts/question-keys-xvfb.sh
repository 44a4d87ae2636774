#!/bin/bash
# A question is answered only by a key pressed once it could be read, on an X server: the keys typed
# before (right behind the Enter that brought it) are the next call, and reach the call field, in order,
# once the question is answered. The program says on its standard error when a question begins to take
# keys; the script waits for that line, never for a time.
#   Sprint: VK100ANZAD (a call of no usual form), Space, "3 AL CT", then in one stream at 10 ms a key
#     Enter and "N2BK 31 BO NY" with its Enter: the N is no answer. Where the question came on the
#     screen after the N, the stream is the next call: once the question takes keys, Y logs VK100ANZAD
#     and then N2BK 31 BO NY is logged whole. Where it was on the screen before the N (no window
#     manager, an idle machine), the stream was typed at it and is refused whole: Y logs VK100ANZAD
#     alone, and N2BK 31 BO NY typed again is logged.
#   The same once the box is up: VK100ANZAE "4 AL CT" and Enter, the box and its line waited for, then
#     at 10 ms a key Y, "K3BK 32 BO NY" and Enter.
#   The program busy: VK100ANZAF "5 AL CT", then, while the program is stopped, Enter and "W3BK 33 BO NY"
#     with its Enter. It reads them all at once when it goes on, behind the Enter that asks: the window
#     system gave them to the main window, which the question blocks by then, and the keyboard comes to
#     the box only after them. Once the question takes keys, Y logs VK100ANZAF, then W3BK is logged whole.
# The session runs twice: with no window manager, and under openbox (where a box gets the keyboard only
# once the window manager has framed it, well after the keys typed behind Enter), each in a folder of
# its own. The logs are read back with zob-logdump; screenshots go to <build>/test-output/xvfb/, named
# for the run.
# Usage: scripts/question-keys-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import, openbox)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

# session RUN [window manager]: the session of one run, its files under <work>/RUN.
session() {
    xvfb_program_start "$build" "$work/$1" "${2:-}"
    echo "run=$1"
    xvfb_new_log sprint
    cat <<'INNER'
log=$(working_log)
takes='the question "Unusual Callsign" takes keys'
# entry CALL EXCHANGE: the call, Space and the exchange typed, no Enter yet; the length of the program's
# output in $n, so that the question's line is the one Enter brings.
entry() {
    xdotool type --delay 120 "$1"
    keys space
    xdotool type --delay 120 "$2"
    idle
    n=$(wc -l < "$work/program.log")
}
# asked CALL: the question that Enter on CALL asked, up and taking keys.
asked() {
    wait_window 'Unusual Callsign' || { echo "Enter on ${1^^} asked nothing" > "$work/failed"; exit 0; }
    wait_after "$work/program.log" "$n" "$takes" ||
        { echo "the question about ${1^^} never took keys" > "$work/failed"; exit 0; }
}

entry vk100anzad "3 al ct"
stream $'\n'"n2bk 31 bo ny"$'\n'
asked vk100anzad
snap "question-keys-$run-typed-before.png"
# How the question read the N: the typing it broke into, or refused (typed at it, on the screen already).
first=$(tail -n +"$n" "$work/program.log" | sed -n -e 's/.*Unusual Callsign" refused a key.*/refused/p' \
    -e 's/.*Unusual Callsign" read a key as the typing.*/typing/p' | head -1)
echo "the N typed 10 ms behind the Enter read as: $first" >&2
xdotool key y
if [ "$first" = refused ]; then
    wait_qsos 1
    wait_keyboard "$w" "the main window after the question"
    idle
    qsos_are 1 || { echo "the refused stream logged a QSO" > "$work/failed"; exit 0; }
    stream "n2bk 31 bo ny"$'\n'
fi
wait_qsos 2
snap "question-keys-$run-behind-enter.png"

entry vk100anzae "4 al ct"
xdotool key Return
asked vk100anzae
snap "question-keys-$run-box.png"
stream "yk3bk 32 bo ny"$'\n'
wait_qsos 4
snap "question-keys-$run-box-shown.png"

entry vk100anzaf "5 al ct"
pause_program
stream $'\n'"w3bk 33 bo ny"$'\n' || true
resume_program
asked vk100anzaf
snap "question-keys-$run-busy.png"
xdotool key y
wait_qsos 6
snap "question-keys-$run-busy-answered.png"
cp "$log" "$work/sprint.zob"
end_program
INNER
}

# run RUN [window manager]: the session of RUN on an X server of its own, then its log read back.
run() {
    local dir=$work/$1
    mkdir -p "$dir"
    session "$@" > "$dir/session.sh"
    xvfb_run_session "$dir"
    check "$dir/sprint.zob" "$1"
}

# check LOG RUN: the six QSOs of a run, as typed.
check() {
    local log=$1 run=$2 fail=0
    expect "$log" 'qsos=6( |$)' 'Sprint: not six QSOs in the log'
    expect "$log" '^1\|[^|]*\|[^|]*\|[0-9]+\|VK100ANZAD\|1\|3\|[^|]*\|[^|]*\|AL\|' \
        'Sprint: the Y pressed once the question took keys did not log VK100ANZAD 3 AL'
    expect "$log" '^2\|[^|]*\|[^|]*\|[0-9]+\|N2BK\|2\|31\|[^|]*\|[^|]*\|BO\|' \
        'Sprint: "N2BK 31 BO NY" typed before the question could be read is not logged whole'
    expect "$log" '^3\|[^|]*\|[^|]*\|[0-9]+\|VK100ANZAE\|3\|4\|[^|]*\|[^|]*\|AL\|' \
        'Sprint: the Y typed into the shown box did not log VK100ANZAE 4 AL'
    expect "$log" '^4\|[^|]*\|[^|]*\|[0-9]+\|K3BK\|4\|32\|[^|]*\|[^|]*\|BO\|' \
        'Sprint: "K3BK 32 BO NY" typed behind the Y into the shown box is not logged whole'
    expect "$log" '^5\|[^|]*\|[^|]*\|[0-9]+\|VK100ANZAF\|5\|5\|[^|]*\|[^|]*\|AL\|' \
        'Sprint: the Y pressed once the question took keys did not log VK100ANZAF 5 AL'
    expect "$log" '^6\|[^|]*\|[^|]*\|[0-9]+\|W3BK\|6\|33\|[^|]*\|[^|]*\|BO\|' \
        'Sprint: "W3BK 33 BO NY", typed while the program was busy, is not logged whole'
    [ "$fail" -eq 0 ] || { echo "FAIL: the run $run"; exit 1; }
}

run bare
command -v openbox > /dev/null || { echo "skipped: no openbox (scripts/install-deps.sh installs it)"; exit 77; }
run openbox openbox
echo "PASS: the answers and the QSOs typed before and behind them are logged, with no window manager and under openbox; screenshots in $out"
