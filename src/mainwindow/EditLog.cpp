#include "mainwindow/EditLog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "base/FileErrorPrompt.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "logfile/CallCodeSum.h"
#include "logfile/LogCopy.h"
#include "logfile/LogFile.h"
#include "logfile/QSOWrite.h"
#include "platform/Prompt.h"
#include "state/AppContext.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr const char* kDesignedCaption = "Callsign           My #        His #     Multiplier     Points";
constexpr const char* kStateProvCaption = "Callsign           My #                    State/Prov     Points";
constexpr const char* kIllegalMult = "Illegal Multiplier";
constexpr const char* kInvalidEntry = "Invalid Entry";
constexpr const char* kNotLegalMult =
    "Not a legal multiplier.  Mults must match one of those displayed in Multiplier window.";

// The numeric value of a text rounded to a whole number, halves to the even one; a value too large
// for any box stays large, so range checks refuse it.
double WholeValue(std::string_view text) { return std::nearbyint(NumericValue(text)); }
bool InRange(std::string_view text, double low, double high) {
    const double v = WholeValue(text);
    return v >= low && v <= high;
}


std::string PadTo(std::string s, std::size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

// The way the log stores a multiplier as a table row: one blank, then the row's digits.
std::string RowNumberText(int row) { return " " + std::to_string(row); }

// The band list of a contest, index 0 first.
std::vector<std::string> ContestBands(Int16 contest) {
    switch (contest) {
        case ZOB:
        case NEQP:
            return {"10", "15", "20", "40", "80", "160", "6m", "2m"};
        case GenericLog:
            return {"10", "15", "20", "40", "80", "160", "6m", "2m", "12", "17", "30"};
        case Sprint:
            return {"20", "40", "80"};
        default:
            return {"10", "15", "20", "40", "80", "160"};
    }
}

// Sprint, NAQP and the generic log carry band-mode codes of the WARC bands too (21..23, 17..19).
bool HasWarcCodes(Int16 contest) { return contest == Sprint || contest == NAQP || contest == GenericLog; }

struct PointsRule {
    Int16 contest;
    std::initializer_list<int> allowed;
    const char* message;
};

const PointsRule kPointsRules[] = {
    {ARRLDX, {0, 3}, "Only Valid Points for ARRl DX Contest are 0 or 3."},
    {ZOB, {0, 2, 3}, "Only Valid Points for ZOB are 0, 2, or 3."},
    {CQWW, {0, 1, 2, 3}, "Only Valid Points for CQWW are 0, 1, 2, or 3."},
    {Sprint, {0, 1}, "Only Valid Points for This Contest are 0 or 1."},
    {NAQP, {0, 1}, "Only Valid Points for This Contest are 0 or 1."},
    {Sweepstakes, {0, 2}, "Only Valid Points for SS Contest are 0 or 2."},
    {WPX, {0, 1, 2, 3, 4, 6}, "Only Valid Points for WPX Contest are 0, 1, 2, 3, 4, or 6."},
    {AllAsian, {0, 1, 2, 3}, "Only Valid Points for AA Contest are 0, 1, 2, or 3."},
    {PAQP, {0, 1, 2}, "Only Valid Points for PAQP are 0, 1, 1.5, or 2."},
    {NEQP, {0, 1, 2}, "Only Valid Points for NEQP Contest are 0, 1, or 2."},
};

const std::set<std::string> kPrecedences{"A", "B", "Q", "M", "S", "U"};

void Hide(EditBox& b) {
    b.visible = false;
    b.enabled = false;
}
void Show(EditBox& b) {
    b.visible = true;
    b.enabled = true;
}
void Place(EditBox& b, int left, int top, int width, int tabIndex) {
    b.left = left;
    b.top = top;
    b.width = width;
    b.tabIndex = tabIndex;
}

// Stores a record into the in-memory table of the open log's form.
void StoreInTable(ProgramState& s, int n, const LogEntry60& rec) {
    switch (OpenLogTableForm(s)) {
        case RecordForm::Full60:
            s.log.Log60[n] = rec;
            break;
        case RecordForm::Named36:
            s.log.Log36[n] = rec;
            break;
        case RecordForm::Short26:
            s.log.Log26[n] = rec;
            break;
    }
}

}  // namespace

