#include "mainwindow/EditLog.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "base/ExchangeText.h"
#include "base/FileErrorPrompt.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/CallRule.h"
#include "contests/SSSections.h"
#include "contests/Contest.h"
#include "entry/DupeRule.h"
#include "entry/QSOJudge.h"
#include "logfile/CallCodeSum.h"
#include "logfile/DateDecode.h"
#include "logfile/LogCopy.h"
#include "logfile/LogFile.h"
#include "logfile/QSOWrite.h"
#include "platform/Prompt.h"
#include "state/AppContext.h"
#include "state/ProgramState.h"

namespace zob {

using namespace edit_form;

namespace {

const std::set<std::string> kPrecedences{"A", "B", "Q", "M", "S", "U"};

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

// Holds back the message boxes of a judgement (the parser's refusal) until the dialog knows whether
// to show them; questions go to the operator at once.
class HeldMessages : public Prompt {
  public:
    struct Message {
        std::string text, title;
        MsgIcon icon;
    };
    explicit HeldMessages(Prompt& to) : to_(to) {}
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
        if (buttons != MsgButtons::OK) return to_.ShowMsgBox(text, buttons, icon, title);
        held.push_back({text, title, icon});
        return MsgResult::OK;
    }
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         MsgResult defaultButton) override {
        if (buttons != MsgButtons::OK) return to_.ShowMsgBox(text, buttons, icon, title, defaultButton);
        return ShowMsgBox(text, buttons, icon, title);
    }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& r) override { return to_.OpenFileDialog(r); }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& r) override { return to_.SaveFileDialog(r); }
    std::optional<std::string> InputBox(const InputBoxRequest& r) override { return to_.InputBox(r); }
    void ShowHeld() {
        for (const Message& m : held) to_.ShowMsgBox(m.text, MsgButtons::OK, m.icon, m.title);
        held.clear();
    }
    std::string HeldText() const {
        std::string all;
        for (const Message& m : held) all += m.title + '\n' + m.text + '\n';
        return all;
    }
    std::vector<Message> held;

  private:
    Prompt& to_;
};

}  // namespace

std::string EditDateText(Int16 code, int dateCodeDecade) { return DateCodeText(code, dateCodeDecade); }

std::optional<Int16> EditDateCode(const std::string& text, int dateCodeDecade) {
    const std::string d = TrimBlanks(text);
    if (d.size() < 8) return std::nullopt;
    std::string month = d.substr(0, 2);
    const std::string day = d.substr(3, 2), year = d.substr(6, 2);
    if (!InRange(month, 1, 12) || !InRange(day, 1, 31)) return std::nullopt;
    // A code keeps one year digit: besides the 2000s and 2010s only the decade the build reads codes
    // without a month offset as, so that what the box shows is what OK writes back.
    const char undated = static_cast<char>('0' + dateCodeDecade / 10 % 10);
    if (year[0] != '0' && year[0] != '1' && year[0] != undated) return std::nullopt;
    const bool noughties = year >= "00" && year <= "09";
    const bool tens = year >= "10" && year <= "19";
    if (noughties || tens) month[0] = month[0] == '0' ? '2' : '3';
    const Int16 code = ToInt16(NumericValue(month + day + year.substr(1, 1)));
    // 2010s dates are negated in every record form, as the date of a new QSO is.
    return tens ? static_cast<Int16>(-code) : code;
}

EditLogModel::EditLogModel() {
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

std::vector<std::pair<std::string, const char*>> EditLogModel::CaptionOverBoxes() {
    std::vector<std::pair<const char*, const EditBox*>> row;
    for (const auto& [name, b] : Controls())
        if (name[0] == 'T' && b->visible && b->top == kRow2) row.emplace_back(name, b);
    std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.second->left < b.second->left; });
    std::vector<std::pair<std::string, const char*>> words;
    const std::string& caption = Label2.caption;
    for (std::size_t at = caption.find_first_not_of(' '); at != std::string::npos;) {
        std::size_t end = caption.find("  ", at);
        if (end == std::string::npos) end = caption.size();
        const std::string word = TrimBlanks(caption.substr(at, end - at));
        words.emplace_back(word, words.size() < row.size() ? row[words.size()].first : nullptr);
        at = caption.find_first_not_of(' ', end);
    }
    return words;
}

