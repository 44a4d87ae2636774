#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "logfile/DateCode.h"
#include "logfile/LogCopy.h"
#include "logfile/LogFile.h"
#include "mainwindow/EditLog.h"
#include "mainwindow/EditMenu.h"
#include "mainwindow/MenuHandlers.h"
#include "refdata/CountryFile.h"
#include "support/FailingFileWriter.h"
#include "support/FakeWindows.h"
#include "support/LogOpening.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

// A log of three QSOs opened for real, so that OK writes into its file.
struct Editing : test::AppFixture {
    std::string path = dir.File("edit.ZOB");
    EditLogModel m;
    explicit Editing(Int16 contest, RecordForm form = RecordForm::Full60, int qsos = 3) {
        services.realLoad = true;
        std::vector<LogEntry60> list = test::WriteTestLog(path, contest, true, form, qsos);
        LogHeader header;
        EXPECT_TRUE(ReadLogHeader(path, header).ok);
        for (LogEntry60& q : list) {
            q.QSODate = 5158;  // 05/15/28 (05/15/98 in the older build)
            if (contest == CQWW) q.HisNr = static_cast<Int16>(10 + q.MyNr);  // zones the entry takes
        }
        WriteLog(path, header, form, list);
        fake.prompt.AnswerFile(path);
        mnuFileOpenLog_Click(app);
        EXPECT_EQ(state->log.QSONr, qsos + 1);
        ReferenceTables& r = state->ref;
        r.ZOBMults(3, 1) = "BUT";
        r.PAQPMults(5, 1) = "BUC";
        r.NEQPMults(4, 1) = "FAICT";
        r.NEQPMults(4, 2) = "FAI";
        r.SprintMults(11, 1) = "MA";
        r.SprintMults(12, 1) = "NH";
        r.NAQPMults(7, 0) = "OH";
        r.SSMults(9, 1) = "EMA";
        r.SSMults(9, 2) = "EM";
        r.SSShortForms[9] = "EM";
        r.ARRLMults(2, 0) = "MA";
        r.TenMults(4, 0) = "CT";
    }
    // Opens the dialog on entry n.
    void Open(int n) {
        state->log.EditLastEntry = n == state->log.QSONr - 1;
        state->win.ViewTopEntry = static_cast<Int16>(n);
        state->win.ViewSelRow = 1;
        m = EditLogModel();
        m.Fill(*state, app.profile.DateCodeDecade);
    }
    LogEntry26& Stored(int n) { return LoggedEntry(*state, n); }
    // A small cty.dat, so that CQ WW's multiplier of the log's K1AA. calls is the USA's K.
    void LoadSmallCty() {
        ASSERT_TRUE(ParseCountryText(*state, test::ReadFileBytes(test::FixturePath("refdata/small_cty.dat"))));
    }
    // The raw bytes of QSO n in the file.
    std::string FileRecord(int n) {
        const int length = RecordLength(OpenLogRecordForm(*state));
        return test::ReadFileBytes(path).substr(static_cast<std::size_t>(n * length), length);
    }
    bool OK() { return m.OK(app); }
};

// A code without a month offset is a year of the build's decade: the 2020s here, the 1990s in the
// older build. The box shows that year and OK writes the same code back.
TEST(EditLogDates, CodesShowAndReadBackByEveryRule) {
    struct Shown {
        int decade;
        Int16 code;
        const char* text;
    };
    for (const Shown& c : {Shown{2020, 5158, "05/15/28"}, Shown{1990, 5158, "05/15/98"}, Shown{2020, 25158, "05/15/08"},
                           Shown{1990, 25158, "05/15/08"}, Shown{2020, -25158, "05/15/18"}, Shown{2020, 11250, "11/25/20"},
                           Shown{1990, 11250, "11/25/90"}, Shown{2020, 12136, "12/13/26"}, Shown{2020, -32319, "12/31/19"},
                           Shown{2020, 0, ""}, Shown{2020, 999, ""}, Shown{2020, -5158, "05/15/28"}})
        EXPECT_EQ(EditDateText(c.code, c.decade), c.text) << c.code << " " << c.decade;
    struct Typed {
        int decade;
        const char* text;
        std::optional<Int16> code;
    };
    for (const Typed& c : {Typed{2020, "05/15/18", -25158}, Typed{2020, "05/15/28", 5158}, Typed{1990, "05/15/98", 5158},
                           Typed{2020, "12/13/26", 12136}, Typed{2020, "12/31/09", 32319}, Typed{2020, "01/02/03", 21023},
                           Typed{2020, "02/31/18", -22318}, Typed{2020, "05-15-18", -25158},
                           Typed{2020, " 05/15/18 trailing", -25158}, Typed{2020, "05/15/98", std::nullopt},
                           Typed{1990, "05/15/28", std::nullopt}, Typed{2020, "05/15/38", std::nullopt},
                           Typed{2020, "13/01/18", std::nullopt}, Typed{2020, "00/01/18", std::nullopt},
                           Typed{2020, "05/32/18", std::nullopt}, Typed{2020, "5/15/18", std::nullopt},
                           Typed{2020, "", std::nullopt}})
        EXPECT_EQ(EditDateCode(c.text, c.decade), c.code) << c.text << " " << c.decade;
}

