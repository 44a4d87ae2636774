#include "preferences/SetupModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "platform/Prompt.h"
#include "settings/BuildProfile.h"
#include "state/ProgramState.h"

namespace zob {
namespace {

struct ScrollRange {
    const char* name;
    int minimum, maximum, drawnAt;
};
// The scroll bars' ranges as the window was designed, and the value each is drawn with.
constexpr ScrollRange kScrollRanges[] = {
    {"ScrollR1Delay", -10, 15, 0},        {"ScrollR2Delay", -10, 15, 0},
    {"HScrollDVKOverlap", 0, 32767, 0},   {"HScrollSwapDelay", 50, 500, 50},
    {"TimeScroll", -12, 12, 8},           {"WeightScroll", 200, 450, 200},
    {"ScrollWKDashDotRatio", 20, 40, 20}, {"ScrollWKWeighting", -30, 30, -30},
    {"ScrollWKKeyComp", 0, 50, 0},        {"ScrollWKLeadTime", 0, 2500, 0},
    {"ScrollWKTailTime", 0, 2500, 0},     {"ScrollWKPotSpeedMin", 18, 27, 18},
    {"ScrollWKPotSpeedMax", 29, 50, 29},
};

// Check boxes that enable or disable the controls of their option.
struct Follower {
    const char* box;
    std::vector<const char*> controls;
};
const std::vector<Follower>& Followers() {
    static const std::vector<Follower> rows = {
        {"CheckCallCorrect", {"OptionCallCorrect(0)", "OptionCallCorrect(1)"}},
        {"CheckDVKMicSwitch", {"ComboDVKMicSwitchPort", "LabelDVKMicPort"}},
        {"CheckDVKMixed", {"CheckPrevious", "CheckCallMatch"}},
        {"CheckF9", {"ComboF9Port", "LabelF9Port"}},
        {"CheckLogandSendF5", {"LabelF5F6", "ComboF5F6"}},
        {"CheckSCP", {"OptionSCP(0)", "OptionSCP(1)", "OptionSCP(2)"}},
        {"OldCallsBox", {"SelectButton", "SaveButton"}},
        {"CWActivatebox",
         {"ComboCWPort", "OptionCWTo(0)", "OptionCWTo(1)", "OptionCWTo(2)", "ComboWinkeyPort", "CheckTypingOK",
          "Weightlabel", "WeightScroll", "Label3", "CheckSpeaker(0)", "CheckSpeaker(1)", "LabelSpeedChange",
          "ComboSpeedChange"}},
    };
    return rows;
}

// Boxes of a pair that exclude each other.
const std::map<std::string, std::string>& ExclusivePartners() {
    static const std::map<std::string, std::string> pairs = {
        {"CheckLatNorth", "CheckLatSouth"}, {"CheckLatSouth", "CheckLatNorth"},
        {"CheckLongEast", "CheckLongWest"}, {"CheckLongWest", "CheckLongEast"}};
    return pairs;
}

std::string IntText(int v) {
    return std::to_string(v);
}

// "#.##": at most two decimals, no trailing zeros, the point always there ("3.", "3.25", "3.3").
std::string WeightLabelText(int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value / 100.0);
    std::string t = buf;
    while (!t.empty() && t.back() == '0') t.pop_back();
    return t;
}

std::string DashDotText(int value) {
    std::string t = SetupModel::DecimalText(value / 10.0);
    if (t.size() == 1) t += ".0";
    return t;
}

// The label a scroll bar writes on every change of its value.
void WriteScrollLabel(SetupModel& m, const std::string& key, int v) {
    static const std::map<std::string, std::pair<const char*, std::function<std::string(int)>>> labels = {
        {"HScrollDVKOverlap", {"LabelDVKOverlap", [](int x) { return "Overlap (ms):  " + IntText(x); }}},
        {"HScrollSwapDelay", {"LabelSwapDelay", [](int x) { return "Swap Delay (ms):  " + IntText(x); }}},
        {"TimeScroll", {"TimeLabel", IntText}},
        {"WeightScroll", {"Weightlabel", WeightLabelText}},
        {"ScrollWKDashDotRatio", {"lblWKShowDashDotRatio", DashDotText}},
        {"ScrollWKWeighting", {"lblWKShowWeighting", IntText}},
        {"ScrollWKKeyComp", {"lblWKShowKeyComp", IntText}},
        {"ScrollWKLeadTime", {"LblWKShowLead", IntText}},
        {"ScrollWKTailTime", {"lblWKShowTail", IntText}},
        {"ScrollWKPotSpeedMin", {"LblWKShowMin", IntText}},
        {"ScrollWKPotSpeedMax", {"LblWKShowMax", IntText}},
    };
    auto it = labels.find(key);
    if (it != labels.end() && m.Has(it->second.first)) m.Ctl(it->second.first).caption = it->second.second(v);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A location box: empty is 0; otherwise the whole text must be a number, with "." or "," as its point.
std::optional<double> LocationValue(const std::string& typed) {
    std::string t = TrimBlanks(typed);
    if (t.empty()) return 0.0;
    bool digit = false, point = false;
    for (char& c : t) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            c = '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return NumericValue(t);
}

bool ValidOwnCall(const std::string& call) {
    if (call.size() > 12) return false;
    return std::all_of(call.begin(), call.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
    });
}

// Key mappings clash when both keys are on and they name the same key, or one takes all three.
bool KeyMappingsConflict(const std::string& k1, const std::string& k2) {
    if (k1 == k2 && k1 != "[none]") return true;
    if (k1 == "All" && k2 != "[none]") return true;
    if (k2 == "All" && k1 != "[none]") return true;
    return false;
}

}  // namespace

