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

class AllAsianContest : public Contest {
  public:
    ContestChoiceRow ChoiceRow() const override { return {ChoiceFirstFrame::ModeCW}; }
    const char* VoiceExchangeFile() const override { return "Exch_AA.wav"; }
    AllAsianContest() : Contest(AllAsian) {}
    bool BlanklessExchange() const override { return true; }
    CallFieldHint CallHint(const ProgramState&) const override { return CallFieldHint::AAPrefix; }
    std::optional<Prefill> PrefillFromLog(const ProgramState&, const LogEntry60& q) const override {
        return Filled(Blank(std::to_string(q.HisNr)));
    }
    std::optional<Prefill> PrefillFromInstaMatch(const ProgramState&, const std::string& info) const override {
        if (!InstaMatchTag(info, "AA")) return std::nullopt;
        return Filled(Blank(InstaMatchRest(info)));
    }
    void PrefixOfCall(ProgramState& st, const QSOWork& w, PrefixScrollRange*) const override {
        st.calls.QSOPrefix = GetWPXPrefix(WithoutDotsAndQuestionMarks(w.callFieldText));
    }
    Int16 ReceivedNumber(const ProgramState&, const QSOWork& w) const override {
        return ToInt16(NumericValue(w.exchangeText));
    }
    std::string Points(ProgramState& st, const QSOWork&) const override {
        const Int16 c = CountryOfNewCall(st);
        if (c <= 0 || st.ref.Countries[c].Continent != "AS") return "0";
        const Int16 bm = st.radio.CurBand;
        if (bm == 6 || bm == 14) return "3";
        if (bm == 5 || bm == 13) return "2";
        return "1";
    }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const Int16 bm = st.log.QSO60.BandModeIndex;
        const std::string& prefix = st.calls.QSOPrefix;
        s.NewMultFlag = !w.dupe;
        if (!w.dupe && bm >= 1 && bm <= BandModeCount) {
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
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    std::string LastLineText(const ProgramState& st, const QSOWork&) const override {
        return st.log.QSO60.Mult.Str();
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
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
    void PassMultiplier(PostQSOContext& c, const LogEntry26& e, Int16, int band) const override {
        const std::string mult = e.Mult.Trimmed();
        if (mult.empty()) return;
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
    Int16 PassTotalMults(const ProgramState&, const PostContestState& p) const override { return SumMultsPerBand(p, 6); }

    void ListingReset(ProgramState& st) const override { st.score.AAPrefixes.Fill(""); }
    std::string ListingLine(ListingQSO& q) const override {
        const std::string rst = q.cw ? "599 " : "59 ";
        const std::string p = q.e.Mult.Trimmed();
        q.M = "     ";
        auto& slots = q.s.score.AAPrefixes;
        for (int k = 1; k <= 150; ++k) {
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
