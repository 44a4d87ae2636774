/*
 * Holds the state behind the preferences dialog without any window: a record per control, keyed by
 * name, that carries text, tick, bar value, enabling and visibility. The constructor builds the
 * records from the layout table for one build and fills the lists. Load copies the program's
 * settings into the records. The setters then play the part of the operator's clicks, passing
 * changes on to handlers that enable, untick or relabel other controls. OK runs in the other
 * direction: it first checks the entries and refuses without storing, then writes settings,
 * restarts radios where needed, warns and saves. Marks left by Load let OK tell a stored value a
 * bar cannot show from one the operator set.
 */
#include "preferences/SetupModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "base/NumericValue.h"
#include "base/Required.h"
#include "base/TextRoutines.h"
#include "platform/Prompt.h"
#include "sending/VoiceKeyer.h"
#include "state/BuildProfile.h"
#include "state/ProgramState.h"

namespace zob {
namespace {

// One bar's limits and starting value. The rows cover bars of several builds, and the constructor
// passes over a name the layout at hand lacks.
struct ScrollRange {
    const char* name;
    int minimum, maximum, drawnAt;
};
// The scroll bars' ranges as the window was designed, and the value each is drawn with.
constexpr ScrollRange kScrollRanges[] = {
    {"ScrollR1Delay", -10, 15, 0},        {"ScrollR2Delay", -10, 15, 0},
    {"HScrollDVKOverlap", 0, 32767, 0},   {"HScrollSwapDelay", 50, 500, 50},
    {"TimeScroll", -12, 12, 8},           {"WeightScroll", 200, 450, 200},
    {"ScrollWKDashDotRatio", 20, 40, 20}, {"ScrollWKWeighting", -30, 30, 0},
    {"ScrollWKKeyComp", 0, 50, 0},        {"ScrollWKLeadTime", 0, 2500, 0},
    {"ScrollWKTailTime", 0, 2500, 0},     {"ScrollWKPotSpeedMin", 18, 27, 18},
    {"ScrollWKPotSpeedMax", 29, 50, 29},
};

// Check boxes that enable or disable the controls of their option.
struct Follower {
    // Both the box and its controls are written as the model's keys, so an element of a control
    // array needs its index, as in "OptionSCP(0)".
    const char* box;
    std::vector<const char*> controls;
};
// The table serves OnClick for clicks and LoadCW for the first state. OnClick stops at the row it
// finds, so a box listed here gets none of the later rules in that method.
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
    // The rows are built once, at the first call, and the reference stays valid for the life of
    // the program.
    return rows;
}

// Boxes of a pair that exclude each other.
const std::map<std::string, std::string>& ExclusivePartners() {
    // A pair is entered from both sides, so that the lookup works whichever of the two boxes was
    // clicked.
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
    // 330 gives "3.30" and then "3.3", while 300 gives "3.00" and then "3.". The stripping ends at
    // the point because the point is not a zero, so the whole part keeps its own zeros.
    std::string t = buf;
    while (!t.empty() && t.back() == '0') t.pop_back();
    return t;
}

// The bar holds tenths: 35 becomes "3.5", and 30 becomes "3" and then "3.0". Testing for a length
// of one is enough because the bar runs from 20 to 40, so a whole ratio has one digit.
std::string DashDotText(int value) {
    std::string t = SetupModel::DecimalText(value / 10.0);
    if (t.size() == 1) t += ".0";
    return t;
}

// The label a scroll bar writes on every change of its value.
void WriteScrollLabel(SetupModel& m, const std::string& key, int v) {
    // Bars that are missing here write no label through this function. The two delay bars are left
    // out because OnScrollChange writes their labels itself, after turning the arrow press into a
    // step.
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

// The cast to unsigned char is needed because toupper is undefined for a negative char, which
// letters outside ASCII can be.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A location box: empty is 0; otherwise the whole text must be a number, with "." or "," as its point.
std::optional<double> LocationValue(const std::string& typed) {
    // "41,5" gives 41.5 and "4.1.5" gives nothing, since a second point is refused. A sign is
    // refused as well: the hemisphere comes from the North/South and East/West boxes. Empty text
    // is a valid 0, unlike a lone ".", which has no digit.
    std::string t = TrimBlanks(typed);
    if (t.empty()) return 0.0;
    bool digit = false, point = false;
    for (char& c : t) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            // The comma is rewritten in the copy, so that the conversion at the end meets one kind
            // of point.
            c = '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return NumericValue(t);
}

// Expects text already trimmed and in capitals, as OK passes it, since small letters fail here. An
// empty call passes, because all_of holds for an empty range.
bool ValidOwnCall(const std::string& call) {
    if (call.size() > 12) return false;
    return std::all_of(call.begin(), call.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
    });
}

// Key mappings clash when both keys are on and they name the same key, or one takes all three.
bool KeyMappingsConflict(const std::string& k1, const std::string& k2) {
    // Whether both keys are switched on is tested by the caller. Two keys set to "All" are caught
    // by this first test, and "All" beside "[none]" is no clash in either order.
    if (k1 == k2 && k1 != "[none]") return true;
    if (k1 == "All" && k2 != "[none]") return true;
    if (k2 == "All" && k1 != "[none]") return true;
    return false;
}

}  // namespace

// The controls have to be added before anything else, because Ctl throws for an unknown key. A
// control reached here by plain Ctl must therefore be in the layout of each build; one that some
// builds lack needs a Has test, as the Icom voice port shows.
SetupModel::SetupModel(const BuildProfile& build) : build_(build) {
    for (const SetupControlDef& def : SetupLayout(build)) Add(def);
    for (const ScrollRange& r : kScrollRanges) {
        if (!Has(r.name)) continue;
        SetupControl& c = Ctl(r.name);
        c.minimum = r.minimum;
        c.maximum = r.maximum;
        // The value is set directly and not through SetScroll, so no change handler runs and no
        // label is written while the model is being built.
        c.value = r.drawnAt;
    }
    Ctl("ComboBackUp").items = {"[none]", "A", "B", "C", "D", "E", "F", "G", "H"};
    Ctl("ComboF5F6").items = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The order matters more than the words: LoadKeyMappings and OK translate between these five
    // entries and KeyMappingWords by position. A new or moved entry needs the same change there
    // and in the limit of 5 that both use.
    for (const char* key : {"ComboKey1", "ComboKey2"})
        Ctl(key).items = {"[none]", " \\  Key", " ]   Key", "UP Arrow", "All 3"};
    for (const char* frame : {"FrameKeyMap", "FrameEnter"}) Ctl(frame).border = false;
    const auto keying = KeyingPortNames(build);
    for (const char* key : {"ComboCWPort", "ComboPTTPort", "ComboDVKMicSwitchPort", "ComboF9Port"}) Ctl(key).items = keying;
    if (Has("ComboIcomDVKPort")) Ctl("ComboIcomDVKPort").items = IcomVoicePortNames(build);
    for (const char* key : {"ComboWinkeyPort", "ComboR1Port", "ComboR2Port"}) Ctl(key).items = ComPortNames(build);
    // "[none]" takes position 0, so a radio type's list position is 1 or more. Details and OK test
    // for that, and OK uses the position directly as the index into RadioUserSettings.
    std::vector<std::string> types = {"[none]"};
    for (auto name : RadioTypeNames) types.emplace_back(name);
    Ctl("ComboR1Name").items = types;
    Ctl("ComboR2Name").items = types;
    for (const char* key : {"ComboR1Poll", "ComboR2Poll"}) Ctl(key).items = {"200", "500", "1000", "2000"};
    // These lists and the ones below hold the fallback words that LoadRepeats and LoadWinkey pass,
    // such as "1500" or "571". If such an entry were removed, a stored value outside the list
    // would leave nothing selected.
    for (const char* key : {"ComboRepeatCW", "ComboRepeatSSB"})
        Ctl(key).items = {"1000", "1500", "2000", "2500", "3000", "4000"};
    Ctl("ComboCQsInterval").items = {"100", "200", "300", "500", "1000", "2000"};
    Ctl("ComboCQsNumber").items = {"2", "4", "6", "8", "10", "12"};
    Ctl("ComboSpeedChange").items = {"1", "2", "3"};
    Ctl("ComboSidetone").items = {"1000", "800", "666", "571", "500", "444", "400"};
    Ctl("ComboWKKeyMode").items = {"Iambic A", "Iambic B", "Ultimatic", "Bug"};
    // The overlap's 0..100 holds whichever tabs are visited; a larger stored value is kept by OK.
    Ctl("HScrollDVKOverlap").maximum = 100;
    // The delay spinners count 0..9.
    // Frames and the frameless controls of a tab are shown by the tab change alone.
    for (auto& [key, c] : controls_)
        if (c.def.parent.empty()) c.visible = false;
}

