/*
 * Turns short texts from the call field into a command code, decides whether that code counts as a
 * command, and carries it out on the radios, the settings and the entry fields. The parse already
 * applies the timing method, the repeat interval and the ratio, so running those codes afterwards
 * only clears the entry. Repeating the last QSO relies on the check having passed, because the run
 * indexes the log without testing its length again. Store and recall share the single quick memory
 * in the program state, and each new store on an active radio replaces its radio, frequency and
 * band.
 */
#include "entry/TextCommands.h"

#include <cstdio>
#include <optional>

#include "state/AppContext.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "base/ExchangeText.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

// The range test comes first because LogRadio then indexes RadioActive; any value but 1 or 2
// counts as not active.
bool IsLoggingRadioActive(const ProgramState& st) {
    const Int16 r = st.radio.LogRadio;
    return r >= 1 && r <= 2 && st.radio.RadioActive[r];
}

// The frequency memory of the logging radio for a band-mode.
Single LoggingRadioMemory(const ProgramState& st, Int16 bandMode) {
    // A band-mode outside 1..BandModeCount yields 0 instead of reading past the table. Any
    // LogRadio other than 2 reads radio 1's memory.
    if (bandMode < 1 || bandMode > BandModeCount) return 0;
    return st.radio.LogRadio == 2 ? st.radio.Radio2BandFreq[bandMode] : st.radio.Radio1BandFreq[bandMode];
}

// "INT" and a number: the CQ repeat interval in ms. True when set.
bool SetRepeatInterval(ProgramState& st, const std::string& t) {
    // The number may be typed in seconds, tenths, hundredths or milliseconds, told apart by its
    // size: INT2, INT25, INT250 and INT2500 give 2000, 2500, 2500 and 2500 ms.
    Int16 n = ToInt16(NumericValue(std::string_view(t).substr(3)));
    int ms = n;
    if (n >= 1 && n <= 8)
        ms = n * 1000;
    else if (n >= 10 && n <= 80)
        ms = n * 100;
    else if (n >= 100 && n <= 800)
        ms = n * 10;
    // Numbers that fit none of the scales stay unscaled and mostly fail here: 9, 85 and 900 are
    // below 1000. Only 1000 to 8000 ms gets through, so nothing is stored for the rest.
    if (ms < 1000 || ms > 8000) return false;
    // Only the interval of the current band's mode changes: band-modes 9 to 20 set the SSB one,
    // all others the CW one.
    const Int16 bm = st.radio.CurBand;
    (bm >= 9 && bm <= 20 ? st.settings.RepeatIntervalSSB : st.settings.RepeatIntervalCW) = static_cast<Int16>(ms);
    return true;
}

void ClearPrefixLabel(AppContext& app) {
    app.windows.LogForm.Model().NeedPfxLabel.caption.clear();
}

// Why RCL left the stored radio where it is, in the operator's words; empty when it was tuned.
std::string RecallProblem(const ProgramState& st, Int16 radio, Single freq, std::optional<QSYResult> result) {
    char kHz[32];
    std::snprintf(kHz, sizeof kHz, "%.2f", static_cast<double>(freq));
    const std::string r = "radio " + std::to_string(radio);
    // An empty result means that no tuning was attempted, and it reads the same as a start that
    // never happened. Returning here also guarantees that the switch below dereferences a result
    // that holds a value.
    if (!result || *result == QSYResult::NotStarted)
        return "RCL did not tune " + r + " to " + kHz + " kHz: the program does not control " + r +
               " now.  Start it from the Radio/WK menu and enter RCL again.";
    switch (*result) {
        case QSYResult::NoActiveBand:
            return "RCL did not tune " + r + ": the stored frequency, " + kHz +
                   " kHz, is not in a band that this contest uses.";
        case QSYResult::CannotTune:
            return "RCL did not tune " + r + " to " + kHz +
                   " kHz: the program cannot set the frequency of a " + st.settings.Radio[radio].Name + ".";
        default:
            return "";
    }
}

}  // namespace

