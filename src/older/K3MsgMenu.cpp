/*
 * Lets four message keys play K3 voice memories through raw rig commands, and measures how long
 * each memory lasts. Activation swaps a key's label and flag; calibration fills K3MsgLength, and
 * playing refuses a memory whose length is still too short, so calibration has to come first. A
 * button click starts a memory and returns, while a function key waits on the shared K3MsgPlaying
 * flag or an Esc. While a calibration runs, calibrating_ blocks further calibrations, activation
 * changes and the opening of the adjustment frame.
 */
#include "older/K3MsgMenu.h"

#include <algorithm>
#include <climits>

#include "entry/StationActions.h"
#include "platform/Clock.h"
#include "platform/EventWait.h"
#include "platform/Prompt.h"
#include "sending/AudioK3IcomMsg.h"
#include "sending/DVKSetupFile.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"

namespace zob {

// Surrounding blanks are skipped, then digits are gathered one by one: " 250 " gives 250, while
// "-5", "2.5" and "1 0" give nothing.
std::optional<int> ParseK3Adjustment(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    // The base of the reverse iterator points just past the last character that is not blank. For
    // text of blanks alone, first is the end and last the beginning, so the test below must be >=
    // and not ==.
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    if (first >= last) return 0;
    int value = 0;
    for (auto it = first; it != last; ++it) {
        if (*it < '0' || *it > '9') return std::nullopt;
        value = value * 10 + (*it - '0');
        // Checking after every digit keeps a long string from overflowing: value is at most 1000
        // before a step, so it can reach 10009 at most before it is refused.
        if (value > kK3MaxAdjustmentMs) return std::nullopt;
    }
    return value;
}

// memories_ is built from x_, since seams has been moved from by then. This relies on x_ being
// declared before memories_ in the class.
K3MsgMenu::K3MsgMenu(K3MsgMenuSeams seams)
    : x_(std::move(seams)), memories_(RadioMemorySeams{x_.st, x_.station, x_.wait, x_.clock, x_.prompt, x_.timers}) {
    TimerK3Calibrate().onTick = [this] { Audio_TimerK3Calibrate_Timer(); };
}

// The tick handler holds this, so it is taken off the timer before the members go.
K3MsgMenu::~K3MsgMenu() {
    TimerK3Calibrate().Stop();
    TimerK3Calibrate().onTick = nullptr;
}

void K3MsgMenu::Render() {
    if (x_.render) x_.render();
}

// Measured lengths are left alone here, so a panel loaded again needs no new calibration. The menu
// stays disabled if one is running at that moment.
void K3MsgMenu::PanelLoaded() {
    for (int m = 1; m <= 4; ++m) {
        x_.st.voice.K3MsgActivated(1, m) = false;
        menuK3MsgActivateChecked[static_cast<std::size_t>(m - 1)] = false;
        K3SavedCaption[m].clear();
        K3SavedColor[m] = kDVKBlack;
    }
    menuK3MsgEnabled = !calibrating_;
    Place(FrameK3MsgAdjust, 25, 350, 2300, 1600);
    FrameK3MsgAdjust.caption = "K3 Msg Adjust";
    FrameK3MsgAdjust.visible = false;
    Place(LabelK3MsgAdjust, 100, 250, 2100, 700);
    LabelK3MsgAdjust.caption = "Enter value in msec between 0 and 1000 to shorten K3 Messages";
    Place(TextK3MsgAdjust, 800, 850, 500, 275);
    TextK3MsgAdjust.caption = std::to_string(x_.st.settings.K3MsgLengthAdjustment);
    Place(cmdK3MsgAdjustOK, 200, 1250, 800, 275);
    cmdK3MsgAdjustOK.caption = "OK";
    Place(cmdK3MsgAdjustCancel, 1100, 1250, 800, 275);
    cmdK3MsgAdjustCancel.caption = "Cancel";
    Render();
}

bool K3MsgMenu::Active(int m) const {
    return m >= 1 && m <= 4 && x_.st.voice.K3MsgActivated(1, m);
}

void K3MsgMenu::TakeOver(int m) {
    if (x_.labels) {
        const std::string caption = x_.labels->Caption(m);
        // A label that already shows a memory keeps the caption saved before it.
        if (caption.find("K3 Msg") == std::string::npos) {
            K3SavedCaption[m] = caption;
            K3SavedColor[m] = x_.labels->Colour(m);
        }
    }
    x_.st.voice.K3MsgActivated(1, m) = true;
    if (x_.labels) x_.labels->SetLabel(m, "K3 Msg #" + std::to_string(m), kDVKBlue);
}

// Puts back what TakeOver saved, so it belongs after a TakeOver of the same memory; before one,
// the saved caption is the empty text from PanelLoaded.
void K3MsgMenu::GiveBack(int m) {
    x_.st.voice.K3MsgActivated(1, m) = false;
    if (x_.labels) x_.labels->SetLabel(m, K3SavedCaption[m], K3SavedColor[m]);
}

void K3MsgMenu::K3MsgActivate(int n) {
    if (calibrating_ || n < 0 || n > 4) return;
    if (n == 0) {
        // Decided once before the loop, because GiveBack and TakeOver change what Active answers.
        // With only 1 and 3 active, all is false and all four become active; the next call with 0
        // gives all four back.
        const bool all = Active(1) && Active(2) && Active(3) && Active(4);
        for (int m = 1; m <= 4; ++m) {
            if (all) GiveBack(m);
            else TakeOver(m);
            menuK3MsgActivateChecked[static_cast<std::size_t>(m - 1)] = !all;
        }
    } else if (Active(n)) {
        menuK3MsgActivateChecked[static_cast<std::size_t>(n - 1)] = false;
        GiveBack(n);
    } else {
        menuK3MsgActivateChecked[static_cast<std::size_t>(n - 1)] = true;
        TakeOver(n);
    }
    Render();
}

// The key selects the text and is also handed to the prompt. A key not listed here would show a
// box without text.
void K3MsgMenu::K3MsgBox(const std::string& key) {
    std::string text;
    if (key == kK3NotConnectedKey)
        text = "Can't open communication with the K3.  The K3 must be connected as Radio 1, and Rig Control "
               "activated from main menu.";
    else if (key == kK3MustCalibrateKey)
        text = "Before playing a message it must be calibrated.";
    else if (key == kK3InvalidAdjustmentKey)
        text = "This adjustment must be between 0 and 1000.";
    x_.prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, key);
}

