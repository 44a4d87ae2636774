// The logged QSOs as the post-contest files list them: VOID entries left out, each QSO with its band
// slot, mode and date. A code that names no date takes the date of the QSO before it, and a stored
// time that is no time of day (past 2359, minutes past 59) the date and time of the QSO before it
// (QSOs before the first with both take that one's); a band-mode outside the tables counts as 6 m CW,
// as the pass counts it. All are listed so the operator is told once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/DupeRule.h"  // IsVoidCall
#include "logfile/DateDecode.h"
#include "postcontest/PostWriters.h"
#include "state/LogRecord.h"
#include "state/ProgramState.h"

namespace zob {

// Band slots 1..11: 10, 15, 20, 40, 80, 160, 6 and 2 m, then 12, 17 and 30 m.
inline constexpr int PostSlotCount = 11;

struct PostQSO {
    int number = 0;  // 1 .. QSONr - 1
    LogEntry60 e;    // fields an older record form lacks are blank
    int slot = 7;
    bool cw = true;
    CivilDate date;
};

struct PostQSOList {
    std::vector<PostQSO> qsos;
    std::vector<int> undated;   // QSO numbers whose code names no date
    std::vector<int> untimed;   // QSO numbers whose stored time is no time of day
    std::vector<int> offTable;  // QSO numbers whose band-mode is outside the tables
    bool anyDate = false;       // at least one QSO has a date and a time of its own
};

// 0000..2359 with minutes 00..59.
bool IsTimeOfDay(Int16 time);

// The band slot and mode of a stored band-mode; false (slot 7, CW) for one outside the tables.
bool BandSlotOf(Int16 bandMode, int& slot, bool& cw);

// `dateCodeDecade`: the decade of codes without a month offset.
PostQSOList CollectPostQSOs(const ProgramState& s, int dateCodeDecade);

// The message about undated, untimed and off-table QSOs; empty when there are none.
std::string PostQSONotice(const PostQSOList& list);

// A file made from the collected QSOs: OutputBaseName + `extension`. A log without one QSO of a valid
// date and time gets no file; otherwise the mended QSOs are told in a message titled `title` and the file name.
void WriteQSOFile(PostRun& run, const std::string& extension, const std::string& title,
                  const std::function<std::string(const PostQSOList&)>& bytes);

// "yyyy-mm-dd" when `dashes`, else "yyyymmdd".
std::string DateText(const CivilDate& d, bool dashes);

}  // namespace zob