const EditBox& EditLogModel::BoxRef(std::string_view name) const {
    return *const_cast<EditLogModel*>(this)->Box(name);
}

void EditLogModel::Layout(const ProgramState& s, const LogEntry60& e) {
    // The designed places; a layout moves only what it names.
    constexpr int kRow1 = 480, kHeight = 315;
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

    const Contest& contest = RunningContest(s);
    ModeBox.enabled = contest.EditsMode();
    contest.EditLayout(*this, s, e);
}

void EditLogModel::Fill(ProgramState& s, int dateCodeDecade) {
    const Contest& contest = RunningContest(s);
    // The entry.
    s.log.EditEntryNr = static_cast<Int16>(s.log.EditLastEntry ? s.log.QSONr - 1
                                                                : s.win.ViewTopEntry + s.win.ViewSelRow - 1);
    const int n = s.log.EditEntryNr;
    const bool known = n >= 1 && n <= s.log.QSONr - 1;

    // The lists, never filled twice.
    const std::vector<std::string> bands = contest.EditBands();
    for (std::size_t i = BandItems.size(); i < bands.size(); ++i) BandItems.push_back(bands[i]);
    if (ModeItems.empty()) ModeItems = {"CW", "SSB"};

    // A code no band list knows is repaired in memory only; the file changes only with OK.
    if (known) {
        LogEntry26& stored = LoggedEntry(s, n);
        const int high = contest.WarcBandModes() ? 24 : 16;
        if (stored.BandModeIndex < 1 || stored.BandModeIndex > high) stored.BandModeIndex = 7;
    }
    const LogEntry60 e = known ? LoggedQSO(s, n) : LogEntry60{};
    Layout(s, e);

    Text1.caption = EditDateText(e.QSODate, dateCodeDecade);

    const int b = e.BandModeIndex;
    int label = 0;
    ModeIndex = -1;
    if (b >= 1 && b <= 8) {
        ModeIndex = 0;
        label = b;
    } else if (b >= 9 && b <= (contest.WarcBandModes() ? 19 : 16)) {
        ModeIndex = 1;
        label = b - 8;
    } else if (contest.WarcBandModes() && b >= 21 && b <= 23) {
        ModeIndex = 0;
        label = b - 12;
    }
    BandText = label >= 1 && label <= BandSlotCount ? s.ref.BandNamesShort[label] : "";

    std::string time = std::to_string(e.QSOTime);
    if (time.size() < 4) time.insert(0, 4 - time.size(), '0');
    Text4.caption = time;
    Text5.caption = e.Call.RTrimmed();
    Text6.caption = (e.MyNr >= 0 ? " " : "") + std::to_string(e.MyNr);
    Text7.caption = std::to_string(e.HisNr);

    Text8.caption = Text10.caption = Text11.caption = Text12.caption = "";
    Text9.caption = e.Points.Str();
    contest.EditFill(*this, s, e);

    BandIndex = -1;
    for (std::size_t i = 0; i < BandItems.size(); ++i)
        if (PadTo(BandItems[i], 3) == BandText) BandIndex = static_cast<int>(i);
    StationAgain = known && contest.StationRepeats() && e.Points.Trimmed() == "0" &&
                   !DupeVerdictAt(s, n, e.Call.View(), e.BandModeIndex);
    // Each box holds its text without the record's padding, so that what OK stores is what it shows.
    TrimBoxes();
    judged_ = JudgedInputs(s);
    judgedRecord_.reset();
    refusedBox_.clear();
    FieldError = false;
    Focus = "Text5";
}

void EditLogModel::TrimBoxes() {
    for (EditBox* b : {&Text1, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12})
        b->caption = TrimBlanks(b->caption);
}

Int16 EditLogModel::BoxedBandMode(const ProgramState& s) {
    BandText = BandIndex >= 0 && BandIndex < static_cast<int>(BandItems.size())
                   ? TrimBlanks(BandItems[BandIndex])
                   : "";
    int k = 0;
    for (int i = 1; i <= 11; ++i)
        if (!BandText.empty() && TrimBlanks(s.ref.BandNamesShort[i]) == BandText) k = i;
    if (k == 0) return 0;
    const bool ssb = ModeIndex == 1;
    return static_cast<Int16>(k <= 8 ? (ssb ? k + 8 : k) : (ssb ? k + 8 : k + 12));
}

