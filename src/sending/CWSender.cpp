#include "sending/CWSender.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "entry/SSExchangeCall.h"
#include "entry/StationActions.h"
#include "platform/EventWait.h"
#include "platform/KeyPolls.h"
#include "platform/KeyingPorts.h"
#include "platform/KeyingTimer.h"
#include "platform/Prompt.h"
#include "platform/Sidetone.h"
#include "refdata/WPXPrefix.h"
#include "sending/KeyLines.h"
#include "sending/KeyedCall.h"
#include "sending/KeyerChip.h"
#include "sending/MessageTurns.h"
#include "state/EntryView.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kPollMs = 2;
constexpr const char* kToneFile = "cwtone1.wav";

class SidetoneKeyOutput : public KeyOutput {
  public:
    explicit SidetoneKeyOutput(Sidetone* tone) : tone_(tone) {}
    bool Key(bool down) override {
        if (tone_) tone_->Gate(down);
        return true;  // a silent sound card keeps the timing
    }
    bool SoundsWholeElement() const override { return false; }

  private:
    Sidetone* tone_;
};

class SpeakerKeyOutput : public KeyOutput {
  public:
    SpeakerKeyOutput(KeyingPorts& ports, int hz) : ports_(ports), hz_(hz) {}
    bool Key(bool down) override {
        ports_.SpeakerTone(down ? hz_ : 0);
        return true;  // no speaker, or not permitted: silent, the timing goes on
    }
    bool SoundsWholeElement() const override { return true; }

  private:
    KeyingPorts& ports_;
    int hz_;
};

// Lets window events through until `done`, polling about every pollMs.
void WaitPolling(EventWait& wait, const std::function<bool()>& done, const std::function<void()>& poll, int pollMs) {
    while (!done()) {
        wait.WaitUntil(pollMs, done);
        if (poll) poll();
    }
    if (poll) poll();
}

// Handles the window events pending now.
void ProcessEvents(EventWait& wait) {
    wait.WaitUntil(0, [] { return false; });
}

std::string WithoutSpeedChanges(const std::string& body) {
    std::string out;
    for (char c : body)
        if (c != '+' && c != '-') out += c;
    return out;
}

std::string WithoutQueryMarks(std::string call) {
    std::string out;
    for (char c : call)
        if (c != '.' && c != '?') out += c;
    return out;
}

// The call without its WPX prefix; empty when nothing is left.
std::string SuffixOf(const std::string& call, const std::string& prefix) {
    const std::size_t at = call.find(prefix);
    if (prefix.empty() || at == std::string::npos) return call;
    std::string rest = call;
    rest.erase(at, prefix.size());
    return rest;
}

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

}  // namespace

// The per-message working values.
struct CWSender::Message {
    std::string body;
    char radioDigit = '0';
    bool beginsWithCall = false;
    bool sentWithInsert = false;
    bool trailingDigitsRemoved = false;
    bool callLookedUp = false;
    bool keyedPTT = false;
    Int16 radio = 0;  // the radio it goes out on: its PTT, its release, its lead
    std::string call;
    std::string callAsTyped;
    std::string rest;
    Int16 speedAtStart = 0;
    std::int64_t leadUntilNs = 0;  // on the keying timer: the lead counted from PTT keyed
    KeyingResult result;
    bool keyed = false;
    bool anyKeyed = false;  // a character of it went out (or began to)
};

CWSender::CWSender(CWSenderSeams seams) : x_(std::move(seams)) {
    if (!x_.turns) {
        ownTurns_ = std::make_unique<MessageTurns>(x_.wait);
        ownTurns_->SetCut([this] { RequestStop(); });
        x_.turns = ownTurns_.get();
    }
}

CWSender::~CWSender() { StopAndReleaseForExit(1000); }

void CWSender::SplitPrefix(Message& m, const std::string& message, bool twoRadio) {
    if (HasRadioPlayPrefix(message)) {
        m.body = MessageBody(message);
        m.radioDigit = MessageRadioDigit(message);
    } else {
        m.body = message;
    }
    if (twoRadio) m.radioDigit = '0';
}