TEST(EditLogFill, BandsListsAndMultipliersShowAsTheLogStoresThem) {
    struct Case {
        Int16 contest;
        Int16 bandMode;
        const char* mult;
        int bandIndex;
        int modeIndex;
        const char* box;
        const char* shown;
    };
    const Case cases[] = {
        {NEQP, 7, " 4", 6, 0, "Text8", "FAICT"},   // 6 m, row 4's first spelling
        {Sprint, 3, " 12", 0, 0, "Text12", "NH"},  // 20 m is the Sprint list's first item
        {Sprint, 3, " 11", 0, 0, "Text12", "11"},  // row 11 is never looked up
        {ZOB, 11, " 3", 2, 1, "Text8", "BUT"},
        {ZOB, 3, "XYZ", 2, 0, "Text8", "XYZ"},
        {PAQP, 3, " 5", 2, 0, "Text8", "BUC"},
        {NAQP, 22, " 7", -1, 0, "Text12", "OH"},  // 17 m CW: no such item in the NAQP list
        {GenericLog, 21, "", 8, 0, "Text8", "JOE"},
    };
    for (const Case& c : cases) {
        Editing e(c.contest, RecordForm::Full60);
        e.Stored(2).BandModeIndex = c.bandMode;
        e.Stored(2).Mult = c.mult;
        e.Open(2);
        EXPECT_EQ(e.m.BandIndex, c.bandIndex) << c.contest;
        EXPECT_EQ(e.m.ModeIndex, c.modeIndex) << c.contest;
        EXPECT_EQ(e.m.Box(c.box)->caption, c.shown) << c.contest;
        EXPECT_EQ(e.m.Text5.caption, "K1AAB") << "the call without the record's padding";
        EXPECT_EQ(e.m.Text6.caption, "2");
        EXPECT_EQ(e.m.Focus, "Text5");
    }
}

TEST(EditLogFill, ABadBandCodeIsRepairedInMemoryAndARefillAddsNoItems) {
    Editing e(CQWW);
    e.Stored(1).BandModeIndex = 0;
    e.Open(1);
    EXPECT_EQ(e.Stored(1).BandModeIndex, 7);
    EXPECT_EQ(e.m.BandIndex, -1) << "6 m is not in the CQ WW list";
    EXPECT_EQ(e.m.ModeIndex, 0);
    EXPECT_EQ(e.m.BandItems.size(), 6u);
    e.m.Text5.caption = "CHANGED";
    e.m.Fill(*e.state, e.app.profile.DateCodeDecade);
    EXPECT_EQ(e.m.BandItems.size(), 6u);
    EXPECT_EQ(e.m.ModeItems.size(), 2u);
    EXPECT_EQ(e.m.Text5.caption, "K1AAA");
    EXPECT_EQ(test::ReadFileBytes(e.path).substr(60 + 4, 2), std::string("\x03\x00", 2)) << "the file is untouched";
}

