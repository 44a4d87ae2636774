/*
 * Reads the logged QSOs of one contest back into the log table and recounts them in a single walk
 * from first to last. PostReadLogFile fills the table and sets QSONr, then hands over to
 * PostTallyQSOs, which clears the old tallies, runs TallyQSO on entries that are not VOID and
 * ClockQSO on each entry, and takes the totals from the contest's rules. The Pass object carries
 * the clock and the last minute from one QSO to the next, so entries must be visited in order.
 * TallyQSO goes before ClockQSO because the hour tables use its points and multiplier marks.
 */
#include "postcontest/PostTally.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "contests/ContestSetup.h"
#include "contests/Contest.h"
#include "contests/RebuildTables.h"
#include "entry/DupeRule.h"
#include "logfile/LogCopy.h"
#include "logfile/LogFile.h"
#include "postcontest/ContestClock.h"
#include "postcontest/PostQSOs.h"
#include "refdata/WorkedPrefixes.h"
#include "state/LogWindows.h"

namespace zob {

// A tally that the pass adds to has to be zeroed here, or a second run would start from the first
// run's counts.
void ClearTallies(ProgramState& s, PostContestState& p) {
    ScoreData& sc = s.score;
    p.MultsPerBand.Fill(0);
    p.ZeroPointQSOs.Fill(0);
    p.PointsPerBmi.Fill(0);
    for (auto* t : {&p.AfQSOs, &p.AsQSOs, &p.EuQSOs, &p.NaQSOs, &p.SaQSOs, &p.OcQSOs, &p.UsQSOs, &p.JaQSOs,
                    &p.VeQSOs})
        t->Fill(0);
    sc.PostQSOsPerBandMode.Fill(0);
    sc.PointsPerBandMode.Fill(0);
    sc.AvgPointsPerBandMode.Fill(0);
    sc.CountriesWorked.Fill(0);
    sc.ZonesWorked.Fill(0);
    sc.CountriesByBandMode.Fill(0);
    sc.ZonesByBandMode.Fill(0);
    sc.MultsByBandMode.Fill(0);
    sc.AAPrefixes.Fill("");
    sc.OnTimeByBandMode.Fill(0);
    p.QSOsPerBandHour.Fill(0);
    p.SecondQSOsPerBandHour.Fill(0);
    p.PointsPerHour.Fill(0);
    p.MultsPerHour.Fill(0);
    p.OffMinutesPerHour.Fill(0);
    p.BandTotals.Fill(0);
    p.SecondBandTotals.Fill(0);
    sc.TenMultsCW = sc.TenMultsSSB = 0;
    p.PostCWQSOCount = p.PostPhoneQSOCount = 0;
    p.CWPointTotal = p.PhonePointTotal = 0;
    // These start from the reset's zeros in the dialog; cleared here too so that a tool's pass stands alone.
    sc.QSOsPerBandMode.Fill(0);
    sc.CWQSOsByCountry.Fill(0);
    sc.SSBQSOsByCountry.Fill(0);
    sc.QSOPoints = 0;
    sc.TotalMults = 0;
    sc.OnTimeMinutes = 0;
    s.calls.WPXPrefixCount = 0;
    // The count is 0 while the list still has one blank element, at index 0; CWOCalls below starts
    // the same way.
    s.calls.WPXPrefixList.assign(1, std::string());
    s.calls.CWOCallCount = 0;
    s.calls.CWOCalls.assign(1, FixedText<10>());
    // The threshold is the contest's own and has to be set before the walk, since ClockQSO
    // compares each gap with it.
    s.contest.OffTimeThreshold = ContestSetupRuleFor(s.contest.ContestType).OffTimeThreshold;
    s.contest.ContestDay = 1;
}

namespace {

struct Pass {
    const Contest& rules;
    PostClock clock;
    PostQSOContext qso;
    Int16 lastMinute = 0;
};

// One QSO that is not VOID: its tallies; returns its points. A dupe counts no multiplier, as the commit
// counted none for it.
int TallyQSO(Pass& ps, const LogEntry26& e, Int16 bmi, int band) {
    ProgramState& s = ps.qso.s;
    PostContestState& p = ps.qso.p;
    const int pts = ps.rules.TallyPoints(e.Points.Str());
    AddHeld(s.score.QSOsPerBandMode[bmi], 1);
    // The multiplier marks are reset for each QSO because ClockQSO reads them afterwards; a dupe
    // skips PassMultiplier, and without the reset it could be booked with the multiplier of the
    // QSO before it.
    s.score.NewMultFlag = false;
    p.NewMultCount = 0;
    p.SecondMultFlag = 0;
    if (!EnterDupeLedger(p.Dupes, e.Call.View(), e.BandModeIndex, pts, false))
        ps.rules.PassMultiplier(ps.qso, e, bmi, band);
    ps.rules.PassContinentCount(ps.qso, e, bmi, band);
    if (ps.rules.PassBandTallies() && band >= 1) {
        ScoreData& sc = s.score;
        AddHeld(sc.PointsPerBandMode[band], pts);
        AddHeld(sc.PostQSOsPerBandMode[band], 1);
        // The count was raised just above, so the divisor is at least 1; points of 3 and 1 on one
        // band give 4 / 2 = 2.
        sc.AvgPointsPerBandMode[band] =
            static_cast<Single>(sc.PointsPerBandMode[band]) / static_cast<Single>(sc.PostQSOsPerBandMode[band]);
    }
    ps.rules.PassPointClass(p, pts);
    if (pts == 0) AddHeld(p.ZeroPointQSOs[bmi], 1);
    p.PointsPerBmi[bmi] += pts;
    s.score.QSOPoints += pts;
    return pts;
}

// The clock, and the per-hour tables of a QSO that is not VOID.
void ClockQSO(Pass& ps, int k, const LogEntry26& e, Int16 bmi, int band, bool isVoid, int pts) {
    ProgramState& s = ps.qso.s;
    PostContestState& p = ps.qso.p;
    const Int16 prevDate = k > 1 ? LoggedEntry(s, k - 1).QSODate : Int16{0};
    StampPostQSO(ps.clock, k, e.QSODate, prevDate, e.QSOTime, isVoid, ps.lastMinute);
    const Int16 prevBm = k > 1 ? ps.rules.PassBandMode(LoggedEntry(s, k - 1).BandModeIndex) : Int16{0};
    PostAddOperatingTime(ps.clock, bmi, prevBm, k);
    PostTimeOff(ps.clock, k);
    if (k > 1) {
        const int gap = s.score.QSOMinutes[k] - s.score.QSOMinutes[k - 1];
        // Only gaps from one minute up to the threshold count as time on. With a threshold of 30,
        // QSOs at minutes 100 and 112 add 12, while a next one at 150 adds nothing, as 38 is a
        // break.
        if (gap >= 1 && gap <= s.contest.OffTimeThreshold) AddHeld(s.score.OnTimeMinutes, gap);
    }
    // A voided entry has gone through the clock calls above but gets no place in the hour tables.
    if (isVoid) return;
    const int h = GetContestHour(ps.clock, k);
    if (band >= 1 && band <= PostBandCount) ps.rules.PassHourTable(p, band, h, pts);
    p.PointsPerHour[h] += pts;
    // One QSO can add two here: one for NewMultCount or NewMultFlag, even if both are set, and one
    // for SecondMultFlag.
    if (p.NewMultCount != 0 || s.score.NewMultFlag) AddHeld(p.MultsPerHour[h], 1);
    if (p.SecondMultFlag != 0) AddHeld(p.MultsPerHour[h], 1);
}

std::string Text(long long v) { return std::to_string(v); }

}  // namespace

void PostTallyQSOs(ProgramState& s, PostContestState& p, ProgressWindow* progress) {
    if (!IsKnownContest(s.contest.ContestType)) return;
    const Contest& rules = RunningContest(s);
    ClearTallies(s, p);
    const CountryByPrefix countries(s.ref);
    std::unordered_set<std::string> distinct;
    // QSONr is one past the last logged QSO; with QSONr 1 the walk has nothing to do and only the
    // totals are worked out.
    const int last = s.log.QSONr - 1;
    Pass ps{rules, PostClock{s, p, ClockRowFor(rules, s.contest, false), last},
            PostQSOContext{s, p, countries, distinct}};
    StartDupeLedger(p.Dupes, rules.Type(), last);
    p.CountedQSOs = 0;
    for (int k = 1; k <= last; ++k) {
        if (progress && (k % 100 == 0 || k == last)) progress->ShowEntryNumber(k);
        const LogEntry26& e = LoggedEntry(s, k);
        // VOID marks a voided entry in every record form, as the load takes it: an older log claims the
        // score it opens with.
        const bool isVoid = IsVoidCall(e.Call.View());
        const Int16 bmi = rules.PassBandMode(e.BandModeIndex);
        const int band = rules.PassBand(bmi);
        int pts = 0;
        if (isVoid) {
            EnterDupeLedger(p.Dupes, e.Call.View(), e.BandModeIndex, 0, true);  // keeps the verdicts by QSO number
        } else {
            pts = TallyQSO(ps, e, bmi, band);
            ++p.CountedQSOs;
        }
        ClockQSO(ps, k, e, bmi, band, isVoid, pts);
    }
    // Totals.
    rules.PassSortLists(s);
    s.score.TotalMults = rules.PassTotalMults(s, p);
    s.score.Score = rules.PassScore(s, p);
    // A voided QSO is no QSO: the total is the count the band rows add up to and the Cabrillo file lists.
    p.TotalQSOsText = Text(p.CountedQSOs);
    p.TotalPointsText = Text(s.score.QSOPoints);
    p.TotalMultsText = Text(s.score.TotalMults);
}

PostTallyResult PostReadLogFile(ProgramState& s, PostContestState& p, ProgressWindow* progress) {
    PostTallyResult result;
    if (!IsKnownContest(s.contest.ContestType)) return {false, "The log's contest is not known."};
    // Declared ahead of Show, so its destructor hides the window on the early return of a failed
    // read too.
    struct Hide {
        ProgressWindow* w;
        ~Hide() {
            if (w) w->Hide();
        }
    } hide{progress};
    if (progress) {
        const std::string& path = s.log.LogFilePath;
        const std::size_t slash = path.find_last_of('/');
        progress->SetLabels("Processing: " + (slash == std::string::npos ? path : path.substr(slash + 1)),
                            "Log Entry Nr:");
        progress->Show();
    }
    const RecordForm form = OpenLogTableForm(s);
    std::vector<LogEntry60> qsos;
    if (IoResult r = ReadLogQsos(s.log.LogFilePath, form, qsos); !r)
        return {false, "The log file " + s.log.LogFilePath + " could not be read: " + r.error.Describe()};
    const std::size_t capacity = form == RecordForm::Named36 ? MaxQSOs36 : MaxQSOs;
    // An oversized log is a warning, not a failure: ok stays true, and the resize keeps the copy
    // below inside the table.
    if (qsos.size() > capacity) {
        result.message = "The log " + s.log.LogFilePath + " holds " + Text(static_cast<long long>(qsos.size())) +
                         " QSOs, more than the " + Text(static_cast<long long>(capacity)) +
                         " that a log can hold.  Only the first " + Text(static_cast<long long>(capacity)) +
                         " are processed.";
        qsos.resize(capacity);
    }
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        // The vector counts from 0 and the log tables from 1, so qsos[0] becomes QSO 1; only the
        // table of the log's record form is filled.
        const int n = static_cast<int>(i) + 1;
        switch (form) {
            case RecordForm::Full60: s.log.Log60[n] = qsos[i]; break;
            case RecordForm::Named36: s.log.Log36[n] = qsos[i]; break;
            case RecordForm::Short26: s.log.Log26[n] = qsos[i]; break;
        }
    }
    s.log.QSONr = static_cast<Int16>(qsos.size() + 1);
    PostTallyQSOs(s, p, progress);
    return result;
}

}  // namespace zob
