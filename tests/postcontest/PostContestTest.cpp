// The post-contest dialog model: what it shows for each header, the Cabrillo check, and the run order
// of OK.
#include <gtest/gtest.h>

#include <filesystem>

#include "logfile/OldLogConversion.h"
#include "postcontest/PostFixture.h"

namespace zob::test {
namespace {

// A log header (id and digit) together with what the dialog must show after loading it.
struct HeaderCase {
    const char* id;
    char digit;
    Int16 contest;
    const char* label3;
    const char* exchange;  // with the settings below
    bool overlay, band, mode;  // enabled lists
    const char* bandItem;
    const char* modeItem;
};

// Gives each contest a complete exchange. The names JOE, ANN and BOB differ, so a label built from
// another contest's name field shows up as a wrong text.
void FillExchanges(SettingsData& set) {
    set.ExchangeARRLMult = "PA";
    set.ExchangeZOBMult = "CUY";
    set.ExchangeCQWWMult = "5";
    set.ExchangeSprintName = "JOE";
    set.ExchangeSprintMult = "OH";
    set.ExchangeSSPrec = "A";
    set.ExchangeSSCall = "K8ZZ";
    set.ExchangeSSCheck = "72";
    set.ExchangeSSSection = "OH";
    set.ExchangeAAMult = "50";
    set.ExchangePAQPMult = "ALL";
    set.ExchangeNAQPName = "ANN";
    set.ExchangeNAQPMult = "MA";
    set.ExchangeNEQPMult = "NH";
    set.ExchangeGeneric = "599 12";
    set.ExchangeCWOName = "BOB";
}

TEST(PostContestTest, EveryContestCodeShowsItsLabelsExchangeAndLists) {
    // The report in the exchange follows the mode: 599 for CW, 59 for SSB and 59(9) where both are
    // allowed. A "#" takes the place of the running number. TEN has no exchange setting of its own
    // and shows the ARRL one, "PA".
    const HeaderCase cases[] = {
        {"ARLCW", '1', ARRLDX, " Contest: ARRL DX CW", "599 PA", false, true, false, "ALL", "CW"},
        {"ZOBIN", ' ', ZOB, " Contest: ZOB", "# CUY", false, false, true, "ALL", "MIXED"},
        {"WW SB", '2', CQWW, " Contest: CQWW DX SSB", "59 5", true, true, false, "ALL", "CW"},
        {"SP CW", ' ', Sprint, " Contest: Sprint CW", "# JOE OH", false, false, false, "ALL", "CW"},
        {"SS9CW", ' ', Sweepstakes, " Contest: SS  CW", "# A K8ZZ 72 OH", false, false, false, "ALL", "CW"},
        {"WPXCW", '2', WPX, " Contest: WPX CW", "599 #", true, true, false, "ALL", "CW"},
        {"AA SB", ' ', AllAsian, " Contest: All Asian SSB", "59 50", false, true, false, "ALL", "CW"},
        {"PAQOS", ' ', PAQP, " Contest: PAQP", "# ALL", false, false, true, "ALL", "MIXED"},
        {"NA CW", ' ', NAQP, " Contest: NAQP CW", "ANN MA", false, false, false, "ALL", "CW"},
        {"TEN  ", ' ', ARRL10, " Contest: ARRL 10m", "59(9) PA", false, false, false, "10M", "MIXED"},
        {"NEQOS", ' ', NEQP, " Contest: NEQP", "59(9) NH", false, false, true, "ALL", "MIXED"},
        {"GEN  ", ' ', GenericLog, " Contest: None - General Logging", "599 12", false, false, true, "ALL", "MIXED"},
        {"CWOCW", '2', CWOpen, " Contest: CW Open CW", "# BOB", false, false, false, "ALL", "CW"},
    };
    for (const HeaderCase& c : cases) {
        PostFixture f;
        FillExchanges(f.s.settings);
        // The log holds a header and no QSO, which is enough because Form_Load takes what is
        // checked here from the header and the settings.
        f.WriteLog(HeaderBytes(1, c.id, c.digit), {}, 60);
        PostContest& d = f.Dialog();
        ASSERT_TRUE(d.Form_Load()) << c.id;
        EXPECT_EQ(f.s.contest.ContestType, c.contest) << c.id;
        EXPECT_EQ(d.Label3, c.label3) << c.id;
        EXPECT_EQ(d.LabelExchange, c.exchange) << c.id;
        EXPECT_EQ(d.ComboOverlay.enabled, c.overlay) << c.id;
        EXPECT_EQ(d.ComboBand.enabled, c.band) << c.id;
        EXPECT_EQ(d.ComboMode.enabled, c.contest != CWOpen) << c.id;  // only CW Open fixes the mode
        EXPECT_EQ(d.ComboBand.Text(), c.bandItem) << c.id;
        EXPECT_EQ(d.ComboMode.Text(), c.modeItem) << c.id;
        EXPECT_EQ(d.CheckRST.visible, c.contest == GenericLog) << c.id;
        EXPECT_EQ(d.Label5, " Normal Summary, Log\r\n and Dupe Files");
        // None of these headers may lead to a question. The forms that do ask, "SS CW" and "ZOB
        // ", have tests of their own below.
        EXPECT_TRUE(f.prompt.shown.empty()) << c.id;
    }
}

TEST(PostContestTest, HeaderDigitsSetTheStationAndSession) {
    // The same header digit is read differently per contest: 2 puts an ARRL DX log on the side
    // that is not W/VE, 2 in CW Open means the session at 2000, and 6 in WPX means Europe.
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "ARLCW", '2'), {}, 60);
    ASSERT_TRUE(f.Dialog().Form_Load());
    EXPECT_FALSE(f.p.ARRLDXSideWVE);

