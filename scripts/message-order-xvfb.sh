#!/bin/bash
# Messages go out in the order they were started, each under its own PTT, on an X server with the
# simulators, in both builds: an Icom (radio 1, Com04) keyed by CAT for CW (Preferences: CW PTT on,
# "Use Rig Control"), the CW keyed by the program on Com06's DTR. That port leads to /dev/null, whose DTR
# zob-linetap stands in for: each change goes to the Icom's simulator as a note with its time (the keyed
# text is read back from those times), and so does each write of the program to the Icom's port, with
# the time it returned. What went on the air is read in the order of those times, the order in which the
# program made its writes: the simulator reads the notes and the commands on inputs of their own, in
# whichever order it wakes to them, so its log can put a note before the command written ahead of it.
# CQ WW CW, the delivered messages (Insert "@ 5NN ZN", F5 "TU $" sent by Enter):
#  1. HA5XX and Insert, its zone, then at 10 ms a key Enter, UA3CC and Insert: the TU for HA5XX starts and
#     Insert's message cuts it; UA3CC's goes out whole, last, under a PTT of its own. UA3CC logged, TU.
#  2. 5QZ11 and Enter, with YB0AA, Insert and 28 typed at 10 ms a key behind it, the question "Unusual
#     Callsign" answered Yes once it takes keys: 5QZ is logged, its TU cut by YB0AA's message, and no
#     correction "5QZ" is keyed for a call that no message keyed. Where the question came on the screen
#     after the Y, those keys are the typing it broke into and reach the entry after the Yes; where it was
#     on the screen before the Y, they were typed at it and are refused whole, and the operator types
#     them again right behind his Yes.
# Nothing is keyed with the Icom in receive. Screenshots go to <build>/test-output/xvfb/message-order-*.png.
# Usage: scripts/message-order-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}:verify_asan_link_order=0   # the tap is preloaded first

# station DIR SETTINGS: the settings file SETTINGS (its name as delivered, from data/) and devices.ini of
# the station above in the per-user folder under DIR, and the Icom's simulator on DIR/icom (its log
# DIR/icom.log, its standard input DIR/icom.in held open on descriptor 3).
station() {
    local dir=$1/data/zobwin
    mkdir -p "$dir"
    sed -e 's/^YourCall=[^\r]*/YourCall=N1ZZ/' -e 's/^CWActivated=[^\r]*/CWActivated=True/' \
        -e 's/^CWPTTActivated=[^\r]*/CWPTTActivated=True/' -e 's/^PTTByRigControl=[^\r]*/PTTByRigControl=True/' \
        -e 's/^CWSpeakerEnabled=[^\r]*/CWSpeakerEnabled=False/' -e 's/^LogandSendF5Enabled=[^\r]*/LogandSendF5Enabled=True/' \
        -e 's/^CWComport=[^\r]*/CWComport=Com06/' -e 's/^Radio1ComPort=[^\r]*/Radio1ComPort=Com04/' \
        -e 's/^Radio1ComPollInterval=[^\r]*/Radio1ComPollInterval=300/' -e 's/^Radio(1).Name=[^\r]*/Radio(1).Name=Icom Generic-A/' \
        -e '/^RadioUserSettings.Name=Icom Generic-A/{n;s/^RadioUserSettings.Address=[^\r]*/RadioUserSettings.Address=5C/}' \
        "$src/data/$2" > "$dir/$2"
    [ "$(grep -cE '^(YourCall=N1ZZ|CWComport=Com06|PTTByRigControl=True|Radio\(1\).Name=Icom|RadioUserSettings.Address=5C)' "$dir/$2")" -ge 5 ] ||
        { echo "FAIL: the settings were not edited"; exit 1; }
    ln -s /dev/null "$1/cwline"
    printf '[Com]\r\nCom04=%s\r\nCom06=%s\r\n' "$1/icom" "$1/cwline" > "$dir/devices.ini"
    mkfifo "$1/icom.in"
    "$build/tools/zob-radiosim" --family icom --addr 5C --freq 7025 --link "$1/icom" < "$1/icom.in" > "$1/icom.log" &
    xvfb_note_pid $!
    exec 3> "$1/icom.in"
    wait_until 30 "the simulator's terminal" test -e "$1/icom"
}

