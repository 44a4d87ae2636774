#!/bin/bash
# Sweepstakes in the real program, tried as a new user would on an X server: zobwin130 starts in an
# empty per-user folder whose settings name a station (N8ZZ, sent exchange A N8ZZ 75 OH); File/New
# takes a Sweepstakes log and four QSOs are typed and logged with Enter, among them the Maritime
# sections PE, NS and NB, which share one row of the start-up data file. The multiplier map must show
# the three apart (screenshot: look at it); the log file holds each section as sent (NB under MR, the
# form older logs hold) and zob-export writes PE, NS and NB into the Cabrillo file and counts four
# multipliers. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/sections-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
mkdir -p "$work/data/zobwin" "$work/logs"
sed -e '/^UserProfile.ProfileName=Home Station/,/^$/{s/^UserProfile.Callsign=[^\r]*/UserProfile.Callsign=N8ZZ/;s/^UserProfile.Operators=[^\r]*/UserProfile.Operators=N8ZZ/}' \
    -e 's/^ExchangeSSPrec=[^\r]*/ExchangeSSPrec=A/' -e 's/^ExchangeSSCall=[^\r]*/ExchangeSSCall=N8ZZ/' \
    -e 's/^ExchangeSSCheck=[^\r]*/ExchangeSSCheck=75/' -e 's/^ExchangeSSSection=[^\r]*/ExchangeSSSection=OH/' \
    "$src/data/zobwin129.ini" > "$work/data/zobwin/zobwin129.ini"

{
    xvfb_session_start "$build" "$work" ss
    cat <<'INNER'
n=0
for qso in "ve1zj 980 u 51 pe" "ve9aa 15 q 55 ns" "ve1ab 7 a 11 nb" "w1aw 9 a 72 ct"; do
    xdotool type --delay 120 "$qso"
    xdotool key Return
    n=$(( n + 1 ))
    wait_qsos $n
done
snap sections-logged.png
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail=0
log="$work/data/zobwin/!temp%!!.zbb"
expect "$log" '\|VE1ZJ\|1\|980\|U51PE\|' "VE1ZJ 980 U 51 PE is not in the log file"
expect "$log" '\|VE9AA\|2\|15\|Q55NS\|' "VE9AA 15 Q 55 NS is not in the log file"
expect "$log" '\|VE1AB\|3\|7\|A11MR\|' "VE1AB 7 A 11 NB is not in the log file under MR"
expect "$log" '\|W1AW\|4\|9\|A72CT\|' "W1AW 9 A 72 CT is not in the log file"
[ $fail -eq 0 ] || exit 1

cp "$log" "$work/logs/SS.ZOB"
tally=$("$build/tools/zob-export" --data-dir "$work/data/zobwin" --tally --cabrillo "$work/logs/SS.ZOB")
grep -E "^(qsos|mults|score)=" <<< "$tally"
grep -qx 'mults=4' <<< "$tally" || { echo "FAIL: not four multipliers (PE, NS, NB, CT)"; exit 1; }
cabrillo="$work/logs/SS.LOG"
grep 'QSO:' "$cabrillo"
for want in 'N8ZZ +1 A 75 OH +VE1ZJ +980 U 51 PE ' 'N8ZZ +2 A 75 OH +VE9AA +15 Q 55 NS ' \
            'N8ZZ +3 A 75 OH +VE1AB +7 A 11 NB ' 'N8ZZ +4 A 75 OH +W1AW +9 A 72 CT '; do
    grep -qE "^QSO: .* $want" "$cabrillo" || { echo "FAIL: no Cabrillo line '$want'"; exit 1; }
done
echo "PASS: PE, NS and NB stored as sent, four multipliers, the Cabrillo lines as logged; screenshots in $out"
