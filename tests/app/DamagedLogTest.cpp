// Damaged log files: cut records, garbage bytes, impossible zones, rows and band-modes. Each opens
// (with repairs in memory only) or is refused with a message; none may crash the program or change
// the file. A seeded mutator runs a bounded number of damaged logs of every contest through the loader.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "app/LogLoader.h"
#include "state/LogStateReset.h"
#include "support/FakeWindows.h"
#include "support/LogBytes.h"

namespace zob {
namespace {

using test::AppFixture;
using test::HeaderBytes;
using test::LogFileBytes;
using test::RawQso;
using test::ReadFileBytes;

// Answers every box with its first button, records what was shown.
class AnsweringPrompt : public Prompt {
  public:
    std::vector<std::string> titles;
    MsgResult ShowMsgBox(const std::string&, MsgButtons buttons, MsgIcon, const std::string& title) override {
        titles.push_back(title);
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::OK;
    }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return next; }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> next;
};

struct DamageFixture : AppFixture {
    AnsweringPrompt answers;
    Platform answering{answers, fake.clock, fake.end};
    AppContext ctx{*state, BuildProfile::Current(), answering, windows, services};

    DamageFixture() {
        services.realLoad = true;
        test::LoadReferenceTables(*state);
        ResetLogState(*state, &windows);
    }
    // File/Open of `path`; true when it was opened.
    bool Open(const std::string& path) {
        state->log.OpenLogRequest = true;
        state->log.PreviousLogOpen = true;
        state->log.LogState = NoLog;
        answers.next = path;
        Int16 none = 0;
        LoadLog(ctx, none);
        const bool opened = !state->log.LogChoiceCancelled;
        state->log.LogChoiceCancelled = false;
        state->log.OpenLogRequest = false;
        return opened;
    }
};

std::string dir_path(DamageFixture& f, const std::string& name, const std::string& bytes) {
    const std::string path = f.dir.File(name);
    test::WriteFileBytes(path, bytes);
    return path;
}

RawQso Q(const char* call, Int16 bm, const char* mult, const char* points, Int16 hisNr = 0) {
    RawQso q;
    q.call = call;
    q.bandMode = bm;
    q.mult = mult;
    q.points = points;
    q.hisNr = hisNr;
    return q;
}

TEST(DamagedLog, ImpossibleBandModesAreRepairedInMemoryOnlyAndCountOnTwoMetrePhone) {
    DamageFixture f;
    const std::string bytes = LogFileBytes(HeaderBytes(1, "WW CW", '6'),
                                           {Q("K1A", 0, "K", "3", 5), Q("K1B", 25, "K", "3", 5),
                                            Q("K1C", -7, "K", "3", 5), Q("K1D", 3, "K", "3", 5)},
                                           60);
    const std::string path = dir_path(f, "bm.ZOB", bytes);
    ASSERT_TRUE(f.Open(path));
    const ProgramState& s = *f.state;
    EXPECT_EQ(s.score.QSOsPerBandMode[16], 3);
    EXPECT_EQ(s.score.QSOsPerBandMode[3], 1);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.log.Log60[i].BandModeIndex, 16);
    EXPECT_EQ(s.calls.WorkedCalls[1], "K1A16");
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_TRUE(f.answers.titles.empty());
}