// Copies the designed place and caption into the live fields and keeps the definition beside them,
// so that SelectTab can put them back later.
void SetupModel::Add(const SetupControlDef& def) {
    SetupControl c;
    c.def = def;
    c.caption = def.caption;
    c.left = def.left;
    c.top = def.top;
    c.width = def.width;
    c.height = def.height;
    const std::string key = def.Key();
    // order_ records the sequence of the layout, which the keyed container does not promise to
    // keep. Keys have to be unique: emplace would keep the first control of a repeated key while
    // order_ listed it twice.
    order_.push_back(key);
    controls_.emplace(key, std::move(c));
}

// A wrong key throws instead of creating an empty control, so a misspelt name shows up at once.
// For a control that only some builds have, ask Has first or use Enable, which ignores a missing
// key.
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

// Works in two passes: the first hides the controls that sit directly on the tab control, the
// second places and shows those of tab t. Controls inside a frame keep their own visible flag. A
// tab number out of range changes nothing.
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
            // A designed caption replaces whatever was written at run time. A label with an empty
            // caption in the layout keeps its live text, so a label that shows a changing value
            // survives a tab change only if its layout caption is empty. Frames take the designed
            // caption even when it is empty.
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

// A key that this build lacks is passed over, which lets the lists of dependent controls name
// controls that exist in some builds only.
void SetupModel::Enable(const std::string& key, bool on) {
    if (Has(key)) Ctl(key).enabled = on;
}

// Stands for a click: the handler runs when the tick really changes. That test ends the calls that
// paired boxes make to each other. It also means that a load which sets an unchanged tick triggers
// nothing, so the load methods set the enabling themselves.
void SetupModel::SetChecked(const std::string& key, bool on) {
    SetupControl& c = Ctl(key);
    if (c.checked == on) return;
    // The new tick must be in place before the handler runs, because OnClick reads it back from
    // the control.
    c.checked = on;
    OnClick(key);
}

// Choosing an option that does not exist, or the one already chosen, changes nothing and runs no
// handler. Otherwise the group is cleared silently and then one option is set, so at most one is
// chosen and the handler runs once.
void SetupModel::ChooseOption(const std::string& group, int index) {
    const std::string key = group + "(" + std::to_string(index) + ")";
    if (!Has(key) || Ctl(key).checked) return;
    for (auto& [k, c] : controls_)
        if (c.def.name == group && c.def.kind == SetupKind::Option) c.checked = false;
    Ctl(key).checked = true;
    OnOptionClick(group, index);
}

// Returns -1 when the group has no choice or does not exist, so callers that compare with a number
// take that case as their "other" branch.
int SetupModel::ChosenOption(const std::string& group) const {
    for (const auto& [k, c] : controls_)
        if (c.def.name == group && c.def.kind == SetupKind::Option && c.checked) return c.def.index;
    return -1;
}

// The value is limited to the bar's range, and a value equal to the present one runs no handler.
// Code that needs the label written in that case has to write it itself, as the load methods do.
void SetupModel::SetScroll(const std::string& key, int value) {
    SetupControl& c = Ctl(key);
    value = std::clamp(value, c.minimum, c.maximum);
    if (c.value == value) return;
    c.value = value;
    if (!loading_ && key == "TimeScroll") timeBarMoved_ = true;
    // Once the operator moves a bar, OK takes the bar's value again. A stored overlap of 250 loads
    // as 100 with a mark that makes OK leave 250 alone; moving the bar to 90 removes the mark, and
    // OK stores 90. Changes made during Load must not remove it.
    if (!loading_) keptBeyondBar_.erase(key);
    OnScrollChange(key);
}

// An index outside the list counts as no selection and empties the text. Clearing the typed flag
// tells OK that the text came from the list and not from the keyboard.
void SetupModel::SelectItem(const std::string& key, int index) {
    SetupControl& c = Ctl(key);
    if (index < -1 || index >= static_cast<int>(c.items.size())) index = -1;
    c.listIndex = index;
    c.typed = false;
    c.text = index >= 0 ? c.items[static_cast<std::size_t>(index)] : std::string();
}

// Leaves any list selection as it was. SelectedText prefers the selection to the text, so typing
// into an editable list goes through TypeInCombo instead.
void SetupModel::SetText(const std::string& key, const std::string& text) {
    Ctl(key).text = text;
}

// Text equal to an entry selects it: "1500" in the CW repeat list becomes position 1. "1700"
// leaves the position at -1, and SelectedText then returns the typed text. The comparison is
// exact, so a small "c" does not select drive "C".
void SetupModel::TypeInCombo(const std::string& key, const std::string& text) {
    SetupControl& c = Ctl(key);
    c.text = text;
    c.typed = true;
    c.listIndex = -1;
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i] == text) c.listIndex = static_cast<int>(i);
}

// Runs after the tick has changed and applies the first rule that fits the key. A box without a
// rule changes nothing else.
void SetupModel::OnClick(const std::string& key) {
    for (const Follower& f : Followers()) {
        if (key != f.box) continue;
        bool on = Ctl(key).checked;
        for (const char* k : f.controls) Enable(k, on);
        return;
    }
    // With PTT sent by rig control the port is not needed, so the port list and its label are
    // enabled the opposite way to the box.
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
        // Acts only when both boxes are ticked. Clearing the partner calls this method again for
        // the partner, which is then unticked, so the calls end there. Unticking one box does not
        // tick the other, so both can be clear.
        if (Ctl(key).checked && Ctl(partner->second).checked) SetChecked(partner->second, false);
        return;
    }
    if (key == "CheckSpeaker(0)" || key == "CheckSpeaker(1)") {
        const std::string other = key == "CheckSpeaker(0)" ? "CheckSpeaker(1)" : "CheckSpeaker(0)";
        // The two speaker boxes are kept opposite. Ticking box 0 clears box 1, whose own click
        // then asks for box 0 to be ticked; it already is, and SetChecked returns without a
        // further call.
        SetChecked(other, !Ctl(key).checked);
    }
}

// A build without the split has one Winkeyer PTT box, which goes with CW, and a null name for SSB.
// Callers test the ssb name before they use it.
SetupModel::WinkeyPTTBoxes SetupModel::WinkeyPTTBoxNames() const {
    if (build_.SplitWinkeyPTT) return {"CheckCWPTTbyWinkey", "CheckSSBPTTbyWinkey"};
    return {"CheckPTTbyWinkey", nullptr};
}

void SetupModel::ApplyPTTGroup(const std::string& clicked) {
    // The shared PTT controls; in the older build "Use Rig Control" is not among them.
    std::vector<std::string> shared = {"ComboPTTPort", "Label8",        "Label12",      "LabelR1Delay",
                                       "ScrollR1Delay", "LabelR2Delay", "ScrollR2Delay"};
    // The rig control box joins the shared group only in builds with the split. LoadPTT follows
    // the same rule, so the two have to be changed together.
    if (build_.SplitWinkeyPTT) shared.insert(shared.begin(), "CheckPTTByRigControl");
    const bool cwClicked = clicked == "CheckCWPTT";
    const bool on = Ctl(cwClicked ? "CheckCWPTT" : "CheckSSBPTT").checked;
    const bool otherOn = Ctl(cwClicked ? "CheckSSBPTT" : "CheckCWPTT").checked;
    // Ticking either mode's box enables the shared controls; they go grey only when both are clear.
    if (on || !otherOn)
        for (const auto& k : shared) Enable(k, on);
    const WinkeyPTTBoxes boxes = WinkeyPTTBoxNames();
    // The Winkeyer box follows its own mode and not the pair. If CW is cleared while SSB stays
    // ticked, the shared controls stay enabled and just the CW box goes grey. In a build with a
    // single box, an SSB click finds a null name and changes none.
    if (const char* winkey = cwClicked ? boxes.cw : boxes.ssb) Enable(winkey, on);
}

