/*
 * Connects the post-contest run to the functions that build the sheets: a writer gets the bytes
 * from its builder and passes them to the run's output under OutputBaseName and an extension. For
 * another station's log, ReadCabrilloLog has to run before WriteCabrilloRateSheet, because it sets
 * the flag that the sheet writer checks.
 */
#include "postcontest/SheetWriters.h"

#include "postcontest/CabrilloReader.h"
#include "postcontest/ListingSheets.h"
#include "postcontest/RateSheet.h"
#include "postcontest/SummarySheet.h"

namespace zob {

void WriteSummarySheet(PostRun& run) { run.out.Write(run.p.OutputBaseName + ".SUM", PostSummary(run.s, run.p)); }

void WriteRateSheet(PostRun& run) { run.out.Write(run.p.OutputBaseName + ".BRK", PostBrkFile(run.s, run.p)); }

void WriteListing(PostRun& run) { run.out.Write(run.p.OutputBaseName + ".ASC", PostAscFile(run.s, run.p)); }

// The builder decides how many files there are: each pair holds an extension without its dot and
// the bytes for it.
void WriteDupeSheets(PostRun& run) {
    for (const auto& [ext, bytes] : PostDupeFiles(run.s)) run.out.Write(run.p.OutputBaseName + "." + ext, bytes);
}

void WriteGenericSummary(PostRun& run) {
    run.out.Write(run.p.OutputBaseName + ".SUM", PostSummaryGeneric(run.s, run.p));
}

void ReadCabrilloLog(PostRun& run) {
    const CabrilloReadResult r = PostReadFileCabrillo(run.s, run.p);
    run.p.CabrilloReadFailed = !r.ok;
    // A successful read can carry a message too, so icon and title follow r.ok.
    if (!r.message.empty())
        run.prompt.ShowMsgBox(r.message, MsgButtons::OK, r.ok ? MsgIcon::Exclamation : MsgIcon::Critical,
                              r.ok ? "Cabrillo Log Read" : "Error in Attempting to Read Cabrillo file");
}

void WriteCabrilloRateSheet(PostRun& run) {
    // A log that could not be read gets no sheet.
    if (!run.p.CabrilloReadFailed)
        run.out.Write(run.p.OutputBaseName + ".BRK", PostBrkFileCabrillo(run.s, run.p));
}

bool IsSheetWriter(PostWriterKind k) {
    switch (k) {
        case PostWriterKind::Summary:
        case PostWriterKind::RateSheet:
        case PostWriterKind::Listing:
        case PostWriterKind::Dupes:
        case PostWriterKind::SummaryGeneric:
        case PostWriterKind::CabrilloReader:
        case PostWriterKind::CabrilloRateSheet: return true;
        default: return false;
    }
}

}  // namespace zob
