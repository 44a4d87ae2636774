/*
 * Reads the settings file into ProgramState and writes it back in a fixed order of sections. A
 * Layout, built once for each key set, holds the key rows, and a row carries both its reader and
 * its writer, so loading and saving work from one table. While reading, the last header seen
 * decides whether a line is a key, a profile field or a counted item; problems gather in a list
 * and are shown together after the whole text is read. Loading then completes the profile names
 * and selects the current profile, in that order. Saving builds the whole text in memory before it
 * touches the file.
 */
#include "settings/SettingsFile.h"

#include "state/UserProfileFields.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "base/FileErrorPrompt.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"

namespace zob {

namespace {

constexpr const char* kCRLF = "\r\n";
constexpr const char* kPartialName = "PARTIAL";
// Headers 5 to 8 are in the layout so that the lines under them are taken as profile lines.
// Unknown headers would leave the section before them open, and those lines would be read as part
// of it.
constexpr int kMaxProfileSections = 8;  // "[User Profile 5]".."[User Profile 8]" are known but not kept

// The window lines of the delivered settings file, the same in every contest's section, and the window
// each stands for as the operator knows it. A refused line falls back to its window's delivered line: a
// place left at 0,0 would open the window under the main window, and a partial-check line without its
// name would keep that window from coming up.
struct DeliveredWindow {
    const char* line;
    const char* name;
};
// Indexed by window number less one, so the rows must stay in SavedWindow order. The numbers are
// Top, Left, Height and Width: the QSO Stats window stands at top 6600, left 0, and is 3600 high
// and 6600 wide.
constexpr DeliveredWindow kDeliveredWindows[SavedWindowCount] = {
    {"LOGFORM NORMAL 0 0 6600 9600", "main window"},
    {"VIEWMULT NORMAL 0 9600 6600 6000", "multiplier window"},
    {"QSOSTATS NORMAL 6600 0 3600 6600", "QSO Stats window"},
    {"VIEWMAC NORMAL 10200 0 4200 9600", "CW Messages window"},
    {"AUDIO NORMAL 10200 9600 4200 6000", "DVK window"},
    {"MVCTY NORMAL 0 15600 3300 4200", "county window"},
    {"VIEWZNCTY NORMAL 3300 15600 6400 6700", "zones and countries window"},
    {"PARTIAL CLOSED 6600 6600 3600 9000", "partial-check window"},
};
// NEQP's county grid needs a wider multiplier window.
constexpr const char* kDeliveredNEQPMultWindow = "VIEWMULT NORMAL 0 9600 6600 8640";

// `window` counts from 1. The NEQP line differs from the common one only in its width, 8640
// instead of 6600.
const char* DeliveredWindowLine(int contest, int window) {
    if (contest == NEQP && window == ViewMultWindow) return kDeliveredNEQPMultWindow;
    return kDeliveredWindows[window - 1].line;
}

// ---------------------------------------------------------------------------------------------------
// Reading one value

struct ReadContext {
    // The list and the folder are held by reference and must outlive the context. ReadSettingsText
    // makes one context for a whole reading and refreshes the line and its number before it
    // handles each line.
    ReadContext(std::vector<std::string>& p, const std::string& f) : problems(p), folder(f) {}
    std::vector<std::string>& problems;
    const std::string& folder;
    int lineNumber = 0;
    std::string line;

