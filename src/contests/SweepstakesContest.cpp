/*
 * Scores Sweepstakes QSOs by section, with two points for a QSO. The Mult field packs precedence,
 * check and the section's short form by position: one character, two characters, then two from
 * offset 3. Multipliers and EditStore write this form, and rebuild, post-contest pass, listing,
 * edit dialog and browser cut it up again. People type and read a section's spelling while the log
 * holds its short form, so SSMults and SSShortForms must be set up, with SSRowCount, before any of
 * this runs. Column 4 of SSMults is the worked mark that scoring, rebuild, pass and listing share.
 */
#include "contests/ContestClasses.h"
#include "base/TextRoutines.h"
#include "contests/ContestPieces.h"
#include "contests/PostPieces.h"
#include <cfenv>
#include <cmath>
#include "contests/RebuildTables.h"
#include "contests/SSSections.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

using namespace contest_pieces;
using namespace edit_form;

namespace {

class SweepstakesContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override { return {ChoiceFirstFrame::ModeCW}; }
    const char* VoiceLastDigitSuffix() const override { return "_ss.wav"; }
    SweepstakesContest() : Contest(Sweepstakes) {}
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState& st, const std::string& info) const override {
        // The length test covers the substr calls below, which read the precedence at offset 2 and
        // the check at offsets 3 and 4.
        if (!InstaMatchTag(info, "SS") || info.size() < 5) return std::nullopt;
        const std::string last2 = InstaMatchLast2(info);
        // A short form is turned into the section's first spelling, so "MR" is offered as "nb";
        // one that no row has is offered as it stands.
        const std::string section = SSSectionOfShortForm(st.ref, last2);
        return Filled(Blank(Lower(info.substr(2, 1)) + " " + info.substr(3, 2) + " " + Lower(section)));
    }
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvSSNr; }
    std::string Points(ProgramState&, const QSOWork&) const override { return "2"; }
    // Finds the typed section by any of its three spellings, marks it when it is new and builds
    // the log's Mult field. With an empty section the loop does not run, and the field ends after
    // the check.
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        ReferenceTables& ref = st.ref;
        const std::string& section = st.entry.RcvSSSection;
        std::string shortSection;
        s.NewMultFlag = false;
        // A spelling may stand in two rows: each still needed is marked, up to the first worked one. A
        // dupe takes the same section and marks none.
        for (int i = 1; i <= ref.SSRowCount && !section.empty(); ++i) {
            if (ref.SSMults(i, 1) != section && ref.SSMults(i, 2) != section && ref.SSMults(i, 3) != section)
                continue;
            // Short form and row are taken before the worked test, so that a section already
            // worked is still logged and reported.
            shortSection = ref.SSShortForms[i];
            w.sectionRow = static_cast<Int16>(i);
            if (ref.SSMults(i, 4) == "Y") break;
            if (w.dupe) continue;
            ref.SSMults(i, 4) = "Y";
            SetNewMult(s, static_cast<Int16>(i));
        }
        // Precedence "A", check "71" and short form "MR" give "A71MR". The readers cut at fixed
        // offsets, so the check has to be two characters long.
        st.log.QSO60.Mult = st.entry.RcvSSPrec + st.entry.RcvSSCheck + shortSection;
    }
    std::string LastLineText(const ProgramState&, const QSOWork&) const override { return ""; }
    Int16 LastLineRow(const QSOWork& w) const override { return w.sectionRow; }
    // With the "$" and the name padded to three, a cell is four characters wide, which is the step
    // by which SplitSharedSSRows sets a further section beside the first.
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        if (i < 1 || i > st.ref.SSRowCount) return std::nullopt;
        return MapCell(st.ref.SSMapX[i], st.ref.SSMapY[i], "$" + PadRight(st.ref.SSMults(i, 1), 3));
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        st.score.NewMultFlag = false;
        // Unlike the commit, which stops at the first matching row already worked, every row with the
        // stored short form is marked.
        const std::string shortForm = e.Mult.Str().substr(3, 2);
        for (int r = 1; r <= st.ref.SSRowCount; ++r) {
            if (st.ref.SSShortForms[r] == shortForm && st.ref.SSMults(r, 4) != "Y") {
                st.ref.SSMults(r, 4) = "Y";
                st.score.NewMultFlag = true;
            }
        }
        // Runs after the loop, so it is called once for the QSO however many rows were marked.
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    Int16 SecondDayBefore() const override { return 2100; }
    Int16 LastContestDay() const override { return 3; }
    // Counts the rows marked in column 4, so it depends on RebuildMultiplier having gone through
    // the log first.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SSSectionsWorked(st.ref); }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        // The order of the boxes sets the indices in PostCheckExchange: 0 precedence, 1 call, 2
        // check, 3 section. Moving a box here means changing the indices there.
        return {.caption = "Prec    Call        Ck      Section", .captionLeft = 100, .captionWidth = 2200,
                .captionLeftAligned = true, .buttonsLeft = 2550,
                .boxes = {{&SettingsData::ExchangeSSPrec, 100, 250}, {&SettingsData::ExchangeSSCall, 450, 600},
                          {&SettingsData::ExchangeSSCheck, 1150, 400, false}, {&SettingsData::ExchangeSSSection, 1650, 700}}};
    }
    // Precedence, check and section, stopping at the first refused one.
    std::optional<SentExchangeProblem> PostCheckExchange(const ProgramState& st,
                                                         std::vector<std::string>& v) const override {
        const std::string& prec = v[0];
        // The size is tested first, so prec[0] is read only when there is exactly one character.
        if (prec.size() != 1 || std::string_view("ABQMSU").find(prec[0]) == std::string_view::npos)
            return SentExchangeProblem{0, "Precedence Error -- Must be A, B, M, Q, S, or U", false, 0, 1};
        const double check = NumericValue(v[2]);
        if (check < 0 || check > 99) return SentExchangeProblem{2, "Check Must be between 00 and 99"};
        // Only the first column counts for the sent section: another spelling of the same row is
        // refused here, though EditStore accepts it for a received one.
        if (SSRowOfSpelling(st.ref, v[3], true)) return std::nullopt;
        return SentExchangeProblem{3, "Section is Invalid."};
    }
    const char* PostName() const override { return "SS "; }
    PostHeaderRule PostHeader() const override { return PostHeaderRule::SSYear; }
    PostCategoryDefaults PostCategories() const override { return {.bandItem = "ALL"}; }
    std::string PostLabelExchange(const SettingsData& set, bool) const override {
        return "# " + set.ExchangeSSPrec + " " + set.ExchangeSSCall + " " + set.ExchangeSSCheck + " " +
               set.ExchangeSSSection;
    }
    bool PostExchangeIncomplete(const SettingsData& set) const override {
        return set.ExchangeSSPrec.empty() || set.ExchangeSSCall.empty() || set.ExchangeSSCheck.empty() ||
               set.ExchangeSSSection.empty();
    }
    // Column 4 serves as the pass's memory: a later QSO with the same short form finds "Y" and
    // adds nothing.
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string key = e.Mult.Str().substr(3, 2);
        ReferenceTables& ref = c.s.ref;
        for (int r = 1; r <= ref.SSRowCount; ++r) {
            if (ref.SSShortForms[r] != key || ref.SSMults(r, 4) == "Y") continue;
            ref.SSMults(r, 4) = "Y";
            PassNewMult(c, band);  // every matching row counts
        }
    }
    PostClockRow PassClock(const ContestData&) const override { return {1260, 48, 30}; }
    Int16 PassTotalMults(const ProgramState& s, const PostContestState&) const override {
        return SSSectionsWorked(s.ref);
    }

    // Must run before the first ListingLine, which looks for exactly "N". SplitSharedSSRows fills
    // columns 1 to 3 of the rows it adds but not column 4, so the loop has to reach SSRowCount and
    // not just the data file's rows.
    void ListingReset(ProgramState& st) const override {
        for (int r = 1; r <= st.ref.SSRowCount; ++r) st.ref.SSMults(r, 4) = "N";
    }
    // Cuts the Mult field and writes the section in its first spelling: "A71MR" gives precedence
    // A, check 71 and section NB, and marks that row on its first appearance.
    std::string ListingLine(ListingQSO& q) const override {
        ReferenceTables& ref = q.s.ref;
        const std::string field = q.e.Mult.Str();
        const std::string prec = field.substr(0, 1), check = field.substr(1, 2);
        std::string section = field.substr(3, 2);
        if (const int k = SSRowOfShortForm(ref, section)) {
            section = ref.SSMults(k, 1);
            if (ref.SSMults(k, 4) == "N") {
                ref.SSMults(k, 4) = "Y";
                q.NewMult();
            }
        }
        // Two-letter sections get a blank so that they take as much room as three-letter ones and
        // what follows stays in line.
        if (section.size() == 2) section += " ";
        q.M = prec + "   " + q.e.Call.Str() + " " + check + "   " + section;
        const SettingsData& set = q.s.settings;
        // The sent exchange is read from the present settings for every QSO, and the call is cut
        // to ten characters.
        const std::string own = set.ExchangeSSPrec + " " + set.ExchangeSSCall.substr(0, 10) + " " + set.ExchangeSSCheck +
                                " " + set.ExchangeSSSection;
        return q.BandFirstPrefix() + ListNr(q.e.MyNr) + " " + own + "  " + ListNr(q.e.HisNr) + "  " + q.M + " " +
               q.Tail();
    }

    // --- The QSO edit dialog ---
    bool EditChecksSection() const override { return true; }
    const EditPointsRule* EditPoints() const override {
        static const EditPointsRule rule{{0, 2}, "Only Valid Points for SS Contest are 0 or 2."};
        return &rule;
    }
    // Precedence, check and section get a box each, in the order of the caption's Prec, Ck and
    // Sec; these are the boxes EditFill fills and EditStore reads.
    void EditLayout(EditForm& f, const ProgramState&, const LogEntry60&) const override {
        f.Width = 6700;
        f.Label2.caption = "Callsign           My #        His #     Prec   Ck    Sec    Points";
        Hide(f.Text8);
        Show(f.Text10);
        Show(f.Text11);
        Show(f.Text12);
        Place(f.Text10, 3840, kRow2, 300, 8);
        Place(f.Text11, 4350, kRow2, 360, 9);
        Place(f.Text12, 4900, kRow2, 640, 10);
        Place(f.Text9, 5650, kRow2, 375, 11);
    }
    void EditFill(EditForm& f, const ProgramState& s, const LogEntry60& e) const override {
        const std::string m = e.Mult.Str();
        f.Text10.caption = m.substr(0, 1);
        f.Text11.caption = m.substr(1, 2);
        // A field of three characters or fewer has no section. When no row has the short form,
        // Text12 is left as it was.
        const std::string shortForm = m.size() > 3 ? m.substr(3, 2) : "";
        if (const int i = SSRowOfShortForm(s.ref, shortForm)) f.Text12.caption = s.ref.SSMults(i, 1);
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState&) const override {
        return JoinedBoxes({&f.Text7, &f.Text10, &f.Text11, &f.Text12});
    }
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState& s, RecordForm,
                                         LogEntry60& rec) const override {
        std::string check = TrimBlanks(f.Text11.caption);
        // A check typed as "7" is stored as "07", giving "A07MR". Without the zero it would be
        // "A7MR", and the readers would take "7M" as the check and "R" as the section.
        if (check.size() == 1) check = "0" + check;
        const std::string section = TrimBlanks(f.Text12.caption);
        // All three spelling columns are searched. A section not found leaves SectionIndex at 0,
        // and the stored field then ends after the check.
        f.SectionIndex = SSRowOfSpelling(s.ref, section);
        rec.Mult = TrimBlanks(f.Text10.caption) + check + (f.SectionIndex ? s.ref.SSShortForms[f.SectionIndex] : "");
        return std::nullopt;
    }

  public:
    // --- The CW message's call, the multiplier windows, the log browser ---
    bool CWCallInExchange() const override { return true; }
    MultLoadForm MultLoad(const ContestData&) const override { return MultLoadForm::SSMap; }
    BrowserColumns BrowserLayout() const override { return {.received = 60, .exchange = 66, .points = 81}; }
    // Precedence, check and the section in its long form.
    std::string BrowserExchange(const ProgramState& s, const LogEntry26& q, const std::string&) const override {
        // "A71MR" is shown with NB as its section; a short form that no row has is shown
        // unchanged.
        const std::string m = q.Mult.Str();
        const std::string prec = m.substr(0, 1), check = m.substr(1, 2);
        return prec + "   " + check + "   " + SSSectionOfShortForm(s.ref, m.substr(3, 2));
    }
    // --- Opening a log ---
    // A log of before 1997 (older format, no "9" in its code) numbers the sections of an older list.
    OlderHeaderForm ReadOlderHeader(const LogHeader& h, ContestCodeReading&) const override {
        // Both conditions must hold for the older section list: a FormatFlag other than 1 and a
        // third character of the contest code other than '9'. The year is set to 97 in either
        // case.
        return {.oldSS = h.FormatFlag != 1 && h.ContestID[2] != '9', .ssYear = 97};
    }
};

// CQ WPX: prefixes once per contest, kept in the worked-prefix list.

}  // namespace

// One constant object serves all callers; it is made on the first call and holds nothing that
// differs between logs.
const Contest& SweepstakesContestRules() {
    static const SweepstakesContest contest;
    return contest;
}

}  // namespace zob