// Leaves usable just the controls of the chosen output: 1 the speaker boxes, 2 the Winkeyer port,
// otherwise the CW port. LoadCW and OK use the same numbers for the output. Other option groups
// have no dependent controls.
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

// Delay bars serve as up and down arrows: what counts is the direction in which the value moved
// from the last delay, and the bar is then set to the new delay. Other bars just have their label
// written.
void SetupModel::OnScrollChange(const std::string& key) {
    SetupControl& c = Ctl(key);
    if (key == "ScrollR1Delay" || key == "ScrollR2Delay") {
        const bool one = key == "ScrollR1Delay";
        bool& busy = one ? DelayStepBusy1 : DelayStepBusy2;
        Int16& last = one ? LastR1Delay : LastR2Delay;
        // LoadDelays raises this flag so that placing the bar is not taken for an arrow press. One
        // change uses it up.
        if (SkipDelayChange) {
            SkipDelayChange = false;
            return;
        }
        // Setting the bar below calls this method again while the step is still in progress. That
        // inner call ends here; without it the correction would be counted as another arrow press.
        if (busy) {
            busy = false;
            return;
        }
        busy = true;
        // A vertical bar's lower arrow raises the value: it counts the delay down.
        int next = c.value > last ? (last > 0 ? last - 1 : 0) : (last < 9 ? last + 1 : 9);
        SetScroll(key, next);
        // Needed although the inner call clears the flag too: when the bar already stands at the
        // new value, SetScroll makes no inner call, and a flag left set would swallow the next
        // press.
        busy = false;
        // Read back from the bar after SetScroll has limited it, so that the remembered delay, the
        // bar and the label agree.
        last = static_cast<Int16>(Ctl(key).value);
        Ctl(one ? "LabelR1Delay" : "LabelR2Delay").caption = " " + std::to_string(last);
        return;
    }
    WriteScrollLabel(*this, key, c.value);
}

// Seven significant digits, about what a Single holds, so that a stored 41.3 does not appear with
// the stray digits of its binary form.
std::string SetupModel::DecimalText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    std::string t = buf;
    if (t.find('e') != std::string::npos) {
        // Very small and very large values come out of the first format with an exponent, which is
        // no use in a text box. 0.00001 gives "1e-05", then "0.0000100" here, and "0.00001" after
        // the loop.
        std::snprintf(buf, sizeof buf, "%.7f", value);
        t = buf;
        while (t.find('.') != std::string::npos && (t.back() == '0' || t.back() == '.')) {
            bool dot = t.back() == '.';
            t.pop_back();
            // Stops once the point is gone, or the loop's zeros would go on into the whole part:
            // "100000000.0000000" has to end as "100000000".
            if (dot) break;
        }
    }
    // A tiny negative value can lose all its digits and leave just the sign.
    if (t == "-0") t = "0";
    return t;
}

// A selected entry wins over the text. The text counts when nothing is selected, which covers
// typed values and loaded ones that the list does not hold.
std::string SetupModel::SelectedText(const std::string& key) const {
    const SetupControl& c = Ctl(key);
    if (c.listIndex >= 0) return c.items[static_cast<std::size_t>(c.listIndex)];
    return c.text;
}

// ---- The load ----------------------------------------------------------------------------------

void SetupModel::Load(ProgramState& s) {
    // While this is set, SetScroll does not record bar changes as the operator's, so the marks for
    // values beyond a bar outlive the load that makes them.
    loading_ = true;
    LoadGeneral(s);
    LoadCW(s);
    LoadPorts(s);
    LoadPTT(s);
    LoadDelays(s);
    LoadRadioTab(s);
    LoadTime(s);
    LoadVoice(s);
    LoadCallLists(s);
    LoadEnterKey(s);
    LoadKeyMappings(s);
    LoadRepeats(s);
    LoadWinkey(s);
    // Placed after the loading methods because showing a tab rewrites the designed captions of its
    // controls.
    SelectTab(0);
    loading_ = false;
    // Remembers the port positions as loaded, so that MissingPortWarnings can pass over ports the
    // operator left alone. It has to follow LoadPorts, LoadPTT, LoadRadioTab and LoadVoice, which
    // fill in the tabs with port lists.
    loadedPorts_.clear();
    for (const std::string& key : PortListKeys()) loadedPorts_[key] = Ctl(key).listIndex;
}

// Needs an exact match. The fallback is a position, where -1 means no selection; the port lists
// pass 0, so a stored port that is not in this build's list shows as "[none]".
void SetupModel::SelectByText(const std::string& key, const std::string& text, int fallback) {
    const auto& items = Ctl(key).items;
    auto it = std::find(items.begin(), items.end(), text);
    SelectItem(key, it == items.end() ? fallback : static_cast<int>(it - items.begin()));
}

// Compares numbers and not spelling. When no entry has the value, the fallback is looked up as
// text, and if that is missing too nothing is selected.
void SetupModel::SelectByValue(const std::string& key, int value, const std::string& fallback) {
    const auto& items = Ctl(key).items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (NumericValue(items[i]) == value) {
            SelectItem(key, static_cast<int>(i));
            return;
        }
    }
    SelectByText(key, fallback, -1);
}

void SetupModel::LoadCW(ProgramState& s) {
    const SettingsData& st = s.settings;
    SetChecked("CWActivatebox", st.CWActivated);
    // Done by hand because SetChecked runs no handler when the box already has the stored state.
    // It comes before the output's own enabling below, since it enables the controls of the three
    // outputs alike.
    for (const Follower& f : Followers())
        if (std::string(f.box) == "CWActivatebox")
            for (const char* k : f.controls) Enable(k, st.CWActivated);
    // Builds keep the Winkeyer choice in different settings. OK writes the same field that is read
    // here, so the two tests must stay the same.
    const bool winkey = build_.WinkeyChoiceInActivated ? st.WinkeyActivated : st.CWSendbyWinkey;
    // The speaker comes first: if both it and the Winkeyer are set, option 1 is chosen.
    const int output = st.CWSpeakerEnabled ? 1 : winkey ? 2 : 0;
    ChooseOption("OptionCWTo", output);
    Enable("CheckSpeaker(0)", output == 1);
    Enable("CheckSpeaker(1)", output == 1);
    Enable("ComboCWPort", output == 0);
    Enable("ComboWinkeyPort", output == 2 && st.CWActivated);
    // Ticking one speaker box clears the other through OnClick, but only if the tick changes. The
    // second call makes the pair right when the first one had nothing to do.
    if (st.UsePCSpeaker) {
        SetChecked("CheckSpeaker(0)", true);
        SetChecked("CheckSpeaker(1)", false);
    } else {
        SetChecked("CheckSpeaker(1)", true);
        SetChecked("CheckSpeaker(0)", false);
    }
    SetChecked("CheckTypingOK", st.TypingEnabled);
    // The weight in use comes from the stored text, or 3.0 when that is out of range: at once.
    const double v = NumericValue(st.WeightText);
    s.keyer.Weight = static_cast<Single>(v >= 2.0 && v <= 4.5 ? v : 3.0);
    s.keyer.WeightSet = true;
    // Written here because SetScroll writes no label when the bar does not move, as with weight
    // 2.0 on a bar that already stands at 200.
    Ctl("Weightlabel").caption = WeightLabelText(static_cast<int>(std::lround(s.keyer.Weight * 100)));
    // The cast cuts off decimals, and a Single times 100 can fall just short of a whole number.
    // The small addition makes 329.99997 come out as 330 and not 329.
    SetScroll("WeightScroll", static_cast<int>(s.keyer.Weight * 100 + 1e-4));
    SelectByText("ComboSpeedChange", st.CWSpeedIncrement, -1);
    // Call correction.
    SetChecked("CheckCallCorrect", st.CWCallCorrectEnabled);
    Enable("OptionCallCorrect(0)", st.CWCallCorrectEnabled);
    Enable("OptionCallCorrect(1)", st.CWCallCorrectEnabled);
    ChooseOption("OptionCallCorrect", st.CWCorrectWholeCall ? 0 : 1);
}