std::string EditDateText(Int16 code) {
    const bool negative = code < 0;
    const std::string t = std::to_string(std::abs(static_cast<int>(code)));
    const std::string decade = negative ? "1" : "0";
    if (t.size() == 4) return "0" + t.substr(0, 1) + "/" + t.substr(1, 2) + "/9" + t.substr(3, 1);
    if (t.size() != 5) return "";
    switch (t[0]) {
        case '1':
            return t.substr(0, 2) + "/" + t.substr(2, 2) + "/9" + t.substr(4, 1);
        case '2':
            return "0" + t.substr(1, 1) + "/" + t.substr(2, 2) + "/" + decade + t.substr(4, 1);
        case '3':
            return "1" + t.substr(1, 1) + "/" + t.substr(2, 2) + "/" + decade + t.substr(4, 1);
        default:
            return "";
    }
}

std::optional<Int16> EditDateCode(const std::string& text) {
    const std::string d = TrimBlanks(text);
    if (d.size() < 8) return std::nullopt;
    std::string month = d.substr(0, 2);
    const std::string day = d.substr(3, 2), year = d.substr(6, 2);
    if (!InRange(month, 1, 12) || !InRange(day, 1, 31)) return std::nullopt;
    if (year[0] != '0' && year[0] != '1' && year[0] != '9') return std::nullopt;
    const bool noughties = year >= "00" && year <= "09";
    const bool tens = year >= "10" && year <= "19";
    if (noughties || tens) month[0] = month[0] == '0' ? '2' : '3';
    const Int16 code = ToInt16(NumericValue(month + day + year.substr(1, 1)));
    // 2010s dates are negated in every record form, as the date of a new QSO is.
    return tens ? static_cast<Int16>(-code) : code;
}

EditLogModel::EditLogModel() : rewrite(&RewriteQso) {
    Label1.caption = "Date            Band       Mode      Time    ";
    Label2.caption = kDesignedCaption;
    CmdOK.caption = "&OK";
    CmdCancel.caption = "&Cancel";
}

std::vector<std::pair<const char*, EditBox*>> EditLogModel::Controls() {
    return {{"Label1", &Label1}, {"Text1", &Text1},   {"BandBox", &BandBox}, {"ModeBox", &ModeBox},
            {"Text4", &Text4},   {"Label2", &Label2}, {"Text5", &Text5},     {"Text6", &Text6},
            {"Text7", &Text7},   {"Text8", &Text8},   {"Text9", &Text9},     {"Text10", &Text10},
            {"Text11", &Text11}, {"Text12", &Text12}, {"CmdOK", &CmdOK},     {"CmdCancel", &CmdCancel}};
}

EditBox* EditLogModel::Box(std::string_view name) {
    for (auto& [n, b] : Controls())
        if (name == n) return b;
    return nullptr;
}

const EditBox& EditLogModel::BoxRef(std::string_view name) const {
    return *const_cast<EditLogModel*>(this)->Box(name);
}