    PostFixture g;
    g.WriteLog(HeaderBytes(1, "CWOCW", '2'), {}, 60);
    PostContest& d = g.Dialog();
    ASSERT_TRUE(d.Form_Load());
    EXPECT_EQ(g.s.contest.CWOSession, 2000);
    EXPECT_EQ(d.ComboStation.Text(), "FIXED");
    EXPECT_FALSE(d.ComboStation.enabled);

    PostFixture w;
    w.WriteLog(HeaderBytes(1, "WPXCW", '6'), {}, 60);
    PostContest& wd = w.Dialog();
    ASSERT_TRUE(wd.Form_Load());
    EXPECT_EQ(w.s.contest.OwnContinent, "EU");
    // The overlay list depends on the contest: WPX offers TB-WIRES, and the CLASSIC that a CQ WW
    // log can choose is not in it.
    EXPECT_EQ(wd.ComboOverlay.items, (std::vector<std::string>{"[NONE]", "ROOKIE", "TB-WIRES", "OVER-50"}));
}

// Digits 0 and 1 of a 26-byte WPX log are converted (the original kept beside it); 2..9, and a
// 60-byte log whatever its digit, are not.
TEST(PostContestTest, OldWPXLogsAreConvertedOnlyInTheOldForm) {
    struct Case {
        Int16 format;
        char digit;
        bool converted;
    };
    // The decision needs both values. Digit 0 leads to a conversion with format 0 and to none with
    // format 1, so testing the digit alone would rewrite newer logs.
    const Case cases[] = {{0, '0', true}, {0, '1', true}, {0, '2', false}, {0, '9', false}, {1, ' ', false}, {1, '0', false}};
    for (const Case& c : cases) {
        PostFixture f;
        RawQso q;
        q.call = "OE1X";
        q.mult = "";
        const std::string path = f.WriteLog(HeaderBytes(c.format, "WPXCW", c.digit), {q}, c.format == 1 ? 60 : 26);
        // Read before Form_Load, because loading is the step that converts the file in place.
        const std::string before = ReadFileBytes(path);
        ASSERT_TRUE(f.Dialog().Form_Load()) << c.digit;
        const bool kept = std::filesystem::exists(KeptLogName(path));
        EXPECT_EQ(kept, c.converted) << c.format << c.digit;
        EXPECT_EQ(ReadFileBytes(path) != before, c.converted) << c.format << c.digit;
        if (c.converted) {
            // The kept file must hold the exact bytes from before the load, since it is the user's
            // way back to the original log.
            EXPECT_EQ(ReadFileBytes(KeptLogName(path)), before);
        }
    }
}