std::string EditLogModel::BoxedCall() const {
    return KeepOnly(TrimBlanks(Text5.caption), [](char ch) { return ch != '.' && ch != '?'; });
}

std::string EditLogModel::JudgedInputs(const ProgramState& s) {
    const std::optional<std::string> exchange = RunningContest(s).EditExchange(*this, s);
    return BoxedCall() + '\n' + std::to_string(BoxedBandMode(s)) + '\n' + exchange.value_or("");
}

std::optional<std::string> EditLogModel::StoredExchange(const ProgramState& s, const LogEntry60& e) {
    EditLogModel boxes;
    boxes.Layout(s, e);
    boxes.Text7.caption = std::to_string(e.HisNr);
    boxes.Text9.caption = e.Points.Str();
    RunningContest(s).EditFill(boxes, s, e);
    boxes.TrimBoxes();
    return RunningContest(s).EditExchange(boxes, s);
}

std::optional<EditLogModel::BoxedQSO> EditLogModel::Judgeable(const ProgramState& s) {
    const int n = s.log.EditEntryNr;
    const std::optional<std::string> exchange = RunningContest(s).EditExchange(*this, s);
    const Int16 bandMode = BoxedBandMode(s);
    const std::string call = BoxedCall();
    // What OK refuses anyway is not judged: no band, no call, a text the call rule refuses; nor is a
    // voided entry.
    if (!exchange || bandMode == 0 || JudgeCallToStore(call, s.ref).standing == CallStanding::NoCall || n < 1 ||
        n > s.log.QSONr - 1)
        return std::nullopt;
    BoxedQSO q{LoggedQSO(s, n), *exchange};
    q.rec.Call = call;
    q.rec.BandModeIndex = bandMode;
    return q;
}

bool EditLogModel::Judge(const ProgramState& s, Prompt& prompt, bool atOK) {
    const std::string inputs = JudgedInputs(s);
    if (inputs == judged_) return true;
    const Contest& contest = RunningContest(s);
    const std::optional<BoxedQSO> boxed = Judgeable(s);
    if (!boxed) return true;
    const LogEntry60& rec = boxed->rec;
    const std::string call = rec.Call.RTrimmed();
    HeldMessages heard(prompt);
    std::pair<int, int> part{0, 0};
    const std::optional<LogEntry60> judged = JudgeQSO(
        s, rec, boxed->exchange, DupeVerdictAt(s, s.log.EditEntryNr, call, rec.BandModeIndex), heard, &part);
    if (!judged) {
        const char* box = RefusedBox(s, part);
        const std::string text = TrimBlanks(Box(box)->caption);
        const std::string message = heard.HeldText();
        // Moving between boxes to mend the one at fault brings its refusal back only once it changed.
        if (!atOK && box == refusedBox_ && text == refusedText_ && message == refusedMessage_) return true;
        refusedBox_ = box;
        refusedText_ = text;
        refusedMessage_ = message;
        heard.ShowHeld();
        Focus = box;
        return false;
    }
    heard.ShowHeld();
    refusedBox_.clear();
    Text9.caption = judged->Points.Str();
    if (Text7.visible) Text7.caption = std::to_string(judged->HisNr);
    contest.EditFill(*this, s, *judged);
    TrimBoxes();
    judged_ = JudgedInputs(s);
    judgedRecord_ = judged;
    return true;
}

