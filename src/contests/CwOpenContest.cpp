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

class CwOpenContest : public Contest {
  public:
    CwOpenContest() : Contest(CWOpen) {}
    Int16 ReceivedNumber(const ProgramState& st, const QSOWork&) const override { return st.entry.RcvCWONr; }
    std::string Points(ProgramState&, const QSOWork&) const override { return "1"; }
    void Multipliers(ProgramState& st, QSOWork&) const override {
        st.score.TotalMults = st.calls.CWOCallCount;
    }
    void NameField(ProgramState& st, QSOWork&) const override { st.log.QSO60.Name = st.entry.RcvCWOName; }
    void TallyByMode(ScoreData& s, int pts, Int16 bm) const override { TallyWithAverage(s, pts, bm); }
    std::string LastLineText(const ProgramState&, const QSOWork&) const override { return "0"; }

  public:
    // The multipliers are the distinct calls, which the rebuild pass lists itself.
    Int16 RebuildTotalMults(const ProgramState& st) const override { return st.calls.CWOCallCount; }
};

}  // namespace

const Contest& CwOpenContestRules() {
    static const CwOpenContest contest;
    return contest;
}

}  // namespace zob