void CWSender::CheckPendingCorrection(Message& m) {
    ProgramState& st = x_.st;
    const std::string stripped = WithoutSpeedChanges(m.body);
    // A pending "TU" correction is dropped by a CQ, QRZ, test or the F12 message.
    if (st.keyer.TUPending &&
        (StartsWith(stripped, "CQ") || StartsWith(stripped, "QR") || StartsWith(stripped, "TE") ||
         stripped == st.settings.CWMacros(st.contest.ContestType, 11)))
        st.keyer.TUPending = false;
    // A message that starts with the call.
    if (StartsWith(stripped, "@")) {
        m.beginsWithCall = true;
        if (st.keyer.InsertKeyUsed) {
            m.sentWithInsert = true;
            st.keyer.TUPending = true;
            st.keyer.InsertKeyUsed = false;
        }
    }
}

std::string CWSender::CallFieldText() const {
    return x_.view ? TrimBlanks(x_.view->FieldText(EntryField::Call)) : std::string();
}

void CWSender::LookUpCall(Message& m) {
    ProgramState& st = x_.st;
    const bool onCallField = x_.view && x_.view->FocusedField() == EntryField::Call;
    const bool mainActive = !x_.view || x_.view->MainWindowActive();
    const std::string field = CallFieldText();
    const Contest& contest = RunningContest(st);
    if (contest.CWCallInExchange()) {
        if (!mainActive) {
            m.call = field;
            m.callAsTyped.clear();
        } else {
            if (!onCallField) {
                m.call = FindCallInSSExchange(st.ref, x_.view ? x_.view->FieldText(EntryField::Exchange) : "", field);
                if (m.call.empty()) m.call = st.calls.CurCall;
            } else {
                m.call = field.empty() ? st.calls.CurCall : field;
            }
            m.callAsTyped = m.call;
        }
    } else {
        m.call = field;
        if (contest.CWCallDropsTrailingDigits() && !m.sentWithInsert && m.call.find('/') == std::string::npos &&
            m.call.size() > 1 && std::isdigit(static_cast<unsigned char>(m.call.back()))) {
            while (!m.call.empty() && std::isdigit(static_cast<unsigned char>(m.call.back()))) m.call.pop_back();
            m.trailingDigitsRemoved = true;
        }
        m.call = CallAsKeyed(st, m.call);
        m.callAsTyped = m.call;
        // The call the entry last took (Enter's, after which the field is empty): the field's text as it
        // stood, digits typed behind the call and all, keyed as the call Enter stored.
        if (mainActive && (m.call.empty() || !onCallField)) m.call = CallAsKeyed(st, st.calls.CurCall);
    }
    m.callLookedUp = true;
    if (m.beginsWithCall) st.keyer.SentCall = m.call;
    m.call = TypedTextAsCW(m.call);
    m.callAsTyped = TypedTextAsCW(m.callAsTyped);
}

void CWSender::ExpandMacros(Message& m) {
    ProgramState& st = x_.st;
    // One pass over the message's own characters: what a macro brings in (a call, the own call, the
    // frequency) is text and is never read as a macro again, so a typed "@" cannot expand forever.
    const std::string ownCall = TypedTextAsCW(st.settings.YourCall);
    const std::string number = std::to_string(st.log.QSONr);
    const std::string freq = x_.radio.OtherRadioFreqKHz();
    std::string body;
    for (char c : m.body) {
        switch (c) {
            case '@': body += m.call; break;
            case '$': body += ownCall; break;
            case '#': body += number; break;
            case '.': body += '?'; break;
            case '%': body += freq; break;  // its "." stays a "."
            default: body += c;
        }
    }
    m.body = std::move(body);
    // The rest of a message that starts with the call: what follows the call as typed.
    if (m.beginsWithCall) {
        const std::size_t at = m.call.empty() ? 0 : m.body.find(m.call);
        const std::size_t from = (at == std::string::npos ? 0 : at) + m.callAsTyped.size();
        m.rest = from < m.body.size() ? m.body.substr(from) : std::string();
    }
}

void CWSender::CorrectCallAfterTU(Message& m) {
    ProgramState& st = x_.st;
    KeyerState& k = st.keyer;
    if (!StartsWith(m.body, "TU")) return;
    if (k.AutoClearRIT && k.TUPending)
        x_.radio.SendRigCommand(st.radio.TXRadio, x_.radio.RigClearRITCommand(st.radio.TXRadio), 0);
    if (!(st.settings.CWCallCorrectEnabled && k.TUPending)) return;
    k.TUPending = false;
    k.SentCall = WithoutQueryMarks(TypedTextAsCW(k.SentCall));
    const std::string now = WithoutQueryMarks(m.call);
    if (k.SentCall == now) return;
    std::string correction = now;
    if (!st.settings.CWCorrectWholeCall && k.SentCall.find('/') == std::string::npos &&
        now.find('/') == std::string::npos) {
        const std::string oldPrefix = GetWPXPrefix(st.ref, k.SentCall), newPrefix = GetWPXPrefix(st.ref, now);
        const std::string oldSuffix = SuffixOf(k.SentCall, oldPrefix), newSuffix = SuffixOf(now, newPrefix);
        if (oldPrefix == newPrefix)
            correction = newSuffix;
        else if (oldSuffix == newSuffix)
            correction = newPrefix;
    }
    m.body = correction + "*" + m.body;
}

