// Every reader of a file that a user edits or downloads, on damaged copies of a good file made by a
// seeded mutator: it reads what it can or refuses with its message, and never crashes, never hangs and
// never lets a table grow past what the file could fill. The number of inputs is bounded, and so is
// the time (a slow sanitizer build stops early and says how many it ran).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "support/TestSupport.h"
#include "support/TextMutator.h"
#include "support/UserFileReaders.h"

namespace zob {
namespace {

std::string SeedOf(UserFile file) {
    switch (file) {
        case UserFile::Settings130:
            return test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin129.ini");
        case UserFile::Settings127:
            return test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin125.ini");
        case UserFile::DataFile:
            return test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat");
        case UserFile::CountryFile:
            return test::ReadFileBytes(test::FixturePath("refdata/small_cty.dat"));
        case UserFile::SCPFile:
            return "#\r\n# Release 2026.11.30\r\n#\r\n1A0KM\r\n3DA0RU\r\nDL1ABC\r\nK1ABC\r\nKH6XX\r\nKL7AA\r\n"
                   "OE1XYZ\r\nVE3ABC\r\nW1AW\r\nWP4ABC\r\n";
        case UserFile::CallMatchFile:
            return "K1ABC\r\nW1AW\r\n  DL1XYZ  \r\nVE3ABC\r\n";
    }
    return {};
}

class MutatedUserFile : public ::testing::TestWithParam<UserFile> {};

TEST_P(MutatedUserFile, IsReadOrRefusedWithItsMessageNeverCrashes) {
    const UserFile file = GetParam();
    const std::string seed = SeedOf(file);
    ASSERT_FALSE(seed.empty());
    UserFileReaders readers;

    // The good file itself is read without a word.
    ReaderRun good = readers.Read(file, seed);
    EXPECT_FALSE(good.refused);
    EXPECT_TRUE(good.boxes.empty()) << good.boxes[0].text;

    test::TextMutator mutator(20261212u + static_cast<unsigned>(file));
    constexpr int kInputs = 400;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int ran = 0, refused = 0, withMessages = 0;
    for (; ran < kInputs && std::chrono::steady_clock::now() < deadline; ++ran) {
        const std::string bytes = mutator.Mutate(seed);
        SCOPED_TRACE("input " + std::to_string(ran) + " of " + UserFileName(file));
        const ReaderRun run = readers.Read(file, bytes);
        if (run.refused) ++refused;
        if (!run.boxes.empty()) ++withMessages;
        // A refusal says so, in words and under a title.
        if (run.refused) {
            EXPECT_FALSE(run.boxes.empty());
        }
        for (const ShownBox& b : run.boxes) {
            EXPECT_FALSE(b.title.empty());
            EXPECT_FALSE(b.text.empty());
        }
        // Tables filled from the file hold no more entries than the file has bytes.
        const ProgramState& s = readers.State();
        EXPECT_LE(s.ref.SCPCalls.size(), bytes.size() + 2);
        EXPECT_LE(s.ref.PrefixList.size(), bytes.size() + 2);
        EXPECT_GE(s.ref.CountryCount, 0);
        EXPECT_LE(s.ref.CountryCount, MaxCountries);
        if (file == UserFile::CallMatchFile) {
            EXPECT_TRUE(run.boxes.empty());  // never a word about it
        }
    }
    std::printf("%s: %d damaged inputs, %d refused, %d with a message\n", UserFileName(file), ran, refused,
                withMessages);
    EXPECT_GE(ran, 25);
}

std::string ReaderName(const ::testing::TestParamInfo<UserFile>& info) {
    static const char* const kNames[] = {"Settings130", "Settings127", "DataFile",
                                         "CountryFile", "SCPFile",     "CallMatchFile"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryReader, MutatedUserFile, ::testing::ValuesIn(kUserFiles), ReaderName);

}  // namespace
}  // namespace zob
