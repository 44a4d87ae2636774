// libFuzzer target of the call rule and the reading of a call's place with the delivered cty.dat
// (tests/support/CallPlaceRun.h). Built with clang only, as fuzz-openlog:
//   cmake --build build-fuzz --target fuzz-callplace
//   build-fuzz/tools/fuzz-callplace -max_total_time=600 -max_len=24
// Seed a corpus folder with the forms of kCallPlaceSeeds (one file each). A crash, a sanitizer report, a
// judgement that depends on the letter case, or a call taken whose written prefix of the file is not
// the country every reader finds is a fault.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "support/CallPlaceRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<zob::ProgramState> st = [] {
        auto s = zob::MakeProgramState();
        if (!zob::test::LoadDeliveredCountryFile(*s)) std::abort();
        return s;
    }();
    if (size > 64) return 0;
    if (!zob::test::CallPlaceFault(*st, std::string_view(reinterpret_cast<const char*>(data), size)).empty())
        std::abort();
    return 0;
}
