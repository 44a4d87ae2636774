/*
 * Speaks voice macros over the radio and plays single recordings. PlayDVKMessage turns a macro
 * into file names in DVKPlayList; PlayDVKList then loads and splices them, opens the sound device,
 * keys the lines, starts the stream and waits out one interval per clip. PrepareClip and
 * PlayPrepared share the cache and player but key nothing. DVKCallExchPending and DVKStop carry
 * the end of a wait from the timer or a stop into the list's loop, and the VoiceKeying record
 * tells the release what to undo.
 */
#include "sending/VoiceKeyer.h"

#include <cctype>
#include <cmath>

#include "base/FolderLookup.h"
#include "base/NumericValue.h"
#include "contests/Contest.h"
#include "entry/StationActions.h"
#include "platform/Clock.h"
#include "platform/EventWait.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"
#include "radio/CatFamily.h"
#include "sending/KeyLines.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr std::size_t kPlayListSize = 20;
// How long past its interval a clip's wait goes on when the timer never fires.
constexpr int kTimerGraceMs = 1000;

// Picks the greeting by local hour. With the GMT flag on, hour 2 and a correction of 5 give -3,
// wrapped to 21, so the evening file. Rounding comes before the wrap, so 23.5 becomes 24 and then
// 0. Only one day is added or taken off; an hour still outside 0 to 23 gives no file.
std::string Greeting(const ProgramState& st, int hour) {
    double h = hour;
    if (st.settings.IsGMTFlag == "True") h -= NumericValue(st.settings.TimeCorrection);
    h = std::nearbyint(h);  // halves to the even neighbour
    if (h < 0)
        h += 24;
    else if (h > 23)
        h -= 24;
    if (h >= 0 && h <= 11) return "goodmrn.wav";
    if (h >= 12 && h <= 17) return "goodaft.wav";
    if (h >= 18 && h <= 23) return "goodeve.wav";
    return {};
}

// "K.wav" -> "Kf.wav": the fast recording.
std::string Fast(const std::string& name) {
    // The letter goes before the first dot, so "K_end.wav" becomes "K_endf.wav"; a name without a
    // dot gets it at the end.
    std::string s = name;
    const std::size_t dot = s.find('.');
    s.insert(dot == std::string::npos ? s.size() : dot, "f");
    return s;
}

bool IsWindowsPath(const std::string& p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

}  // namespace

bool CallHasRecording(const ProgramState& st) {
    const std::string& call = st.calls.CurCall;
    // Entries that were not filled are empty strings, so an empty call would otherwise match one
    // of them.
    if (call.empty()) return false;
    for (int i = 1; i <= 400; ++i)
        if (st.ref.RecordedCalls[i] == call) return true;
    return false;
}

std::vector<std::string> VoiceMacroFiles(ProgramState& st, const std::string& macro, int callLength, int hour) {
    const SettingsData& in = st.settings;
    // Mode 0 forces the fast recordings and mode 1 the normal ones. In other modes either enabled
    // test is enough: the call was found in the previous weekend, or it has a whole recording.
    bool fast = false;
    if (in.DVKCallExchMode == 0) {
        fast = true;
    } else if (in.DVKCallExchMode != 1) {
        if (in.DVKPrevWkdEnabled && st.calls.PrevWkdFound) fast = true;
        if (in.DVKCallMatchEnabled && CallHasRecording(st)) fast = true;
    }
    st.voice.DVKFast = fast;
    const Contest& contest = RunningContest(st);
    std::vector<std::string> files;
    // These two flags give a digit its meaning: after "@" digits belong to the call, and "#" ends
    // that and marks the next digit as the start of the exchange number.
    bool callDigits = false, serialStart = false;
    const int n = static_cast<int>(macro.size());
    for (int i = 1; i <= n; ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(macro[static_cast<std::size_t>(i - 1)])));
        std::string file;
        if (c == '@') {
            callDigits = true;
        } else if (c == '#') {
            callDigits = false;
            serialStart = true;
            file = contest.VoiceExchangeFile();
        } else if (c >= 'A' && c <= 'Z') {
            // Positions count from 1 and "@" takes the first, so the call's last character is at
            // callLength + 1. In "@K1ABC" with length 5, the C at position 6 becomes "C_end.wav"
            // while the B is plain "B.wav".
            file = std::string(1, c) + (i == callLength + 1 ? "_end.wav" : ".wav");
        } else if (c >= '0' && c <= '9') {
            if (callDigits) {
                file = std::string(1, c) + ".wav";
            } else if (serialStart) {
                // Only the first digit after "#" gets the "Num_" name. This test comes before the
                // last-digit one, so a single digit as in "#7" gives "Num_7.wav" and never the
                // contest's suffix.
                serialStart = false;
                file = std::string("Num_") + c + ".wav";
            } else if (i == n) {
                // The macro's last digit takes the ending the contest supplies; with an empty
                // suffix it is not spoken at all.
                const std::string suffix = contest.VoiceLastDigitSuffix();
                if (!suffix.empty()) file = c + suffix;
            } else {
                file = std::string(1, c) + ".wav";
            }
        } else if (c == '/') {
            file = "portble.wav";
        } else if (c == '*') {
            file = "mobile.wav";
        } else if (c == ',' || c == '.' || c == '?' || c == '<' || c == '>') {
            file = "quesmrk.wav";
        } else if (c == ')') {
            file = "thanku.wav";
        } else if (c == '(') {
            file = Greeting(st, hour);
        }
        // Names beyond the list's twenty are dropped.
        if (!file.empty() && files.size() < kPlayListSize) files.push_back(fast ? Fast(file) : file);
    }
    return files;
}

