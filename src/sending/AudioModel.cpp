/*
 * Turns clicks, popup choices, file dialogs and timer ticks of the voice panel into changes of its
 * control values and of the shared VoiceState, then asks the window to redraw. Two kinds of sound
 * are followed separately: a clip of the player, through the status timer, and a radio's voice
 * memory, through one timer for the K3 and one for the Icom. Both show on the same bar and length
 * label. The label captions and colours are working data as well as display: the colour chooses
 * the radio, the caption's mark holds the repeats, and saving reads both back. Load must have run
 * before captions mean anything, so the calls from outside that read the panel run it when needed.
 */
#include "sending/AudioModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/AtomicFile.h"
#include "base/Required.h"
#include "base/TextFile.h"
#include "entry/StationActions.h"
#include "platform/Prompt.h"
#include "sending/KeyLines.h"
#include "sending/MessageTurns.h"
#include "sending/VoiceKeyer.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kEnter = 13;
constexpr int kEsc = 27;
// Counted from 0 here, while the memories are numbered from 1: Load copies entry m - 1 to
// K3MsgCmd[m].
constexpr const char* kK3Cmds[] = {"swt21;", "swt31;", "swt35;", "swt39;"};
// File dialogs match these in any letter case, as the names were made on another system.
constexpr const char* kWavFilter = "WAV files (*.[Ww][Aa][Vv])";
constexpr const char* kDVKFilter = "DVK logs (*.[Dd][Vv][Kk])";
constexpr const char* kAllFilter = "All files (*)";

// Only the last three characters are compared, in upper case, so "field.dvk" and "FIELD.DVK" both
// pass. The size check comes first because substr with a start before the name's beginning would
// throw.
bool HasDVKExtension(const std::string& name) {
    if (name.size() < 3) return false;
    std::string ext = name.substr(name.size() - 3);
    // The cast to unsigned char is needed: toupper is undefined for negative values, which the
    // bytes of a UTF-8 name can be where char is signed.
    for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return ext == "DVK";
}

// A set-up file chosen in the save or the open dialog, kept as the dialog's last name; none when the
// dialog is cancelled or the name lacks the DVK extension, which a message says.
std::optional<std::string> ChooseSetupFile(const AudioSeams& x, bool save) {
    FileDialogRequest request;
    request.title = save ? "Save Setup File As" : "Open Existing Setup File";
    request.filters = {kDVKFilter, kAllFilter};
    request.defaultSuffix = "DVK";
    const std::optional<std::string> chosen =
        save ? x.prompt.SaveFileDialog(request) : x.prompt.OpenFileDialog(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    // Stored before the extension is checked, so a refused name is kept as the last name too.
    x.st.voice.DialogFileName = *chosen;
    if (!HasDVKExtension(*chosen)) {
        x.prompt.ShowMsgBox(std::string(save ? "Output" : "Input") + " file must have the extension DVK",
                            MsgButtons::OK, MsgIcon::Critical, x.title);
        return std::nullopt;
    }
    return chosen;
}

}  // namespace