# program_air DIR: what the program of the station in DIR did on the air, in the order it did it (the
# times the tap noted, CLOCK_MONOTONIC ns, the first field of each line): "ptt on" and "ptt off" for each
# PTT command it wrote to the Icom (FE FE 5C .. 1C 00 01|00 FD), and each change of the keying line
# ("note cw on|off <ns>"), so that on_air reads them as it reads the simulator's log.
program_air() {
    awk '$2 == "note" && $3 == "write" {
             for (s = $4; match(s, /fefe5c..1c000[01]fd/); s = substr(s, RSTART + RLENGTH))
                 print $5, "ptt", (substr(s, RSTART + 13, 1) == "1" ? "on" : "off")
         }
         $2 == "note" && $3 == "cw" { print $5, "note cw", $4, $5 }' "$1/icom.log" | sort -n -s -k1,1
}

# The session of one build (zobwin130 or zobwin127) in DIR: the program started with the tap, the two
# parts above, the moment before each of them (CLOCK_MONOTONIC ns) written to DIR/marks.
session() {
    local dir=$1 prog=$2
    xvfb_program_start "$build" "$dir" | sed -e "s/zobwin130/$prog/g; s/ZOBWIN130/${prog^^}/g" \
        -e "s|^\"\\\$build/src/\\\$prog\"|LD_PRELOAD=\"\$build/tools/zob-linetap.so\" ZOB_LINETAP_DEVICE=\"\$work/cwline\" ZOB_LINETAP_NOTES=\"\$work/icom.in\" ZOB_LINETAP_WRITES=\"\$work/icom\" &|"
    xvfb_new_log cqww "Tab Down"
    cat <<'INNER'
mark() { python3 -c 'import time; print(time.monotonic_ns())' >> "$work/marks"; }
xdotool key --delay 300 alt+r Return Return            # Radio/WK, Start Radio Control, Radio 1
wait_grep "$work/icom.log" ' tx '
idle
xdotool type --delay 100 ha5xx
n=$(wc -l < "$work/icom.log")
: > "$work/marks"
mark
xdotool key Insert
wait_after "$work/icom.log" "$n" ' ptt off$' || { echo "Insert keyed nothing for HA5XX" > "$work/failed"; exit 0; }
xdotool type --delay 100 15                      # over the zone guessed for HA, the caret at its start
idle
n=$(wc -l < "$work/icom.log")
mark
xdotool key --delay 10 Return u a 3 c c Insert
wait_qsos 1
wait_after "$work/icom.log" "$n" ' ptt on$' && wait_after "$work/icom.log" "$at" ' ptt on$' &&
    wait_after "$work/icom.log" "$at" ' ptt off$' || { echo "no two messages went out after Enter" > "$work/failed"; exit 0; }
idle
snap "message-order-$prog-ua3cc.png"
xdotool type --delay 100 16
idle
n=$(wc -l < "$work/icom.log")
mark
xdotool key Return                                     # UA3CC logged, and its TU
wait_qsos 2
wait_after "$work/icom.log" "$n" ' ptt off$' || { echo "Enter sent no TU for UA3CC" > "$work/failed"; exit 0; }
idle

xdotool type --delay 100 5qz11
idle
n=$(wc -l < "$work/icom.log")
mark
p=$(wc -l < "$work/program.log")
xdotool key --delay 10 Return y b 0 a a Insert 2 8
wait_window 'Unusual Callsign' || { echo "Enter on 5QZ11 asked nothing" > "$work/failed"; exit 0; }
box=$found
wait_after "$work/program.log" "$p" 'the question "Unusual Callsign" takes keys'
wait_keyboard "$box" "the question"
# How the question read the Y: the typing it broke into, or refused (typed at it, on the screen already).
first=$(tail -n +"$p" "$work/program.log" | sed -n -e 's/.*Unusual Callsign" refused a key.*/refused/p' \
    -e 's/.*Unusual Callsign" read a key as the typing.*/typing/p' | head -1)
echo "the Y typed 10 ms behind 5QZ11's Enter read as: $first" >&2
case $first in
    typing) xdotool key y ;;                           # Yes: 5QZ is logged, its TU starts
    refused) xdotool key --delay 10 y y b 0 a a Insert 2 8 ;;   # Yes, and the next QSO again behind it
    *) echo "the question did not say how it read the Y typed behind 5QZ11's Enter" > "$work/failed"; exit 0 ;;
