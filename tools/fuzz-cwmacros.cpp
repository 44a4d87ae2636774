// libFuzzer target of the CW sender's macro expansion: any text in the message, the call field, the
// exchange field, the own call and the other radio's frequency (tests/support/CWMacroRun.h), sent to
// the keyer chip or keyed by the keying thread. Built with clang only, as fuzz-openlog:
//   cmake --build build-fuzz --target fuzz-cwmacros
//   build-fuzz/tools/fuzz-cwmacros -max_total_time=600 -timeout=1
// A crash, a sanitizer report, a case past the timeout (a typed "@" expanded without end was one), a
// text longer than one expansion of the message gives, or a line left keyed is a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/CWMacroRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zob::test::MacroCase c =
        zob::test::Bounded(zob::test::MacroCaseOf(std::string_view(reinterpret_cast<const char*>(data), size)));
    const zob::test::MacroRun run = zob::test::RunMacros(c);
    if ((run.chip && run.handedOver.size() > run.bound) || run.lineLeftKeyed || run.sendingLeftSet) std::abort();
    return 0;
}