void Place(AudioPanelControl& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

// The tick handlers capture this, so the model must stay at its address for as long as its timers
// can tick.
AudioModel::AudioModel(AudioSeams seams)
    : x_(std::move(seams)),
      timerK3_(x_.timers.CreateTimer()),
      timerIcom_(x_.timers.CreateTimer()),
      timerStatus_(x_.timers.CreateTimer()) {
    timerK3_->onTick = [this] { TimerK3MsgTime_Timer(); };
    timerIcom_->onTick = [this] { TimerIcomMsgTime_Timer(); };
    timerStatus_->onTick = [this] {
        // A tick that arrives after the interval was set to 0 is ignored.
        if (UpdateInterval > 0) MMControl1_StatusUpdate();
    };
}

AudioStationLinks::AudioStationLinks(RadioActions& station, KeyLines& lines, VoiceKeyer& keyer,
                                     FileWriter& files, LogFormModel& logForm, AudioMemorySeam* memories,
                                     VoicePanelAddOn* addOn, std::function<void()> pulseIcomDVK,
                                     std::function<void()> renderLogForm, std::function<void()> focusTestBox,
                                     MessageTurns& turns)
    : station(station),
      lines(lines),
      keyer(keyer),
      files(files),
      logForm(logForm),
      memories(memories),
      addOn(addOn),
      pulseIcomDVK(Required(std::move(pulseIcomDVK), "the Icom line's pulse")),
      renderLogForm(Required(std::move(renderLogForm), "the main window's render")),
      focusTestBox(Required(std::move(focusTestBox), "the test mode's number box")),
      turns(turns) {}

// Keeps the addresses of the linked objects and copies of the callbacks. The links struct may go
// afterwards, but the station's objects must outlive the model's use of them. Until this call a
// pointer not given in the seams is null, which is why the handlers test each one before use.
void AudioModel::Connect(const AudioStationLinks& links) {
    x_.station = &links.station;
    x_.lines = &links.lines;
    x_.keyer = &links.keyer;
    x_.files = &links.files;
    x_.logForm = &links.logForm;
    x_.memories = links.memories;
    x_.addOn = links.addOn;
    x_.pulseIcomDVK = links.pulseIcomDVK;
    x_.renderLogForm = links.renderLogForm;
    x_.focusTestBox = links.focusTestBox;
    x_.turns = &links.turns;
}

void AudioModel::StatusTicks(int ms) {
    UpdateInterval = ms;
    if (ms > 0) {
        timerStatus_->SetInterval(ms);
        timerStatus_->Start();
    } else {
        timerStatus_->Stop();
    }
}

// The elapsed count is zeroed before the ticks start, so the first tick counts from the beginning
// of this clip. The length shows with one decimal: 12340 ms gives "12.3s".
void AudioModel::ClipStarted(std::int64_t lengthMs) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(lengthMs) / 1000.0);
    Label1.caption = text;
    lblNotPlaying.visible = false;
    ProgressBar1.visible = true;
    progressValue = 0;
    x_.st.voice.DVKElapsedMs = 0;
    StatusTicks(50);
    Render();
}

void AudioModel::Render() {
    if (x_.render) x_.render();
}

// Puts the panel back to its starting state, so captions, colour legend, message names and the
// activation flags of both radios are overwritten. Call it again only where losing them is
// intended.
void AudioModel::Load() {
    VoiceState& v = x_.st.voice;
    for (int i = 0; i < kDVKButtons; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Rows are 280 twips apart. The last button (i = 8) starts at 2540 and ends at 2790, just
        // above Stop at 2820; another row or a larger step would run into it.
        Place(Button[k], 25, 300 + 280 * i, 400, 250);
        Button[k].caption = kDVKKeyNames[k];
        Place(ButtonLabel[k], 475, 330 + 280 * i, 3000, 250);
        ButtonLabel[k].caption = "Empty";
    }
    Text1.visible = false;
    Place(CmdStop, 500, 2820, 700, 300);
    CmdStop.caption = "&Stop";
    Place(ProgressBar1, 50, 25, 1000, 195);
    ProgressBar1.visible = false;
    progressValue = 0;
    // Wider than the 1000 twips of the bar it stands in for, so that the caption shows whole.
    Place(lblNotPlaying, 50, 25, 1300, 195);
    lblNotPlaying.caption = "[Not Playing]";
    lblNotPlaying.visible = true;
    Place(Label1, 1100, 80, 2000, 195);
    Label1.caption.clear();
    Place(LabelBlue, 350, 3150, 2000, 195);
    LabelBlue.caption = "Blue - Radio 1";
    LabelBlue.colour = kDVKBlue;
    Place(LabelRed, 350, 3350, 2000, 195);
    LabelRed.caption = "Red - Radio 2";
    LabelRed.colour = kDVKRed;
    Place(LabelRightClick, 30, 3550, 2500, 195);
    LabelRightClick.caption = "(Right Click to Change)";
    for (int m = 1; m <= 4; ++m) {
        v.MsgName[m] = "Empty";
        v.K3MsgCmd[m] = kK3Cmds[m - 1];
        for (int r = 1; r <= 2; ++r) {
            v.K3MsgActivated(r, m) = false;
            v.IcomMsgActivated(r, m) = false;
        }
    }
    // Set before the add-on is told, so that an add-on asking for a caption from PanelLoaded finds
    // the panel loaded and does not start Load again.
    loaded = true;
    if (x_.addOn) x_.addOn->PanelLoaded();
    Render();
}

// Clearing loaded means that the next request for a caption, a colour or the clip's state runs
// Load again, with the reset that brings.
void AudioModel::Unload() {
    if (x_.keyer) x_.keyer->ClosePlayer();
    timerK3_->Stop();
    timerIcom_->Stop();
    loaded = false;
}