esac
wait_qsos 3
wait_after "$work/icom.log" "$n" ' ptt on$' && wait_after "$work/icom.log" "$at" ' ptt on$' &&
    wait_after "$work/icom.log" "$at" ' ptt off$' || { echo "no two messages went out after Yes" > "$work/failed"; exit 0; }
idle
snap "message-order-$prog-yb0aa.png"
cp "$(working_log)" "$work/cqww.zob"
end_program
INNER
}

# The Morse code of each character, as an awk BEGIN block: morse[CODE] = CHARACTER, codeof[CHARACTER] = CODE.
morse='
        BEGIN {
            n = split("A .- B -... C -.-. D -.. E . F ..-. G --. H .... I .. J .--- K -.- L .-.. M -- N -. O --- P .--. " \
                      "Q --.- R .-. S ... T - U ..- V ...- W .-- X -..- Y -.-- Z --.. 1 .---- 2 ..--- 3 ...-- 4 ....- " \
                      "5 ..... 6 -.... 7 --... 8 ---.. 9 ----. 0 -----", t, " ")
            for (i = 1; i < n; i += 2) { morse[t[i + 1]] = t[i]; codeof[t[i]] = t[i + 1] }
        }'

# on_air LOG FROM TO: what went on the air in LOG's lines after FROM (up to TO), one a line: "on" and
# "off" for the radio's PTT and, between them, the text keyed. The program keys on a grid of dots (each
# edge at a whole number of dots from the one before it: an element 1 or 3, a gap 1, 3, or 7 or 10 between
# words), and an edge can only come late, when the machine is loaded: each edge is read as the longest
# step of the grid it can have reached, and the next is measured from where it belonged, so that an
# element keyed late is read as what it was and does not shift the rest. The dot is the middle of the
# key-downs shorter than half the longest, of those another key-down follows under the same PTT (the
# last one may be cut short).
on_air() {
    awk -v from="$2" -v to="${3:-999999999}" "$morse"'
        # middle(A, N): the middle of the N numbers in A (sorted in place).
        function middle(a, n,   i, j, v) {
            for (i = 2; i <= n; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] > v; j--) a[j + 1] = a[j]; a[j + 1] = v }
            return a[int((n + 1) / 2)]
        }
        # step(T, STEPS): the step of the grid (one of STEPS, in dots) the edge at T made from the last
        # one: the longest it can have reached, late or not. The last edge is then T if it came on time,
        # else where it belonged.
        function step(t, steps,   n, k, s) {
            n = split(steps, k, " ")
            for (s = k[n]; n > 1 && t - at < (s - 0.3) * unit; s = k[--n]) ;
            at = t - (at + s * unit) < unit / 4 ? t : at + s * unit
            return s
        }
        function character() { if (code != "") text = text (code in morse ? morse[code] : "#"); code = "" }
        # flush(): the text of the edges under the last PTT. The first edge may itself have come late: the
        # grid starts where most of the first edges say it does.
        function flush(   i, x, f, k, s) {
            if (ne) {
                for (i = 1; i <= ne && i <= 20; i++) { x = (e[i] - e[1]) / unit; f[i] = x - int(x + 0.5) }
                x = middle(f, i - 1)
                at = e[1] + (x < 0 ? x : 0) * unit
                for (i = 1; i <= ne; i++) {
                    if (i % 2 == 0) { code = code (step(e[i], "1 3") == 3 ? "-" : "."); continue }
                    if (i == 1) s = 0
                    else if (e[i] - at >= 12 * unit) { s = 10; at = e[i] }
                    else s = step(e[i], "1 3 7 10")
                    if (s > 1) character()
                    if (s > 3) text = text " "
                }
            }
            character(); if (text != "") print text; text = ""; ne = 0
        }
        NR == FNR { if ($2 == "note" && $4 == "on") { if (held != "") h[++nh] = held; d = $5; held = "" }
                    else if ($2 == "note" && $4 == "off" && d != "") { held = $5 - d; d = "" }
                    else if ($2 == "ptt") held = ""
                    next }
        unit == "" { for (i = 1; i <= nh; i++) m = h[i] > m ? h[i] : m
                     for (i = 1; i <= nh; i++) if (h[i] < m / 2) dots[++nd] = h[i]
                     unit = nd ? middle(dots, nd) : m }
        FNR <= from || FNR > to { next }
        $2 == "ptt" { flush(); print $3; next }
        $2 == "note" && ($4 == "on") == (ne % 2 == 0) { e[++ne] = $5 }
        END { flush() }' "$1" "$1"
}