    void Problem(const std::string& what) const {
        problems.push_back("Line " + std::to_string(lineNumber) + " \"" + line + "\": " + what + ".");
    }
};

// Leaves `target` alone when the number does not fit, and has then already reported the line. The
// result lets ReadWhole skip its own report, so that one line does not raise two problems.
bool StoreInt16(Int16& target, double value, ReadContext& ctx) {
    if (FitsInt16(value)) {
        target = ToInt16(value);
        return true;
    }
    ctx.Problem("the number is outside -32768..32767; the setting keeps " + std::to_string(target));
    return false;
}

// A number is read from the start of its value; what follows it would be lost at the next save without
// a word, so the operator is told, with the value that is used.
void ReportTextAfterNumber(const std::string& value, const std::string& used, ReadContext& ctx) {
    // An empty value is accepted without a report.
    if (value.empty()) return;
    const std::string rest = TextAfterNumber(value);
    if (rest.empty()) return;
    // If the remainder is as long as the non-blank characters of the value, no part of it was
    // taken as a number. "abc" leaves all three characters and is called no number; "12x" leaves
    // one of three and is reported as text after the number. The comparison relies on a remainder
    // without blanks.
    const auto nonBlank = std::count_if(
        value.begin(), value.end(), [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
    if (static_cast<std::size_t>(nonBlank) == rest.size())
        ctx.Problem("not a number; " + used + " is used");
    else
        ctx.Problem("\"" + rest + "\" after the number is no part of it; " + used + " is used");
}

enum class Rounding { HalfEven, Down };

void ReadWhole(Int16& target, const std::string& value, Rounding rounding, ReadContext& ctx) {
    double n = NumericValue(value);
    // The range check sees the number after any floor. Storing comes first because the report
    // quotes the value now held in `target`.
    if (StoreInt16(target, rounding == Rounding::Down ? std::floor(n) : n, ctx))
        ReportTextAfterNumber(value, std::to_string(target), ctx);
}

// A "whole, strict" value converts the whole text; a text that is no number would stop a strict
// conversion, so the setting keeps what it had and the operator is told.
void ReadStrictWhole(Int16& target, const std::string& value, ReadContext& ctx) {
    // Text after the number makes the whole value invalid here, where ReadWhole would use the
    // number at its start.
    if (auto n = NumericValueOfWholeText(value))
        StoreInt16(target, *n, ctx);
    else
        ctx.Problem("not a number; the setting keeps " + std::to_string(target));
}

void ReadReal(Single& target, const std::string& value, ReadContext& ctx) {
    double n = NumericValue(value);
    // The bound is the largest finite single-precision number. The test must come before the cast,
    // since converting a larger double to that type has no defined result; isfinite also turns
    // away a NaN.
    if (std::isfinite(n) && std::fabs(n) <= 3.4028234663852886e38) {
        target = static_cast<Single>(n);
        ReportTextAfterNumber(value, SingleText(target), ctx);
    } else {
        ctx.Problem("the number is too large; the setting keeps " + SingleText(target));
    }
}

// Only "True" is True, in that letter case; any other word is False, and is reported, since the next
// save writes False over it.
bool ReadBoolean(const std::string& value, ReadContext& ctx) {
    // An empty value gives False without a report. "true" and "TRUE" also give False, but are
    // reported.
    if (!value.empty() && value != "True" && value != "False")
        ctx.Problem("a switch is True or False; False is used");
    return value == "True";
}

std::string BooleanText(bool b) {
    return b ? "True" : "False";
}

// ---------------------------------------------------------------------------------------------------
// Keys of the key sections, as table rows: the key, how its value is stored, how its line is written.

using ReadFn = std::function<void(ProgramState&, const std::string&, ReadContext&)>;
using WriteFn = std::function<std::optional<std::string>(ProgramState&)>;  // the line; none: no line

// The key set a row belongs to. ForBuild acts on the mark, so it has an effect only in the lists
// that MakeLayout passes through ForBuild.
enum class Builds { Both, CurrentOnly, OlderOnly };

// One row of a key section. Rows are written in list order but found by exact key on reading, so
// moving a row changes the look of the saved file and not what can be read. If two rows of a
// section had one key, both would be written and only the first would be read.
struct KeyItem {
    std::string key;  // empty: a blank line in the written layout
    ReadFn read;
    WriteFn write;
    Builds builds = Builds::Both;
};

// Its read and write functions are empty and would throw if called. ReadKeyLine and
// WriteKeySection therefore test for the empty key before they use a row.
KeyItem Blank() {
    return KeyItem{};
}

KeyItem Only(Builds builds, KeyItem item) {
    item.builds = builds;
    return item;
}

// `acc` returns a reference to the field within the given state, so one accessor serves reading
// and writing. The lambdas capture copies because the rows live on in the layout after this call.
// `trimmedOnWrite` trims the written line only; the field in memory keeps its blanks.
template <class Acc>
KeyItem TextKey(std::string key, Acc acc, bool trimmedOnWrite = false) {
    return {key, [acc](ProgramState& s, const std::string& v, ReadContext&) { acc(s) = v; },
            [key, acc, trimmedOnWrite](ProgramState& s) {
                return key + "=" + (trimmedOnWrite ? TrimBlanks(acc(s)) : acc(s));
            }};
}

// `spacedFalse`: the few switches whose False is written "Key = False".
std::string BoolField(bool b, bool spacedFalse) {
    // Only False can be spaced: the flag gives "Key = False" but still "Key=True". Both forms read
    // alike, because SplitKeyValue trims the key and the value.
    return (!b && spacedFalse ? " = " : "=") + BooleanText(b);
}

template <class Acc>
KeyItem BoolKey(std::string key, Acc acc, bool spacedFalse = false) {
    return {key, [acc](ProgramState& s, const std::string& v, ReadContext& c) { acc(s) = ReadBoolean(v, c); },
            [key, acc, spacedFalse](ProgramState& s) { return key + BoolField(acc(s), spacedFalse); }};
}

// `rounding` matters only on reading and `separator` only on writing. The separator " =" gives
// "K3MsgLength(1,1) =0", and the blank is trimmed off the key when the line is read again.
template <class Acc>
KeyItem WholeKey(std::string key, Acc acc, Rounding rounding = Rounding::HalfEven,
                 std::string separator = "=") {
    return {key,
            [acc, rounding](ProgramState& s, const std::string& v, ReadContext& c) {
                ReadWhole(acc(s), v, rounding, c);
            },
            [key, acc, separator](ProgramState& s) { return key + separator + std::to_string(acc(s)); }};
}

template <class Acc>
KeyItem StrictWholeKey(std::string key, Acc acc) {
    return {key,
            [acc](ProgramState& s, const std::string& v, ReadContext& c) { ReadStrictWhole(acc(s), v, c); },
            [key, acc](ProgramState& s) { return key + "=" + std::to_string(acc(s)); }};
}

template <class Acc>
KeyItem RealKey(std::string key, Acc acc) {
    return {key, [acc](ProgramState& s, const std::string& v, ReadContext& c) { ReadReal(acc(s), v, c); },
            [key, acc](ProgramState& s) { return key + "=" + SingleText(acc(s)); }};
}

// Names by code (index = code). An unknown name stores `otherwise`, or leaves the code when there is
// none; a code without a name writes no line.
template <class Acc>
KeyItem EnumKey(std::string key, Acc acc, std::vector<std::string> names, std::optional<Int16> otherwise) {
    return {key,
            [acc, names, otherwise](ProgramState& s, const std::string& v, ReadContext& c) {
                // The position in `names` is the code: "PTT" in the UseDTRtoKey list is stored as
                // 2. The match is exact, letter case included.
                for (std::size_t code = 0; code < names.size(); ++code)
                    if (names[code] == v) {
                        acc(s) = static_cast<Int16>(code);
                        return;
                    }
                // Without a fallback the field is untouched here, so the code read back below may
                // be one that has no name.
                if (otherwise) acc(s) = *otherwise;
                // The next save writes the name of the code held, or no line for a code without one.
                const Int16 held = acc(s);
                std::string choices;
                for (const std::string& name : names) choices += (choices.empty() ? "" : ", ") + name;
                const std::string heldName = held >= 0 && held < static_cast<Int16>(names.size())
                                                 ? names[static_cast<std::size_t>(held)]
                                                 : std::string("its earlier value");
                c.Problem("not one of " + choices + "; " +
                          (otherwise ? heldName + " is used" : "the setting keeps " + heldName));
            },
            [key, acc, names](ProgramState& s) -> std::optional<std::string> {
                // A code outside the list, negative ones included, gives no line instead of an
                // index past the names. The next load then finds no such key and leaves the field
                // at its starting value.
                Int16 code = acc(s);
                if (code < 0 || code >= static_cast<Int16>(names.size())) return std::nullopt;
                return key + "=" + names[static_cast<std::size_t>(code)];
            }};
}

// The `auto&` return type is what lets a reader assign to the field; a plain `auto` would hand it
// a copy. `member` may carry an index, as in UseDTRtoKey[1].
#define ZOB_SETTING(member)         \
    [](ProgramState & s) -> auto& { \
        return s.settings.member;   \
    }

// The fields of a RadioSettings record, shared by the two radios and the two radio-type tables.
struct RadioField {
    const char* name;
    void (*read)(RadioSettings&, const std::string&, ReadContext&);
    // The separator is part of the result because the two switches can be written " = False".
    // RadioKeys asks for that form; the radio-type tables do not.
    std::string (*value)(const RadioSettings&, bool spacedFalse);  // separator and value
};

// The order is the written order, and RTSHigh has to stay last. Reading it moves a radio-type
// table on to its next entry, so a field placed after it would be stored in the following radio
// type.
const RadioField kRadioFields[] = {
    {"Name", [](RadioSettings& r, const std::string& v, ReadContext&) { r.Name = v; },
     [](const RadioSettings& r, bool) { return "=" + TrimBlanks(r.Name); }},
    {"Address", [](RadioSettings& r, const std::string& v, ReadContext&) { r.Address = v; },
     [](const RadioSettings& r, bool) { return "=" + TrimBlanks(r.Address); }},
    {"BaudRate",
     [](RadioSettings& r, const std::string& v, ReadContext& c) {
         ReadWhole(r.BaudRate, v, Rounding::HalfEven, c);
     },
     [](const RadioSettings& r, bool) { return "=" + std::to_string(r.BaudRate); }},
    {"WordLen",
     [](RadioSettings& r, const std::string& v, ReadContext& c) {
         ReadWhole(r.WordLen, v, Rounding::HalfEven, c);
     },
     [](const RadioSettings& r, bool) { return "=" + std::to_string(r.WordLen); }},
    {"Parity", [](RadioSettings& r, const std::string& v, ReadContext&) { r.Parity = v; },
     [](const RadioSettings& r, bool) { return "=" + r.Parity.Trimmed(); }},
    {"StopBits",
     [](RadioSettings& r, const std::string& v, ReadContext& c) {
         ReadWhole(r.StopBits, v, Rounding::HalfEven, c);
     },
     [](const RadioSettings& r, bool) { return "=" + std::to_string(r.StopBits); }},
    {"DTRHigh", [](RadioSettings& r, const std::string& v, ReadContext& c) { r.DTRHigh = ReadBoolean(v, c); },
     [](const RadioSettings& r, bool spaced) { return BoolField(r.DTRHigh, spaced); }},
    {"RTSHigh", [](RadioSettings& r, const std::string& v, ReadContext& c) { r.RTSHigh = ReadBoolean(v, c); },
     [](const RadioSettings& r, bool spaced) { return BoolField(r.RTSHigh, spaced); }},
};
constexpr std::string_view kGroupEndField = "RTSHigh";  // completes a group of a radio-type table

// Makes the rows of one radio, with keys such as "Radio(1).BaudRate". The prefix and the radio
// number are captured by copy because the rows outlive this call.
std::vector<KeyItem> RadioKeys(int radio) {
    std::vector<KeyItem> keys;
    const std::string prefix = "Radio(" + std::to_string(radio) + ").";
    for (const RadioField& f : kRadioFields) {
        keys.push_back({prefix + f.name,
                        [f, radio](ProgramState& s, const std::string& v, ReadContext& c) {
                            f.read(s.settings.Radio[radio], v, c);
                        },
                        [f, radio, prefix](ProgramState& s) {
                            return prefix + f.name + f.value(s.settings.Radio[radio], true);
                        }});
    }
    return keys;
}

// The fields of a user profile, each cut to its width on reading and written trimmed.

constexpr std::string_view kProfileKeyPrefix = "UserProfile.";
// Has no "UserProfile." in front, so ReadProfileLine must test for it before it checks the prefix.
// It is written under profile 1 but accepted in any profile section.
constexpr std::string_view kCurrentProfileKey = "CurrentUserProfileName";

// ---------------------------------------------------------------------------------------------------
// The layout: the sections in written order, and what each header starts when it is read.

struct KeySection {
    std::string header;
    // Stays empty for a radio-type table, whose lines come from kRadioFields instead.
    std::vector<KeyItem> items;  // in written order, blank lines included
    // A radio-type table: one group of eight keys per radio type, read into the entry in turn.
    Arr<RadioSettings, 1, RadioTypeCount> SettingsData::*radioTable = nullptr;
    // The start of a key up to and including the dot: "RadioDefaultSettings." followed by "Name".
    std::string radioPrefix;
    int radioCounter = 0;  // which entry counter of the reading this table advances
};

KeySection Keys(std::string header, std::vector<KeyItem> items) {
    KeySection s;
    s.header = std::move(header);
    s.items = std::move(items);
    return s;
}

// `table` is a pointer to a member, not to data, so the shared layout holds no settings and works
// on whichever ProgramState is passed in. `counter` is an index into the two-element radioEntry of
// ReadSettingsText, and each table needs its own.
KeySection RadioTable(std::string header, Arr<RadioSettings, 1, RadioTypeCount> SettingsData::*table,
                      std::string prefix, int counter) {
    KeySection s;
    s.header = std::move(header);
    s.radioTable = table;
    s.radioPrefix = std::move(prefix);
    s.radioCounter = counter;
    return s;
}

// None holds before the first header, and Ignored is a known section whose content is not used.
// Lines under either are dropped without a report.
enum class SectionKind { None, Keys, Messages, Labels, Windows, Profile, Ignored };

struct SectionRef {
    SectionKind kind = SectionKind::None;
    int number = 0;  // contest of a message, display-form or window section; profile number
    // Points to a section inside the Layout's own vectors; set for the Keys kind and null for the
    // others.
    const KeySection* keys = nullptr;
    // Sets the item number back to 1 at the header. The counted sections need this, since an item
    // is known only by its place under the header.
    bool restartsItems = false;
};

// Pads to two digits, so contest 3 gives "[CW Macros - 03]". Headers are matched exactly, and the
// reader's table and the writer take them from the same functions, which keeps the two in step.
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
std::string MessageHeader(int c) {
    return "[CW Macros - " + TwoDigits(c) + "]";
}
std::string LabelHeader(int c) {
    return "[CW Macros Display Forms - " + TwoDigits(c) + "]";
}
std::string WindowHeader(int c) {
    return "[Window Information - " + TwoDigits(c) + "]";
}
std::string ProfileHeader(int p) {
    return "[User Profile " + std::to_string(p) + "]";
}

// `headers` holds pointers into `leading` and `exchanges`. Both vectors must be complete before it
// is filled, and a copied Layout would still point into the sections of the one it was copied
// from.
struct Layout {
    std::vector<KeySection> leading;    // [Preferences] .. [File Information]
    std::vector<KeySection> exchanges;  // the sent-exchange sections
    std::map<std::string, SectionRef> headers;
};

// Removes the rows marked for the other key set. A removed key is not written, and ReadKeyLine
// passes over it without a report when a file contains it.
std::vector<KeyItem> ForBuild(std::vector<KeyItem> items, SettingsKeySet keys) {
    std::vector<KeyItem> kept;
    for (auto& item : items) {
        if (item.builds == Builds::CurrentOnly && keys != SettingsKeySet::Current) continue;
        if (item.builds == Builds::OlderOnly && keys != SettingsKeySet::Older) continue;
        kept.push_back(std::move(item));
    }
    return kept;
}

std::vector<KeyItem> PreferenceKeys() {
    // The position is the code kept in UseDTRtoKey, so "F9" is 3. A name put in the middle would
    // shift the codes after it.
    const std::vector<std::string> dtrNames = {"None", "CW", "PTT", "F9", "DVKMicSwitch"};
    return {
        TextKey("YourCall", ZOB_SETTING(YourCall)),
        RealKey("StationLatitude", ZOB_SETTING(StationLatitude)),
        RealKey("StationLongitude", ZOB_SETTING(StationLongitude)),
        TextKey("BackUpDrive", ZOB_SETTING(BackUpDrive)),
        BoolKey("CWActivated", ZOB_SETTING(CWActivated)),
        Only(Builds::CurrentOnly, BoolKey("CWSendbyWinkey", ZOB_SETTING(CWSendbyWinkey))),
        BoolKey("CWPTTActivated", ZOB_SETTING(CWPTTActivated)),
        BoolKey("SSBPTTActivated", ZOB_SETTING(SSBPTTActivated)),
        BoolKey("PTTByRigControl", ZOB_SETTING(PTTByRigControl)),
        BoolKey("CWPTTByWinkey", ZOB_SETTING(CWPTTByWinkey)),
        Only(Builds::CurrentOnly, BoolKey("SSBPTTByWinkey", ZOB_SETTING(SSBPTTByWinkey))),
        BoolKey("F9Activated", ZOB_SETTING(F9Activated)),
        BoolKey("TypingEnabled", ZOB_SETTING(TypingEnabled)),
        BoolKey("DupeSendMsgFlag", ZOB_SETTING(DupeSendMsgFlag)),
        TextKey("CWComport", ZOB_SETTING(CWComport)),
        TextKey("PTTComPort", ZOB_SETTING(PTTComPort)),
        TextKey("DVKMicSwitchComPort", ZOB_SETTING(DVKMicSwitchComPort)),
        Only(Builds::CurrentOnly, TextKey("IcomDVKComPort", ZOB_SETTING(IcomDVKComPort))),
        TextKey("F9Comport", ZOB_SETTING(F9Comport)),
        BoolKey("DVKMicSwitchActivated", ZOB_SETTING(DVKMicSwitchActivated)),
        BoolKey("CWSpeakerEnabled", ZOB_SETTING(CWSpeakerEnabled)),
        EnumKey("UseDTRtoKey(1)", ZOB_SETTING(UseDTRtoKey[1]), dtrNames, std::nullopt),
        EnumKey("UseDTRtoKey(2)", ZOB_SETTING(UseDTRtoKey[2]), dtrNames, std::nullopt),
        BoolKey("UsePCSpeaker", ZOB_SETTING(UsePCSpeaker)),
        BoolKey("UseSoundcardSpeaker", ZOB_SETTING(UseSoundcardSpeaker)),
        BoolKey("CWCallCorrectEnabled", ZOB_SETTING(CWCallCorrectEnabled)),
        BoolKey("CWCorrectWholeCall", ZOB_SETTING(CWCorrectWholeCall)),
        WholeKey("Radio1Delay", ZOB_SETTING(Radio1Delay), Rounding::Down),
        WholeKey("Radio2Delay", ZOB_SETTING(Radio2Delay), Rounding::Down),
        WholeKey("RepeatIntervalCW", ZOB_SETTING(RepeatIntervalCW)),
        WholeKey("RepeatIntervalSSB", ZOB_SETTING(RepeatIntervalSSB)),
        WholeKey("DualCQsRepeatInterval", ZOB_SETTING(DualCQsRepeatInterval)),
        WholeKey("DualCQsPlayNumber", ZOB_SETTING(DualCQsPlayNumber)),
        TextKey("CWSpeedIncrement", ZOB_SETTING(CWSpeedIncrement), true),
        // Read as text; written from the weight in use once it has been set this run. Before that,
        // Weight holds only a stand-in (0, or 3.0 for a phone log) and the text read is kept.
        KeyItem{
            "Weight", [](ProgramState& s, const std::string& v, ReadContext&) { s.settings.WeightText = v; },
            [](ProgramState& s) {
                return "Weight=" + (s.keyer.WeightSet ? SingleText(s.keyer.Weight) : s.settings.WeightText);
            }},
        TextKey("TimingMethod", ZOB_SETTING(TimingMethod), true),
        TextKey("TimeCorrection", ZOB_SETTING(TimeCorrection)),
        KeyItem{"IsGMTFlag",
                [](ProgramState& s, const std::string& v, ReadContext& c) {
                    // Called for its report alone. The field keeps the text as read, and any text
                    // other than "True" is written back as False.
                    ReadBoolean(v, c);
                    s.settings.IsGMTFlag = v;
                },
                [](ProgramState& s) { return "IsGMTFlag=" + BooleanText(s.settings.IsGMTFlag == "True"); }},
        BoolKey("SendF1Enabled", ZOB_SETTING(SendF1Enabled)),
        BoolKey("LogandSendF5Enabled", ZOB_SETTING(LogandSendF5Enabled)),
        BoolKey("LogandSendF6Enabled", ZOB_SETTING(LogandSendF6Enabled)),
        BoolKey("Key1IsMapped", ZOB_SETTING(Key1IsMapped)),
        BoolKey("Key2IsMapped", ZOB_SETTING(Key2IsMapped)),
        TextKey("Key1Mapping", ZOB_SETTING(Key1Mapping)),
        TextKey("Key2Mapping", ZOB_SETTING(Key2Mapping)),
        Only(Builds::OlderOnly, WholeKey("K3MsgLengthAdjustment", ZOB_SETTING(K3MsgLengthAdjustment))),
        Blank(),
        BoolKey("SCPEnabled", ZOB_SETTING(SCPEnabled)),
        TextKey("SCPSelection", ZOB_SETTING(SCPSelection)),
        Blank(),
    };
}

// The sidetone frequency is the one strict number: "600 Hz" is reported and leaves the old value,
// while "15 ms" as a lead time gives 15 and a report of the surplus text.
std::vector<KeyItem> WinkeyKeys() {
    return {
        Only(Builds::OlderOnly, BoolKey("WinkeyActivated", ZOB_SETTING(WinkeyActivated))),
        TextKey("WinkeyComPort", ZOB_SETTING(WinkeyComPort)),
        StrictWholeKey("WinkeySidetoneFrequency", ZOB_SETTING(WinkeySidetoneFrequency)),
        WholeKey("WinkeySidetoneOnOff", ZOB_SETTING(WinkeySidetoneOnOff)),
        WholeKey("WinkeyPotSpeedMin", ZOB_SETTING(WinkeyPotSpeedMin)),
        WholeKey("WinkeyPotSpeedMax", ZOB_SETTING(WinkeyPotSpeedMax)),
        WholeKey("WinkeyLeadTime", ZOB_SETTING(WinkeyLeadTime)),
        WholeKey("WinkeyTailTime", ZOB_SETTING(WinkeyTailTime)),
        WholeKey("WinkeyWeighting", ZOB_SETTING(WinkeyWeighting)),
        WholeKey("WinkeyKeyComp", ZOB_SETTING(WinkeyKeyComp)),
        TextKey("WinkeyDashDotRatio", ZOB_SETTING(WinkeyDashDotRatio)),
        TextKey("WinkeyKeyMode", ZOB_SETTING(WinkeyKeyMode)),
        Blank(),
    };
}

// An unknown word for DVKCallExchMode stores DVKAlwaysNormal. The UseDTRtoKey rows in the
// preferences have no such fallback and keep the code they held.
std::vector<KeyItem> VoiceKeyerKeys() {
    return {
        TextKey("AudioPath", ZOB_SETTING(AudioPath), true),
        BoolKey("DVKSendMessageEnabled", ZOB_SETTING(DVKSendMessageEnabled)),
        BoolKey("DVKSendCallEnabled", ZOB_SETTING(DVKSendCallEnabled)),
        BoolKey("DVKSendExchEnabled", ZOB_SETTING(DVKSendExchEnabled)),
        BoolKey("DVKNormalModeEnabled", ZOB_SETTING(DVKNormalModeEnabled)),
        BoolKey("DVKFastModeEnabled", ZOB_SETTING(DVKFastModeEnabled)),
        BoolKey("DVKMixedModeEnabled", ZOB_SETTING(DVKMixedModeEnabled)),
        EnumKey("DVKCallExchMode", ZOB_SETTING(DVKCallExchMode), {"AlwaysFast", "AlwaysNormal", "MixedMode"},
                Int16{DVKAlwaysNormal}),
        BoolKey("DVKPrevWkdEnabled", ZOB_SETTING(DVKPrevWkdEnabled)),
        BoolKey("DVKCallMatchEnabled", ZOB_SETTING(DVKCallMatchEnabled)),
        WholeKey("DVKOverlapMsec", ZOB_SETTING(DVKOverlapMsec)),
        Blank(),
    };
}

// Every key of this section is written with a blank before the "=".
std::vector<KeyItem> MessageLengthKeys() {
    // The loops make sixteen keys, two kinds by two radios by four memories, in the order (1,1) to
    // (1,4) and then (2,1) to (2,4).
    std::vector<KeyItem> keys;
    for (const char* kind : {"K3MsgLength", "IcomMsgLength"})
        for (int radio = 1; radio <= 2; ++radio)
            for (int memory = 1; memory <= 4; ++memory) {
                std::string key =
                    std::string(kind) + "(" + std::to_string(radio) + "," + std::to_string(memory) + ")";
                bool k3 = kind[0] == 'K';
                // The accessor spells out its Int16& return type; without it the lambda would
                // return a copy and a value read from the file could not be stored.
                keys.push_back(WholeKey(
                    key,
                    [k3, radio, memory](ProgramState& s) -> Int16& {
                        return k3 ? s.settings.K3MsgLength(radio, memory)
                                  : s.settings.IcomMsgLength(radio, memory);
                    },
                    Rounding::HalfEven, " ="));
            }
    // The older key set has this key in [Preferences] and lacks this section, so either set writes
    // it once.
    keys.push_back(
        WholeKey("K3MsgLengthAdjustment", ZOB_SETTING(K3MsgLengthAdjustment), Rounding::HalfEven, " ="));
    keys.push_back(
        WholeKey("IcomMsgLengthAdjustment", ZOB_SETTING(IcomMsgLengthAdjustment), Rounding::HalfEven, " ="));
    keys.push_back(Blank());
    return keys;
}

std::vector<KeyItem> RadioInformationKeys() {
    std::vector<KeyItem> keys = {
        BoolKey("Radio1ComActivated", ZOB_SETTING(Radio1ComActivated), true),
        BoolKey("Radio2ComActivated", ZOB_SETTING(Radio2ComActivated), true),
        WholeKey("Radio1ComPollInterval", ZOB_SETTING(Radio1ComPollInterval)),
        WholeKey("Radio2ComPollInterval", ZOB_SETTING(Radio2ComPollInterval)),
        WholeKey("RadioSwapDelayMsec", ZOB_SETTING(RadioSwapDelayMsec)),
        Blank(),
        TextKey("Radio1ComPort", ZOB_SETTING(Radio1ComPort)),
        TextKey("Radio2ComPort", ZOB_SETTING(Radio2ComPort)),
    };
    // The keys of both radios follow the common ones in the same section, each group closed by a
    // blank line that has no meaning on reading.
    for (int radio = 1; radio <= 2; ++radio) {
        for (auto& k : RadioKeys(radio)) keys.push_back(std::move(k));
        keys.push_back(Blank());
    }
    return keys;
}

std::vector<KeyItem> FileKeys() {
    // An empty value becomes the folder with one trailing slash: "/data/zob" gives "/data/zob/".
    // An empty folder stays empty, as a lone "/" would name the root. The next save writes the
    // path so formed.
    std::vector<KeyItem> keys = {KeyItem{
        "OpenFilePath",
        [](ProgramState& s, const std::string& v, ReadContext& c) {
            // An empty folder means the program's own folder.
            s.settings.OpenFilePath =
                v.empty() ? (c.folder.empty() || c.folder.back() == '/' ? c.folder : c.folder + "/") : v;
        },
        [](ProgramState& s) { return "OpenFilePath=" + s.settings.OpenFilePath; }}};
    for (int i = 1; i <= 4; ++i)
        keys.push_back(TextKey("RecentFile" + std::to_string(i),
                               [i](ProgramState& s) -> std::string& { return s.settings.RecentFiles[i]; }));
    keys.push_back(Blank());
    return keys;
}

// Kept apart from the leading sections because SettingsText writes these after the sections that
// repeat for each contest.
std::vector<KeySection> ExchangeSections() {
    auto section = [](std::string header, std::vector<KeyItem> keys) {
        keys.push_back(Blank());
        return Keys(std::move(header), std::move(keys));
    };
    return {
        section("[User Exchange - ARRL]", {TextKey("ExchangeARRLMult", ZOB_SETTING(ExchangeARRLMult))}),
        section("[User Exchange - AA]", {TextKey("ExchangeAAMult", ZOB_SETTING(ExchangeAAMult))}),
        section("[User Exchange - ZOB]", {TextKey("ExchangeZOBMult", ZOB_SETTING(ExchangeZOBMult))}),
        section("[User Exchange - PAQP]", {TextKey("ExchangePAQPMult", ZOB_SETTING(ExchangePAQPMult))}),
        section("[User Exchange - NEQP]", {TextKey("ExchangeNEQPMult", ZOB_SETTING(ExchangeNEQPMult))}),
        section("[User Exchange - CQWW]", {TextKey("ExchangeCQWWMult", ZOB_SETTING(ExchangeCQWWMult))}),
        section("[User Exchange - SS]", {TextKey("ExchangeSSPrec", ZOB_SETTING(ExchangeSSPrec)),
                                         TextKey("ExchangeSSCall", ZOB_SETTING(ExchangeSSCall)),
                                         TextKey("ExchangeSSCheck", ZOB_SETTING(ExchangeSSCheck)),
                                         TextKey("ExchangeSSSection", ZOB_SETTING(ExchangeSSSection))}),
        section("[User Exchange - SPRINT]", {TextKey("ExchangeSprintName", ZOB_SETTING(ExchangeSprintName)),
                                             TextKey("ExchangeSprintMult", ZOB_SETTING(ExchangeSprintMult))}),
        section("[User Exchange - NAQP]", {TextKey("ExchangeNAQPName", ZOB_SETTING(ExchangeNAQPName)),
                                           TextKey("ExchangeNAQPMult", ZOB_SETTING(ExchangeNAQPMult))}),
        section("[User Exchange - GENERIC]", {TextKey("ExchangeGeneric", ZOB_SETTING(ExchangeGeneric))}),
        section("[User Exchange - CWO]", {TextKey("ExchangeCWOName", ZOB_SETTING(ExchangeCWOName))}),
    };
}

#undef ZOB_SETTING

// The order of the additions is the order in the saved file; reading accepts the sections in any
// order. The last argument of the two RadioTable calls, 0 and 1, selects the entry counter of each
// table.
Layout MakeLayout(SettingsKeySet keySet) {
    Layout L;
    L.leading.push_back(Keys("[Preferences]", ForBuild(PreferenceKeys(), keySet)));
    L.leading.push_back(Keys("[Winkey Settings]", ForBuild(WinkeyKeys(), keySet)));
    L.leading.push_back(Keys("[DVK Settings]", VoiceKeyerKeys()));
    // The older build neither writes nor recognises this section.
    if (keySet == SettingsKeySet::Current)
        L.leading.push_back(Keys("[DVK Icom-K3 Msg Lengths]", MessageLengthKeys()));
    L.leading.push_back(Keys("[Radio Information]", RadioInformationKeys()));
    L.leading.push_back(RadioTable("[Radio Default Settings]", &SettingsData::RadioDefaultSettings,
                                   "RadioDefaultSettings.", 0));
    L.leading.push_back(
        RadioTable("[Radio User Settings]", &SettingsData::RadioUserSettings, "RadioUserSettings.", 1));
    L.leading.push_back(Keys("[File Information]", FileKeys()));
    L.exchanges = ExchangeSections();

    // The addresses are taken only now that both vectors have their final size. A section added
    // later could move the others and leave the stored pointers dangling.
    for (const auto& s : L.leading) L.headers[s.header] = {SectionKind::Keys, 0, &s, false};
    for (const auto& s : L.exchanges) L.headers[s.header] = {SectionKind::Keys, 0, &s, false};
    for (int c = 1; c <= ContestCount; ++c) {
        L.headers[MessageHeader(c)] = {SectionKind::Messages, c, nullptr, true};
        L.headers[LabelHeader(c)] = {SectionKind::Labels, c, nullptr, true};
        L.headers[WindowHeader(c)] = {SectionKind::Windows, c, nullptr, true};
    }
    for (int p = 1; p <= kMaxProfileSections; ++p)
        L.headers[ProfileHeader(p)] = {SectionKind::Profile, p, nullptr, false};
    // Listed so that their lines are recognised and dropped. Without these two entries the lines
    // would be taken as content of the section before them.
    L.headers["[Window Coordinates - ZOB, SS, WPX]"] = {SectionKind::Ignored, 0, nullptr, true};
    L.headers["[User Information]"] = {SectionKind::Ignored, 0, nullptr, false};
    // Leaving the function does not upset the pointers in `headers`: a moved vector keeps its
    // elements where they are.
    return L;
}

const Layout& LayoutFor(SettingsKeySet keySet) {
    // Both layouts are built on the first call, whichever is asked for, and stay for the rest of
    // the run. The pointers in a SectionRef therefore remain valid after a reading ends.
    static const Layout current = MakeLayout(SettingsKeySet::Current);
    static const Layout older = MakeLayout(SettingsKeySet::Older);
    return keySet == SettingsKeySet::Current ? current : older;
}

// ---------------------------------------------------------------------------------------------------
// Reading

int ItemCapacity(SectionKind kind) {
    // The 0 for other kinds has a use: item numbers start at 1, so the blank-line test in
    // ReadSettingsText fails for sections that do not count their lines.
    switch (kind) {
        case SectionKind::Messages:
            return MessageCount;
        case SectionKind::Labels:
            return MessageLabelCount;
        case SectionKind::Windows:
            return SavedWindowCount;
        default:
            return 0;
    }
}

// Called for the three counted kinds only, so the default stands for the window section.
const char* ItemName(SectionKind kind) {
    switch (kind) {
        case SectionKind::Messages:
            return "messages";
        case SectionKind::Labels:
            return "display forms";
        default:
            return "windows";
    }
}

// Item k of a message, display-form or window section. An empty line inside the section's count is
// an empty item: an empty message 10-12 or display form keeps its place, and the items after it theirs.
void StoreItem(ProgramState& st, const SectionRef& section, int k, const std::string& line,
               ReadContext& ctx) {
    // `k` must lie between 1 and the capacity of the section's kind. It is not checked here;
    // ReadSettingsText compares it with the capacity before both of its calls.
    SettingsData& s = st.settings;
    switch (section.kind) {
        // An empty line among messages 1-9 gets the prefix too, so message 2 then holds the prefix
        // alone, while an empty message 10 stays empty. A line that already starts with "[RAD" is
        // stored as it is.
        case SectionKind::Messages:
            // Messages 1-9 always carry the radio-and-repeat prefix.
            s.CWMacros(section.number, k) = k <= PrefixedMessageCount && line.rfind("[RAD", 0) != 0
                                                ? std::string(DefaultRadioPlayPrefix) + line
                                                : line;
            break;
        case SectionKind::Labels:
            s.CWMacroLabels(section.number, k) = line;
            break;
        case SectionKind::Windows:
            // An empty line leaves the window's record as it was. A refused line may already have
            // put its name and state into the record, so the delivered line is read over it and
            // sets all six fields.
            if (!line.empty() && !ReadWindowLine(line, s.WindowInfo(section.number, k))) {
                ReadWindowLine(DeliveredWindowLine(section.number, k), s.WindowInfo(section.number, k));
                ctx.Problem("a window needs a name, a state and four numbers of -32768..32767; the " +
                            std::string(kDeliveredWindows[k - 1].name) + " takes its delivered place");
            }
            break;
        default:
            break;
    }
}

// The header that `line` names with its "]" or its "[" missing; the end of the headers when none.
std::map<std::string, SectionRef>::const_iterator HeaderMissingABracket(const Layout& layout,
                                                                        const std::string& line) {
    // `line` must not be empty; the caller has dealt with blank lines before. Only a line that
    // becomes a known header counts: "[Preferences" is found, while a message that merely starts
    // with "[" is not and stays a message.
    if (line.front() == '[' && line.find(']') == std::string::npos) return layout.headers.find(line + "]");
    if (line.back() == ']' && line.find('[') == std::string::npos) return layout.headers.find("[" + line);
    return layout.headers.end();
}

void ReadKeyLine(ProgramState& st, const KeySection& section, const std::string& line, int radioEntry[2],
                 ReadContext& ctx) {
    // The caller has made sure of an "=", so both strings are filled here.
    std::string key, value;
    SplitKeyValue(line, key, value);
    if (section.radioTable) {
        const std::string_view prefix = section.radioPrefix;
        if (key.rfind(prefix, 0) != 0) return;
        for (const RadioField& f : kRadioFields) {
            if (key.compare(prefix.size(), std::string::npos, f.name) != 0) continue;
            // The counter belongs to the whole reading and is not set back by a header. If a
            // table's header appears twice, the second part goes on at the entry the first had
            // reached.
            int& entry = radioEntry[section.radioCounter];
            f.read((st.settings.*section.radioTable)[entry], value, ctx);
            // The file does not number the entries; RTSHigh ends one, and the next Name belongs to
            // the radio type after it. At the last entry the counter stays, so further groups
            // overwrite that entry instead of running past the table. The comparison is by text,
            // as kGroupEndField is a string_view.
            if (f.name == kGroupEndField && entry < RadioTypeCount) ++entry;
            return;
        }
        return;
    }
    for (const KeyItem& item : section.items)
        if (!item.key.empty() && item.key == key) {
            item.read(st, value, ctx);
            return;
        }
    // A key the section does not have is passed over: it may come from another build's file.
}

void ReadProfileLine(ProgramState& st, int profile, const std::string& line) {
    std::string key, value;
    SplitKeyValue(line, key, value);
    if (key == kCurrentProfileKey) {
        st.settings.CurrentUserProfileName = value;
        return;
    }
    // Stops the lines of sections 5 to 8 before they could index past the four profiles. The
    // current profile's name, tested above, is taken from those sections as well.
    if (profile > UserProfileCount || key.rfind(kProfileKeyPrefix, 0) != 0) return;
    for (const UserProfileField& f : UserProfileFields())
        if (key.compare(kProfileKeyPrefix.size(), std::string::npos, f.name) == 0) {
            f.set(st.settings.UserProfile[profile], value);
            return;
        }
}

// Ends a line at CR LF, LF or a lone CR, and counts CR LF as one break. "A\n\nB" gives "A", an
// empty line and "B". The views passed to `f` point into `text` and are good only as long as it
// is.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        f(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a break is still delivered, but a break at the very end adds no empty
    // line. Such a line could otherwise be stored as an empty item of the last section.
    if (start < text.size()) f(text.substr(start));
}

// ---------------------------------------------------------------------------------------------------
// Writing

class LineWriter {
  public:
    // A line break inside a value would split it into two items on the next reading.
    void Line(std::string line) {
        for (char& c : line)
            if (c == '\r' || c == '\n') c = ' ';
        text_ += line;
        text_ += kCRLF;
    }
    void Blank() { text_ += kCRLF; }
    // Moves the text out, so the writer is finished with after this call.
    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
};

void WriteKeySection(ProgramState& st, const KeySection& section, LineWriter& out) {
    out.Line(section.header);
    if (section.radioTable) {
        // Entries are told apart by position only, so each one is written, empty ones included.
        // Leaving one out would shift the radio types after it on the next reading.
        for (int entry = 1; entry <= RadioTypeCount; ++entry) {
            const RadioSettings& r = (st.settings.*section.radioTable)[entry];
            for (const RadioField& f : kRadioFields)
                out.Line(section.radioPrefix + f.name + f.value(r, false));
            out.Blank();
        }
        return;
    }
    for (const KeyItem& item : section.items) {
        if (item.key.empty())
            out.Blank();
        else if (auto line = item.write(st))
            out.Line(*line);
    }
}

void WriteProfiles(ProgramState& st, LineWriter& out) {
    // A reference, so a number outside the range is set to 1 in the program state itself and not
    // just for this file. This must come before the number is used as an index below.
    Int16& current = st.win.CurrentUserProfile;
    if (current < 1 || current > UserProfileCount) current = 1;
    for (int p = 1; p <= UserProfileCount; ++p) {
        out.Line(ProfileHeader(p));
        if (p == 1) {
            // The name comes from the profile in use, not from the CurrentUserProfileName that was
            // read, so a switch of profile or a new name reaches the file. SelectProfileByName
            // finds the profile by this name at the next start.
            out.Line(std::string(kCurrentProfileKey) + "=" +
                     st.settings.UserProfile[current].ProfileName.Trimmed());
            out.Blank();
        }
        for (const UserProfileField& f : UserProfileFields())
            out.Line(std::string(kProfileKeyPrefix) + f.name + "=" + f.get(st.settings.UserProfile[p]));
        out.Blank();
    }
}

// Lists at most twelve problems and counts the rest: fifteen give twelve lines and "... and 3
// more."
void ShowProblems(Prompt& prompt, const std::string& path, const std::vector<std::string>& problems) {
    constexpr std::size_t kShown = 12;
    std::string text = "Some lines of the settings file " + path +
                       " could not be read as they stand. Each is listed with what was made of it; the next "
                       "save writes the settings as they are now.\n";
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) text += "\n" + problems[i];
    if (problems.size() > kShown) text += "\n... and " + std::to_string(problems.size() - kShown) + " more.";
    prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, "Settings File");
}


}  // namespace

