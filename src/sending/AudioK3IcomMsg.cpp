/*
 * Holds the state and actions of the dialog that sets up voice memories 1 to 4 of a K3 or Icom
 * radio: which are active, how long they last and how much they are shortened. Load takes a
 * snapshot and fills the controls, the click methods change the controls, and CommandOKClick
 * writes them to VoiceState and the settings, then redraws the key labels. PutBack restores the
 * snapshot, so Load must have run before it. Lengths come from the two calibrations: a timed one
 * with a start and a stop press, and an automatic one for the K3.
 */
#include "sending/AudioK3IcomMsg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "sending/RadioMemories.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

// Red is in the high byte, unlike a Win32 COLORREF, and the values are compared with what
// labels.Colour returns.
constexpr int kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlack = 0;
// The end of the scroll bar only; the label and the stored setting can hold a larger number.
constexpr int kMaxShortening = 900;

bool IsK3(const VoiceState& v, int r) { return r == 1 ? v.Radio1IsK3 : v.Radio2IsK3; }
bool IsIcom(const VoiceState& v, int r) { return r == 1 ? v.Radio1IsIcom : v.Radio2IsIcom; }

// Writes both flags together, so that a radio is never left marked as both types.
void SetType(VoiceState& v, int r, bool icom) {
    (r == 1 ? v.Radio1IsK3 : v.Radio2IsK3) = !icom;
    (r == 1 ? v.Radio1IsIcom : v.Radio2IsIcom) = icom;
}

