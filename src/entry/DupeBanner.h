// The DUPE banner: date, time and numbers of the earlier QSO that makes the new one a dupe, shown
// in place of the headings above the entry fields.
#pragma once

#include <string>

#include "state/LogRecord.h"
#include "contests/EntryContestRules.h"

namespace zob {

// "DUPE - mm/dd/yy  hhmmZ  My #nnnn", with "His #nnnn  " before "My #" where the contest says so.
std::string DupeBannerText(const LogEntry26& earlier, BannerNumbers numbers);

// Shows the banner for the QSO in DupeIndex, after copying it into the work record QSO60. A
// DupeIndex that names no logged QSO shows nothing.
void DupeLabelShow(EntryContext& ctx);

}  // namespace zob