// An empty folder gives the bare file name, which is relative to the working directory; a leading
// slash would have made it a file in the root.
std::string SettingsPath(const std::string& folder, const BuildProfile& build) {
    if (folder.empty()) return build.SettingsFileName;
    return folder.back() == '/' ? folder + build.SettingsFileName : folder + "/" + build.SettingsFileName;
}

// Splits at the first "=", so "Key1Mapping=a=b" has the value "a=b". Without an "=" both outputs
// keep what they held, so a caller that needs to know must look for the sign itself.
void SplitKeyValue(const std::string& Line, std::string& Key, std::string& Value) {
    auto eq = Line.find('=');
    if (eq == std::string::npos) return;
    Key = TrimBlanks(std::string_view(Line).substr(0, eq));
    Value = TrimBlanks(std::string_view(Line).substr(eq + 1));
}

// Takes fields separated by spaces and ignores what follows the sixth. "VIEWMULT NORMAL 0 9600
// 6600 6000" gives Top 0, Left 9600, Height 6600 and Width 6000. A tab does not separate fields.
bool ReadWindowLine(std::string_view line, WindowInformation& window) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        // Blanks at the end of the line lead here with nothing collected; the test keeps them from
        // counting as a field.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    // A refused line still gives the name and state it has; the settings reader puts the window's
    // delivered line in its place.
    if (!fields.empty()) window.WindowName = fields[0];
    if (fields.size() > 1) window.WindowState = fields[1];
    if (fields.size() < 6) return false;
    // The file holds Top before Left.
    double numbers[4];
    // Each of the four numbers is checked before the first is stored, so a refused line cannot
    // leave a window with half a new position.
    for (int n = 0; n < 4; ++n)
        if (!FitsInt16(numbers[n] = NumericValue(fields[static_cast<std::size_t>(2 + n)]))) return false;
    window.Top = ToInt16(numbers[0]);
    window.Left = ToInt16(numbers[1]);
    window.Height = ToInt16(numbers[2]);
    window.Width = ToInt16(numbers[3]);
    return true;
}