TEST(PostContestTest, OldSweepstakesAsksForTheYear) {
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        PostFixture f;
        f.WriteLog(HeaderBytes(0, "SS CW", ' '), {}, 26);
        // The answer is queued before Form_Load, which asks the question while it runs.
        f.prompt.Answer(answer);
        ASSERT_TRUE(f.Dialog().Form_Load());
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].title, "Pre-1997 SS Log.  How Many Sections?");
        // Yes gives 96 and No gives 95. A header with the 9, "SS9CW", gives 97 without asking, as
        // the second half of the test shows.
        EXPECT_EQ(f.s.contest.SSYear, answer == MsgResult::Yes ? 96 : 95);
    }
    PostFixture g;
    g.WriteLog(HeaderBytes(1, "SS9CW", ' '), {}, 60);
    ASSERT_TRUE(g.Dialog().Form_Load());
    EXPECT_EQ(g.s.contest.SSYear, 97);
}

TEST(PostContestTest, ZOBLocationFromSuffixOrQuestion) {
    struct Case {
        const char* id;
        std::optional<MsgResult> answer;
        bool inState;
    };
    const Case cases[] = {{"ZOBIN", {}, true}, {"ZOBOS", {}, false}, {"ZOB  ", MsgResult::Yes, true},
                          {"ZOB  ", MsgResult::No, false}};
    for (const Case& c : cases) {
        PostFixture f;
        // Starts from the opposite of the expected value, so a load that leaves InState untouched
        // fails the row.
        f.s.contest.InState = !c.inState;
        f.WriteLog(HeaderBytes(1, c.id, ' '), {}, 60);
        if (c.answer) f.prompt.Answer(*c.answer);
        ASSERT_TRUE(f.Dialog().Form_Load());
        EXPECT_EQ(f.s.contest.InState, c.inState) << c.id;
        // A header that names the location must not ask, and one that does not must ask exactly
        // once.
        ASSERT_EQ(f.prompt.shown.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(f.prompt.shown[0].title, "Need Station Location Info");
        }
    }
}

TEST(PostContestTest, AnUnknownContestCodeIsRefused) {
    PostFixture f;
    // A valid contest is already set in the session, so the refusal has to come from the "XY" in
    // the header, and a leftover type must not let the log through.
    f.s.contest.ContestType = CQWW;
    f.WriteLog(HeaderBytes(1, "XY CW", ' '), {}, 60);
    f.prompt.Answer(MsgResult::OK);
    PostContest& d = f.Dialog();
    EXPECT_FALSE(d.Form_Load());
    EXPECT_TRUE(d.Unloaded());
    // A refused log also loses its path, so that no later step works on it. Cancel, by contrast,
    // keeps the path.
    EXPECT_EQ(f.s.log.LogFilePath, "NOFILE");
    ASSERT_FALSE(f.prompt.shown.empty());
    EXPECT_EQ(f.prompt.shown[0].icon, MsgIcon::Critical);
}

// --- The Cabrillo check ---

struct CabrilloCase {
    const char* name;
    const char* text;
    bool accepted;
    const char* message;  // the refusal, when refused
    const char* mode;
};