TEST(EditLogFill, EachContestHasItsLayout) {
    struct Case {
        Int16 contest;
        bool wve;
        Int16 hisNr;
        int width;
        const char* caption;
        const char* shown;   // enabled boxes of Text7..Text12
        bool modeEnabled;
    };
    const Case cases[] = {
        {CQWW, false, 5, 6150, "Callsign           My #        His #     Multiplier     Points", "7 8 9",
         false},
        {ARRLDX, true, 5, 6150, "Callsign           My #       Power        Mult           Points", "7 8 9",
         false},
        {ARRLDX, false, 5, 6150, "Callsign           My #                    State/Prov     Points", "8 9",
         false},
        {ARRL10, false, 123, 6150, "Callsign           My #       His #                       Points", "7 9",
         true},
        {ARRL10, false, 0, 6150, "Callsign           My #                    State/Prov     Points", "8 9",
         true},
        {NEQP, false, 5, 6150, "Callsign           My #                     County        Points", "8 9",
         true},
        {Sprint, false, 5, 6700, "Callsign           My #        His #          Name         Mult   Points",
         "7 9 10 12", false},
        {NAQP, false, 5, 6700, "Callsign           My #        His #          Name         Mult   Points",
         "9 10 12", false},
        {Sweepstakes, false, 5, 6700, "Callsign           My #        His #     Prec   Ck    Sec    Points",
         "7 9 10 11 12", false},
        {CWOpen, false, 5, 6700, "Callsign           My #        His #        Name               Points",
         "7 9 10", false},
        {GenericLog, false, 5, 6150, "Callsign           My #               Notes", "8", true},
    };
    for (const Case& c : cases) {
        Editing e(c.contest);
        e.state->contest.ARRLSideWVE = c.wve;
        e.Stored(1).HisNr = c.hisNr;
        e.Open(1);
        EXPECT_EQ(e.m.Width, c.width) << c.contest;
        EXPECT_EQ(e.m.Label2.caption, c.caption) << c.contest;
        std::string shown;
        for (int i = 7; i <= 12; ++i)
            if (e.m.Box("Text" + std::to_string(i))->enabled) shown += (shown.empty() ? "" : " ") + std::to_string(i);
        EXPECT_EQ(shown, c.shown) << c.contest;
        EXPECT_EQ(e.m.ModeBox.enabled, c.modeEnabled) << c.contest;
        EXPECT_FALSE(e.m.Text6.enabled);
    }
    Editing naqp(NAQP);
    naqp.Open(1);
    EXPECT_TRUE(naqp.m.Text7.visible) << "NAQP shows the number it does not let the operator change";
}

// A caption's words at their places, measured here at 10 units a character: "Ab" at 0, "Cd" at 50, and
// "Ef" at 55, which "Cd" has passed already (one blank then).
TEST(EditLogFill, CaptionWordsStartAtTheirPlaces) {
    const auto tenEach = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
    EXPECT_EQ(edit_form::CaptionAt({{"Ab", 0}, {"Cd", 50}, {"Ef", 55}}, tenEach), "Ab   Cd Ef");
    EXPECT_EQ(edit_form::CaptionAt({{"My #", 15}, {"His #", 0}}, tenEach), "  My # His #");
}

// The box's own check; the judgement that follows it is EditJudgeTest's.
TEST(EditLogLeaveChecks, EachBoxChecksItsOwnValue) {
    struct Case {
        Int16 contest;
        const char* box;
        const char* text;
        const char* message;  // empty: passes
        const char* title;
    };
    const char* tooLong5 = "Only 5 characters allowed.  Truncate entry to ABCDE?";
    const Case cases[] = {
        {CQWW, "Text8", "ABCDEFG", tooLong5, "Entry Too Long"},
        {GenericLog, "Text8", "ABCDEFG", "", ""},
        {CQWW, "Text7", "", "Number must be between 1 and 9999.", "Invalid Entry"},
        {CQWW, "Text7", "10000", "Number must be between 1 and 9999.", "Invalid Entry"},
        {ARRL10, "Text7", "", "", ""},
        {AllAsian, "Text7", "00", "", ""},  // an age: the entry's check judges it
        {PAQP, "Text9", "1.5", "", ""},
        {PAQP, "Text9", "2.5", "", ""},
        {WPX, "Text9", "7", "Only Valid Points for WPX Contest are 0, 1, 2, 3, 4, or 6.", "Invalid Entry"},
        {WPX, "Text9", "6", "", ""},
        {ARRLDX, "Text9", "XY", "Only Valid Points for ARRl DX Contest are 0 or 3.", "Invalid Entry"},
        // Points are digits: letters would be stored as the points character.
        {ARRL10, "Text9", "xx", "Points must be one digit, 0 to 9.", "Invalid Entry"},
        {CWOpen, "Text9", "x", "Points must be one digit, 0 to 9.", "Invalid Entry"},
        {CWOpen, "Text9", "12", "Points must be one digit, 0 to 9.", "Invalid Entry"},
        {ARRL10, "Text9", "4", "", ""},
        {CWOpen, "Text9", "", "", ""},
        {PAQP, "Text9", "1.5.", "Only Valid Points for PAQP are 0, 1, 1.5, or 2.", "Invalid Entry"},
        {ARRLDX, "Text9", "2", "Only Valid Points for ARRl DX Contest are 0 or 3.", "Invalid Entry"},
        {Sweepstakes, "Text10", "Q", "", ""},
        {Sweepstakes, "Text10", "AB", "Precedence Error -- Must be A, B, M, Q, S, or U", "Invalid Entry"},
        {Sprint, "Text10", "AB", "", ""},
        {Sweepstakes, "Text11", "5", "", ""},
        {Sweepstakes, "Text11", "100", "Check must be between 0 and 99 (leading zeros can be omitted).",
         "Invalid Check"},
        {Sweepstakes, "Text11", "-1", "Check must be between 0 and 99 (leading zeros can be omitted).",
         "Invalid Check"},
        {Sweepstakes, "Text12", "EMA", "", ""},
        {Sweepstakes, "Text12", "EM", "", ""},  // a second spelling, as Enter takes it
        {Sweepstakes, "Text12", "XX",
         "Not a legal multiplier.  Mults must match one of those displayed in Multiplier window.",
         "Illegal Multiplier"},
        {Sprint, "Text12", "XX", "", ""},
    };
    for (const Case& c : cases) {
        Editing e(c.contest);
        e.Open(1);
        e.m.Box(c.box)->caption = c.text;
        const bool failing = *c.message != 0;
        if (failing) e.fake.prompt.Answer(std::string(c.title) == "Entry Too Long" ? MsgResult::No : MsgResult::OK);
        e.m.Focus.clear();
        EXPECT_EQ(e.m.CheckBox(c.box, *e.state, e.fake.prompt), !failing) << c.box << " " << c.text;
        if (!failing) {
            EXPECT_TRUE(e.fake.prompt.shown.empty()) << c.box << " " << c.text;
            continue;
        }
        ASSERT_EQ(e.fake.prompt.shown.size(), 1u) << c.box << " " << c.text;
        EXPECT_EQ(e.fake.prompt.shown[0].text, c.message);
        EXPECT_EQ(e.fake.prompt.shown[0].title, c.title);
        EXPECT_EQ(e.m.Focus, c.box);
        EXPECT_EQ(e.m.Box(c.box)->caption, c.text) << "the box keeps its text";
        EXPECT_EQ(e.m.FieldError, c.contest == Sweepstakes);
    }
}

