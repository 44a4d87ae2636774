#include "radio/TwoRadio.h"

#include <cstdio>
#include <cstdlib>

#include "platform/EventWait.h"
#include "radio/BandTracking.h"
#include "radio/CatFamily.h"
#include "radio/RadioLink.h"
#include "radio/RigCommands.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr Int16 kMinSwapDelay = 50, kMaxSwapDelay = 500, kDefaultSwapDelay = 200;

bool BandActive(const ProgramState& st, Int16 b) {
    const int slot = BandSlotOf(b);
    return b > 0 && decltype(st.contest.BandEnabled)::InBounds(slot) && st.contest.BandEnabled[slot];
}

}  // namespace

Int16 ModeCodeOfBand(Int16 b) {
    if (b < 9 || b > 20) return kModeCW;
    if (b == 12 || b == 13 || b == 14) return kModeLSB;
    return kModeUSB;
}

std::string TwoRadio::NotTunedText(Int16 radio, Single f) const {
    char kHz[32];
    std::snprintf(kHz, sizeof kHz, "%.2f", static_cast<double>(f));
    return "Radio " + std::to_string(radio) + " was not tuned to " + kHz + " kHz, and the entry stays on " +
           BandCaption(st_, st_.radio.CurBand);
}

QSYResult TwoRadio::QSYRadio(Int16 radio, bool checkBand, Single f) {
    if (radio != 1 && radio != 2) return QSYResult::NotStarted;
    if (!st_.radio.RadioActive[radio]) {
        // Nothing changes; a frequency typed for a radio whose start failed says why.
        if (checkBand && link_.StartFailed(radio)) link_.ShowStartFailed(radio, NotTunedText(radio, f));
        return QSYResult::NotStarted;
    }
    const Int16 before = st_.radio.CurBand;
    const Int16 b = checkBand ? FreqToBandIndex(st_, f) : before;
    if (checkBand && !BandActive(st_, b)) return QSYResult::NoActiveBand;
    // The entry keeps the band the radio last reported: a QSO is never logged on a band it did not
    // reach. The band keys' own choice of band stands (they set it before they tune).
    if (link_.PortLost(radio)) {
        if (checkBand) link_.ShowPortLost(radio, NotTunedText(radio, f));
        return QSYResult::PortLost;
    }
    if (checkBand) st_.radio.CurBand = b;
    const std::string command = RigSetFreqCommand(st_, radio, f);
    link_.SendRigCommand(radio, command, kRigSetFreq);
    link_.QueueRequest(1, radio, 0, ModeCodeOfBand(st_.radio.CurBand));
    if (checkBand) ShowBandChange(st_, view_, views_, f, before);
    return command.empty() ? QSYResult::CannotTune : QSYResult::Tuned;
}

bool TwoRadio::SelectOne(Int16 radio) {
    RadioState& r = st_.radio;
    const bool f9 = st_.settings.F9Activated;
    if (radio == 1) {
        if (f9) selection_.F9LineOff();
        if (r.LogRadio == 2) {
            r.Radio2Band = r.CurBand;
            r.CurBand = r.Radio1Band;
        }
    } else {
        if (f9) {
            if (st_.settings.F9Comport.starts_with("Com") && !selection_.OpenF9Port()) return false;
            selection_.F9LineOn();
        }
        if (r.LogRadio == 1) {
            r.Radio1Band = r.CurBand;
            r.CurBand = r.Radio2Band;
        }
    }
    // The selected radio always transmits too, also after F10 left the roles apart.
    r.LogRadio = r.TXRadio = radio;
    return true;
}

void TwoRadio::SelectRadio(Int16 mode, bool recheck) {
    RadioState& r = st_.radio;
    if (profile_.SelectRadioLineModes && (mode == 3 || mode == 4)) {
        if (!st_.settings.F9Activated) return;
        // 3: the line to the radio that is not logging; 4: back to the logging radio.
        const bool toRadio2 = (mode == 3) == (r.LogRadio == 1);
        if (toRadio2) {
            if (st_.settings.F9Comport.starts_with("Com") && !selection_.OpenF9Port()) return;
            selection_.F9LineOn();
        } else {
            selection_.F9LineOff();
        }
        return;
    }
    if (mode == 0) mode = r.LogRadio == 1 ? 2 : 1;
    const Int16 radio = mode == 1 ? 1 : 2;
    if (!SelectOne(radio)) return;
    selection_.ShowSelectedRadio(radio);
    selection_.AfterSelection(recheck);
}