SetupModel::SetupModel(const BuildProfile& build) : build_(build) {
    for (const SetupControlDef& def : SetupLayout(build)) Add(def);
    for (const ScrollRange& r : kScrollRanges) {
        if (!Has(r.name)) continue;
        SetupControl& c = Ctl(r.name);
        c.minimum = r.minimum;
        c.maximum = r.maximum;
        c.value = r.drawnAt;
    }
    Ctl("ComboBackUp").items = {"[none]", "A", "B", "C", "D", "E", "F", "G", "H"};
    Ctl("ComboF5F6").items = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (const char* key : {"ComboKey1", "ComboKey2"})
        Ctl(key).items = {"[none]", " \\  Key", " ]   Key", "UP Arrow", "All 3"};
    for (const char* frame : {"FrameKeyMap", "FrameEnter"}) Ctl(frame).border = false;
    // Frames and the frameless controls of a tab are shown by the tab change alone.
    for (auto& [key, c] : controls_)
        if (c.def.parent.empty()) c.visible = false;
}

void SetupModel::Add(const SetupControlDef& def) {
    SetupControl c;
    c.def = def;
    c.caption = def.caption;
    c.left = def.left;
    c.top = def.top;
    c.width = def.width;
    c.height = def.height;
    const std::string key = def.Key();
    order_.push_back(key);
    controls_.emplace(key, std::move(c));
}

SetupControl& SetupModel::Ctl(const std::string& key) {
    auto it = controls_.find(key);
    if (it == controls_.end()) throw std::out_of_range("preferences control " + key);
    return it->second;
}

const SetupControl& SetupModel::Ctl(const std::string& key) const {
    auto it = controls_.find(key);
    if (it == controls_.end()) throw std::out_of_range("preferences control " + key);
    return it->second;
}

void SetupModel::SelectTab(int t) {
    if (t < 0 || t >= SetupTabCount) return;
    selectedTab_ = t;
    for (auto& [key, c] : controls_) {
        if (!c.def.parent.empty()) continue;
        c.visible = false;
    }
    for (auto& [key, c] : controls_) {
        if (c.def.tab != t) continue;
        // Placed and captioned every time its tab is shown.
        c.left = c.def.left;
        c.top = c.def.top;
        c.width = c.def.width;
        c.height = c.def.height;
        if (c.def.kind == SetupKind::Frame || c.def.kind == SetupKind::Label || c.def.kind == SetupKind::CheckBox ||
            c.def.kind == SetupKind::Option || c.def.kind == SetupKind::Button) {
            if (!c.def.caption.empty() || c.def.kind == SetupKind::Frame) c.caption = c.def.caption;
        }
        if (c.def.parent.empty()) c.visible = true;
    }
    if (t == 6 && Has("HScrollDVKOverlap")) {
        SetupControl& bar = Ctl("HScrollDVKOverlap");
        bar.minimum = 0;
        bar.maximum = 100;
        // The loaded value stays until the operator moves the bar.
    }
}

