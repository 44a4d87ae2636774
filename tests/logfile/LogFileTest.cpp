/*
 * Exercises the log file on disk: creating, appending, rewriting, reading, replacing whole and
 * copying. A log is a 26-byte header followed by fixed-length records of 60, 36 or 26 bytes, and
 * QSO n starts at byte n * length, so the header takes up slot 0. The reader first gets the
 * header, derives the record form from it and then passes that form to the QSO functions. Tests
 * work in a temporary folder and often compare raw bytes, so that a mistake made equally by writer
 * and reader still shows. Failures come back as an IoResult carrying errno, action and path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "logfile/ContestCodes.h"
#include "logfile/LogFile.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

namespace fs = std::filesystem;

// FormatFlag 1 selects the 60-byte form whatever the contest is.
LogHeader Header60() {
    LogHeader h;
    h.FormatFlag = 1;
    h.ContestID = "WW CW";
    h.CategoryDigit = "6";
    return h;
}

// An old-form header: FormatFlag 0, the record length follows from the contest.
LogHeader OldHeader(const char* id) {
    LogHeader h;
    h.ContestID = id;
    return h;
}

// Fills each field with a value that can be told from its neighbours, so a shifted or swapped
// field breaks a comparison. The modulo keeps the minutes in 0 to 59 and the band-mode index in 1
// to 24. HisNr differs from MyNr for every nr but 0.
LogEntry60 Qso(int nr, const std::string& call) {
    LogEntry60 q;
    q.QSODate = 12106;
    q.QSOTime = static_cast<Int16>(1200 + nr % 60);
    q.BandModeIndex = static_cast<Int16>(1 + nr % 24);
    q.Call = call;
    q.MyNr = static_cast<Int16>(nr);
    q.HisNr = static_cast<Int16>(nr * 3);
    q.Mult = "14";
    q.Points = "3";
    q.Name = "BOB";
    q.Freq = "14025";
    q.Radio = "1";
    return q;
}

// Numbers start at 1 as in the file, so element i holds QSO i + 1.
std::vector<LogEntry60> Qsos(int n) {
    std::vector<LogEntry60> v;
    for (int i = 1; i <= n; ++i) v.push_back(Qso(i, "K" + std::to_string(i) + "AB"));
    return v;
}

// What a record of the shorter forms keeps of a QSO.
LogEntry60 AsStored(LogEntry60 q, RecordForm form) {
    // The 36-byte record ends after Name and the 26-byte record before it. Fields beyond the end
    // read back blank, so the expected value must be blanked too.
    if (form != RecordForm::Full60) {
        q.Freq = "";
        q.Radio = "";
    }
    if (form == RecordForm::Short26) q.Name = "";
    return q;
}

std::vector<std::string> FolderEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before tests compare them.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LogFile, RecordFormFollowsFormatFlagThenContest) {
    EXPECT_EQ(LogRecordForm(Header60()), RecordForm::Full60);
    // A generic log would be Named36 by its contest, so this shows that the flag is looked at
    // first.
    LogHeader gen60 = OldHeader("GEN  ");
    gen60.FormatFlag = 1;
    EXPECT_EQ(LogRecordForm(gen60), RecordForm::Full60);
    EXPECT_EQ(LogRecordForm(OldHeader("SP CW")), RecordForm::Named36);
    EXPECT_EQ(LogRecordForm(OldHeader("NA SB")), RecordForm::Named36);
    EXPECT_EQ(LogRecordForm(OldHeader("GEN  ")), RecordForm::Named36);
    EXPECT_EQ(LogRecordForm(OldHeader("WW CW")), RecordForm::Short26);
    EXPECT_EQ(LogRecordForm(OldHeader("ZOBIN")), RecordForm::Short26);
    // An unknown contest falls back to the shortest form.
    EXPECT_EQ(LogRecordForm(OldHeader("??   ")), RecordForm::Short26);
    LogHeader flag2 = OldHeader("NA CW");
    flag2.FormatFlag = 2;  // any value but 1 is an old form
    EXPECT_EQ(LogRecordForm(flag2), RecordForm::Named36);
}

// The count is size / length rounded to the nearest whole, halves to the even number, and at least
// 1 once a whole 26-byte header is present. It includes the header's slot, so a log of 120 bytes
// with 60-byte records counts 2 and holds one QSO.
TEST(LogFile, RecordCountRoundsHalfToEven) {
    struct Case {
        long long size;
        int length, count;
        const char* why;
    };
    for (const Case& c : {
             Case{26, 60, 1, "header only, read as a 60-byte log: at least 1"},
             Case{30, 60, 1, "0.5 rounds to 0, a header is there: 1"},
             Case{26, 26, 1, "header only, 26-byte log"},
             Case{26, 36, 1, "header only, 36-byte log"},
             Case{60, 60, 1, "header padded to 60"},
             Case{120, 60, 2, "one QSO"},
             Case{90, 60, 2, "1.5 rounds to 2"},
             Case{150, 60, 2, "2.5 rounds to 2"},
             Case{210, 60, 4, "3.5 rounds to 4"},
             Case{149, 60, 2, "below the half"},
             Case{151, 60, 3, "above the half"},
             Case{26 * 4, 26, 4, "three QSOs of 26 bytes"},
             Case{36 * 5000 + 36, 36, 5001, "a full 36-byte log"},
             Case{60LL * 9001, 60, 9001, "a full 60-byte log"},
             Case{13, 26, 0, "0.5 of a record and no whole header"},
             Case{0, 60, 0, "empty file"},
         })
        EXPECT_EQ(LogRecordCount(c.size, c.length), c.count) << c.why;
}

TEST(LogFile, NewLogHoldsOnlyItsHeader) {
    test::TempDir dir;
    const std::string path = dir.File("new.zob");
    ASSERT_TRUE(CreateLog(path, Header60()));
    EXPECT_EQ(fs::file_size(path), 26u);
    LogHeader h;
    ASSERT_TRUE(ReadLogHeader(path, h));
    EXPECT_EQ(h.FormatFlag, 1);
    EXPECT_EQ(h.OldDOSMarker, 0);
    EXPECT_EQ(h.ContestID.Str(), "WW CW");
    EXPECT_EQ(h.CategoryDigit.Str(), "6");
    // Two entries are put in beforehand to show that reading empties the vector rather than adding
    // to it.
    std::vector<LogEntry60> qsos = Qsos(2);
    ASSERT_TRUE(ReadLogQsos(path, RecordForm::Full60, qsos));
    EXPECT_TRUE(qsos.empty());
}

// The header is only 26 bytes long, but QSO 1 belongs at 1 * 60. Appending therefore leaves bytes
// 26 to 59 as a gap that reads as zeros, and the file grows straight from 26 to 120 bytes.
TEST(LogFile, FirstQsoOfANewLogLandsAtByte60) {
    test::TempDir dir;
    const std::string path = dir.File("new.zob");
    ASSERT_TRUE(CreateLog(path, Header60()));
    ASSERT_TRUE(AppendQso(path, 1, Qso(1, "DL1ABC")));
    EXPECT_EQ(fs::file_size(path), 120u);
    const std::string bytes = test::ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(26, 34), std::string(34, '\0')) << "the gap after the header is never written";
    // Byte 66 is the record start 60 plus 6, where the ten-character call begins, padded with
    // blanks.
    EXPECT_EQ(bytes.substr(66, 10), "DL1ABC    ");
    ASSERT_TRUE(AppendQso(path, 2, Qso(2, "OH2XYZ")));
    EXPECT_EQ(fs::file_size(path), 180u);

    std::vector<LogEntry60> qsos;
    ASSERT_TRUE(ReadLogQsos(path, RecordForm::Full60, qsos));
    ASSERT_EQ(qsos.size(), 2u);
    EXPECT_EQ(qsos[0], Qso(1, "DL1ABC"));
    EXPECT_EQ(qsos[1], Qso(2, "OH2XYZ"));
}

TEST(LogFile, EachFormWrittenWholeReadsBack) {
    struct Case {
        LogHeader header;
        RecordForm form;
    };
    test::TempDir dir;
    for (const Case& c : {Case{Header60(), RecordForm::Full60}, Case{OldHeader("SP CW"), RecordForm::Named36},
                          Case{OldHeader("WW CW"), RecordForm::Short26}}) {
        const int length = RecordLength(c.form);
        const std::string path = dir.File("log" + std::to_string(length) + ".zob");
        const std::vector<LogEntry60> written = Qsos(5);
        ASSERT_TRUE(WriteLog(path, c.header, c.form, written));
        // Five records plus the header's slot make six lengths, for example 6 * 36 = 216 bytes.
        EXPECT_EQ(fs::file_size(path), static_cast<std::uintmax_t>(length * 6)) << length;

        LogHeader h;
        ASSERT_TRUE(ReadLogHeader(path, h));
        // Reading with a form other than the one written would put every record at the wrong
        // offset, so the form derived from the header must match.
        ASSERT_EQ(LogRecordForm(h), c.form) << length;
        std::vector<LogEntry60> read;
        ASSERT_TRUE(ReadLogQsos(path, c.form, read));
        ASSERT_EQ(read.size(), 5u) << length;
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], AsStored(written[i], c.form)) << "form " << length << " QSO " << i + 1;
    }
}

TEST(LogFile, EmptyingALogLeavesItsHeader) {
    test::TempDir dir;
    const std::string path = dir.File("log.zob");
    ASSERT_TRUE(WriteLog(path, OldHeader("GEN  "), RecordForm::Named36, Qsos(3)));
    // With no QSO to follow, the header is not padded to a full 36-byte slot, so 26 bytes remain
    // instead of 36.
    ASSERT_TRUE(WriteLog(path, OldHeader("GEN  "), RecordForm::Named36, {}));
    EXPECT_EQ(fs::file_size(path), 26u);
}

// A QSO's number is its position in the file, so an entry is voided by overwriting it in place.
// Taking the record out would shift all later QSOs. Record 2 lies at 2 * 26 = 52, and both
// neighbours must come through unchanged.
TEST(LogFile, VoidedEntryKeepsItsPlaceAndNumber) {
    test::TempDir dir;
    const std::string path = dir.File("old26.zob");
    ASSERT_TRUE(WriteLog(path, OldHeader("ARLCW"), RecordForm::Short26, Qsos(3)));
    LogEntry60 voided = Qso(2, "VOID");
    ASSERT_TRUE(RewriteQso(path, RecordForm::Short26, 2, voided));
    EXPECT_EQ(fs::file_size(path), 26u * 4);
    std::vector<LogEntry60> qsos;
    ASSERT_TRUE(ReadLogQsos(path, RecordForm::Short26, qsos));
    ASSERT_EQ(qsos.size(), 3u);
    EXPECT_EQ(qsos[1].Call.RTrimmed(), "VOID");
    EXPECT_EQ(qsos[1].MyNr, 2);
    EXPECT_EQ(qsos[0], AsStored(Qsos(3)[0], RecordForm::Short26));
    EXPECT_EQ(qsos[2], AsStored(Qsos(3)[2], RecordForm::Short26));
}

TEST(LogFile, RewriteUsesTheLogsOwnRecordLength) {
    test::TempDir dir;
    const std::string path = dir.File("old36.zob");
    ASSERT_TRUE(WriteLog(path, OldHeader("NA CW"), RecordForm::Named36, Qsos(3)));
    ASSERT_TRUE(RewriteQso(path, RecordForm::Named36, 3, Qso(3, "N0EDIT")));
    const std::string bytes = test::ReadFileBytes(path);
    EXPECT_EQ(bytes.size(), 36u * 4);
    // QSO 3 starts at 3 * 36 = 108. With a 60-byte length the write would land at 180, past the
    // end of this 144-byte file.
    EXPECT_EQ(bytes.substr(3 * 36 + 6, 10), "N0EDIT    ");
    EXPECT_EQ(bytes.substr(3 * 36 + 26, 10), "BOB       ");
}

// Text longer than its field must be cut, or it would run into the next one. The fourteen letters
// of the call stop at ten, and the number behind them stays intact.
TEST(LogFile, LongTextIsCutToTheFieldWidth) {
    test::TempDir dir;
    const std::string path = dir.File("log.zob");
    ASSERT_TRUE(CreateLog(path, Header60()));
    LogEntry60 q = Qso(1, "ABCDEFGHIJKLMN");
    q.Mult = "1234567";
    q.Name = "BARTHOLOMEW";
    ASSERT_TRUE(AppendQso(path, 1, q));
    const std::string bytes = test::ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(60 + 6, 10), "ABCDEFGHIJ");
    // The length argument is needed because a plain literal would end at the NUL. The bytes are
    // the number 1, low byte first.
    EXPECT_EQ(bytes.substr(60 + 16, 2), std::string("\x01\x00", 2)) << "MyNr follows the cut call";
    EXPECT_EQ(bytes.substr(60 + 20, 5), "12345");
    EXPECT_EQ(bytes.substr(60 + 26, 10), "BARTHOLOME");
}

TEST(LogFile, NulPaddedOldFileTrimsLikeBlanks) {
    test::TempDir dir;
    const std::string path = dir.File("nul.zob");
    // A 26-byte generic-log header and one 36-byte record, texts padded with NUL as old files have them.
    std::string bytes = std::string("\0\0\0\0\0\0", 6) + std::string(10, '\0') + std::string(4, '\0') +
                        std::string("GEN\0\0\0", 6);
    // The header must fill a whole 36-byte slot. Left at 26 bytes, the file would be 62 bytes
    // long, still count as 2 by rounding, and the record would be read from its tenth byte on.
    bytes.resize(36, '\0');
    std::string rec(36, '\0');
    // The first three numbers take two bytes each, so byte 4 is the low byte of the third.
    rec[4] = 2;
    rec.replace(6, 4, "W1AW");
    rec.replace(20, 2, "CT");
    rec.replace(26, 3, "JOE");
    bytes += rec;
    test::WriteFileBytes(path, bytes);

    LogHeader h;
    ASSERT_TRUE(ReadLogHeader(path, h));
    // NULs come back as blanks at full field width. The contest lookup and the record form below
    // depend on that.
    EXPECT_EQ(h.ContestID.Str(), "GEN  ");
    EXPECT_EQ(h.CategoryDigit.Str(), " ");
    EXPECT_EQ(FindContestType(h.ContestID), GenericLog);
    ASSERT_EQ(LogRecordForm(h), RecordForm::Named36);
    std::vector<LogEntry60> qsos;
    ASSERT_TRUE(ReadLogQsos(path, RecordForm::Named36, qsos));
    ASSERT_EQ(qsos.size(), 1u);
    EXPECT_EQ(qsos[0].Call.RTrimmed(), "W1AW");
    EXPECT_EQ(qsos[0].Mult.Trimmed(), "CT");
    EXPECT_EQ(qsos[0].Name.Trimmed(), "JOE");
    // A one-character field holding NUL reads as a blank as well.
    EXPECT_EQ(qsos[0].Points.Str(), " ");
}

// Rounding decides whether a cut record counts. 160 bytes are 2.67 records, which rounds to 3 and
// keeps QSO 2, while 140 bytes are 2.33 and drop it. A counted record is filled up with blanks
// where its bytes are missing.
TEST(LogFile, LastRecordCutShortReadsMissingBytesAsEmpty) {
    test::TempDir dir;
    const std::string path = dir.File("cut.zob");
    ASSERT_TRUE(WriteLog(path, Header60(), RecordForm::Full60, Qsos(2)));
    fs::resize_file(path, 60 * 2 + 40);  // QSO 2 keeps bytes 0..39: its Freq is cut after 4 characters
    std::vector<LogEntry60> qsos;
    ASSERT_TRUE(ReadLogQsos(path, RecordForm::Full60, qsos));
    ASSERT_EQ(qsos.size(), 2u);
    EXPECT_EQ(qsos[0], Qsos(2)[0]);
    EXPECT_EQ(qsos[1].Call.RTrimmed(), "K2AB");
    EXPECT_EQ(qsos[1].Freq.Str(), "1402      ");
    EXPECT_EQ(qsos[1].Radio.Str(), "  ");

    fs::resize_file(path, 60 * 2 + 20);  // below half a record: QSO 2 is not counted
    ASSERT_TRUE(ReadLogQsos(path, RecordForm::Full60, qsos));
    EXPECT_EQ(qsos.size(), 1u);

    ASSERT_TRUE(WriteLog(path, Header60(), RecordForm::Full60, Qsos(2)));
    fs::resize_file(path, 60 * 2 + 31);  // 31 of 60 bytes: counted; Name cut after its first 5
    ASSERT_TRUE(ReadLogQsos(path, RecordForm::Full60, qsos));
    ASSERT_EQ(qsos.size(), 2u);
    EXPECT_EQ(qsos[1].Points.Str(), "3");
    // The five bytes left hold BOB and two blanks, so the padded name looks complete.
    EXPECT_EQ(qsos[1].Name.Str(), "BOB       ");
    EXPECT_EQ(qsos[1].Freq.Str(), std::string(10, ' '));
}

TEST(LogFile, HeaderShorterThan26BytesIsAnError) {
    test::TempDir dir;
    const std::string path = dir.File("short.zob");
    test::WriteFileBytes(path, std::string(10, 'x'));
    LogHeader h;
    const IoResult r = ReadLogHeader(path, h);
    ASSERT_FALSE(r);
    // No system call failed here, so errnum is 0 and the message has to explain the problem by
    // itself.
    EXPECT_EQ(r.error.errnum, 0);
    EXPECT_EQ(r.error.path, path);
    EXPECT_EQ(r.error.Describe(),
              "Could not read \"" + path + "\": it is 10 bytes long, shorter than the 26-byte log header.");
}

TEST(LogFile, MissingFileIsReportedWithErrno) {
    test::TempDir dir;
    const std::string path = dir.File("absent.zob");
    LogHeader h;
    IoResult r = ReadLogHeader(path, h);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.errnum, ENOENT);
    EXPECT_EQ(r.error.action, "open");
    std::vector<LogEntry60> qsos;
    // Reading the QSOs reports the missing file in the same way, without relying on an earlier
    // header read.
    EXPECT_EQ(ReadLogQsos(path, RecordForm::Full60, qsos).error.errnum, ENOENT);
    // Appending never creates a log without a header.
    r = AppendQso(path, 1, Qso(1, "W1AW"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.errnum, ENOENT);
    EXPECT_FALSE(fs::exists(path));
}

TEST(LogFile, WriteIntoAMissingFolderIsReported) {
    test::TempDir dir;
    const std::string path = dir.File("no-such-folder/log.zob");
    const IoResult r = CreateLog(path, Header60());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.errnum, ENOENT);
    // The error names the log the caller asked for, so the message makes sense to the user.
    EXPECT_EQ(r.error.path, path);
    EXPECT_EQ(r.error.Describe(), "Could not open \"" + path + "\": No such file or directory.");
}

TEST(LogFile, WriteUnderAFileNotAFolderIsReported) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("plain"), "x");
    const IoResult r = WriteLog(dir.File("plain/log.zob"), Header60(), RecordForm::Full60, Qsos(1));
    ASSERT_FALSE(r);
    // A regular file in the middle of the path gives ENOTDIR, distinct from the ENOENT of a
    // missing folder.
    EXPECT_EQ(r.error.errnum, ENOTDIR);
    EXPECT_EQ(r.error.PromptCode(), 64);
}

TEST(LogFile, AppendOnAFullDiskIsReported) {
    // /dev/full accepts the open and fails every write with ENOSPC, as a full disk does.
    const IoResult r = AppendQso("/dev/full", 1, Qso(1, "W1AW"));
    // A write that does not reach the disk must fail the append, or a QSO would be lost unnoticed.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.errnum, ENOSPC);
    EXPECT_EQ(r.error.action, "write");
    EXPECT_EQ(r.error.Describe(), "Could not write \"/dev/full\": No space left on device.");
}

// QSO 0 would start at byte 0 and overwrite the header, and a negative number would lie before the
// file. Both are refused, and comparing all bytes shows that nothing was written first.
TEST(LogFile, QsoNumberBelowOneIsRefusedBeforeTheHeaderIsTouched) {
    test::TempDir dir;
    const std::string path = dir.File("log.zob");
    ASSERT_TRUE(CreateLog(path, Header60()));
    const std::string before = test::ReadFileBytes(path);
    const IoResult r = AppendQso(path, 0, Qso(0, "W1AW"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.errnum, 0);
    EXPECT_EQ(test::ReadFileBytes(path), before);
    EXPECT_FALSE(RewriteQso(path, RecordForm::Short26, -1, Qso(1, "W1AW")));
    EXPECT_EQ(test::ReadFileBytes(path), before);
}

TEST(LogFile, WholeWriteReplacesTheFileAndLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir.File("log.zob");
    ASSERT_TRUE(WriteLog(path, Header60(), RecordForm::Full60, Qsos(4)));
    ::chmod(path.c_str(), 0640);
    // Two QSOs replace four, so the size must drop from 300 to 180 bytes with no old tail left.
    // The new file also has to take over the 0640 permissions set above.
    ASSERT_TRUE(WriteLog(path, Header60(), RecordForm::Full60, Qsos(2)));
    EXPECT_EQ(fs::file_size(path), 180u);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The log must be the sole entry, which also catches a temporary under any other name.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"log.zob"});
}

TEST(LogFile, FailedWholeWriteKeepsTheOldFileAndLeavesNoTemporary) {
    test::TempDir dir;
    // A folder stands where the log should go: the rename over it fails after the temporary was written.
    const std::string path = dir.File("log.zob");
    fs::create_directory(path);
    const IoResult r = WriteLog(path, Header60(), RecordForm::Full60, Qsos(2));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.errnum, EISDIR);
    // The error names the log and not the temporary that could not be moved onto it.
    EXPECT_EQ(r.error.path, path);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"log.zob"});
}

TEST(LogFile, CopyIsByteForByte) {
    test::TempDir dir;
    const std::string from = dir.File("log.zob"), to = dir.File("backup.zob");
    ASSERT_TRUE(WriteLog(from, Header60(), RecordForm::Full60, Qsos(3)));
    // The log was 4 * 60 = 240 bytes, so this adds seven bytes that belong to no record. A copy
    // made record by record would lose them.
    fs::resize_file(from, 60 * 4 + 7);  // odd tail bytes travel too
    test::WriteFileBytes(to, "older backup");
    ASSERT_TRUE(CopyLog(from, to));
    EXPECT_EQ(test::ReadFileBytes(to), test::ReadFileBytes(from));

    const IoResult r = CopyLog(dir.File("absent.zob"), to);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.errnum, ENOENT);
    // The source has to be opened before the target is replaced, or a missing source would cost
    // the user the older backup.
    EXPECT_EQ(test::ReadFileBytes(to), test::ReadFileBytes(from)) << "a failed copy leaves the target alone";
    EXPECT_EQ(CopyLog(from, dir.File("gone/backup.zob")).error.errnum, ENOENT);
}

}  // namespace
}  // namespace zob
