#include "sending/FunctionKeys.h"

#include <cmath>

#include "entry/StationActions.h"
#include "platform/EventWait.h"
#include "platform/KeyPolls.h"
#include "platform/Prompt.h"
#include "sending/CWStation.h"
#include "sending/KeyLines.h"
#include "sending/MessageTurns.h"
#include "sending/RadioMemories.h"
#include "sending/VoiceKeyer.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kRed = 0xFF0000;
constexpr int kBlack = 0x000000;
constexpr int kBlue = 0x0000FF;
constexpr int kGreen = 0x00FF00;

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

void FunctionKeys::ShowCounter(const std::string& caption, bool red) {
    LogFormModel& f = x_.form;
    f.TimeLocalLabel.visible = false;
    f.LabelSendingMsg.visible = true;
    f.LabelSendingMsg.foreColor = red ? kRed : kBlack;
    f.LabelSendingMsg.caption = caption;
    if (x_.render) x_.render();
}

void FunctionKeys::RestoreLabels() {
    x_.form.TimeLocalLabel.visible = true;
    x_.form.LabelSendingMsg.visible = false;
    if (x_.render) x_.render();
}

bool FunctionKeys::Pause(int ms) {
    LogFormModel& f = x_.form;
    f.PauseElapsed = false;
    x_.wait.WaitUntil(ms, [&f] { return f.StopRequested || f.PauseElapsed; });
    f.PauseElapsed = true;
    return !f.StopRequested;
}

void FunctionKeys::SendCW(int slot, bool twoRadio) {
    x_.station.SendCWMessage(x_.st.settings.CWMacros(x_.st.contest.ContestType, slot), twoRadio);
}

int FunctionKeys::PanelRadio(int slot) {
    const int tx = x_.st.radio.TXRadio;
    switch (x_.panel ? x_.panel->ButtonColour(slot) : kBlack) {
        case kBlack:
            return tx;
        case kBlue:
            return 1;
        case kRed:
            return 2;
        case kGreen:
            return tx == 1 ? 2 : 1;
        default:
            return 0;
    }
}

bool FunctionKeys::PlayMemory(int slot, int radio, bool twoRadio, bool cycle, bool icomBusyEnds) {
    VoiceState& v = x_.st.voice;
    if (slot > 4 || (radio != 1 && radio != 2) || !x_.memories) return cycle;
    const bool k3 = radio == 1 ? v.Radio1IsK3 : v.Radio2IsK3;
    const bool icom = radio == 1 ? v.Radio1IsIcom : v.Radio2IsIcom;
    bool* playing = nullptr;
    bool started = false;
    if (v.K3MsgActivated(radio, slot) && k3) {
        playing = &v.K3MsgPlaying;
        *playing = true;
        started = x_.memories->PlayK3Message(slot, twoRadio);
    } else if (v.IcomMsgActivated(radio, slot) && icom) {
        if (icomBusyEnds && v.IcomMsgPlaying) return false;
        playing = &v.IcomMsgPlaying;
        *playing = true;
        started = x_.memories->PlayIcomMessage(slot, twoRadio);
    } else {
        if (!cycle && x_.prompt) NoMemorySetUp(slot, radio);
        return cycle;
    }
    if (!started) {
        *playing = false;
        return false;
    }
    // A memory the player never reports ended is awaited no longer than it lasts, plus a second.
    const LogFormModel& f = x_.form;
    const int limit = x_.memories->MemoryLengthMs(radio, slot) + kVoiceMemoryGraceMs;
    if (!x_.wait.WaitUntil(limit, [&] { return !*playing || f.StopRequested; })) *playing = false;
    return !f.StopRequested;
}

void FunctionKeys::NoMemorySetUp(int slot, int radio) {
    // The memories' ticks are cleared at each load: a key that played before a log was opened may
    // find none now, and would otherwise do nothing without a word.
    x_.prompt->ShowMsgBox("F" + std::to_string(slot) + " on phone plays a radio voice memory, and none is set up "
                              "for it on radio " + std::to_string(radio) +
                              ".  Set one up on the voice panel (View/DVK), Setup, Setup K3/Icom Msgs, Radio " +
                              std::to_string(radio) + " Setup.",
                          MsgButtons::OK, MsgIcon::Information, "No Voice Memory Set Up");
}

