#!/bin/bash
# The post-contest dialog in the real program, tried as a new user would on an X server: zobwin130
# starts in an empty per-user folder.
# - File/Post-Contest picks a copy of a CQ WW fixture log (cqww-cw.zob); the dialog shows it
#   (screenshot); OK with nothing ticked (and the user information that follows) writes no file and
#   leaves no log open (screenshot).
# - The golden sheets' CQ WW log (cqww.zob) with the normal files, the Cabrillo file and the ADIF file
#   ticked: the dialog asks for the sent exchange (zone 05 typed into its editor, screenshot), then
#   shows the user information, where the e-mail address is typed (screenshot; the profile is saved).
#   The summary, rate sheet, listing and band sheets appear beside the log and equal their golden
#   files; the checker (tests/checkers) reads the .LOG and .adi as a robot and a logger would.
# - The ZOB and WPX fixtures with the normal files: their .SUM and .BRK equal the golden files.
# - "Produce Rate Sheet" picks a Cabrillo fixture (screenshot) and writes its rate sheet; File/Compare
#   compares two CQ WW Cabrillo logs on 20 m into a .txt file (screenshot).
# Every log stays byte-identical. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/postcontest-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
fixtures="$src/tests/fixtures/postcontest"
golden="$fixtures/golden/sheets"
mkdir -p "$work/logs" "$work/data/zobwin"
cp "$fixtures/cqww.zob" "$work/logs/CQWW.ZOB"
cp "$fixtures/cqww-cw.zob" "$work/logs/EMPTYRUN.ZOB"
cp "$fixtures/rival-cqww.LOG" "$work/logs/RIVAL.LOG"
cp "$fixtures/rival-2days.LOG" "$work/logs/OTHER.LOG"
cp "$fixtures/zob-in.zob" "$work/logs/ZOBIN.ZOB"
cp "$fixtures/wpx.zob" "$work/logs/WPX.ZOB"
# The golden sheets name the station of tests/postcontest/SheetGolden.h: its profile and sent exchange
# go into the delivered settings before the first start (the CQ WW zone is left empty, to be asked for).
sed -e 's/^CurrentUserProfileName=[^\r]*/CurrentUserProfileName=Home Station/' \
    -e '/^UserProfile.ProfileName=Home Station/,/^$/{s/^UserProfile.Callsign=[^\r]*/UserProfile.Callsign=N8ZZ/;s/^UserProfile.Operators=[^\r]*/UserProfile.Operators=N8ZZ/;s/^UserProfile.Name=[^\r]*/UserProfile.Name=Pat Operator/;s/^UserProfile.Address=[^\r]*/UserProfile.Address=1 Main St/;s/^UserProfile.City=[^\r]*/UserProfile.City=Akron OH 44301/;s/^UserProfile.Country=[^\r]*/UserProfile.Country=USA/;s/^UserProfile.Club=[^\r]*/UserProfile.Club=Marovia Contest Club/;s/^UserProfile.Rig=[^\r]*/UserProfile.Rig=Transceiver 100 W/;s/^UserProfile.Ant=[^\r]*/UserProfile.Ant=Dipole/}' \
    -e 's/^ExchangeZOBMult=[^\r]*/ExchangeZOBMult=SUMM/' \
    "$src/data/zobwin129.ini" > "$work/data/zobwin/zobwin129.ini"