const char* EditLogModel::RefusedBox(const ProgramState& s, std::pair<int, int> part) {
    // The boxes the exchange is read from, in the order the contests join them: the trimmed texts, one
    // blank between them, empty ones left out.
    std::vector<std::pair<const char*, int>> boxes;  // name, start in the exchange (-1: empty)
    int at = 0;
    for (const auto& [name, b] : Controls()) {
        if (b == &Text5 || b == &Text9 || !b->enabled || !ReadByJudgement(*b, s)) continue;
        const int length = static_cast<int>(TrimBlanks(b->caption).size());
        boxes.emplace_back(name, length ? at : -1);
        if (length) at += length + 1;
    }
    if (boxes.empty()) return "Text5";
    // A box left empty is what the exchange lacks, wherever the parser noticed it.
    for (const auto& [name, from] : boxes)
        if (from < 0) return name;
    const auto [start, length] = part;
    const auto holding = [&](int pos) -> const char* {
        const char* found = nullptr;
        for (const auto& [name, from] : boxes)
            if (from >= 0 && from <= pos) found = name;
        return found;
    };
    if (length == 0 && start >= at - 1) return boxes.back().first;
    const char* box = holding(start);
    return box ? box : boxes.front().first;
}

std::pair<int, int> EditLogModel::GotFocusSelection(std::string_view name) const {
    if (name == "Text1") return {3, 2};
    return {0, static_cast<int>(TrimBlanks(BoxRef(name).caption).size())};
}

bool EditLogModel::TypesCapitals(std::string_view name) {
    return name == "Text5" || name == "Text8" || name == "Text10" || name == "Text11" || name == "Text12";
}

bool EditLogModel::CheckFailed(Prompt& prompt, const std::string& text, const char* title, const char* box) {
    prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Critical, title);
    Focus = box;
    return false;
}

bool EditLogModel::LostFocus(std::string_view name, const ProgramState& s, Prompt& prompt) {
    if (!CheckBox(name, s, prompt)) return false;
    // Only a box the judgement reads judges the QSO: leaving another one (the points, CQ WW's country),
    // as the focus goes back to a box whose check failed, asks nothing about that box.
    for (const auto& [n, b] : Controls())
        if (name == n && ReadByJudgement(*b, s)) return Judge(s, prompt);
    return true;
}

bool EditLogModel::ReadByJudgement(EditBox& box, const ProgramState& s) {
    if (&box == &Text5) return true;
    const std::string kept = box.caption;
    const std::string read = JudgedInputs(s);
    box.caption += "?";
    const bool changed = JudgedInputs(s) != read;
    box.caption = kept;
    return changed;
}

bool EditLogModel::CheckBox(std::string_view name, const ProgramState& s, Prompt& prompt) {
    const Contest& contest = RunningContest(s);
    EditBox& box = *Box(name);
    const std::string t = TrimBlanks(box.caption);
    if (name == "Text5" || name == "Text8") {
        const bool callBox = name == "Text5";
        const std::size_t limit = callBox ? kMaxCallLength : contest.EditMultLength();
        if (t.size() <= limit) return callBox || CheckMultiplierOfCall(s, prompt);
        // The call is cut as Enter cuts it, so that it stays the same station's call, or not at all.
        const std::string call = UpperCase(BoxedCall());
        const std::string cut = callBox ? CallCutToFit(call, limit) : t.substr(0, limit);
        if (cut.empty())
            return CheckFailed(prompt, CallCannotBeCutMessage(call, limit) + "  Correct the callsign.", kEntryTooLong,
                               "Text5");
        const std::string question = "Only " + std::to_string(limit) + " characters allowed.  Truncate entry to " +
                                     cut + "?";
        if (prompt.ShowMsgBox(question, MsgButtons::YesNo, MsgIcon::Question, kEntryTooLong) == MsgResult::Yes) {
            box.caption = cut;
            return callBox || CheckMultiplierOfCall(s, prompt);
        }
        Focus = std::string(name);
        return false;
    }
    if (name == "Text7") {
        if (!contest.EditChecksNumber() || InRange(t, 1, 9999)) return true;
        return CheckFailed(prompt, "Number must be between 1 and 9999.", kInvalidEntry, "Text7");
    }
    if (name == "Text9") {
        const EditPointsRule* rule = contest.EditPoints();
        if (!CheckPointsForm(contest, prompt)) return false;
        if (!rule) return true;
        const double p = WholeValue(t);
        const bool allowed = std::any_of(rule->allowed.begin(), rule->allowed.end(), [&](int a) { return p == a; });
        return allowed || CheckFailed(prompt, rule->message, kInvalidEntry, "Text9");
    }
    if (name == "Text10") {
        if (!contest.EditChecksSection() || kPrecedences.contains(t)) return true;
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
        if (!contest.EditChecksSection()) return true;
        SectionIndex = SSRowOfSpelling(s.ref, t);
        if (SectionIndex != 0) return true;
        FieldError = true;
        return CheckFailed(prompt, kNotLegalMult, kIllegalMult, "Text12");
    }
    return true;
}

