// The preferences dialog's logic: every control's state, the tab change, the handlers that keep the
// controls consistent, the load from the program state and what OK stores. The dialog window renders
// this model and hands the operator's actions back to it.
//
// As in the window the program was first written for, setting a control's value from code runs that
// control's handler at once, nested, but only when the value really changes; the load and the
// interlocks rely on it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Types.h"
#include "preferences/PortDevices.h"
#include "preferences/SetupLayout.h"

namespace zob {

struct ProgramState;
struct BuildProfile;
class Prompt;

struct SetupControl {
    SetupControlDef def;
    bool visible = true;
    bool enabled = true;
    bool checked = false;  // check box ticked, option chosen
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;  // twips in the holder
    int value = 0, minimum = 0, maximum = 0;       // scroll bars
    std::vector<std::string> items;  // list entries
    int listIndex = -1;              // selected entry; -1 none
    std::string text;                // text box, or the edit field of an editable combo
    bool border = true;              // frames
    bool typed = false;              // the operator typed into an editable combo's field
    std::vector<std::string> notes;  // port lists: what each entry leads to, shown beside it
    std::vector<std::string> below;  // port lists: lines shown below the entries, not to be chosen
};

// What OK gives the running station at once: the Winkeyer's parameters (only while its port is open),
// the radios' poll intervals (polling is neither started nor stopped), the main window's voice boxes, a
// radio's CAT link stopped (false) or started (true) as the Radio/WK menu does it; and the radio details
// dialog for a radio and its type (1..14), shown modally. Every hook is given.
struct SetupStationHooks {
    SetupStationHooks(std::function<void()> winkeyLoadSettings,
                      std::function<void(Int16 radio1Ms, Int16 radio2Ms)> setPollIntervals,
                      std::function<void(bool call, bool exchange)> setVoiceBoxes,
                      std::function<void(int radio, int typeIndex)> showRigForm,
                      std::function<void(int radio, bool start)> radioLink);
    std::function<void()> winkeyLoadSettings;
    std::function<void(Int16 radio1Ms, Int16 radio2Ms)> setPollIntervals;
    std::function<void(bool call, bool exchange)> setVoiceBoxes;
    std::function<void(int radio, int typeIndex)> showRigForm;
    std::function<void(int radio, bool start)> radioLink;
};

// What OK needs of the program beyond the state. Every hook is given.
struct SetupServices {
    // saveSettings rewrites the settings file (without capturing the window places again) and reports
    // its own failure; driveMapped says whether devices.ini maps a backup drive letter to a folder;
    // closeWinkey closes the Winkeyer's port as Winkey/Close does.
    SetupServices(std::function<void()> saveSettings, std::function<bool(const std::string& drive)> driveMapped,
                  std::function<void()> closeWinkey, SetupStationHooks station);
    std::function<void()> saveSettings;
    std::function<bool(const std::string& drive)> driveMapped;
    std::function<void()> closeWinkey;
    SetupStationHooks station;
};

// The lists of ports the dialog offers in a build.
std::vector<std::string> ComPortNames(const BuildProfile& build);       // "[none]" and the serial ports
std::vector<std::string> KeyingPortNames(const BuildProfile& build);    // with the LPT pins and relays
std::vector<std::string> IcomVoicePortNames(const BuildProfile& build); // serial ports and relays

// The stored words of the key mappings, by list position.
inline constexpr const char* KeyMappingWords[5] = {"[none]", "backslash", "rightbracket", "uparrow", "All"};

class SetupModel {
  public:
    explicit SetupModel(const BuildProfile& build);

    bool Has(const std::string& key) const { return controls_.count(key) != 0; }
    SetupControl& Ctl(const std::string& key);
    const SetupControl& Ctl(const std::string& key) const;
    const std::vector<std::string>& Keys() const { return order_; }

    int SelectedTab() const { return selectedTab_; }
    // The tab change: frames of tab t visible and placed, every other tab's frames hidden.
    void SelectTab(int t);