ls "$work/logs" > "$work/before.txt"
{
xvfb_program_start "$build" "$work"
cat <<'INNER'
fail() { echo "FAIL: $*"; touch "$work/failed"; }
# Nothing here gives a window the keyboard: the program does (a dialog or box that comes, the window
# under it when it goes); each step waits for it where it is to be.
# File/Post-Contest on a log: the file dialog takes the path typed into its name box.
open_post() {
    wait_keyboard "$w" "the main window before File/Post-Contest ($1)" ||
        { fail "the main window had not the keyboard before File/Post-Contest ($1)"; return 1; }
    xdotool key --delay 200 alt+f Down Down Down Return   # New, Open, Preferences, Post-Contest
    file_dialog 'Select ZOB Log File to Process' "$1" || { fail "no file dialog for $1"; return 1; }
    wait_window 'Post-Contest Processing' || { fail "no post-contest dialog for $1"; return 1; }
    d=$found
    read_box "$d" "the post-contest dialog ($1)" || { fail "the post-contest dialog came up without the keyboard ($1)"; return 1; }
}
# The dialog's boxes by their place (pixels in the dialog at 15 twips a pixel).
tick_normal() { click "$d" 100 398; }
tick_cabrillo() { click "$d" 60 379; }
tick_adif() { click "$d" 60 435; }
# The user information comes up after every OK: its OK (typing the text given into the E-Mail box
# first), then wait until the dialog is gone.
user_info() {
    wait_window 'User Information' || { fail "no user information window"; return 1; }
    u=$found
    read_box "$u" "User Information"
    if [ -n "${1:-}" ]; then
        click "$u" 200 290                   # E-Mail, the last box
        xdotool type --delay 40 "$1"
        snap postcontest-userinfo.png
    fi
    xdotool key Return                       # OK
    wait_gone 'User Information' 60 || fail "the user information stayed open"
    wait_gone 'Post-Contest Processing' 120 || fail "the dialog stayed open"
    idle
}
post_ok() {
    xdotool key Return
    user_info "${1:-}"
}
logs() { ls "$work/logs"; }

# 1. Nothing ticked: the pass alone.
open_post "$work/logs/EMPTYRUN.ZOB" && {
    snap postcontest-cqww.png
    post_ok
}
ls "$work/logs" > "$work/after-nothing.txt"
cmp -s "$work/before.txt" "$work/after-nothing.txt" || fail "OK with nothing ticked wrote a file"
wait_keyboard "$w" "the main window after the pass with nothing ticked"
snap postcontest-after-nothing.png   # the main window without a log

# 2. Normal files, Cabrillo and ADIF: the exchange is asked for, then the user information.
open_post "$work/logs/CQWW.ZOB" && {
    tick_normal
    tick_cabrillo
    tick_adif
    xdotool key Return                       # OK: the zone is missing
    if wait_window 'Exchange Error'; then
        read_box "$found" "the box 'Exchange Error'"
        xdotool key Return
        wait_gone 'Exchange Error'
    else
        fail "no exchange error"
    fi
    read_box "$d" "the post-contest dialog after 'Exchange Error'"
    xdotool type --delay 80 "05"             # the editor's box has the focus
    snap postcontest-exchange.png
    click "$d" 190 78                        # the editor's OK
    post_ok "n8zz@example.com"               # the dialog's OK
}
for f in ZOBIN WPX; do
    open_post "$work/logs/$f.ZOB" && { tick_normal; post_ok; }
done

# 3. "Produce Rate Sheet" on another station's Cabrillo log.
wait_keyboard "$w" "the main window after the post-contest passes"
xdotool key --delay 200 alt+f Down Down Down Down Return Return   # Analyze ... Cabrillo Logs / Produce Rate Sheet
file_dialog 'Select ARRL DX, CQWW or WPX Cabrillo Log File to Process' "$work/logs/RIVAL.LOG" ||
    fail "no file dialog for the rate sheet"
if wait_window 'Post-Contest Processing'; then
    read_box "$found" "the rate-sheet dialog"
    snap postcontest-ratesheet.png
    xdotool key Return                       # OK: the rate sheet
    wait_gone 'Post-Contest Processing' 120 || fail "the rate-sheet dialog stayed open"
    wait_file "$work/logs/RIVAL.BRK" || fail "no rate sheet"
else
    fail "no rate-sheet dialog"
fi

# 4. File/Compare: Log 1, Log 2, the band (20 m is one up from 40 m), Compare, the file to save.
wait_keyboard "$w" "the main window after the rate sheet"
xdotool key --delay 200 alt+f Down Down Down Down Return Down Return   # Analyze ... Cabrillo Logs / Compare  2 CQWW logs
if wait_window 'Compare CQWW Logs'; then
    c=$found
    read_box "$c" "the comparison window"
    xdotool key space
    file_dialog 'Select First Cabrillo Log File to Process' "$work/logs/RIVAL.LOG"
    read_box "$c" "the comparison window after its first log"
    xdotool key Tab space
    file_dialog 'Select Second Cabrillo Log File to Process' "$work/logs/OTHER.LOG"
    read_box "$c" "the comparison window after its second log"
    xdotool key Tab Up Tab space
    file_dialog 'Save Comparison File As' "$work/logs/compare.txt"
    wait_file "$work/logs/compare.txt" 60
    snap postcontest-compare.png
    read_box "$c" "the comparison window after its file was saved"
    xdotool key Tab space                    # Close
    idle
else
    fail "no comparison window"
fi
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"

[ ! -e "$work/failed" ] || { cat "$work/program.log"; exit 1; }
fail() { echo "FAIL: $*"; ls "$work/logs"; exit 1; }
for f in CQWW.ZOB:cqww.zob EMPTYRUN.ZOB:cqww-cw.zob ZOBIN.ZOB:zob-in.zob WPX.ZOB:wpx.zob \
         RIVAL.LOG:rival-cqww.LOG OTHER.LOG:rival-2days.LOG; do
    cmp "$work/logs/${f%%:*}" "$fixtures/${f#*:}" || fail "${f%%:*} was changed"
done
for f in CQWW.SUM CQWW.BRK CQWW.ASC CQWW.15C CQWW.20C CQWW.LOG CQWW.adi ZOBIN.SUM ZOBIN.BRK ZOBIN.ASC \
         WPX.SUM WPX.BRK WPX.PFX RIVAL.BRK compare.txt; do
    [ -s "$work/logs/$f" ] || fail "no $f beside the logs"
done
"$build/tests/zob-filecheck" --qsos 16 "$work/logs/CQWW.LOG" "$work/logs/CQWW.adi" || fail "the checker refused the files"
grep -q "^UserProfile.Email=n8zz@example.com" "$work/data/zobwin/zobwin129.ini" || fail "the profile was not saved"
for f in CQWW.SUM:cqww.SUM CQWW.BRK:cqww.BRK CQWW.ASC:cqww.ASC CQWW.20C:cqww.20C ZOBIN.SUM:zob-in.SUM ZOBIN.BRK:zob-in.BRK WPX.SUM:wpx.SUM WPX.BRK:wpx.BRK; do
    cmp "$work/logs/${f%%:*}" "$golden/${f#*:}" || fail "${f%%:*} differs from its golden file"
done
grep -q "Band = 20 meters" "$work/logs/compare.txt" || fail "the comparison is not of 20 m"
echo "PASS: no file from an OK with nothing ticked; the sheets, the checked Cabrillo and ADIF files, the rival's rate sheet and the comparison were written; the logs are unchanged; screenshots in $out"
