// libFuzzer target of the keyer chip's link: any bytes as what the chip sends while it is opened, while
// three messages are keyed and between them (tests/support/KeyerBytesRun.h). Built with clang only, as
// fuzz-openlog:
//   cmake --build build-fuzz --target fuzz-keyerbytes
//   build-fuzz/tools/fuzz-keyerbytes -max_total_time=600 -timeout=1
// The first byte picks the split; a crash, a sanitizer report, a case past the timeout, a wait that
// outlasts the operator's Esc, an echo past its cap, a pot speed outside the pot's range or a link
// left sending is a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/KeyerBytesRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const zob::test::KeyerBytesRun run = zob::test::RunKeyerBytes(bytes, data[0]);
    const bool potOut = run.highestPot >= run.lowestPot && (run.lowestPot < 20 || run.highestPot > 20 + 31);
    if (run.longestWaitMs > zob::test::keyerbytes::kEscAfterMs + 1000 || run.longestEcho > zob::kWinkeyEchoCap ||
        potOut || run.sendingLeftSet)
        std::abort();
    return 0;
}