namespace {

// The drive's folder and the rest of a Windows path; false with `error` when the drive is not mapped.
bool MapDrive(const std::string& p, const DeviceMap& devices, std::filesystem::path& folder, std::string& rest,
              std::string& error) {
    const auto drive = devices.DriveFolder(p.substr(0, 1));
    if (!drive) {
        error = p + " is on drive " + p.substr(0, 1) + ":, which devices.ini does not map (add a line " +
                p.substr(0, 1) + "=<folder> to its [Drives] section)";
        return false;
    }
    // Drops the drive letter and colon, turns backslashes round and strips leading slashes:
    // "C:\Voice\K1" leaves "Voice/K1". A leading slash would make the rest an absolute path, and
    // joining it would discard the mapped folder.
    rest = p.substr(2);
    for (char& ch : rest)
        if (ch == '\\') ch = '/';
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    folder = *drive;
    return true;
}

}  // namespace

std::string LocalPath(const std::string& path, const DeviceMap& devices, std::string& error) {
    if (!IsWindowsPath(path)) return path;
    std::filesystem::path folder;
    std::string rest;
    if (!MapDrive(path, devices, folder, rest, error)) return {};
    // Folder and file name are split again so that PathInFolder looks up only the last part; the
    // folders above it are used as written.
    const std::filesystem::path mapped = folder / rest;
    return PathInFolder(mapped.parent_path(), mapped.filename().string()).string();
}

std::string DefaultVoiceFolder(const ProgramState& st) {
    return (std::filesystem::path(st.log.AppDir) / "voice").string();
}

std::string VoiceFolder(const ProgramState& st, const DeviceMap& devices, std::string& error) {
    const std::string& p = st.settings.AudioPath;
    const std::filesystem::path appDir(st.log.AppDir);
    if (p.empty()) return DefaultVoiceFolder(st);
    if (IsWindowsPath(p)) {
        std::filesystem::path folder;
        std::string rest;
        if (!MapDrive(p, devices, folder, rest, error)) {
            // MapDrive's text starts with the path and has no full stop, so it is completed here
            // into a sentence that can be shown.
            error = "The voice folder " + error + ".";
            return {};
        }
        return (folder / rest).string();
    }
    if (p.front() == '/') return p;
    return (appDir / p).string();
}

// The cache is built from the stored seams, so x_ has to stay declared before cache_. The tick
// handler holds this object's address, so the keyer must stay in place as long as the timer can
// tick.
VoiceKeyer::VoiceKeyer(VoiceKeyerSeams seams) : x_(std::move(seams)), cache_(x_.reader) {
    if (x_.timerDVKCallExch) x_.timerDVKCallExch->onTick = [this] { TimerDVKCallExch_Timer(); };
}

// Clearing the flag is what ends the clip's wait in PlayDVKList; stopping the timer keeps it to
// one tick per start. The loop also calls this itself when it cuts a list.
void VoiceKeyer::TimerDVKCallExch_Timer() {
    x_.st.voice.DVKCallExchPending = false;
    if (x_.timerDVKCallExch) x_.timerDVKCallExch->Stop();
}