void SetupModel::Enable(const std::string& key, bool on) {
    if (Has(key)) Ctl(key).enabled = on;
}

void SetupModel::SetChecked(const std::string& key, bool on) {
    SetupControl& c = Ctl(key);
    if (c.checked == on) return;
    c.checked = on;
    OnClick(key);
}

void SetupModel::ChooseOption(const std::string& group, int index) {
    const std::string key = group + "(" + std::to_string(index) + ")";
    if (!Has(key) || Ctl(key).checked) return;
    for (auto& [k, c] : controls_)
        if (c.def.name == group && c.def.kind == SetupKind::Option) c.checked = false;
    Ctl(key).checked = true;
    OnOptionClick(group, index);
}

int SetupModel::ChosenOption(const std::string& group) const {
    for (const auto& [k, c] : controls_)
        if (c.def.name == group && c.def.kind == SetupKind::Option && c.checked) return c.def.index;
    return -1;
}

void SetupModel::SetScroll(const std::string& key, int value) {
    SetupControl& c = Ctl(key);
    value = std::clamp(value, c.minimum, c.maximum);
    if (c.value == value) return;
    c.value = value;
    if (!loading_ && key == "TimeScroll") timeBarMoved_ = true;
    OnScrollChange(key);
}

void SetupModel::SelectItem(const std::string& key, int index) {
    SetupControl& c = Ctl(key);
    if (index < -1 || index >= static_cast<int>(c.items.size())) index = -1;
    c.listIndex = index;
    c.typed = false;
    c.text = index >= 0 ? c.items[static_cast<std::size_t>(index)] : std::string();
}

void SetupModel::SetText(const std::string& key, const std::string& text) {
    Ctl(key).text = text;
}

void SetupModel::TypeInCombo(const std::string& key, const std::string& text) {
    SetupControl& c = Ctl(key);
    c.text = text;
    c.typed = true;
    c.listIndex = -1;
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i] == text) c.listIndex = static_cast<int>(i);
}

void SetupModel::OnClick(const std::string& key) {
    for (const Follower& f : Followers()) {
        if (key != f.box) continue;
        bool on = Ctl(key).checked;
        for (const char* k : f.controls) Enable(k, on);
        return;
    }
    if (key == "CheckPTTByRigControl") {
        bool on = Ctl(key).checked;
        Enable("ComboPTTPort", !on);
        Enable("Label8", !on);
        return;
    }
    if (key == "CheckCWPTT" || key == "CheckSSBPTT") {
        ApplyPTTGroup(key);
        return;
    }
    auto partner = ExclusivePartners().find(key);
    if (partner != ExclusivePartners().end()) {
        if (Ctl(key).checked && Ctl(partner->second).checked) SetChecked(partner->second, false);
        return;
    }
    if (key == "CheckSpeaker(0)" || key == "CheckSpeaker(1)") {
        const std::string other = key == "CheckSpeaker(0)" ? "CheckSpeaker(1)" : "CheckSpeaker(0)";
        SetChecked(other, !Ctl(key).checked);
    }
}

void SetupModel::ApplyPTTGroup(const std::string& clicked) {
    // The shared PTT controls; in the older build "Use Rig Control" is not among them.
    std::vector<std::string> shared = {"ComboPTTPort", "Label8",        "Label12",      "LabelR1Delay",
                                       "ScrollR1Delay", "LabelR2Delay", "ScrollR2Delay"};
    if (build_.SplitWinkeyPTT) shared.insert(shared.begin(), "CheckPTTByRigControl");
    auto setShared = [&](bool on) {
        for (const auto& k : shared) Enable(k, on);
    };
    const bool cw = Ctl("CheckCWPTT").checked, ssb = Ctl("CheckSSBPTT").checked;
    if (!build_.SplitWinkeyPTT) {
        if (clicked == "CheckCWPTT") {
            if (cw) {
                setShared(true);
                Enable("CheckPTTbyWinkey", true);
            } else {
                Enable("CheckPTTbyWinkey", false);
                if (!ssb) setShared(false);
            }
        } else if (ssb) {
            setShared(true);
        } else if (!cw) {
            setShared(false);
        }
        return;
    }
    if (clicked == "CheckCWPTT") {
        if (cw) {
            setShared(true);
            Enable("CheckCWPTTbyWinkey", true);
        } else {
            Enable("CheckCWPTTbyWinkey", false);
            if (!ssb) setShared(false);
        }
    } else {
        if (ssb) {
            setShared(true);
            Enable("CheckSSBPTTbyWinkey", true);
        } else {
            if (!cw) setShared(false);
            Enable("CheckSSBPTTbyWinkey", false);
        }
    }
}

