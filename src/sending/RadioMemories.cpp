#include "sending/RadioMemories.h"

#include <cstdio>

#include "entry/StationActions.h"
#include "platform/Clock.h"
#include "platform/EventWait.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"
#include "sending/KeyLines.h"
#include "sending/KeyingEngine.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00;
const char* const kK3NotConnected = "K3 Not Connected or Activated";
const char* const kMustCalibrate = "Must Calibrate K3 Message before playing";
const char* const kIcomNotConnected = "Icom Not Connected or Activated";

std::string OneDecimal(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", seconds);
    return buf;
}

}  // namespace

PollingPaused::PollingPaused(RadioActions& station) : station_(station) {
    station_.SetRadioPolling(false);
}

PollingPaused::~PollingPaused() {
    station_.SetRadioPolling(true);
}

bool PulseIcomDVK(KeyLines* lines, KeyingEngine* engine, EventWait& wait) {
    if (!lines || !engine) return false;
    const LineOutput out = lines->Resolve("IcomDVK");
    if (out.kind == LineOutputKind::None) return true;
    KeyLineOutput key(*lines, out);
    if (!engine->StartPulse(&key, std::int64_t{kIcomPulseMs} * 1'000'000)) return false;
    wait.WaitUntil(kIcomPulseMs + kIcomPulseSlackMs, [engine] { return engine->Done(); });
    // The thread ends at its own deadline with the key up, whatever the wait did meanwhile.
    return !engine->Finish().lineFailed;
}

void K3MsgBox(Prompt& prompt, const std::string& key) {
    std::string text;
    if (key == kK3NotConnected)
        text = "Can't open communication with the K3.  The K3 must be connected as Radio 1 or Radio 2, and Rig "
               "Control activated from main menu.";
    else if (key == kMustCalibrate)
        text = "Before playing a message it must be calibrated.  This message either is not calibrated,or the "
               "message length (after the shortening adjustment) is less than one second.";
    prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, key);
}

void IcomMsgBox(Prompt& prompt, const std::string& key) {
    std::string text;
    if (key == kIcomNotConnected)
        text = "Can't open communication with the Icom Radio.  The Icom must be connected as Radio 2.";
    prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, key);
}

int MemoryRunMs(int lengthMs, int adjustmentMs) {
    const int shortened = lengthMs - adjustmentMs;
    return shortened > 1000 ? shortened : lengthMs;
}

std::string SecondsText(std::int64_t ms) {
    return OneDecimal(static_cast<double>(ms) / 1000.0) + "s";
}

int MemoryStoppableMs(int runMs) {
    return runMs > 100 ? runMs * kMemoryDisplayEndPercent / 100 : 0;
}

bool StopPlayingMemory(ProgramState& st, RadioActions* station, KeyLines* lines,
                       const std::function<void()>& pulseIcom) {
    VoiceState& v = st.voice;
    if (v.K3MsgPlaying) {
        // The radio it was started on, whatever F9 did since.
        const Int16 tx = st.radio.TXRadio;
        const Int16 radio = v.K3MsgRadio == 1 || v.K3MsgRadio == 2 ? v.K3MsgRadio
                            : v.K3MsgStopPending                  ? (tx == 1 ? 2 : 1)
                                                                  : tx;
        if (station) {
            station->WriteRigRaw(radio, std::string(K3MessageCommands::kExtended));
            // Out of its port before a newer message keys the other radio.
            station->WriteRigRelease(radio, std::string(K3MessageCommands::kStop));
            station->WriteAtForcedEnd(radio, "", 0);
        }
        v.K3MsgPlaying = false;
    } else if (v.IcomMsgPlaying) {
        // Cleared first: the message waiting on it may end while the stopping pulse is on the line.
        v.IcomMsgPlaying = false;
        // The line is busy with the starting pulse: the player pulses again once that one ends.
        if (v.IcomStartPulsing)
            v.IcomStopAfterStart = true;
        else if (pulseIcom)
            pulseIcom();
        if (lines) lines->PulseAtExit({}, 0, 0);
    } else {
        return false;
    }
    v.K3MsgStopPending = false;
    v.K3MsgRadio = 0;
    v.IcomMsgRadio = 0;
    return true;
}