// The end is reckoned from the start time and length, not asked of the player; a failed player
// counts as silent even before that time.
bool VoiceKeyer::Playing() const { return x_.clock.MonotonicMs() < soundUntilMs_ && !x_.player.Failed(); }

void VoiceKeyer::StopSound() {
    x_.player.Stop();
    soundUntilMs_ = 0;
}

void VoiceKeyer::ClosePlayer() {
    StopSound();
    x_.player.Close();
}

std::string VoiceKeyer::PcmName(const DeviceMap& devices) const {
    const Int16 tx = x_.st.radio.TXRadio;
    // Any other value of TXRadio, or a radio without an entry of its own, falls through to the
    // shared voice device.
    if (tx == 1 || tx == 2)
        if (auto dev = devices.SoundDeviceEntry(tx == 1 ? "Radio1" : "Radio2")) return *dev;
    return devices.SoundDevice("Voice");
}

void VoiceKeyer::SayOnce(const std::string& key, const std::string& text) {
    // The key names the cause, not the wording, so the same trouble is told once in this keyer's
    // lifetime even if the text differs.
    if (!said_.insert(key).second) return;
    x_.prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, x_.title);
}

void VoiceKeyer::SayUnplayable(const std::vector<std::pair<std::string, std::string>>& bad) {
    // Recordings already reported are left out, and if none is new no box appears, though the
    // message is still not sent.
    std::vector<std::pair<std::string, std::string>> unsaid;
    for (const auto& [path, why] : bad)
        if (said_.insert("file " + path).second) unsaid.emplace_back(path, why);
    if (unsaid.empty()) return;
    std::string text;
    if (unsaid.size() == 1) {
        text = "The recording " + unsaid[0].first + " cannot be played: " + unsaid[0].second + ". ";
    } else {
        text = "These recordings cannot be played:\n";
        for (const auto& [path, why] : unsaid) text += path + ": " + why + "\n";
    }
    x_.prompt.ShowMsgBox(text + "Nothing was sent.", MsgButtons::OK, MsgIcon::Exclamation, x_.title);
}

void VoiceKeyer::PlayDVKMessage(const std::string& macro, int callLength) {
    // While a list waits, events can bring a second message here. Returning before the macro is
    // read keeps DVKFast and DVKPlayList as the running list left them.
    if (running_) return;
    ProgramState& st = x_.st;
    const std::vector<std::string> files = VoiceMacroFiles(st, macro, callLength, x_.clock.Now().hour);
    // All twenty entries are cleared because PlayDVKList reads up to the first empty one; after a
    // shorter macro, old names would otherwise be spoken too.
    for (int i = 1; i <= 20; ++i) st.voice.DVKPlayList[i].clear();
    for (std::size_t i = 0; i < files.size(); ++i) st.voice.DVKPlayList[static_cast<int>(i) + 1] = files[i];
    PlayDVKList();
}

bool KeyVoiceLines(ProgramState& st, RadioActions& station, KeyLines* lines, VoiceKeying& keyed) {
    const SettingsData& in = st.settings;
    // Starts from an empty record without releasing anything, so the caller must have released the
    // previous message first.
    keyed = VoiceKeying{};
    if (in.SSBPTTActivated) {
        if (in.PTTByRigControl) {
            const Int16 tx = st.radio.TXRadio;
            // The voice would go out with no PTT: nothing is played, and the operator is told.
            if (TellRadioUnreachable(station, tx, kMessageNotSentNoCatPtt)) return false;
            // Polling stops before the PTT command goes out. If the write fails it is switched on
            // again here, because catRadio is not set yet and the release would not do it.
            station.SetRadioPolling(false);
            if (const PttWrite w = station.SendPTTCommand(tx, true); w != PttWrite::Written) {
                station.SetRadioPolling(true);
                TellPTTNotWritten(station, tx, w, kMessageNotSentNoCatPtt);
                return false;
            }
            keyed.catRadio = tx;
        } else if (lines) {
            if (!lines->OpenAndKeyLine("PTT")) return false;
            keyed.pttLine = true;
        }
        // The on-air radio is set only when PTT was really keyed; with no lines and no CAT control
        // it keeps its value.
        if (keyed.catRadio != 0 || keyed.pttLine) {
            keyed.onAir = &st.radio.OnAirRadio;
            *keyed.onAir = st.radio.TXRadio;
        }
    }
    if (in.DVKMicSwitchActivated && lines) {
        if (!lines->OpenAndKeyLine("DVKMicSwitch")) {
            // A Cancel at the switch's port: the transmitter keyed above goes back to receive.
            ReleaseVoiceLines(station, lines, keyed);
            return false;
        }
        keyed.micSwitch = true;
    }
    return true;
}