TEST(PostContestTest, CabrilloInputIsCheckedOnItsFirstLines) {
    // Both line endings are accepted, and so is a contest whose mode is neither CW nor SSB.
    // START-OF-LOG has to be the first line: in d.LOG it comes second and the file is refused. In
    // f.LOG the escape \x02 ends at the "g"; a following letter from a to f would be taken as part
    // of the number.
    const CabrilloCase cases[] = {
        {"a.LOG", "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\n", true, "", "CW"},
        {"b.log", "START-OF-LOG: 3.0\nCONTEST: CQ-WPX-SSB\n", true, "", "SSB"},
        {"c.LOG", "START-OF-LOG: 3.0\r\nCONTEST: ARRL-DX-RTTY\r\n", true, "", "Unknown Mode"},
        {"d.LOG", "END-OF-LOG:\r\nSTART-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\n", false,
         "Selected Log file isn't a Cabrillo File", ""},
        {"e.LOG", "START-OF-LOG: 3.0\r\nCONTEST: NAQP-CW\r\n", false,
         "Selected Log file isn't a ARRL DX, CQWW, or WPX Cabrillo File", ""},
        {"f.LOG", "\x01\x02garbage\xff", false, "Selected Log file isn't a Cabrillo File", ""},
    };
    for (const CabrilloCase& c : cases) {
        PostFixture f;
        const std::string path = f.dir.File(c.name);
        WriteFileBytes(path, c.text);
        f.s.log.LogFilePath = path;
        // A refusal shows one message that has to be answered; an accepted file shows none, so no
        // answer is queued for it.
        if (!c.accepted) f.prompt.Answer(MsgResult::OK);
        PostContest& d = f.Dialog();
        EXPECT_EQ(d.Form_Load(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(d.Label3, " Contest: CQWW") << c.name;
            EXPECT_EQ(d.Label5, " Rate Sheet Only");
            EXPECT_EQ(f.p.CabrilloModeText, c.mode) << c.name;
            EXPECT_FALSE(d.FrameFilesVisible);
            // A Cabrillo file yields a rate sheet and nothing else, so that box comes up ticked
            // while the frame with the file choices is hidden.
            EXPECT_EQ(d.CheckNormalFiles.value, 1);
            EXPECT_FALSE(d.CheckExport.enabled);
        } else {
            ASSERT_EQ(f.prompt.shown.size(), 1u) << c.name;
            EXPECT_EQ(f.prompt.shown[0].text, c.message) << c.name;
            EXPECT_EQ(f.s.log.LogFilePath, "NOFILE");
        }
    }
}

TEST(PostContestTest, UnreadableCabrilloFileGetsTheReadMessage) {
    PostFixture f;
    // The .LOG extension sends the load to the Cabrillo check although the file does not exist, so
    // the failure is reported with that check's message.
    f.s.log.LogFilePath = f.dir.File("missing.LOG");
    f.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(f.Dialog().Form_Load());
    EXPECT_EQ(f.prompt.shown[0].title, "Error in Attempting to Read Cabrillo file");
}

TEST(PostContestTest, AZOBFileHoldingStartOfLogIsReadAsALog) {
    PostFixture f;
    const std::string path = f.dir.File("x.ZOB");
    // The zero bytes come from the count constructor, because a string literal would end at its
    // first zero. The Cabrillo text lies behind a valid log header, and the .ZOB name decides how
    // the file is read, not the text inside it.
    WriteFileBytes(path, HeaderBytes(1, "WW CW", '2') + std::string(34, '\0') + "START-OF-LOG: 3.0\r\n");
    f.s.log.LogFilePath = path;
    ASSERT_TRUE(f.Dialog().Form_Load());
    EXPECT_FALSE(f.p.CabrilloInput);
    EXPECT_EQ(f.s.contest.ContestType, CQWW);
}

// --- Boxes ---

TEST(PostContestTest, Label5TwiceAndExportUntick) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "WW CW", '2'), {}, 60);
    PostContest& d = f.Dialog();
    ASSERT_TRUE(d.Form_Load());
    EXPECT_FALSE(d.CheckJA.enabled);
    // A click on the label works like one on the box itself: the value goes from 0 to 1 and back
    // to 0.
    d.Label5_Click();
    EXPECT_EQ(d.CheckNormalFiles.value, 1);
    d.Label5_Click();
    EXPECT_EQ(d.CheckNormalFiles.value, 0);
    d.CheckExport.value = 1;
    d.CheckExport_Click();
    EXPECT_TRUE(d.CheckJA.enabled && d.CheckW.enabled);
    d.CheckJA.value = d.CheckW.value = 1;
    // Both omit boxes are ticked at this point. Unticking the export must clear them as well as
    // disable them, or a choice the user can no longer change would stay set.
    d.CheckExport.value = 0;
    d.CheckExport_Click();
    EXPECT_EQ(d.CheckJA.value + d.CheckW.value, 0);
    EXPECT_FALSE(d.CheckJA.enabled || d.CheckW.enabled);
}

