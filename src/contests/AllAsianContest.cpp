#include "contests/ContestClasses.h"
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

// Only a station in Asia scores points; one elsewhere, or of no known country, scores 0.
bool StationInAsia(ProgramState& st, const std::string& call) {
    const Int16 c = CountryOfCall(st, call, CountryAliases::All);
    return c > 0 && st.ref.Countries[c].Continent == "AS";
}

class AllAsianContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override { return {ChoiceFirstFrame::ModeCW}; }
    const char* VoiceExchangeFile() const override { return "Exch_AA.wav"; }
    AllAsianContest() : Contest(AllAsian) {}
    bool BlanklessExchange() const override { return true; }
    bool RefusesDigitsAfterCall() const override { return true; }
    CallFieldHint CallHint(const ProgramState&) const override { return CallFieldHint::AAPrefix; }
    std::optional<Prefill> PrefillFromLog(const ProgramState&, const LogEntry60& q) const override {
        return Filled(Blank(std::to_string(q.HisNr)));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState&, const std::string& info) const override {
        if (!InstaMatchTag(info, "AA")) return std::nullopt;
        return Filled(Blank(InstaMatchRest(info)));
    }
    void PrefixOfCall(ProgramState& st, const QSOWork& w, PrefixScrollRange*) const override {
        st.calls.QSOPrefix = GetWPXPrefix(st.ref, WithoutDotsAndQuestionMarks(w.callFieldText));
    }
    Int16 ReceivedNumber(const ProgramState&, const QSOWork& w) const override {
        return ToInt16(NumericValue(w.exchangeText));
    }
    // The call's QSO would count points (as Points decides), and so its prefix.
    bool CallCountsPrefix(ProgramState& st, const std::string& call) const override {
        return StationInAsia(st, call);
    }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        if (!StationInAsia(st, TrimmedCall(st))) return "0";
        const Int16 bm = st.radio.CurBand;
        if (bm == 6 || bm == 14) return "3";
        if (bm == 5 || bm == 13) return "2";
        return "1";
    }

    // --- The prefix multiplier: logged, read back and tallied after the contest ---
    // A QSO brings its prefix only when it counts points (CountsPrefix): a station outside Asia or of
    // no known country, a dupe, or a QSO set to 0 points in the log marks and counts no prefix, whether
    // it is logged, read back or tallied after the contest. Its Mult holds the prefix all the same.
    // The three differ only where a band's 150 slots are full.
    bool CountsPrefix(const std::string& pointsDigit) const { return TallyPoints(pointsDigit) > 0; }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        const std::string& prefix = st.calls.QSOPrefix;
        const bool counts = !w.dupe && CountsPrefix(st.log.QSO60.Points.Str());
        s.NewMultFlag = counts;
        if (counts && bm >= 1 && bm <= BandModeCount) {
            for (int i = 1; i <= 150; ++i) {
                std::string& row = s.AAPrefixes(i, bm);
                if (row == prefix) {
                    s.NewMultFlag = false;
                    break;
                }
                if (row.empty()) {
                    row = prefix;
                    break;
                }
            }
        }
        st.log.QSO60.Mult = prefix;
        w.displayText = st.log.QSO60.Mult.Str();
    }
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        if (!CountsPrefix(e.Points.Str())) return;
        const std::string prefix = e.Mult.Trimmed();
        // Unlike the commit, which counts a prefix as new when the column is full, a full column takes
        // and counts nothing.
        for (int r = 1; r <= 150; ++r) {
            std::string& slot = st.score.AAPrefixes(r, bm);
            if (slot == prefix) return;
            if (slot.empty()) {
                slot = prefix;
                CountRebuiltMult(st, bm);
                return;
            }
        }
    }
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string mult = e.Mult.Trimmed();
        if (mult.empty() || !CountsPrefix(e.Points.Str())) return;
        auto& slots = c.s.score.AAPrefixes;
        for (int k = 1; k <= 150; ++k) {
            if (slots(k, band) == mult) return;
            if (slots(k, band).empty()) {
                slots(k, band) = mult;
                PassNewMult(c, band);
                return;
            }
        }
        // The 151st prefix of a band is not counted.
    }

    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Mult.Str();
    }

  public:
    Int16 RebuildTotalMults(const ProgramState& st) const override { return SumOfBandModes(st, 14); }

  public:
    // --- The post-contest dialog and pass ---
    SentExchangeEditor PostExchangeEditor() const override {
        return {.caption = "Age", .boxes = {{&SettingsData::ExchangeAAMult}}};
    }
    const char* PostName() const override { return "All Asian"; }
    PostCategoryDefaults PostCategories() const override { return {.band = true}; }
    std::string PostLabelExchange(const SettingsData& set, bool cw) const override {
        return PostRst(cw) + set.ExchangeAAMult;
    }
    bool PostExchangeIncomplete(const SettingsData& set) const override { return set.ExchangeAAMult.empty(); }
    Int16 PassTotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }

    void ListingReset(ProgramState& st) const override { st.score.AAPrefixes.Fill(""); }
    std::string ListingLine(ListingQSO& q) const override {
        const std::string rst = q.cw ? "599 " : "59 ";
        const std::string p = q.e.Mult.Trimmed();
        q.M = "     ";
        auto& slots = q.s.score.AAPrefixes;
        const int last = CountsPrefix(q.e.Points.Str()) ? 150 : 0;
        for (int k = 1; k <= last; ++k) {
            if (slots(k, q.slot) == p) break;
            if (slots(k, q.slot).empty()) {
                slots(k, q.slot) = p;
                q.M = L5(p);
                break;
            }
        }
        return q.Prefix() + q.e.Call.Str() + " " + rst + " " + q.s.settings.ExchangeAAMult + " " + rst +
               ListNr(q.e.HisNr) + "    " + q.M + " " + q.Points();
    }

    // --- The QSO edit dialog ---
    // The number box holds the age, 00..99, which the entry's check judges on leaving it as at OK.
    bool EditChecksNumber() const override { return false; }
    bool EditMultFromCall() const override { return true; }
    const EditPointsRule* EditPoints() const override {
        static const EditPointsRule rule{{0, 1, 2, 3}, "Only Valid Points for AA Contest are 0, 1, 2, or 3."};
        return &rule;
    }
};

// A QSO party whose multipliers are rows of one table, once per contest (PA and New England).

}  // namespace

const Contest& AllAsianContestRules() {
    static const AllAsianContest contest;
    return contest;
}

}  // namespace zob