std::string K3StopText() {
    return std::string(K3MessageCommands::kExtended) + std::string(K3MessageCommands::kStop);
}

std::string MemoryDisplayText(int lengthMs, int adjustmentMs) {
    return SecondsText(MemoryRunMs(lengthMs, adjustmentMs));
}

std::string LengthLabel(int lengthMs) {
    return OneDecimal(lengthMs / 1000.0);
}

RadioMemories::RadioMemories(RadioMemorySeams seams) : x_(std::move(seams)) {
    calibrate_ = x_.timers.CreateTimer();
    calibrate_->SetInterval(kK3CalibratePollMs);
    calibrate_->onTick = [this] { TimerK3CalibrateTick(); };
}

RadioMemories::~RadioMemories() {
    calibrate_->Stop();
    calibrate_->onTick = nullptr;
}

bool RadioMemories::WriteK3(int radio, std::string_view text) {
    const auto r = static_cast<Int16>(radio);
    if (x_.station.WriteRigRaw(r, std::string(text)) == RawWrite::Written) return true;
    if (!TellRadioUnreachable(x_.station, r, "The K3's voice memory was not played")) K3MsgBox(x_.prompt, kK3NotConnected);
    return false;
}

bool RadioMemories::ApplyLabelColour(int slot, bool keepRadio, bool withGreen) {
    if (keepRadio || !x_.panel) return false;
    const int colour = x_.panel->ButtonColour(slot);
    const Int16 tx = x_.st.radio.TXRadio;
    if (colour == kBlue && tx == 2) x_.station.SelectRadio(1, true);
    else if (colour == kRed && tx == 1) x_.station.SelectRadio(2, true);
    else if (colour == kGreen) return withGreen;
    else return false;
    x_.wait.WaitUntil(0, [] { return false; });  // the pending window events run once
    return false;
}

bool RadioMemories::PlayK3Message(int slot, bool keepRadio) {
    VoiceState& v = x_.st.voice;
    if (slot < 1 || slot > 4) return false;
    PollingPaused paused(x_.station);
    v.K3MsgRadio = 0;
    // The sender marks the memory playing before the call; an Esc in the events that the switch to the
    // label's radio lets run clears that mark (it found nothing on the air), and the memory is not played.
    const bool marked = v.K3MsgPlaying;
    const bool green = ApplyLabelColour(slot, keepRadio, true);
    if (marked && !v.K3MsgPlaying) return false;
    v.K3MsgNr = static_cast<Int16>(slot);
    const Int16 tx = x_.st.radio.TXRadio == 2 ? 2 : 1;
    const int length = x_.st.settings.K3MsgLength(tx, slot);
    if (length < kK3MinPlayMs) {
        K3MsgBox(x_.prompt, kMustCalibrate);
        v.K3MsgPlaying = false;
        return false;
    }
    // A green key plays on the radio that is not transmitting, with no display: Esc stops it there.
    const int radio = green ? 3 - tx : tx;
    if (!WriteK3(radio, K3MessageCommands::kExtended) || !WriteK3(radio, K3MessageCommands::kPlay[slot - 1])) {
        v.K3MsgPlaying = false;
        return false;
    }
    v.K3MsgPlaying = true;
    v.K3MsgRadio = static_cast<Int16>(radio);
    const int adjustment = x_.st.settings.K3MsgLengthAdjustment;
    // Until Esc would no longer stop it, an end of the program that has no window thread stops it too.
    x_.station.WriteAtForcedEnd(static_cast<Int16>(radio), K3StopText(),
                                MemoryStoppableMs(MemoryRunMs(length, adjustment)));
    if (green) {
        v.K3MsgStopPending = true;
        return true;
    }
    v.K3MsgElapsedMs = 0;
    if (x_.display)
        x_.display->StartMemoryDisplay(false, MemoryDisplayText(length, adjustment), MemoryRunMs(length, adjustment));
    return true;
}