void SetupModel::OnOptionClick(const std::string& group, int /*index*/) {
    if (group != "OptionCWTo") return;
    const int chosen = ChosenOption(group);
    if (chosen == 1) {
        Enable("CheckSpeaker(0)", true);
        Enable("CheckSpeaker(1)", true);
        Enable("ComboCWPort", false);
        Enable("ComboWinkeyPort", false);
    } else if (chosen == 2) {
        Enable("CheckSpeaker(0)", false);
        Enable("CheckSpeaker(1)", false);
        Enable("ComboCWPort", false);
        Enable("ComboWinkeyPort", true);
    } else {
        Enable("CheckSpeaker(0)", false);
        Enable("CheckSpeaker(1)", false);
        Enable("ComboCWPort", true);
        Enable("ComboWinkeyPort", false);
    }
}

void SetupModel::OnScrollChange(const std::string& key) {
    SetupControl& c = Ctl(key);
    if (key == "ScrollR1Delay" || key == "ScrollR2Delay") {
        const bool one = key == "ScrollR1Delay";
        bool& busy = one ? DelayStepBusy1 : DelayStepBusy2;
        Int16& last = one ? LastR1Delay : LastR2Delay;
        if (SkipDelayChange) {
            SkipDelayChange = false;
            return;
        }
        if (busy) {
            busy = false;
            return;
        }
        busy = true;
        // A vertical bar's lower arrow raises the value: it counts the delay down.
        int next = c.value > last ? (last > 0 ? last - 1 : 0) : (last < 9 ? last + 1 : 9);
        SetScroll(key, next);
        busy = false;
        last = static_cast<Int16>(Ctl(key).value);
        Ctl(one ? "LabelR1Delay" : "LabelR2Delay").caption = " " + std::to_string(last);
        return;
    }
    WriteScrollLabel(*this, key, c.value);
}

std::string SetupModel::DecimalText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    std::string t = buf;
    if (t.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.7f", value);
        t = buf;
        while (t.find('.') != std::string::npos && (t.back() == '0' || t.back() == '.')) {
            bool dot = t.back() == '.';
            t.pop_back();
            if (dot) break;
        }
    }
    if (t == "-0") t = "0";
    return t;
}

std::string SetupModel::SelectedText(const std::string& key) const {
    const SetupControl& c = Ctl(key);
    if (c.listIndex >= 0) return c.items[static_cast<std::size_t>(c.listIndex)];
    return c.text;
}

// ---- The load ----------------------------------------------------------------------------------

void SetupModel::Load(const ProgramState& s) {
    loading_ = true;
    // Controls that other parts of the dialog fill stay greyed until their loads exist.
    for (auto& [key, c] : controls_) {
        const bool ownTab = c.def.tab == 0 || c.def.tab == 1 || c.def.tab == 4 || c.def.tab == 5;
        if (!ownTab && c.def.kind != SetupKind::Frame) c.enabled = false;
    }
    LoadGeneral(s);
    LoadTime(s);
    LoadCallLists(s);
    LoadEnterKey(s);
    LoadKeyMappings(s);
    SelectTab(0);
    loading_ = false;
}

