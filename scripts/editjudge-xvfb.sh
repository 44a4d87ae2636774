#!/bin/bash
# The edit dialog judges a corrected QSO as Enter judges it, in the real program on an X server: in CQ WW
# (a station in the USA) DL1XYZ, JA1AAA and VE3ABC are logged with their zones typed after the call;
# Ctrl+L types the last QSO over as DL1XYZ (a dupe: its points box shows 0 once the call box is left),
# OK, and Ctrl+L types it back; then a PA QSO Party log, whose second QSO Ctrl+L turns from CW to SSB.
# After each step the working log is read with zob-logdump, tallied with zob-export --tally and made
# into a Cabrillo file, and each gives the hand count. Screenshots go to <build>/test-output/xvfb/.
# A generic log of W1AW, K1ABC and N2XX on 20 m CW: N2XX typed over as W1AW is a dupe of 0 points, and
# the CWT claim that zob-export --cwt y tallies and writes into the Cabrillo file counts each CW QSO once
# times the distinct calls: 3 x 3 before, 2 x 2 after.
# Usage: scripts/editjudge-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" cqww
    cat <<'INNER'
log=$(working_log)
# Ctrl+L: the last QSO in the edit dialog, the call box selected; the call given typed over it.
edit_last() {
    xdotool key ctrl+l
    wait_window 'Edit Log Entry' || { echo "Ctrl+L showed no edit dialog (${1:-PA})" > "$work/failed"; exit 0; }
    read_box "$found" "the edit dialog (${1:-PA})"   # the program gives it the keyboard, nothing here does
    [ -z "${1:-}" ] || xdotool type --delay 120 "$1"
}
# OK pressed: the dialog gone and the log holding what grep finds in its dump; a screenshot of the window
# and a copy of the log.
stored() {
    xdotool key Return
    wait_gone 'Edit Log Entry'
    wait_until 30 "$1 in the log" grep -q "$1" <("$build/tools/zob-logdump" "$log")
    wait_keyboard "$w" "the main window after the edit dialog ($2)"
    snap "editjudge-$2.png"
    cp "$log" "$work/$2.zob"
}
# QSOs "call:exchange" into a new log: the call, Space, the exchange, Enter, each waited for in the file.
log_qsos() {
    local n=0 q
    for q in "$@"; do
        n=$((n + 1))
        xdotool type --delay 120 "${q%%:*}"
        xdotool key space
        xdotool type --delay 120 "${q#*:}"
        xdotool key Return
        wait_qsos $n
    done
}
n=0
for q in "dl1xyz14" "ja1aaa25" "ve3abc4"; do   # the zone typed straight after the call
    n=$((n + 1))
    xdotool type --delay 120 "$q"
    xdotool key Return
    wait_qsos $n
done
snap editjudge-cqww-three.png
cp "$log" "$work/cqww-three.zob"
# VE3ABC typed over as DL1XYZ, worked before on the band: the points box shows 0 before OK.
edit_last dl1xyz
xdotool key Tab                           # the call box left: the QSO judged again
snap editjudge-cqww-dupe-dialog.png
stored '^3|.*|DL1XYZ|' cqww-dupe
# Back to VE3ABC, OK pressed straight from the call box.
edit_last ve3abc
stored '^3|.*|VE3ABC|' cqww-back

# The PA QSO Party: two CW QSOs on 20 m, the second turned to SSB in the dialog.
next_log paqp
log_qsos "k3abc:7 all" "w3xyz:8 ada"
cp "$log" "$work/pa-cw.zob"
edit_last
xdotool key shift+Tab shift+Tab           # from the call box back over the time to the mode list
xdotool key Down                          # SSB
xdotool key Tab
snap editjudge-pa-dialog.png
stored '|11|W3XYZ|' pa-ssb

# The generic log: W1AW, K1ABC and N2XX on 20 m CW, N2XX typed over as W1AW (a dupe).
next_log "[gen"
log_qsos "w1aw:599 1" "k1abc:599 2" "n2xx:599 3"
cp "$log" "$work/gen-three.zob"
edit_last w1aw
stored '^3|.*|W1AW|' gen-dupe
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
data="$work/data/zobwin"
fail() { echo "FAIL: $*"; exit 1; }
# The own call and the sent exchange the Cabrillo files need, as the operator enters them.
sed -i -e 's/^ExchangeCQWWMult=[^\r]*/ExchangeCQWWMult=5/' -e 's/^ExchangePAQPMult=[^\r]*/ExchangePAQPMult=NY/' \
    -e 's/^ExchangeGeneric=[^\r]*/ExchangeGeneric=599 #/' \
    -e '0,/^UserProfile\.Callsign=[^\r]*/s//UserProfile.Callsign=K1ZZ/' "$data/zobwin129.ini"