// A call over ten characters is cut as Enter cuts it: where a cut keeps the station's call it is asked
// about, and made only on Yes; where none does, it is refused as Enter refuses it, with nothing asked.
TEST(EditLogLeaveChecks, ALongCallIsCutAsEnterCutsItAndOnlyWhenTheOperatorSaysYes) {
    Editing e(CQWW);
    e.Open(1);
    e.m.Text5.caption = "K1ABC/P/QRP";  // the operating designator at the end goes
    e.fake.prompt.Answer(MsgResult::No);
    EXPECT_FALSE(e.m.LostFocus("Text5", *e.state, e.fake.prompt));
    EXPECT_EQ(e.m.Text5.caption, "K1ABC/P/QRP");
    EXPECT_EQ(e.m.Focus, "Text5");
    e.fake.prompt.Answer(MsgResult::Yes);
    EXPECT_TRUE(e.m.LostFocus("Text5", *e.state, e.fake.prompt));
    EXPECT_EQ(e.m.Text5.caption, "K1ABC/P");
    ASSERT_FALSE(e.fake.prompt.shown.empty());
    EXPECT_EQ(e.fake.prompt.shown.back().text, "Only 10 characters allowed.  Truncate entry to K1ABC/P?");

    for (const char* call : {
             "KO4ZYU/VP2E",   // cut to KO4ZYU/VP2, a prefix of no place
             "Q1ABCDEFGHIJ",  // a call of no usual form: its cut would be another text of no usual form
         }) {
        SCOPED_TRACE(call);
        e.m.Text5.caption = call;
        e.m.Focus.clear();
        const std::size_t boxes = e.fake.prompt.shown.size();
        e.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(e.m.LostFocus("Text5", *e.state, e.fake.prompt));
        ASSERT_EQ(e.fake.prompt.shown.size(), boxes + 1);
        EXPECT_EQ(e.fake.prompt.shown.back().text, "Only 10 characters allowed for Callsign.  " + std::string(call) +
                                                       " cannot be cut to 10 characters and stay the same "
                                                       "station's call.  Correct the callsign.");
        EXPECT_EQ(e.fake.prompt.shown.back().buttons, MsgButtons::OK);
        EXPECT_EQ(e.fake.prompt.shown.back().title, "Entry Too Long");
        EXPECT_EQ(e.m.Text5.caption, call);
        EXPECT_EQ(e.m.Focus, "Text5");
    }
    // OK straight from the call box: the same refusal, nothing written; the same question, and Yes
    // stores the cut call.
    const std::string before = e.FileRecord(1);
    e.m.Text5.caption = "KO4ZYU/VP2E";
    e.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(e.OK());
    EXPECT_EQ(e.fake.prompt.shown.back().title, "Entry Too Long");
    EXPECT_EQ(e.fake.prompt.shown.back().buttons, MsgButtons::OK);
    EXPECT_EQ(e.FileRecord(1), before);
    e.m.Text5.caption = "K1ABC/P/QRP";
    e.fake.prompt.Answer(MsgResult::Yes);
    ASSERT_TRUE(e.OK());
    EXPECT_EQ(e.fake.prompt.shown.back().text, "Only 10 characters allowed.  Truncate entry to K1ABC/P?");
    EXPECT_EQ(LoggedQSO(*e.state, 1).Call.RTrimmed(), "K1ABC/P");

    e.Open(1);
    EXPECT_EQ(e.m.GotFocusSelection("Text1"), std::make_pair(3, 2));
    e.m.Text5.caption = "Q1ABC     ";
    EXPECT_EQ(e.m.GotFocusSelection("Text5"), std::make_pair(0, 5));
}