bool RadioMemories::PlayIcomMessage(int slot, bool keepRadio) {
    VoiceState& v = x_.st.voice;
    if (slot < 1 || slot > 4) return false;
    const bool marked = v.IcomMsgPlaying;  // as the K3's memory
    ApplyLabelColour(slot, keepRadio, false);
    if (marked && !v.IcomMsgPlaying) return false;
    v.IcomMsgNr = static_cast<Int16>(slot);
    if (x_.st.settings.IcomDVKComPort.rfind("Com", 0) == 0 && x_.lines &&
        x_.lines->OpenKeyPort("IcomDVK") == static_cast<int>(MsgResult::Cancel)) {
        v.IcomMsgPlaying = false;
        return false;
    }
    // The radio it plays on is the one transmitting as it starts, whatever F9 does during the pulse.
    const Int16 tx = x_.st.radio.TXRadio == 2 ? 2 : 1;
    v.IcomMsgRadio = tx;
    v.IcomStartPulsing = true;
    v.IcomStopAfterStart = false;
    const bool pulsed = PulseIcomDVK(x_.lines, x_.engine, x_.wait);
    v.IcomStartPulsing = false;
    if (!pulsed) {
        IcomMsgBox(x_.prompt, kIcomNotConnected);
        v.IcomMsgPlaying = false;
        return false;
    }
    if (v.IcomStopAfterStart) {
        // Stopped (Esc, a newer message) while it was being started: the second pulse stops it now.
        v.IcomStopAfterStart = false;
        PulseIcomDVK(x_.lines, x_.engine, x_.wait);
        v.IcomMsgPlaying = false;
        return false;
    }
    v.IcomMsgPlaying = true;
    v.IcomMsgElapsedMs = 0;
    const int length = x_.st.settings.IcomMsgLength(tx, slot);
    const int adjustment = x_.st.settings.IcomMsgLengthAdjustment;
    // Until Esc would no longer stop it, the last release of the lines pulses it off.
    if (x_.lines)
        x_.lines->PulseAtExit(x_.lines->Resolve("IcomDVK"), kIcomPulseMs,
                              MemoryStoppableMs(MemoryRunMs(length, adjustment)));
    if (x_.display)
        x_.display->StartMemoryDisplay(true, MemoryDisplayText(length, adjustment), MemoryRunMs(length, adjustment));
    return true;
}

int RadioMemories::MemoryLengthMs(int radio, int slot) {
    if ((radio != 1 && radio != 2) || slot < 1 || slot > 4) return 0;
    const VoiceState& v = x_.st.voice;
    const bool k3 = radio == 1 ? v.Radio1IsK3 : v.Radio2IsK3;
    return k3 ? x_.st.settings.K3MsgLength(radio, slot) : x_.st.settings.IcomMsgLength(radio, slot);
}

