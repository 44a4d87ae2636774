// Log files for the File menu's tests, and a stand-in for the loader's opening phase that does what
// the menu relies on: the file chosen from the recent list or the open dialog, the recent list and
// folder remembered, the header read and the contest taken from it.
#pragma once

#include <string>
#include <vector>

#include "logfile/ContestCodes.h"
#include "logfile/LogFile.h"
#include "state/ProgramState.h"
#include "platform/Platform.h"
#include "settings/RecentFiles.h"

namespace zob::test {

// A log of `qsos` QSOs (calls "K1AAA", "K1AAB", ...) in `form`, with the header of the contest;
// FormatFlag 1 only for the 60-byte form. QSO n is on 20 m in the log's mode at 12:00 + n minutes.
inline std::vector<LogEntry60> WriteTestLog(const std::string& path, Int16 contest, bool cw, RecordForm form,
                                            int qsos, const char* categoryDigit = nullptr) {
    ContestOptions o;
    o.ContestType = contest;
    o.CW = cw;
    o.OwnIsW = true;
    LogHeader h = NewLogHeader(o);
    if (form != RecordForm::Full60) h.FormatFlag = 0;
    if (categoryDigit) h.CategoryDigit = categoryDigit;
    std::vector<LogEntry60> list;
    for (int n = 1; n <= qsos; ++n) {
        LogEntry60 q;
        q.QSOTime = static_cast<Int16>(1200 + n % 60);
        q.BandModeIndex = cw ? 3 : 11;
        std::string call = "K1AA";
        call.push_back(static_cast<char>('A' + (n - 1) % 26));
        q.Call = call;
        q.MyNr = static_cast<Int16>(n);
        q.HisNr = static_cast<Int16>(100 + n);
        if (form != RecordForm::Short26) q.Name = "JOE";
        if (form == RecordForm::Full60) q.Freq = "14025";
        list.push_back(q);
    }
    WriteLog(path, h, form, list);
    return list;
}

// The stand-in for the loader's opening phase (FakeServices::openExisting).
inline bool OpenChosenLog(ProgramState& s, Platform& p, Int16& recentChoice) {
    if (recentChoice != 0) {
        s.log.LogFilePath = s.settings.RecentFiles[recentChoice];
    } else {
        auto chosen = p.prompt.OpenFileDialog(
            {"Open Existing ZOB Log File", s.settings.OpenFilePath, "*.ZOB", {"ZOB logs (*.ZOB *.zob)"}});
        if (!chosen) {
            s.log.LogChoiceCancelled = true;
            return false;
        }
        s.log.LogFilePath = *chosen;
    }
    s.log.LogState = LogInNamedFile;
    const std::string& path = s.log.LogFilePath;
    s.settings.OpenFilePath = path.substr(0, path.find_last_of('/'));
    PutFirstInRecentFiles(s.settings.RecentFiles, path);
    LogHeader h;
    if (!ReadLogHeader(path, h)) return false;
    s.log.CurLogHeader = h.ToRecord();
    s.log.NewFormat = h.FormatFlag == 1;
    s.contest.ContestType = FindContestType(h.ContestID);
    const bool cw = h.ContestID.View().substr(3) == "CW";
    s.contest.ModeAllowed[2] = cw;
    s.contest.ModeAllowed[1] = !cw;
    return true;
}

}  // namespace zob::test
