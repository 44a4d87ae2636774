#!/bin/bash
# Keys typed at a message box that is already on the screen, on an X server, with no window manager and
# under openbox, in a CQ WW CW log with the keyer chip (zob-keyersim on Com05) sending the CW:
#   - VK100ANZXA 14 and Enter; Y sent the moment the "Unusual Callsign" question says it is on the screen
#     (within 90 ms of the Enter where the machine allows; the script says how long after it was): the
#     question refuses it (never the typing it broke into); Y once it takes keys logs VK100ANZXA, and the
#     next call typed, K1AXX 14, is logged as typed, no Y in front of it.
#   - VK100ANZXB 14 and Enter, Enter sent the same way: refused; Y once it takes keys logs VK100ANZXB,
#     and the chip keys no CQ (no Enter reached the empty call field). K2AXX 14 typed then is logged.
#   - VK100ANZXC 14 and Enter; once the question takes keys, at a person's pace, B (none of its answers):
#     refused; "yb0xx 28" and Enter right behind it at 40 ms a key: refused, the question still up and
#     nothing logged; Y pressed on its own after a person's pause logs VK100ANZXC, and YB0XX 28 typed then
#     is logged.
# The program says on its standard error when the question is on the screen, when it takes keys and how
# it read each key; the script waits for those lines. The logs are read back with zob-logdump; screenshots
# go to <build>/test-output/xvfb/box-early-keys-<run>-*.png. ZOB_BUILD=older runs the older build,
# zobwin127, in place of zobwin130.
# Usage: [ZOB_BUILD=older] scripts/box-early-keys-xvfb.sh [build-dir]
#   (default build; needs Xvfb, xdotool, import, openbox)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
build_kind=${ZOB_BUILD:-current}
[ "$build_kind" != older ] || keyer_settings=zobwin125.ini   # the older build's own settings file

