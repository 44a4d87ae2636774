#include "state/LogStateReset.h"

#include "state/LogWindows.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

// Every window that shows the log goes, so that none is left with a closed log's figures: the load that
// follows shows again those its contest has. The main window is not destroyed here: the caller that goes
// on with a log lays it out anew, and a window must never be destroyed under its own running handler. A
// silent reload of the same log keeps the message and voice windows and the partial check.
void CloseLogWindows(LogWindows& w, bool reloading) {
    for (ToolWindow* t : {&w.ViewMult, &w.QSOStats, &w.Viewlog, &w.MVCTY, &w.ViewZnCty, &w.ViewARRLUSVEMults})
        t->Unload();
    if (reloading) return;
    w.ViewMac.Unload();
    w.Audio.Unload();
    w.Partial.Hide();  // made once at the start; the next search fills it again
}

void ClearTallies(ProgramState& s) {
    ScoreData& sc = s.score;
    sc.PointsPerBandMode.Fill(0);
    sc.AvgPointsPerBandMode.Fill(0);
    sc.MultsByBandMode.Fill(0);
    sc.QSOsPerBandMode.Fill(0);
    s.calls.WorkedCalls.Clear();
    s.calls.CWOCalls.assign(1, FixedText<10>());
    s.log.Log26.Fill(LogEntry26{});
    sc.ZonesWorked.Fill(0);
    sc.CountriesWorked.Fill(0);
    sc.OnTimeByBandMode.Fill(0);
    sc.BandModePoints.Fill(0);
    sc.CountriesByBandMode.Fill(0);
    sc.ZonesByBandMode.Fill(0);
    sc.AAPrefixes.Fill(std::string());
    sc.CWQSOsByCountry.Fill(0);
    sc.SSBQSOsByCountry.Fill(0);
}

}  // namespace

void ResetLogState(ProgramState& s, LogWindows* windows) {
    const bool reloading = s.log.ReloadingLog;
    if (windows) CloseLogWindows(*windows, reloading);
    // The counters of a new log.
    s.contest.ContestDay = 1;
    s.log.QSONr = 1;
    s.log.FirstUnwrittenQSO = 0;
    s.calls.PortableCallCount = 0;
    s.score.TotalMults = 0;
    s.score.QSOPoints = 0;
    ClearTallies(s);
    // Multiplier counts.
    s.score.CWCountryCount = 0;
    s.score.SSBCountryCount = 0;
    s.score.TenMultsCW = 0;
    s.score.TenMultsSSB = 0;
    s.voice.DVKTestMode = false;
    // A silent reload keeps the call list and the voice panel's buttons.
    if (!reloading) {
        s.ref.InstaMatchCalls.Fill(std::string());
        s.ref.InstaMatchCount = 0;
        s.ref.InstaMatchUseFormerLogs = false;
        s.voice.WavPath.Fill(std::string());
        s.voice.WavLabel.Fill(std::string());
    }
    // Score and QSO counts.
    s.score.Score = 0;
    s.score.CWQSOCount = 0;
    s.score.SSBQSOCount = 0;
    s.score.OnTimeMinutes = 0;
    s.score.OnBandMinutes = 0;
    s.score.OnTimeCW = 0;
    s.score.OnTimePhone = 0;
    s.calls.WPXPrefixCount = 0;
    s.calls.WorkedCallCount = 0;
    s.calls.CWOCallCount = 0;
    s.calls.CWOCallIndex.clear();
    s.score.SameContinentQSOs = 0;
}

}  // namespace zob
