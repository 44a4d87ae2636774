// The sheet writers of the post-contest run: the summary, rate sheet, listing and dupe sheets, the
// generic summary, and another station's Cabrillo log with its rate sheet. Each makes its files
// through the run's OutputFile.
#pragma once

#include "postcontest/PostWriters.h"

namespace zob {

void WriteSummarySheet(PostRun& run);
void WriteRateSheet(PostRun& run);
void WriteListing(PostRun& run);
void WriteDupeSheets(PostRun& run);
void WriteGenericSummary(PostRun& run);
// Reads another station's Cabrillo log into the tallies; a read error leaves no sheet to write.
void ReadCabrilloLog(PostRun& run);
void WriteCabrilloRateSheet(PostRun& run);

// Whether `k` is one of the sheets above (the "Normal Summary, Log and Dupe Files").
bool IsSheetWriter(PostWriterKind k);

}  // namespace zob
