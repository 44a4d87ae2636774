/*
 * Scores, lists and edits QSOs worth one point each, with the distinct calls as multipliers. While
 * logging, RegisterCall adds a new call to the list in ProgramState, and Multipliers copies the
 * length of that list into the score, so a call registered later shows there only when Multipliers
 * runs again. The edit methods lay out a name box, fill it, join it with the received number and
 * write it back. The class has no fields of its own; what changes lives in the objects passed in.
 */
#include "contests/ContestClasses.h"
#include "logfile/LogCopy.h"
#include "base/TextRoutines.h"
#include "contests/ContestPieces.h"
#include "contests/PostPieces.h"
#include <cfenv>
#include <cmath>
#include "contests/RebuildTables.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

using namespace contest_pieces;
using namespace edit_form;

namespace {

class CwOpenContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override {
        return {ChoiceFirstFrame::CWOnly, nullptr, nullptr, true, ChoiceSecondFrame::Hours};
    }
    CwOpenContest() : Contest(CWOpen) {}
    // The distinct calls are the multipliers; the list's index keeps the rebuild of a long log fast.
    void RegisterCall(ProgramState& st, const std::string& call) const override {
        CallIndexData& calls = st.calls;
        // A size that differs from the count means the list was changed elsewhere, for instance
        // emptied, so the index is built anew. Only the counts are compared: code that swaps calls
        // but keeps the count must clear the index itself.
        if (calls.CWOCallIndex.size() != static_cast<std::size_t>(calls.CWOCallCount)) {
            calls.CWOCallIndex.clear();
            // The calls sit in slots 1..CWOCallCount, slot 0 is skipped; the second bound stops at
            // the end of the vector should the count run past it.
            for (int k = 1; k <= calls.CWOCallCount && k < static_cast<int>(calls.CWOCalls.size()); ++k)
                calls.CWOCallIndex.insert(calls.CWOCalls[static_cast<std::size_t>(k)].Trimmed());
        }
        // insert gives false for a call already indexed, so a repeat leaves count and list alone.
        // Rebuilt entries are trimmed but this call is taken as passed, so it must come without
        // padding to match.
        if (!calls.CWOCallIndex.insert(call).second) return;
        // The list grows with the log: a big CW Open log has more calls than the old bound.
        const std::size_t slot = static_cast<std::size_t>(++calls.CWOCallCount);
        if (calls.CWOCalls.size() <= slot) calls.CWOCalls.resize(slot + 1);
        calls.CWOCalls[slot] = call;
    }
    std::optional<Prefill> PrefillFromLog(const ProgramState&, const LogEntry60& q) const override {
        return Filled(Blank(q.Name.Trimmed()));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState&, const std::string& info) const override {
        return Filled("  " + Lower(InstaMatchRest(info)));
    }
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvCWONr; }
    std::string Points(ProgramState&, const QSOWork&) const override { return "1"; }
    void Multipliers(ProgramState& st, QSOWork&) const override {
        // Assigned, not added to, so running it twice for one QSO changes nothing.
        st.score.TotalMults = st.calls.CWOCallCount;
    }
    void NameField(ProgramState& st, QSOWork&) const override { st.log.QSO60.Name = st.entry.RcvCWOName; }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    std::string LastLineText(const ProgramState&, const QSOWork&) const override { return "0"; }

  public:
    // The multipliers are the distinct calls, which the rebuild pass lists itself.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return st.calls.CWOCallCount; }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Name", .boxes = {{&SettingsData::ExchangeCWOName}}};
    }
    const char* PostName() const override { return "CW Open"; }
    PostHeaderRule PostHeader() const override { return PostHeaderRule::CWOSession; }
    PostCategoryDefaults PostCategories() const override {
        return {.bandItem = "ALL", .modeItem = "CW", .stationItem = "FIXED", .modeAndStationDisabled = true};
    }
    std::string PostLabelExchange(const SettingsData& set, bool) const override { return "# " + set.ExchangeCWOName; }
    bool PostExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeCWOName.empty(); }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        if (NewDistinctCall(c, e)) PassNewMult(c, band);
    }
    PostClockRow PassClock(const ContestData& cd) const override {
        // The session reads as hhmm and the offset as minutes of the day: 1200 gives 12 * 60 = 720
        // and 2000 gives 20 * 60 = 1200. Any other value, 0 included, gives 0.
        const int offset = cd.CWOSession == 1200 ? 720 : cd.CWOSession == 2000 ? 1200 : 0;
        return {offset, 4, 4};
    }
    Int16 PassTotalMults(const ProgramState& s, const PostContestState&) const override { return s.calls.CWOCallCount; }

    // The sent name comes from the settings, not from the record, so changing the setting changes
    // it in the line of an old QSO too.
    std::string ListingLine(ListingQSO& q) const override {
        return q.Prefix() + q.e.Call.Str() + " " + ListNr(q.e.MyNr) + " " + q.s.settings.ExchangeCWOName + "  " +
               ListNr(q.e.HisNr) + "  " + q.e.Name.Str() + " " + q.Points();
    }

    // --- The QSO edit dialog ---
    void EditLayout(EditForm& f, const ProgramState&, const LogEntry60&) const override {
        f.Width = 6700;
        f.Label2.caption = "Callsign           My #        His #        Name               Points";
        Hide(f.Text8);
        Show(f.Text10);
        Place(f.Text10, 3740, kRow2, 1300, 8);
        Place(f.Text11, 4350, kRow2, 360, 9);
        Place(f.Text9, 5550, kRow2, 375, 10);
    }
    void EditFill(EditForm& f, const ProgramState& s, const LogEntry60& e) const override {
        // The name is taken only from a Full60 table, matching EditStore, which writes it back
        // only for that form.
        if (OpenLogTableForm(s) == RecordForm::Full60) f.Text10.caption = e.Name.Str();
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        return JoinedBoxes({&f.Text7, &f.Text10});
    }
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState&, RecordForm form,
                                         LogEntry60& rec) const override {
        if (form == RecordForm::Full60) rec.Name = TrimBlanks(f.Text10.caption);
        // An empty result means no refusal, so a blank name is accepted here as well.
        return std::nullopt;
    }

  public:
    // --- The log browser ---
    BrowserColumns BrowserLayout() const override { return {.received = 60, .name = 65, .exchange = 0, .points = 77}; }
};

}  // namespace

const Contest& CwOpenContestRules() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const CwOpenContest contest;
    return contest;
}

}  // namespace zob