// False when the operator cancelled a port's open, or when PTT goes by CAT to a radio whose port is
// lost: the message is dropped. The CW line is made ready before PTT is keyed, so that a port's open (and
// its question) never holds a transmitter keyed, and the lead is counted from the moment PTT was keyed.
bool CWSender::SelectRadioAndLines(Message& m) {
    ProgramState& st = x_.st;
    const SettingsData& in = st.settings;
    m.radio = st.radio.TXRadio;
    if (in.CWSpeakerEnabled) {
        m.leadUntilNs = x_.timer.NowNs() + LeadNs(m.radio);
        return true;
    }
    const Int16 tx = st.radio.TXRadio;
    if (m.radioDigit == '1' && tx == 2) {
        x_.radio.SelectRadio(1, true);
        ProcessEvents(x_.wait);
    } else if (m.radioDigit == '2' && tx == 1) {
        x_.radio.SelectRadio(2, true);
        ProcessEvents(x_.wait);
    } else if (m.radioDigit == '3') {
        x_.radio.SelectRadio(3, false);
        st.keyer.CWF9Switched = true;
        ProcessEvents(x_.wait);
    }
    // The message is this radio's from here to its end: F9 meanwhile chooses the next message's radio.
    m.radio = st.radio.TXRadio;
    if (!in.CWSendbyWinkey) {
        if (StartsWith(in.CWComport, "Com")) {
            if (x_.lines.OpenKeyPort("CW") == 2) return false;
        } else {
            x_.lines.InitLPTPort(in.CWComport);
            x_.lines.KeyLineOff("CW");
        }
    }
    if (in.CWPTTActivated && !in.CWPTTByWinkey) {
        if (in.PTTByRigControl) {
            // The CW would go out with no PTT: nothing is keyed, the operator is told, and the
            // message's repeats end.
            if (TellRadioUnreachable(x_.radio, m.radio, kMessageNotSentNoCatPtt)) {
                st.keyer.CWSendAborted = true;
                return false;
            }
            x_.radio.SetRadioPolling(false);
            // The command has left the port when this returns: the radio goes to transmit now. One that
            // did not reach the port (lost since, never found again, refused) keys nothing either, the
            // keyer chip included.
            if (const PttWrite w = x_.radio.SendPTTCommand(m.radio, true); w != PttWrite::Written) {
                x_.radio.SetRadioPolling(true);
                TellPTTNotWritten(x_.radio, m.radio, w, kMessageNotSentNoCatPtt);
                st.keyer.CWSendAborted = true;
                return false;
            }
        } else {
            if (StartsWith(in.PTTComPort, "Com")) {
                if (x_.lines.OpenKeyPort("PTT") == 2) return false;
            } else {
                x_.lines.InitLPTPort(in.PTTComPort);
            }
            x_.lines.KeyLineOn("PTT");
        }
        m.keyedPTT = true;
        st.radio.OnAirRadio = m.radio;
    }
    m.leadUntilNs = x_.timer.NowNs() + LeadNs(m.radio);
    return true;
}

// Radio1Delay or Radio2Delay steps of one calibrated 28-WPM dot.
std::int64_t CWSender::LeadNs(Int16 radio) const {
    const ProgramState& st = x_.st;
    if (st.settings.CWPTTByWinkey) return 0;
    const int steps = radio == 2 ? st.settings.Radio2Delay : st.settings.Radio1Delay;
    if (steps <= 0) return 0;
    return static_cast<std::int64_t>(std::llround(steps * kRefDotSeconds * 1e9));
}

KeyingSnapshot CWSender::Snapshot() const {
    const ProgramState& st = x_.st;
    KeyingSnapshot s;
    s.speed = {st.keyer.CWSpeed, st.keyer.RefDotLength, st.keyer.DotLength};
    s.limits = SpeedLimitsOf(st);
    s.Weight = st.keyer.Weight;
    s.method = ParseTimingMethod(st.settings.TimingMethod);
    for (int w = 18; w <= 50; ++w) s.ditMsByWPM[static_cast<std::size_t>(w - 18)] = st.ref.DitMsByWPM[w];
    for (int i = 1; i <= 42; ++i) s.patterns[static_cast<std::size_t>(i - 1)] = st.ref.CWCharacters[i];
    s.speedKeyStep = static_cast<int>(ToInt16(NumericValue(st.settings.CWSpeedIncrement)));
    return s;
}