// CQ WW's country, the WPX prefix: a number or another prefix in the box would be stored as the QSO's
// multiplier and counted, so the box holds the multiplier Enter gives the boxed QSO, or refuses.
bool EditLogModel::CheckMultiplierOfCall(const ProgramState& s, Prompt& prompt) {
    if (!RunningContest(s).EditMultFromCall() || !Text8.visible || !Text8.enabled) return true;
    const std::optional<BoxedQSO> boxed = Judgeable(s);
    if (!boxed) return true;
    const std::optional<std::string> mult = MultiplierAsEnterGives(s, boxed->rec, boxed->exchange);
    // An exchange the parser refuses is the judgement's to show.
    if (!mult || TrimBlanks(Text8.caption) == *mult) return true;
    const std::string call = boxed->rec.Call.RTrimmed();
    const std::string why = mult->empty() ? call + " counts no multiplier: leave the box empty."
                                          : "The multiplier of " + call + " is " + *mult + ", as Enter logs it.";
    return CheckFailed(prompt, "Not a legal multiplier.  " + why, kIllegalMult, "Text8");
}

// The record keeps one character of points: a letter, or a second digit, would be stored as points of
// its own. PA's 1.5 is the one value with a point.
bool EditLogModel::CheckPointsForm(const Contest& contest, Prompt& prompt) {
    const std::string t = TrimBlanks(Text9.caption);
    const bool number = t.find_first_not_of("0123456789.") == std::string::npos &&
                        std::count(t.begin(), t.end(), '.') <= 1 && t != ".";
    const EditPointsRule* rule = contest.EditPoints();
    if (rule ? number : t.empty() || (t.size() == 1 && number)) return true;
    return CheckFailed(prompt, rule ? rule->message : "Points must be one digit, 0 to 9.", kInvalidEntry, "Text9");
}

