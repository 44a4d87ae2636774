#include "contests/ContestClasses.h"
#include "base/TextRoutines.h"
#include "contests/ContestPieces.h"
#include "contests/ExchangeParsers.h"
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

const std::string* ARRLRow(const ProgramState& st, const std::string& mult) {
    const int r = ARRLMultRow(st, mult);
    return r ? &st.ref.ARRLMults(r, 0) : nullptr;
}

// ARRL DX: W/VE stations work countries per band-mode, DX stations states and provinces.
class ArrlDxContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override {
        return {ChoiceFirstFrame::ModeKept, nullptr, nullptr, true, ChoiceSecondFrame::ARRLSide};
    }
    const char* VoiceExchangeFile() const override { return "Exch_ARRLDX.wav"; }
    ArrlDxContest() : Contest(ARRLDX) {}
    bool BlanklessExchange() const override { return true; }
    bool RefusesDigitsAfterCall() const override { return true; }
    bool ShowsCallCountry(const ProgramState& st) const override { return st.contest.ARRLSideWVE; }
    CallFieldHint CallHint(const ProgramState& st) const override {
        return st.contest.ARRLSideWVE ? CallFieldHint::CountryLine : CallFieldHint::None;
    }
    ExchangeFieldHint ExchangeHint(const ProgramState& st) const override {
        return st.contest.ARRLSideWVE ? ExchangeFieldHint::None : ExchangeFieldHint::ARRLMult;
    }
    std::optional<Prefill> PrefillFromLog(const ProgramState& st, const LogEntry60& q) const override {
        if (st.contest.ARRLSideWVE) return Filled(Blank(std::to_string(q.HisNr)));
        const std::string mult = q.Mult.Trimmed();
        const std::string* row = ARRLRow(st, mult);
        return FilledWithNeeded(Blank(mult), " " + mult, row, row != nullptr);
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState& st, const std::string& info) const override {
        if (!InstaMatchTag(info, "AR")) return std::nullopt;
        const std::string rest = InstaMatchRest(info);
        if (st.contest.ARRLSideWVE) return Filled(Blank(Lower(rest)));
        const std::string* row = ARRLRow(st, rest);
        return FilledWithNeeded(Blank(Lower(rest)), rest, row, row != nullptr);
    }
    bool RepaintAfter(BandChange why, const ProgramState& st, LogViewSeams& v) const override {
        if (why == BandChange::ModeToggle) return false;
        return ShowBandMap(st, v, st.radio.CurBand);
    }
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork& w) const override {
        return st.contest.ARRLSideWVE ? ARRLReceivedPower(w.exchangeText) : 0;
    }
    std::string Points(ProgramState&, const QSOWork&) const override { return "3"; }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        s.NewMultFlag = false;
        if (st.contest.ARRLSideWVE) {
            const Int16 c = CountedCountry(TrimmedCall(st), CountryOfNewCall(st));
            st.log.QSO60.Mult = CountryPrefixText(st, c);
            if (c > 0) {
                if (c == st.ref.CountryIndexK || c == st.ref.CountryIndexVE) {
                    st.log.QSO60.Points = "0";  // W/VE works W/VE for nothing
                } else if (!w.dupe) {
                    if (s.CountriesWorked(c, bm) == 0) s.NewMultFlag = true;
                    ++s.CountriesWorked(c, bm);
                }
            }
            w.displayCountry = c;
        } else {
            const std::string t = ARRLReceivedText(w.exchangeText);
            st.log.QSO60.Mult = t;
            const Int16 i = FindRow(st.ref.ARRLMults, t, 0, 0);
            // Band-modes without a worked column count nothing.
            if (i > 0 && !w.dupe && HasWorkedColumn(bm) && MarkWorked(st.ref.ARRLMults(i, bm)))
                SetNewMult(s, i);
        }
        if (s.NewMultFlag) {
            ++s.MultsByBandMode[bm];
            ++s.TotalMults;
        }
    }
    bool CommonMultCount() const override { return false; }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    void ShowCountry(const ProgramState& st, const QSOWork& w, LogViewSeams& v) const override {
        if (!st.contest.ARRLSideWVE) return;
        v.ClearMultWindow();
        v.ShowMultHeader();
        if (w.displayCountry > 0) v.ShowCountryRow("", w.displayCountry, st.log.QSO60.HisNr, 0);
        v.ShowZnCty("");
    }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Mult.Str();
    }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        if (st.contest.ARRLSideWVE || i < 1 || i > 63) return std::nullopt;
        return MapCell(st.ref.ARRLMapX[i], st.ref.ARRLMapY[i], "$" + st.ref.ARRLMults(i, 0));
    }
    void AfterNewMult(ProgramState& st, LogViewSeams& v) const override {
        if (!st.contest.ARRLSideWVE) v.ShowARRLUSVEMults();
    }
    // The US/VE map is what a DX station works; from W/VE the window holds the country lines.
    bool ShowBandMap(const ProgramState& st, LogViewSeams& v, Int16 bm) const override {
        if (st.contest.ARRLSideWVE) return false;
        v.ShowARRLMults(bm);
        return true;
    }
    std::optional<RecallText> Recall(const ProgramState& st, const LogEntry60& q) const override {
        RecallText r;
        r.call = q.Call.RTrimmed();
        r.exchange = st.contest.ARRLSideWVE ? std::to_string(q.HisNr) : q.Mult.Trimmed();
        return r;
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm,
                           const CountryByPrefix& countries) const override {
        const std::string text = e.Mult.Trimmed();
        if (st.contest.ARRLSideWVE) {
            // The USA and Canada score 0 and count no country, as in the commit.
            const Int16 c = countries.Find(text);
            if (c != st.ref.CountryIndexK && c != st.ref.CountryIndexVE) RebuildCountry(st, c, bm);
            return;
        }
        st.score.NewMultFlag = false;
        // The US/VE table has columns for band-modes 1..14 only: an entry elsewhere counts nothing.
        if (!HasWorkedColumn(bm)) return;
        for (int r = 1; r <= 63; ++r) {
            if (st.ref.ARRLMults(r, 0) != text) continue;
            if (MarkWorked(st.ref.ARRLMults(r, bm))) st.score.NewMultFlag = true;
            break;  // a name listed twice is marked in its first row only
        }
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SumOfBandModes(st, 14); }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Multiplier", .boxes = {{&SettingsData::ExchangeARRLMult}}};
    }
    const char* PostName() const override { return "ARRL DX"; }
    PostHeaderRule PostHeader() const override { return PostHeaderRule::ARRLSide; }
    PostCategoryDefaults PostCategories() const override { return {.band = true}; }
    std::string PostLabelExchange(const SettingsData& set, bool cw) const override {
        return PostRst(cw) + set.ExchangeARRLMult;
    }
    bool PostExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeARRLMult.empty(); }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string mult = e.Mult.Trimmed();
        ReferenceTables& ref = c.s.ref;
        if (!c.p.ARRLDXSideWVE) {
            for (int r = 1; r <= 63; ++r) {
                if (ref.ARRLMults(r, 0) != mult) continue;
                if (MarkNeeded(ref.ARRLMults(r, band))) PassNewMult(c, band);
                return;
            }
            return;
        }
        // A multiplier that names no country counts no country and no multiplier.
        const Int16 country = CountryByPlainPrefix(ref, mult);
        if (country == 0) return;
        Int16& worked = c.s.score.CountriesWorked(country, band);
        if (worked == 0 && country != ref.CountryIndexK && country != ref.CountryIndexVE) PassNewMult(c, band);
        AddHeld(worked, 1);
    }
    Int16 PassTotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }

    void ListingReset(ProgramState& st) const override { st.score.CountriesWorked.Fill(0); }
    std::string ListingLine(ListingQSO& q) const override {
        const ReferenceTables& ref = q.s.ref;
        const std::string rst = q.cw ? "599 " : "59  ";
        const std::string rcvd = rst + (q.arrlSideWVE ? R5(std::to_string(q.e.HisNr)) : "");
        const std::string mult = q.e.Mult.Trimmed();
        if (q.arrlSideWVE) {
            q.M = "     ";
            const int count = std::min<int>(ref.CountryCount, MaxCountries);
            for (int k = 1; k <= count; ++k) {
                if (ref.Countries[k].Prefix.Trimmed() != mult) continue;
                Int16& worked = q.s.score.CountriesWorked(k, q.slot);
                if (worked == 0 && k != ref.CountryIndexK && k != ref.CountryIndexVE) q.M = ref.Countries[k].Prefix.Str();
                AddHeld(worked, 1);
                break;
            }
        } else {
            q.M = R5(mult);
        }
        return q.Prefix() + q.e.Call.Str() + " " + rst + " " + q.s.settings.ExchangeARRLMult + "  " + rcvd + "    " +
               q.M + " " + q.Points();
    }

    // --- The QSO edit dialog ---
    const EditPointsRule* EditPoints() const override {
        static const EditPointsRule rule{{0, 3}, "Only Valid Points for ARRl DX Contest are 0 or 3."};
        return &rule;
    }
    // The W/VE side's received number is the power, which the entry's parser judges ("KW" is 1000).
    bool EditChecksNumber() const override { return false; }
    void EditLayout(EditForm& f, const ProgramState& s, const LogEntry60&) const override {
        if (s.contest.ARRLSideWVE) f.Label2.caption = "Callsign           My #       Power        Mult           Points";
        else LayoutStateProv(f);
    }
    std::optional<std::string> EditExchange(const EditForm& f, const ProgramState& s) const override {
        return JoinedBoxes({s.contest.ARRLSideWVE ? &f.Text7 : &f.Text8});
    }
    std::optional<EditRefusal> EditStore(EditForm& f, const ProgramState& s, RecordForm,
                                         LogEntry60& rec) const override {
        const std::string m = TrimBlanks(f.Text8.caption);
        if (s.contest.ARRLSideWVE) {
            if (!InRange(f.Text7.caption, 1, 1500))
                return EditRefusal{"Power must be between 1 and 1500.", kInvalidEntry, "Text7"};
            // The multiplier is the country of the call: a prefix of no country would count none.
            if (!m.empty() && CountryByPrefix(s.ref).Find(m) == 0)
                return EditRefusal{kNotLegalMult, kIllegalMult, "Text8"};
        } else if (FirstRow(63, [&](int i) { return s.ref.ARRLMults(i, 0) == m; }) == 0) {
            return EditRefusal{kNotLegalMult, kIllegalMult, "Text8"};
        }
        rec.Mult = m;
        return std::nullopt;
    }

  public:
    // --- Country look-ups, the multiplier windows, the log browser ---
    CountryAliases CountryAliasesUsed() const override { return CountryAliases::DXCCOnly; }
    MultLoadForm MultLoad(const ContestData& c) const override {
        return c.ARRLSideWVE ? MultLoadForm::CountryLines : MultLoadForm::ARRLMap;
    }
    CountryLineForm CountryLines() const override { return CountryLineForm::CountryOnly; }
    int CountryWindowHeight() const override { return 1300; }
    // Only the W/VE side receives a number (the power); the other side receives a state or province.
    std::string BrowserReceived(const ProgramState& s, const LogEntry26& q) const override {
        return s.contest.ARRLSideWVE ? Contest::BrowserReceived(s, q) : "";
    }
};

// The home contest: counties, states and provinces once per contest.

}  // namespace

const Contest& ArrlDxContestRules() {
    static const ArrlDxContest contest;
    return contest;
}

}  // namespace zob