    // Changes as the operator or the code makes them; each runs the control's handler on a real change.
    void SetChecked(const std::string& key, bool on);
    void ChooseOption(const std::string& group, int index);
    void SetScroll(const std::string& key, int value);
    void SelectItem(const std::string& key, int index);
    void SetText(const std::string& key, const std::string& text);
    // The operator types into an editable combo's field: no entry is selected any more.
    void TypeInCombo(const std::string& key, const std::string& text);
    // A check box clicked by the operator toggles.
    void Click(const std::string& key) { SetChecked(key, !Ctl(key).checked); }
    // The chosen element of an option group; -1 none.
    int ChosenOption(const std::string& group) const;

    // The dialog's load: copies the settings into the controls and opens on the first tab. It corrects
    // an out-of-range weight and radio swap delay in the state at once.
    void Load(ProgramState& s);

    // Each port list's entries with the devices they lead to, the serial ports no name reaches below
    // them; OK warns of a port changed in this opening whose device is missing.
    void ShowPortDevices(const PortDevices& devices);
    // The keys of the port lists of this build.
    std::vector<std::string> PortListKeys() const;
    // One click on a delay spin box: up (+1) or down (-1), through the spinner's handler.
    void StepDelay(int radio, int direction);

    // The "Details" buttons of the two radios.
    void Details(int radio, const SetupServices& services);
    // The "Select" button of the WAV folder: AudioPath changes at once.
    void PickWavFolder(ProgramState& s, Prompt& prompt);

    // OK: every check first, then every value into the state and the settings file. False when a check
    // failed (its message shown): the dialog stays open and nothing of it was taken.
    bool OK(ProgramState& s, Prompt& prompt, const SetupServices& services);

    // The text a decimal is shown in: plain notation, at most seven significant digits.
    static std::string DecimalText(double value);

  private:
    void Add(const SetupControlDef& def);
    void Enable(const std::string& key, bool on);
    void OnClick(const std::string& key);
    void OnScrollChange(const std::string& key);
    void OnOptionClick(const std::string& group, int index);
    // A click on the CW or SSB PTT box: the shared PTT controls and that mode's keyer-chip box follow.
    void ApplyPTTGroup(const std::string& clicked);
    // The keyer chip's PTT box of each mode in this build; the older build has one, for CW, and no SSB box.
    struct WinkeyPTTBoxes {
        const char* cw;
        const char* ssb;
    };
    WinkeyPTTBoxes WinkeyPTTBoxNames() const;
    void LoadGeneral(const ProgramState& s);
    void LoadTime(const ProgramState& s);
    void LoadCallLists(const ProgramState& s);
    void LoadEnterKey(const ProgramState& s);
    void LoadKeyMappings(const ProgramState& s);
    void LoadCW(ProgramState& s);
    void LoadPorts(const ProgramState& s);
    void LoadPTT(const ProgramState& s);
    void LoadDelays(const ProgramState& s);
    void LoadRadioTab(ProgramState& s);
    void LoadVoice(const ProgramState& s);
    void LoadRepeats(const ProgramState& s);
    void LoadWinkey(const ProgramState& s);
    void SelectByText(const std::string& key, const std::string& text, int fallback);
    void SelectByValue(const std::string& key, int value, const std::string& fallback);
    bool PortWarnings(const ProgramState& s, Prompt& prompt);
    void MissingPortWarnings(Prompt& prompt) const;
    std::string SelectedText(const std::string& key) const;

    const BuildProfile& build_;
    std::map<std::string, SetupControl> controls_;
    std::vector<std::string> order_;
    int selectedTab_ = 0;
    bool loading_ = false;
    // The stored time correction was beyond the bar's range: OK keeps it unless the bar is moved.
    bool timeBeyondBar_ = false;
    bool timeBarMoved_ = false;
    std::string storedBackUpDrive_;
    std::string loadedWavFolder_;
    // Stored values the bars cannot show: OK keeps them unless the bar is moved.
    std::map<std::string, bool> keptBeyondBar_;
    // The port lists' entries as loaded, and where they lead.
    std::map<std::string, int> loadedPorts_;
    std::optional<PortDevices> devices_;

  public:
    // The CW PTT delay spinners' memory (the dialog's own variables).
    Int16 LastR1Delay = 0, LastR2Delay = 0;
    bool SkipDelayChange = false;
    bool DelayStepBusy1 = false, DelayStepBusy2 = false;
};

}  // namespace zob
