// The contest clock of the post-contest pass and the Cabrillo reader: each QSO's minute from 0000 UTC
// of the first contest day, its contest hour, the operating time per band-mode and the off minutes
// per contest hour.
#pragma once

#include "contests/Contest.h"
#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

struct PostClock {
    ProgramState& s;
    PostContestState& p;
    PostClockRow row;
    int lastQSO = 0;  // the log's last QSO number (QSONr - 1)
};

// The clock row of the run: the contest's, or for another station's Cabrillo log no offset, no
// highest hour and a length of 48.
PostClockRow ClockRowFor(const Contest& rules, const ContestData& contest, bool cabrilloInput);

// QSOMinutes(k) and ContestDay for QSO k of the log being read; a VOID QSO takes the minute of the
// last QSO before it that was not VOID (`lastMinute`, updated for the others).
void StampPostQSO(PostClock& c, int k, Int16 date, Int16 prevDate, Int16 time, bool isVoid, Int16& lastMinute);

// The contest hour of QSO k: 1 and up; for a log of ours limited to the row's highest hour.
int GetContestHour(const PostClock& c, int k);

// The gap before QSO k into OnTimeByBandMode: shared by two band-modes after a change. A gap above
// the off-time threshold, or a negative one, adds nothing.
void PostAddOperatingTime(PostClock& c, Int16 bandMode, Int16 prevBandMode, int k);

// The off minutes around QSO k into OffMinutesPerHour.
void PostTimeOff(PostClock& c, int k);

}  // namespace zob