TEST(PostContestTest, EveryOutputBoxIsOfferedAfterTheLoad) {
    PostFixture f;
    f.WriteLog(HeaderBytes(1, "WW CW", '2'), {}, 60);
    // Loaded with the real writers instead of the recording ones, so the check covers the set that
    // makes the files.
    PostContest& d = f.Dialog(&DefaultPostWriters());
    ASSERT_TRUE(d.Form_Load());
    EXPECT_TRUE(d.CheckElectronicFiles.enabled);
    EXPECT_TRUE(d.CheckExactFrequency.enabled);
    EXPECT_TRUE(d.CheckNormalFiles.enabled);
    EXPECT_TRUE(d.CheckExport.enabled);
}

TEST(PostContestTest, CancelWritesNothingAndKeepsThePath) {
    PostFixture f;
    const std::string path = f.WriteLog(HeaderBytes(1, "WW CW", '2'), {}, 60);
    PostContest& d = f.Dialog();
    ASSERT_TRUE(d.Form_Load());
    d.CmdCancel_Click();
    EXPECT_TRUE(d.Unloaded());
    EXPECT_EQ(f.s.log.LogFilePath, path);
    // Neither a writer nor the reset may have run; both belong to OK.
    EXPECT_TRUE(f.writers.order.empty());
    EXPECT_EQ(f.resets, 0);
}

// --- OK: the run order ---

std::vector<std::string> RunOrder(const char* id, bool cabrillo, bool normal, bool adif, int answers = 0) {
    PostFixture f;
    FillExchanges(f.s.settings);
    // With the Cabrillo box ticked, OK refuses an empty own call, so the rows that tick it would
    // record no writer without this line.
    f.s.settings.UserProfile[1].Callsign = "K8ZZ";
    f.WriteLog(HeaderBytes(1, id, ' '), {}, 60);
    for (int i = 0; i < answers; ++i) f.prompt.Answer(MsgResult::No);
    PostContest& d = f.Dialog();
    EXPECT_TRUE(d.Form_Load());
    d.CheckElectronicFiles.value = cabrillo;
    d.CheckNormalFiles.value = normal;
    d.CheckExport.value = adif;
    d.CmdOK_Click();
    EXPECT_TRUE(d.Unloaded());
    // One reset and one user information per OK, whichever boxes are ticked. This holds for the
    // run with no box ticked as well, which writes nothing and still closes the dialog.
    EXPECT_EQ(f.resets, 1);
    EXPECT_EQ(f.userInfoShown, 1);
    return f.writers.order;
}

