/*
 * Maps each kind of post-contest output to the function that makes it. DefaultPostWriters hands
 * out the one BuiltWriters object, whose Run looks the kind up in kWriters through Find and calls
 * the function found. A new kind needs a row there as well as a case in PostWriterName.
 */
#include "postcontest/PostWriters.h"

#include "postcontest/AdifFile.h"
#include "postcontest/CabrilloFile.h"
#include "postcontest/SheetWriters.h"

namespace zob {

const char* PostWriterName(PostWriterKind k) {
    switch (k) {
        case PostWriterKind::Cabrillo: return "Cabrillo";
        case PostWriterKind::Summary: return "Summary";
        case PostWriterKind::RateSheet: return "RateSheet";
        case PostWriterKind::Listing: return "Listing";
        case PostWriterKind::Dupes: return "Dupes";
        case PostWriterKind::SummaryGeneric: return "SummaryGeneric";
        case PostWriterKind::Adif: return "Adif";
        case PostWriterKind::CabrilloReader: return "CabrilloReader";
        case PostWriterKind::CabrilloRateSheet: return "CabrilloRateSheet";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

namespace {

struct WriterRow {
    PostWriterKind kind;
    PostWriterFn write;
};

constexpr WriterRow kWriters[] = {
    {PostWriterKind::Cabrillo, PostCabrilloFile},
    {PostWriterKind::Summary, WriteSummarySheet},
    {PostWriterKind::RateSheet, WriteRateSheet},
    {PostWriterKind::Listing, WriteListing},
    {PostWriterKind::Dupes, WriteDupeSheets},
    {PostWriterKind::SummaryGeneric, WriteGenericSummary},
    {PostWriterKind::Adif, PostAdifFile},
    {PostWriterKind::CabrilloReader, ReadCabrilloLog},
    {PostWriterKind::CabrilloRateSheet, WriteCabrilloRateSheet},
};

PostWriterFn Find(PostWriterKind k) {
    for (const WriterRow& r : kWriters)
        if (r.kind == k) return r.write;
    // A kind without a row gives null, and Run then does nothing, with no message.
    return nullptr;
}

class BuiltWriters : public PostWriters {
  public:
    void Run(PostWriterKind k, PostRun& run) override {
        if (PostWriterFn w = Find(k)) w(run);
    }
};

}  // namespace

PostWriters& DefaultPostWriters() {
    // Made on the first call and shared by all callers; it holds no data between runs.
    static BuiltWriters writers;
    return writers;
}

}  // namespace zob
