// Every reader of a file that a user edits, downloads or is sent, on damaged copies of a good file made
// by a seeded mutator: it reads what it can or refuses with its message, and never crashes, never hangs
// (a case past one second of CPU time, and a second more per megabyte, fails) and never lets a table
// grow past what the file could fill. A fixed number of inputs from a fixed seed, the same on every
// run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "preferences/CallLists.h"
#include "support/CaseWatchdog.h"
#include "support/LogMutator.h"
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
        case UserFile::CabrilloLog:
            return "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\nCALLSIGN: K2ZZ\r\nCATEGORY-OPERATOR: SINGLE-OP\r\n"
                   "QSO: 28025 CW 2026-11-28 0000 K2ZZ 599 05 PY1AA 599 11\r\n"
                   "QSO: 14025 CW 2026-11-28 0102 K2ZZ 599 05 DL1ABC 599 14\r\n"
                   "QSO: 14026 CW 2026-11-28 0103 K2ZZ 599 05 YA1X 599 21\r\n"
                   "QSO:  7025 CW 2026-11-28 2359 K2ZZ 599 05 OE1XYZ 599 15\r\n"
                   "QSO:  7030 CW 2026-11-29 0000 K2ZZ 599 05 KL7AA 599 1\r\n"
                   "QSO:  3525 CW 2026-11-29 2358 K2ZZ 599 05 VE3ABC 599 04\r\n"
                   "END-OF-LOG:\r\n";
        case UserFile::DVKSetupFile: {
            std::string t;
            for (int k = 1; k <= 9; ++k)
                t += "\"/home/op/voice/f" + std::to_string(k) + ".wav\"\r\n\"[RADIO" + std::to_string(k % 3) + "][PLAY" +
                     "136"[k % 3] + "]Message " + std::to_string(k) + "\"\r\n";
            return t;
        }
        case UserFile::CallListFile:
            return "K1ABC CQ 5\r\nW1AW SS A 72 CT\r\nDL1XYZ 14\r\nVE3ABC 4\r\nJA1AA 25\r\nKL7AA 1\r\n";
        case UserFile::FormerLog:
            return test::ReadFileBytes(test::FixturePath("postcontest/cqww.zob"));
    }
    return {};
}

// Damaged logs of every contest and record form as well as damaged copies of the seed: a former log
// is a binary file.
std::string Damaged(UserFile file, const std::string& seed, test::TextMutator& text, test::LogMutator& logs,
                    int n) {
    if (file == UserFile::FormerLog && n % 2 == 1) return logs.Next();
    return text.Mutate(seed);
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
    test::LogMutator logs(20261213u);
    test::CaseWatchdog watchdog;
    // A fixed count, not a time: the same inputs on every run, however loaded the machine.
    constexpr int kInputs = 100;
    int ran = 0, refused = 0, withMessages = 0;
    std::chrono::nanoseconds slowest{};
    for (; ran < kInputs; ++ran) {
        const std::string bytes = Damaged(file, seed, mutator, logs, ran);
        const std::string what = "input " + std::to_string(ran) + " of " + UserFileName(file);
        SCOPED_TRACE(what);
        watchdog.Start(what, bytes);
        const ReaderRun run = readers.Read(file, bytes);
        const std::chrono::nanoseconds cpu = watchdog.Stop();
        slowest = std::max(slowest, cpu);
        EXPECT_LE(cpu, watchdog.Budget());
        if (run.refused) ++refused;
        if (!run.boxes.empty()) ++withMessages;
        // A refusal says so, in words and under a title.
        if (run.refused) {
            EXPECT_FALSE(run.boxes.empty());
        }
        for (const ShownBox& b : run.boxes) {
            EXPECT_TRUE(!b.title.empty() || !BoxesCarryTitles(file));
            EXPECT_FALSE(b.text.empty());
        }
        // Tables filled from the file hold no more entries than the file has bytes.
        const ProgramState& s = readers.State();
        // (The readers of files read after start begin with the delivered tables.)
        if (file == UserFile::SCPFile) {
            EXPECT_LE(s.ref.SCPCalls.size(), bytes.size() + 2);
        }
        if (file == UserFile::CountryFile) {
            EXPECT_LE(s.ref.PrefixList.size(), bytes.size() + 2);
        }
        EXPECT_GE(s.ref.CountryCount, 0);
        EXPECT_LE(s.ref.CountryCount, MaxCountries);
        EXPECT_GE(s.ref.InstaMatchCount, 0);
        EXPECT_LE(s.ref.InstaMatchCount, InstaMatchFillLimit);
        if (file == UserFile::CallMatchFile) {
            EXPECT_TRUE(run.boxes.empty());  // never a word about it
        }
    }
    std::printf("%s: %d damaged inputs, %d refused, %d with a message, slowest %lld ms of CPU time\n",
                UserFileName(file), ran, refused, withMessages,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()));
}

// The watchdog ends a case that does not end, naming it.
TEST(CaseWatchdogDeathTest, ACaseThatNeverEndsEndsTheProgramWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            test::CaseWatchdog watchdog(std::chrono::milliseconds(50));
            watchdog.Start("the spinning case", "input");
            volatile bool spinning = true;
            while (spinning) {
            }
        },
        "the spinning case did not end");
}

std::string ReaderName(const ::testing::TestParamInfo<UserFile>& info) {
    static const char* const kNames[] = {"Settings130", "Settings127",  "DataFile",     "CountryFile",
                                         "SCPFile",     "CallMatchFile", "CabrilloLog",  "DVKSetupFile",
                                         "CallListFile", "FormerLog"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryReader, MutatedUserFile, ::testing::ValuesIn(kUserFiles), ReaderName);

}  // namespace
}  // namespace zob