// Matches are tried in turn without stopping at the keywords, so a later match replaces an earlier
// code. The keywords must be typed exactly as written, while INT and TU are accepted in either
// case. Freq is left untouched when INT or TU returns early.
void ParseTextCommand(ProgramState& st, const std::string& callField, StationActions& station, Int16& Code,
                      Single& Freq) {
    const std::string t = TrimBlanks(callField);
    Code = NoTextCommand;
    // Keywords.
    if (t == "R" || t == "RPT") Code = RepeatLastQSO;
    static const char* const kMethods[] = {"Math", "VBTimer", "Winmm", "QueryPerf"};
    for (int i = 0; i < 4; ++i) {
        // TM1 to TM4 pick the method at index 0 to 3, and the setting changes at once, before
        // anything asks whether the code is run.
        if (t == "TM" + std::to_string(i + 1)) {
            st.settings.TimingMethod = kMethods[i];
            Code = TimingMethodCommand;
        }
    }
    if (t == "TMSHOW") Code = TimingShowCommand;
    if (t == "STO") Code = StoreCommand;
    if (t == "RCL") Code = RecallCommand;
    if (t == "PWR") Code = PowerCommand;
    // Repeat interval; an "INT" text out of range goes on to the later tests.
    if (UpperCase(t.substr(0, 3)) == "INT") {
        // INT alone ends the parse with NoTextCommand, so it is left to be treated as a call.
        if (t.size() == 3) return;
        if (SetRepeatInterval(st, t)) {
            Code = RepeatIntervalCommand;
            return;
        }
    }
    // F5/F6 ratio.
    if (t.size() == 3 && UpperCase(t.substr(0, 2)) == "TU") {
        const Int16 d = ToInt16(NumericValue(t.substr(2, 1)));
        // TU5 sets the ratio to 5. A third character that gives no number from 1 to 9, as in TU0,
        // sets it to 1 and still counts as the command.
        st.entry.F5F6Ratio = d >= 1 && d <= 9 ? d : 1;
        Code = RatioCommand;
        return;
    }
    // A frequency in kHz, or a band by its metres.
    Freq = static_cast<Single>(NumericValue(t));
    Int16 b = 0;
    // Both limits are exclusive, so 1800 itself goes to the band names below and matches none of
    // them.
    if (Freq > 1800 && Freq < 148000) {
        b = station.FreqToBandIndex(Freq);
    } else {
        static const char* const kBands[] = {"10", "15", "20", "40", "80", "160"};
        for (int i = 0; i < 6; ++i) {
            if (t != kBands[i]) continue;
            // The list order gives the band-mode: 10 metres is 1 and 160 metres is 6. If the
            // radio's last band-mode was 9 to 14, 8 is added to stay in that group, so "20"
            // becomes 3 or 11, and the frequency remembered there is used.
            Int16 bandMode = static_cast<Int16>(i + 1);
            const Int16 last = st.radio.LogRadio == 2 ? st.radio.Radio2Band : st.radio.Radio1Band;
            if (last >= 9 && last <= 14) bandMode = static_cast<Int16>(bandMode + 8);
            Freq = LoggingRadioMemory(st, bandMode);
            b = station.FreqToBandIndex(Freq);
        }
    }
    // A frequency that maps to no band leaves the code as it was, so a plain number is not taken
    // for a QSY.
    if (b > 0) Code = QSYCommand;
}

void ClearTextCommand(AppContext& app, EntrySeams& seams) {
    ClearPrefixLabel(app);
    seams.views.ClearPartialMatches(false);
    seams.view.SetFieldText(EntryField::Call, "");
    seams.view.SetCallFieldColour(kCallColourNormal);  // an empty call field shows no dupe
    seams.view.FocusField(EntryField::Call);
    app.windows.LogForm.Render();
}

bool IsTextCommand(const ProgramState& st, Int16 code) {
    if (code >= QSYCommand && code <= RatioCommand) return true;
    // QSONr is one above the last logged QSO: at 5 the last one is Log60[4], and at 1 the log is
    // still empty.
    if (code != RepeatLastQSO || st.log.QSONr <= 1) return false;
    return RunningContest(st).Recall(st, st.log.Log60[st.log.QSONr - 1]).has_value();
}

