#include "app/LoadRebuild.h"

#include <cmath>
#include <vector>

#include "logfile/CallCodeSum.h"
#include "logfile/LogCopy.h"
#include "app/LogLoader.h"
#include "state/LogWindows.h"
#include "contests/Contest.h"
#include "entry/DupeRule.h"
#include "entry/OperatingTime.h"
#include "contests/RebuildTables.h"
#include "refdata/WorkedCalls.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

namespace {

constexpr int kProcessingLabelWidth = 3300;
constexpr Int16 kRepairedBandMode = 16;  // phone on 2 m

// hhmm as minutes of the day; hours rounded down, so a value that is no time still gives a number.
int MinutesOfDay(Int16 t) {
    const int hours = static_cast<int>(std::floor(t / 100.0));
    return hours * 60 + (t - hours * 100);
}

struct PassState {
    explicit PassState(const Contest& r) : rules(r) {}
    const Contest& rules;
    Int16 bm = 0;         // band-mode of the latest non-void entry
    Int16 lastStamp = 0;  // minute stamp of the latest non-void entry
    std::vector<std::string> keys;
};

// Minute stamp and contest day of entry i. The day counts each change of date; the stamps never use
// a day above 2 (unlike the commit, which raises the day up to 18 while logging).
void StampEntry(ProgramState& s, PassState& ps, int i, const LogEntry26& e, bool isVoid) {
    Int16& day = s.contest.ContestDay;
    int stamp = MinutesOfDay(e.QSOTime);
    if (i > 1) {
        if (e.QSODate != LoggedEntry(s, i - 1).QSODate && day < 18) {
            ++day;
            if (s.log.NewFormat && day > ps.rules.LastContestDay()) --day;
        }
    } else if (ps.rules.SecondDayBefore() > 0 && e.QSOTime < ps.rules.SecondDayBefore()) {
        // The contest starts in the afternoon: a first QSO before that time is on its second day.
        day = 2;
    }
    if (isVoid) {
        s.score.QSOMinutes[i] = ps.lastStamp;
        return;
    }
    if (day > 2) day = 2;
    stamp += (day - 1) * 1440;
    s.score.QSOMinutes[i] = static_cast<Int16>(stamp);
    ps.lastStamp = s.score.QSOMinutes[i];
}

// Unlike the commit, the gap is added to the time on the band also right after a change of band-mode.
void CountOperatingTime(ProgramState& s, int i, const LogEntry26& e) {
    ScoreData& sc = s.score;
    AddOperatingTime(s, static_cast<Int16>(i));
    if (i == 1) {
        sc.OnBandMinutes = 0;
        return;
    }
    if (e.BandModeIndex != LoggedEntry(s, i - 1).BandModeIndex) sc.OnBandMinutes = 0;
    const int gap = sc.QSOMinutes[i] - sc.QSOMinutes[i - 1];
    if (gap > 0 && gap <= s.contest.OffTimeThreshold) {
        AddHeld(sc.OnTimeMinutes, gap);
        AddHeld(sc.OnBandMinutes, gap);
    }
}

void RebuildEntry(ProgramState& s, PassState& ps, const CountryByPrefix& countries, int i) {
    LogEntry26& e = LoggedEntry(s, i);
    const std::string call = e.Call.RTrimmed();
    const bool isVoid = IsVoidCall(call);
    // A band-mode outside 1..24 is repaired in memory and counted on 2 m phone; the file keeps it.
    if (!isVoid) {
        ps.bm = e.BandModeIndex;
        if (ps.bm < 1 || ps.bm > BandModeCount) {
            ps.bm = kRepairedBandMode;
            e.BandModeIndex = kRepairedBandMode;
        }
        AddHeld(s.score.QSOsPerBandMode[ps.bm], 1);
    }
    s.calls.CallText[i] = call;
    s.calls.CallSum[i] = CallCodeSum(call);
    ps.keys.push_back(WorkedCallKey(call, ps.bm));
    NotePortableCall(s.calls.PortableCalls, s.calls.PortableCallCount, call);
    const int points = isVoid ? 0 : ps.rules.TallyPoints(e.Points.Str());
    // The commit's verdict: a dupe counts no multiplier, as the commit counted none for it.
    const bool dupe = EnterDupeLedger(s.calls.Dupes, call, ps.bm, points, isVoid);
    if (!isVoid) {
        if (!dupe) {
            ps.rules.RegisterCall(s, call);
            ps.rules.RebuildMultiplier(s, e, ps.bm, countries);
        }
        ps.rules.RebuildTally(s, points, ps.bm);
        s.score.QSOPoints += points;
        AddHeld(s.score.BandModePoints[ps.bm], points);
    }
    StampEntry(s, ps, i, e, isVoid);
    CountOperatingTime(s, i, e);
}

}  // namespace

static bool KnownContest(Int16 contestType) {
    return contestType >= 1 && contestType <= ContestCount;
}

void RebuildLog(ProgramState& s, ProgressWindow* progress) {
    if (!KnownContest(s.contest.ContestType)) return;
    const Contest* rules = &RunningContest(s);
    if (progress) {
        progress->SetLabels(
            ShortenedPathCaption("Processing: ", s.log.LogFilePath, kProcessingLabelWidth,
                                 [&](const std::string& t) { return progress->Label1Width(t); }),
            "Log Entry Nr:");
    }
    PassState ps(*rules);
    const int last = s.log.QSONr - 1;
    StartDupeLedger(s.calls.Dupes, s.contest.ContestType, last);
    ps.keys.reserve(static_cast<std::size_t>(std::max(last, 0)));
    const CountryByPrefix countries(s.ref);
    for (int i = 1; i <= last; ++i) {
        if (progress) progress->ShowEntryNumber(i);
        RebuildEntry(s, ps, countries, i);
    }
    InsertWorkedCalls(s.calls, ps.keys);
}

void ComputeTotals(ProgramState& s, std::string& scoreLabel, std::string& multsLabel) {
    if (!KnownContest(s.contest.ContestType)) return;
    const Contest& rules = RunningContest(s);
    rules.FinishRebuild(s);
    s.score.TotalMults = rules.RebuildTotalMults(s);
    rules.ScoreLabels(s.score, scoreLabel, multsLabel);  // figures Score first
}

}  // namespace zob