tally() { "$build/tools/zob-export" --data-dir "$data" --tally "$1" | grep "^$2=" | cut -d= -f2; }
claimed() {
    cp "$1" "$work/claimed.zob"
    "$build/tools/zob-export" --data-dir "$data" --cabrillo "$work/claimed.zob" > /dev/null
    grep -a '^CLAIMED-SCORE:' "$work/claimed.LOG" | tr -dc '0-9'
}
# From the USA: DL and JA 3 points, VE 2; a country and a zone each per band.
for step in three:8:48 dupe:6:24 back:8:48; do
    f="$work/cqww-${step%%:*}.zob"
    want=${step#*:}
    [ "$(tally "$f" points)" = "${want%%:*}" ] || fail "CQ WW ${step%%:*}: points $(tally "$f" points), not ${want%%:*}"
    [ "$(tally "$f" score)" = "${want#*:}" ] || fail "CQ WW ${step%%:*}: score $(tally "$f" score), not ${want#*:}"
    [ "$(claimed "$f")" = "${want#*:}" ] || fail "CQ WW ${step%%:*}: the Cabrillo claims $(claimed "$f")"
done
"$build/tools/zob-logdump" "$work/cqww-dupe.zob" | grep -c DL1XYZ | grep -qx 2 || fail "the dupe edit is not in the file"
# PA from outside the state: 1.5 points on CW, 1 on phone; the two counties.
for step in cw:3:6 ssb:2.5:5; do
    f="$work/pa-${step%%:*}.zob"
    want=${step#*:}
    [ "$(tally "$f" points)" = "${want%%:*}" ] || fail "PA ${step%%:*}: points $(tally "$f" points), not ${want%%:*}"
    [ "$(tally "$f" score)" = "${want#*:}" ] || fail "PA ${step%%:*}: score $(tally "$f" score), not ${want#*:}"
done
cp "$work/pa-ssb.zob" "$work/pa.zob"
"$build/tools/zob-export" --data-dir "$data" --cabrillo "$work/pa.zob" > /dev/null
grep -aq '^QSO: 14... PH .* W3XYZ' "$work/pa.LOG" || fail "the Cabrillo has no phone QSO with W3XYZ"
# The generic log: 2 points a CW QSO, a dupe none; the CWT claim, CW QSOs once each times the distinct calls.
cwt() { "$build/tools/zob-export" --data-dir "$data" --cwt y --tally "$1" | grep "^$2=" | cut -d= -f2; }
for step in three:6:9 dupe:4:4; do
    f="$work/gen-${step%%:*}.zob"
    want=${step#*:}
    [ "$(cwt "$f" points)" = "${want%%:*}" ] || fail "generic ${step%%:*}: points $(cwt "$f" points), not ${want%%:*}"
    [ "$(cwt "$f" score)" = "${want#*:}" ] || fail "generic ${step%%:*}: CWT score $(cwt "$f" score), not ${want#*:}"
    cp "$f" "$work/cwt.zob"
    "$build/tools/zob-export" --data-dir "$data" --cwt y --cabrillo --summary "$work/cwt.zob" > /dev/null
    grep -aq "^CLAIMED-SCORE: ${want#*:}"$'\r'"\$" "$work/cwt.LOG" ||
        fail "generic ${step%%:*}: the Cabrillo claims $(grep -a '^CLAIMED-SCORE' "$work/cwt.LOG")"
    grep -aq "CWT Score = *${want#*:}"$'\r'"\$" "$work/cwt.SUM" ||
        fail "generic ${step%%:*}: the summary says $(grep -a 'CWT Score' "$work/cwt.SUM")"
done
"$build/tools/zob-logdump" "$work/gen-dupe.zob" | grep -c '|W1AW|' | grep -qx 2 || fail "the generic dupe edit is not in the file"
echo "PASS: look at $out/editjudge-*.png"