std::string WindowLine(const WindowInformation& window) {
    // A name or state without text is written "-", so that the line still has its six fields.
    auto field = [](std::string s) { return s.empty() ? std::string("-") : s; };
    return field(window.WindowName.Trimmed()) + " " + field(window.WindowState.Trimmed()) + " " +
           std::to_string(window.Top) + " " + std::to_string(window.Left) + " " +
           std::to_string(window.Height) + " " + std::to_string(window.Width);
}

// Keeps its place in three variables: the section last opened, the number of the next item in it,
// and the next entry of each radio-type table. Nothing in `st` is cleared first, so a setting the
// text does not mention keeps its value. Lines before the first header are dropped without a
// report.
void ReadSettingsText(ProgramState& st, std::string_view text, const std::string& folder,
                      const BuildProfile& build, std::vector<std::string>& problems) {
    const Layout& layout = LayoutFor(build.SettingsKeys);
    SectionRef section;
    int item = 1;
    int radioEntry[2] = {1, 1};  // [Radio Default Settings], [Radio User Settings]
    ReadContext ctx{problems, folder};

    ForEachLine(text, [&](std::string_view raw) {
        ++ctx.lineNumber;
        // Trimming comes before any other test, so a header may be indented, and messages and
        // display forms lose blanks at either end.
        ctx.line = TrimBlanks(raw);
        const std::string& line = ctx.line;
        const int capacity = ItemCapacity(section.kind);
        if (line.empty()) {
            // A blank line takes a place only while the section has one left. After the last
            // window line `item` is one past the capacity, so the blank line that closes the
            // section stores nothing.
            if (item <= capacity) StoreItem(st, section, item++, line, ctx);
            return;
        }
        // The header test comes before the section's kind is looked at, so a line that equals a
        // known header opens that section even in the middle of a message list.
        auto h = layout.headers.find(line);
        if (h == layout.headers.end()) {
            // A header that lost one of its brackets still plainly names its section; read as anything
            // else, the keys under it would be lost at the next save.
            h = HeaderMissingABracket(layout, line);
            if (h != layout.headers.end())
                ctx.Problem("a section header lacks its \"" + std::string(line.front() == '[' ? "]" : "[") +
                            "\"; it is read as " + h->first);
        }
        if (h != layout.headers.end()) {
            section = h->second;
            // A repeated message, display-form or window section begins at item 1 again and
            // overwrites what the earlier one stored.
            if (section.restartsItems) item = 1;
            if (section.kind == SectionKind::Profile && section.number > UserProfileCount)
                ctx.Problem(
                    "only four user profiles are kept; the profile lines of this section are not used");
            return;
        }
        switch (section.kind) {
            case SectionKind::Keys:
            case SectionKind::Profile:
                // Tested here for both kinds, because SplitKeyValue gives no sign of a missing "="
                // and the two readers rely on it being there.
                if (line.find('=') == std::string::npos) {
                    ctx.Problem("not a setting (there is no \"=\"); the line is not used");
                } else if (section.kind == SectionKind::Keys) {
                    ReadKeyLine(st, *section.keys, line, radioEntry, ctx);
                } else {
                    ReadProfileLine(st, section.number, line);
                }
                break;
            case SectionKind::Messages:
            case SectionKind::Labels:
            case SectionKind::Windows:
                if (item > capacity)
                    ctx.Problem("a section holds " + std::to_string(capacity) + " " + ItemName(section.kind) +
                                "; the line is not used");
                else
                    StoreItem(st, section, item, line, ctx);
                // Goes on counting past the capacity, so each surplus line is reported and none is
                // stored over an earlier item.
                ++item;
                break;
            case SectionKind::None:
            case SectionKind::Ignored:
                break;
        }
    });
}