// Does not ask whether the memory is active; the callers see to that. The playing flag is raised
// only after both commands were written, so a refusal leaves nothing for KeyPlay to wait on.
bool K3MsgMenu::PlayK3Message(int m) {
    ProgramState& st = x_.st;
    VoiceState& v = st.voice;
    if (m < 1 || m > 4) return false;
    PollingPaused paused(x_.station);
    if (st.radio.TXRadio != 1) {
        x_.station.SelectRadio(1, true);
        x_.wait.WaitUntil(0, [] { return false; });  // the pending window events run once
        // An Esc among them ends the message before the K3 is told to play.
        if (x_.form && x_.form->StopRequested) return false;
    }
    v.K3MsgNr = static_cast<Int16>(m);
    const std::int32_t length = K3MsgLength[m];
    if (length < kK3MinPlayMs) {
        K3MsgBox(kK3MustCalibrateKey);
        v.K3MsgPlaying = false;
        return false;
    }
    for (std::string_view text : {K3MessageCommands::kExtended, K3MessageCommands::kPlay[static_cast<std::size_t>(m - 1)]})
        if (x_.station.WriteRigRaw(1, std::string(text)) != RawWrite::Written) {
            K3MsgBox(kK3NotConnectedKey);
            v.K3MsgPlaying = false;
            return false;
        }
    v.K3MsgPlaying = true;
    v.K3MsgRadio = 1;
    v.K3MsgElapsedMs = 0;
    // The adjustment shortens the time shown and the forced-end period, not the memory itself: a
    // length of 3200 with an adjustment of 250 runs as 2950.
    const std::int32_t run = length - st.settings.K3MsgLengthAdjustment;
    // Until Esc would no longer stop it, an end of the program that has no window thread stops it too.
    x_.station.WriteAtForcedEnd(1, K3StopText(), MemoryStoppableMs(run));
    if (x_.display) x_.display->StartMemoryDisplay(false, SecondsText(run), run);
    return true;
}

void K3MsgMenu::ButtonPlay(int m) {
    if (m < 1 || m > 4) return;
    x_.st.voice.K3MsgNr = static_cast<Int16>(m);
    if (!Active(m)) return;
    // A length of 1200 with an adjustment of 1000 leaves 200 and is refused; 1300 leaves 300 and
    // plays. An uncalibrated memory has length 0 and is refused too.
    if (K3MsgLength[m] - x_.st.settings.K3MsgLengthAdjustment < kK3MinButtonMs) {
        K3MsgBox(kK3MustCalibrateKey);
        return;
    }
    PlayK3Message(m);
}

