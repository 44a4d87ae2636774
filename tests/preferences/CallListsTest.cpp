/*
 * Checks the call list from its text form to its files. The second field that goes with a call is
 * built from a log entry, list lines are split and written back, and whole files are read and
 * saved through scripted prompts. A test queues the chosen path and the button answers before it
 * calls SelectCallFile or SaveCallFile, then looks at the table in ProgramState and at the
 * messages the prompt has gathered. Those messages pile up within a test, so later checks count
 * them or take the last one.
 */
#include <gtest/gtest.h>

#include "preferences/CallLists.h"
#include "refdata/InstaMatch.h"
#include "state/ProgramState.h"
#include "support/FailingFileWriter.h"
#include "support/FakePlatform.h"
#include "support/LogBytes.h"
#include "support/TestSupport.h"

namespace zob::test {
namespace {

// Builds the header and the entry in memory, so the table below needs no log file. Just hisNr,
// mult and name are carried over from the QSO; a case that depends on another field would have to
// copy it here first.
std::string Field(const std::string& code, char digit, RawQso q, int length) {
    LogHeader h;
    h.FormatFlag = length == 60 ? 1 : 0;
    h.ContestID = code;
    h.CategoryDigit = std::string(1, digit);
    LogEntry60 e;
    e.HisNr = q.hisNr;
    e.Mult = q.mult;
    e.Name = q.name;
    // Any length other than 60 or 36 is taken as the 26-byte form, so a mistyped length in a case
    // would go unnoticed.
    const RecordForm form = length == 60 ? RecordForm::Full60 : length == 36 ? RecordForm::Named36 : RecordForm::Short26;
    return InstaMatchSecondField(h, e, form);
}

TEST(CallLists, SecondFieldOfEachContest) {
    struct Case {
        const char* code;
        char digit;
        RawQso q;
        int length;
        const char* want;
    };
    // Where a field is expected, it starts with the first two characters of the contest code. For
    // "SP CW" the name and the multiplier padded to two digits follow: SP + BOB + 05. The blanks
    // around " CUY " are dropped, WPXCW adds nothing to its WP, and an unknown code gives an empty
    // field.
    const std::vector<Case> cases = {
        {"ARLCW", '1', {.hisNr = 100, .mult = "ON"}, 60, "AR100"},  // W/VE side: the power sent
        {"ARLCW", '2', {.hisNr = 100, .mult = "ON"}, 60, "ARON"},
        {"ZOBIN", ' ', {.mult = " CUY "}, 60, "ZOCUY"},
        {"WW CW", ' ', {.hisNr = 14}, 60, "WW14"},
        {"SP CW", ' ', {.mult = "5", .name = "BOB"}, 36, "SPBOB05"},
        {"SS9CW", ' ', {.mult = "CT"}, 60, "SSCT"},
        {"WPXCW", ' ', {.hisNr = 7}, 60, "WP"},
        {"NA CW", ' ', {.mult = "MA", .name = "ANN"}, 36, "NAANNMA"},
        {"GEN  ", ' ', {.mult = "X", .name = "JO"}, 36, "GEJOX"},
        {"CWOCW", ' ', {.name = "AL"}, 60, "CWAL"},
        {"CWOCW", ' ', {.name = "AL"}, 26, "CW"},  // a 26-byte log carries no name
        {"XYZ  ", ' ', {.mult = "A"}, 60, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Field(c.code, c.digit, c.q, c.length), c.want) << c.code << " " << c.length;
}

TEST(CallLists, LinesSplitAndWritten) {
    std::string call, info;
    ASSERT_TRUE(SplitCallListLine("K1ABC MA", call, info));
    EXPECT_EQ(info, "MA");
    ASSERT_TRUE(SplitCallListLine("K1ABC  MA", call, info));
    EXPECT_EQ(info, " MA");  // everything after the first blank
    ASSERT_TRUE(SplitCallListLine("W1AW", call, info));
    EXPECT_EQ(call, "W1AW");
    EXPECT_EQ(info, "");
    EXPECT_FALSE(SplitCallListLine("AB", call, info));

    auto s = MakeProgramState();
    EXPECT_EQ(CallListText(*s), "");  // an empty list makes an empty file
    Int16 at = 0;
    // The calls go in as W1AW, K1, AA1A and come out with AA1A ahead of W1AW, so the text follows
    // the table's sorted order and not the order of insertion.
    FindOrInsertInstaMatchCall(s->ref, "W1AW", 0, at, "WW5");
    FindOrInsertInstaMatchCall(s->ref, "K1", 0, at, "");  // two characters: not written
    FindOrInsertInstaMatchCall(s->ref, "AA1A", 0, at, "SSCT");
    EXPECT_EQ(CallListText(*s), "AA1A SSCT\r\nW1AW WW5\r\n");
}

// GoogleTest constructs the fixture anew for each test, so each one starts with its own directory,
// an empty list and no queued answers.
struct ListFixture : ::testing::Test {
    TempDir dir;
    std::unique_ptr<ProgramState> s = MakeProgramState();
    ScriptedPrompt prompt;
};

TEST_F(ListFixture, SelectReadsFilesAndLogsAndAddsEachCallOnce) {
    const std::string list = dir.File("calls.Zb2");
    // Mixes CRLF and bare LF endings, repeats W1AW and ends with an empty line. The check further
    // down that no message was shown also proves that the empty line and the repeat are not
    // reported as bad lines.
    WriteFileBytes(list, "W1AW MA\r\nK1ABC CT\nW1AW NH\r\n\r\n");
    prompt.AnswerFile(list);
    SelectCallFile(*s, prompt);
    prompt.AnswerFile(list);
    SelectCallFile(*s, prompt);  // the second time adds nothing
    ASSERT_EQ(s->ref.InstaMatchCount, 2);
    EXPECT_EQ(s->ref.InstaMatchCalls(2, 1), "W1AW");
    EXPECT_EQ(s->ref.InstaMatchCalls(2, 2), "MA");  // the first appearance's field stays

    const std::string log = dir.File("old.ZOB");
    // Of the three entries just N5XY is taken, which raises the count from 2 to 3; the VOID entry
    // and the one with a blank call are passed over.
    WriteFileBytes(log, LogFileBytes(HeaderBytes(0, "SP CW", ' '),
                                     {{.call = "N5XY", .mult = "5", .name = "TOM"}, {.call = "VOID"}, {.call = ""}},
                                     36));
    prompt.AnswerFile(log);
    SelectCallFile(*s, prompt);
    EXPECT_EQ(s->ref.InstaMatchCount, 3);
    Int16 at = 0;
    // Sorted insertion moves rows, so the row is looked up rather than assumed. The empty field
    // passed here leaves the stored SPTOM05 as it is.
    FindOrInsertInstaMatchCall(s->ref, "N5XY", 1, at, "");
    EXPECT_EQ(s->ref.InstaMatchCalls(at, 2), "SPTOM05");

    prompt.AnswerFile(dir.File("calls.txt"));  // neither extension: nothing read, nothing said
    SelectCallFile(*s, prompt);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(s->ref.InstaMatchCount, 3);
}

TEST_F(ListFixture, BadLinesAreLeftOutAndCountedInOneMessage) {
    const std::string list = dir.File("bad.zb2");
    WriteFileBytes(list, "W1AW MA\r\nK1A\tB X\r\nTOOLONGCALL1 X\r\nK-1 Y\r\nN2XX NY\r\n");
    prompt.AnswerFile(list);
    prompt.Answer(MsgResult::OK);
    SelectCallFile(*s, prompt);
    EXPECT_EQ(s->ref.InstaMatchCount, 2);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("3 lines"), std::string::npos);
    EXPECT_NE(prompt.shown[0].text.find("(2, 3, 4)"), std::string::npos);
}

TEST_F(ListFixture, ADamagedFileIsNamedAndWhatWasReadStays) {
    // The second QSO is record 3 in the messages. Cutting 50 bytes off the end leaves 10 of its
    // 60, cutting 20 leaves 40; in both cases DL1ABC is complete and joins W1AW, which makes 2
    // calls kept.
    const std::string whole = LogFileBytes(HeaderBytes(1, "WW CW", ' '),
                                           {{.call = "DL1ABC", .hisNr = 14}, {.call = "JA1XYZ", .hisNr = 25}}, 60);
    struct Case {
        const char* name;
        std::string bytes;  // none: no such file
        int kept;           // calls in the list afterwards, W1AW among them
        const char* says;
    };
    const std::vector<Case> cases = {
        {"gone.zb2", "", 1, "gone.zb2"},
        {"short.zob", whole.substr(0, 20), 1, "shorter than the 26-byte log header"},
        {"cut.zob", whole.substr(0, whole.size() - 50), 2, "record 3 is cut short after 10 of its 60 bytes"},
        // Past half a record the log reads the rest as zeros; the list takes none of it.
        {"cut2.zob", whole.substr(0, whole.size() - 20), 2, "record 3 is cut short after 40 of its 60 bytes"},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, because calls read from one damaged file would otherwise
        // raise the count expected for the next.
        auto st = MakeProgramState();
        Int16 at = 0;
        FindOrInsertInstaMatchCall(st->ref, "W1AW", 0, at, "MA");
        const std::string path = dir.File(c.name);
        if (!c.bytes.empty()) WriteFileBytes(path, c.bytes);
        ScriptedPrompt said;
        said.AnswerFile(path);
        said.Answer(MsgResult::OK);
        SelectCallFile(*st, said);
        EXPECT_EQ(st->ref.InstaMatchCount, c.kept) << c.name;
        ASSERT_EQ(said.shown.size(), 1u) << c.name;
        EXPECT_EQ(said.shown[0].title, "Call List Not Read");
        EXPECT_NE(said.shown[0].text.find(path), std::string::npos) << said.shown[0].text;
        EXPECT_NE(said.shown[0].text.find(c.says), std::string::npos) << said.shown[0].text;
    }
}

TEST_F(ListFixture, TheListStopsAt9998WithItsMessageAndAFullListTakesNothing) {
    std::string text;
    // 7919 shares no factor with 10000, so the remainders run through 0 to 9999 once each in
    // shuffled order: K100000, K107919, K105838 and so on. No call repeats, so each line needs a
    // row of its own and the limit is really reached.
    for (int i = 0; i < 10000; ++i) text += "K" + std::to_string(100000 + (i * 7919) % 10000) + " X\r\n";
    const std::string list = dir.File("many.zb2");
    WriteFileBytes(list, text);
    prompt.AnswerFile(list);
    prompt.Answer(MsgResult::OK);
    SelectCallFile(*s, prompt);
    EXPECT_EQ(s->ref.InstaMatchCount, InstaMatchFillLimit);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].title, "Maximum Allowable Size of Callsign File Reached");
    EXPECT_NE(prompt.shown[0].text.find("log entry number  9999  of"), std::string::npos);
    // Rows count from 1, so the comparison starts at row 2 with its predecessor. The strict
    // less-than rules out duplicates as well as disorder.
    for (int i = 2; i <= s->ref.InstaMatchCount; ++i)  // the merged table stays in character-code order
        ASSERT_LT(s->ref.InstaMatchCalls(i - 1, 1), s->ref.InstaMatchCalls(i, 1)) << i;