bool FunctionKeys::PlayPhone(int slot, int radio, bool twoRadio, bool cycle, bool icomBusyEnds) {
    using Play = VoicePanelAddOn::PhonePlay;
    const Play play = x_.addOn ? x_.addOn->PlayPhoneMessage(slot, twoRadio) : Play::NotMine;
    if (play == Play::NotMine) return PlayMemory(slot, radio, twoRadio, cycle, icomBusyEnds);
    return play == Play::Played;
}

void FunctionKeys::PhoneMessage(int slot) {
    const SettingsData& in = x_.st.settings;
    LogFormModel& f = x_.form;
    if (!in.DVKSendMessageEnabled) {
        RestoreLabels();
        return;
    }
    const std::string caption = x_.panel ? x_.panel->ButtonCaption(slot) : std::string();
    const int n = caption.rfind("[3]", 0) == 0 ? 3 : caption.rfind("[6]", 0) == 0 ? 6 : 1;
    f.PauseElapsed = false;
    f.StopRequested = false;
    for (int i = 1; i <= n; ++i) {
        std::string counter = "Sending Msg " + std::to_string(i) + " of " + std::to_string(n);
        ShowCounter(counter, i == n);
        // A green label (the radio not transmitting) may start its Icom memory over one still playing.
        const bool icomBusyEnds = !x_.panel || x_.panel->ButtonColour(slot) != kGreen;
        if (!PlayPhone(slot, PanelRadio(slot), false, false, icomBusyEnds)) {
            // Nothing could be played (or Esc, which restores the labels itself).
            if (!f.StopRequested) RestoreLabels();
            return;
        }
        if (i < n) {
            ShowCounter(counter + " [Pause]", false);
            if (!Pause(in.RepeatIntervalSSB)) return;
        }
    }
    RestoreLabels();
}

void FunctionKeys::TwoRadioCycle(int slot) {
    ProgramState& st = x_.st;
    LogFormModel& f = x_.form;
    f.PauseElapsed = false;
    f.StopRequested = false;
    x_.station.SelectRadio(st.radio.LogRadio, false);
    const double half = st.settings.DualCQsPlayNumber / 2.0;
    const int passes = static_cast<int>(std::nearbyint(half));  // halves to the even number
    const bool phone = IsPhoneBandMode(st.radio.CurBand);
    auto once = [&]() -> bool {
        if (!phone) {
            SendCW(slot, true);
            return !st.keyer.CWSendAborted;
        }
        // In the cycle only radio 2's Icom memory waits for one still playing.
        if (!PlayPhone(slot, st.radio.TXRadio, true, true, st.radio.TXRadio == 2)) {
            if (!f.StopRequested) RestoreLabels();
            return false;
        }
        return true;
    };
    // Each CQ goes out on the radio it started on, and the next on the other one: F9 during a CQ (which
    // moved the selection already) does not make the cycle send twice on one radio.
    auto onceThenOther = [&]() -> bool {
        const Int16 sentOn = st.radio.TXRadio == 2 ? 2 : 1;
        if (!once()) return false;
        x_.station.SelectRadio(sentOn == 1 ? 2 : 1, false);
        return true;
    };
    for (int i = 1; i <= passes; ++i) {
        ShowCounter("Sending 2R Msg " + std::to_string(i) + " of " + Number(half), i == half);
        if (!onceThenOther()) return;
        if (!Pause(st.settings.DualCQsRepeatInterval)) return;
        if (!onceThenOther()) return;
        if (!Pause(st.settings.DualCQsRepeatInterval)) return;
    }
    RestoreLabels();
}