void TwoRadio::RigDelay() {
    Timer& t = link_.RigDelayTimer();
    st_.radio.RigDelayDone = false;
    t.Start();
    const int limit = t.Interval() * 4 + 1000;  // the tick comes long before; never hang on a dead timer
    if (wait_) wait_->WaitUntil(limit, [this] { return st_.radio.RigDelayDone; });
    t.Stop();
}

void TwoRadio::SwapRadioFrequencies() {
    RadioState& r = st_.radio;
    // A second Ctrl+F9 during the delays would run inside the first swap and leave it half done.
    if (swapping_ || !r.RadioActive[1] || !r.RadioActive[2]) return;
    // Half a swap would hand the entry a band that one radio never reached.
    for (Int16 radio = 1; radio <= 2; ++radio) {
        if (!link_.PortLost(radio)) continue;
        link_.ShowPortLost(radio, "The radios were not swapped");
        return;
    }
    swapping_ = true;
    const Int16 b1 = r.Radio1Band, b2 = r.Radio2Band;
    const Single f1 = b1 >= 1 && b1 <= BandModeCount ? r.Radio1BandFreq[b1] : 0;
    const Single f2 = b2 >= 1 && b2 <= BandModeCount ? r.Radio2BandFreq[b2] : 0;
    const Int16 m1 = ModeCodeOfBand(b1), m2 = ModeCodeOfBand(b2);
    link_.SetRadioPolling(false);
    link_.DiscardPortBuffers(1);
    link_.DiscardPortBuffers(2);
    Int16& delay = st_.settings.RadioSwapDelayMsec;
    if (delay < kMinSwapDelay || delay > kMaxSwapDelay) delay = kDefaultSwapDelay;
    link_.RigDelayTimer().SetInterval(delay);
    link_.SendRigCommand(1, RigSetFreqCommand(st_, 1, f2), kRigSetFreq);
    RigDelay();
    link_.SendRigCommand(1, RigSetModeCommand(st_, 1, m2), kRigSetMode);
    RigDelay();
    link_.SendRigCommand(2, RigSetFreqCommand(st_, 2, f1), kRigSetFreq);
    RigDelay();
    link_.SendRigCommand(2, RigSetModeCommand(st_, 2, m1), kRigSetMode);
    r.Radio2Band = b1;
    r.Radio1Band = b2;
    // Each radio's memory of its new band holds what it was just sent, so a second swap before the
    // radios' next replies sends them back their frequencies rather than a stale or empty one.
    if (f1 > 0) r.Radio2BandFreq[b1] = f1;
    if (f2 > 0) r.Radio1BandFreq[b2] = f2;
    // The toggle hands the radio that stops logging CurBand, the band it just left; it keeps the
    // band it has now instead.
    const Int16 leaving = r.LogRadio;
    SelectRadio(0, false);
    (leaving == 1 ? r.Radio1Band : r.Radio2Band) = leaving == 1 ? b2 : b1;
    // Only radios still started poll again (one may have been stopped during the delays).
    link_.SetRadioPolling(true);
    swapping_ = false;
}

std::string FreqTextOfLabel(const std::string& caption) {
    if (caption.size() < 3) return "";
    std::string s = caption.substr(2);
    if (s.size() < 3 || s.find_first_not_of(' ') == std::string::npos) return "";
    // A radio that does not answer or lost its port has no frequency to give.
    if (s.find("no reply") != std::string::npos || s.find("port lost") != std::string::npos) return "";
    s.erase(s.size() - 3);
    const std::size_t dot = s.find('.');
    if (dot == std::string::npos) return s;
    if (dot + 1 >= s.size()) return s;
    s.erase(dot + 2);
    const char tenths = s[dot + 1];
    if (tenths == '0' || tenths == '1') return s.substr(0, s.size() - 2);
    if ((tenths == '8' || tenths == '9') && std::atof(s.c_str()) < 30000)
        return std::to_string(std::atol(s.substr(0, s.size() - 2).c_str()) + 1);
    return s;
}

std::string TwoRadio::OtherRadioFreqKHz(const std::string& label1, const std::string& label2) const {
    return FreqTextOfLabel(st_.radio.TXRadio == 1 ? label2 : label1);
}

}  // namespace zob
