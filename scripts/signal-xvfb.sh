#!/bin/bash
# The real program ended by a signal, as a logout or `kill` ends it: zobwin130 on an X server in an
# empty per-user folder, File/New with CW Open, three QSOs typed and logged, then SIGTERM (or the
# signal given). The process must end in order, with exit status 0, every QSO must be in the
# working log file (read back with zob-logdump), which stays for the next start, and the settings file
# must have been saved after the QSOs.
# Usage: scripts/signal-xvfb.sh [build-dir] [signal]   (default build, TERM; needs Xvfb and xdotool)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "${1:-build}"
sig=${2:-TERM}

{
    xvfb_session_start "$build" "$work"
    cat <<INNER
n=0
for qso in "k1abc 12 bob" "dl1xyz 7 hans" "ja1aaa 3 taro"; do
    xdotool type --delay 100 "\$qso"
    xdotool key Return
    n=\$((n + 1))
    wait_qsos \$n
done
idle
# The settings file must be written after this mark: wait until the file clock has moved past it.
touch "\$work/before-signal"
wait_until 5 "the file clock to move on" newer_than "\$work/before-signal"
start=\$(date +%s%N)
ended=ok
end_program $sig || ended=failed
end=\$(date +%s%N)
echo "\$ended \$(( (end - start) / 1000000 ))" > "\$work/result"
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"

read -r ended ms < "$work/result"
echo "program output:"; sed 's/^/  /' "$work/program.log"
echo "gone ${ms} ms after SIG$sig"
fail=0
[ "$ended" = ok ] || { echo "FAIL: the program did not end with exit status 0 (see above)"; fail=1; }
# Status 0 is the orderly end (the watchdog's end is by the signal itself); the bound only catches a
# program that hangs on, however slow a loaded machine makes its end.
[ "$ms" -le 20000 ] || { echo "FAIL: the program took ${ms} ms to end"; fail=1; }
log="$work/data/zobwin/!temp%!!.zbb"
[ -f "$log" ] || { echo "FAIL: the working log file is gone"; exit 1; }
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
grep -q '^1|.*|K1ABC|1|12||.*|BOB|' <<< "$dump" || { echo "FAIL: K1ABC is not in the log file"; fail=1; }
grep -q '^2|.*|DL1XYZ|2|7||.*|HANS|' <<< "$dump" || { echo "FAIL: DL1XYZ is not in the log file"; fail=1; }
grep -q '^3|.*|JA1AAA|3|3||.*|TARO|' <<< "$dump" || { echo "FAIL: JA1AAA is not in the log file"; fail=1; }
head -1 <<< "$dump" | grep -q 'qsos=3' || { echo "FAIL: the log does not hold exactly three QSOs"; fail=1; }
[ "$work/data/zobwin/zobwin129.ini" -nt "$work/before-signal" ] || { echo "FAIL: the settings were not saved"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: SIG$sig ended the program in ${ms} ms with status 0; all three QSOs are in $log"
exit $fail