void FunctionKeys::SendFunctionKeyMessage(int keyCode, bool twoRadio) {
    // The messages, their repeats and pauses, in their turn and apart from the key's handler: a box
    // that a key opens meanwhile holds none of them (see CWSender::SendCWMessage).
    auto messages = [this, keyCode, twoRadio] { SendMessages(keyCode, twoRadio); };
    if (x_.turns)
        x_.turns->Run(messages);
    else
        x_.wait.RunApart(messages);
}

void FunctionKeys::SendMessages(int keyCode, bool twoRadio) {
    ProgramState& st = x_.st;
    const int slot = MessageNumberOfKey(keyCode);
    if (slot == 0 || st.contest.ContestType < 1 || st.contest.ContestType > ContestCount) return;
    if (twoRadio) {
        TwoRadioCycle(slot);
        return;
    }
    if (IsPhoneBandMode(st.radio.CurBand)) {
        PhoneMessage(slot);
        return;
    }
    LogFormModel& f = x_.form;
    const int n = MessagePlayCount(st.settings.CWMacros(st.contest.ContestType, slot));
    f.PauseElapsed = false;
    f.StopRequested = false;
    for (int i = 1; i <= n; ++i) {
        const std::string counter = "Sending Msg " + std::to_string(i) + " of " + std::to_string(n);
        ShowCounter(counter, i == n);
        SendCW(slot, false);
        if (st.keyer.CWSendAborted) {
            // Esc restores the labels itself; a message stopped by a failed line or keyer chip does not.
            if (!f.StopRequested) RestoreLabels();
            return;
        }
        if (i < n) {
            ShowCounter(counter + " [Pause]", false);
            if (!Pause(st.settings.RepeatIntervalCW)) return;
        }
    }
    RestoreLabels();
}

bool FunctionKeys::PulseIcomDVK() {
    return zob::PulseIcomDVK(x_.lines, x_.engine, x_.wait);
}

bool FunctionKeys::CancelButtonClick() {
    ProgramState& st = x_.st;
    LogFormModel& f = x_.form;
    VoiceState& v = st.voice;
    // Repetitions and pauses end, and so do keyboard-CW characters still waiting to be sent.
    f.StopRequested = true;
    f.PauseElapsed = true;
    f.KeyboardCWPending.clear();
    bool stopped = true;
    // Only a message still being sent counts: CWSendAborted stays set after a cut message (its repeats
    // and the two-radio cycle read it when the sender returns), and an Esc after that one, with
    // nothing on the air, clears the entry.
    if (st.keyer.SendingCW) {
        // The keying thread and the keyer chip's wait both read this latch: a click stops them as
        // the Esc key does.
        st.keyer.CWSendAborted = false;
        if (x_.keys) x_.keys->esc = true;
    } else if (x_.panel && x_.panel->ClipPlaying()) {
        // The spoken call and exchange stop.
        if (v.DVKCallExchPending) {
            v.DVKStop = true;
            return true;
        }
        // The sound stops, then the message that keyed its lines releases them, on the radio it keyed.
        // A clip that no message holds keyed (the spoken call's last one sounding on after its own
        // release) has nothing to release.
        x_.panel->ResetDisplay();
        x_.panel->StopClip();
        if (x_.addOn) x_.addOn->EndMessage();
    } else if (x_.addOn && x_.addOn->EndMessage()) {
        // The build's own message had its lines keyed while no sound played (about to start or just ended).
        if (x_.panel) x_.panel->ResetDisplay();
    } else if (v.K3MsgPlaying || v.IcomMsgPlaying) {
        // A K3 memory playing is stopped on its radio, an Icom's by a second pulse.
        if (x_.panel) x_.panel->ResetDisplay();
        StopPlayingMemory(st, &x_.station, x_.lines, [this] { PulseIcomDVK(); });
        if (x_.memories) x_.memories->StopTimers();
    } else {
        stopped = false;  // nothing was going on: the caller clears the entry
    }
    // The F9 line switched only for the message goes back.
    if (st.keyer.CWF9Switched) {
        x_.station.SelectRadio(4, false);
        st.keyer.CWF9Switched = false;
    }
    v.K3MsgStopPending = false;
    RestoreLabels();
    return stopped;
}

}  // namespace zob