    const std::string one = dir.File("one.zb2");
    WriteFileBytes(one, "AA1AA X\r\n");
    prompt.AnswerFile(one);
    prompt.Answer(MsgResult::OK);
    SelectCallFile(*s, prompt);
    // AA1AA would sort ahead of the K calls, yet the full list stays as it was, and the message
    // comes a second time.
    EXPECT_EQ(s->ref.InstaMatchCount, InstaMatchFillLimit);
    EXPECT_EQ(prompt.shown.size(), 2u);
}

TEST_F(ListFixture, SaveAsksBeforeReplacingAndKeepsTheOldFileOnAFailedWrite) {
    Int16 at = 0;
    FindOrInsertInstaMatchCall(s->ref, "W1AW", 0, at, "WW5");
    const std::string out = dir.File("out.zb2");

    prompt.AnswerFile(dir.File("out.txt"));
    prompt.Answer(MsgResult::OK);
    SaveCallFile(*s, prompt);
    // Stops the test here if nothing was shown, since back() on an empty vector is undefined.
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().text, "Output file must have the extension .zb2");

    // No answer is queued for this save: the file does not exist yet, so there is nothing to
    // replace and no question to answer.
    prompt.AnswerFile(out);
    SaveCallFile(*s, prompt);
    EXPECT_EQ(ReadFileBytes(out), "W1AW WW5\r\n");
    EXPECT_EQ(prompt.fileDialogs.back().defaultSuffix, "zb2");

    // The list now differs from the file, so the unchanged bytes after Cancel show that nothing
    // was written.
    FindOrInsertInstaMatchCall(s->ref, "K1ABC", 0, at, "CT");
    prompt.AnswerFile(out);
    prompt.Answer(MsgResult::Cancel);
    SaveCallFile(*s, prompt);
    EXPECT_EQ(prompt.shown.back().defaultButton, MsgResult::Cancel);
    EXPECT_EQ(ReadFileBytes(out), "W1AW WW5\r\n");

    FailingFileWriter failing(FailingFileWriter::AfterBytes{4});
    // The first OK agrees to the replacement, the second closes the failure message. The writer
    // gives up after 4 bytes, and the old 10 bytes must still be there in full.
    prompt.AnswerFile(out);
    prompt.Answer(MsgResult::OK);
    prompt.Answer(MsgResult::OK);
    SaveCallFile(*s, prompt, &failing);
    EXPECT_EQ(prompt.shown.back().title, "Call List Not Saved");
    EXPECT_EQ(ReadFileBytes(out), "W1AW WW5\r\n");
    // A question that was skipped would leave its answer in the queue, so this also proves that
    // the replacement was asked about.
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

}  // namespace
}  // namespace zob::test