// The number a label shows, as seconds.
double LabelSeconds(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

// Builds the key text from what each radio has active for memory m. With a K3 as radio 1, memory 2
// active there and nothing on radio 2, the name "CQ" gives "R1:K3 M2/R2:CQ".
std::string MemoryKeyCaption(const VoiceState& v, bool icom, int radio, int m, const std::string& name) {
    if (radio != 1 && radio != 2) return {};
    const std::string own = icom ? "Icom M" : "K3 M", other = icom ? "K3 M" : "Icom M";
    const std::string digit = std::to_string(m);
    const auto& sameType = icom ? v.IcomMsgActivated : v.K3MsgActivated;
    const auto& otherType = icom ? v.K3MsgActivated : v.IcomMsgActivated;
    const int o = 3 - radio;
    const std::string s = sameType(radio, m) ? own + digit : name;
    // The other radio may be of either type; an activation of this radio's type is looked at
    // first.
    const std::string p = sameType(o, m) ? own + digit : otherType(o, m) ? other + digit : name;
    // Neither radio uses a memory for this key, so it shows the plain name without the R1/R2
    // split.
    if (s == name && p == name) return name;
    const std::string& r1 = radio == 1 ? s : p;
    const std::string& r2 = radio == 1 ? p : s;
    return "R1:" + r1 + "/R2:" + r2;
}

AudioK3IcomMsgModel::AudioK3IcomMsgModel(AudioK3IcomMsgSeams seams) : x_(std::move(seams)) {
    for (int i = 0; i < 4; ++i) LabelMsgLength[static_cast<std::size_t>(i)].caption = "F" + std::to_string(i + 1);
}

// Any setting other than 1 counts as radio 2, which keeps the row index into the tables at 1 or 2.
int AudioK3IcomMsgModel::Radio() const { return x_.st.voice.MsgSetupRadio == 1 ? 1 : 2; }

// Starts the dialog for the current radio. The snapshot must come first, before any control is
// touched, since PutBack later writes it over both radios.
void AudioK3IcomMsgModel::Load() {
    ProgramState& st = x_.st;
    VoiceState& v = st.voice;
    // The activations and lengths as they stand, for Cancel.
    for (int r = 1; r <= 2; ++r)
        for (int m = 1; m <= 4; ++m) {
            saved_.k3Activated[r - 1][m - 1] = v.K3MsgActivated(r, m);
            saved_.icomActivated[r - 1][m - 1] = v.IcomMsgActivated(r, m);
            saved_.k3Length[r - 1][m - 1] = st.settings.K3MsgLength(r, m);
            saved_.icomLength[r - 1][m - 1] = st.settings.IcomMsgLength(r, m);
        }
    // Each key's message name from its label, "Empty" for none.
    for (int m = 1; m <= 4; ++m) {
        const std::string& label = v.WavLabel[m - 1];
        // The name begins at the 16th character of the label; a label of 15 or fewer has no name.
        v.MsgName[m] = label.size() > 15 ? label.substr(15) : std::string();
        if (v.MsgName[m].empty()) v.MsgName[m] = "Empty";
        const int colour = x_.labels.Colour(m);
        // A green key ("Radio Not Logging") keeps its colour: black would move it to the transmitting radio.
        v.ButtonState[m].LabelColour = colour == kBlue ? "Blue" : colour == kRed ? "Red" : colour == kGreen ? "Green" : "Black";
        const std::string caption = x_.labels.Caption(m);
        // The repeat mark is kept apart as a number, because CommandOKClick writes new captions
        // and has to put the mark back in front.
        v.ButtonState[m].RepeatCount = caption.rfind("[3]", 0) == 0 ? 3 : caption.rfind("[6]", 0) == 0 ? 6 : 1;
    }
    const int r = Radio();
    LabelRadioNumber = "Message Setup for Radio " + std::to_string(r);
    CalibrationRunning = false;
    // The designed state first, then the radio's type as its option's click sets it.
    OptionRadioType = {};
    for (Check& c : CheckMsgActivate) c = Check{};
    for (Check& c : OptionMsgCalibrate) c = Check{};
    for (int i = 0; i < 4; ++i) LabelMsgLength[static_cast<std::size_t>(i)] = Label{"F" + std::to_string(i + 1), true};
    CommandK3AutoCalibrateEnabled = true;
    const bool k3 = IsK3(v, r), icom = !k3 && IsIcom(v, r);
    if (k3 || icom) {
        // The type comes before the boxes: it replaces the "F1" to "F4" captions with the stored
        // lengths, and SetBox then enables or disables each row.
        OptionRadioTypeClick(icom ? 1 : 0);
        for (int m = 1; m <= 4; ++m) SetBox(m - 1, icom ? v.IcomMsgActivated(r, m) : v.K3MsgActivated(r, m));
    } else {
        ShowShortening(0);
    }
    Changed();
}

bool AudioK3IcomMsgModel::SetUpRadio(int radio, bool open) {
    if (open && ((radio == 1 ? 1 : 2) == Radio() || AutoCalibrating)) return false;
    // Must come before Load, which takes a new snapshot: otherwise changes not confirmed with OK
    // would become the state that Cancel returns to.
    if (open) PutBack();
    x_.st.voice.MsgSetupRadio = static_cast<Int16>(radio);
    Load();
    return true;
}

// Shows the stored lengths of the chosen type, so changing the type replaces lengths that were
// measured but not yet confirmed with OK.
void AudioK3IcomMsgModel::ShowLengths(bool icom) {
    const int r = Radio();
    for (int m = 1; m <= 4; ++m)
        LabelMsgLength[static_cast<std::size_t>(m - 1)].caption =
            LengthLabel(icom ? x_.st.settings.IcomMsgLength(r, m) : x_.st.settings.K3MsgLength(r, m));
}

void AudioK3IcomMsgModel::ShowShortening(int adjustment) {
    // A stored value the bar cannot show: the bar goes to its end, the label keeps the number (and OK
    // stores the label's number unless the bar moves).
    VScrollShortenMsg = std::clamp(adjustment, 0, kMaxShortening);
    LabelShortenMsec = std::to_string(adjustment);
}

void AudioK3IcomMsgModel::OptionRadioTypeClick(int index) {
    VoiceState& v = x_.st.voice;
    const bool icom = index == 1;
    OptionRadioType[0].value = !icom;
    OptionRadioType[1].value = icom;
    CommandK3AutoCalibrateEnabled = !icom && !AutoCalibrating;
    // Takes effect without waiting for OK, because CommandMsgCalibrateClick reads the type from
    // VoiceState to choose how to play the memory.
    SetType(v, Radio(), icom);
    ShowLengths(icom);
    ShowShortening(icom ? x_.st.settings.IcomMsgLengthAdjustment : x_.st.settings.K3MsgLengthAdjustment);
    Changed();
}

void AudioK3IcomMsgModel::SetBox(int index, bool checked) {
    CheckMsgActivate[static_cast<std::size_t>(index)].value = checked;
    CheckMsgActivateClick(index, checked);
}

void AudioK3IcomMsgModel::CheckMsgActivateClick(int index, bool checked) {
    if (index < 0 || index > 4) return;
    CheckMsgActivate[static_cast<std::size_t>(index)].value = checked;
    // Index 4 is the box for all four memories and passes its tick to boxes 0 to 3; a click on a
    // single box leaves box 4 as it is.
    const int from = index == 4 ? 0 : index, to = index == 4 ? 3 : index;
    for (int i = from; i <= to; ++i) {
        const auto k = static_cast<std::size_t>(i);
        CheckMsgActivate[k].value = checked;
        OptionMsgCalibrate[k].enabled = checked;
        LabelMsgLength[k].enabled = checked;
    }
    Changed();
}

void AudioK3IcomMsgModel::OptionMsgCalibrateClick(int index) {
    if (index < 0 || index > 3) return;
    // Clears the other three, so at most one memory is chosen for calibration.
    for (int i = 0; i < 4; ++i) OptionMsgCalibrate[static_cast<std::size_t>(i)].value = i == index;
    Changed();
}

void AudioK3IcomMsgModel::VScrollShortenMsgChange(int value) {
    VScrollShortenMsg = std::clamp(value, 0, kMaxShortening);
    // Moving the bar replaces a number beyond its range, and OK then stores the bar's value.
    LabelShortenMsec = std::to_string(VScrollShortenMsg);
    Changed();
}

void AudioK3IcomMsgModel::CommandOKClick() {
    ProgramState& st = x_.st;
    VoiceState& v = st.voice;
    const int r = Radio();
    const bool k3 = OptionRadioType[0].value, icom = OptionRadioType[1].value;
    // Without a type there is no telling which family's tables to write, so nothing is stored and
    // the dialog stays open.
    if (!k3 && !icom) {
        x_.prompt.ShowMsgBox("You must first Specify Radio " + std::to_string(r) + " as either a K3 or Icom Radio",
                             MsgButtons::OK, MsgIcon::Critical, "Radio Not Specified");
        return;
    }
    // Lengths are the labels' tenths of a second, never beyond the 9.9 s a memory may be kept at.
    SetType(v, r, icom);
    auto& activated = icom ? v.IcomMsgActivated : v.K3MsgActivated;
    auto& lengths = icom ? st.settings.IcomMsgLength : st.settings.K3MsgLength;
    for (int m = 1; m <= 4; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        activated(r, m) = CheckMsgActivate[k].value;
        // A memory that is not ticked keeps the length stored earlier.
        if (CheckMsgActivate[k].value) {
            // Rounding matters because the cast to Int16 cuts off: a product a hair below 2300 for
            // "2.3" would otherwise become 2299.
            const double ms = std::nearbyint(LabelSeconds(LabelMsgLength[k].caption) * 1000.0);
            lengths(r, m) = static_cast<Int16>(std::clamp(ms, 0.0, static_cast<double>(kMaxMemoryMs)));
        }
        // MemoryKeyCaption reads the activation set just above, so this cannot move ahead of it.
        // Black and the missing repeat mark are provisional; the loop further down restores both.
        x_.labels.SetLabel(m, MemoryKeyCaption(v, icom, r, m, v.MsgName[m]), kBlack);
    }
    // The shortening typed, kept for the radio's family.
    const int shortening = std::atoi(LabelShortenMsec.c_str());
    (icom ? st.settings.IcomMsgLengthAdjustment : st.settings.K3MsgLengthAdjustment) =
        static_cast<Int16>(std::clamp(shortening, -32768, 32767));
    if (x_.saveSettings) x_.saveSettings();
    // Each memory's activation and length from its label.
    for (int m = 1; m <= 4; ++m) {
        const ButtonSnapshot& b = v.ButtonState[m];
        const int colour = b.LabelColour == "Red"     ? kRed
                           : b.LabelColour == "Blue"  ? kBlue
                           : b.LabelColour == "Green" ? kGreen
                                                      : kBlack;
        std::string caption = x_.labels.Caption(m);
        // Reads back the caption just set and adds the mark Load found, so a key repeated three
        // times becomes, for example, "[3]R1:K3 M1/R2:CQ".
        if (b.RepeatCount == 3 || b.RepeatCount == 6) caption = "[" + std::to_string(b.RepeatCount) + "]" + caption;
        x_.labels.SetLabel(m, caption, colour);
    }
    CalibrationRunning = false;
    if (x_.unload) x_.unload();
}

// Restores both radios and both types, not just the radio on show, since the snapshot covers them
// all.
void AudioK3IcomMsgModel::PutBack() {
    ProgramState& st = x_.st;
    VoiceState& v = st.voice;
    for (int r = 1; r <= 2; ++r)
        for (int m = 1; m <= 4; ++m) {
            v.K3MsgActivated(r, m) = saved_.k3Activated[r - 1][m - 1];
            v.IcomMsgActivated(r, m) = saved_.icomActivated[r - 1][m - 1];
            st.settings.K3MsgLength(r, m) = saved_.k3Length[r - 1][m - 1];
            st.settings.IcomMsgLength(r, m) = saved_.icomLength[r - 1][m - 1];
        }
}

void AudioK3IcomMsgModel::CommandCancelClick() {
    // A running auto calibration stops: the memory goes off the air and nothing it measured is kept.
    if (AutoCalibrating) calibrationCancelled_ = true;
    PutBack();
    CalibrationRunning = false;
    // During an auto calibration this runs inside the call to K3MsgAutoCalibrate, and
    // CommandK3AutoCalibrateClick still uses this object afterwards, so unload must not destroy
    // it.
    if (x_.unload) x_.unload();
}

// Ends the dialog without PutBack, so VoiceState and the settings stay as they are.
void AudioK3IcomMsgModel::CloseBox() {
    CalibrationRunning = false;
    if (x_.unload) x_.unload();
}

void AudioK3IcomMsgModel::CommandK3AutoCalibrateClick() {
    // One at a time: a second would take the first one's transmit report and store a wrong length.
    if (AutoCalibrating) return;
    VoiceState& v = x_.st.voice;
    v.K3CalibrateRadio = v.MsgSetupRadio;
    // A copy of the ticks, so that boxes clicked during the run do not change which memories are
    // measured.
    std::array<bool, 4> ticked{};
    for (int i = 0; i < 4; ++i) ticked[static_cast<std::size_t>(i)] = CheckMsgActivate[static_cast<std::size_t>(i)].value;
    AutoCalibrating = true;
    calibrationCancelled_ = false;
    CommandK3AutoCalibrateEnabled = false;
    Changed();
    // The code below takes the return as the end of the run. Until then progress arrives with m
    // from 1 to 4, and the second function reports whether Cancel was pressed.
    x_.memories.K3MsgAutoCalibrate(
        v.K3CalibrateRadio, ticked,
        [this](int m, const std::string& text) {
            LabelMsgLength[static_cast<std::size_t>(m - 1)].caption = text;
            Changed();
        },
        [this] { return calibrationCancelled_; });
    AutoCalibrating = false;
    // Asks for the type again, as it may have been changed to Icom during the run.
    CommandK3AutoCalibrateEnabled = !OptionRadioType[1].value;
    // Cancelled while it ran: what it measured before it saw the Cancel goes too.
    if (calibrationCancelled_) PutBack();
    Changed();
}

// Works as a stopwatch: the first press plays the chosen memory and notes the time, the second
// takes the time passed as its length. Without a chosen memory or type it does nothing.
void AudioK3IcomMsgModel::CommandMsgCalibrateClick() {
    const VoiceState& v = x_.st.voice;
    int option = -1;
    for (int i = 0; i < 4; ++i)
        if (OptionMsgCalibrate[static_cast<std::size_t>(i)].value) option = i;
    if (option < 0 || (!OptionRadioType[0].value && !OptionRadioType[1].value)) return;
    if (!CalibrationRunning) {
        // Remembered for the second press, since another memory may be chosen in between and the
        // time belongs to this one.
        CalibrationMsgNr = option + 1;
        const int r = v.MsgSetupRadio;
        // Stays true when neither branch below applies; nothing is played then, but the timing
        // still runs.
        bool started = true;
        CalibrationRunning = true;
        // Taken before the command is sent, so the time needed for sending counts as part of the
        // length.
        CalibrationStart = x_.clock.MonotonicMs();
        if ((r == 1 || r == 2) && IsK3(v, r))
            started = x_.memories.WriteK3(r, K3MessageCommands::kPlay[static_cast<std::size_t>(option)]);
        else if ((r == 1 || r == 2) && IsIcom(v, r))
            started = x_.memories.PlayIcomMessage(CalibrationMsgNr, false);
        // A start that sent nothing is no start: the next press starts again.
        if (!started) CalibrationRunning = false;
        Changed();
        return;
    }
    CalibrationRunning = false;
    CalibrationEnd = x_.clock.MonotonicMs();
    // A late second press cannot give more than kMaxMemoryMs. The result goes to the label only;
    // CommandOKClick stores it if the memory is ticked.
    const std::int64_t d = std::min<std::int64_t>(CalibrationEnd - CalibrationStart, kMaxMemoryMs);
    LabelMsgLength[static_cast<std::size_t>(CalibrationMsgNr - 1)].caption = LengthLabel(static_cast<int>(d));
    Changed();
}

}  // namespace zob
