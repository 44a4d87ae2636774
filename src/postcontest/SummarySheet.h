// The summary sheet (.SUM) of a contest log and of the generic log, from the tallies of the
// load-and-tally pass and the dialog's choices.
#pragma once

#include <string>

#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

// AvgPointsPerQSO, and the points per band-mode of the CW/SSB table (the pass's tally of the QSOs'
// points, in whole points) into BandModePoints: the two values the rate sheet prints. The summary and the
// rate sheet both call it, so either sheet made alone shows the same figures.
void ComputeSheetPoints(ProgramState& s, PostContestState& p);

// The contest date "MM/DD/YY" of the log's first QSO (the log's first valid date when the first
// QSO's code names none); empty for a log without a valid date.
std::string ContestDateText(const ProgramState& s, const PostContestState& p);

// The score with a comma before the last three digits from 4 digits on and before the last six from
// 7 digits on ("12,345,678"). Unlike the score label's text, 8 digits and more get both commas.
std::string SummaryScoreText(Int32 score);

// The .SUM bytes of a contest log (every contest but the generic log).
std::string PostSummary(ProgramState& s, PostContestState& p);
// The .SUM bytes of the generic log.
std::string PostSummaryGeneric(const ProgramState& s, const PostContestState& p);

}  // namespace zob