void CWSender::AskAboutFailedLine(const Message& m) {
    ProgramState& st = x_.st;
    const SettingsData& in = st.settings;
    const Int16 tx = m.radio;
    const bool ptt = in.CWPTTActivated && !in.CWPTTByWinkey;
    // Nothing stays keyed while the box waits for the operator.
    x_.lines.KeyLineOff("CW");
    if (ptt) {
        if (in.PTTByRigControl)
            x_.radio.SendRigCommand(tx, x_.radio.RigPTTCommand(tx, 6), 6);
        else
            x_.lines.KeyLineOff("PTT");
    }
    const MsgResult answer = x_.prompt.ShowMsgBox(x_.lines.UsePortErrorText(x_.lines.Resolve("CW")),
                                                  MsgButtons::OKCancel, MsgIcon::Exclamation, x_.title);
    if (answer != MsgResult::OK) {
        x_.engine.Answer(false, 0);
        return;
    }
    // Ignored: the message goes on after the lead of PTT keyed again.
    if (ptt) {
        if (in.PTTByRigControl)
            x_.radio.SendRigCommand(tx, x_.radio.RigPTTCommand(tx, 5), 5);
        else
            x_.lines.KeyLineOn("PTT");
    }
    x_.engine.Answer(true, LeadNs(m.radio));
}

void CWSender::PollWhileKeying(Message& m) {
    ProgramState& st = x_.st;
    KeyerState& k = st.keyer;
    if (x_.engine.Held()) {
        AskAboutFailedLine(m);
        return;
    }
    // The call being typed, for the thread to read at the call's last character; read again only when
    // the field changed.
    if (const std::string field = CallFieldText(); field != lastCallField_) {
        lastCallField_ = field;
        const std::string call = CallAsKeyed(x_.st, field);
        if (call != lastPublishedCall_) {
            lastPublishedCall_ = call;
            x_.engine.PublishCall(call);
        }
    }
    // The bar moved by the operator: the thread keys at that speed from its next element. Until the
    // thread has taken it, its own speed is not copied back.
    const CWSpeedValues now = x_.engine.CurrentSpeed();
    if (k.CWSpeed != lastShownSpeed_) {
        x_.engine.RequestSpeed(k.CWSpeed);
        requestedSpeed_ = k.CWSpeed;
        lastShownSpeed_ = k.CWSpeed;
    } else if (requestedSpeed_ != 0) {
        if (now.CWSpeed == requestedSpeed_) requestedSpeed_ = 0;
    } else if (now.CWSpeed != k.CWSpeed) {
        k.CWSpeed = now.CWSpeed;
        k.DotLength = now.DotLength;
        lastShownSpeed_ = now.CWSpeed;
        x_.window.ShowCWSpeed(k.CWSpeed);
        lastShownSpeed_ = k.CWSpeed;
    }
    const std::uint64_t element = x_.engine.ElementCount();
    if (element == lastElement_) return;
    lastElement_ = element;
    if (k.ShowCWTiming) {
        const Single dit = st.ref.DitMsByWPM[std::clamp<int>(k.CWSpeed, 18, 50)];
        x_.window.ShowTimingDisplay(st.settings.TimingMethod + "\r\n " + std::to_string(k.DotLength) + "\r\n " +
                                    std::to_string(static_cast<long>(std::nearbyint(dit))) + "\r\n " +
                                    SingleText(dit));
        x_.window.ShowCWSpeed(k.CWSpeed);
    } else {
        const std::string caption = x_.window.TimingDisplayCaption();
        for (const char* method : {"VBTimer", "Math", "Winmm", "Query"})
            if (caption.find(method) != std::string::npos) {
                x_.window.HideTimingDisplay();
                break;
            }
    }
}