// Position 0 is "[none]" in these lists, so a stored name that this build does not list shows as
// no port. The names are compared as text, including the one or two digits that ComPortNames
// writes.
void SetupModel::LoadPorts(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SelectByText("ComboCWPort", st.CWComport, 0);
    SelectByText("ComboWinkeyPort", st.WinkeyComPort, 0);
    SelectByText("ComboPTTPort", st.PTTComPort, 0);
    SelectByText("ComboDVKMicSwitchPort", st.DVKMicSwitchComPort, 0);
    if (Has("ComboIcomDVKPort")) SelectByText("ComboIcomDVKPort", st.IcomDVKComPort, 0);
}

void SetupModel::LoadPTT(const ProgramState& s) {
    const SettingsData& st = s.settings;
    const bool cw = st.CWPTTActivated, ssb = st.SSBPTTActivated;
    const bool split = build_.SplitWinkeyPTT;
    const WinkeyPTTBoxes boxes = WinkeyPTTBoxNames();
    SetChecked("CheckCWPTT", cw);
    // The enabling is set here directly, CW first and SSB after it, because the two boxes run
    // ApplyPTTGroup only when their ticks change. The port ends up enabled if either mode has PTT.
    Enable("ComboPTTPort", cw);
    Enable("Label8", cw);
    Enable(boxes.cw, cw);
    SetChecked("CheckSSBPTT", ssb);
    if (ssb) {
        Enable("ComboPTTPort", true);
        Enable("Label8", true);
    } else if (!cw) {
        Enable("ComboPTTPort", false);
        Enable("Label8", false);
    }
    if (boxes.ssb) Enable(boxes.ssb, ssb);
    for (const char* k : {"Label12", "LabelR1Delay", "ScrollR1Delay", "LabelR2Delay", "ScrollR2Delay"}) Enable(k, cw || ssb);
    // The older build's rig-control box stays usable whatever the PTT boxes say.
    Enable("CheckPTTByRigControl", split ? (cw || ssb) : true);
    // Comes after the port has been enabled: ticking this box runs OnClick, which greys the port
    // list and its label again.
    SetChecked("CheckPTTByRigControl", st.PTTByRigControl);
    SetChecked(boxes.cw, st.CWPTTByWinkey);
    if (boxes.ssb) SetChecked(boxes.ssb, st.SSBPTTByWinkey);
}

void SetupModel::LoadDelays(const ProgramState& s) {
    const SettingsData& st = s.settings;
    const std::pair<const char*, Int16> rows[] = {{"1", st.Radio1Delay}, {"2", st.Radio2Delay}};
    for (const auto& [r, delay] : rows) {
        const std::string n = r;
        Ctl("LabelR" + n + "Delay").caption = std::to_string(delay);
        (n == "1" ? LastR1Delay : LastR2Delay) = delay;
        const int shown = std::clamp<int>(delay, 0, 9);
        // A stored delay of 12 puts the bar at 9 while the label shows 12. The mark makes OK keep
        // 12 unless the operator steps the delay.
        if (shown != delay) keptBeyondBar_["ScrollR" + n + "Delay"] = true;
        // Without this, a loaded 5 would turn into 6: the remembered delay is already 5, the bar
        // arrives at 5, which is not above it, and OnScrollChange would count that as a step up.
        if (shown > 0) SkipDelayChange = true;
        SetScroll("ScrollR" + n + "Delay", shown);
        // Clears the flag in case the bar already stood at the value and no change used it up.
        // Otherwise the operator's first step would be ignored.
        SkipDelayChange = false;
    }
}

void SetupModel::LoadRadioTab(ProgramState& s) {
    SettingsData& st = s.settings;
    SetChecked("CheckF9", st.F9Activated);
    Enable("LabelF9Port", st.F9Activated);
    Enable("ComboF9Port", st.F9Activated);
    SelectByText("ComboF9Port", st.F9Comport, 0);
    if (st.RadioSwapDelayMsec < 50 || st.RadioSwapDelayMsec > 500) st.RadioSwapDelayMsec = 200;  // at once
    SetScroll("HScrollSwapDelay", st.RadioSwapDelayMsec);
    // Written even though the bar has a label rule, because a stored 50 does not move a bar drawn
    // at 50.
    Ctl("LabelSwapDelay").caption = "Swap Delay (ms):  " + std::to_string(st.RadioSwapDelayMsec);
    for (int r = 1; r <= 2; ++r) {
        const std::string n = std::to_string(r);
        SelectByText("ComboR" + n + "Name", TrimBlanks(st.Radio[r].Name), 0);
    }
    SelectByText("ComboR1Port", st.Radio1ComPort, 0);
    SelectByText("ComboR2Port", st.Radio2ComPort, 0);
    // Goes into the text without selecting an entry, so an interval that is not in the list, such
    // as 750, is shown as well. SelectedText falls back to this text when OK reads the list.
    Ctl("ComboR1Poll").text = std::to_string(st.Radio1ComPollInterval);
    Ctl("ComboR2Poll").text = std::to_string(st.Radio2ComPollInterval);
    SetChecked("CheckRadio1", st.Radio1ComActivated);
    SetChecked("CheckRadio2", st.Radio2ComActivated);
    const std::string heading = "      Type" + std::string(29, ' ') + "Port";
    Ctl("LabelR1Name").caption = heading;
    Ctl("LabelR2Name").caption = heading;
}

void SetupModel::LoadVoice(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SetChecked("CheckDVKCQActivate", st.DVKSendMessageEnabled);
    SetChecked("CheckDVKCallActivate", st.DVKSendCallEnabled);
    SetChecked("CheckDVKExchActivate", st.DVKSendExchEnabled);
    SetChecked("CheckDVKMicSwitch", st.DVKMicSwitchActivated);
    Enable("LabelDVKMicPort", st.DVKMicSwitchActivated);
    Enable("ComboDVKMicSwitchPort", st.DVKMicSwitchActivated);
    // Where the recordings are read from: the folder set, or the program's own voice folder.
    loadedWavFolder_ = st.AudioPath.empty() ? DefaultVoiceFolder(s) : st.AudioPath;
    // The box shows the default folder when no folder is set. OK compares the box with
    // loadedWavFolder_, so the default is not stored as a setting merely because it was on show.
    SetText("TextDVKCallFolder", loadedWavFolder_);
    const int overlap = std::clamp<int>(st.DVKOverlapMsec, 0, 100);
    if (overlap != st.DVKOverlapMsec) keptBeyondBar_["HScrollDVKOverlap"] = true;
    SetScroll("HScrollDVKOverlap", overlap);
    // Follows SetScroll, which would write the limited value: for a stored 250 the bar stands at
    // 100 and the label reads 250.
    Ctl("LabelDVKOverlap").caption = "Overlap (ms):  " + std::to_string(st.DVKOverlapMsec);
    SetChecked("CheckDVKNormal", st.DVKNormalModeEnabled);
    SetChecked("CheckDVKFast", st.DVKFastModeEnabled);
    SetChecked("CheckDVKMixed", st.DVKMixedModeEnabled);
    SetChecked("CheckPrevious", st.DVKPrevWkdEnabled);
    SetChecked("CheckCallMatch", st.DVKCallMatchEnabled);
    Enable("CheckPrevious", st.DVKMixedModeEnabled);
    Enable("CheckCallMatch", st.DVKMixedModeEnabled);
}

void SetupModel::LoadRepeats(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SelectByValue("ComboRepeatCW", st.RepeatIntervalCW, "1500");
    SelectByValue("ComboRepeatSSB", st.RepeatIntervalSSB, "1500");
    SelectByValue("ComboCQsInterval", st.DualCQsRepeatInterval, "200");
    SelectByValue("ComboCQsNumber", st.DualCQsPlayNumber, "4");
}