// The bytes of a record as the form writes them.
std::string RecordBytes(const LogEntry60& q, RecordForm form) {
    std::string bytes(static_cast<std::size_t>(RecordLength(form)), '\0');
    EncodeRecord(q, form, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

TEST(EditLogOK, WritesTheRecordInTheLogsOwnForm) {
    struct Case {
        Int16 contest;
        RecordForm form;
        const char* date;
        const char* box;  // one exchange box set
        const char* text;
        Int16 wantDate;
        const char* wantMult;
        const char* wantPoints;
    };
    const Case cases[] = {
        // CQ WW's multiplier box holds the country of the call (K1AAB: the USA's K).
        {CQWW, RecordForm::Full60, "05/15/18", "Text8", "K", -25158, "K", "3"},
        {CQWW, RecordForm::Short26, "05/15/18", "Text8", "K", -25158, "K", "3"},
        {CQWW, RecordForm::Short26, "05/15/28", "Text8", "K", 5158, "K", "3"},
        {ZOB, RecordForm::Full60, "12/31/09", "Text8", "BUT", 32319, " 3", "3"},
        {PAQP, RecordForm::Full60, "01/02/03", "Text8", "BUC", 21023, " 5", "3"},
        {NEQP, RecordForm::Full60, "01/02/03", "Text8", "FAI", 21023, " 4", "3"},
        {Sprint, RecordForm::Named36, "01/02/03", "Text12", "MA", 21023, "MA", "3"},
        {Sprint, RecordForm::Named36, "01/02/03", "Text12", "NH", 21023, " 12", "3"},
        {NAQP, RecordForm::Full60, "01/02/03", "Text12", "OH", 21023, " 7", "3"},
        {Sweepstakes, RecordForm::Full60, "01/02/03", "Text12", "EMA", 21023, "A05EM", "3"},
    };
    for (const Case& c : cases) {
        Editing e(c.contest, c.form);
        e.LoadSmallCty();
        e.Open(2);
        const LogEntry60 before = LoggedQSO(*e.state, 2);
        e.m.Text1.caption = c.date;
        e.m.Text10.caption = c.contest == Sweepstakes ? "A" : "JIM";
        e.m.Text11.caption = "05";
        e.m.Box(c.box)->caption = c.text;
        // The exchange judged as a box left judges it; the operator then overwrites the points.
        ASSERT_TRUE(e.m.Judge(*e.state, e.fake.prompt)) << c.contest;
        e.m.Text9.caption = c.contest == PAQP ? "1.5" : "3";
        ASSERT_TRUE(e.OK()) << c.contest << " " << (e.fake.prompt.shown.empty() ? "" : e.fake.prompt.shown[0].text);
        LogEntry60 want = before;
        want.QSODate = c.wantDate;
        want.Mult = c.wantMult;
        want.Points = c.wantPoints;
        if (c.contest == Sprint || c.contest == NAQP) want.Name = "JIM";
        if (c.contest == NAQP) want.HisNr = 0;
        EXPECT_EQ(e.FileRecord(2), RecordBytes(want, c.form)) << c.contest << " " << c.date;
        EXPECT_EQ(LoggedQSO(*e.state, 2), want);
        EXPECT_TRUE(e.state->log.LogEdited);
        EXPECT_EQ(e.FileRecord(1), RecordBytes(LoggedQSO(*e.state, 1), c.form)) << "no other record changes";
    }
}

// A QSO logged today (13 December 2026) opens with its own year, and OK leaves its date as it was.
TEST(EditLogDates, TodaysQSOShowsItsYearAndOKKeepsIt) {
    Editing e(CQWW);
    const Int16 today = GetGMTDate(LocalDateTime{2026, 12, 13, 8, 0, 0}, 0);
    e.Stored(2).QSODate = today;
    e.Open(2);
    EXPECT_EQ(e.m.Text1.caption, "12/13/26");
    ASSERT_TRUE(e.OK());
    EXPECT_EQ(LoggedQSO(*e.state, 2).QSODate, today);
    EXPECT_EQ(e.FileRecord(2), RecordBytes(LoggedQSO(*e.state, 2), RecordForm::Full60));
}

TEST(EditLogOK, RefusesWhatCannotBeStoredAndChangesNothing) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;
        const char* focus;  // empty: the focus stays
    };
    const Case cases[] = {
        {"Text1", "05/15/98", "Date must be in format MM/DD/YY.", ""},
        {"Text1", "13/01/18", "Date must be in format MM/DD/YY.", ""},
        {"Text4", "09:30", "Time must be between 0000 and 2359.", "Text4"},
        {"Text4", "2400", "Time must be between 0000 and 2359.", "Text4"},
        {"Text4", "12345", "Time must be between 0000 and 2359.", "Text4"},
        {"Text4", "2460", "Time must be between 0000 and 2359.", "Text4"},
        // An hour of the day with minutes past 59: the message names the minutes.
        {"Text4", "1975", "Minutes must be between 00 and 59.", "Text4"},
        {"Text4", "1260", "Minutes must be between 00 and 59.", "Text4"},
        {"Text4", "0060", "Minutes must be between 00 and 59.", "Text4"},
        {"Text4", "2360", "Minutes must be between 00 and 59.", "Text4"},
        // OK straight from the points box checks it as leaving it does.
        {"Text9", "xx", "Only Valid Points for CQWW are 0, 1, 2, or 3.", "Text9"},
    };
    for (const Case& c : cases) {
        Editing e(CQWW);
        e.Open(3);
        const LogEntry60 stored = LoggedQSO(*e.state, 3);
        e.m.Box(c.box)->caption = c.text;
        e.fake.prompt.Answer(MsgResult::OK);
        const std::string file = test::ReadFileBytes(e.path);
        EXPECT_FALSE(e.OK()) << c.text;
        ASSERT_EQ(e.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(e.fake.prompt.shown[0].text, c.message) << c.text;
        EXPECT_EQ(e.m.Focus, c.focus) << c.text;
        EXPECT_EQ(test::ReadFileBytes(e.path), file) << c.text;
        EXPECT_EQ(LoggedQSO(*e.state, 3), stored) << c.text;
        EXPECT_FALSE(e.state->log.LogEdited);
    }
    // The last minute of an hour and the first of the day are times.
    for (const auto& [text, time] : {std::pair{"1259", 1259}, std::pair{"0000", 0}}) {
        Editing e(CQWW);
        e.Open(3);
        e.m.Text4.caption = text;
        EXPECT_TRUE(e.OK()) << text;
        EXPECT_EQ(LoggedQSO(*e.state, 3).QSOTime, time);
    }
    // No band chosen: code 0 would read back as 160 m phone.
    Editing e(CQWW);
    e.Open(3);
    e.m.BandIndex = -1;
    e.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(e.OK());
    EXPECT_EQ(e.m.Focus, "BandBox");
    EXPECT_EQ(e.Stored(3).BandModeIndex, 3);
}

TEST(EditLogOK, NumbersPointsAndTheLastQSOLine) {
    Editing e(CQWW);
    e.LoadSmallCty();
    e.state->calls.PrevQSOText = "before";
    e.Open(2);
    e.m.Text7.caption = "12345";
    e.m.Text4.caption = "1259";
    e.m.Text5.caption = "W1XYZ";
    e.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(e.OK()) << "the entry's parser takes no such zone";
    ASSERT_FALSE(e.fake.prompt.shown.empty());
    EXPECT_EQ(e.fake.prompt.shown.back().title, "Invalid Zone");
    e.m.Text7.caption = "15";
    ASSERT_TRUE(e.OK());
    EXPECT_EQ(e.Stored(2).HisNr, 15);
    EXPECT_EQ(e.Stored(2).QSOTime, 1259);
    EXPECT_EQ(e.state->calls.CallText[2], "W1XYZ");
    EXPECT_EQ(e.state->calls.CallSum[2], 'W' + '1' + 'X' + 'Y' + 'Z');
    EXPECT_EQ(e.state->calls.PrevQSOText, "before") << "not the last QSO";

    e.Open(3);
    e.m.Text8.caption = "K";
    e.m.Text9.caption = "3";
    ASSERT_TRUE(e.OK());
    // The columns Enter prints: band, mode, time, the call in ten, the numbers in four, the multiplier in
    // five, the points and the radio digit (the record's, none here).
    EXPECT_EQ(e.state->calls.PrevQSOText, "20  CW  1203 K1AAC         3   13 K     3 0");
    const LogEntry60 q = LoggedQSO(*e.state, 3);
    EXPECT_EQ(q.Freq, "14025") << "frequency and radio stay as stored";

    Editing g(GenericLog);
    g.Open(1);
    g.m.BandIndex = 8;  // 12 m
    g.m.ModeIndex = 0;
    g.m.Text8.caption = "NOTES THAT RUN LONG";
    ASSERT_TRUE(g.OK());
    EXPECT_EQ(g.Stored(1).BandModeIndex, 21);
    const LogEntry60 gq = LoggedQSO(*g.state, 1);
    EXPECT_EQ(gq.Points, "2");
    EXPECT_EQ(gq.Name, "NOTES THAT");
    EXPECT_EQ(gq.Mult, " RUN ");
    EXPECT_EQ(gq.HisNr, 0);
    g.Open(1);
    g.m.BandIndex = 3;  // 40 m
    g.m.ModeIndex = 1;
    ASSERT_TRUE(g.OK());
    EXPECT_EQ(g.Stored(1).BandModeIndex, 12);
    EXPECT_EQ(LoggedQSO(*g.state, 1).Points, "1");
    // A new band keeps the radio's frequency in the record (20 m here); the files write a frequency
    // off the record's band as the band's default (logfile/QSOFrequency.h).
    EXPECT_EQ(LoggedQSO(*g.state, 1).Freq, "14025");
}

// A failure before the file is replaced keeps the dialog open and changes nothing. Where only the
// folder's flush after the replacement fails, the file holds the edit: memory follows it, and the
// operator is told the log was written but its folder entry may not be on the disk yet.
TEST(EditLogOK, AWriterFailingAtEachStepKeepsTheDialogOpenAndChangesNothing) {
    using Step = FailingFileWriter::Step;
    for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::SyncFolder}) {
        const bool replaced = step == Step::SyncFolder;
        Editing e(CQWW);
        e.Open(2);
        FailingFileWriter files(step, ENOSPC);
        e.services.files = &files;
        e.m.Text5.caption = "W1XYZ";
        const std::string file = test::ReadFileBytes(e.path);
        const LogEntry60 before = LoggedQSO(*e.state, 2);
        const Int16 sum = e.state->calls.CallSum[2];
        e.fake.prompt.Answer(MsgResult::Retry);
        e.fake.prompt.Answer(MsgResult::Cancel);
        EXPECT_EQ(e.OK(), replaced);
        const std::string what = "step " + std::to_string(static_cast<int>(step));
        EXPECT_EQ(files.creates, 2) << "one retry; " << what;
        ASSERT_EQ(e.fake.prompt.shown.size(), 2u) << "the reason is shown at each failure; " << what;
        if (!replaced) {
            EXPECT_EQ(LoggedQSO(*e.state, 2), before) << what;
            EXPECT_EQ(e.state->calls.CallSum[2], sum) << what;
            EXPECT_FALSE(e.state->log.LogEdited) << what;
            EXPECT_EQ(test::ReadFileBytes(e.path), file) << what;
            EXPECT_EQ(e.m.Text5.caption, "W1XYZ") << "the operator's edit stays in the open dialog; " << what;
            continue;
        }
        EXPECT_EQ(e.fake.prompt.shown.back().text.rfind("The log \"" + e.path +
                                                            "\" was written, but its folder entry may not be on "
                                                            "the disk yet.  Could not flush the folder of",
                                                        0),
                  0u)
            << e.fake.prompt.shown.back().text;
        EXPECT_EQ(LoggedQSO(*e.state, 2).Call, "W1XYZ");
        EXPECT_EQ(e.state->calls.CallText[2], "W1XYZ");
        EXPECT_TRUE(e.state->log.LogEdited) << "the reload that follows reads the edited file";
        EXPECT_EQ(test::ReadFileBytes(e.path).size(), file.size());
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(e.FileRecord(n), RecordBytes(LoggedQSO(*e.state, n), RecordForm::Full60)) << n;
    }
}