// The profile that the file names is the one in use, so that a save made before the profile window is
// opened writes the same name back.
void SelectProfileByName(ProgramState& st) {
    // The name from the file first passes through the type of the profile's name field, which cuts
    // it to the same width. Otherwise a name longer than the field could not match the profile
    // that holds its shortened form.
    const std::string wanted =
        decltype(UserProfileRecord::ProfileName)(st.settings.CurrentUserProfileName).RTrimmed();
    if (wanted.empty()) return;
    // The first of several equal names wins. If none matches, the profile number stays as it was.
    for (int p = 1; p <= UserProfileCount; ++p)
        if (st.settings.UserProfile[p].ProfileName.RTrimmed() == wanted) {
            st.win.CurrentUserProfile = static_cast<Int16>(p);
            return;
        }
}

// Gives each nameless profile a name of its own and tells whether it had to. LoadSettings saves at
// once in that case, so that the new names reach the file.
bool CompleteProfileNames(ProgramState& st) {
    auto& profiles = st.settings.UserProfile;
    // Looks at the profiles as they stand at the moment, so names given earlier in the same pass
    // count as taken. If only the second of four has a name, "Custom Profile 1", the others get 2,
    // 3 and 4 in turn.
    auto taken = [&](const std::string& name) {
        for (const auto& p : profiles)
            if (p.ProfileName.RTrimmed() == name) return true;
        return false;
    };
    bool named = false;
    for (int i = 1; i <= UserProfileCount; ++i) {
        if (!profiles[i].ProfileName.Trimmed().empty()) continue;
        int j = 1;
        while (taken("Custom Profile " + std::to_string(j))) ++j;
        profiles[i].ProfileName = "Custom Profile " + std::to_string(j);
        named = true;
    }
    return named;
}

