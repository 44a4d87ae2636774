#!/bin/bash
# Keys typed fast land where they were typed, on an X server: File/New, the contest chosen in the
# dialog with Enter, and at once, with no wait for the new log's window, QSO after QSO typed at 10 ms a
# key with Enter after each: keys behind the dialog's Enter may still be marked for the dialog, the new
# log is laid out for the first time, Space moves the focus and fills the exchange guess while the next
# keys wait.
#   NAQP: call Space name Space state Enter, five QSOs.
#   CQ WW: call Space zone Enter, five QSOs, over the NAQP log (File/New, No to saving it).
# Each log's Cabrillo file (zob-export) is read QSO by QSO against what was typed: every QSO logged
# once, every field as typed, nothing else. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/burst-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

# The bursts: one QSO a line, as typed (Space between call and exchange, Enter at the end).
naqp=("k1abc bob ma" "w9xyz ann il" "nm1o pat nh" "ve3abc jo on" "kh6zz al hi")
cqww=("dl1abc 14" "ja1xyz 25" "w1aw 5" "g3abc 14" "py2zz 11")

{
    xvfb_program_start "$build" "$work"
    echo "naqp=($(printf '%q ' "${naqp[@]}"))"
    echo "cqww=($(printf '%q ' "${cqww[@]}"))"
    cat <<'INNER'
log=$(working_log)
# burst CONTEST QSO...: the contest dialog's entry found by CONTEST, then in one stream of keys at 10 ms
# a key its Enter and each QSO with Enter after it.
burst() {
    wait_window 'Choose Type of Contest'
    read_box "$found" "the contest dialog"   # the program gives it the keyboard, nothing here does
    xdotool type --delay 100 "$1"
    idle
    shift
    stream $'\n'"$(printf '%s\n' "$@")"$'\n'
}

wait_keyboard "$w" "the main window at the start"
xdotool key --delay 200 alt+f n          # File/New
burst naqp "${naqp[@]}"
wait_qsos 5
snap burst-naqp.png
cp "$log" "$work/naqp.zob"

xdotool key --delay 200 alt+f n
wait_window 'Save Current File\?' || { echo "File/New asked nothing" > "$work/failed"; exit 0; }
read_box "$found" "the question 'Save Current File?'"
xdotool key n
burst cqww "${cqww[@]}"
wait_qsos 5
snap burst-cqww.png
cp "$log" "$work/cqww.zob"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

# The Cabrillo file of each log, as a sponsor reads it: the own call and the sent exchange the file
# needs set as the operator sets them.
data="$work/data/zobwin"
sed -i -e 's/^ExchangeNAQPName=[^\r]*/ExchangeNAQPName=ZED/' -e 's/^ExchangeNAQPMult=[^\r]*/ExchangeNAQPMult=CT/' \
    -e 's/^ExchangeCQWWMult=[^\r]*/ExchangeCQWWMult=5/' \
    -e '0,/^UserProfile\.Callsign=[^\r]*/s//UserProfile.Callsign=K1ZZ/' "$data/zobwin129.ini"
fail=0
# check CONTEST FILE QSO...: the log holds exactly the QSOs given, in order, each as its Cabrillo line's
# received call and exchange ("K1ABC BOB MA"); the sent exchange (two fields in both contests) and
# the signal report are left out.
check() {
    local contest=$1 file=$2 got want
    shift 2
    "$build/tools/zob-export" --data-dir "$data" --cabrillo "$file" > /dev/null
    got=$(grep -a '^QSO:' "${file%.zob}.LOG" | tr -d '\r' | awk '{ r = $9; for (i = 10; i <= NF; ++i) if ($i !~ /^5[0-9]9?$/) r = r " " $i; print r }')
    want=$(printf '%s\n' "$@")
    if [ "$got" != "$want" ]; then
        echo "FAIL: $contest: the log does not hold the burst as typed (< typed, > logged)"
        diff <(echo "$want") <(echo "$got") | sed 's/^/  /'
        "$build/tools/zob-logdump" "$file"
        fail=1
    fi
}
check NAQP "$work/naqp.zob" "K1ABC BOB MA" "W9XYZ ANN IL" "NM1O PAT NH" "VE3ABC JO ON" "KH6ZZ AL HI"
check "CQ WW" "$work/cqww.zob" "DL1ABC 14" "JA1XYZ 25" "W1AW 5" "G3ABC 14" "PY2ZZ 11"
[ "$fail" -eq 0 ] || exit 1
echo "PASS: both bursts are in the logs as typed; screenshots in $out"