// The edge rows by raw bytes: a 2010s date held negative in a 26-byte log shows as such and is
// written back negative, with the zone typed.
TEST(EditLogOK, EdgeRowsByRawBytes) {
    Editing e(CQWW, RecordForm::Short26);
    e.Stored(2).QSODate = -25158;
    e.Open(2);
    EXPECT_EQ(e.m.Text1.caption, "05/15/18");
    LogEntry60 want = LoggedQSO(*e.state, 2);
    e.m.Text7.caption = "12";
    ASSERT_TRUE(e.OK());
    want.HisNr = 12;
    EXPECT_EQ(e.FileRecord(2), RecordBytes(want, RecordForm::Short26));
    EXPECT_EQ(e.FileRecord(2).substr(0, 2), std::string("\xBA\x9D", 2)) << "-25158, little-endian";
    EXPECT_EQ(e.FileRecord(2).substr(18, 2), std::string("\x0C\x00", 2)) << "12, little-endian";
}

TEST(EditLogOK, AQSOWaitingForTheDiskIsWrittenFirstOrTheEditIsRefused) {
    Editing e(CQWW);
    // QSO 3 is in memory only, its write having failed.
    test::WriteFileBytes(e.path, test::ReadFileBytes(e.path).substr(0, 3 * 60));
    e.state->log.FirstUnwrittenQSO = 3;
    e.Open(2);
    e.m.Text5.caption = "W1XYZ";
    // The disk fails: the log's folder is gone for the moment.
    e.state->log.LogFilePath = e.dir.File("gone") + "/edit.ZOB";
    e.fake.prompt.Answer(MsgResult::Cancel);  // the file-error prompt
    e.fake.prompt.Answer(MsgResult::OK);      // the warning that QSO 3 waits
    EXPECT_FALSE(e.OK());
    EXPECT_TRUE(e.fake.prompt.AllAnswersUsed());
    e.state->log.LogFilePath = e.path;
    EXPECT_NE(LoggedQSO(*e.state, 2).Call, "W1XYZ");
    EXPECT_EQ(e.state->log.FirstUnwrittenQSO, 3);
    EXPECT_EQ(test::ReadFileBytes(e.path).size(), 3u * 60);
    e.fake.prompt.shown.clear();
    ASSERT_TRUE(e.OK());
    EXPECT_EQ(e.state->log.FirstUnwrittenQSO, 0);
    EXPECT_EQ(test::ReadFileBytes(e.path).size(), 4u * 60);
    EXPECT_EQ(e.FileRecord(2).substr(6, 5), "W1XYZ");
}