TEST(PostContestTest, OKRunsTheWritersInTheirOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(RunOrder("WW CW", true, true, true),
              (V{"Cabrillo", "Summary", "RateSheet", "Listing", "Dupes", "Adif"}));
    // The generic log takes another path: its listing comes before its own summary, and it gets
    // neither a rate sheet nor a dupe file.
    EXPECT_EQ(RunOrder("GEN  ", true, true, false, 1), (V{"Cabrillo", "Listing", "SummaryGeneric"}));
    EXPECT_EQ(RunOrder("WW CW", false, false, false), V{});
    EXPECT_EQ(RunOrder("SS9CW", false, false, true), V{"Adif"});
}

TEST(PostContestTest, CabrilloInputRunsOnlyTheReaderAndItsRateSheet) {
    PostFixture f;
    const std::string path = f.dir.File("rival.log");
    WriteFileBytes(path, "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\nEND-OF-LOG:\r\n");
    f.s.log.LogFilePath = path;
    PostContest& d = f.Dialog();
    ASSERT_TRUE(d.Form_Load());
    d.CheckNormalFiles.value = 0;  // the rate sheet is made anyway
    d.CmdOK_Click();
    EXPECT_EQ(f.writers.order, (std::vector<std::string>{"CabrilloReader", "CabrilloRateSheet"}));
    // The user information is not shown for Cabrillo input, whereas an OK on a log shows it once.
    EXPECT_EQ(f.userInfoShown, 0);
}

// The exchange is checked only when the Cabrillo box is ticked; an incomplete one keeps the dialog open.
TEST(PostContestTest, TheExchangeCheckRunsOnlyForCabrillo) {
    // The exchange is left unset in both rounds and the ADIF box is ticked in both, so the
    // Cabrillo box is the one difference between them.
    for (bool cabrillo : {false, true}) {
        PostFixture f;
        f.WriteLog(HeaderBytes(1, "WW CW", '2'), {}, 60);
        PostContest& d = f.Dialog();
        ASSERT_TRUE(d.Form_Load());
        d.CheckElectronicFiles.value = cabrillo;
        d.CheckExport.value = 1;
        if (cabrillo) {
            f.prompt.Answer(MsgResult::OK);  // "Exchange Error"
            f.prompt.Answer(MsgResult::OK);  // the editor's stand-in
        }
        d.CmdOK_Click();
        EXPECT_EQ(d.Unloaded(), !cabrillo);
        // With the check failed, the ADIF file is held back too, although it needs no exchange: OK
        // runs the chosen writers together or not at all.
        EXPECT_EQ(f.writers.order.empty(), cabrillo);
        if (cabrillo) {
            ASSERT_FALSE(f.prompt.shown.empty());
            EXPECT_EQ(f.prompt.shown[0].title, "Exchange Error");
            EXPECT_TRUE(d.options.ExchangeError);
        }
    }
}

// The Cabrillo file needs the own call: OK with a profile that has none shows the message after the
// user information, writes nothing (not the other files either) and keeps the dialog open; the next OK,
// with the call entered, runs. Without the Cabrillo box no call is needed.
TEST(PostContestTest, AnEmptyOwnCallRefusesTheCabrilloFile) {
    PostFixture f;
    // A complete exchange, so that OK gets past that check and the empty call is the one thing
    // left to refuse.
    f.s.settings.ExchangeCQWWMult = "5";
    f.s.settings.UserProfile[1].ProfileName = "Home";
    // Two blanks and not an empty string: a call made of spaces counts as empty.
    f.s.settings.UserProfile[1].Callsign = "  ";
    f.WriteLog(HeaderBytes(1, "WW CW", '2'), {}, 60);
    PostContest& d = f.Dialog();
    ASSERT_TRUE(d.Form_Load());
    d.CheckElectronicFiles.value = 1;
    d.CheckExport.value = 1;
    f.prompt.Answer(MsgResult::OK);
    d.CmdOK_Click();
    EXPECT_FALSE(d.Unloaded());
    EXPECT_TRUE(d.options.CallsignError);
    EXPECT_TRUE(f.writers.order.empty());
    EXPECT_EQ(f.userInfoShown, 1);
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].title, "Callsign Error");
    EXPECT_EQ(f.prompt.shown[0].icon, MsgIcon::Critical);
    EXPECT_NE(f.prompt.shown[0].text.find("\"Callsign Used\" of the user profile \"Home\" is empty"),
              std::string::npos)
        << f.prompt.shown[0].text;

    // The second OK is on the same dialog without another Form_Load, so the error flag from the
    // first attempt must be cleared and the ticked boxes must still hold.
    f.s.settings.UserProfile[1].Callsign = "K8ZZ";
    d.CmdOK_Click();
    EXPECT_TRUE(d.Unloaded());
    EXPECT_FALSE(d.options.CallsignError);
    EXPECT_EQ(f.writers.order, (std::vector<std::string>{"Cabrillo", "Adif"}));

    PostFixture g;
    g.WriteLog(HeaderBytes(1, "WW CW", '2'), {}, 60);
    PostContest& e = g.Dialog();
    ASSERT_TRUE(e.Form_Load());
    e.CheckExport.value = 1;
    e.CmdOK_Click();
    EXPECT_TRUE(e.Unloaded());
    EXPECT_EQ(g.writers.order, std::vector<std::string>{"Adif"});
}

