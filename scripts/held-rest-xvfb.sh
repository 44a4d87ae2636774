#!/bin/bash
# The rest of Insert's message, held back while the call is typed on, is keyed under the message's PTT
# or not at all, on an X server under openbox (or the window manager ZOB_WM names): a simulated K3 on
# radio 1 keyed by its CAT for CW (Preferences: CW PTT on, "Use Rig Control", "Log QSO and send F5"),
# an Icom on radio 2, the CW sent by the keyer chip's simulator (Com05), which stops before keying a B
# until the script lets it go on (--hold-before B). CQ WW CW, both radios started, the chip opened; twice,
# 5SB1 typed and Insert: the chip is given the call as typed so far, 5SB, and the rest of the message is
# held back; the chip keys 5 and S and stops before the B. The operator types on, 11, and Enter:
# "Unusual Callsign" asks about 5SB111. Then:
#   1. The program is stopped (SIGSTOP, as a loaded machine holds it), the chip let go: it keys the B and
#      runs dry; the program, let go on, reads the B's echo and the chip's idle together. No: the message
#      goes on, 5SB111 and the rest ("111 5NN ZN") keyed whole before the K3 is released.
#   2. Yes while the chip still holds before the B: 5SB111 is logged and the message that follows cuts
#      Insert's, of which nothing more is keyed; the chip is let go at that message's own B.
# Checked from the program's own writes (strace attached to it, in the order the program made them):
# nothing but the chip's commands (no text) goes to the chip between a release of the K3 ("RX;") and its
# next transmit ("TX;"); and from the simulators' logs, on one clock: the chip keys nothing with the K3 in
# receive, and what each message keyed. Screenshots go to <build>/test-output/xvfb/held-rest-<wm>-*.png.
# Usage: [ZOB_WM=icewm] scripts/held-rest-xvfb.sh [build-dir]
#   (default build; needs Xvfb, xdotool, import, the window manager, strace)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
wm=${ZOB_WM:-openbox}
command -v "$wm" > /dev/null || { echo "skipped: no $wm (scripts/install-deps.sh installs it)"; exit 77; }
command -v strace > /dev/null || { echo "FAIL: strace is not installed"; exit 1; }

# The simulators' logs count from 0 of the monotonic clock, so that the chip's keying and the K3's PTT
# compare.
sim_epoch=0
chip_options=(--hold-before B)
xvfb_two_radios_and_chip "$work" -e 's/^LogandSendF5Enabled=[^\r]*/LogandSendF5Enabled=True/'
grep -q '^LogandSendF5Enabled=True' "$ini" || { echo "FAIL: the settings were not edited"; exit 1; }