# air_fault CUT WHOLE (the air on standard input): what is wrong for an older message CUT followed by a
# newer one WHOLE: each under a PTT of its own, nothing keyed in receive, the older cut at any point (inside
# an element too) or not keyed at all and never after the newer, the newer keyed whole and last. Nothing: nothing is.
air_fault() {
    awk -v cut="$1" -v whole="$2" "$morse"'
        # cutshort(G, C): the character G can be what was keyed of C when C was cut inside: its code starts
        # the code of C, the last element keyed perhaps cut short (a dot).
        function cutshort(g, c,   a, b, n) {
            a = codeof[g]; b = codeof[c]; n = length(a)
            return n && n <= length(b) && substr(a, 1, n - 1) == substr(b, 1, n - 1) &&
                   (substr(a, n, 1) == substr(b, n, 1) || substr(a, n, 1) == ".")
        }
        { air = air (NR > 1 ? "|" : "") $0 }
        $0 == "on" { if (on) fault = fault ? fault : "PTT on twice"; on = 1; last = "on"; next }
        $0 == "off" { on = 0; last = "off"; next }
        { if (!on) fault = fault ? fault : "keyed in receive"
          else if (last != "on") fault = fault ? fault : "two texts under one PTT"
          else if (text != "" && (index(cut, substr(text, 1, length(text) - 1)) != 1 ||
                                  !cutshort(substr(text, length(text)), substr(cut, length(text), 1))))
              fault = fault ? fault : "keyed beside the two messages"
          text = $0; last = "text" }
        END {
            if (on || NR == 0) fault = fault ? fault : "PTT not released"
            if (!fault && text != whole) fault = "the newer message is not keyed whole and last"
            if (fault) print fault ": " air
        }'
}

fail=0
for prog in zobwin130 zobwin127; do
    dir="$work/$prog"
    mkdir -p "$dir"
    station "$dir" "$([ $prog = zobwin130 ] && echo zobwin129.ini || echo zobwin125.ini)"
    session "$dir" "$prog" > "$dir/session.sh"
    xvfb_run_session "$dir"
    echo quit >&3
    exec 3>&-
    program_air "$dir" > "$dir/air.log"
    # The marks as counts of the lines of the air before them.
    mapfile -t marks < <(while read -r m; do awk -v m="$m" '$1 < m' "$dir/air.log" | wc -l; done < "$dir/marks")
    part() {  # WHAT FROM TO CUT WHOLE: the air of a part (air_fault CUT WHOLE; CUT empty: WHOLE alone)
        local air fault
        air=$(on_air "$dir/air.log" "$2" "$3")
        echo "$prog, $1: $(paste -sd'|' <<< "$air")"
        fault=$(air_fault "$4" "$5" <<< "$air")
        [ -z "$fault" ] || { echo "FAIL: $prog, $1: $fault"; fail=1; }
    }
    part "HA5XX and Insert" "${marks[0]}" "${marks[1]}" "" "HA5XX 5NN ZN"
    part "Enter, then UA3CC and Insert" "${marks[1]}" "${marks[2]}" "TU N1ZZ" "UA3CC 5NN ZN"
    part "Enter, UA3CC's TU" "${marks[2]}" "${marks[3]}" "" "TU N1ZZ"
    part "Yes to 5QZ, then YB0AA and Insert" "${marks[3]}" "" "TU N1ZZ" "YB0AA 5NN ZN"
    expect "$dir/cqww.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|5QZ\|' "$prog: 5QZ was not logged third"
done
[ $fail -eq 0 ] && echo "PASS: each message under its own PTT, the newer whole and last, nothing keyed in" \
    "receive, no correction; screenshots in $out"
exit $fail
