// The K3/Icom message set-up of one radio ("K3/Icom Messages"): the radio's type, which of its four
// memories play for F1..F4, their lengths (timed by the K3 itself or by hand with Start/Stop) and a
// shortening. The model holds the window's controls as plain values and runs their handlers; the Qt
// dialog only shows it. OK rewrites the voice panel's key labels for both radios ("R1:K3 M2/R2:Icom
// M2") and saves the lengths.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zob {

struct ProgramState;
struct VoiceState;
class Prompt;
class Clock;
class RadioMemories;

// The voice panel's key labels F1..F4 (ButtonLabel 0..3) as the set-up reads and rewrites them.
class KeyLabelSeam {
  public:
    virtual ~KeyLabelSeam() = default;
    virtual std::string Caption(int key) = 0;  // key 1..4
    virtual int Colour(int key) = 0;           // 0xRRGGBB
    virtual void SetLabel(int key, const std::string& caption, int colour) = 0;
};

// The caption of key Fm after radio `radio` was set up as a K3 (icom false) or an Icom: each radio's
// memory of the set-up type, else of the other type (the other radio only), else the key's message
// name; the name alone when neither radio plays a memory there. Empty for a radio other than 1 or 2
// (the caption stays as it is).
std::string MemoryKeyCaption(const VoiceState& v, bool icom, int radio, int m, const std::string& name);

struct AudioK3IcomMsgSeams {
    ProgramState& st;
    Prompt& prompt;
    Clock& clock;
    RadioMemories& memories;
    KeyLabelSeam& labels;
    std::function<void()> saveSettings;
    std::function<void()> unload;  // the window goes
};

class AudioK3IcomMsgModel {
  public:
    struct Check {
        bool value = false;
        bool enabled = true;
    };
    struct Label {
        std::string caption;
        bool enabled = true;
    };

    explicit AudioK3IcomMsgModel(AudioK3IcomMsgSeams seams);

    void Load();
    // "Radio 1/2 Setup": loads the set-up of `radio` (MsgSetupRadio). With the window `open` on the
    // other radio, that set-up is dropped as Cancel drops it and the window loads for `radio`; while
    // the auto calibration waits inside the window it stays as it is. True when it loaded.
    bool SetUpRadio(int radio, bool open);
    void OptionRadioTypeClick(int index);               // 0 "K3", 1 "Icom"
    void CheckMsgActivateClick(int index, bool checked);  // 0..3 "F1".."F4", 4 "All"
    void OptionMsgCalibrateClick(int index);            // 0..3
    void VScrollShortenMsgChange(int value);            // 0..900
    void CommandOKClick();
    void CommandCancelClick();
    void CommandK3AutoCalibrateClick();
    void CommandMsgCalibrateClick();  // "Start/Stop"
    // The close box: the window goes, nothing is stored or put back, a manual timing is dropped.
    void CloseBox();

    // Controls.
    std::string LabelRadioNumber = "Msg Setup for Radio  # __";
    std::array<Check, 2> OptionRadioType;
    std::array<Check, 5> CheckMsgActivate;
    std::array<Check, 4> OptionMsgCalibrate;
    std::array<Label, 4> LabelMsgLength;
    bool CommandK3AutoCalibrateEnabled = true;
    int VScrollShortenMsg = 0;
    std::string LabelShortenMsec = "Msec";
    // Called after every handler that changed the controls, so the window shows them.
    std::function<void()> onChanged;

    bool CalibrationRunning = false;
    // "K3 Auto Calibrate" is timing the memories (its click handler waits meanwhile).
    bool AutoCalibrating = false;

  private:
    void PutBack();  // the flags and lengths as they were at load
    int Radio() const;
    void ShowLengths(bool icom);
    void ShowShortening(int adjustment);
    void SetBox(int index, bool checked);
    void Changed() {
        if (onChanged) onChanged();
    }

    AudioK3IcomMsgSeams x_;
    std::int64_t CalibrationStart = 0, CalibrationEnd = 0;
    int CalibrationMsgNr = 0;
    bool calibrationCancelled_ = false;
    struct Saved {
        bool k3Activated[2][4], icomActivated[2][4];
        std::int16_t k3Length[2][4], icomLength[2][4];
    } saved_{};
};

}  // namespace zob
