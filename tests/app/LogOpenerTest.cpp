// Opening existing logs: what the header decides, the old logs converted on the way with the original
// kept, and the files refused with a message before anything of the open program changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "logfile/CrashCopies.h"
#include "logfile/LogFile.h"
#include "app/LogLoader.h"
#include "app/LogOpener.h"
#include "state/LogStateReset.h"
#include "logfile/OldLogConversion.h"
#include "app/StartProcedure.h"
#include <unistd.h>
#include "support/FailingFileWriter.h"
#include "support/FakeWindows.h"
#include "support/LogBytes.h"

namespace zob {
namespace {

using test::AppFixture;
using test::HeaderBytes;
using test::LogFileBytes;
using test::RawQso;
using test::ReadFileBytes;

struct OpenFixture : AppFixture {
    OpenFixture() {
        services.realLoad = true;
        test::LoadReferenceTables(*state);
        ResetLogState(*state, &windows);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir.File(name);
        test::WriteFileBytes(path, bytes);
        return path;
    }
    bool Open(const std::string& path) {
        state->log.OpenLogRequest = true;
        state->log.LogState = NoLog;
        fake.prompt.AnswerFile(path);
        return Load();
    }
    bool Load() {
        Int16 none = 0;
        LoadLog(app, none);
        const bool opened = !state->log.LogChoiceCancelled;
        state->log.OpenLogRequest = false;
        state->log.LogChoiceCancelled = false;
        return opened;
    }
};

RawQso Q(const char* call, Int16 bm, const char* mult, const char* points, Int16 hisNr = 0) {
    RawQso q;
    q.call = call;
    q.bandMode = bm;
    q.mult = mult;
    q.points = points;
    q.hisNr = hisNr;
    return q;
}

// --- What the header decides ---

struct HeaderCase {
    const char* name;
    Int16 formatFlag;
    const char* contestID;
    char digit;
    Int16 contest;
    bool phone, cw;
    // Set up before the opening, read after it.
    bool inStateBefore;
    bool inStateAfter;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class HeaderReading : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderReading, SetsTheContestItsModesAndTheStation) {
    const HeaderCase& c = GetParam();
    OpenFixture f;
    f.state->contest.InState = c.inStateBefore;
    const std::string path = f.Write("h.ZOB", HeaderBytes(c.formatFlag, c.contestID, c.digit));
    ASSERT_TRUE(f.Open(path));
    const ContestData& k = f.state->contest;
    EXPECT_EQ(k.ContestType, c.contest);
    EXPECT_EQ(k.ModeAllowed[1], c.phone);
    EXPECT_EQ(k.ModeAllowed[2], c.cw);
    EXPECT_EQ(k.InState, c.inStateAfter);
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    const LogHeader kept = LogHeader::FromRecord(f.state->log.CurLogHeader);
    EXPECT_EQ(kept.ContestID.Str(), c.contestID);
    EXPECT_EQ(kept.FormatFlag, c.formatFlag);
    EXPECT_EQ(f.state->log.NewFormat, c.formatFlag == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeaderReading,
    ::testing::Values(
        HeaderCase{"CQWWPhone", 1, "WW SB", '6', CQWW, true, false, false, false},
        // A suffix other than "CW" is phone.
        HeaderCase{"SprintOddSuffix", 1, "SP XX", ' ', Sprint, true, false, false, false},
        // The QSO parties, the 10 m contest and the generic log allow both modes.
        HeaderCase{"TenMeter", 0, "TEN  ", ' ', ARRL10, true, true, false, false},
        // The PA and New England parties restore the location their header records.
        HeaderCase{"PAQPInsideRestored", 1, "PAQIN", ' ', PAQP, true, true, false, true},
        HeaderCase{"NEQPOutsideRestored", 1, "NEQOS", ' ', NEQP, true, true, true, false},
        HeaderCase{"NEQPOddSuffixKeeps", 1, "NEQ  ", ' ', NEQP, true, true, true, true},
        HeaderCase{"ZOBInside", 1, "ZOBIN", ' ', ZOB, true, true, false, true},
        // CW Open is written "CW" always and opens as CW only.
        HeaderCase{"CWOpen", 1, "CWOCW", '1', CWOpen, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeaderReading, LocationDigitsOfCQWWAndTheARRLSideAndSession) {
    OpenFixture f;
    ASSERT_TRUE(f.Open(f.Write("a.ZOB", HeaderBytes(1, "WW CW", '3'))));
    EXPECT_TRUE(f.state->contest.OwnIsVE);
    EXPECT_FALSE(f.state->contest.OwnIsW);
    f.state->contest.OwnContinent = "OC";
    ASSERT_TRUE(f.Open(f.Write("b.ZOB", HeaderBytes(1, "WW CW", '5'))));
    EXPECT_EQ(f.state->contest.OwnContinent, "AS");
    EXPECT_FALSE(f.state->contest.OwnIsVE);
    // A blank digit leaves the continent as it was and is not converted.
    ASSERT_TRUE(f.Open(f.Write("c.ZOB", HeaderBytes(0, "WW CW", ' '))));
    EXPECT_EQ(f.state->contest.OwnContinent, "AS");
    EXPECT_FALSE(f.state->contest.OwnIsW);
    ASSERT_TRUE(f.Open(f.Write("d.ZOB", HeaderBytes(1, "ARLSB", '2'))));
    EXPECT_FALSE(f.state->contest.ARRLSideWVE);
    EXPECT_EQ(f.state->settings.SCPSelection, "US");
    ASSERT_TRUE(f.Open(f.Write("e.ZOB", HeaderBytes(1, "ARLSB", 'x'))));
    EXPECT_TRUE(f.state->contest.ARRLSideWVE);
    ASSERT_TRUE(f.Open(f.Write("g.ZOB", HeaderBytes(1, "CWOCW", '2'))));
    EXPECT_EQ(f.state->contest.CWOSession, 2000);
    EXPECT_TRUE(f.fake.prompt.shown.empty());
}

TEST(HeaderReading, AHomeContestLogWithoutItsLocationAsksAtEveryOpening) {
    OpenFixture f;
    const std::string path = f.Write("old.ZOB", HeaderBytes(0, "ZOB  ", ' '));
    f.fake.prompt.Answer(MsgResult::Yes);
    ASSERT_TRUE(f.Open(path));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Need Station Location Info");
    EXPECT_NE(f.fake.prompt.shown[0].text.find("\r\n\r\n       Was the station in Marovia?"), std::string::npos);
    EXPECT_TRUE(f.state->contest.InState);
    f.fake.prompt.Answer(MsgResult::No);
    f.state->log.ReloadingLog = true;
    ASSERT_TRUE(f.Load());
    EXPECT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_FALSE(f.state->contest.InState);
}

// --- The choice of the file ---

TEST(OpenChoice, TheRecentListAndTheFolderRememberTheLogAndAreSaved) {
    OpenFixture f;
    const std::string a = f.Write("a.ZOB", HeaderBytes(1, "WW CW", '6'));
    const std::string b = f.Write("b.ZOB", HeaderBytes(1, "WW CW", '6'));
    auto& recent = f.state->settings.RecentFiles;
    recent[1] = a;
    recent[2] = "x";
    recent[3] = b;
    recent[4] = "y";
    // Entry 3 chosen from the menu: it goes first, and stands in the list only there; no dialog.
    f.state->log.OpenLogRequest = true;
    Int16 third = 3;
    LoadLog(f.app, third);
    EXPECT_FALSE(f.state->log.LogChoiceCancelled);
    EXPECT_TRUE(f.fake.prompt.fileDialogs.empty());
    EXPECT_EQ(recent[1], b);
    EXPECT_EQ(recent[2], a);
    EXPECT_EQ(recent[3], "x");
    EXPECT_EQ(recent[4], "y");
    EXPECT_EQ(f.state->settings.OpenFilePath, f.dir.Path().string());
    EXPECT_EQ(f.services.settingsSaves, 1);
    EXPECT_EQ(f.state->log.LogFilePath, b);
    EXPECT_EQ(f.state->log.LogState, LogInNamedFile);
    // The same log again from the dialog: the list stays as it is.
    ASSERT_TRUE(f.Open(b));
    EXPECT_EQ(recent[1], b);
    EXPECT_EQ(recent[2], a);
    ASSERT_EQ(f.fake.prompt.fileDialogs.size(), 1u);
    EXPECT_EQ(f.fake.prompt.fileDialogs[0].title, "Open Existing ZOB Log File");
    EXPECT_EQ(f.fake.prompt.fileDialogs[0].initialDir, f.dir.Path().string());
}

TEST(OpenChoice, CancelLeavesEverythingAsItWas) {
    OpenFixture f;
    f.state->log.OpenLogRequest = true;
    f.fake.prompt.AnswerFile(std::nullopt);
    Int16 none = 0;
    LoadLog(f.app, none);
    EXPECT_TRUE(f.state->log.LogChoiceCancelled);
    EXPECT_EQ(f.state->log.LogState, NoLog);
    EXPECT_EQ(f.services.settingsSaves, 0);
    EXPECT_TRUE(f.fake.prompt.shown.empty());
}

TEST(OpenChoice, TheWorkingLogOfACrashIsTakenOverAndRebuilt) {
    OpenFixture f;
    test::WriteFileBytes(f.WorkingFile(),
                         LogFileBytes(HeaderBytes(1, "WW CW", '6'),
                                      {Q("K1A", 3, "K", "3", 5), Q("OE1A", 2, "OE", "1", 15)}, 60));
    f.fake.prompt.Answer(MsgResult::Yes);
    CheckCrashBackup(f.app);
    const ProgramState& s = *f.state;
    EXPECT_EQ(s.log.LogState, LogInWorkingFile);
    EXPECT_EQ(s.log.LogFilePath, f.WorkingFile());
    EXPECT_EQ(s.contest.ContestType, CQWW);
    EXPECT_EQ(s.log.QSONr, 3);
    EXPECT_EQ(s.score.TotalMults, 4);
    EXPECT_EQ(f.logForm.model.ScoreLabel.caption, "Score: 16");
    EXPECT_EQ(s.calls.WorkedCallCount, 2);
    // No dialog and no change to the recent list or the settings for a take-over.
    EXPECT_TRUE(f.fake.prompt.fileDialogs.empty());
    EXPECT_TRUE(s.settings.RecentFiles[1].empty());
}

// --- Files refused before anything changes ---

struct Refusal {
    const char* name;
    std::string bytes;
    const char* title;
    const char* textPart;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

std::string TooLong(int length, int qsos) {
    std::string bytes = HeaderBytes(length == 60 ? 1 : 0, length == 36 ? "SP CW" : "WW CW", ' ');
    bytes.resize(static_cast<std::size_t>(length) * (qsos + 1), '\0');
    return bytes;
}

class RefusedFile : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedFile, IsReportedAndTheOpenLogStays) {
    const Refusal& c = GetParam();
    OpenFixture f;
    // An open log that must survive the refusal whole.
    const std::string good = f.Write(
        "good.ZOB", LogFileBytes(HeaderBytes(1, "WW CW", '6'), {Q("K1A", 3, "K", "3", 5)}, 60));
    ASSERT_TRUE(f.Open(good));
    f.services.settingsSaves = 0;
    const std::string bad = f.Write("bad.ZOB", c.bytes);
    const std::string before = ReadFileBytes(bad);

    f.state->log.PreviousLogOpen = true;
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(f.Open(bad));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, c.title);
    EXPECT_NE(f.fake.prompt.shown[0].text.find(c.textPart), std::string::npos) << f.fake.prompt.shown[0].text;
    const ProgramState& s = *f.state;
    EXPECT_EQ(s.contest.ContestType, CQWW);
    EXPECT_EQ(s.log.QSONr, 2);
    EXPECT_EQ(s.score.TotalMults, 2);
    EXPECT_EQ(s.settings.RecentFiles[1], good);
    EXPECT_EQ(f.services.settingsSaves, 0);
    EXPECT_EQ(ReadFileBytes(bad), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    ::testing::Values(
        Refusal{"UnknownContest", HeaderBytes(1, "XYZCW", ' '), "Open Existing ZOB Log File", "names no contest"},
        // Keys are compared exactly: small letters are no key.
        Refusal{"SmallLetters", HeaderBytes(1, "ww CW", ' '), "Open Existing ZOB Log File", "names no contest"},
        Refusal{"ShorterThanAHeader", "ZOB", "Open Existing ZOB Log File", "shorter than the 26-byte log header"},
        Refusal{"Empty", "", "Open Existing ZOB Log File", "cannot be opened as a log"},
        Refusal{"TooManyQsos60", TooLong(60, MaxQSOs + 1), "Log Too Long", "holds 9001 QSOs"},
        Refusal{"TooManyQsos36", TooLong(36, MaxQSOs36 + 1), "Log Too Long", "more than the 5000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A log another copy of the program has open is refused from the dialog and from the recent list alike;
// the open log stays open and held.
TEST(RefusedFile, ALogAnotherCopyHoldsIsNotOpenedAndTheOpenLogStays) {
    OpenFixture f;
    const std::string good =
        f.Write("good.ZOB", LogFileBytes(HeaderBytes(1, "WW CW", '6'), {Q("K1A", 3, "K", "3", 5)}, 60));
    const std::string live = f.Write("live.ZOB", LogFileBytes(HeaderBytes(1, "NA CW", ' '), {}, 60));
    FileLock otherCopy;
    ASSERT_TRUE(otherCopy.Take(live).ok);
    for (const bool fromRecentList : {false, true}) {
        ASSERT_TRUE(f.Open(good));
        f.fake.prompt.shown.clear();
        f.state->log.PreviousLogOpen = true;
        f.fake.prompt.Answer(MsgResult::OK);
        if (fromRecentList) {
            f.state->settings.RecentFiles[2] = live;
            f.state->log.OpenLogRequest = true;
            f.state->log.LogState = NoLog;
            Int16 second = 2;
            LoadLog(f.app, second);
            EXPECT_TRUE(f.state->log.LogChoiceCancelled);
            f.state->log.LogChoiceCancelled = false;
        } else {
            EXPECT_FALSE(f.Open(live));
        }
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].text,
                  "Another copy of the program has the log " + live + " open.  It was not opened here.");
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Open Existing ZOB Log File");
        EXPECT_EQ(f.state->contest.ContestType, CQWW);
        EXPECT_EQ(f.state->log.LogFilePath, good);
        EXPECT_EQ(f.state->settings.RecentFiles[1], good);
        EXPECT_TRUE(f.state->log.Lock.Holds(good));
        EXPECT_TRUE(otherCopy.Holds(live));
    }
}

// The opened log is held while it is open; the log opened next takes the place of the first.
TEST(OpenChoice, AnOpenedLogIsHeldUntilTheNextOneIsOpened) {
    OpenFixture f;
    const std::string a = f.Write("a.ZOB", HeaderBytes(1, "WW CW", '6'));
    const std::string b = f.Write("b.ZOB", HeaderBytes(1, "WW CW", '6'));
    ASSERT_TRUE(f.Open(a));
    EXPECT_TRUE(HeldElsewhere(a, FileLock{}));
    f.state->log.PreviousLogOpen = true;
    ASSERT_TRUE(f.Open(b));
    EXPECT_TRUE(HeldElsewhere(b, FileLock{}));
    EXPECT_FALSE(HeldElsewhere(a, FileLock{}));
    // The open log itself opened again is no other copy's.
    ASSERT_TRUE(f.Open(b));
    EXPECT_TRUE(f.state->log.Lock.Holds(b));
}

TEST(RefusedFile, ALogOfExactlyTheTableSizeOpens) {
    OpenFixture f;
    EXPECT_TRUE(f.Open(f.Write("full.ZOB", TooLong(60, MaxQSOs))));
    EXPECT_EQ(f.state->log.QSONr, MaxQSOs + 1);
}

TEST(RefusedFile, ANameTheDialogLetThroughThatNamesNoFileIsNotCreated) {
    OpenFixture f;
    const std::string ghost = f.dir.File("ghost.ZOB");
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(f.Open(ghost));
    EXPECT_FALSE(std::filesystem::exists(ghost));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_NE(f.fake.prompt.shown[0].text.find("does not exist"), std::string::npos);
    EXPECT_EQ(f.state->log.LogState, NoLog);
}

// A log of the old DOS-era format is refused with the message that says how to convert it; the
// program goes on, and the file does not join the recent list.
TEST(RefusedFile, AnOldDOSFileIsRefusedWithItsMessageAndTheProgramGoesOn) {
    OpenFixture f;
    const std::string dos = f.Write("dos.ZOB", HeaderBytes(0, "WW CW", ' ', 3));
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(f.Open(dos));
    EXPECT_FALSE(f.fake.end.ended);
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, OldDOSFormatText);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Incompatible file format error");
    EXPECT_EQ(f.fake.prompt.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(f.fake.prompt.shown[0].text.rfind("The log selected was written with an earlier version", 0) == 0);
    EXPECT_EQ(f.state->settings.RecentFiles[1], "");
    EXPECT_EQ(f.services.settingsSaves, 0);
}

// --- Old logs converted ---

TEST(OldSweepstakes, SectionNumbersOfBothOldListsBecomeTodaysShortForms) {
    struct Case {
        MsgResult answer;
        int year;
        const char* oldSection;
        int entry;
    };
    for (const Case& c : {Case{MsgResult::No, 95, "11", 12}, Case{MsgResult::No, 95, "70", 72},
                          Case{MsgResult::No, 95, " 1", 1}, Case{MsgResult::Yes, 96, "71", 72},
                          Case{MsgResult::Yes, 96, "70", 70}}) {
        SCOPED_TRACE(c.oldSection);
        OpenFixture f;
        const std::string path =
            f.Write("ss.ZOB", LogFileBytes(HeaderBytes(0, "SS CW", ' '),
                                           {Q("K1A", 3, (std::string("A73") + c.oldSection).c_str(), "2"),
                                            Q("K1B", 3, "B6599", "2")},
                                           26));
        const std::string original = ReadFileBytes(path);
        f.fake.prompt.Answer(c.answer);
        ASSERT_TRUE(f.Open(path));
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Pre-1997 SS Log.  How Many Sections?");
        EXPECT_EQ(f.state->contest.SSYear, c.year);
        // The original is kept whole beside the converted log, under a name of its own.
        EXPECT_EQ(ReadFileBytes(f.dir.File("ss.ZOb")), original);
        LogHeader h;
        ASSERT_TRUE(ReadLogHeader(path, h).ok);
        EXPECT_EQ(h.ContestID.Str(), "SS9CW");
        EXPECT_EQ(LogHeader::FromRecord(f.state->log.CurLogHeader).ContestID.Str(), "SS9CW");
        std::vector<LogEntry60> qsos;
        ASSERT_TRUE(ReadLogQsos(path, RecordForm::Short26, qsos).ok);
        ASSERT_EQ(qsos.size(), 2u);
        EXPECT_EQ(qsos[0].Mult.Str(), "A73" + f.state->ref.SSShortForms[c.entry]);
        // 99 is no old section: the entry keeps its text.
        EXPECT_EQ(qsos[1].Mult.Str(), "B6599");
        EXPECT_EQ(f.state->log.Log26[1].Mult.Str(), qsos[0].Mult.Str());
        EXPECT_EQ(f.state->score.TotalMults, 1);

        // Converted once: the next opening asks nothing.
        f.fake.prompt.shown.clear();
        f.state->log.PreviousLogOpen = true;
        ASSERT_TRUE(f.Open(path));
        EXPECT_TRUE(f.fake.prompt.shown.empty());
    }
}

TEST(OldWPX, TheLogIsConvertedTheOriginalKeptAndTheMessageNamesIt) {
    OpenFixture f;
    const std::string path = f.Write(
        "wpx.zob", LogFileBytes(HeaderBytes(0, "WPXCW", '1'),
                                {Q("DL1ABC", 3, "", "3"), Q("K1ABC", 3, "K1", "1"), Q("OE2XYZ", 2, "  ", "3")}, 26));
    const std::string original = ReadFileBytes(path);
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(f.Open(path));
    // The kept name of a ".zob" log would be its own name: a "b" is appended instead.
    const std::string kept = f.dir.File("wpx.zobb");
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "WPX File Conversion");
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "The File selected,  " + path + ", is in the format for versions 6.5 and earlier of ZOBWIN.  "
              "It will be converted to new format readable only by version 7.0 and later.  The old file will be "
              "saved as  " + kept);
    EXPECT_EQ(f.fake.prompt.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(ReadFileBytes(kept), original);
    EXPECT_TRUE(f.state->contest.OwnIsVE);
    EXPECT_FALSE(f.state->contest.OwnIsW);
    LogHeader h;
    ASSERT_TRUE(ReadLogHeader(path, h).ok);
    EXPECT_EQ(h.CategoryDigit.Str(), "3");
    EXPECT_EQ(LogHeader::FromRecord(f.state->log.CurLogHeader).CategoryDigit.Str(), "3");
    EXPECT_EQ(f.state->log.Log26[1].Mult.Trimmed(), "DL1");
    EXPECT_EQ(f.state->log.Log26[2].Mult.Trimmed(), "K1");
    EXPECT_EQ(f.state->log.Log26[3].Mult.Trimmed(), "OE2");
    EXPECT_EQ(f.state->score.TotalMults, 3);
    // The converted file that replaced the log is the one held.
    EXPECT_TRUE(f.state->log.Lock.Holds(path));
    EXPECT_TRUE(HeldElsewhere(path, FileLock{}));
}

TEST(OldWPX, ABlankDigitIsAUSAStationAndATodaysLogIsNeverConverted) {
    OpenFixture f;
    const std::string old = f.Write("old.ZOB", LogFileBytes(HeaderBytes(0, "WPXCW", ' '), {Q("K1A", 3, "", "1")}, 26));
    f.fake.prompt.Answer(MsgResult::OK);
    ASSERT_TRUE(f.Open(old));
    EXPECT_TRUE(f.state->contest.OwnIsW);
    LogHeader h;
    ASSERT_TRUE(ReadLogHeader(old, h).ok);
    EXPECT_EQ(h.CategoryDigit.Str(), "2");

    // A 60-byte log of a station that chose no continent: read as it is, every time, records intact.
    const std::string bytes = LogFileBytes(HeaderBytes(1, "WPXCW", ' '), {Q("DL1A", 3, "DL1", "3")}, 60);
    const std::string today = f.Write("today.ZOB", bytes);
    f.fake.prompt.shown.clear();
    for (int i = 0; i < 2; ++i) {
        f.state->log.PreviousLogOpen = true;
        ASSERT_TRUE(f.Open(today));
    }
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_EQ(ReadFileBytes(today), bytes);
    EXPECT_FALSE(std::filesystem::exists(f.dir.File("today.ZOb")));
    EXPECT_FALSE(f.state->contest.OwnIsW);
    EXPECT_EQ(f.state->score.TotalMults, 1);
}

TEST(OldWPX, TheWorkingLogKeepsItsOriginalUnderADistinctName) {
    EXPECT_EQ(KeptLogName("/a/!temp%!!.zbb"), "/a/!temp%!!.zbbb");
    EXPECT_EQ(KeptLogName("/a/log.ZOB"), "/a/log.ZOb");
    EXPECT_EQ(KeptLogName("/a/log.zob"), "/a/log.zobb");
}

TEST(OldWPX, AConversionThatCannotKeepTheOriginalLeavesTheLogAsItWas) {
    OpenFixture f;
    const std::string path = f.Write("w.ZOB", LogFileBytes(HeaderBytes(0, "WPXCW", '0'), {Q("K1A", 3, "", "1")}, 26));
    const std::string original = ReadFileBytes(path);
    f.Write("w.ZOb", "an older kept copy");
    f.fake.prompt.Answer(MsgResult::OK);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(f.Open(path));
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(f.fake.prompt.shown[1].title, "WPX File Conversion");
    EXPECT_NE(f.fake.prompt.shown[1].text.find("was left as it was"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_EQ(ReadFileBytes(f.dir.File("w.ZOb")), "an older kept copy");
    EXPECT_EQ(f.state->log.LogState, NoLog);
}

TEST(OldWPX, AFolderThatRefusesWritesLeavesTheLogAsItWasAndNoKeptFile) {
    OpenFixture f;
    {
        // The folder refuses every new file, as a read-only folder does to anyone but root.
        const std::string path = f.Write("w.ZOB", LogFileBytes(HeaderBytes(0, "WPXCW", '0'), {Q("K1A", 3, "", "1")}, 26));
        const std::string original = ReadFileBytes(path);
        FailingFileWriter refusing(FailingFileWriter::Step::Create, EACCES);
        ConversionResult r = ConvertOldWPXLog(f.state->ref, path, refusing);
        EXPECT_FALSE(r.io.ok);
        EXPECT_EQ(r.io.error.errnum, EACCES);
        EXPECT_EQ(ReadFileBytes(path), original);
        EXPECT_FALSE(std::filesystem::exists(f.dir.File("w.ZOb")));
    }
    // The same with the real file system, refusing every byte written past the file-size limit; that
    // limit binds root too, where a read-only folder would not.
    const std::string sub = f.dir.File("full");
    std::filesystem::create_directory(sub);
    const std::string path = sub + "/w.ZOB";
    test::WriteFileBytes(path, LogFileBytes(HeaderBytes(0, "WPXCW", '0'), {Q("K1A", 3, "", "1")}, 26));
    const std::string original = ReadFileBytes(path);
    ConversionResult r;
    {
        test::FileSizeLimit limit(10);
        r = ConvertOldWPXLog(f.state->ref, path);
    }
    EXPECT_FALSE(r.io.ok);
    EXPECT_EQ(r.io.error.errnum, EFBIG);
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_EQ(std::filesystem::directory_iterator(sub)->path(), path) << "no kept copy and no temporary file";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sub), std::filesystem::directory_iterator()), 1);
}

// The kept original goes only while the log's file is certainly the old one: a failure before the
// replacement leaves the log as it was and removes the kept copy; a failure after it (the folder's
// flush) leaves the converted log and the original beside it, and the message says which is which.
TEST(OldWPX, AFailedWriteOfTheConvertedLogKeepsTheOriginalUnlessTheLogIsUntouched) {
    using Step = FailingFileWriter::Step;
    struct Case {
        Step step;
        bool replaced;
    };
    for (const Case c : {Case{Step::Write, false}, Case{Step::Sync, false}, Case{Step::Rename, false},
                         Case{Step::SyncFolder, true}}) {
        SCOPED_TRACE(static_cast<int>(c.step));
        OpenFixture f;
        const std::string path = f.Write("w.ZOB", LogFileBytes(HeaderBytes(0, "WPXCW", '0'), {Q("K1A", 3, "", "1")}, 26));
        const std::string original = ReadFileBytes(path);
        FailingFileWriter failing(c.step);
        failing.failFromFile = 2;  // the kept copy is written; the converted log fails
        f.services.files = &failing;
        f.fake.prompt.Answer(MsgResult::OK);
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(f.Open(path));
        ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
        const std::string& text = f.fake.prompt.shown[1].text;
        const std::string kept = f.dir.File("w.ZOb");
        if (c.replaced) {
            LogHeader h;
            ASSERT_TRUE(ReadLogHeader(path, h).ok);
            EXPECT_EQ(h.CategoryDigit.Str(), "2");
            EXPECT_EQ(ReadFileBytes(kept), original);
            EXPECT_NE(text.find("holds the converted log; the original is kept as " + kept), std::string::npos) << text;
        } else {
            EXPECT_EQ(ReadFileBytes(path), original);
            EXPECT_FALSE(std::filesystem::exists(kept));
            EXPECT_NE(text.find("was left as it was"), std::string::npos) << text;
        }
        EXPECT_EQ(failing.failures, 1);
        EXPECT_EQ(f.state->log.LogState, NoLog);
    }
}

// A QSO's append and a whole log's write go through the program's one writer, so that a failing disk
// reaches them.
TEST(FileWriterSeam, AppendsAndWholeLogsGoThroughTheWriter) {
    test::TempDir dir;
    const std::string path = dir.File("a.ZOB");
    ASSERT_TRUE(CreateLog(path, LogHeader{}).ok);
    const std::string before = ReadFileBytes(path);
    FailingFileWriter full(FailingFileWriter::Step::Create, ENOSPC);
    LogEntry60 q;
    q.Call = "K1ABC";
    EXPECT_EQ(AppendQso(path, 1, q, full).error.errnum, ENOSPC);
    EXPECT_EQ(WriteLog(path, LogHeader{}, RecordForm::Full60, {q}, full).error.errnum, ENOSPC);
    EXPECT_EQ(full.opens, 1);
    EXPECT_EQ(full.creates, 1);
    EXPECT_EQ(ReadFileBytes(path), before);
    FailingFileWriter sound;
    ASSERT_TRUE(AppendQso(path, 1, q, sound).ok);
    EXPECT_EQ(sound.opens, 1);
    std::vector<LogEntry60> qsos;
    ASSERT_TRUE(ReadLogQsos(path, RecordForm::Full60, qsos).ok);
    ASSERT_EQ(qsos.size(), 1u);
    EXPECT_EQ(qsos[0].Call.Trimmed(), "K1ABC");
}

}  // namespace
}  // namespace zob