void SetupModel::LoadWinkey(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SelectByValue("ComboSidetone", st.WinkeySidetoneFrequency, "571");
    // Stored values other than 0 and 1 choose option 2. OK stores the option number again, so such
    // a value comes back as 2.
    ChooseOption("OptionSidetone", st.WinkeySidetoneOnOff == 0 ? 0 : st.WinkeySidetoneOnOff == 1 ? 1 : 2);
    // A value out of range is replaced by a default and not moved to the nearest limit: a stored
    // minimum pot speed of 10 shows as 25, not 18.
    auto within = [](int v, int lo, int hi, int otherwise) { return v >= lo && v <= hi ? v : otherwise; };
    // Writes the label in any case, since SetScroll writes none when the bar stays put, as with a
    // lead time of 0 on a bar drawn at 0.
    auto show = [&](const char* bar, int v) {
        SetScroll(bar, v);
        WriteScrollLabel(*this, bar, Ctl(bar).value);
    };
    show("ScrollWKPotSpeedMin", within(st.WinkeyPotSpeedMin, 18, 27, 25));
    show("ScrollWKPotSpeedMax", within(st.WinkeyPotSpeedMax, 29, 50, 35));
    SelectByText("ComboWKKeyMode", st.WinkeyKeyMode, 0);
    show("ScrollWKLeadTime", within(st.WinkeyLeadTime, 0, 2500, 0));
    show("ScrollWKTailTime", within(st.WinkeyTailTime, 0, 2500, 0));
    show("ScrollWKWeighting", within(st.WinkeyWeighting, -30, 30, 0));
    show("ScrollWKKeyComp", within(st.WinkeyKeyComp, 0, 50, 0));
    // The setting is text such as "3.5", while the bar counts tenths. The small addition keeps a
    // product just under 35 from being rounded down to 34.
    show("ScrollWKDashDotRatio", within(static_cast<int>(std::floor(NumericValue(st.WinkeyDashDotRatio) * 10 + 1e-6)),
                                        20, 40, 30));
    // The output in use: "Port 1" only for 1; every other value keys output 2.
    if (Has("OptionWKPort(0)")) ChooseOption("OptionWKPort", s.keyer.WinkeyOutputPort == 1 ? 0 : 1);
}

void SetupModel::LoadGeneral(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SetChecked("CheckLatNorth", true);
    SetChecked("CheckLongWest", true);
    // Option 2 stands for the flag being set. OK tests for 2 alone, so another choice in this
    // group is stored as not set.
    ChooseOption("OptionDupe", st.DupeSendMsgFlag ? 2 : 0);
    SetText("CallBox", st.YourCall);
    // The boxes show the magnitude as stored, in range or not, so that OK's check names a bad value.
    const double lat = st.StationLatitude, lon = st.StationLongitude;
    SetText("TextLatitude", DecimalText(std::fabs(lat)));
    // South is stored as a negative latitude and west as a negative longitude, while the text
    // boxes hold no sign. A stored longitude of -71.5 shows as 71.5 with West ticked, and OK turns
    // it back into -71.5.
    SetChecked("CheckLatSouth", lat < 0);
    SetChecked("CheckLatNorth", lat >= 0);
    SetText("TextLongitude", DecimalText(std::fabs(lon)));
    SetChecked("CheckLongEast", lon >= 0);
    SetChecked("CheckLongWest", lon < 0);
    storedBackUpDrive_ = st.BackUpDrive;
    SetupControl& drive = Ctl("ComboBackUp");
    auto it = std::find(drive.items.begin(), drive.items.end(), st.BackUpDrive);
    // A stored drive that is not in the list leaves nothing selected and the typed flag clear. OK
    // takes that as no choice and keeps the stored drive.
    SelectItem("ComboBackUp", it == drive.items.end() ? -1 : static_cast<int>(it - drive.items.begin()));
}

void SetupModel::LoadTime(const ProgramState& s) {
    const SettingsData& st = s.settings;
    // Set before the bar, because the bar writes no label when it already stands at the stored
    // hours.
    Ctl("TimeLabel").caption = st.TimeCorrection;
    const double hours = std::nearbyint(NumericValue(st.TimeCorrection));
    // The bar covers -12 to 12. A stored 14 puts it at 12 and is remembered as beyond it, so OK
    // leaves 14 alone unless the operator moves the bar.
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
    // Words other than "US" and "DX" choose option 0, which OK stores as "ALL".
    ChooseOption("OptionSCP", sel == "US" ? 1 : sel == "DX" ? 2 : 0);
}

void SetupModel::LoadEnterKey(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SetChecked("CheckSendF1", st.SendF1Enabled);
    SetChecked("CheckLogandSendF5", st.LogandSendF5Enabled);
    Enable("LabelF5F6", st.LogandSendF5Enabled);
    Enable("ComboF5F6", st.LogandSendF5Enabled);
    const Int16 ratio = s.entry.F5F6Ratio;
    // Entry 1 sits at position 0, hence the subtraction here and the addition in OK. A ratio
    // outside 1 to 9 shows the first entry.
    SelectItem("ComboF5F6", ratio >= 1 && ratio <= 9 ? ratio - 1 : 0);
    SetChecked("CheckLogAndSendF6", st.LogandSendF6Enabled);
}

void SetupModel::LoadKeyMappings(const ProgramState& s) {
    const SettingsData& st = s.settings;
    SetChecked("CheckKey1", st.Key1IsMapped);
    SetChecked("CheckKey2", st.Key2IsMapped);
    // Finds the list position of a stored mapping word. A word that is not in the table gives 0,
    // the "[none]" entry.
    auto position = [](const std::string& word) {
        for (int i = 0; i < 5; ++i)
            if (word == KeyMappingWords[i]) return i;
        return 0;
    };
    SelectItem("ComboKey1", position(st.Key1Mapping));
    SelectItem("ComboKey2", position(st.Key2Mapping));
}

// ---- Port lists -------------------------------------------------------------------------------

std::vector<std::string> ComPortNames(const BuildProfile& build) {
    // Must stay the first entry: the loads use position 0 as "no port", and the port checks
    // compare with this exact word.
    std::vector<std::string> names = {"[none]"};
    for (int i = 1; i <= build.ComPortCount; ++i) {
        char buf[16];
        // The names are also what the settings store, so the number of digits is part of the
        // value: port 1 is "Com01" in one kind of build and "Com1" in the other.
        std::snprintf(buf, sizeof buf, build.TwoDigitComNames ? "Com%02d" : "Com%d", i);
        names.emplace_back(buf);
    }
    return names;
}

// The COM ports come first, then the printer port pins and USB relays that can key a line. The
// Icom voice list leaves out the printer pins.
std::vector<std::string> KeyingPortNames(const BuildProfile& build) {
    std::vector<std::string> names = ComPortNames(build);
    for (const char* pin : {"LPT1-pin 14", "LPT1-pin 16", "LPT1-pin 17"}) names.emplace_back(pin);
    for (int i = 1; i <= 4; ++i) names.push_back("USB-Relay " + std::to_string(i));
    return names;
}

std::vector<std::string> IcomVoicePortNames(const BuildProfile& build) {
    std::vector<std::string> names = ComPortNames(build);
    for (int i = 1; i <= 4; ++i) names.push_back("USB-Relay " + std::to_string(i));
    return names;
}

namespace {

// The port lists and the field each warning names.
constexpr std::pair<const char*, const char*> kPortLists[] = {
    {"ComboCWPort", "CW port"},          {"ComboPTTPort", "PTT port"},
    {"ComboDVKMicSwitchPort", "Mic switch port"}, {"ComboF9Port", "SO2R port"},
    {"ComboIcomDVKPort", "Icom voice port"},      {"ComboWinkeyPort", "Winkeyer port"},
    {"ComboR1Port", "Radio 1 port"},     {"ComboR2Port", "Radio 2 port"},
};

}  // namespace

// Gives just the port lists that this build has, so that callers can use Ctl on the keys without
// asking Has.
std::vector<std::string> SetupModel::PortListKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, field] : kPortLists)
        if (Has(key)) keys.emplace_back(key);
    return keys;
}

void SetupModel::ShowPortDevices(const PortDevices& devices) {
    devices_ = devices;
    for (const std::string& key : PortListKeys()) {
        SetupControl& c = Ctl(key);
        c.notes.clear();
        // Notes match the entries by position, one note to an entry. They are cleared first so
        // that showing the devices a second time does not double them.
        for (const std::string& entry : c.items) c.notes.push_back(devices.Note(entry));
        c.below = devices.UnmappedHints();
    }
}