K3Timing RadioMemories::TimeK3Memory(int radio, int memory, const K3TimingBounds& bounds) {
    VoiceState& v = x_.st.voice;
    const auto r = static_cast<Int16>(radio);
    v.K3CalibrateRadio = r;
    v.K3TxEnded = false;
    if (memory < 1 || memory > 4 ||
        x_.station.WriteRigRaw(r, std::string(K3MessageCommands::kPlay[static_cast<std::size_t>(memory - 1)])) !=
            RawWrite::Written)
        return {K3TimingEnd::NotWritten, 0};
    const std::int64_t start = x_.clock.MonotonicMs();
    calibrate_->SetInterval(kK3CalibratePollMs);
    calibrate_->Start();
    K3TimingEnd end = K3TimingEnd::Limit;
    std::uint64_t heard = x_.station.BytesReceived(r);
    std::int64_t heardAt = start;
    x_.wait.WaitUntil(bounds.limitMs, [&] {
        if (v.K3TxEnded) {
            end = K3TimingEnd::Ended;
            return true;
        }
        if (bounds.stop && bounds.stop()) {
            end = K3TimingEnd::Stopped;
            return true;
        }
        if (bounds.silenceMs <= 0) return false;
        const std::int64_t now = x_.clock.MonotonicMs();
        if (const std::uint64_t n = x_.station.BytesReceived(r); n != heard) {
            heard = n;
            heardAt = now;
        } else if (now - heardAt >= bounds.silenceMs) {
            end = K3TimingEnd::Silent;
            return true;
        }
        return false;
    });
    // After the report the timer sends its one more "TQ;" and stops itself.
    if (end != K3TimingEnd::Ended) calibrate_->Stop();
    return {end, x_.clock.MonotonicMs() - start};
}

void RadioMemories::TimerK3CalibrateTick() {
    const VoiceState& v = x_.st.voice;
    if (v.K3TxEnded) calibrate_->Stop();
    x_.station.WriteRigRaw(v.K3CalibrateRadio == 1 ? 1 : 2, std::string(K3MessageCommands::kTxQuery));
}

bool RadioMemories::K3MsgAutoCalibrate(int radio, const std::array<bool, 4>& ticked,
                                       const std::function<void(int, const std::string&)>& showLength,
                                       const std::function<bool()>& stop) {
    ProgramState& st = x_.st;
    VoiceState& v = st.voice;
    PollingPaused paused(x_.station);
    if (radio != 1 && radio != 2) return true;
    v.K3CalibrateRadio = static_cast<Int16>(radio);
    if (!WriteK3(radio, K3MessageCommands::kExtended)) return false;
    if (radio == 1 && !WriteK3(radio, K3MessageCommands::kHold)) return false;
    const auto stopped = [&stop] { return stop && stop(); };
    for (int m = 1; m <= 4; ++m) {
        if (stopped()) break;
        Int16& length = st.settings.K3MsgLength(radio, m);
        if (v.K3MsgActivated(radio, m) || ticked[static_cast<std::size_t>(m - 1)]) {
            const K3Timing t = TimeK3Memory(radio, m, {kCalibrationLimitMs, 0, stopped});
            if (t.end == K3TimingEnd::NotWritten) {
                K3MsgBox(x_.prompt, kK3NotConnected);
                return false;
            }
            if (t.end == K3TimingEnd::Stopped) {
                // The memory goes off the air; its length stays as it was.
                WriteK3(radio, K3MessageCommands::kExtended);
                WriteK3(radio, K3MessageCommands::kStop);
                break;
            }
            if (t.end != K3TimingEnd::Ended && x_.station.K3Transmitting(static_cast<Int16>(radio))) {
                // Still playing at the limit: longer than any length kept. It is stopped and gets
                // the longest.
                WriteK3(radio, K3MessageCommands::kExtended);
                WriteK3(radio, K3MessageCommands::kStop);
                length = kMaxMemoryMs;
            } else if (t.end != K3TimingEnd::Ended) {
                // No end reported (no radio, the wrong radio, a lost reply): this memory keeps its
                // length and the rest are not timed.
                K3MsgBox(x_.prompt, kK3NotConnected);
                x_.station.WriteRigRaw(static_cast<Int16>(radio), std::string(K3MessageCommands::kHold));
                return false;
            }
            if (t.end == K3TimingEnd::Ended && t.elapsedMs <= 32767) length = static_cast<Int16>(t.elapsedMs);
        }
        if (length > kMaxMemoryMs) length = kMaxMemoryMs;
        if (showLength) showLength(m, LengthLabel(length));
        x_.wait.Wait(kCalibrationPauseMs);
    }
    return WriteK3(radio, K3MessageCommands::kHold);
}

}  // namespace zob
