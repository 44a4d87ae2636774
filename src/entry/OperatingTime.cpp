#include "entry/OperatingTime.h"

#include "contests/ContestSetup.h"
#include "logfile/LogCopy.h"

namespace zob {

Int16 LoggedBandMode(const ProgramState& st, Int16 n) {
    return LoggedEntry(st, n).BandModeIndex;
}

void AddOperatingTime(ProgramState& st, Int16 n) {
    if (n < 2) return;
    Int16 cur = LoggedBandMode(st, n);
    Int16 prev = LoggedBandMode(st, static_cast<Int16>(n - 1));
    int gap = st.score.QSOMinutes[n] - st.score.QSOMinutes[n - 1];
    // A longer gap is off time; a negative one (a clock set back, a QSO edited to a later time) counts
    // no time, as the total's count does, so that no band shows a negative operating time.
    if (gap < 0 || gap > st.contest.OffTimeThreshold) return;
    // A band-mode outside 1..24 (a damaged void entry, which no repair reaches) has no time to count.
    if (cur < 1 || cur > BandModeCount || prev < 1 || prev > BandModeCount) return;
    Single g = static_cast<Single>(gap);
    auto& byBand = st.score.OnTimeByBandMode;
    if (prev == cur) {
        byBand[cur] += g;
    } else {
        byBand[cur] += g / 2;
        byBand[prev] += g / 2;
    }
    if (!ContestSetupRuleFor(st.contest.ContestType).ModeOnTime) return;
    bool curPhone = IsPhoneBandMode(cur), prevPhone = IsPhoneBandMode(prev);
    if (curPhone && prevPhone) {
        st.score.OnTimePhone += g;
    } else if (!curPhone && !prevPhone) {
        st.score.OnTimeCW += g;
    } else {
        st.score.OnTimePhone += g / 2;
        st.score.OnTimeCW += g / 2;
    }
}

}  // namespace zob