bool K3MsgMenu::KeyPlay(int m) {
    VoiceState& v = x_.st.voice;
    if (!PlayK3Message(m)) return false;
    // The display clears the flag near the end; a memory never reported ended is awaited no longer
    // than it lasts, plus a second.
    const LogFormModel* f = x_.form;
    const auto esc = [f] { return f && f->StopRequested; };
    // Added in 64 bits, since a stored length may be as large as INT32_MAX and the grace time
    // would overflow a 32-bit sum.
    const int limit = static_cast<int>(std::min<std::int64_t>(std::int64_t{K3MsgLength[m]} + kVoiceMemoryGraceMs, INT_MAX));
    // On a timeout the flag is cleared here, and the memory still counts as played unless Esc was
    // pressed.
    if (!x_.wait.WaitUntil(limit, [&] { return !v.K3MsgPlaying || esc(); })) v.K3MsgPlaying = false;
    return !esc();
}

void K3MsgMenu::Audio_TimerK3Calibrate_Timer() {
    memories_.TimerK3CalibrateTick();
}

void K3MsgMenu::K3MsgCalibrate(int n) {
    // One at a time: a second one would take the first one's transmit report and its length.
    if (calibrating_ || n < 0 || n > 4) return;
    // The destructor enables the menu again on every return below. It is declared before the
    // polling guard, so that guard is destroyed first and the menu comes back last.
    struct Running {
        K3MsgMenu& menu;
        explicit Running(K3MsgMenu& m) : menu(m) {
            menu.calibrating_ = true;
            menu.menuK3MsgEnabled = false;
            menu.Render();
        }
        ~Running() {
            menu.calibrating_ = false;
            menu.menuK3MsgEnabled = true;
            menu.Render();
        }
    } running(*this);
    LogFormModel* f = x_.form;
    // An Esc left from earlier would otherwise end the calibration before the first memory.
    if (f) f->StopRequested = false;
    const auto esc = [f] { return f && f->StopRequested; };
    const auto write = [this](std::string_view text) {
        return x_.station.WriteRigRaw(1, std::string(text)) == RawWrite::Written;
    };
    // Polling of both radios is on again however this ends.
    PollingPaused paused(x_.station);
    if (!write(K3MessageCommands::kExtended) || !write(K3MessageCommands::kHold)) {
        K3MsgBox(kK3NotConnectedKey);
        return;
    }
    const int first = n == 0 ? 1 : n, last = n == 0 ? 4 : n;
    for (int m = first; m <= last; ++m) {
        if (esc()) break;
        const K3Timing t = memories_.TimeK3Memory(1, m, {INT_MAX, kK3SilenceMs, esc});
        if (t.end == K3TimingEnd::NotWritten) {
            K3MsgBox(kK3NotConnectedKey);
            return;
        }
        if (t.end == K3TimingEnd::Stopped) {
            // The memory goes off the air; the hold below ends the calibration as usual.
            write(K3MessageCommands::kExtended);
            write(K3MessageCommands::kStop);
            break;
        }
        if (t.end != K3TimingEnd::Ended) {
            // No report (the radio said nothing for 2 s): this memory keeps its length, the rest
            // are not timed.
            write(K3MessageCommands::kHold);
            K3MsgBox(kK3NotConnectedKey);
            return;
        }
        std::int64_t length = t.elapsedMs;
        // Only lengths strictly above 2000 are shortened: with an adjustment of 300, 2000 stays
        // 2000 and 2001 becomes 1701.
        if (length > kK3AdjustAboveMs) length -= x_.st.settings.K3MsgLengthAdjustment;
        // Clamped while still 64 bits wide, so the narrowing cast cannot wrap into a negative
        // length.
        K3MsgLength[m] = static_cast<std::int32_t>(std::clamp<std::int64_t>(length, 0, INT32_MAX));
        x_.wait.Wait(kCalibrationPauseMs);
    }
    write(K3MessageCommands::kHold);
}

void K3MsgMenu::menuK3MsgLengthAdjust_Click() {
    if (calibrating_) return;
    FrameK3MsgAdjust.visible = true;
    Render();
}

void K3MsgMenu::cmdK3MsgAdjustOK_Click() {
    const std::optional<int> value = ParseK3Adjustment(TextK3MsgAdjust.caption);
    if (!value) {
        K3MsgBox(kK3InvalidAdjustmentKey);
        return;
    }
    // The parser allows at most 1000, so the value fits Int16. An invalid text has returned above,
    // with the frame still open and the setting untouched.
    x_.st.settings.K3MsgLengthAdjustment = static_cast<Int16>(*value);
    // Shows the number as it was understood, so " 0250" becomes "250".
    TextK3MsgAdjust.caption = std::to_string(*value);
    if (x_.saveSettings) x_.saveSettings();
    FrameK3MsgAdjust.visible = false;
    Render();
}

void K3MsgMenu::cmdK3MsgAdjustCancel_Click() {
    FrameK3MsgAdjust.visible = false;
    // Drops what was typed, so the frame opens next time with the stored value.
    TextK3MsgAdjust.caption = std::to_string(x_.st.settings.K3MsgLengthAdjustment);
    Render();
}

}  // namespace zob