// Builds the complete file text. `st` is not const because WriteProfiles may correct the number of
// the current profile.
std::string SettingsText(ProgramState& st, const BuildProfile& build) {
    const Layout& layout = LayoutFor(build.SettingsKeys);
    SettingsData& s = st.settings;
    LineWriter out;
    for (const KeySection& section : layout.leading) WriteKeySection(st, section, out);
    for (int c = 1; c <= ContestCount; ++c) {
        out.Line(MessageHeader(c));
        // The full count is written whatever the content. An empty message becomes a blank line,
        // which the reader counts as an item, so the messages after it keep their numbers.
        for (int k = 1; k <= MessageCount; ++k) out.Line(s.CWMacros(c, k));
        out.Blank();
    }
    for (int c = 1; c <= ContestCount; ++c) {
        out.Line(LabelHeader(c));
        for (int k = 1; k <= MessageLabelCount; ++k) out.Line(s.CWMacroLabels(c, k));
        out.Blank();
    }
    for (int c = 1; c <= ContestCount; ++c) {
        out.Line(WindowHeader(c));
        for (int w = 1; w <= SavedWindowCount; ++w) out.Line(WindowLine(s.WindowInfo(c, w)));
        out.Blank();
    }
    // This second blank line follows a full window section, so on reading it finds no free place
    // and is not taken as an item.
    out.Blank();
    for (const KeySection& section : layout.exchanges) WriteKeySection(st, section, out);
    WriteProfiles(st, out);
    return out.Take();
}

