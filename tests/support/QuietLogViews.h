// The tool windows that follow the log, painting nothing: for benchmarks and tests that time or check
// the logic behind them.
#pragma once

#include <string>

#include "contests/LogViewSeams.h"

namespace zob {

class QuietLogViews : public LogViewSeams {
  public:
    PrefixScrollRange* PrefixScroll() override { return nullptr; }
    void Show10mMults(Int16) override {}
    void ShowPartialMatches(const std::string&) override {}
    void ClearMultWindow() override {}
    void ShowMultHeader() override {}
    // Paints nothing; the zone is the call area's of a US or Canadian call.
    Int16 ShowCountryRow(const std::string&, Int16, Int16 zone, Int16) override {
        return zone;
    }
    void ShowCountryStatus(Int16) override {}
    void ZnCtyHeader() override {}
    void ShowZnCty(const std::string&) override {}
    void WriteMultCell(const MultCell&, Int16) override {}
    void ShowARRLUSVEMults() override {}
    void ShowPrefixPage(Int16) override {}
    void ShowNAQPMap(Int16) override {}
    void ShowARRLMults(Int16) override {}
    void ShowLogEnd(Int16) override {}
    void ClearPartialMatches(bool) override {}
};

}  // namespace zob