void EditLogModel::Layout(const ProgramState& s, const LogEntry60& e) {
    // The designed places; a layout moves only what it names.
    constexpr int kRow1 = 480, kRow2 = 1320, kHeight = 315;
    Place(Label1, 960, 120, 3975, 0);
    Place(Text1, 720, kRow1, 1095, 1);
    Place(BandBox, 2160, kRow1, 700, 2);
    Place(ModeBox, 3120, kRow1, 730, 3);
    Place(Text4, 4080, kRow1, 700, 4);
    Place(Label2, 480, 960, 5190, 5);
    Place(Text5, 240, kRow2, 1455, 6);
    Place(Text6, 1920, kRow2, 615, 7);
    Place(Text7, 2880, kRow2, 615, 8);
    Place(Text8, 3840, kRow2, 855, 8);
    Place(Text9, 5160, kRow2, 375, 9);
    Place(Text10, 3740, kRow2, 1300, 10);
    Place(Text11, 4350, kRow2, 360, 11);
    Place(Text12, 5250, kRow2, 480, 12);
    Place(CmdOK, 1560, 1800, 1215, 13);
    Place(CmdCancel, 3360, 1800, 1215, 14);
    for (auto& [name, b] : Controls()) b->height = name[0] == 'C' ? 375 : name[0] == 'L' ? 255 : kHeight;
    Label1.enabled = Label2.enabled = CmdOK.enabled = CmdCancel.enabled = true;
    for (EditBox* b : {&Text1, &BandBox, &Text4, &Text5, &Text7, &Text8, &Text9}) Show(*b);
    Text6.visible = true;
    Text6.enabled = false;
    ModeBox.visible = true;
    ModeBox.enabled = false;
    Hide(Text10);
    Hide(Text11);
    Hide(Text12);
    Width = 6150;
    Label2.caption = kDesignedCaption;

    const Int16 c = s.contest.ContestType;
    switch (c) {
        case Sprint:
        case NAQP:
            Width = 6700;
            Label2.caption = "Callsign           My #        His #          Name         Mult   Points";
            Hide(Text8);
            Show(Text10);
            Show(Text12);
            if (c == NAQP) Text7.enabled = false;
            Place(Text10, 3740, kRow2, 1300, 8);
            Place(Text11, 4350, kRow2, 360, 9);
            Place(Text12, 5250, kRow2, 480, 10);
            Place(Text9, 5950, kRow2, 375, 11);
            return;
        case Sweepstakes:
            Width = 6700;
            Label2.caption = "Callsign           My #        His #     Prec   Ck    Sec    Points";
            Hide(Text8);
            Show(Text10);
            Show(Text11);
            Show(Text12);
            Place(Text10, 3840, kRow2, 300, 8);
            Place(Text11, 4350, kRow2, 360, 9);
            Place(Text12, 4900, kRow2, 640, 10);
            Place(Text9, 5650, kRow2, 375, 11);
            return;
        case CWOpen:
            Width = 6700;
            Label2.caption = "Callsign           My #        His #        Name               Points";
            Hide(Text8);
            Show(Text10);
            Place(Text10, 3740, kRow2, 1300, 8);
            Place(Text11, 4350, kRow2, 360, 9);
            Place(Text9, 5550, kRow2, 375, 10);
            return;
        case GenericLog:
            Label2.caption = "Callsign           My #               Notes";
            Place(Text8, 3000, kRow2, 2000, 8);
            Hide(Text7);
            Hide(Text9);
            ModeBox.enabled = true;
            return;
        default:
            break;
    }
    ModeBox.enabled = c == ZOB || c == PAQP || c == ARRL10 || c == NEQP;
    if (c == NEQP) {
        Label2.caption = "Callsign           My #                     County        Points";
        Hide(Text7);
    } else if (c == ARRLDX && !s.contest.ARRLSideWVE) {
        Label2.caption = kStateProvCaption;
        Hide(Text7);
    } else if (c == ARRLDX) {
        Label2.caption = "Callsign           My #       Power        Mult           Points";
    } else if (c == ARRL10 && e.HisNr != 0) {
        Label2.caption = "Callsign           My #       His #                       Points";
        Hide(Text8);
    } else if (c == ARRL10) {
        Label2.caption = kStateProvCaption;
        Hide(Text7);
    }
}