void AudioModel::Button_Click(int i) {
    if (x_.turns)
        x_.turns->Run([this, i] { StartButtonMessage(i); });
    else
        StartButtonMessage(i);
}

// The add-on is asked first, and when it returns true the click is dealt with. Otherwise only
// buttons 0 to 3 go on, as memories 1 to 4. The label's colour picks the radio: a red label on
// button 1 plays memory 2 on radio 2, while a label neither blue nor red uses the transmitting
// radio. A memory that is not activated is passed over silently.
void AudioModel::StartButtonMessage(int i) {
    ProgramState& st = x_.st;
    VoiceState& v = st.voice;
    if (x_.addOn && x_.addOn->ButtonClick(i)) return;
    if (i < 0 || i > 3) return;
    const int m = i + 1;
    v.K3MsgNr = static_cast<Int16>(m);
    const int colour = ButtonLabel[static_cast<std::size_t>(i)].colour;
    const int r = colour == kDVKBlue ? 1 : colour == kDVKRed ? 2 : st.radio.TXRadio;
    if (r != 1 && r != 2) return;
    if (!v.K3MsgActivated(r, m)) return;
    // A stored length below 300 counts as not calibrated: the operator gets the box and nothing is
    // played.
    if (st.settings.K3MsgLength(r, m) < 300) {
        if (x_.memories) x_.memories->K3MsgBox("Must Calibrate K3 Message before playing");
        return;
    }
    if (x_.memories) x_.memories->PlayK3Message(m, false);
}

// Remembers the label in popupTarget, which RadioItem_Click and PlayItem_Click then change;
// neither takes an index of its own. The range check here is what keeps their array access valid.
void AudioModel::ButtonLabel_RightClick(int i) {
    if (i < 0 || i >= kDVKButtons) return;
    popupTarget = i;
    const AudioPanelControl& l = ButtonLabel[static_cast<std::size_t>(i)];
    mnuLeftRadio = l.colour == kDVKBlue;
    mnuRightRadio = l.colour == kDVKRed;
    // Green and black labels both tick this item, since it means only that the colour is neither
    // blue nor red.
    mnuNoRadio = !mnuLeftRadio && !mnuRightRadio;
    const std::string_view mark = RepeatMark(l.caption);
    mnuPlay3 = mark == "[3]";
    mnuPlay6 = mark == "[6]";
    mnuPlay1 = mark.empty();
}

void AudioModel::RadioItem_Click(AudioRadioItem item) {
    // The order must match AudioRadioItem, whose value is the index: NotLogging gives green and
    // NoRadio black.
    static constexpr int kColours[] = {kDVKBlue, kDVKRed, kDVKGreen, kDVKBlack};
    ButtonLabel[static_cast<std::size_t>(popupTarget)].colour = kColours[static_cast<int>(item)];
    Render();
}

void AudioModel::PlayItem_Click(AudioPlayItem item) {
    std::string& caption = ButtonLabel[static_cast<std::size_t>(popupTarget)].caption;
    // The bare text is copied out before the caption is replaced, so marks never pile up: "[3]CQ"
    // set to six plays becomes "[6]CQ", and set to one play "CQ".
    const std::string text(CaptionText(caption));
    caption = (item == AudioPlayItem::Play3 ? "[3]" : item == AudioPlayItem::Play6 ? "[6]" : "") + text;
    Render();
}

// The first half of an assignment: the path is stored as soon as a file is chosen, and the label
// follows when Text1_KeyPress closes the editor. WavButton carries the button number from here to
// there. A cancelled dialog leaves path and label as they were.
void AudioModel::MenuButtonItem_Click(int b) {
    if (b < 0 || b >= kDVKButtons) return;
    VoiceState& v = x_.st.voice;
    v.WavButton = static_cast<Int16>(b);
    FileDialogRequest request;
    request.title = "Choose a .WAV file";
    request.initialDir = v.WavDir[b];
    request.initialName = v.WavName[b];
    request.filters = {kWavFilter, kAllFilter};
    request.defaultSuffix = "WAV";
    const std::optional<std::string> chosen = x_.prompt.OpenFileDialog(request);
    if (!chosen || chosen->empty()) return;
    v.WavPath[b] = *chosen;
    // The editor shows the label's text alone; colour and mark stay as the label has them.
    Text1.visible = true;
    // Uses the same 280 twip step as the rows in Load, so the editor lies over the label being
    // edited: for b = 2 its top is 840, with the label's at 890.
    Place(Text1, 430, 280 * (b + 1), 1000, 300);
    Text1.caption = std::string(CaptionText(ButtonLabel[static_cast<std::size_t>(b)].caption));
    Render();
}

