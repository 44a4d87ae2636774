#include "contests/ContestClasses.h"
#include "contests/ContestPieces.h"
#include <cfenv>
#include <cmath>
#include "contests/RebuildTables.h"
#include "refdata/WPXPrefix.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

using namespace contest_pieces;

namespace {

class SprintContest : public Contest {
  public:
    SprintContest() : Contest(Sprint) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override {
        return st.entry.RcvSprintNr;
    }
    std::string Points(ProgramState&, const QSOWork&) const override { return "1"; }
    void Multipliers(ProgramState& st, QSOWork& w) const override {
        ScoreData& s = st.score;
        const std::string& t = st.entry.RcvSprintMult;
        s.NewMultFlag = false;
        // Row 11 is never a multiplier.
        if (const Int16 i = FindRow(st.ref.SprintMults, t, 1, 1, 11); i > 0) {
            w.displayText = st.ref.SprintMults(i, 1);
            st.log.QSO60.Mult = RowMultText(i);
            if (MarkWorked(st.ref.SprintMults(i, 2))) SetNewMult(s, i);
        } else {
            st.log.QSO60.Mult = t;
            w.displayText = t;
        }
    }
    void NameField(ProgramState& st, QSOWork&) const override { st.log.QSO60.Name = st.entry.RcvSprintName; }
    std::string LastLineText(const ProgramState&, const QSOWork& w) const override { return w.displayText; }
    std::optional<MultCell> NewMultCell(const ProgramState& st, Int16 i, int, int) const override {
        if (i < 1 || i > 72) return std::nullopt;
        return MapCell(st.ref.ZOBMapX[i], st.ref.ZOBMapY[i], "$" + st.ref.SprintMults(i, 1));
    }

  public:
    void RebuildMultiplier(ProgramState& st, const LogEntry26& e, Int16 bm, const CountryByPrefix&) const override {
        st.score.NewMultFlag = false;
        const int v = ToInt16(NumericValue(e.Mult.RTrimmed()));
        // Row 11 never counts.
        if (v >= 1 && v <= 72 && v != 11 && st.ref.SprintMults(v, 2) != "Y") {
            st.ref.SprintMults(v, 2) = "Y";
            st.score.NewMultFlag = true;
        }
        if (st.score.NewMultFlag) CountRebuiltMult(st, bm);
    }
    Int16 RebuildTotalMults(const ProgramState& st) const override { return RowsWorked(st.ref.SprintMults, 72, 2); }
};

// ARRL Sweepstakes: sections once per contest.

}  // namespace

const Contest& SprintContestRules() {
    static const SprintContest contest;
    return contest;
}

}  // namespace zob