void EditLogModel::Fill(ProgramState& s) {
    const Int16 c = s.contest.ContestType;
    // The entry.
    s.log.EditEntryNr = static_cast<Int16>(s.log.EditLastEntry ? s.log.QSONr - 1
                                                                : s.win.ViewTopEntry + s.win.ViewSelRow - 1);
    const int n = s.log.EditEntryNr;
    const bool known = n >= 1 && n <= s.log.QSONr - 1;

    // The lists, never filled twice.
    const std::vector<std::string> bands = ContestBands(c);
    for (std::size_t i = BandItems.size(); i < bands.size(); ++i) BandItems.push_back(bands[i]);
    if (ModeItems.empty()) ModeItems = {"CW", "SSB"};

    // A code no band list knows is repaired in memory only; the file changes only with OK.
    if (known) {
        LogEntry26& stored = LoggedEntry(s, n);
        const int high = HasWarcCodes(c) ? 24 : 16;
        if (stored.BandModeIndex < 1 || stored.BandModeIndex > high) stored.BandModeIndex = 7;
    }
    const LogEntry60 e = known ? LoggedQSO(s, n) : LogEntry60{};
    Layout(s, e);

    Text1.caption = EditDateText(e.QSODate);

    const int b = e.BandModeIndex;
    int label = 0;
    ModeIndex = -1;
    if (b >= 1 && b <= 8) {
        ModeIndex = 0;
        label = b;
    } else if (b >= 9 && b <= (HasWarcCodes(c) ? 19 : 16)) {
        ModeIndex = 1;
        label = b - 8;
    } else if (HasWarcCodes(c) && b >= 21 && b <= 23) {
        ModeIndex = 0;
        label = b - 12;
    }
    BandText = label >= 1 && label <= BandSlotCount ? s.ref.BandNamesShort[label] : "";

    std::string time = std::to_string(e.QSOTime);
    if (time.size() < 4) time.insert(0, 4 - time.size(), '0');
    Text4.caption = time;
    Text5.caption = e.Call.Str();
    Text6.caption = (e.MyNr >= 0 ? " " : "") + std::to_string(e.MyNr);
    Text7.caption = std::to_string(e.HisNr);

    const std::string m = e.Mult.Str();
    const double row = WholeValue(m);
    const auto inTable = [&](int last) { return row >= 1 && row <= last; };
    const int r = inTable(100) ? static_cast<int>(row) : 0;
    Text8.caption = Text10.caption = Text11.caption = Text12.caption = "";
    switch (c) {
        case ZOB:
            Text8.caption = inTable(58) ? PadTo(s.ref.ZOBMults(r, 1), 5) : m;
            break;
        case PAQP:
            Text8.caption = inTable(67) ? s.ref.PAQPMults(r, 1) + "  " : m;
            break;
        case NEQP:
            Text8.caption = inTable(67) ? s.ref.NEQPMults(r, 1) : m;
            break;
        case ARRL10:
            if (e.HisNr == 0) Text8.caption = m;
            break;
        case Sweepstakes:
            Text10.caption = m.substr(0, 1);
            Text11.caption = m.substr(1, 2);
            for (int i = 1; i <= 83; ++i) {
                if (s.ref.SSShortForms[i] == m.substr(3, 2)) {
                    Text12.caption = s.ref.SSMults(i, 1);
                    break;
                }
            }
            break;
        case Sprint:
            Text10.caption = e.Name.Str();
            // Row 11 is stored as its text, never as a number; a stored 11 shows as such.
            Text12.caption = inTable(72) && r != 11 ? PadTo(s.ref.SprintMults(r, 1), 5) : m;
            break;
        case NAQP:
            Text10.caption = e.Name.Str();
            Text12.caption = inTable(72) ? PadTo(s.ref.NAQPMults(r, 0), 5) : m;
            break;
        case GenericLog:
            Text8.caption = TrimBlanks(e.Name.Str() + m);
            Text10.caption = e.Name.Str();
            break;
        case CWOpen:
            if (OpenLogTableForm(s) == RecordForm::Full60) Text10.caption = e.Name.Str();
            break;
        default:
            Text8.caption = m;
            break;
    }

    Text9.caption = e.Points.Str();
    if (c == PAQP && Text9.caption == "3") Text9.caption = "1.5";

    BandIndex = -1;
    for (std::size_t i = 0; i < BandItems.size(); ++i)
        if (PadTo(BandItems[i], 3) == BandText) BandIndex = static_cast<int>(i);
    FieldError = false;
    Focus = "Text5";
}