void CaptureWindowGeometry(ProgramState& st, WindowGeometrySource& windows) {
    const int c = st.contest.ContestType;
    if (c < 1 || c > ContestCount) return;  // no log opened yet in this run
    auto capture = [&](int w) {
        WindowGeometry g = windows.Geometry(static_cast<SavedWindow>(w));
        // Only place and size are taken from the screen; the record's name and state are left as
        // they are.
        WindowInformation& rec = st.settings.WindowInfo(c, w);
        // Whole twips, a half to the even one; a window far off the screen is held at the edge of
        // what the record can hold.
        rec.Left = ToInt16(g.Left);
        rec.Top = ToInt16(g.Top);
        rec.Height = ToInt16(g.Height);
        rec.Width = ToInt16(g.Width);
    };
    // Stops short of the partial-check window, which may have no usable record yet and is handled
    // below.
    for (int w = LogFormWindow; w < PartialWindow; ++w) capture(w);
    // A file that does not know the partial-check window yet gets its default place in every contest.
    if (st.settings.WindowInfo(c, PartialWindow).WindowName.Trimmed() != kPartialName) {
        // The test above looks at the current contest only, but the default goes to every contest,
        // and the window's live geometry is not read in this case. These numbers differ from the
        // delivered line, which serves for refused lines when a file is read.
        for (int contest = 1; contest <= ContestCount; ++contest) {
            WindowInformation& rec = st.settings.WindowInfo(contest, PartialWindow);
            rec.WindowName = kPartialName;
            rec.WindowState = "CLOSED";
            rec.Top = 2000;
            rec.Left = 6000;
            rec.Height = 3000;
            rec.Width = 5900;
        }
    } else {
        capture(PartialWindow);
    }
}