void SetupModel::MissingPortWarnings(Prompt& prompt) const {
    // Until ShowPortDevices has been called nothing is known about the devices, so nothing is
    // reported.
    if (!devices_) return;
    for (const auto& [key, field] : kPortLists) {
        if (!Has(key)) continue;
        const SetupControl& c = Ctl(key);
        auto loaded = loadedPorts_.find(key);
        // Warns about choices made in this session of the dialog: a list that still stands where
        // Load left it is passed over, as is one with nothing selected.
        if (c.listIndex < 0 || (loaded != loadedPorts_.end() && loaded->second == c.listIndex)) continue;
        const std::string entry = c.items[static_cast<std::size_t>(c.listIndex)];
        const std::optional<PortDevice> d = devices_->Of(entry);
        // An entry with no device behind it gives no warning, nor does one whose device is
        // present.
        if (!d || d->present) continue;
        prompt.ShowMsgBox("The " + std::string(field) + " " + entry + " leads to " + d->device +
                              ", which is not on this computer now.  It will not open until the device is " +
                              "there or devices.ini maps " + entry + " to a device that is.",
                          MsgButtons::OK, MsgIcon::Exclamation, "Port Missing");
    }
}

void SetupModel::StepDelay(int radio, int direction) {
    // The spinner's bar counts the other way: its value falls when the delay goes up.
    const std::string key = radio == 1 ? "ScrollR1Delay" : "ScrollR2Delay";
    // From a delay of 3, a step of 1 sets the bar to 2. OnScrollChange sees a value not above 3,
    // makes the delay 4 and puts the bar at 4. At a delay of 0 the same step sets the bar to -1,
    // so the bar's range has to reach past 0 and 9 for the ends to respond.
    SetScroll(key, Ctl(key).value - direction);
}

// ---- Buttons ------------------------------------------------------------------------------------

SetupStationHooks::SetupStationHooks(std::function<void()> winkeyLoadSettings,
                                     std::function<void(Int16 radio1Ms, Int16 radio2Ms)> setPollIntervals,
                                     std::function<void(bool call, bool exchange)> setVoiceBoxes,
                                     std::function<void(int radio, int typeIndex)> showRigForm,
                                     std::function<void(int radio, bool start)> radioLink)
    : winkeyLoadSettings(Required(std::move(winkeyLoadSettings), "the Winkeyer's settings upload")),
      setPollIntervals(Required(std::move(setPollIntervals), "the radios' poll intervals")),
      setVoiceBoxes(Required(std::move(setVoiceBoxes), "the main window's voice boxes")),
      showRigForm(Required(std::move(showRigForm), "the radio details dialog")),
      radioLink(Required(std::move(radioLink), "the radios' stop and start")) {}

// The station hooks were passed through Required by their own constructor, so they are just moved
// in. In that last initializer the name inside the parentheses is the parameter, not the member.
SetupServices::SetupServices(std::function<void()> saveSettings,
                             std::function<bool(const std::string& drive)> driveMapped,
                             std::function<void()> closeWinkey, SetupStationHooks station)
    : saveSettings(Required(std::move(saveSettings), "the settings file's save")),
      driveMapped(Required(std::move(driveMapped), "the backup drives' map")),
      closeWinkey(Required(std::move(closeWinkey), "the Winkeyer's close")),
      station(std::move(station)) {}

void SetupModel::Details(int radio, const SetupServices& services) {
    const std::string list = radio == 1 ? "ComboR1Name" : "ComboR2Name";
    const int type = Ctl(list).listIndex;
    // Covers both "[none]" at position 0 and nothing selected at -1, neither of which has details
    // to edit.
    if (type <= 0) return;
    if (radio == 1) {
        // While the details are open, "Pushed" on radio 1's button tells them which radio they edit.
        const std::string caption = Ctl("ButtonR1Details").caption;
        Ctl("ButtonR1Details").caption = "Pushed";
        services.station.showRigForm(1, type);
        // Put back as soon as showRigForm returns, so the marker works only if that call lasts as
        // long as the details dialog is open.
        Ctl("ButtonR1Details").caption = caption;
    } else {
        services.station.showRigForm(2, type);
    }
}

// Stores the folder at once, without waiting for OK. It also updates loadedWavFolder_, so that OK
// does not see the picked folder as a change the operator typed. Cancelling the file dialog
// changes nothing.
void SetupModel::PickWavFolder(ProgramState& s, Prompt& prompt) {
    FileDialogRequest req;
    req.title = "Click on a Wav file in the Folder of Call/Exchange Wav Files";
    req.initialDir = s.settings.AudioPath.empty() ? s.settings.OpenFilePath : s.settings.AudioPath;
    req.initialName = "*.wav";
    req.filters = {"Wav Files (*.wav *.WAV)"};
    std::optional<std::string> chosen = prompt.OpenFileDialog(req);
    if (!chosen) return;
    const auto slash = chosen->find_last_of('/');
    if (slash == std::string::npos) return;
    // The folder is what stands before the last slash: "/home/x/a.wav" gives "/home/x". For a file
    // in the root that would be empty, and an empty path means the default folder, so "/" is kept.
    s.settings.AudioPath = slash == 0 ? "/" : chosen->substr(0, slash);
    loadedWavFolder_ = s.settings.AudioPath;
    SetText("TextDVKCallFolder", s.settings.AudioPath);
}

// ---- OK ----------------------------------------------------------------------------------------

namespace {

struct TypedNumber {
    const char* control;
    const char* field;
    const char* unit;
};

// The leading number of what was typed or chosen in an editable list, to the nearest integer.
double LeadingNumber(const std::string& text) { return std::nearbyint(NumericValue(TrimBlanks(text))); }

// A poll interval the link cannot keep up with, or one too slow to follow the radio, is the usual second.
Int16 PollInterval(const std::string& text) {
    const double v = NumericValue(TrimBlanks(text));
    // The value is replaced and not limited: 100 and 12000 both give 1000, while 250 stays. The
    // range test also keeps the number within what the Int16 conversion holds.
    return v < 200 || v > 10000 ? Int16{1000} : ToInt16(v);
}

}  // namespace

// Asks about each clash that holds, in the order of the table. Returns false at the first answer
// other than OK, which makes the model's OK stop before anything is stored.
bool SetupModel::PortWarnings(const ProgramState& s, Prompt& prompt) {
    (void)s;
    const std::string cw = SelectedText("ComboCWPort"), ptt = SelectedText("ComboPTTPort"),
                      f9 = SelectedText("ComboF9Port");
    const bool f9On = Ctl("CheckF9").checked;
    const std::pair<bool, const char*> tests[] = {
        {cw == ptt && cw != "[none]", "You have selected the same port for CW Sending and PTT.  "},
        {f9On && cw == f9 && cw != "[none]", "You have selected the same port for CW Sending and SO2R control.  "},
        {f9On && Ctl("CheckCWPTT").checked && ptt == f9 && ptt != "[none]",
         "You have selected the same port for CW PTT and SO2R control.  "},
        {f9On && Ctl("CheckSSBPTT").checked && ptt == f9 && ptt != "[none]",
         "You have selected the same port for SSB PTT and SO2R control.  "},
    };
    for (const auto& [holds, first] : tests) {
        if (!holds) continue;
        const std::string text = std::string(first) +
                                 "If you use both features, this could cause a conflict.  Press OK to continue" +
                                 " or Cancel return to Setup.";
        if (prompt.ShowMsgBox(text, MsgButtons::OKCancel, MsgIcon::Exclamation, "") != MsgResult::OK) return false;
    }
    return true;
}