std::pair<int, int> EditLogModel::GotFocusSelection(std::string_view name) const {
    if (name == "Text1") return {3, 2};
    return {0, static_cast<int>(TrimBlanks(BoxRef(name).caption).size())};
}

bool EditLogModel::TypesCapitals(std::string_view name) {
    return name == "Text5" || name == "Text8" || name == "Text10" || name == "Text11" || name == "Text12";
}

bool EditLogModel::CheckFailed(Prompt& prompt, const char* text, const char* title, const char* box) {
    prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Critical, title);
    Focus = box;
    return false;
}

bool EditLogModel::LostFocus(std::string_view name, const ProgramState& s, Prompt& prompt) {
    const Int16 c = s.contest.ContestType;
    EditBox& box = *Box(name);
    const std::string t = TrimBlanks(box.caption);
    if (name == "Text5" || name == "Text8") {
        const std::size_t limit = name == "Text5" ? 10 : c == GenericLog ? 15 : 5;
        if (t.size() <= limit) return true;
        const std::string cut = t.substr(0, limit);
        const std::string question = "Only " + std::to_string(limit) + " characters allowed.  Truncate entry to " +
                                     cut + "?";
        if (prompt.ShowMsgBox(question, MsgButtons::YesNo, MsgIcon::Question, "Entry Too Long") == MsgResult::Yes) {
            box.caption = cut;
            return true;
        }
        Focus = std::string(name);
        return false;
    }
    if (name == "Text7") {
        if (c == ARRL10 || InRange(t, 1, 9999)) return true;
        return CheckFailed(prompt, "Number must be between 1 and 9999.", kInvalidEntry, "Text7");
    }
    if (name == "Text9") {
        const double p = WholeValue(t);
        for (const PointsRule& rule : kPointsRules) {
            if (rule.contest != c) continue;
            const bool allowed = std::any_of(rule.allowed.begin(), rule.allowed.end(), [&](int a) { return p == a; });
            return allowed || CheckFailed(prompt, rule.message, kInvalidEntry, "Text9");
        }
        return true;
    }
    if (name == "Text10") {
        if (c != Sweepstakes || kPrecedences.contains(t)) return true;
        FieldError = true;
        return CheckFailed(prompt, "Precedence Error -- Must be A, B, M, Q, S, or U", kInvalidEntry, "Text10");
    }
    if (name == "Text11") {
        if (InRange(t, 0, 99)) return true;
        FieldError = true;
        return CheckFailed(prompt, "Check must be between 0 and 99 (leading zeros can be omitted).", "Invalid Check",
                           "Text11");
    }
    if (name == "Text12") {
        if (c != Sweepstakes) return true;
        SectionIndex = 0;
        for (int i = 1; i <= 83; ++i)
            if (s.ref.SSMults(i, 1) == t) SectionIndex = i;
        if (SectionIndex != 0) return true;
        FieldError = true;
        return CheckFailed(prompt, kNotLegalMult, kIllegalMult, "Text12");
    }
    return true;
}