// The dialog stand-in: answers OK or Cancel the way the operator would.
struct ScriptedEditLog : EditLogDialog {
    bool press = false;
    std::string call;
    int shows = 0;
    int entry = 0;
    void ShowModal(AppContext& app) override {
        ++shows;
        EditLogModel m;
        m.Fill(app.state, app.profile.DateCodeDecade);
        entry = app.state.log.EditEntryNr;
        m.Text5.caption = call;
        if (press) { EXPECT_TRUE(m.OK(app)); }
    }
};

TEST(EditLastEntry, EditsTheLastQSOAndReloadsOnlyAfterOK) {
    Editing e(CQWW);
    ScriptedEditLog dialog;
    e.windows.EditLog = &dialog;
    const std::size_t loads = e.services.calls.size();
    mnuEditLastEntry_Click(e.app);
    EXPECT_EQ(dialog.entry, 3);
    EXPECT_FALSE(e.state->log.EditLastEntry);
    EXPECT_EQ(e.services.calls.size(), loads) << "Cancel: no reload";

    dialog.press = true;
    dialog.call = "W1XYZ";
    mnuEditLastEntry_Click(e.app);
    EXPECT_GT(e.services.calls.size(), loads) << "a stored change reloads the log";
    EXPECT_EQ(e.state->log.QSONr, 4);
    EXPECT_EQ(LoggedQSO(*e.state, 3).Call, "W1XYZ") << "the reload reads the edit back from the file";

    Editing empty(CQWW, RecordForm::Full60, 0);
    empty.windows.EditLog = &dialog;
    empty.fake.prompt.Answer(MsgResult::OK);
    mnuEditLastEntry_Click(empty.app);
    EXPECT_EQ(dialog.shows, 2);
    ASSERT_FALSE(empty.fake.prompt.shown.empty());
    EXPECT_EQ(empty.fake.prompt.shown.back().text, "No Entries in Log, so can't edit last entry.");
}

}  // namespace
}  // namespace zob