bool EditLogModel::OK(AppContext& app) {
    ProgramState& s = app.state;
    Prompt& prompt = app.platform.prompt;
    const Contest& contest = RunningContest(s);
    const int n = s.log.EditEntryNr;
    Focus.clear();
    FieldError = false;
    if (n < 1 || n > s.log.QSONr - 1) return false;

    // The boxes' own checks first, the judgement of the whole exchange after them: one box for one fault.
    if (contest.EditChecksSection())
        for (const char* box : {"Text10", "Text11", "Text12"})
            if (!CheckBox(box, s, prompt)) return false;
    if (Text9.enabled && !CheckPointsForm(contest, prompt)) return false;

    const std::optional<Int16> date = EditDateCode(Text1.caption, app.profile.DateCodeDecade);
    if (!date) {
        prompt.ShowMsgBox("Date must be in format MM/DD/YY.", MsgButtons::OK, MsgIcon::Critical, "Date Format Error!");
        return false;
    }

    // A QSO without a band would be stored as code 0 and read back as 160 m phone.
    const Int16 bandMode = BoxedBandMode(s);
    if (bandMode == 0)
        return CheckFailed(prompt, "Please choose the band of the QSO.", kInvalidEntry, "BandBox");

    // A time is hhmm: 1275 is no time, and the Cabrillo would give the QSO another one.
    const std::string time = TrimBlanks(Text4.caption);
    if (time.size() >= 5 || time.find(':') != std::string::npos || !InRange(time, 0, 2399))
        return CheckFailed(prompt, "Time must be between 0000 and 2359.", "Time Format Error!", "Text4");
    if (static_cast<int>(WholeValue(time)) % 100 > 59)
        return CheckFailed(prompt, "Minutes must be between 00 and 59.", "Time Format Error!", "Text4");

    // The call by the rule the entry judges it by; "VOID" marks a voided entry and stays one.
    const auto judgeCall = [&] {
        return IsVoidCall(BoxedCall()) ? CallJudgement{} : JudgeCallToStore(BoxedCall(), s.ref);
    };
    if (const CallJudgement first = judgeCall(); first.standing == CallStanding::NoCall)
        return CheckFailed(prompt, CallFaultMessage(BoxedCall(), first.fault, s.ref), kInvalidCallTitle,
                           "Text5");
    // Then, as at Enter, a call over ten characters (OK pressed straight from its box): cut as Enter
    // cuts it, or refused, never cut by the record's field.
    if (!CheckBox("Text5", s, prompt)) return false;
    const std::string call = BoxedCall();
    const CallJudgement judged = judgeCall();
    // The call, band, mode or exchange changed since they were judged (OK pressed straight from a box).
    if (!Judge(s, prompt, true)) return false;
    if (!CheckMultiplierOfCall(s, prompt)) return false;

    // The boxes over the judged record: what the operator overwrote after the judgement stands.
    LogEntry60 rec = judgedRecord_ ? *judgedRecord_ : LoggedQSO(s, n);
    rec.QSODate = *date;
    rec.BandModeIndex = bandMode;
    rec.QSOTime = ToInt16(NumericValue(time));
    rec.Call = call;
    rec.MyNr = ToInt16(NumericValue(Text6.caption));
    rec.HisNr = TrimBlanks(Text7.caption).size() < 5 ? ToInt16(NumericValue(Text7.caption)) : Int16{10000};

    if (const std::optional<EditRefusal> refused = contest.EditStore(*this, s, OpenLogTableForm(s), rec))
        return CheckFailed(prompt, refused->message, refused->title, refused->box);
    // A call of a form the rule does not know, once nothing else is refused: No keeps the dialog open on it.
    if (judged.standing == CallStanding::Unusual && !CallInLog(s, call) && !ConfirmUnusualCall(prompt, call)) {
        Focus = "Text5";
        return false;
    }
    rec.Points = contest.EditStoredPoints(Text9.caption, bandMode);
    // The station's other QSOs whose dupe standing the edit changed, judged again.
    const std::map<int, LogEntry60> others =
        QSOsJudgedAfterEdit(s, n, rec, [&](const LogEntry60& e) { return StoredExchange(s, e); });

    // QSOs still waiting for the disk go first: a record written past one of them would leave a hole.
    if (UnwrittenQSOCount(s) > 0 && !WriteUnwrittenQSOs(app)) return false;
    // The file first, written whole through the program's writer so that a failure at any step leaves
    // it as it was; memory and the dupe key change only once the record is in the file.
    const bool written = WrittenWithPrompt(prompt, "The log", [&](bool* replaced) {
        return ChangeLog(
            s.log.LogFilePath, OpenLogRecordForm(s),
            [&](std::vector<LogEntry60>& qsos) {
                if (qsos.size() < static_cast<std::size_t>(n)) qsos.resize(static_cast<std::size_t>(n));
                qsos[static_cast<std::size_t>(n) - 1] = rec;
                for (const auto& [i, other] : others)
                    if (static_cast<std::size_t>(i) <= qsos.size())
                        qsos[static_cast<std::size_t>(i) - 1] = other;
            },
            app.services.Files(), replaced, &s.log.Lock);
    });
    if (!written) return false;
    StoreInTable(s, n, rec);
    for (const auto& [i, other] : others) StoreInTable(s, i, other);
    s.calls.CallSum[n] = CallCodeSum(call);
    s.calls.CallText[n] = call;
    s.log.LogEdited = true;

    // The last QSO's "Last: " line in the form Enter prints it.
    if (n == s.log.QSONr - 1) {
        const std::optional<std::string> exchange = contest.EditExchange(*this, s);
        std::optional<std::string> line = exchange ? LastLineOf(s, rec, *exchange) : std::nullopt;
        if (!line) {
            line = BandText + " " + (ModeIndex == 0 ? "CW" : "SSB") + " " + Text4.caption + " " +
                   Text5.caption + " " + Text6.caption + " ";
            for (const EditBox* b : {&Text7, &Text8, &Text10, &Text11, &Text12})
                if (b->enabled) *line += TrimBlanks(b->caption) + " ";
            if (Text9.enabled) *line += TrimBlanks(Text9.caption);
        }
        s.calls.PrevQSOText = *line;
    }
    return true;
}

}  // namespace zob