void CWSender::KeyOnThread(Message& m) {
    ProgramState& st = x_.st;
    const SettingsData& in = st.settings;
    KeyingJob job;
    job.body = m.body;
    job.beginsWithCall = m.beginsWithCall;
    job.readTypedCall = in.TypingEnabled;
    job.followTypedCall = in.TypingEnabled && !m.trailingDigitsRemoved;
    job.callAsTyped = m.callAsTyped;
    job.rest = m.rest;
    lastCallField_ = CallFieldText();
    lastPublishedCall_ = CallAsKeyed(x_.st, lastCallField_);

    auto poll = [&] { PollWhileKeying(m); };
    job.leadUntilNs = m.leadUntilNs;
    if (in.UsePCSpeaker && in.CWSpeakerEnabled)
        output_ = std::make_unique<SpeakerKeyOutput>(x_.ports, st.keyer.BeepFrequency);
    else if (in.UseSoundcardSpeaker && in.CWSpeakerEnabled)
        output_ = std::make_unique<SidetoneKeyOutput>(x_.sidetone);
    else
        output_ = std::make_unique<KeyLineOutput>(x_.lines, x_.lines.Resolve("CW"));
    x_.engine.PublishCall(lastPublishedCall_);
    lastShownSpeed_ = st.keyer.CWSpeed;
    requestedSpeed_ = 0;
    x_.engine.Start(Snapshot(), std::move(job), output_.get(), true);
    WaitPolling(x_.wait, [&] { return x_.engine.Done(); }, poll, kPollMs);
    m.result = x_.engine.Finish();
    m.keyed = true;
}

void CWSender::HandOver(Message& m) {
    ProgramState& st = x_.st;
    const bool winkeyPath = st.keyer.WinkeyPortOpen || st.settings.CWSendbyWinkey;
    // On the Winkeyer path the lead is waited here; the keying thread waits it before its first element.
    // An Esc or a cut ends it at once.
    if (winkeyPath)
        WaitPolling(x_.wait, [&] { return x_.timer.NowNs() >= m.leadUntilNs || x_.keys.esc.load(); }, {}, 1);
    // An Esc since the message began (during the lead or the radio's switch) stops it before anything
    // is keyed: the chip's wait would not count it, as it drops the keys pressed before its first poll.
    if (KeyPolls::Take(x_.keys.esc)) {
        st.keyer.CWSendAborted = true;
        return;
    }
    if (st.keyer.WinkeyPortOpen) {
        // The chip's trouble is held until the end steps have released PTT.
        if (x_.keyer)
            x_.keyer->SendMessage(
                KeyerMessage{m.beginsWithCall, m.body, m.callAsTyped, m.rest, m.trailingDigitsRemoved}, {});
        // The chip echoes each character as it begins to key it.
        m.anyKeyed = !st.keyer.WinkeyEcho.empty();
        return;
    }
    if (st.settings.CWSendbyWinkey) return;
    const std::uint64_t elements = x_.engine.ElementCount();
    KeyOnThread(m);
    m.anyKeyed = x_.engine.ElementCount() != elements;
    KeyerState& k = st.keyer;
    const CWSpeedValues end = m.result.speedAtEnd;
    if (end.CWSpeed > 0) {
        k.CWSpeed = end.CWSpeed;
        k.DotLength = end.DotLength;
    }
    if (m.result.sentCallRead) k.SentCall = m.result.sentCall;
    if (m.result.aborted || m.result.lineFailed) k.CWSendAborted = true;
}

void CWSender::EndSteps(Message& m) {
    ProgramState& st = x_.st;
    KeyerState& k = st.keyer;
    const SettingsData& in = st.settings;
    // A CW line that failed may have stayed down: it is sent up once more.
    if (m.result.lineFailed || m.result.failureIgnored) x_.lines.KeyLineOff("CW");
    k.LastMsgHadCall = m.callLookedUp;
    // The F9 line switched only for this message goes back.
    if (k.CWF9Switched) {
        x_.radio.SelectRadio(4, false);
        k.CWF9Switched = false;
    }
    // The sidetone's clip rewound for the next message.
    if (in.CWActivated && in.UseSoundcardSpeaker && x_.sidetone && x_.sidetone->IsOpen()) x_.sidetone->Rewind();
    k.SendingCW = false;
    // PTT released, by CAT or by its line: on the radio the message went out on, which F9 during it
    // did not change (a message that never chose one releases the transmitting radio).
    if (in.CWPTTActivated && !in.CWPTTByWinkey) {
        if (in.PTTByRigControl) {
            const Int16 radio = m.radio != 0 ? m.radio : st.radio.TXRadio;
            x_.radio.SendRigCommand(radio, x_.radio.RigPTTCommand(radio, 6), 6);
            x_.radio.SetRadioPolling(true);
        } else {
            x_.lines.KeyLineOff("PTT");
        }
    }
    if (m.keyedPTT) st.radio.OnAirRadio = 0;
    // A speed changed inside the message goes back to the speed it started at.
    if (m.result.speedChanged) {
        k.CWSpeed = m.speedAtStart;
        k.DotLength = DotLengthAt(k.RefDotLength, k.CWSpeed);
    }
    x_.window.ShowCWSpeed(k.CWSpeed);
}