// Returns false when a check fails, with the settings unchanged, so that the caller can leave the
// dialog open. Returns true after storing and saving; the warnings near the end do not change that
// result.
bool SetupModel::OK(ProgramState& s, Prompt& prompt, const SetupServices& services) {
    SettingsData& st = s.settings;
    // Its result is false in every case, so a check can show its message and leave the method in
    // one statement.
    auto refuse = [&](const std::string& text, const std::string& title, MsgIcon icon = MsgIcon::Critical) {
        prompt.ShowMsgBox(text, MsgButtons::OK, icon, title);
        return false;
    };

    // Every check, in the order the fields are taken; nothing is stored before all pass.
    if (!PortWarnings(s, prompt)) return false;

    const std::string ownCall = Upper(TrimBlanks(Ctl("CallBox").text));
    if (!ValidOwnCall(ownCall))
        return refuse("Your call must be up to 12 letters, digits or \"/\".", "Invalid Call");

    const std::optional<double> latTyped = LocationValue(Ctl("TextLatitude").text);
    if (!latTyped || *latTyped > 90)
        return refuse("Latitude must be a decimal number between 0 and 90.", "Invalid Latitude");
    const std::optional<double> lonTyped = LocationValue(Ctl("TextLongitude").text);
    if (!lonTyped || *lonTyped > 180)
        return refuse("Longitude must be a decimal number between 0 and 180.", "Invalid Longitude");

    // Starts from the stored drive, which stands unless an entry is selected or something was
    // typed.
    std::string backUpDrive = st.BackUpDrive;
    const SetupControl& drive = Ctl("ComboBackUp");
    if (drive.listIndex >= 0) {
        backUpDrive = drive.items[static_cast<std::size_t>(drive.listIndex)];
    } else if (drive.typed && !TrimBlanks(drive.text).empty()) {
        // A typed "c" matches no entry, because TypeInCombo compares exactly, and becomes "C"
        // here. "[None]" is accepted in any mix of capitals and stored in the list's own spelling.
        const std::string typed = Upper(TrimBlanks(drive.text));
        const bool letter = typed.size() == 1 && typed[0] >= 'A' && typed[0] <= 'H';
        if (!letter && typed != "[NONE]")
            return refuse("The backup drive must be [none] or a drive letter from A to H.", "Invalid Backup Drive");
        backUpDrive = letter ? typed : "[none]";
    }

    // Typed numbers: their leading numbers. A pause or count below zero, or one beyond what the
    // setting holds, cannot be kept.
    const TypedNumber numbers[] = {
        {"ComboRepeatCW", "The CW repeat interval", " ms"},
        {"ComboRepeatSSB", "The SSB repeat interval", " ms"},
        {"ComboCQsNumber", "The number of two-radio CQs", ""},
        {"ComboCQsInterval", "The two-radio CQ interval", " ms"},
    };
    std::map<std::string, Int16> typed;
    for (const TypedNumber& n : numbers) {
        // Takes the selected entry or, failing that, the typed text, rounded to a whole number.
        // The results wait in a map under the control's name until the later checks have passed.
        const double v = LeadingNumber(SelectedText(n.control));
        if (v < 0 || !FitsInt16(v))
            return refuse(std::string(n.field) + " must be a number from 0 to 32767" + n.unit + ".", "Invalid Number",
                          MsgIcon::Exclamation);
        typed[n.control] = ToInt16(v);
    }

    // Two radios on one port must key the same thing with its DTR line.
    const std::string port1 = SelectedText("ComboR1Port"), port2 = SelectedText("ComboR2Port");
    if (port1 == port2 && Ctl("CheckRadio1").checked && Ctl("CheckRadio2").checked && st.UseDTRtoKey[1] >= 1 &&
        st.UseDTRtoKey[2] >= 1 && st.UseDTRtoKey[1] != st.UseDTRtoKey[2]) {
        return refuse(std::string("You have both radios active on the same serial port, but have selected different ") +
                          "DTR functions for each radio.  This can't work.  Press OK to return to Setup " +
                          "to resolve this conflict.",
                      "", MsgIcon::Exclamation);
    }

    // Turns the list position back into the stored word, as LoadKeyMappings does the other way.
    // With nothing selected the stored word stays and also takes part in the conflict check.
    auto mapping = [&](const char* combo, const std::string& stored) {
        const int pos = Ctl(combo).listIndex;
        return pos >= 0 && pos < 5 ? std::string(KeyMappingWords[pos]) : stored;
    };
    const std::string key1 = mapping("ComboKey1", st.Key1Mapping);
    const std::string key2 = mapping("ComboKey2", st.Key2Mapping);
    if (Ctl("CheckKey1").checked && Ctl("CheckKey2").checked && KeyMappingsConflict(key1, key2))
        return refuse("You have selected duplicate key mappings.  Change one of them.", "Key Mapping Conflict");

    // Every value into the state.
    auto chosenOr = [&](const char* list, const std::string& stored) {
        // An empty result means that nothing was chosen, so the stored setting is kept and not
        // blanked.
        const std::string t = SelectedText(list);
        return t.empty() ? stored : t;
    };
    st.CWComport = chosenOr("ComboCWPort", st.CWComport);
    st.PTTComPort = chosenOr("ComboPTTPort", st.PTTComPort);
    st.DVKMicSwitchComPort = chosenOr("ComboDVKMicSwitchPort", st.DVKMicSwitchComPort);
    if (Has("ComboIcomDVKPort")) st.IcomDVKComPort = chosenOr("ComboIcomDVKPort", st.IcomDVKComPort);
    st.F9Comport = chosenOr("ComboF9Port", st.F9Comport);
    st.WinkeyComPort = chosenOr("ComboWinkeyPort", st.WinkeyComPort);

    st.DupeSendMsgFlag = ChosenOption("OptionDupe") == 2;
    st.YourCall = ownCall;
    // Narrowed to Single before the comparison with the stored value. A double such as 41.3
    // differs from its Single form, so comparing it directly would look like a move on each OK and
    // clear the headings.
    const Single lat = static_cast<Single>(Ctl("CheckLatNorth").checked ? *latTyped : -*latTyped);
    const Single lon = static_cast<Single>(Ctl("CheckLongWest").checked ? -*lonTyped : *lonTyped);
    const bool moved = lat != st.StationLatitude || lon != st.StationLongitude;
    st.StationLatitude = lat;
    st.StationLongitude = lon;
    if (moved) {
        // Beam headings were worked out from the old place.
        for (CountryRec& c : s.ref.Countries) c.Heading = "";
    }
    // Has to be worked out before the next statement stores the drive; the warning near the end
    // depends on it.
    const bool driveChanged = backUpDrive != st.BackUpDrive;
    st.BackUpDrive = backUpDrive;

    st.CWActivated = Ctl("CWActivatebox").checked;
    const int output = ChosenOption("OptionCWTo");
    st.CWSpeakerEnabled = output == 1;
    if (build_.WinkeyChoiceInActivated) {
        st.WinkeyActivated = output == 2;
    } else {
        st.CWSendbyWinkey = output == 2;
    }
    st.UsePCSpeaker = Ctl("CheckSpeaker(0)").checked;
    st.UseSoundcardSpeaker = !st.UsePCSpeaker;
    st.CWCallCorrectEnabled = Ctl("CheckCallCorrect").checked;
    st.CWCorrectWholeCall = ChosenOption("OptionCallCorrect") == 0;
    st.TypingEnabled = Ctl("CheckTypingOK").checked;
    st.CWSpeedIncrement = chosenOr("ComboSpeedChange", st.CWSpeedIncrement);
    s.keyer.Weight = static_cast<Single>(Ctl("WeightScroll").value / 100.0);
    s.keyer.WeightSet = true;
    st.WeightText = SingleText(s.keyer.Weight);
    // Leaves a stored correction beyond the bar alone unless the operator moved the bar. Otherwise
    // the hours are stored as text, with a blank where a minus would stand: " 8" or "-5".
    if (!timeBeyondBar_ || timeBarMoved_) {
        const int hours = Ctl("TimeScroll").value;
        st.TimeCorrection = (hours >= 0 ? " " : "") + std::to_string(hours);
    }
    const int sidetone = ChosenOption("OptionSidetone");
    st.WinkeySidetoneOnOff = static_cast<Int16>(sidetone == 0 ? 0 : sidetone == 1 ? 1 : 2);
    // Option 0 is output 1 and option 1 is output 2. The port has to be settled before the pin
    // configuration below, which reads it.
    if (Has("OptionWKPort(1)")) s.keyer.WinkeyOutputPort = ChosenOption("OptionWKPort") == 1 ? 2 : 1;
    if (Ctl("ComboSidetone").listIndex >= 0)
        st.WinkeySidetoneFrequency = static_cast<Int16>(NumericValue(SelectedText("ComboSidetone")));
    st.WinkeyPotSpeedMin = static_cast<Int16>(Ctl("ScrollWKPotSpeedMin").value);
    st.WinkeyPotSpeedMax = static_cast<Int16>(Ctl("ScrollWKPotSpeedMax").value);
    st.WinkeyLeadTime = static_cast<Int16>(Ctl("ScrollWKLeadTime").value);
    st.WinkeyTailTime = static_cast<Int16>(Ctl("ScrollWKTailTime").value);
    st.WinkeyKeyMode = chosenOr("ComboWKKeyMode", st.WinkeyKeyMode);
    st.WinkeyDashDotRatio = DecimalText(Ctl("ScrollWKDashDotRatio").value / 10.0);
    st.WinkeyWeighting = static_cast<Int16>(Ctl("ScrollWKWeighting").value);
    st.WinkeyKeyComp = static_cast<Int16>(Ctl("ScrollWKKeyComp").value);
    st.CWPTTActivated = Ctl("CheckCWPTT").checked;
    const WinkeyPTTBoxes boxes = WinkeyPTTBoxNames();
    st.CWPTTByWinkey = Ctl(boxes.cw).checked;
    if (boxes.ssb) st.SSBPTTByWinkey = Ctl(boxes.ssb).checked;
    st.SSBPTTActivated = Ctl("CheckSSBPTT").checked;
    st.F9Activated = Ctl("CheckF9").checked;
    st.PTTByRigControl = Ctl("CheckPTTByRigControl").checked;

    // The Winkeyer's pin configuration: PTT for CW, its key output, its sidetone.
    if (build_.HasWinkeyOutputChoice) {
        // Adds up separate bits: 1 for CW PTT by the Winkeyer, 2 for the sidetone, and 4 or 8 for
        // the key output. PTT and sidetone on output 1 give 1 + 4 + 2 = 7; neither of them on
        // output 2 gives 8.
        s.keyer.WinkeyPinConfig = static_cast<Int16>((st.CWPTTActivated && st.CWPTTByWinkey ? 1 : 0) +
                                                     (s.keyer.WinkeyOutputPort == 1 ? 4 : 8) +
                                                     (st.WinkeySidetoneOnOff != 0 ? 2 : 0));
    }
    if (build_.WinkeyChoiceInActivated && output != 2 && s.keyer.WinkeyPortOpen) {
        // The older build let go of the Winkeyer here; its port is closed as Winkey/Close does.
        services.closeWinkey();
        // Cleared before the upload test below, so that no settings are sent to a Winkeyer that
        // was just closed.
        s.keyer.WinkeyPortOpen = false;
    }
    // Runs after the Winkeyer's settings and pin configuration are in the state, so that the
    // upload finds the new values there.
    if (s.keyer.WinkeyPortOpen) services.station.winkeyLoadSettings();

    for (int r = 1; r <= 2; ++r) {
        const std::string n = std::to_string(r);
        const std::string bar = "ScrollR" + n + "Delay";
        Int16& delay = r == 1 ? st.Radio1Delay : st.Radio2Delay;
        // The delay is read from the label, which holds the delay itself. A stored value beyond
        // the spinner that was not stepped is left as it is.
        if (!keptBeyondBar_.count(bar)) delay = static_cast<Int16>(std::lround(NumericValue(Ctl("LabelR" + n + "Delay").caption)));
        (r == 1 ? LastR1Delay : LastR2Delay) = delay;
    }
    st.RadioSwapDelayMsec = static_cast<Int16>(Ctl("HScrollSwapDelay").value);
    st.RepeatIntervalCW = typed["ComboRepeatCW"];
    st.RepeatIntervalSSB = typed["ComboRepeatSSB"];
    st.IsGMTFlag = ChosenOption("ButtonTimeSet") == 0 ? "True" : "False";
    st.DVKSendMessageEnabled = Ctl("CheckDVKCQActivate").checked;
    st.DVKSendCallEnabled = Ctl("CheckDVKCallActivate").checked;
    st.DVKSendExchEnabled = Ctl("CheckDVKExchActivate").checked;
    services.station.setVoiceBoxes(st.DVKSendCallEnabled, st.DVKSendExchEnabled);
    st.DVKMicSwitchActivated = Ctl("CheckDVKMicSwitch").checked;
    if (!keptBeyondBar_.count("HScrollDVKOverlap")) st.DVKOverlapMsec = static_cast<Int16>(Ctl("HScrollDVKOverlap").value);
    st.DVKNormalModeEnabled = Ctl("CheckDVKNormal").checked;
    st.DVKFastModeEnabled = Ctl("CheckDVKFast").checked;
    st.DVKMixedModeEnabled = Ctl("CheckDVKMixed").checked;
    st.DVKPrevWkdEnabled = Ctl("CheckPrevious").checked;
    st.DVKCallMatchEnabled = Ctl("CheckCallMatch").checked;
    st.Radio1ComActivated = Ctl("CheckRadio1").checked;
    st.Radio2ComActivated = Ctl("CheckRadio2").checked;
    // A typed WAV folder counts as much as a picked one.
    const std::string folder = TrimBlanks(Ctl("TextDVKCallFolder").text);
    // Compared with what Load or PickWavFolder put in the box. Clearing the box counts as a change
    // and stores an empty path, which LoadVoice reads as the default folder.
    const bool folderChanged = folder != loadedWavFolder_;
    if (folderChanged) st.AudioPath = folder;

    // The radios' types (with their serial settings) and ports as chosen.
    RadioSettings radio[3] = {{}, st.Radio[1], st.Radio[2]};
    for (int r = 1; r <= 2; ++r) {
        const std::string n = std::to_string(r);
        const int type = Ctl("ComboR" + n + "Name").listIndex;
        if (type >= 0) radio[r].Name = Ctl("ComboR" + n + "Name").items[static_cast<std::size_t>(type)];
        // A type above 0 brings its own saved serial settings from the entry at the same position.
        // "[none]" changes just the name, and no selection leaves the radio as stored.
        if (type > 0) {
            // Saved first because the next statement replaces the whole record, name included.
            const std::string name = radio[r].Name;
            radio[r] = st.RadioUserSettings[type];
            radio[r].Name = name;
        }
    }
    const std::string port[3] = {"", chosenOr("ComboR1Port", st.Radio1ComPort), chosenOr("ComboR2Port", st.Radio2ComPort)};
    // A running radio whose type, serial settings or port change is stopped on what it ran with (its
    // receive command in its own family's words, its port closed, its reply reader emptied) and started
    // again on the new: no radio gets another family's commands, and a failed start says so. Two radios
    // sharing one port go together.
    bool restart[3] = {false, false, false};
    for (int r = 1; r <= 2; ++r)
        restart[r] = s.radio.RadioActive[r] &&
                     (radio[r] != st.Radio[r] || port[r] != (r == 1 ? st.Radio1ComPort : st.Radio2ComPort));
    // When a port is shared, a change to one radio restarts whichever radios are active, because
    // closing the port for one takes it from the other.
    if ((restart[1] || restart[2]) && (s.radio.Radio1SharesPort || s.radio.Radio2SharesPort))
        for (int r = 1; r <= 2; ++r) restart[r] = s.radio.RadioActive[r];
    for (int r = 1; r <= 2; ++r)
        if (restart[r]) services.station.radioLink(r, false);
    // Stored between the stops and the starts: the stop must still find the old type and port in
    // the state, and the start must find the new ones. The poll intervals are also set before the
    // starts.
    st.Radio[1] = radio[1];
    st.Radio[2] = radio[2];
    st.Radio1ComPort = port[1];
    st.Radio2ComPort = port[2];
    st.Radio1ComPollInterval = PollInterval(SelectedText("ComboR1Poll"));
    st.Radio2ComPollInterval = PollInterval(SelectedText("ComboR2Poll"));
    services.station.setPollIntervals(st.Radio1ComPollInterval, st.Radio2ComPollInterval);
    for (int r = 1; r <= 2; ++r)
        if (restart[r]) services.station.radioLink(r, true);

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
    st.DualCQsPlayNumber = typed["ComboCQsNumber"];
    st.DualCQsRepeatInterval = typed["ComboCQsInterval"];

    // Words worth saying now rather than at the first backup or the first spoken call.
    if (driveChanged && backUpDrive != "[none]" && !services.driveMapped(backUpDrive)) {
        prompt.ShowMsgBox("Drive " + backUpDrive + " has no folder in devices.ini on this computer.  Backups to it " +
                              "will fail until devices.ini maps it.",
                          MsgButtons::OK, MsgIcon::Exclamation, "Backup Drive");
    }
    MissingPortWarnings(prompt);
    std::error_code ec;
    // The form with an error code returns false for a path that cannot be read, where the plain
    // form would throw out of OK with the settings not yet saved. An empty folder gives no
    // warning, as it stands for the default.
    if (folderChanged && !folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        prompt.ShowMsgBox("The folder " + folder + " does not exist.  The voice keyer will find no WAV files there.",
                          MsgButtons::OK, MsgIcon::Exclamation, "WAV Folder");
    }

    // The settings file.
    services.saveSettings();
    return true;
}

}  // namespace zob