void ReleaseVoiceLines(RadioActions& station, KeyLines* lines, VoiceKeying& keyed) {
    // The record is copied and cleared before any command goes out, so a second release, even one
    // arriving meanwhile, finds nothing to do.
    const VoiceKeying k = keyed;
    keyed = VoiceKeying{};
    if (k.catRadio != 0) {
        station.SendRigCommand(k.catRadio, station.RigPTTCommand(k.catRadio, kRigReceive), kRigReceive);
        station.SetRadioPolling(true);
    }
    if (lines && k.pttLine) lines->KeyLineOff("PTT");
    if (lines && k.micSwitch) lines->KeyLineOff("DVKMicSwitch");
    if (k.onAir) *k.onAir = 0;
}

void VoiceKeyer::Start(std::shared_ptr<const std::vector<std::int16_t>> samples, unsigned rate) {
    // Samples are mono, so their count is the frame count: 44100 samples at 22050 Hz last 2000 ms.
    // The length is taken before the samples are moved to the player.
    soundLengthMs_ = rate ? static_cast<std::int64_t>(samples->size()) * 1000 / rate : 0;
    x_.player.Play(std::move(samples));
    soundUntilMs_ = x_.clock.MonotonicMs() + soundLengthMs_;
}

bool VoiceKeyer::PrepareClip(const std::string& path, std::string& error) {
    // The earlier clip is dropped first, so after a failure PlayPrepared has nothing to start and
    // returns 0.
    prepared_.reset();
    const DeviceMap devices = x_.devices ? x_.devices() : DeviceMap();
    const std::string local = LocalPath(path, devices, error);
    if (local.empty()) return false;
    auto clip = cache_.Get(local, error);
    if (!clip) {
        error = "the file " + local + " cannot be played: " + error;
        return false;
    }
    if (clip->samples.empty()) {
        error = "the file " + local + " holds no sound";
        return false;
    }
    if (!x_.player.Open(PcmName(devices), clip->rate, 1)) {
        error = "the sound device cannot be used (" + x_.player.Error() + ")";
        return false;
    }
    prepared_ = std::move(clip);
    return true;
}

// The pointer made here shares ownership of the whole clip, so the samples stay alive while the
// player holds them, even if the cache replaces its entry or prepared_ is reset.
std::int64_t VoiceKeyer::PlayPrepared() {
    if (!prepared_) return 0;
    // The cached recording itself is streamed: nothing is copied.
    std::shared_ptr<const std::vector<std::int16_t>> samples(prepared_, &prepared_->samples);
    Start(std::move(samples), prepared_->rate);
    prepared_.reset();
    return soundLengthMs_;
}

void VoiceKeyer::Release() { ReleaseVoiceLines(x_.station, x_.lines, keyed_); }