TEST(DamagedLog, ImpossibleZonesAndRowsCountNothing) {
    struct Case {
        const char* id;
        std::vector<RawQso> qsos;
        Int16 mults;
    };
    const std::vector<Case> cases = {
        {"WW CW", {Q("K1A", 3, "K", "3", 0), Q("K1B", 3, "K", "3", 41), Q("K1C", 3, "K", "3", -3)}, 1},
        {"ZOBOS", {Q("K1A", 3, "999", "3"), Q("K1A", 3, "-3", "3"), Q("K1A", 3, " 0", "3")}, 0},
        {"SP CW", {Q("K1A", 3, "32767", "1"), Q("K1A", 3, "&HFFF", "1")}, 0},
        {"PAQIN", {Q("K1A", 3, "68", "1"), Q("K1A", 3, "1E9", "1")}, 0},
        {"NA CW", {Q("K1A", 3, "73", "1"), Q("K1A", 24, " 3", "1")}, 0},
        // An empty prefix equals the first free slot: it counts as worked already.
        {"AA CW", {Q("JA1A", 3, "", "1")}, 0},
        {"TEN  ", {Q("K1A", 9, "", "2")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DamageFixture f;
        ASSERT_TRUE(f.Open(dir_path(f, "z.ZOB", LogFileBytes(HeaderBytes(1, c.id, '6'), c.qsos, 60))));
        EXPECT_EQ(f.state->score.TotalMults, c.mults);
    }
}

TEST(DamagedLog, ACutLastRecordReadsAsZerosAndBlanks) {
    DamageFixture f;
    std::string bytes = LogFileBytes(HeaderBytes(1, "WW CW", '6'), {Q("K1A", 3, "K", "3", 5), Q("OE1A", 3, "OE", "1", 15)}, 60);
    bytes.resize(bytes.size() - 25);  // 35 of 60 bytes left: counted as a record
    ASSERT_TRUE(f.Open(dir_path(f, "cut.ZOB", bytes)));
    EXPECT_EQ(f.state->log.QSONr, 3);
    EXPECT_EQ(f.state->log.Log60[2].Call.Trimmed(), "OE1A");
    EXPECT_EQ(f.state->log.Log60[2].Points.Str(), "1");
    EXPECT_EQ(f.state->log.Log60[2].Freq.Trimmed(), "");
    bytes.resize(60 * 2 + 20);  // 20 of 60: not a record
    ASSERT_TRUE(f.Open(dir_path(f, "cut2.ZOB", bytes)));
    EXPECT_EQ(f.state->log.QSONr, 2);
}

TEST(DamagedLog, ADamagedVoidEntryLastLeavesTheContestsStartingBand) {
    DamageFixture f;
    ASSERT_TRUE(f.Open(dir_path(
        f, "void.ZOB", LogFileBytes(HeaderBytes(1, "SP CW", ' '), {Q("K1A", 4, " 5", "1"), Q("VOID", 0, "", "1")}, 60))));
    EXPECT_EQ(f.state->radio.CurBand, 3);
    EXPECT_EQ(f.state->score.QSOsPerBandMode[4], 1);
}

// Damage of every kind on logs of every contest and form, from a fixed seed.
TEST(DamagedLog, SeededMutationsOpenOrAreRefusedNeverCrash) {
    const char* ids[] = {"ARLCW", "ZOBIN", "ZOB  ", "WW CW", "SP CW", "SS9CW", "SS CW", "WPXCW", "AA SB",
                         "PAQOS", "NA CW", "TEN  ", "NEQIN", "GEN  ", "CWOCW", "XX CW"};
    const char* mults[] = {"K", "OE", " 12", " 5", "A73CT", "A7311", "DL1", "MA", "", "ZZZZZ", " 67", "4U1V"};
    const char* calls[] = {"K1ABC", "OE1XYZ", "VOID", "DL/K1ABC", "K1ABC/P", "JA1A", "", "W1AW"};
    std::mt19937 rng(20261212);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    DamageFixture f;
    int opened = 0, refused = 0, ended = 0;
    constexpr int kRounds = 600;
    for (int round = 0; round < kRounds; ++round) {
        const int length = pick(3) == 0 ? 26 : pick(2) ? 36 : 60;
        std::vector<RawQso> qsos(static_cast<std::size_t>(pick(40)));
        for (RawQso& q : qsos) {
            q.call = calls[pick(8)];
            q.bandMode = static_cast<Int16>(pick(30) - 2);
            q.mult = mults[pick(12)];
            q.points = std::string(1, static_cast<char>('0' + pick(12)));
            q.hisNr = static_cast<Int16>(pick(50) - 5);
            q.time = static_cast<Int16>(pick(2400));
            q.date = static_cast<Int16>(pick(3));
        }
        std::string bytes =
            LogFileBytes(HeaderBytes(length == 60 ? 1 : static_cast<Int16>(pick(3)), ids[pick(16)],
                                     static_cast<char>("0123456789 x"[pick(12)]), pick(25) == 0 ? 1 : 0),
                         qsos, length);
        for (int k = pick(6); k > 0 && !bytes.empty(); --k) {
            switch (pick(4)) {
                case 0:  // a byte of anything anywhere
                    bytes[static_cast<std::size_t>(pick(static_cast<int>(bytes.size())))] = static_cast<char>(rng());
                    break;
                case 1:  // cut short
                    bytes.resize(static_cast<std::size_t>(pick(static_cast<int>(bytes.size()) + 1)));
                    break;
                case 2:  // garbage appended
                    for (int n = pick(90); n > 0; --n) bytes.push_back(static_cast<char>(rng()));
                    break;
                default:  // an extreme integer in a record's band-mode, zone or time
                    if (bytes.size() > 30) {
                        const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(bytes.size()) - 2));
                        bytes[at] = static_cast<char>(pick(2) ? 0xFF : 0x80);
                        bytes[at + 1] = static_cast<char>(pick(2) ? 0x7F : 0x80);
                    }
            }
        }
        const std::string path = f.dir.File("m" + std::to_string(round) + ".ZOB");
        test::WriteFileBytes(path, bytes);
        SCOPED_TRACE("round " + std::to_string(round));
        try {
            if (f.Open(path)) {
                ++opened;
                const ProgramState& s = *f.state;
                EXPECT_GE(s.log.QSONr, 1);
                EXPECT_GE(s.radio.CurBand, 1);
                EXPECT_LE(s.radio.CurBand, 24);
                EXPECT_GE(s.score.TotalMults, 0);
            } else {
                ++refused;
            }
        } catch (const ProgramEndRequested&) {
            ++ended;  // an old DOS-era file
        }
    }
    std::printf("mutated logs: %d opened, %d refused, %d ended the program\n", opened, refused, ended);
    EXPECT_GT(opened, kRounds / 3);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace zob
