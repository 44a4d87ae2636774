// libFuzzer targets of the readers of the files that a user edits, downloads or is sent: the settings
// file of either build, the start-up data file, cty.dat, master.scp, callmtch.dat, another station's
// Cabrillo log (rate sheet and comparison), a voice panel's set-up file, and the call lists and former
// logs of InstaMatch. One source, one target per file (ZOB_FUZZ_FILE names it). Built with clang only, as fuzz-openlog:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZOB_FUZZ=ON -DZOB_SANITIZE=ON \
//         -DZOB_BUILD_TESTS=OFF -DZOB_BUILD_BENCH=OFF && cmake --build build-fuzz --target fuzz-readers
//   build-fuzz/tools/fuzz-cty -max_total_time=600 [corpus folder]
// A refusal is a message box (answered) or, for the start-up data file, the end of the program
// (caught); a refusal without a message, a crash, a sanitizer report, a run out of memory, a call list
// past its limit or a run past -timeout is a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "preferences/CallLists.h"
#include "support/UserFileReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zob::UserFileReaders readers;
    const zob::ReaderRun run =
        readers.Read(zob::UserFile::ZOB_FUZZ_FILE, std::string_view(reinterpret_cast<const char*>(data), size));
    if (run.refused && run.boxes.empty()) std::abort();
    const zob::Int16 calls = readers.State().ref.InstaMatchCount;
    if (calls < 0 || calls > zob::InstaMatchFillLimit) std::abort();
    for (const zob::ShownBox& b : run.boxes)
        if ((b.title.empty() && zob::BoxesCarryTitles(zob::UserFile::ZOB_FUZZ_FILE)) || b.text.empty()) std::abort();
    return 0;
}