void RunTextCommand(AppContext& app, EntrySeams& seams, Int16 code, Single freq) {
    ProgramState& st = app.state;
    StationActions& station = seams.station;
    const Int16 radio = st.radio.LogRadio;
    switch (code) {
        case RepeatLastQSO: {
            // The last QSO stays as it is: the recalled entry is a new one.
            const auto r = RunningContest(st).Recall(st, st.log.Log60[st.log.QSONr - 1]);
            // The recall is made afresh here, and an entry that cannot be recalled leaves both
            // fields as they are.
            if (!r) return;
            seams.view.SetFieldText(EntryField::Call, r->call);
            seams.view.SetFieldText(EntryField::Exchange, r->exchange);
            if (r->clearPrefixLabel) {
                ClearPrefixLabel(app);
                app.windows.LogForm.Render();
            }
            seams.view.FocusField(EntryField::Exchange);
            return;
        }
        case QSYCommand:
            // A radio whose start failed is asked too: it says why it is not tuned.
            if (IsLoggingRadioActive(st) || ((radio == 1 || radio == 2) && station.StartFailed(radio)))
                station.QSYRadio(radio, true, freq);
            ClearTextCommand(app, seams);
            return;
        case TimingShowCommand:
            ClearTextCommand(app, seams);
            st.keyer.ShowCWTiming = !st.keyer.ShowCWTiming;
            return;
        case TimingMethodCommand:
        case RepeatIntervalCommand:
        case RatioCommand:
            ClearTextCommand(app, seams);
            return;
        case StoreCommand:
            // Without an active logging radio the earlier memory is kept, though the call field is
            // still emptied below.
            if (IsLoggingRadioActive(st)) {
                QuickMemory& m = st.radio.QuickMem;
                m.Radio = radio;
                // The frequency comes from the radio's memory for the current band-mode; the radio
                // is not asked for it here.
                m.Freq = LoggingRadioMemory(st, st.radio.CurBand);
                m.Band = st.radio.CurBand;
                // The power reply fills QuickMem.Power when it arrives.
                station.SetRadioPolling(false);
                // Polling stops and the pause passes before the power request goes out, and
                // polling must be switched on again after it.
                station.Pause(100);
                station.SendRigCommand(radio, station.RigReadPowerCommand(radio), kRigPurposeReadPower);
                station.SetRadioPolling(true);
            }
            ClearPrefixLabel(app);
            seams.view.SetFieldText(EntryField::Call, "");
            seams.view.SetCallFieldColour(kCallColourNormal);
            seams.view.FocusField(EntryField::Call);
            app.windows.LogForm.Render();
            return;
        case RecallCommand: {
            // Working on a copy keeps the radio, frequency and power the same through the steps
            // below, even if the shared memory changes meanwhile.
            const QuickMemory m = st.radio.QuickMem;
            if (m.Radio <= 0) {
                ClearTextCommand(app, seams);
                return;
            }
            station.SelectRadio(m.Radio, false);
            if (RunningContest(st).ShowBandMap(st, seams.views, st.radio.CurBand))
                app.windows.LogForm.Activate();
            // The radio the frequency was stored from is tuned; when its selection was refused (the
            // operator cancelled at its switch line's port), there is nothing to tune.
            const Int16 r = st.radio.LogRadio;
            std::optional<QSYResult> tuned;
            if (r == m.Radio && IsLoggingRadioActive(st)) {
                tuned = station.QSYRadio(r, true, m.Freq);
                station.SendRigCommand(r, station.RigSetPowerCommand(r, m.Power.Trimmed()), kRigPurposeSetPower);
            }
            ClearTextCommand(app, seams);
            // A refused selection ends without a message. If the radio was selected but is not
            // active, tuned is still empty and the message asks for it to be started.
            if (r != m.Radio) return;
            if (const std::string problem = RecallProblem(st, r, m.Freq, tuned); !problem.empty())
                app.platform.prompt.ShowMsgBox(problem, MsgButtons::OK, MsgIcon::Exclamation,
                                               "Frequency Not Recalled");
            return;
        }
        case PowerCommand:
            if (IsLoggingRadioActive(st))
                station.SendRigCommand(radio, station.RigSetPowerCommand(radio, "100"), kRigPurposeSetPower);
            ClearTextCommand(app, seams);
            return;
        default:
            return;
    }
}


}  // namespace zob