TEST(PostContestTest, AReadErrorDuringThePassWritesNothing) {
    PostFixture f;
    const std::string path = f.WriteLog(HeaderBytes(1, "WW CW", '2'), {}, 60);
    PostContest& d = f.Dialog();
    ASSERT_TRUE(d.Form_Load());
    // The swap comes after Form_Load, so the header has already been read and the failure falls in
    // the pass over the QSOs. A plain removal would leave no path at all; the folder makes the
    // path exist and still be unreadable.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // a folder where the log was: the read fails
    d.CheckNormalFiles.value = 1;
    f.prompt.Answer(MsgResult::OK);
    d.CmdOK_Click();
    EXPECT_TRUE(d.passRefused);
    EXPECT_TRUE(f.writers.order.empty());
    ASSERT_FALSE(f.prompt.shown.empty());
    EXPECT_NE(f.prompt.shown[0].text.find("No file was made"), std::string::npos);
}

TEST(PostContestTest, TheLogIsNeverChanged) {
    PostFixture f;
    RawQso q;
    q.call = "K1AA";
    q.mult = "K";
    q.hisNr = 5;
    // The same QSO is written twice, so the run meets a duplicate as well and must not mark it in
    // the log file itself.
    const std::string path = f.WriteLog(HeaderBytes(1, "WW CW", '2'), {q, q}, 60);
    const std::string before = ReadFileBytes(path);
    f.LoadAndRun();
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(PostContestTest, PathCaptionShortensInTheMiddle) {
    // Stands in for the font: 100 units per character, so the limit of 3000 tested below equals 30
    // characters. "/a/b.zob" takes 800 and stays whole; the long path has 51 characters, takes
    // 5100 and must be cut.
    auto width = [](const std::string& t) { return static_cast<int>(t.size()) * 100; };
    EXPECT_EQ(ShortenedLogFileCaption("/a/b.zob", width), " Log File: /a/b.zob");
    const std::string longPath = "/home/operator/logs/2026/contests/cqww-cw-final.zob";
    const std::string shortened = ShortenedLogFileCaption(longPath, width);
    // 11 is the length of the prefix " Log File: ", which does not count towards the limit. The
    // same 11 is where the path begins in the check for "/home".
    EXPECT_LE(static_cast<int>(shortened.size() - 11) * 100, 3000);
    EXPECT_NE(shortened.find("..."), std::string::npos);
    EXPECT_EQ(shortened.substr(11, 5), "/home");
    // The end of the path must survive the cut as well as its start, so the file's extension stays
    // readable.
    EXPECT_EQ(shortened.substr(shortened.size() - 5), "l.zob");
}

}  // namespace
}  // namespace zob::test
