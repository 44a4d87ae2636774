// The voice panel "DVK": nine message buttons (F1-F7, F11, F12) whose labels say by colour which radio
// a message is meant for and by a "[3]"/"[6]" mark how often it repeats; a popup changes both; WAV
// files and labels are assigned and kept in set-up files; Stop ends what plays; the progress of a
// radio's voice memory; the QSO-number test mode. The model holds what the window shows; the Qt
// window (sending/qt/Audio.h) renders it and forwards the events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Timer.h"
#include "sending/DVKSetupFile.h"
#include "sending/FunctionKeys.h"
#include "sending/RadioMemories.h"
#include "sending/VoicePanelAddOn.h"

namespace zob {

struct ProgramState;
class LogFormModel;
class RadioActions;
class KeyLines;
class Prompt;
class FileWriter;
class VoiceKeyer;
class MessageTurns;

// The radios' voice memories as the panel uses them, where the build has them.
class AudioMemorySeam {
  public:
    virtual ~AudioMemorySeam() = default;
    // Plays memory 1..4; with twoRadio false on the radio the button's label names.
    virtual void PlayK3Message(int memory, bool twoRadio) = 0;
    // The explanatory box of a key ("Must Calibrate K3 Message before playing").
    virtual void K3MsgBox(const std::string& key) = 0;
    // The K3/Icom message set-up dialog for radio 1 or 2, not modal.
    virtual void AudioK3IcomMsg(int radio) = 0;
};

struct AudioPanelControl {
    bool visible = true;
    bool enabled = true;
    std::string caption;  // UTF-8
    int colour = kDVKBlack;
    int left = 0, top = 0, width = 0, height = 0;  // twips
};
// Sets a control's place, in twips.
void Place(AudioPanelControl& c, int left, int top, int width, int height);

struct AudioSeams {
    ProgramState& st;
    Prompt& prompt;
    std::string title;
    TimerFactory& timers;
    RadioActions* station = nullptr;  // the receive command, radio polling, raw CAT writes
    KeyLines* lines = nullptr;
    VoiceKeyer* keyer = nullptr;  // MMControl1: the clip player
    FileWriter* files = nullptr;  // none: the real file system
    AudioMemorySeam* memories = nullptr;
    VoicePanelAddOn* addOn = nullptr;  // what the build adds to the panel; none: the plain panel
    LogFormModel* logForm = nullptr;  // the test mode's controls
    MessageTurns* turns = nullptr;  // the station's; none: a button's message starts at once
    // The Icom line's 50 ms pulse (Stop of an Icom memory).
    std::function<void()> pulseIcomDVK{};
    std::function<void()> render{};         // the window shows the model
    std::function<void()> renderLogForm{};  // the main window shows its model
    std::function<void()> focusTestBox{};   // the test mode's number box takes the focus
};

// What the panel drives, for a program that makes the panel before the station: given whole, once.
// The radio memories and the build's add-on are the build's own (none: the panel has none).
struct AudioStationLinks {
    AudioStationLinks(RadioActions& station, KeyLines& lines, VoiceKeyer& keyer,
                      FileWriter& files, LogFormModel& logForm, AudioMemorySeam* memories, VoicePanelAddOn* addOn,
                      std::function<void()> pulseIcomDVK, std::function<void()> renderLogForm,
                      std::function<void()> focusTestBox, MessageTurns& turns);
    RadioActions& station;
    KeyLines& lines;
    VoiceKeyer& keyer;
    FileWriter& files;
    LogFormModel& logForm;
    AudioMemorySeam* memories;
    VoicePanelAddOn* addOn;
    std::function<void()> pulseIcomDVK, renderLogForm, focusTestBox;
    MessageTurns& turns;  // a button's message goes out in its turn, as a function key's does
};

enum class AudioRadioItem { Radio1, Radio2, NotLogging, NoRadio };
enum class AudioPlayItem { Play1, Play3, Play6 };

class AudioModel : public VoicePanelSeam, public MemoryDisplay {
  public:
    explicit AudioModel(AudioSeams seams);

    // Audio_Form_Load: layout, "Empty" captions, memories reset, K3 commands.
    void Load();
    // Audio_Form_Unload: the player closes.
    void Unload();

    // A message button: its message (a radio's voice memory, the build's WAV message) goes out in its
    // turn, as a function key's does: the message being sent is cut first (its keying or sound
    // stopped, its radio released), and only then does this one start.
    void Button_Click(int i);
    void ButtonLabel_Click(int i) { Button_Click(i); }
    // The right mouse button on label i: the popup's ticks (the window then shows the popup).
    void ButtonLabel_RightClick(int i);
    void RadioItem_Click(AudioRadioItem item);
    void PlayItem_Click(AudioPlayItem item);
    // "Assign Sound Files" > F-n Key (button 0..8).
    void MenuButtonItem_Click(int button);
    // The label editor: Enter (13) or Esc (27) with the text it holds.
    void Text1_KeyPress(int key, const std::string& text);
    void CmdStop_Click();
    void MMControl1_StatusUpdate();
    void TimerK3MsgTime_Timer();
    void TimerIcomMsgTime_Timer();
    void menuQSONrTest_Click();
    void mnuRadioSetup_Click(int radio);
    void MenuOpenItem_Click();
    void MenuSaveItem_Click();

    // VoicePanelSeam: slots 1..9.
    std::string ButtonCaption(int slot) override;
    int ButtonColour(int slot) override;
    bool ClipPlaying() override;
    void StopClip() override;
    void ResetDisplay() override;
    // MemoryDisplay: a radio memory started; Label1 shows its length, the bar and its 50 ms timer run.
    void StartMemoryDisplay(bool icom, const std::string& lengthText, std::int32_t runMs) override;
    // The player started a clip of `lengthMs`: Label1 shows its length, the bar runs from 0 and the
    // player's status ticks come every 50 ms until it stops.
    void ClipStarted(std::int64_t lengthMs);

    // What the window shows.
    std::array<AudioPanelControl, kDVKButtons> Button{}, ButtonLabel{};
    AudioPanelControl Text1, CmdStop, ProgressBar1, lblNotPlaying, Label1, LabelBlue, LabelRed, LabelRightClick;
    int progressValue = 0;  // 0..100
    int popupTarget = 0;
    // Popup ticks.
    bool mnuLeftRadio = false, mnuRightRadio = false, mnuNoRadio = false;
    bool mnuPlay1 = false, mnuPlay3 = false, mnuPlay6 = false;
    // The player's status-event interval; events come only while a clip plays and it is above 0.
    int UpdateInterval = 0;
    bool loaded = false;

    // The station the panel drives, for a program that makes the panel before the station.
    void Connect(const AudioStationLinks& links);
    AudioSeams& Wiring() { return x_; }

    Timer& TimerK3MsgTime() { return *timerK3_; }
    Timer& StatusTimer() { return *timerStatus_; }
    Timer& TimerIcomMsgTime() { return *timerIcom_; }

  private:
    // Button i's message, in its turn.
    void StartButtonMessage(int i);
    void Render();
    // The player's status events every `ms` (UpdateInterval); 0 stops them.
    void StatusTicks(int ms);
    void MemoryProgress(bool k3);
    std::array<std::string, kDVKButtons> PathsUtf8() const;

    AudioSeams x_;
    std::unique_ptr<Timer> timerK3_, timerIcom_, timerStatus_;
    std::int32_t elapsed_[2] = {0, 0};  // K3, Icom
    std::int32_t run_[2] = {0, 0};      // what the bar runs against
};

}  // namespace zob