// Enter and Esc do the same thing: both store the text and close the editor. Other keys change
// nothing here.
void AudioModel::Text1_KeyPress(int key, const std::string& text) {
    if (key != kEnter && key != kEsc) return;
    VoiceState& v = x_.st.voice;
    const int b = v.WavButton;
    if (b < 0 || b >= kDVKButtons) return;
    AudioPanelControl& label = ButtonLabel[static_cast<std::size_t>(b)];
    // Built while the label still has its old caption, whose repeat mark goes into the call
    // together with the colour. The next line then changes only the text: "[3]Empty" edited to
    // "CQ" becomes "[3]CQ".
    v.WavLabel[b] = EditedLabelRecord({label.caption, label.colour}, text);
    label.caption = std::string(RepeatMark(label.caption)) + text;
    Text1.visible = false;
    Text1.caption = text;
    Render();
}

// Changes the display only. Timers and playing flags stay as they are, so a caller that ends a
// sound must see to those itself.
void AudioModel::ResetDisplay() {
    progressValue = 0;
    ProgressBar1.visible = false;
    lblNotPlaying.visible = true;
    Label1.caption.clear();
    Render();
}

// Handles one of three cases, in this order: a radio memory is playing, a spoken call is pending,
// or else the clip player is stopped. The first two return early, so the player and the add-on are
// not touched directly there.
void AudioModel::CmdStop_Click() {
    ProgramState& st = x_.st;
    VoiceState& v = st.voice;
    if (v.K3MsgPlaying || v.IcomMsgPlaying) {
        // As Esc: a K3's stop goes to the radio the memory was started on.
        ResetDisplay();
        StopPlayingMemory(st, x_.station, x_.lines, x_.pulseIcomDVK);
        timerK3_->Stop();
        timerIcom_->Stop();
        return;
    }
    if (v.DVKCallExchPending) {
        // A spoken call stops as Esc stops it: the list's own loop cuts the sound and releases.
        v.DVKStop = true;
        return;
    }
    // The sound stops, then the message that keyed its lines releases them (see ReleaseVoiceLines).
    StatusTicks(0);
    if (x_.keyer) x_.keyer->StopSound();
    if (x_.addOn) x_.addOn->EndMessage();
    ResetDisplay();
}

// Runs on each status tick. The first tick that finds the player silent ends the clip: it resets
// the display, stops the ticks and tells the add-on that the message is over.
void AudioModel::MMControl1_StatusUpdate() {
    VoiceState& v = x_.st.voice;
    if (!ClipPlaying()) {
        ResetDisplay();
        StatusTicks(0);
        if (x_.addOn) x_.addOn->EndMessage();
        return;
    }
    v.DVKElapsedMs += 55;
    const std::int64_t length = x_.keyer ? x_.keyer->SoundLengthMs() : 0;
    // Without a known length there is nothing to divide by, so the bar stays put while the elapsed
    // time goes on counting.
    if (length <= 0) return;
    const double p = std::nearbyint(v.DVKElapsedMs / static_cast<double>(length) * 100);
    // The bar jumps to full from 95 percent. With a 2000 ms clip and 55 added per tick, tick 34
    // gives 1870 ms and shows 94, and tick 35 gives 1925 ms, which rounds to 96 and shows 100.
    progressValue = p >= 0.95 * 100 ? 100 : static_cast<int>(p);
    Render();
}

