// The Cabrillo 3.0 entry of the processed log, OutputBaseName + ".LOG": the header from the current
// user profile, the categories chosen in the dialog and the claimed score, then one QSO line per
// logged QSO in the contest's columns (contests/CabrilloRows.h).
#pragma once

#include <optional>
#include <string>

#include "postcontest/PostQSOs.h"
#include "postcontest/PostWriters.h"

namespace zob {

// The profile the files name: CurrentUserProfile, or profile 1 when it is outside 1..4.
const UserProfileRecord& CurrentProfile(const ProgramState& s);

// The file's bytes (Windows-1252, CR LF) from the collected QSOs.
std::string CabrilloBytes(const ProgramState& s, const PostContestState& p, const PostQSOList& qsos);

// The writer of the dialog's table: a log without one QSO of a valid date and time gets no file.
void PostCabrilloFile(PostRun& run);

}  // namespace zob