bool EditLogModel::OK(AppContext& app) {
    ProgramState& s = app.state;
    Prompt& prompt = app.platform.prompt;
    const Int16 c = s.contest.ContestType;
    const int n = s.log.EditEntryNr;
    Focus.clear();
    FieldError = false;
    if (n < 1 || n > s.log.QSONr - 1) return false;

    if (c == Sweepstakes) {
        for (const char* box : {"Text10", "Text11", "Text12"}) {
            LostFocus(box, s, prompt);
            if (FieldError) return false;
        }
    }

    const std::optional<Int16> date = EditDateCode(Text1.caption);
    if (!date) {
        prompt.ShowMsgBox("Date must be in format MM/DD/YY.", MsgButtons::OK, MsgIcon::Critical, "Date Format Error!");
        return false;
    }

    // Band-mode code.
    BandText = BandIndex >= 0 && BandIndex < static_cast<int>(BandItems.size()) ? TrimBlanks(BandItems[BandIndex]) : "";
    int k = 0;
    for (int i = 1; i <= 11; ++i)
        if (!BandText.empty() && s.ref.BandNamesShort[i].substr(0, s.ref.BandNamesShort[i].find_last_not_of(' ') + 1) ==
                                     BandText)
            k = i;
    // A QSO without a band would be stored as code 0 and read back as 160 m phone.
    if (k == 0) return CheckFailed(prompt, "Please choose the band of the QSO.", kInvalidEntry, "BandBox");
    const bool ssb = ModeIndex == 1;
    int bandMode = k <= 8 ? (ssb ? k + 8 : k) : (ssb ? k + 8 : k + 12);

    const std::string time = TrimBlanks(Text4.caption);
    if (time.size() >= 5 || time.find(':') != std::string::npos || !InRange(time, 0, 2359))
        return CheckFailed(prompt, "Time must be between 0000 and 2359.", "Time Format Error!", "Text4");

    LogEntry60 rec = LoggedQSO(s, n);
    rec.QSODate = *date;
    rec.BandModeIndex = static_cast<Int16>(bandMode);
    rec.QSOTime = ToInt16(NumericValue(time));
    rec.Call = Text5.caption;
    rec.MyNr = ToInt16(NumericValue(Text6.caption));
    rec.HisNr = TrimBlanks(Text7.caption).size() < 5 ? ToInt16(NumericValue(Text7.caption)) : Int16{10000};

    const std::string m8 = TrimBlanks(Text8.caption), m12 = TrimBlanks(Text12.caption);
    const auto lastRow = [](int rows, const auto& matches) {
        int found = 0;
        for (int i = 1; i <= rows; ++i)
            if (matches(i)) found = i;
        return found;
    };
    const auto firstRow = [](int rows, const auto& matches) {
        for (int i = 1; i <= rows; ++i)
            if (matches(i)) return i;
        return 0;
    };
    const RecordForm tableForm = OpenLogTableForm(s);
    switch (c) {
        case ARRLDX:
            if (s.contest.ARRLSideWVE) {
                if (!InRange(Text7.caption, 1, 1500))
                    return CheckFailed(prompt, "Power must be between 1 and 1500.", kInvalidEntry, "Text7");
            } else if (firstRow(63, [&](int i) { return s.ref.ARRLMults(i, 0) == m8; }) == 0) {
                return CheckFailed(prompt, kNotLegalMult, kIllegalMult, "Text8");
            }
            rec.Mult = m8;
            break;
        case ZOB: {
            const int i = lastRow(58, [&](int i) { return s.ref.ZOBMults(i, 1) == m8; });
            rec.Mult = i ? RowNumberText(i) : m8;
            break;
        }
        case PAQP: {
            const int i = lastRow(67, [&](int i) { return s.ref.PAQPMults(i, 1) == m8; });
            if (i == 0)
                return CheckFailed(prompt,
                                   "Not a legal Pennsylvania County abbreviation.  Mults must match one of those "
                                   "displayed in Multiplier window.",
                                   kIllegalMult, "Text8");
            rec.Mult = RowNumberText(i);
            break;
        }
        case NEQP: {
            const int i =
                lastRow(67, [&](int i) { return s.ref.NEQPMults(i, 1) == m8 || s.ref.NEQPMults(i, 2) == m8; });
            if (i == 0)
                return CheckFailed(prompt,
                                   "Not a legal New England County abbreviation.  Mults must match one of those "
                                   "displayed in Multiplier window.",
                                   kIllegalMult, "Text8");
            rec.Mult = RowNumberText(i);
            break;
        }
        case ARRL10:
            if (Text8.enabled) {
                if (firstRow(65, [&](int i) { return s.ref.TenMults(i, 0) == m8; }) == 0)
                    return CheckFailed(prompt,
                                       "Not a legal multiplier for a US/VE/Hawaii/Alaska station.  Mults must match "
                                       "one of those displayed in Multiplier window.",
                                       kIllegalMult, "Text8");
                rec.Mult = m8;
            } else if (!InRange(Text7.caption, 1, 9999)) {
                return CheckFailed(prompt, "Number must be between 1 and 9999.", kInvalidEntry, "Text7");
            }
            break;
        case Sprint: {
            const int i = lastRow(72, [&](int i) { return i != 11 && s.ref.SprintMults(i, 1) == m12; });
            rec.Mult = i ? RowNumberText(i) : m12;
            break;
        }
        case NAQP: {
            const int i = lastRow(72, [&](int i) { return s.ref.NAQPMults(i, 0) == m12; });
            rec.Mult = i ? RowNumberText(i) : m12;
            break;
        }
        case Sweepstakes: {
            std::string check = TrimBlanks(Text11.caption);
            if (check.size() == 1) check = "0" + check;
            SectionIndex = firstRow(83, [&](int i) { return s.ref.SSMults(i, 1) == m12; });
            rec.Mult = TrimBlanks(Text10.caption) + check + (SectionIndex ? s.ref.SSShortForms[SectionIndex] : "");
            break;
        }
        case CWOpen:
            if (tableForm == RecordForm::Full60) rec.Name = TrimBlanks(Text10.caption);
            break;
        default:  // CQWW, WPX, AA; the generic notes below
            if (c != GenericLog) rec.Mult = m8;
            break;
    }

    if (c == PAQP && TrimBlanks(Text9.caption) == "1.5") rec.Points = "3";
    else if (c == GenericLog) rec.Points = IsPhoneBandMode(bandMode) ? "1" : "2";
    else rec.Points = Text9.caption.empty() ? " " : Text9.caption.substr(0, 1);

    if (HasWarcCodes(c) && tableForm != RecordForm::Short26) {
        if (c != Sprint) rec.HisNr = 0;
        if (c == GenericLog) {
            const std::string notes = m8;
            rec.Name = notes.substr(0, std::min<std::size_t>(10, notes.size()));
            rec.Mult = notes.size() > 10 ? notes.substr(10, 5) : "";
        } else {
            rec.Name = TrimBlanks(Text10.caption);
        }
    }

    // QSOs still waiting for the disk go first: a record written past one of them would leave a hole.
    if (UnwrittenQSOCount(s) > 0 && !WriteUnwrittenQSOs(app)) return false;
    // The file first; memory and the dupe key change only once the record is on the disk.
    while (true) {
        const IoResult r = rewrite(s.log.LogFilePath, OpenLogRecordForm(s), n, rec);
        if (r.ok) break;
        if (FileErrorPrompt(prompt, r.error) != FileErrorRetry) return false;
    }
    StoreInTable(s, n, rec);
    const std::string call = rec.Call.RTrimmed();
    s.calls.CallSum[n] = CallCodeSum(call);
    s.calls.CallText[n] = call;
    s.log.LogEdited = true;

    std::string line = BandText + " " + (ModeIndex == 0 ? "CW" : "SSB") + " " + TrimBlanks(Text4.caption) + " " +
                       TrimBlanks(Text5.caption) + " " + TrimBlanks(Text6.caption) + " ";
    for (const EditBox* b : {&Text7, &Text8, &Text10, &Text11, &Text12})
        if (b->enabled) line += TrimBlanks(b->caption) + " ";
    if (Text9.enabled) line += TrimBlanks(Text9.caption);
    if (WholeValue(TrimBlanks(Text6.caption)) == s.log.QSONr - 1) s.calls.PrevQSOText = line;
    return true;
}

}  // namespace zob