// One tick of a memory's progress, for the K3 or the Icom. The end is judged by elapsed time
// against the run time given to StartMemoryDisplay; the radio is not asked. Reaching the end
// percentage also clears the playing flag, so other code that reads the flag depends on this
// timer.
void AudioModel::MemoryProgress(bool k3) {
    VoiceState& v = x_.st.voice;
    Timer& timer = k3 ? *timerK3_ : *timerIcom_;
    if (!(k3 ? v.K3MsgPlaying : v.IcomMsgPlaying)) {
        // Stopped meanwhile (Esc, Stop): the display was reset there.
        timer.Stop();
        return;
    }
    // Counted here in 32 bits (a memory may run past 32 s); the state's 16-bit count, which the player
    // zeroes at each start, follows it up to its limit.
    Int16& shared = k3 ? v.K3MsgElapsedMs : v.IcomMsgElapsedMs;
    std::int32_t& elapsed = elapsed_[k3 ? 0 : 1];
    // A shared count of 0 is the sign of a new start, so the wide count restarts with it.
    if (shared == 0) elapsed = 0;
    elapsed += timer.Interval();
    // Held to at least 1, so that a running count is never taken for a new start, and to at most
    // 32767, the limit of 16 bits: at 40000 ms the shared count stays at 32767 while the
    // percentage still uses 40000.
    shared = static_cast<Int16>(std::min<std::int32_t>(std::max(elapsed, 1), 32767));
    // A memory of 100 ms or less (one never measured) ends at the first tick.
    const std::int32_t against = run_[k3 ? 0 : 1];
    double p = 100;
    if (against > 100) p = std::nearbyint(static_cast<double>(elapsed) / against * 100);
    if (p >= kMemoryDisplayEndPercent) {
        timer.Stop();
        lblNotPlaying.visible = true;
        ProgressBar1.visible = false;
        (k3 ? v.K3MsgPlaying : v.IcomMsgPlaying) = false;
        Label1.caption.clear();
    } else {
        progressValue = static_cast<int>(p);
    }
    Render();
}

// Does not set the playing flag. The caller must have it set by the first tick, 50 ms later, or
// MemoryProgress takes the memory for stopped and ends the timer.
void AudioModel::StartMemoryDisplay(bool icom, const std::string& lengthText, std::int32_t runMs) {
    elapsed_[icom ? 1 : 0] = 0;
    run_[icom ? 1 : 0] = runMs;
    (icom ? x_.st.voice.IcomMsgElapsedMs : x_.st.voice.K3MsgElapsedMs) = 0;
    Label1.caption = lengthText;
    lblNotPlaying.visible = false;
    ProgressBar1.visible = true;
    progressValue = 0;
    Timer& timer = icom ? *timerIcom_ : *timerK3_;
    timer.SetInterval(50);
    timer.Start();
    Render();
}

void AudioModel::TimerK3MsgTime_Timer() { MemoryProgress(true); }
void AudioModel::TimerIcomMsgTime_Timer() { MemoryProgress(false); }

void AudioModel::menuQSONrTest_Click() {
    x_.st.voice.DVKTestMode = true;
    if (!x_.logForm) return;
    LogFormModel& f = *x_.logForm;
    auto place = [](ControlState& c, int left, int top, int width, int height) {
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
        c.visible = true;
        c.enabled = true;
    };
    place(f.DVKTestLabel, 500, 2400, 1800, 400);
    f.DVKTestLabel.caption = "DVK test mode. Enter QSO number:";
    place(f.DVKTestBox, 2450, 2400, 800, 400);
    f.DVKTestBox.caption.clear();
    place(f.DVKTestButton, 3600, 2430, 1500, 300);
    f.DVKTestButton.caption = "Quit Test Mode";
    // Drawn before the focus is moved, so that the number box is already showing when it takes it.
    if (x_.renderLogForm) x_.renderLogForm();
    if (x_.focusTestBox) x_.focusTestBox();
}

void AudioModel::mnuRadioSetup_Click(int radio) {
    // The window takes MsgSetupRadio when it loads: an open set-up of the other radio may keep it.
    if (x_.memories) x_.memories->AudioK3IcomMsg(radio);
}