void SetupModel::LoadGeneral(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SetChecked("CheckLatNorth", true);
    SetChecked("CheckLongWest", true);
    ChooseOption("OptionDupe", st.DupeSendMsgFlag ? 2 : 0);
    SetText("CallBox", st.YourCall);
    // The boxes show the magnitude as stored, in range or not, so that OK's check names a bad value.
    const double lat = st.StationLatitude, lon = st.StationLongitude;
    SetText("TextLatitude", DecimalText(std::fabs(lat)));
    SetChecked("CheckLatSouth", lat < 0);
    SetChecked("CheckLatNorth", lat >= 0);
    SetText("TextLongitude", DecimalText(std::fabs(lon)));
    SetChecked("CheckLongEast", lon >= 0);
    SetChecked("CheckLongWest", lon < 0);
    storedBackUpDrive_ = st.BackUpDrive;
    SetupControl& drive = Ctl("ComboBackUp");
    auto it = std::find(drive.items.begin(), drive.items.end(), st.BackUpDrive);
    SelectItem("ComboBackUp", it == drive.items.end() ? -1 : static_cast<int>(it - drive.items.begin()));
}

void SetupModel::LoadTime(const ProgramState& s) {
    const SettingsData& st = s.settings;
    Ctl("TimeLabel").caption = st.TimeCorrection;
    const double hours = std::nearbyint(NumericValue(st.TimeCorrection));
    timeBeyondBar_ = hours < -12 || hours > 12;
    SetScroll("TimeScroll", static_cast<int>(std::clamp(hours, -12.0, 12.0)));
    // A correction the bar cannot show keeps its label as stored.
    if (timeBeyondBar_) Ctl("TimeLabel").caption = st.TimeCorrection;
    timeBarMoved_ = false;
    ChooseOption("ButtonTimeSet", st.IsGMTFlag == "True" ? 0 : 1);
}

void SetupModel::LoadCallLists(const ProgramState& s) {
    SetChecked("CurrentCallsBox", s.ref.InstaMatchUseCurrentLog);
    SetChecked("OldCallsBox", s.ref.InstaMatchUseFormerLogs);
    Enable("SelectButton", s.ref.InstaMatchUseFormerLogs);
    Enable("SaveButton", s.ref.InstaMatchUseFormerLogs);
    SetChecked("CheckSCP", s.settings.SCPEnabled);
    for (int i = 0; i < 3; ++i) Enable("OptionSCP(" + std::to_string(i) + ")", s.settings.SCPEnabled);
    const std::string& sel = s.settings.SCPSelection;
    ChooseOption("OptionSCP", sel == "US" ? 1 : sel == "DX" ? 2 : 0);
}

void SetupModel::LoadEnterKey(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SetChecked("CheckSendF1", st.SendF1Enabled);
    SetChecked("CheckLogandSendF5", st.LogandSendF5Enabled);
    Enable("LabelF5F6", st.LogandSendF5Enabled);
    Enable("ComboF5F6", st.LogandSendF5Enabled);
    const Int16 ratio = s.entry.F5F6Ratio;
    SelectItem("ComboF5F6", ratio >= 1 && ratio <= 9 ? ratio - 1 : 0);
    SetChecked("CheckLogAndSendF6", st.LogandSendF6Enabled);
}

void SetupModel::LoadKeyMappings(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SetChecked("CheckKey1", st.Key1IsMapped);
    SetChecked("CheckKey2", st.Key2IsMapped);
    auto position = [](const std::string& word) {
        for (int i = 0; i < 5; ++i)
            if (word == KeyMappingWords[i]) return i;
        return 0;
    };
    SelectItem("ComboKey1", position(st.Key1Mapping));
    SelectItem("ComboKey2", position(st.Key2Mapping));
}

// ---- OK ----------------------------------------------------------------------------------------