{
    xvfb_program_start "$build" "$work" "$wm"
    xvfb_new_log cqww "Tab Down"
    echo "wm=$wm"
    cat <<'INNER'
no_step() { echo "$1" > "$work/failed"; exit 0; }
# idle_read FROM: the program has read, after line FROM of the trace (strace_joined), the chip's echo of B (42)
# and then its idle status (C0), in the same read or a later one.
idle_read() {
    strace_joined "$work/writes" | awk -v from="$1" '
        NR > from && index($0, "read(") && index($0, "<" ENVIRON["chip_path"] ">, \"") {
            s = $0; sub(/^[^"]*"/, "", s); sub(/".*/, "", s)
            if (!echoed && (i = index(s, "\\x42"))) { echoed = 1; s = substr(s, i + 4) }
            if (echoed && index(s, "\\xc0")) { found = 1; exit }
        }
        END { exit !found }'
}
# The program stopped (SIGSTOP) and waited for: as a loaded machine keeps it from reading its ports;
# with strace attached its state may be the tracer's stop.
stop_program() {
    kill -STOP "$pid"
    wait_until 30 "$prog to stop" program_held
}
program_held() { [ "$(program_state)" = T ] || [ "$(program_state)" = t ]; }
start_both_radios
open_winkey
idle
# The chip's device as strace writes it (-xx: every byte of the path in hexadecimal too).
export chip_path
chip_path=$(head -1 "$work/chip.log" | od -An -tx1 | tr -d ' \n' | sed 's/\(..\)/\\x\1/g' | sed 's/\\x0a$//')
# Every read and write of the program from here on, with the device it went to.
strace -f -y -xx -s 256 -e trace=read,write -e signal=none -o "$work/writes" -p "$pid" 2> "$work/strace.err" &
if ! wait_until 30 "strace attached" grep -q 'attached' "$work/strace.err"; then
    cp "$work/strace.err" "$work/untraced"    # tracing not permitted here (a container's seccomp)
    end_program
    exit 0
fi
# held_call KEY: 5SB1 typed and Insert, and once the K3 transmits and the chip stops before the B, 11
# and Enter; back once the question "Unusual Callsign" takes keys (KEY names the round).
held_call() {
    local p
    k=$(wc -l < "$work/k3.log")
    c=$(wc -l < "$work/chip.log")
    p=$(wc -l < "$work/program.log")
    xdotool type --delay 60 5sb1
    xdotool key Insert
    wait_after "$work/k3.log" "$k" ' ptt on$' || no_step "Insert did not key the K3 ($1)"
    wait_after "$work/chip.log" "$c" ' hold B$' || no_step "the chip did not come to the B of 5SB ($1)"
    xdotool type --delay 60 11
    xdotool key Return
    wait_window 'Unusual Callsign' || no_step "Enter on 5SB111 asked nothing ($1)"
    box=$found
    wait_after "$work/program.log" "$p" 'the question "Unusual Callsign" takes keys' ||
        no_step "the question did not come to take keys ($1)"
    wait_keyboard "$box" "the question" || no_step "the question came up without the keyboard ($1)"
}

# 1. The race: the program held while the chip keys the B and runs dry, so that it reads the B's echo and
# the chip's idle together; then No, and the message goes on.
held_call no
stop_program
r=$(strace_joined "$work/writes" | wc -l)
kill -USR1 "$(cat "$work/chip.pid")"
wait_after "$work/chip.log" "$c" ' key B end$' || { resume_program; no_step "the chip did not key the B once let go"; }
resume_program
wait_until 30 "the program to read the chip's idle after the B" idle_read "$r" ||
    no_step "the program did not read the chip's idle after the B"
import -window root "$out/held-rest-$wm-no-box.png"
xdotool key n
wait_gone 'Unusual Callsign' || no_step "No did not answer the question"
wait_after "$work/k3.log" "$k" ' ptt off$' || no_step "the K3 was not released after the message answered No"
idle
snap "held-rest-$wm-no.png"
xdotool key ctrl+z    # the call field emptied for the next round
idle

# 2. Yes while the chip holds the B: 5SB111 is logged and its TU cuts the message; the chip let go then.
held_call yes
import -window root "$out/held-rest-$wm-yes-box.png"
xdotool key y
wait_gone 'Unusual Callsign' || no_step "Yes did not answer the question"
wait_qsos 1 || no_step "Yes logged nothing"
wait_after "$work/k3.log" "$k" ' ptt off$' || no_step "the K3 was not released at the cut"
wait_after "$work/k3.log" "$at" ' ptt on$' || no_step "the logged QSO's message did not key the K3"
on=$at
# That message begins with the call too: the chip stops before its B again, and is let go.
wait_after "$work/chip.log" "$c" ' hold B$' && wait_after "$work/chip.log" "$at" ' hold B$' ||
    no_step "the chip did not come to the B of the logged QSO's message"
kill -USR1 "$(cat "$work/chip.pid")"
wait_after "$work/k3.log" "$on" ' ptt off$' || no_step "the K3 was not released after the logged QSO's message"
idle
snap "held-rest-$wm-yes.png"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
[ ! -e "$work/untraced" ] || { echo "SKIP: strace could not attach to the program: $(cat "$work/untraced")"; exit 77; }

fail=0
# From the program's writes, in the order it made them: the text bytes written to the chip while the K3
# was released (after its "RX;", 52583b, before its next "TX;", 54583b). The chip's bytes are read as the
# chip reads them: a command below 20 takes its parameters (00 a sub-command, and 00 04 one more byte;
# 04 and 1B two, 05 three, 0F fifteen, 07 08 0A 13 15 1E 1F none, the others one), and a byte from 20 on
# outside a command's parameters is a character to key.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
k3=$(hex "$(readlink -f "$work/k3")")
chip=$(hex "$(head -1 "$work/chip.log")")
strace_joined "$work/writes" |
    sed -n 's/^[0-9]* *write([0-9]*<\([^>]*\)>, "\([^"]*\)".*/\1 \2/p' | sed 's/\\x//g' > "$work/written"
awk -v k3="$k3" -v chip="$chip" '
    BEGIN { split("1 1 1 1 2 3 1 0 0 1 0 1 1 1 1 15 1 1 1 0 1 0 1 1 1 1 1 2 1 1 0 0", count, " ")
            for (v = 0; v < 256; v++) byte[sprintf("%02x", v)] = v }
    $1 == k3 && index($2, "52583b") { released = 1; n++ }
    $1 == k3 && index($2, "54583b") { released = 0 }
    $1 == chip {
        for (i = 1; i < length($2); i += 2) {
            v = byte[substr($2, i, 2)]
            if (admin) { admin = 0; need = v == 4 ? 1 : 0; continue }
            if (need) { need--; continue }
            if (v < 32) { if (v == 0) admin = 1; else need = count[v + 1]; continue }
            if (released) text[n] = text[n] sprintf("%c", v)
        }
    }
    END { for (i = 1; i <= n; i++) if (i in text) print "after the K3'"'"'s release " i ": \"" text[i] "\"" }' \
    "$work/written" > "$work/text-after-release"
if [ -s "$work/text-after-release" ]; then
    echo "FAIL: text written to the chip with the K3 released:"
    cat "$work/text-after-release"
    fail=1
fi

# From the simulators' logs on one clock: every character the chip keys begins and ends (or is cut) with
# the K3 transmitting. Within a millisecond a character's end comes first, the K3's changes next in the
# order it logged them, a character's start last. What each stretch of transmission keyed, one a line:
# the characters keyed whole, a cut one as [X].
{
    sed -n 's/^\([0-9]*\) ptt \(on\|off\)$/\1 1 \2/p' "$work/k3.log"
    sed -n 's/^\([0-9]*\) key \(.\) \(start\)$/\1 2 \3 \2/p; s/^\([0-9]*\) key \(.\) \(end\|cut\)$/\1 0 \3 \2/p' \
        "$work/chip.log" | sed 's/ $/ _/'
} | sort -n -k1,1 -k2,2 -s > "$work/timeline"
awk '$3 == "on" { tx = 1; keyed = ""; next }
     $3 == "off" { if (tx) print "transmission: " keyed; tx = 0; next }
     { c = $4 == "_" ? " " : $4
       if (!tx) print "with the K3 in receive at " $1 " ms: " c " " $3
       if ($3 == "end") keyed = keyed c; else if ($3 == "cut") keyed = keyed "[" c "]" }' \
    "$work/timeline" > "$work/keyed"
cat "$work/keyed"
if grep -q '^with the K3 in receive' "$work/keyed"; then
    echo "FAIL: the chip keyed with the K3 in receive"
    fail=1
fi
# The transmissions: Insert's message answered No, Insert's message cut by Yes, the logged QSO's message.
grep '^transmission: ' "$work/keyed" | sed 's/^transmission: //' > "$work/transmissions"
mapfile -t sent < "$work/transmissions"
[ "${#sent[@]}" -eq 3 ] || { echo "FAIL: not three transmissions of the K3"; fail=1; }
[ "${sent[0]:-}" = "5SB111 5NN ZN" ] ||
    { echo "FAIL: the message answered No keyed '${sent[0]:-}', not 5SB111 and its rest whole"; fail=1; }
[ "${sent[1]:-}" = "5S" ] ||
    { echo "FAIL: the message cut by Yes keyed '${sent[1]:-}', not 5S alone"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: under $wm the held-back rest was keyed whole under the message's PTT (No)," \
    "and nothing of it once the TU cut the message (Yes); no text reached the chip with the K3 released;" \
    "screenshots in $out"
exit $fail
