// libFuzzer target of the radio reply decoders: any bytes as the replies of a radio of one family,
// taken by the link on a fake port in pieces, with polls between them. Built with clang only, as
// fuzz-openlog:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZOB_FUZZ=ON -DZOB_SANITIZE=ON \
//         -DZOB_BUILD_TESTS=OFF -DZOB_BUILD_BENCH=OFF && cmake --build build-fuzz --target fuzz-radioreply
//   build-fuzz/tools/fuzz-radioreply -max_total_time=600
// The first byte picks the family, the second the split; a crash, a sanitizer report, a reply buffer
// past its limit or a frequency that no well-formed reply in the bytes carries is a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/RadioReplyRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto& family = zob::test::kReplyFamilies[data[0] % std::size(zob::test::kReplyFamilies)];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const zob::test::ReplyRun run = zob::test::RunReplies(family, bytes, data[1]);
    if (run.maxBuffer > zob::kReplyBufferLimit || !run.wrongFreq.empty()) std::abort();
    return 0;
}