bool SetupModel::OK(ProgramState& s, Prompt& prompt, const SetupServices& services) {
    SettingsData& st = s.settings;
    auto refuse = [&](const std::string& text, const std::string& title) {
        prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Critical, title);
        return false;
    };

    // 1. Every check, in the order the fields are taken; nothing is stored before all pass.
    const std::string ownCall = Upper(TrimBlanks(Ctl("CallBox").text));
    if (!ValidOwnCall(ownCall))
        return refuse("Your call must be up to 12 letters, digits or \"/\".", "Invalid Call");

    const std::optional<double> latTyped = LocationValue(Ctl("TextLatitude").text);
    if (!latTyped || *latTyped > 90)
        return refuse("Latitude must be a decimal number between 0 and 90.", "Invalid Latitude");
    const std::optional<double> lonTyped = LocationValue(Ctl("TextLongitude").text);
    if (!lonTyped || *lonTyped > 180)
        return refuse("Longitude must be a decimal number between 0 and 180.", "Invalid Longitude");

    std::string backUpDrive = st.BackUpDrive;
    const SetupControl& drive = Ctl("ComboBackUp");
    if (drive.listIndex >= 0) {
        backUpDrive = drive.items[static_cast<std::size_t>(drive.listIndex)];
    } else if (drive.typed && !TrimBlanks(drive.text).empty()) {
        const std::string typed = Upper(TrimBlanks(drive.text));
        const bool letter = typed.size() == 1 && typed[0] >= 'A' && typed[0] <= 'H';
        if (!letter && typed != "[NONE]")
            return refuse("The backup drive must be [none] or a drive letter from A to H.", "Invalid Backup Drive");
        backUpDrive = letter ? typed : "[none]";
    }

    auto mapping = [&](const char* combo, const std::string& stored) {
        const int pos = Ctl(combo).listIndex;
        return pos >= 0 && pos < 5 ? std::string(KeyMappingWords[pos]) : stored;
    };
    const std::string key1 = mapping("ComboKey1", st.Key1Mapping);
    const std::string key2 = mapping("ComboKey2", st.Key2Mapping);
    if (Ctl("CheckKey1").checked && Ctl("CheckKey2").checked && KeyMappingsConflict(key1, key2))
        return refuse("You have selected duplicate key mappings.  Change one of them.", "Key Mapping Conflict");

    // 2. Every value into the state.
    st.DupeSendMsgFlag = ChosenOption("OptionDupe") == 2;
    st.YourCall = ownCall;
    const Single lat = static_cast<Single>(Ctl("CheckLatNorth").checked ? *latTyped : -*latTyped);
    const Single lon = static_cast<Single>(Ctl("CheckLongWest").checked ? -*lonTyped : *lonTyped);
    const bool moved = lat != st.StationLatitude || lon != st.StationLongitude;
    st.StationLatitude = lat;
    st.StationLongitude = lon;
    if (moved) {
        // Beam headings were worked out from the old place.
        for (CountryRec& c : s.ref.Countries) c.Heading = "";
    }
    const bool driveChanged = backUpDrive != st.BackUpDrive;
    st.BackUpDrive = backUpDrive;
    if (!timeBeyondBar_ || timeBarMoved_) {
        const int hours = Ctl("TimeScroll").value;
        st.TimeCorrection = (hours >= 0 ? " " : "") + std::to_string(hours);
    }
    st.IsGMTFlag = ChosenOption("ButtonTimeSet") == 0 ? "True" : "False";
    s.ref.InstaMatchUseCurrentLog = Ctl("CurrentCallsBox").checked;
    s.ref.InstaMatchUseFormerLogs = Ctl("OldCallsBox").checked;
    st.SCPEnabled = Ctl("CheckSCP").checked;
    const int scp = ChosenOption("OptionSCP");
    st.SCPSelection = scp == 0 ? "ALL" : scp == 1 ? "US" : "DX";
    st.SendF1Enabled = Ctl("CheckSendF1").checked;
    st.LogandSendF5Enabled = Ctl("CheckLogandSendF5").checked;
    if (Ctl("ComboF5F6").listIndex >= 0) s.entry.F5F6Ratio = static_cast<Int16>(Ctl("ComboF5F6").listIndex + 1);
    st.LogandSendF6Enabled = Ctl("CheckLogAndSendF6").checked;
    st.Key1IsMapped = Ctl("CheckKey1").checked;
    st.Key2IsMapped = Ctl("CheckKey2").checked;
    st.Key1Mapping = key1;
    st.Key2Mapping = key2;

    // 3. A backup drive that this computer does not map is worth a word now, not at the first backup.
    if (driveChanged && backUpDrive != "[none]" && services.driveMapped && !services.driveMapped(backUpDrive)) {
        prompt.ShowMsgBox("Drive " + backUpDrive + " has no folder in devices.ini on this computer.  Backups to it " +
                              "will fail until devices.ini maps it.",
                          MsgButtons::OK, MsgIcon::Exclamation, "Backup Drive");
    }

    // 4. The settings file.
    if (services.saveSettings) services.saveSettings();
    return true;
}

}  // namespace zob