void CWSender::SendCWMessage(const std::string& message, bool twoRadio) {
    // In its turn, apart from the handler that sent it: a box that a key opens meanwhile never holds
    // the message keyed; it goes out and its end steps release PTT while the box waits for the operator.
    x_.turns->Run([this, message, twoRadio] { Send(message, twoRadio); });
}

void CWSender::Send(const std::string& message, bool twoRadio) {
    ProgramState& st = x_.st;
    KeyerState& k = st.keyer;
    Message m;
    k.BeepFrequency = 500;
    k.PerfFrequency = 1'000'000'000;  // the keying timer counts nanoseconds
    // The radio prefix of the message.
    SplitPrefix(m, message, twoRadio);
    // Nothing is keyed with CW off or on a phone band.
    // Nor through a keyer chip that is closed: no PTT for a message that nothing would key.
    if (!st.settings.CWActivated || IsPhoneBandMode(st.radio.CurBand) ||
        (st.settings.CWSendbyWinkey && !st.keyer.WinkeyPortOpen)) {
        EndSteps(m);
        return;
    }
    // Only for CW the program keys itself: the keyer chip sounds its own sidetone, so a silent card
    // is no news while the chip sends.
    const bool chipKeys = st.keyer.WinkeyPortOpen || st.settings.CWSendbyWinkey;
    if (!chipKeys && st.settings.UseSoundcardSpeaker && st.settings.CWSpeakerEnabled && x_.sidetone &&
        !x_.sidetone->IsOpen())
        sidetoneFailed_ = !x_.sidetone->Open(st.log.AppDir + kToneFile);
    // A silent sound card is said once per run, as the message starts: nothing is keyed yet, and the
    // operator has pressed the key only; said after the message, the box took the call he was typing.
    if (sidetoneFailed_ && !sidetoneFailureShown_) {
        sidetoneFailureShown_ = true;
        x_.prompt.ShowMsgBox("The CW sidetone cannot be played (" + x_.sidetone->Error() +
                                 "); CW is sent without it.",
                             MsgButtons::OK, MsgIcon::Exclamation, x_.title);
    }
    // Only presses from now on count. The message is being sent from here on, before the first wait
    // that lets events through: an Esc handled in the lead or the radio's switch stops this message
    // (and is not taken for an Esc with nothing going on).
    x_.keys.Clear();
    k.SendingCW = true;
    m.speedAtStart = k.CWSpeed;
    k.CWSendAborted = false;
    const bool tuPending = k.TUPending;
    const std::string sentCall = k.SentCall;
    CheckPendingCorrection(m);
    // The call, looked up once.
    if (st.settings.CWCallCorrectEnabled || m.body.find('@') != std::string::npos) LookUpCall(m);
    ExpandMacros(m);
    CorrectCallAfterTU(m);
    // The radio and keying lines; a cancelled port open drops the message.
    if (!SelectRadioAndLines(m)) {
        EndSteps(m);
        return;
    }
    HandOver(m);
    // Cut before any of it went out: the call correction stays as it was, so that no correction follows
    // for a call this message never keyed, and none it never keyed is dropped.
    if (k.CWSendAborted && !m.anyKeyed) {
        k.TUPending = tuPending;
        k.SentCall = sentCall;
    }
    EndSteps(m);
    if (x_.keyer) x_.keyer->ShowHeldProblem();
}

void CWSender::SidetoneOn() {
    if (x_.st.settings.CWSpeakerEnabled && x_.sidetone) x_.sidetone->Gate(true);
}

void CWSender::SidetoneOff() {
    if (x_.st.settings.CWSpeakerEnabled && x_.sidetone) x_.sidetone->Gate(false);
}

void CWSender::RequestStop() { x_.keys.esc = true; }

std::vector<std::string> CWSender::StopAndReleaseForExit(int timeoutMs) {
    x_.engine.Stop(timeoutMs);
    if (x_.sidetone) x_.sidetone->Gate(false);
    x_.ports.SpeakerTone(0);
    return x_.lines.CloseForExit();
}

}  // namespace zob