SettingsLoadResult LoadSettings(ProgramState& st, const std::string& folder, const BuildProfile& build,
                                SettingsIo& io) {
    SettingsLoadResult result;
    const std::string path = SettingsPath(folder, build);
    // A copy killed while it saved them (a second signal that forced its end) left its temporary file.
    RemoveLeftoverTemporaries(path);
    std::string bytes;
    result.io = ReadWholeFile(path, bytes);
    // A file that cannot be read leaves `st` untouched and raises no message here; the caller
    // learns of it from `io` in the result.
    if (!result.io) return result;
    ReadSettingsText(st, bytes, folder, build, result.problems);
    // Must come before the selection: if the file names "Custom Profile 2" as current and that
    // profile had lost its name, it can be found only once the name has been given again.
    result.profilesNamed = CompleteProfileNames(st);
    SelectProfileByName(st);
    // Shown before the save below, while the file still holds the lines that the message quotes.
    if (!result.problems.empty()) ShowProblems(io.prompt, path, result.problems);
    // Passes false so that window places just read from the file are not replaced by those on the
    // screen. The outcome of this save does not enter the result, whose `io` speaks of the
    // reading.
    if (result.profilesNamed) SaveSettings(st, false, folder, build, io);
    return result;
}

IoResult SaveSettings(ProgramState& st, bool CaptureWindows, const std::string& folder,
                      const BuildProfile& build, SettingsIo& io) {
    // Comes before the text is built, because the window lines in it are made from the captured
    // records. Without a geometry source the places already held are written.
    if (CaptureWindows && io.windows) CaptureWindowGeometry(st, *io.windows);
    // Built once, outside the loop, so a retry writes the same text even if the state changes
    // while the error prompt is open.
    const std::string text = SettingsText(st, build);
    const std::string path = SettingsPath(folder, build);
    for (;;) {
        // Repeats until the file is written or the operator answers the prompt with something
        // other than retry; the error of the last attempt is then returned.
        IoResult r = WriteFileAtomically(path, text, io.writer);
        if (r || FileErrorPrompt(io.prompt, r.error) != FileErrorRetry) return r;
    }
}

}  // namespace zob
