// Damaged log files: cut records, garbage bytes, impossible zones, rows and band-modes. Each opens
// (with repairs in memory only) or is refused with a message; none may crash the program or change
// the file. A seeded mutator runs a bounded number of damaged logs of every contest through the loader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "app/LogLoader.h"
#include "refdata/CountryFile.h"
#include "state/LogStateReset.h"
#include "support/FakeWindows.h"
#include "support/LogBytes.h"
#include "support/LogMutator.h"
#include "support/DeliveredCty.h"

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
    std::vector<std::string> titles, texts;
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon,
                         const std::string& title) override {
        titles.push_back(title);
        texts.push_back(text);
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::OK;
    }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return next; }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> InputBox(const InputBoxRequest&) override { return std::nullopt; }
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

std::string IncompleteText(const std::string& path, const std::string& named) {
    return "The log file " + path + " ends in the middle of " + named +
           ": its record is incomplete, and what is missing was loaded as blanks and zeros.  Please check " +
           named + " and correct it with Edit.";
}

std::string LeftOutText(const std::string& path, const std::string& named) {
    return "The log file " + path + " ends in the middle of " + named +
           ": too little of its record is there to load it, and it was left out.  Please log " + named +
           " again; the next QSO logged takes its number.";
}

// A log cut in the middle of its last record (a crash, a full disk) opens with the QSOs before it as
// ever, and the operator is told which QSO was cut, with as much of its call as the file holds: more
// than half of the record there, the QSO is read as far as the file goes, to be checked; less, it is
// left out, to be logged again. A whole log says nothing, and a silent reload says it no more.
TEST(DamagedLog, ALogCutInItsLastRecordNamesTheIncompleteQsoOnOpening) {
    struct Case {
        std::size_t bytes;  // 60 * (n + 1) + the bytes of QSO n + 1 that are left
        int qsos;           // loaded
        bool loaded;        // the cut QSO is among them
        const char* named;  // the cut QSO as the message names it; empty: no message
    };
    std::vector<RawQso> qsos;
    for (int n = 1; n <= 16; ++n) {
        RawQso q = Q(("K" + std::to_string(n) + "AB").c_str(), 3, "K", "3", 5);
        q.myNr = static_cast<Int16>(n);
        q.freq = "14025.50";
        qsos.push_back(q);
    }
    const std::string whole = LogFileBytes(HeaderBytes(1, "WW CW", '6'), qsos, 60);
    const Case cases[] = {
        {700, 11, true, "QSO 11 (K11AB)"},                  // 40 of 60 bytes
        {1000, 16, true, "QSO 16 (K16AB)"},                 // the last QSO
        {690, 11, true, "QSO 11 (K11AB)"},                  // exactly half, rounded to the even count 12
        {630, 9, false, "QSO 10 (K10AB)"},                  // exactly half, rounded to the even count 10
        {680, 10, false, "QSO 11 (K11AB)"},                 // 20 bytes: the call and both numbers
        {672, 10, false, "QSO 11 (K11AB)"},                 // 12 bytes: the call and one blank after it
        {669, 10, false, "QSO 11 (a call beginning K11)"},  // 9 bytes: part of the call
        {664, 10, false, "QSO 11"},                         // 4 bytes: none of the call
        {661, 10, false, "QSO 11"},                         // 1 byte
        {61, 0, false, "QSO 1"},                            // the first QSO
        {whole.size(), 16, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        DamageFixture f;
        const std::string path = dir_path(f, "cut.ZOB", whole.substr(0, c.bytes));
        ASSERT_TRUE(f.Open(path));
        const ProgramState& s = *f.state;
        ASSERT_EQ(s.log.QSONr, c.qsos + 1);
        for (int n = 1; n <= c.qsos - (c.loaded ? 1 : 0); ++n) {
            EXPECT_EQ(s.log.Log60[n].Call.Trimmed(), qsos[n - 1].call) << n;
            EXPECT_EQ(s.log.Log60[n].Freq.Trimmed(), "14025.50") << n;
        }
        EXPECT_EQ(s.calls.WorkedCallCount, c.qsos);
        const std::string named = c.named;
        if (named.empty()) {
            EXPECT_TRUE(f.answers.texts.empty());
            continue;
        }
        if (c.loaded) {
            const int freqBytes =
                static_cast<int>(c.bytes % 60) - 36;  // the frequency, as far as the file goes
            EXPECT_EQ(s.log.Log60[c.qsos].Call.Trimmed(), qsos[c.qsos - 1].call);
            EXPECT_EQ(s.log.Log60[c.qsos].Freq.Trimmed(),
                      std::string("14025.50").substr(0, static_cast<std::size_t>(std::max(0, freqBytes))));
        }
        ASSERT_EQ(f.answers.texts.size(), 1u);
        EXPECT_EQ(f.answers.titles[0], "Incomplete QSO");
        EXPECT_EQ(f.answers.texts[0], c.loaded ? IncompleteText(path, named) : LeftOutText(path, named));
        // A silent reload of the same file says it no more.
        f.state->log.ReloadingLog = true;
        Int16 none = 0;
        LoadLog(f.ctx, none);
        EXPECT_EQ(f.answers.texts.size(), 1u);
        EXPECT_EQ(f.state->log.QSONr, c.qsos + 1);
    }
}

// The older record forms hold the call in the same place, so a record cut short is named the same way.
TEST(DamagedLog, AnOlderFormLogCutInItsLastRecordNamesTheIncompleteQso) {
    struct Case {
        const char* id;
        int length;
        int rest;  // bytes of QSO 3 left
        bool loaded;
        const char* named;
    };
    const Case cases[] = {
        {"WW CW", 26, 14, true, "QSO 3 (K3AB)"},
        {"WW CW", 26, 11, false, "QSO 3 (K3AB)"},
        {"WW CW", 26, 10, false, "QSO 3 (a call beginning K3AB)"},  // the call may go on
        {"WW CW", 26, 6, false, "QSO 3"},
        {"SP CW", 36, 20, true, "QSO 3 (K3AB)"},
        {"SP CW", 36, 18, true, "QSO 3 (K3AB)"},  // exactly half, rounded to the even count 4
        {"SP CW", 36, 16, false, "QSO 3 (K3AB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.rest));
        DamageFixture f;
        std::vector<RawQso> qsos;
        for (int n = 1; n <= 3; ++n) {
            RawQso q = Q(("K" + std::to_string(n) + "AB").c_str(), 3, "K", "1", 5);
            q.myNr = static_cast<Int16>(n);
            q.name = "BOB";
            qsos.push_back(q);
        }
        const std::string bytes = LogFileBytes(HeaderBytes(0, c.id, '6'), qsos, c.length);
        const std::string path =
            dir_path(f, "cut.ZOB", bytes.substr(0, static_cast<std::size_t>(3 * c.length + c.rest)));
        ASSERT_TRUE(f.Open(path));
        EXPECT_EQ(f.state->log.QSONr, c.loaded ? 4 : 3);
        ASSERT_EQ(f.answers.texts.size(), 1u);
        EXPECT_EQ(f.answers.texts[0], c.loaded ? IncompleteText(path, c.named) : LeftOutText(path, c.named));
    }
}

// A call of all ten characters of the record has no blank after it: a cut record that holds all ten
// names the call whole, in the first half of a 60-byte record (left out) as in a 26-byte one (loaded).
TEST(DamagedLog, ACutRecordHoldingAWholeTenCharacterCallNamesTheCall) {
    struct Case {
        int length;
        int rest;  // bytes of QSO 2 left: 6 before the call, then the call
        bool loaded;
        const char* named;
    };
    const Case cases[] = {
        {60, 16, false, "QSO 2 (DL1ABC/QRP)"},
        {60, 15, false, "QSO 2 (a call beginning DL1ABC/QR)"},
        {26, 16, true, "QSO 2 (DL1ABC/QRP)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.rest));
        DamageFixture f;
        const std::string bytes = LogFileBytes(HeaderBytes(c.length == 60 ? 1 : 0, "WW CW", '6'),
                                               {Q("K1AB", 3, "K", "1", 5), Q("DL1ABC/QRP", 3, "DL", "3", 14)}, c.length);
        const std::string path =
            dir_path(f, "cut.ZOB", bytes.substr(0, static_cast<std::size_t>(2 * c.length + c.rest)));
        ASSERT_TRUE(f.Open(path));
        EXPECT_EQ(f.state->log.QSONr, c.loaded ? 3 : 2);
        ASSERT_EQ(f.answers.texts.size(), 1u);
        EXPECT_EQ(f.answers.texts[0], c.loaded ? IncompleteText(path, c.named) : LeftOutText(path, c.named));
    }
}

TEST(DamagedLog, ADamagedVoidEntryLastLeavesTheContestsStartingBand) {
    DamageFixture f;
    ASSERT_TRUE(f.Open(dir_path(
        f, "void.ZOB", LogFileBytes(HeaderBytes(1, "SP CW", ' '), {Q("K1A", 4, " 5", "1"), Q("VOID", 0, "", "1")}, 60))));
    EXPECT_EQ(f.state->radio.CurBand, 3);
    EXPECT_EQ(f.state->score.QSOsPerBandMode[4], 1);
}

// Damage of every kind on logs of every contest and form, from a fixed seed, with the small country
// file and with the delivered cty.dat, whose thousands of aliases name countries the small file lacks.
void ExpectSeededMutationsOpenOrAreRefused(DamageFixture& f) {
    test::LogMutator mutator(20261212);
    int opened = 0, refused = 0, ended = 0;
    constexpr int kRounds = 600;
    for (int round = 0; round < kRounds; ++round) {
        const std::string bytes = mutator.Next();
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

TEST(DamagedLog, SeededMutationsOpenOrAreRefusedNeverCrash) {
    DamageFixture f;
    ExpectSeededMutationsOpenOrAreRefused(f);
}

TEST(DamagedLog, SeededMutationsOnTheDeliveredCountryFileOpenOrAreRefused) {
    DamageFixture f;
    LOAD_DELIVERED_CTY(*f.state);
    ExpectSeededMutationsOpenOrAreRefused(f);
}

}  // namespace
}  // namespace zob