// Nothing changes in the panel until the file has been read; a cancelled dialog or a failed read
// leaves the labels and paths as they were. Buttons beyond the pairs in the file keep what they
// had.
void AudioModel::MenuOpenItem_Click() {
    VoiceState& v = x_.st.voice;
    const std::optional<std::string> chosen = ChooseSetupFile(x_, false);
    if (!chosen) return;
    int errnum = 0;
    const std::optional<std::string> bytes = ReadWholeFile(*chosen, errnum);
    if (!bytes) {
        x_.prompt.ShowMsgBox("The set-up file " + *chosen + " cannot be read: " + std::strerror(errnum) + ".",
                             MsgButtons::OK, MsgIcon::Critical, x_.title);
        return;
    }
    const std::vector<std::string> values = ReadDVKValues(*bytes);
    // The values alternate path and label, and an odd count is rounded up: five values make three
    // pairs, the last with a path only, whose button keeps its earlier label record.
    const int pairs = static_cast<int>((values.size() + 1) / 2);
    for (int k = 0; k < pairs; ++k) {
        v.WavPath[k] = values[static_cast<std::size_t>(2 * k)];
        if (static_cast<std::size_t>(2 * k + 1) < values.size()) v.WavLabel[k] = values[static_cast<std::size_t>(2 * k + 1)];
        if (!v.WavPath[k].empty()) SplitWavPath(v.WavPath[k], v.WavDir[k], v.WavName[k]);
        v.WavLabel[k] = WithPrefix(v.WavLabel[k]);
        const DVKFace face = FaceOfRecord(v.WavLabel[k]);
        ButtonLabel[static_cast<std::size_t>(k)].caption = face.caption;
        ButtonLabel[static_cast<std::size_t>(k)].colour = face.colour;
    }
    // Runs for all four memories, including those the file had no pair for, so the prefix is
    // applied here again.
    for (int m = 1; m <= 4; ++m) v.MsgName[m] = RecordText(WithPrefix(v.WavLabel[m - 1]));
    Render();
}

// The text is built and checked before the overwrite question, so a set-up that cannot be written
// never gets that far.
void AudioModel::MenuSaveItem_Click() {
    VoiceState& v = x_.st.voice;
    const std::optional<std::string> chosen = ChooseSetupFile(x_, true);
    if (!chosen) return;
    std::array<std::string, kDVKButtons> paths{}, records{};
    for (int k = 0; k < kDVKButtons; ++k) {
        const AudioPanelControl& l = ButtonLabel[static_cast<std::size_t>(k)];
        paths[static_cast<std::size_t>(k)] = v.WavPath[k];
        // Taken from the label as shown, not from WavLabel: the popup changes only the shown
        // colour and mark, and these would be lost otherwise.
        records[static_cast<std::size_t>(k)] = SavedLabelRecord({l.caption, l.colour});
    }
    const DVKText text = DVKSetupText(paths, records);
    if (!text.error.empty()) {
        x_.prompt.ShowMsgBox(text.error, MsgButtons::OK, MsgIcon::Critical, x_.title);
        return;
    }
    std::error_code ec;
    // This form of exists reports through ec instead of throwing. On an error it returns false, so
    // no question is asked and the write itself reports what is wrong.
    if (std::filesystem::exists(*chosen, ec)) {
        const MsgResult r = x_.prompt.ShowMsgBox(
            "The selected output file " + *chosen + " already exists." + " OK to overwrite it?", MsgButtons::OKCancel,
            MsgIcon::Exclamation, x_.title, MsgResult::Cancel);
        if (r != MsgResult::OK) return;
    }
    // Written whole: a failure leaves the old file as it was.
    const IoResult w = WriteFileAtomically(*chosen, text.bytes, x_.files ? *x_.files : RealFiles());
    if (!w.ok)
        x_.prompt.ShowMsgBox(w.error.Describe(), MsgButtons::OK, MsgIcon::Critical, x_.title);
}

// Slots count from 1 and the array from 0, so slot 9 reads entry 8. A slot outside the range gives
// an empty caption.
std::string AudioModel::ButtonCaption(int slot) {
    if (!loaded) Load();  // using the panel creates it, hidden
    return slot >= 1 && slot <= kDVKButtons ? ButtonLabel[static_cast<std::size_t>(slot - 1)].caption : std::string();
}

int AudioModel::ButtonColour(int slot) {
    if (!loaded) Load();  // using the panel creates it, hidden
    return slot >= 1 && slot <= kDVKButtons ? ButtonLabel[static_cast<std::size_t>(slot - 1)].colour : kDVKBlack;
}

bool AudioModel::ClipPlaying() {
    if (!loaded) Load();
    return x_.keyer && x_.keyer->Playing();
}

// Cuts the sound and its ticks only. Unlike CmdStop_Click it neither resets the display nor ends
// the add-on's message, and with the ticks stopped no later tick does so either; that is left to
// the caller.
void AudioModel::StopClip() {
    if (!loaded) Load();  // using the panel creates it, hidden
    StatusTicks(0);
    if (x_.keyer) x_.keyer->StopSound();
}

}  // namespace zob
