#include "postcontest/PostWriters.h"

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
    return "";
}

namespace {

// No file writer is built yet: every box that makes a file stays disabled.
class BuiltWriters : public PostWriters {
  public:
    bool Built(PostWriterKind) const override { return false; }
    void Run(PostWriterKind, PostRun&) override {}
};

}  // namespace

PostWriters& DefaultPostWriters() {
    static BuiltWriters writers;
    return writers;
}

}  // namespace zob