# session RUN [window manager]: the session of one run, its files under <work>/RUN.
session() {
    if [ -z "${2:-}" ]; then xvfb_program_start "$build" "$work/$1"; else xvfb_program_start "$build" "$work/$1" "$2"; fi |
        if [ "$build_kind" = older ]; then sed 's/zobwin130/zobwin127/g; s/ZOBWIN130/ZOBWIN127/g'; else cat; fi
    echo "run=$1 build_kind=$build_kind"
    xvfb_new_log cqww "Tab Down"
    cat <<'INNER'
chip="$work/chip.log"
plog="$work/program.log"
q='the question "Unusual Callsign"'
no_step() { echo "$1" > "$work/failed"; snap "box-early-keys-$build_kind-$run-stuck.png"; exit 0; }
open_winkey
qsos=0
keyed_text_since() { tail -n +"$1" "$chip" | sed -n 's/.* key \(.\) start$/\1/p' | tr -d '\n'; }
lines_since() { tail -n +"$1" "$plog" | grep -c -- "$2" || true; }
refused_since() { [ "$(lines_since "$1" "$q refused a key")" -ge "$2" ]; }
takes_keys_since() { tail -n +"$1" "$plog" | grep -q "$q takes keys"; }
# on_screen_since LINE: returns as the question writes that it is on the screen, from line LINE of the
# program's output on (tail follows the file).
on_screen_since() {
    grep -q -m1 "$q is on the screen" \
        < <(exec timeout $(( 30 * ${ZOB_WAIT_SCALE:-1} )) tail -s 0.005 -n +"$1" -f "$plog" < /dev/null 2> /dev/null)
}
# read_as LINE: how the question read the first key typed at it from line LINE on: refused, typing or
# answer.
read_as() {
    tail -n +"$1" "$plog" | sed -n -e "s/.*$q refused a key.*/refused/p" -e "s/.*$q read a key as the typing.*/typing/p" \
        -e "s/.*$q took a key as its answer.*/answer/p" | head -1 | grep .
}
question_up() { window_id 'Unusual Callsign' > /dev/null; }
# logged QSO: QSO typed with its Enter once the main window has the keyboard, and logged.
logged() {
    wait_keyboard "$w" "the main window before ${1%% *}" || no_step "the keyboard is not on the main window before ${1%% *}"
    stream "$1"$'\n'
    qsos=$(( qsos + 1 ))
    wait_qsos "$qsos" || no_step "${1%% *} typed after the question is not logged"
}

# early CALL KEY: CALL and its zone, Enter, and KEY the moment the question is on the screen; refused,
# and Y once the question takes keys logs CALL alone.
early() {
    local from chipfrom start sent how
    wait_keyboard "$w" "the main window before $1" || no_step "the keyboard is not on the main window before $1"
    stream "$1 14"
    idle
    from=$(( $(wc -l < "$plog") + 1 ))
    chipfrom=$(( $(wc -l < "$chip") + 1 ))
    # The watch for the question's line is running before the Enter, and sends KEY as the line comes.
    ( on_screen_since "$from" && xdotool key "$2" && date +%s%N > "$work/sent" ) &
    local watch=$!
    start=$(date +%s%N)
    xdotool key Return
    wait "$watch" || no_step "$1 brought no question"
    sent=$(( ($(cat "$work/sent") - start) / 1000000 ))
    echo "$run: the early $2 at $1's question sent ${sent} ms after the Enter" >> "$work/early-keys"
    wait_until 30 "the question to say how it read $2" read_as "$from" || no_step "the question did not say how it read $2"
    how=$(read_as "$from")
    [ "$how" = refused ] || no_step "the $2 typed at $1's question on the screen was read as: $how (sent ${sent} ms after the Enter)"
    snap "box-early-keys-$build_kind-$run-early-$2.png"
    wait_until 30 "the question readable" takes_keys_since "$from" || no_step "the question about $1 never took keys"
    question_up || no_step "the question about $1 closed at the early $2"
    xdotool key y
    qsos=$(( qsos + 1 ))
    wait_qsos "$qsos" || no_step "Y did not log $1 after the early $2"
    wait_keyboard "$w" "the main window after the question" || no_step "the keyboard did not come back after the question"
    idle
    qsos_are "$qsos" || no_step "more than $1 logged after the early $2"
    keyed_text_since "$chipfrom" | grep -q CQ && no_step "the early $2 at $1's question reached the entry: the chip keyed a CQ"
    return 0
}

early vk100anzxa y
logged "k1axx 14"
early vk100anzxb Return
logged "k2axx 14"

# A key of no answer at a person's pace once the question can be read, and a burst behind it.
wait_keyboard "$w" "the main window before VK100ANZXC" || no_step "the keyboard is not on the main window before VK100ANZXC"
stream "vk100anzxc 14"
idle
from=$(( $(wc -l < "$plog") + 1 ))
xdotool key Return
wait_until 30 "the question readable" takes_keys_since "$from" || no_step "the question about VK100ANZXC never took keys"
# B, and 100 ms later the next QSO at 40 ms a key, as the operator types them: one xdotool process, so
# that no process start comes between them.
xdotool key b sleep 0.1 key --delay 40 y b 0 x x space 2 8 Return
wait_until 30 "the question to refuse B and the burst" refused_since "$from" 10 ||
    no_step "the question did not refuse every key of YB0XX 28 and its Enter typed behind B: $(lines_since "$from" "$q refused a key") refused of 10"
[ "$(lines_since "$from" "$q took a key")" -eq 0 ] || no_step "a key of YB0XX 28 typed behind B answered the question"
question_up || no_step "the question about VK100ANZXC closed behind B"
qsos_are "$qsos" || no_step "a QSO was logged behind B"
snap "box-early-keys-$build_kind-$run-after-burst.png"
# The operator sees the mark and presses Y: a person's pause after the burst (no event tells when he
# looks), then the key on its own.
sleep 0.4
xdotool key y
qsos=$(( qsos + 1 ))
wait_qsos "$qsos" || no_step "Y pressed on its own after the burst did not log VK100ANZXC"
logged "yb0xx 28"
cp "$(working_log)" "$work/cqww.zob"
end_program
INNER
}

# run RUN [window manager]: the session of RUN on an X server of its own, then its log read back.
run() {
    local dir=$work/$1
    mkdir -p "$dir"
    xvfb_keyer_chip "$dir"
    [ "$build_kind" != older ] || sed -i 's/^WinkeyActivated=[^\r]*/WinkeyActivated=True/' "$ini"
    session "$@" > "$dir/session.sh"
    xvfb_run_session "$dir"
    cat "$dir/early-keys"
    check "$dir/cqww.zob" "$1"
}

# check LOG RUN: the six QSOs of a run, as typed.
check() {
    local log=$1 run=$2 fail=0 n=0 call
    expect "$log" 'qsos=6( |$)' "$run: not six QSOs in the log"
    for call in VK100ANZXA K1AXX VK100ANZXB K2AXX VK100ANZXC YB0XX; do
        n=$(( n + 1 ))
        expect "$log" "^$n\\|[^|]*\\|[^|]*\\|[0-9]+\\|$call\\|" "$run: QSO $n is not $call"
    done
    [ "$fail" -eq 0 ] || { echo "FAIL: the run $run"; exit 1; }
}

run bare
command -v openbox > /dev/null || { echo "skipped: no openbox (scripts/install-deps.sh installs it)"; exit 77; }
run openbox openbox
echo "PASS: keys typed at a question already on the screen, and a key of no answer with a burst behind it, answer nothing and reach no entry, with no window manager and under openbox; screenshots in $out"