void VoiceKeyer::PlayDVKList() {
    if (running_) return;
    ProgramState& st = x_.st;
    const SettingsData& in = st.settings;
    const DeviceMap devices = x_.devices ? x_.devices() : DeviceMap();

    // Every recording is read and checked before anything is keyed.
    std::vector<std::shared_ptr<const SoundClip>> clips;
    std::vector<std::string> names;
    // The list ends at its first empty entry; names after a gap are not played.
    for (int i = 1; i <= 20 && !st.voice.DVKPlayList[i].empty(); ++i) names.push_back(st.voice.DVKPlayList[i]);
    if (!names.empty()) {
        std::string error;
        const std::string folder = VoiceFolder(st, devices, error);
        if (folder.empty()) {
            SayOnce("folder " + in.AudioPath, error + " Nothing was sent.");
            return;
        }
        // Each recording that cannot be played, with why; named in one box, each once a run.
        std::vector<std::pair<std::string, std::string>> bad;
        for (const std::string& name : names) {
            const std::string path = PathInFolder(folder, name).string();
            std::string why;
            auto clip = cache_.Get(path, why);
            // All clips go into one stream with a single rate and nothing is resampled, so a clip
            // whose rate differs from the first usable one counts as unplayable.
            if (clip && !clips.empty() && clip->rate != clips.front()->rate) {
                why = "its rate of " + std::to_string(clip->rate) + " Hz differs from the " +
                      std::to_string(clips.front()->rate) + " Hz of " + names.front();
                clip = nullptr;
            }
            if (!clip) {
                while (!why.empty() && (why.back() == '.' || why.back() == ' ')) why.pop_back();
                bad.emplace_back(path, why);
                continue;
            }
            clips.push_back(std::move(clip));
        }
        // The loop checks the whole list before giving up, so the operator sees all bad files
        // together. One bad file cancels the message; it is never sent with a gap.
        if (!bad.empty()) {
            SayUnplayable(bad);
            return;
        }
    }
    const Splice splice = SpliceClips(clips, in.DVKOverlapMsec);
    if (!splice.intervalsMs.empty()) {
        const std::string pcm = PcmName(devices);
        // The device is opened while nothing is keyed, so a failure here leaves the transmitter on
        // receive.
        if (!x_.player.Open(pcm, splice.rate, 1)) {
            SayOnce("device", "The voice keyer cannot use its sound device (" + x_.player.Error() + "). Nothing was sent.");
            return;
        }
    }

    // Transmitter on, 2. microphone switch on; a Cancel at a port releases what was keyed.
    if (!KeyVoiceLines(st, x_.station, x_.lines, keyed_)) return;

    // The sound starts only after the lines are keyed, so that its beginning is not lost before
    // PTT.
    running_ = true;
    if (!splice.intervalsMs.empty()) Start(splice.samples, splice.rate);
    VoiceState& v = st.voice;
    // The stream already holds every clip; these waits start no sound but follow it, so that a
    // stop or a failure is noticed within the running clip.
    for (const int interval : splice.intervalsMs) {
        v.DVKStop = false;
        if (x_.timerDVKCallExch) {
            x_.timerDVKCallExch->SetInterval(interval);
            x_.timerDVKCallExch->Start();
        }
        v.DVKCallExchPending = true;
        // With a timer the tick should end the wait, and the limit is only a fallback: an interval
        // of 1500 ms waits at most 2500. Without a timer the interval itself is the limit.
        const int limit = x_.timerDVKCallExch ? interval + kTimerGraceMs : interval;
        x_.wait.WaitUntil(limit, [&] { return !v.DVKCallExchPending || v.DVKStop || x_.player.Failed(); });
        // Without a timer nothing else clears the flag, and running out of time is the normal end;
        // left set, it would look like a missed tick below.
        if (!x_.timerDVKCallExch) v.DVKCallExchPending = false;
        // A flag still set here means the timer never fired. That is handled like a stop: the
        // sound is cut and the remaining clips are given up, but only a device failure is told to
        // the operator.
        if (v.DVKStop || x_.player.Failed() || v.DVKCallExchPending) {
            const bool failed = x_.player.Failed();
            TimerDVKCallExch_Timer();
            StopSound();
            if (failed)
                SayOnce("device failed", "The voice keyer's sound device failed while speaking (" + x_.player.Error() +
                                             "). The transmitter was released.");
            break;
        }
    }
    // A stop applies to this list only, so it is cleared on both ways out of the loop.
    v.DVKStop = false;
    // Release; the last clip plays out its overlap meanwhile.
    Release();
    // Cleared last, so a new message is refused until the lines are released.
    running_ = false;
}

// The form is only read; the box's state goes straight into the settings.
void CheckCall_Click(ProgramState& st, const LogFormModel& form) {
    st.settings.DVKSendCallEnabled = form.CheckCall.checked;
}

void CheckExchange_Click(ProgramState& st, const LogFormModel& form) {
    st.settings.DVKSendExchEnabled = form.CheckExchange.checked;
}

// The test controls are hidden and the two that take input are disabled as well; the text in the
// box is left as it is.
void DVKTestButton_Click(ProgramState& st, LogFormModel& form) {
    form.DVKTestLabel.visible = false;
    form.DVKTestBox.enabled = false;
    form.DVKTestBox.visible = false;
    form.DVKTestButton.enabled = false;
    form.DVKTestButton.visible = false;
    st.voice.DVKTestMode = false;
}

}  // namespace zob
