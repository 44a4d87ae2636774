/*
 * Checks the round trip between a settings file's text and the ProgramState. ReadSettingsText
 * fills a state and collects complaints as strings, SettingsText writes the state back in a fixed
 * layout, and LoadSettings and SaveSettings do the same through a folder, a prompt and a file
 * writer. In-memory tests use the two Read helpers; disk tests use the SettingsFileOnDisk fixture
 * with its own temporary folder. Complaints count lines from 1, and messages, display forms and
 * windows are told apart by position, so line order in a test text matters. Prompt answers must be
 * scripted before the call that asks.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <map>

#include "settings/SettingsFile.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "support/FailingFileWriter.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"

namespace zob {

namespace {

// Given without a final slash; an empty OpenFilePath in a file is replaced by this folder with the
// slash added.
const std::string kFolder = "/home/op/.local/share/zobwin";

std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// Starts from a fresh state, so whatever a text does not mention keeps the value that
// MakeProgramState gives it.
std::unique_ptr<ProgramState> Read(const std::string& text, std::vector<std::string>& problems,
                                   const BuildProfile& build = BuildProfile::Current()) {
    auto st = MakeProgramState();
    ReadSettingsText(*st, text, kFolder, build, problems);
    return st;
}

// For texts that must be read without a complaint. The streamed front() is evaluated only when the
// expectation fails, and so only when there is an element to show.
std::unique_ptr<ProgramState> Read(const std::string& text,
                                   const BuildProfile& build = BuildProfile::Current()) {
    std::vector<std::string> problems;
    auto st = Read(text, problems, build);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return st;
}

// Finds a whole line, not a part of one: it must follow a CRLF or open the text, and a CRLF must
// end it. So "YourCall=Q1" does not match "YourCall=Q1ABC", and a key is not found inside a longer
// key.
bool HasLine(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line + "\r\n") != std::string::npos || text.rfind(line + "\r\n", 0) == 0;
}

// The window layer's stand-in: hands out the geometry a test sets and records what it was asked.
class RecordingWindows : public WindowGeometrySource {
  public:
    // Keyed by window number. A window the test did not set gets a value-initialised geometry from
    // operator[] when it is asked for.
    std::map<int, WindowGeometry> geometry;
    std::vector<int> asked;
    WindowGeometry Geometry(SavedWindow window) override {
        // The order of the questions is kept as well, so a test can check which windows were
        // asked, and that a window was left out.
        asked.push_back(window);
        return geometry[window];
    }
};

// The file as shipped in the data folder, byte for byte, for the given build.
std::string DeliveredFile(const BuildProfile& build) {
    return test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/" + build.SettingsFileName);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Reading rules

TEST(SettingsFile, EveryReadingRuleAsATable) {
    using Get = std::function<std::string(ProgramState&)>;
    // Turns a pointer to an Int16 member into a getter that returns the value as text, so that all
    // rows of the table, whatever their type, are compared as strings.
    auto whole = [](Int16 SettingsData::*m) -> Get {
        return [m](ProgramState& s) { return std::to_string(s.settings.*m); };
    };
    struct Case {
        const char* section;
        const char* line;
        Get get;
        const char* expected;
        const char* rule;
        const char* reported = nullptr;  // what the start-up report says of the line; none: nothing
    };
    const Get latitude = [](ProgramState& s) { return SingleText(s.settings.StationLatitude); };
    const Get cw = [](ProgramState& s) { return std::string(s.settings.CWActivated ? "True" : "False"); };
    // The setting holds the enumeration's code, not its name, so these rows expect numbers: PTT is
    // 2, DVKMicSwitch is 4.
    const Get dtr1 = [](ProgramState& s) { return std::to_string(s.settings.UseDTRtoKey[1]); };
    const Get dvkMode = whole(&SettingsData::DVKCallExchMode);
    const Get poll = whole(&SettingsData::Radio1ComPollInterval);
    // Three ways of reading a number meet here. Most whole numbers round to the nearest with a
    // half going to the even neighbour (2.5 gives 2, 3.5 gives 4); the two delay keys round down
    // (2.7 gives 2, -0.5 gives -1); the lenient keys take the leading number and report what
    // follows it. An empty value gives 0 or False without a report, while a word in its place is
    // reported.
    const Case cases[] = {
        {"[Preferences]", "RepeatIntervalCW=2.5", whole(&SettingsData::RepeatIntervalCW), "2",
         "whole: half to even"},
        {"[Preferences]", "RepeatIntervalCW=3.5", whole(&SettingsData::RepeatIntervalCW), "4",
         "whole: half to even"},
        {"[Preferences]", "RepeatIntervalCW=2.7", whole(&SettingsData::RepeatIntervalCW), "3",
         "whole: nearest"},
        {"[Preferences]", "RepeatIntervalCW=-2.5", whole(&SettingsData::RepeatIntervalCW), "-2",
         "whole: negative half"},
        {"[Preferences]", "Radio1Delay=2.7", whole(&SettingsData::Radio1Delay), "2", "whole rounded down"},
        {"[Preferences]", "Radio2Delay=-0.5", whole(&SettingsData::Radio2Delay), "-1",
         "rounded down, negative"},
        {"[Radio Information]", "Radio1ComPollInterval=250 ms", poll, "250", "leading number: unit after it",
         "\"ms\" after the number is no part of it; 250 is used"},
        {"[Radio Information]", "Radio1ComPollInterval=5x0", poll, "5", "leading number: text inside",
         "\"x0\" after the number is no part of it; 5 is used"},
        {"[Preferences]", "RepeatIntervalCW=2.5 s", whole(&SettingsData::RepeatIntervalCW), "2",
         "whole: text after a rounded number", "\"s\" after the number is no part of it; 2 is used"},
        {"[Radio Information]", "Radio1ComPollInterval=5E", poll, "5",
         "leading number: an exponent without digits", "\"E\" after the number is no part of it; 5 is used"},
        {"[Radio Information]", "Radio1ComPollInterval=", poll, "0", "leading number: empty"},
        {"[Radio Information]", "Radio1ComPollInterval=1 000", poll, "1000", "leading number: blank inside"},
        {"[Radio Information]", "Radio1ComPollInterval=&H1F4", poll, "500", "leading number: hexadecimal"},
        {"[Radio Information]", "Radio1ComPollInterval=&O764", poll, "500", "leading number: octal"},
        {"[Radio Information]", "Radio1ComPollInterval=5E2", poll, "500", "leading number: exponent"},
        {"[Radio Information]", "Radio1ComPollInterval=five", poll, "0", "leading number: none",
         "not a number; 0 is used"},
        {"[Radio Information]", "Radio(1).BaudRate=9600 baud",
         [](ProgramState& s) { return std::to_string(s.settings.Radio[1].BaudRate); }, "9600",
         "leading number: a radio's field", "\"baud\" after the number is no part of it; 9600 is used"},
        {"[Preferences]", "StationLatitude=41.25", latitude, "41.25", "real"},
        {"[Preferences]", "StationLatitude=.5", latitude, ".5", "real: no leading zero"},
        {"[Preferences]", "StationLatitude=-1.5E+01", latitude, "-15", "real: exponent"},
        {"[Preferences]", "StationLatitude=12 deg", latitude, "12", "real: leading number",
         "\"deg\" after the number is no part of it; 12 is used"},
        {"[Preferences]", "CWActivated=True", cw, "True", "Boolean"},
        {"[Preferences]", "CWActivated=true", cw, "False", "Boolean: letter case counts",
         "a switch is True or False; False is used"},
        {"[Preferences]", "CWActivated=-1", cw, "False", "Boolean: only the word",
         "a switch is True or False; False is used"},
        {"[Preferences]", "CWActivated=False", cw, "False", "Boolean: False"},
        {"[Preferences]", "CWActivated=", cw, "False", "Boolean: empty"},
        {"[Preferences]", "CWActivated =  True", cw, "True", "Boolean: blanks round = and value"},
        {"[Preferences]", "YourCall=  Q1ABC  ", [](ProgramState& s) { return s.settings.YourCall; }, "Q1ABC",
         "text: without outer blanks"},
        {"[Preferences]", "TimeCorrection= 5", [](ProgramState& s) { return s.settings.TimeCorrection; }, "5",
         "text: a blank after ="},
        {"[Preferences]", "Key1Mapping=a=b", [](ProgramState& s) { return s.settings.Key1Mapping; }, "a=b",
         "text: split at the first ="},
        {"[Radio Information]", "Radio(1).Parity=Even",
         [](ProgramState& s) { return s.settings.Radio[1].Parity.Str(); }, "E", "text*1"},
        {"[Radio Information]", "Radio(1).Parity=",
         [](ProgramState& s) { return s.settings.Radio[1].Parity.Str(); }, " ", "text*1: padded"},
        {"[User Profile 2]", "UserProfile.Callsign=Q1ABCDEFGHIJKLM",
         [](ProgramState& s) { return s.settings.UserProfile[2].Callsign.Str(); }, "Q1ABCDEFGHIJ",
         "text*12: cut"},
        {"[User Profile 2]", "UserProfile.Callsign=Q1AB",
         [](ProgramState& s) { return s.settings.UserProfile[2].Callsign.Str(); }, "Q1AB        ",
         "text*12: padded"},
        {"[Preferences]", "UseDTRtoKey(1)=PTT", dtr1, "2", "enumeration"},
        {"[Preferences]", "UseDTRtoKey(1)=DVKMicSwitch", dtr1, "4", "enumeration"},
        {"[Preferences]", "UseDTRtoKey(1)=Cw", dtr1, "0", "enumeration: unknown name leaves the code",
         "not one of None, CW, PTT, F9, DVKMicSwitch; the setting keeps None"},
        {"[DVK Settings]", "DVKCallExchMode=MixedMode", dvkMode, "2", "enumeration"},
        {"[DVK Settings]", "DVKCallExchMode=Fast", dvkMode, "1", "enumeration: unknown name gives 1",
         "not one of AlwaysFast, AlwaysNormal, MixedMode; AlwaysNormal is used"},
        {"[Winkey Settings]", "WinkeySidetoneFrequency=800", whole(&SettingsData::WinkeySidetoneFrequency),
         "800", "whole, strict"},
        {"[Winkey Settings]", "WinkeySidetoneFrequency=666.5", whole(&SettingsData::WinkeySidetoneFrequency),
         "666", "whole, strict: half to even"},
        {"[File Information]", "OpenFilePath=", [](ProgramState& s) { return s.settings.OpenFilePath; },
         "/home/op/.local/share/zobwin/", "empty folder: the program's folder"},
        {"[File Information]", "OpenFilePath=/logs", [](ProgramState& s) { return s.settings.OpenFilePath; },
         "/logs", "folder as read"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        auto st = Read(Lines({c.section, c.line}), problems);
        EXPECT_EQ(c.get(*st), c.expected) << c.rule << ": " << c.line;
        // A row without a report demands silence, so a new complaint about a valid form fails
        // here.
        if (!c.reported) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0], "Line 2 \"" + std::string(c.line) + "\": " + c.reported + ".");
    }
}

// These lines are refused, unlike the lenient ones above: the value from before the read stays,
// and the report says why.
TEST(SettingsFile, AValueThatCannotBeHeldKeepsTheSettingAndIsReported) {
    struct Case {
        const char* section;
        const char* line;
        const char* reported;
    };
    // The first two rows show the strict form of a whole number: neither a unit after it nor an
    // empty value is accepted. 99999 and 40000 do not fit 16 bits, and 1E99 does not fit a single.
    const Case cases[] = {
        {"[Winkey Settings]", "WinkeySidetoneFrequency=800 Hz", "not a number; the setting keeps 700"},
        {"[Winkey Settings]", "WinkeySidetoneFrequency=", "not a number; the setting keeps 700"},
        {"[Winkey Settings]", "WinkeySidetoneFrequency=99999",
         "outside -32768..32767; the setting keeps 700"},
        {"[Winkey Settings]", "WinkeyLeadTime=40000", "outside -32768..32767"},
        {"[Preferences]", "StationLatitude=1E99", "too large"},
        {"[Preferences]", "YourCall", "there is no \"=\""},
    };
    for (const auto& c : cases) {
        auto st = MakeProgramState();
        // Values that differ from a reset to zero or empty, so a setting that was cleared can be
        // told from one that was kept.
        st->settings.WinkeySidetoneFrequency = 700;
        st->settings.WinkeyLeadTime = 20;
        st->settings.StationLatitude = 41.5f;
        st->settings.YourCall = "Q1ABC";
        std::vector<std::string> problems;
        ReadSettingsText(*st, Lines({c.section, c.line}), kFolder, BuildProfile::Current(), problems);
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_NE(problems[0].find("Line 2 \"" + std::string(c.line) + "\""), std::string::npos)
            << problems[0];
        EXPECT_NE(problems[0].find(c.reported), std::string::npos) << problems[0];
        // All four settings are checked for every row, so a refused line may not disturb its
        // neighbours either.
        EXPECT_EQ(st->settings.WinkeySidetoneFrequency, 700);
        EXPECT_EQ(st->settings.WinkeyLeadTime, 20);
        EXPECT_EQ(st->settings.StationLatitude, 41.5f);
        EXPECT_EQ(st->settings.YourCall, "Q1ABC");
    }
}

// Key and value are cut at the first "=" and trimmed at their outer ends; later signs and inner
// blanks belong to the value.
TEST(SplitKeyValue, SplitsAtTheFirstEqualsSignOrLeavesBothAlone) {
    std::string key = "old", value = "old";
    SplitKeyValue("  Key1Mapping  =  a = b  ", key, value);
    EXPECT_EQ(key, "Key1Mapping");
    EXPECT_EQ(value, "a = b");
    // Without a sign neither output is touched, so they still hold the previous line's pair. A
    // caller has to notice this case and not take the old pair for a new one.
    SplitKeyValue("no sign here", key, value);
    EXPECT_EQ(key, "Key1Mapping");
    EXPECT_EQ(value, "a = b");
    // A lone sign is a valid split into two empty texts, which differs from no split at all.
    SplitKeyValue("=", key, value);
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "");
}

// ---------------------------------------------------------------------------------------------------
// The file's structure

TEST(SettingsFile, KeysInAnyOrderOrRepeatedTakeTheirLastValueAndSaveInTheStandardLayout) {
    // [Preferences] appears twice and its keys are out of order. Both parts are read into the same
    // settings, so SCPSelection ends as US from the second part.
    auto st = Read(Lines({"[Preferences]", "SCPSelection=DX", "YourCall=Q1AAA", "YourCall=Q1BBB", "",
                          "[DVK Settings]", "DVKOverlapMsec=10", "[Preferences]", "SCPSelection=US"}));
    EXPECT_EQ(st->settings.YourCall, "Q1BBB");
    EXPECT_EQ(st->settings.SCPSelection, "US");
    EXPECT_EQ(st->settings.DVKOverlapMsec, 10);
    std::string text = SettingsText(*st, BuildProfile::Current());
    // rfind with position 0 tests whether the text starts with these lines.
    EXPECT_EQ(text.rfind("[Preferences]\r\nYourCall=Q1BBB\r\nStationLatitude=0\r\n", 0), 0u);
    // The order and the blank lines come from the writer, not from the text that was read:
    // SCPSelection stood first in the input but follows SCPEnabled here.
    EXPECT_NE(
        text.find("Key2Mapping=\r\n\r\nSCPEnabled=False\r\nSCPSelection=US\r\n\r\n[Winkey Settings]\r\n"),
        std::string::npos);
}

TEST(SettingsFile, AMissingKeyKeepsTheValueItHadBeforeReading) {
    auto st = Read(Lines({"[Preferences]", "YourCall=Q1ABC"}));
    // 1000 is what a fresh state holds; the text did not name these keys.
    EXPECT_EQ(st->settings.RepeatIntervalCW, 1000);
    EXPECT_EQ(st->settings.RepeatIntervalSSB, 1000);
    EXPECT_EQ(st->settings.OpenFilePath, "");  // a missing key is not an empty one
    EXPECT_EQ(st->settings.CWMacros(3, 1), "");
}

// A key before the first header, or in a section that does not own it, is ignored without a
// complaint. Read would fail here if one were raised.
TEST(SettingsFile, KeysAreLookedUpInTheirOwnSectionOnly) {
    auto st = Read(Lines({"YourCall=Q1NONE", "[Winkey Settings]", "YourCall=Q1WK", "[User Information]",
                          "YourCall=Q1UI", "[Preferences]", "WinkeyComPort=Com03"}));
    EXPECT_EQ(st->settings.YourCall, "");
    EXPECT_EQ(st->settings.WinkeyComPort, "");
}

TEST(SettingsFile, HeadersMatchOnlyAsAWholeTrimmedLineWithTheirLetterCase) {
    // "[preferences]" fails on its letter case and "[CW Macros - 3]" on its missing zero. Neither
    // ends the current section, which the TimeCorrection line after them proves.
    std::vector<std::string> problems;
    auto st = Read(Lines({"   [Preferences]   ", "YourCall=Q1ABC", "[preferences]", "[CW Macros - 3]",
                          "TimeCorrection=-5"}),
                   problems);
    EXPECT_EQ(st->settings.YourCall, "Q1ABC");
    EXPECT_EQ(st->settings.TimeCorrection, "-5");  // still in [Preferences]
    EXPECT_EQ(problems.size(), 2u);                // no headers, so key lines without "="
}

// A header that lost one bracket still plainly names its section: its lines are read there, and the
// report says so. Any other bracket line stays what it was.
TEST(SettingsFile, AHeaderWithoutOneOfItsBracketsIsReadAsTheSectionItNames) {
    // The lines of one case, the exact report if there is one, and a test on the state that shows
    // under which section the lines were read.
    struct Case {
        std::vector<std::string> lines;
        const char* reported;  // none: no header
        std::function<bool(ProgramState&)> read;
    };
    // Each case opens one section properly or half-broken and checks a value that only the
    // intended section would take. In the third, "CQ NA" must land as message 1 of contest 3, not
    // as message 3 of contest 2.
    const Case cases[] = {
        {{"[Preferences]", "[DVK Settings", "DVKOverlapMsec=150"},
         "Line 2 \"[DVK Settings\": a section header lacks its \"]\"; it is read as [DVK Settings].",
         [](ProgramState& s) { return s.settings.DVKOverlapMsec == 150; }},
        {{"[Preferences]", "DVK Settings]", "DVKOverlapMsec=150"},
         "Line 2 \"DVK Settings]\": a section header lacks its \"[\"; it is read as [DVK Settings].",
         [](ProgramState& s) { return s.settings.DVKOverlapMsec == 150; }},
        {{"[CW Macros - 02]", "CQ TEST", "[CW Macros - 03", "CQ NA"},
         "Line 3 \"[CW Macros - 03\": a section header lacks its \"]\"; it is read as [CW Macros - 03].",
         [](ProgramState& s) { return s.settings.CWMacros(3, 1) == "[RADIO0][PLAY1]CQ NA"; }},
        {{"[User Profile 2", "UserProfile.Callsign=Q1ABC"},
         "Line 1 \"[User Profile 2\": a section header lacks its \"]\"; it is read as [User Profile 2].",
         [](ProgramState& s) { return s.settings.UserProfile[2].Callsign.Trimmed() == "Q1ABC"; }},
        // No header of the program's: a message in a message section, a line without "=" elsewhere.
        {{"[CW Macros - 02]", "[DVK Setup"},
         nullptr,
         [](ProgramState& s) { return s.settings.CWMacros(2, 1) == "[RADIO0][PLAY1][DVK Setup"; }},
    };
    for (const Case& c : cases) {
        // Names the case by its second line if an expectation fails.
        SCOPED_TRACE(c.lines[1]);
        std::string text;
        for (const std::string& l : c.lines) text += l + "\r\n";
        std::vector<std::string> problems;
        auto st = Read(text, problems);
        EXPECT_TRUE(c.read(*st));
        if (!c.reported) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], c.reported);
    }
    // "[Bogus" is close to no known section, so outside a message section it is just a line that
    // sets nothing.
    std::vector<std::string> problems;
    Read(Lines({"[Preferences]", "[Bogus", "YourCall=Q1ABC"}), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("not a setting"), std::string::npos) << problems[0];
}

// Messages 1 to 9 get "[RADIO0][PLAY1]" when they lack a prefix and keep the one they have; 10 to
// 12 are taken as they stand.
TEST(SettingsFile, MessagesOneToNineAlwaysCarryThePrefix) {
    std::string text = "[CW Macros - 02]\r\n";
    // Message 3 brings its own prefix and message 11 one outside the prefixed range; the others
    // are the plain texts M1 to M12.
    for (int k = 1; k <= 12; ++k)
        text += (k == 3    ? "[RADIO2][PLAY3]CQ $"
                 : k == 11 ? "[RADIO1][PLAY1]X"
                           : "M" + std::to_string(k)) +
                "\r\n";
    auto st = Read(text);
    EXPECT_EQ(st->settings.CWMacros(2, 1), "[RADIO0][PLAY1]M1");
    EXPECT_EQ(st->settings.CWMacros(2, 3), "[RADIO2][PLAY3]CQ $");
    EXPECT_EQ(st->settings.CWMacros(2, 9), "[RADIO0][PLAY1]M9");
    EXPECT_EQ(st->settings.CWMacros(2, 10), "M10");
    EXPECT_EQ(st->settings.CWMacros(2, 11), "[RADIO1][PLAY1]X");  // never a prefix added to 10-12
    EXPECT_EQ(st->settings.CWMacros(2, 12), "M12");
    // Contest 1 had no section in the text. The prefix is added to messages that are read, not to
    // those that stay empty.
    EXPECT_EQ(st->settings.CWMacros(1, 1), "");
}

// Items have no key, so their line's position is their number. An empty one has to be written as
// an empty line, or each item after it would move up by one.
TEST(SettingsFile, AnEmptyItemKeepsItsPlaceAndTheItemsAfterItTheirs) {
    auto st = MakeProgramState();
    for (int k = 1; k <= 12; ++k)
        st->settings.CWMacros(4, k) = k <= 9 ? "[RADIO0][PLAY1]M" + std::to_string(k) : "";
    st->settings.CWMacros(4, 11) = "S&P";
    for (int k = 1; k <= 9; ++k) st->settings.CWMacroLabels(4, k) = k == 5 ? "" : "L" + std::to_string(k);
    // Display form 5 is empty in the middle and 9 at the end, where an empty line could be
    // mistaken for the one that separates sections.
    st->settings.CWMacroLabels(4, 9) = "";
    st->settings.WindowInfo(4, 2) = WindowInformation{"VIEWMULT", "NORMAL", 100, 200, 300, 400};

    std::string text = SettingsText(*st, BuildProfile::Current());
    // After message 9 come the empty message 10, S&P as 11, the empty 12, and then one more empty
    // line that separates the sections.
    EXPECT_NE(text.find("[RADIO0][PLAY1]M9\r\n\r\nS&P\r\n\r\n\r\n[CW Macros - 05]"), std::string::npos);

    auto back = Read(text);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(back->settings.CWMacros(4, k), st->settings.CWMacros(4, k)) << k;
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(back->settings.CWMacroLabels(4, k), st->settings.CWMacroLabels(4, k)) << k;
    EXPECT_EQ(back->settings.WindowInfo(4, 2), st->settings.WindowInfo(4, 2));
    const std::string again = SettingsText(*back, BuildProfile::Current());
    // Read once more, the text written from the first reading comes out the same, so repeated
    // saves do not drift.
    EXPECT_EQ(SettingsText(*Read(again), BuildProfile::Current()), again);
}

// A line break inside a message would start a new line, and here even a false header. CR and LF
// each become a blank on writing, hence the two blanks in the expected text.
TEST(SettingsFile, MessagesCannotBreakTheFileApart) {
    auto st = MakeProgramState();
    st->settings.CWMacros(1, 10) = "@ 5NN\r\n[Preferences]";
    auto back = Read(SettingsText(*st, BuildProfile::Current()));
    EXPECT_EQ(back->settings.CWMacros(1, 10), "@ 5NN  [Preferences]");
    EXPECT_EQ(back->settings.CWMacros(1, 11), "");
}

TEST(SettingsFile, LinesPastASectionsItemsAreReportedAndUnused) {
    std::string text = "[CW Macros Display Forms - 07]\r\n";
    for (int k = 1; k <= 10; ++k) text += "L" + std::to_string(k) + "\r\n";
    text += "\r\n[Window Information - 07]\r\n";
    for (int k = 1; k <= 9; ++k) text += "W" + std::to_string(k) + " NORMAL 1 2 3 4\r\n";
    std::vector<std::string> problems;
    auto st = Read(text, problems);
    EXPECT_EQ(st->settings.CWMacroLabels(7, 9), "L9");
    EXPECT_EQ(st->settings.WindowInfo(7, 8).WindowName.Trimmed(), "W8");
    // One report for the tenth display form and one for the ninth window; the items that fit are
    // kept.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Line 11 \"L10\": a section holds 9 display forms"), std::string::npos);
    EXPECT_NE(problems[1].find("holds 8 windows"), std::string::npos);
}

// Contests go up to 13, so "[CW Macros - 14]" is no header. In a message section such a line is a
// legitimate message and gets the usual prefix.
TEST(SettingsFile, ABracketLineThatIsNoHeaderIsAMessageInAMessageSection) {
    auto st = Read(Lines({"[CW Macros - 13]", "[Foo]", "[CW Macros - 14]"}));
    EXPECT_EQ(st->settings.CWMacros(13, 1), "[RADIO0][PLAY1][Foo]");
    EXPECT_EQ(st->settings.CWMacros(13, 2), "[RADIO0][PLAY1][CW Macros - 14]");
}

// The three endings are mixed in one text, and the last line has none at all; CRLF counts as one
// ending, not two.
TEST(SettingsFile, LineEndingsCrLfLfAndCrAllEndALine) {
    auto st = Read("[Preferences]\nYourCall=Q1A\rTimeCorrection=-5\r\nSCPSelection=DX");
    EXPECT_EQ(st->settings.YourCall, "Q1A");
    EXPECT_EQ(st->settings.TimeCorrection, "-5");
    EXPECT_EQ(st->settings.SCPSelection, "DX");
}

// The byte F6 is one character in Windows-1252 and no valid UTF-8 on its own. It has to pass
// through reading and writing unconverted.
TEST(SettingsFile, TextIsKeptAsWindows1252Bytes) {
    auto st = Read(Lines({"[User Profile 1]", "UserProfile.City=K\xF6ln"}));
    EXPECT_EQ(st->settings.UserProfile[1].City.Trimmed(), "K\xF6ln");
    EXPECT_TRUE(HasLine(SettingsText(*st, BuildProfile::Current()), "UserProfile.City=K\xF6ln"));
}

// ---------------------------------------------------------------------------------------------------
// Radios

TEST(SettingsFile, RadioTypeGroupsFillTheEntriesInTurnEachEndedByItsRTSHighKey) {
    // Each group repeats the same key names without a number, so the reader has to count. Fifteen
    // groups are made for a table of fourteen entries to see where the surplus goes.
    std::string text = "[Radio Default Settings]\r\n";
    for (int e = 1; e <= 15; ++e)
        text += "RadioDefaultSettings.Name=T" + std::to_string(e) +
                "\r\nRadioDefaultSettings.BaudRate=" + std::to_string(1000 + e) +
                "\r\nRadioDefaultSettings.RTSHigh=True\r\n\r\n";
    text +=
        "[Radio User Settings]\r\nRadioUserSettings.Name=U1\r\nRadioUserSettings.RTSHigh=False\r\n"
        "RadioUserSettings.Name=U2\r\n";
    auto st = Read(text);
    // Entry 14 is left out of the loop because the fifteenth group overwrote it.
    for (int e = 1; e <= 13; ++e)
        EXPECT_EQ(st->settings.RadioDefaultSettings[e].Name, "T" + std::to_string(e));
    // The fifteenth group has no entry of its own and lands on the last one.
    EXPECT_EQ(st->settings.RadioDefaultSettings[14].Name, "T15");
    // 1000 + 15: the other fields of the surplus group land on the last entry too, not the name
    // alone.
    EXPECT_EQ(st->settings.RadioDefaultSettings[14].BaudRate, 1015);
    // Each table keeps its own count.
    EXPECT_EQ(st->settings.RadioUserSettings[1].Name, "U1");
    // This group has no RTSHigh line, yet its name is stored: fields go into the current entry at
    // once, and RTSHigh merely moves on to the next.
    EXPECT_EQ(st->settings.RadioUserSettings[2].Name, "U2");
}

// The spelling of a switch depends on both its key and its value, and the file has to keep these
// differences to be written back unchanged.
TEST(SettingsFile, RadioSwitchesAndLinesWriteFalseWithBlanksOnlyWhereTheFileDoesSo) {
    auto st = MakeProgramState();
    st->settings.Radio2ComActivated = true;
    st->settings.Radio[2].RTSHigh = true;
    st->settings.Radio[1].Name = "  Elecraft K3 ";
    st->settings.RadioUserSettings[3].Parity = "E";
    std::string text = SettingsText(*st, BuildProfile::Current());
    // For the two radios in use, False is written with blanks round "=" and True without them. The
    // radio type tables write False without blanks, and the message length keys have a blank
    // before "=".
    for (const char* line :
         {"Radio1ComActivated = False", "Radio2ComActivated=True", "Radio(1).DTRHigh = False",
          "Radio(1).RTSHigh = False", "Radio(2).DTRHigh = False", "Radio(2).RTSHigh=True",
          "Radio(1).Name=Elecraft K3", "RadioUserSettings.DTRHigh=False",
          "RadioDefaultSettings.RTSHigh=False", "RadioUserSettings.Parity=E", "K3MsgLength(1,1) =0",
          "IcomMsgLength(2,4) =0", "IcomMsgLengthAdjustment =0"})
        EXPECT_TRUE(HasLine(text, line)) << line;
    // Makes sure that the blanks of the radios in use have not spread to the type tables.
    EXPECT_FALSE(HasLine(text, "RadioUserSettings.DTRHigh = False"));

    // The reader takes either value with blanks round the sign, so it does not depend on the
    // writer's spelling.
    auto back = Read(Lines({"[Radio Information]", "Radio2ComActivated = False", "Radio(1).DTRHigh = True"}));
    EXPECT_FALSE(back->settings.Radio2ComActivated);
    EXPECT_TRUE(back->settings.Radio[1].DTRHigh);
}

TEST(SettingsFile, EnumerationsWriteTheirNamesAndNoLineForACodeWithoutOne) {
    auto st = MakeProgramState();
    st->settings.UseDTRtoKey[1] = DTRKeysF9;
    // 7 and 9 have no name in their enumerations. Their lines are left out of the text altogether
    // rather than written with a number.
    st->settings.UseDTRtoKey[2] = 7;
    st->settings.DVKCallExchMode = 9;
    std::string text = SettingsText(*st, BuildProfile::Current());
    EXPECT_TRUE(HasLine(text, "UseDTRtoKey(1)=F9"));
    EXPECT_EQ(text.find("UseDTRtoKey(2)"), std::string::npos);
    EXPECT_EQ(text.find("DVKCallExchMode"), std::string::npos);

    std::vector<std::string> problems;
    auto back = Read(Lines({"[DVK Settings]", "DVKCallExchMode=Mixed"}), problems);
    // An unknown name was read as code 1, so the save writes AlwaysNormal and the word from the
    // file is lost; the report below is the operator's notice of that.
    EXPECT_TRUE(HasLine(SettingsText(*back, BuildProfile::Current()), "DVKCallExchMode=AlwaysNormal"));
    EXPECT_EQ(problems.size(), 1u);  // the name the file held is not written back without a word
}

// The flag is held as text, not as a Boolean. Reading keeps "true" as it is, but anything other
// than the exact word True counts as False when written.
TEST(SettingsFile, IsGMTFlagKeepsItsTextButIsWrittenTrueOnlyForTrue) {
    std::vector<std::string> problems;
    auto st = Read(Lines({"[Preferences]", "IsGMTFlag=true"}), problems);
    EXPECT_EQ(st->settings.IsGMTFlag, "true");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Line 2 \"IsGMTFlag=true\": a switch is True or False; False is used.");
    EXPECT_TRUE(HasLine(SettingsText(*st, BuildProfile::Current()), "IsGMTFlag=False"));
    st->settings.IsGMTFlag = "True";
    EXPECT_TRUE(HasLine(SettingsText(*st, BuildProfile::Current()), "IsGMTFlag=True"));
}

// Blanks are cut from some text keys on writing and not from others; the state itself is set
// directly here, so the reader has no chance to trim first.
TEST(SettingsFile, TrimmedKeysAreWrittenWithoutOuterBlanks) {
    auto st = MakeProgramState();
    st->settings.CWSpeedIncrement = " 2 ";
    st->settings.TimingMethod = " Math";
    st->settings.AudioPath = "/wav/ ";
    st->settings.TimeCorrection = " 5";  // not a trimmed key
    std::string text = SettingsText(*st, BuildProfile::Current());
    EXPECT_TRUE(HasLine(text, "CWSpeedIncrement=2"));
    EXPECT_TRUE(HasLine(text, "TimingMethod=Math"));
    EXPECT_TRUE(HasLine(text, "AudioPath=/wav/"));
    EXPECT_TRUE(HasLine(text, "TimeCorrection= 5"));
}

// ---------------------------------------------------------------------------------------------------
// Weight

TEST(SettingsFile, AStoredWeightSurvivesSavesUntilTheWeightIsSetThisRun) {
    // The stored weight is held as text beside the number in use, keyer.Weight, which stays 0
    // after reading.
    auto st = Read(Lines({"[Preferences]", "Weight=3.5"}));
    EXPECT_EQ(st->settings.WeightText, "3.5");
    EXPECT_EQ(st->keyer.Weight, 0);
    EXPECT_TRUE(HasLine(SettingsText(*st, BuildProfile::Current()), "Weight=3.5"));

    // A phone-only log sets the uncalibrated stand-in; the operator's weight is still the one to keep.
    st->keyer.Weight = 3.0f;
    // The number in use has changed, but WeightSet is still false, so the stored text is what gets
    // written.
    EXPECT_TRUE(HasLine(SettingsText(*st, BuildProfile::Current()), "Weight=3.5"));

    // The CW calibration (or the preferences dialog) sets the weight in use: from now on it is written.
    st->keyer.Weight = 2.75f;
    // From here the writer takes keyer.Weight instead of the stored text.
    st->keyer.WeightSet = true;
    EXPECT_TRUE(HasLine(SettingsText(*st, BuildProfile::Current()), "Weight=2.75"));
}

// ---------------------------------------------------------------------------------------------------
// Profiles

TEST(SettingsFile, UnnamedProfilesAreNamedWithTheFirstFreeNumber) {
    // All four profiles start without a name, so they are numbered in turn and the return value
    // says that something was changed.
    auto st = MakeProgramState();
    EXPECT_TRUE(CompleteProfileNames(*st));
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(st->settings.UserProfile[p].ProfileName.RTrimmed(), "Custom Profile " + std::to_string(p));

    // Profile 2 already holds number 1. Profile 1 therefore gets 2, the first number no profile
    // uses, and profiles 3 and 4 get 3 and 4; a number need not match the profile's place.
    auto st2 = MakeProgramState();
    st2->settings.UserProfile[2].ProfileName = "Custom Profile 1";
    EXPECT_TRUE(CompleteProfileNames(*st2));
    EXPECT_EQ(st2->settings.UserProfile[1].ProfileName.RTrimmed(), "Custom Profile 2");
    EXPECT_EQ(st2->settings.UserProfile[3].ProfileName.RTrimmed(), "Custom Profile 3");
    EXPECT_EQ(st2->settings.UserProfile[4].ProfileName.RTrimmed(), "Custom Profile 4");
    // Nothing is left to name, so the second call returns false. LoadSettings can rely on this to
    // rewrite the file once and not at each start.
    EXPECT_FALSE(CompleteProfileNames(*st2));
}

TEST(SettingsFile, TheCurrentProfileNameComesFromTheProfileInUse) {
    auto st = MakeProgramState();
    for (int p = 1; p <= 4; ++p) st->settings.UserProfile[p].ProfileName = "P" + std::to_string(p);
    // A value that must not appear in the text: the writer looks up the name of the profile in use
    // instead.
    st->settings.CurrentUserProfileName = "not written";
    std::string text = SettingsText(*st, BuildProfile::Current());
    EXPECT_NE(
        text.find("[User Profile 1]\r\nCurrentUserProfileName=P1\r\n\r\nUserProfile.ProfileName=P1\r\n"),
        std::string::npos);
    EXPECT_EQ(st->win.CurrentUserProfile, 1);

    // Choosing another profile changes the name that is written without touching
    // CurrentUserProfileName in the settings.
    st->win.CurrentUserProfile = 3;
    EXPECT_TRUE(HasLine(SettingsText(*st, BuildProfile::Current()), "CurrentUserProfileName=P3"));
    EXPECT_EQ(text.find("[User Profile 2]\r\nCurrentUserProfileName"), std::string::npos);
}

// Callsign holds 12 characters, so Q1ABCDEFGHIJ is what remains and what a save writes. The
// unknown key UserProfile.Nickname is passed over without a complaint, and the current profile's
// name is accepted in any profile section, here the third.
TEST(SettingsFile, AProfileFieldLongerThanItsWidthIsCutAndWrittenCut) {
    auto st =
        Read(Lines({"[User Profile 3]", "UserProfile.Callsign=Q1ABCDEFGHIJKLMNOP", "UserProfile.Rig=  K3  ",
                    "CurrentUserProfileName=Contest", "UserProfile.Nickname=x"}));
    std::string text = SettingsText(*st, BuildProfile::Current());
    EXPECT_TRUE(HasLine(text, "UserProfile.Callsign=Q1ABCDEFGHIJ"));
    EXPECT_TRUE(HasLine(text, "UserProfile.Rig=K3"));
    EXPECT_EQ(st->settings.CurrentUserProfileName, "Contest");
}

// There is one report for the whole section, not one per line. The current profile's name does not
// belong to a single profile, so it is still taken from here.
TEST(SettingsFile, ProfileSectionsPastTheFourthAreReportedAndUnused) {
    std::vector<std::string> problems;
    auto st =
        Read(Lines({"[User Profile 5]", "UserProfile.ProfileName=Fifth", "CurrentUserProfileName=Fifth"}),
             problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("only four user profiles"), std::string::npos);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(st->settings.UserProfile[p].ProfileName.Trimmed(), "");
    EXPECT_EQ(st->settings.CurrentUserProfileName, "Fifth");
}

// ---------------------------------------------------------------------------------------------------
// Windows

TEST(SettingsFile, WindowLinesHoldTopBeforeLeftAndReadBackAsWritten) {
    // The line gives name, state, top, left, height, width, while the record is initialised with
    // left before top. Mixing up the two orders would swap the coordinates.
    WindowInformation w;
    ASSERT_TRUE(ReadWindowLine("VIEWMULT  NORMAL   120 -450 3000 5600", w));
    EXPECT_EQ(w.WindowName.Trimmed(), "VIEWMULT");
    EXPECT_EQ(w.WindowState.Trimmed(), "NORMAL");
    EXPECT_EQ(w.Top, 120);
    EXPECT_EQ(w.Left, -450);
    EXPECT_EQ(w.Height, 3000);
    EXPECT_EQ(w.Width, 5600);
    // Runs of blanks between the fields are accepted on reading and written as one.
    EXPECT_EQ(WindowLine(w), "VIEWMULT NORMAL 120 -450 3000 5600");

    // The name is cut to 20 characters and the state to 6. Fractions round half to even, so 1.5
    // and 2.5 both become 2.
    WindowInformation cut;
    ASSERT_TRUE(ReadWindowLine("AVERYLONGWINDOWNAMEOFMORETHAN20 MINIMIZED 1.5 2.5 3 4", cut));
    EXPECT_EQ(cut.WindowName.Str(), "AVERYLONGWINDOWNAMEO");
    EXPECT_EQ(cut.WindowState.Str(), "MINIMI");
    EXPECT_EQ(cut.Top, 2);
    EXPECT_EQ(cut.Left, 2);
}

// Two different faults are refused: the third line has four fields instead of six, and the fifth
// has a width that does not fit 16 bits. An empty line is no fault; it only uses up the place of
// window 4.
TEST(SettingsFile, AWindowLineWithoutSixFieldsLeavesTheWindowAndIsReported) {
    auto st = MakeProgramState();
    st->settings.WindowInfo(5, 3) = WindowInformation{"QSOSTATS", "NORMAL", 1, 2, 3, 4};
    std::vector<std::string> problems;
    ReadSettingsText(*st,
                     Lines({"[Window Information - 05]", "A B 1 2 3 4", "B B 1 2 3 4", "QSOSTATS NORMAL 9 9",
                            "", "E E 5 5 5 99999"}),
                     kFolder, BuildProfile::Current(), problems);
    // A refused line falls back to its window's delivered line, and the message names the window.
    EXPECT_EQ(st->settings.WindowInfo(5, 3), (WindowInformation{"QSOSTATS", "NORMAL", 0, 6600, 3600, 6600}));
    EXPECT_EQ(st->settings.WindowInfo(5, 4), WindowInformation{});  // the blank line is window 4
    EXPECT_EQ(st->settings.WindowInfo(5, 5), (WindowInformation{"AUDIO", "NORMAL", 9600, 10200, 4200, 6000}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("the QSO Stats window takes its delivered place"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("the DVK window takes its delivered place"), std::string::npos) << problems[1];
    // The operator is told the window's name, not its position in the section.
    EXPECT_EQ(problems[0].find("window 3"), std::string::npos);

    // A record without a name or state still writes a line of six fields.
    EXPECT_EQ(WindowLine(WindowInformation{}), "- - 0 0 0 0");
    WindowInformation w;
    EXPECT_TRUE(ReadWindowLine(WindowLine(WindowInformation{}), w));
}

// A line refused for a number out of range gives way to the window's delivered line: it is written back
// whole, the partial-check window keeps its name (so that it still comes up), and a refused PARTIAL line
// leaves the partial-check windows of the other contests where they were when the places are captured.
TEST(SettingsFile, ARefusedWindowLineIsSavedAsTheDeliveredLine) {
    // The old values for contest 3's multiplier window must vanish, while the WPX partial window
    // is there to show whether another contest is disturbed.
    auto st = MakeProgramState();
    st->settings.WindowInfo(CQWW, ViewMultWindow) = WindowInformation{"OLD", "OLD", 20, 10, 30, 40};
    st->settings.WindowInfo(WPX, PartialWindow) = WindowInformation{"PARTIAL", "CLOSED", 11, 22, 33, 44};
    std::vector<std::string> problems;
    ReadSettingsText(*st,
                     Lines({"[Window Information - 03]", "LOGFORM NORMAL 0 0 6600 9600",
                            "VIEWMULT NORMAL 0 99999 6600 6000", "QSOSTATS NORMAL 6600 0 3600 6600",
                            "VIEWMAC NORMAL 10200 0 4200 9600", "AUDIO NORMAL 10200 9600 4200 6000",
                            "MVCTY NORMAL 0 15600 3300 4200", "VIEWZNCTY NORMAL 3300 15600 6400 6700",
                            "PARTIAL CLOSED 6600 6600 -40000 9000"}),
                     kFolder, BuildProfile::Current(), problems);
    ASSERT_EQ(problems.size(), 2u);
    // Left was 99999, out of range, so the whole line is replaced, not that one number. The record
    // shows left 9600 before top 0; the saved line below shows them the other way round.
    EXPECT_EQ(st->settings.WindowInfo(CQWW, ViewMultWindow), (WindowInformation{"VIEWMULT", "NORMAL", 9600, 0, 6600, 6000}));
    // The height of -40000 is below -32768. The delivered line also brings back the name PARTIAL,
    // which the capture below depends on.
    EXPECT_EQ(st->settings.WindowInfo(CQWW, PartialWindow), (WindowInformation{"PARTIAL", "CLOSED", 6600, 6600, 3600, 9000}));
    EXPECT_NE(problems[0].find("the multiplier window takes its delivered place"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("the partial-check window takes its delivered place"), std::string::npos) << problems[1];
    const std::string text = SettingsText(*st, BuildProfile::Current());
    EXPECT_NE(text.find("\r\nLOGFORM NORMAL 0 0 6600 9600\r\nVIEWMULT NORMAL 0 9600 6600 6000\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nVIEWZNCTY NORMAL 3300 15600 6400 6700\r\nPARTIAL CLOSED 6600 6600 3600 9000\r\n"), std::string::npos);

    st->contest.ContestType = CQWW;
    RecordingWindows windows;
    windows.geometry[PartialWindow] = {100, 200, 300, 400};
    // Because the name PARTIAL is in place, the capture updates this contest's window alone and
    // does not fall back to setting defaults everywhere.
    CaptureWindowGeometry(*st, windows);
    EXPECT_EQ(st->settings.WindowInfo(CQWW, PartialWindow), (WindowInformation{"PARTIAL", "CLOSED", 100, 200, 300, 400}));
    EXPECT_EQ(st->settings.WindowInfo(WPX, PartialWindow), (WindowInformation{"PARTIAL", "CLOSED", 11, 22, 33, 44}));
}

// Every window line of the delivered settings files refused: each window falls back to the line the
// delivered file gives it, in every contest's section, in both builds.
TEST(SettingsFile, RefusedWindowLinesFallBackToTheDeliveredFilesLines) {
    // Both builds are run because each has its own delivered file.
    for (const BuildProfile* build : {&BuildProfile::Current(), &BuildProfile::Older()}) {
        SCOPED_TRACE(build->SettingsFileName);
        const std::string delivered = test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/" + build->SettingsFileName);
        std::string refused;
        bool inWindows = false;
        // Walks through the text line by line and keeps each line's own ending; the last line may
        // have none.
        std::size_t at = 0;
        while (at < delivered.size()) {
            std::size_t end = delivered.find('\n', at);
            end = end == std::string::npos ? delivered.size() : end + 1;
            const std::string line = delivered.substr(at, end - at);
            at = end;
            const std::string trimmed = TrimBlanks(line.substr(0, line.find_first_of("\r\n")));
            // Any header switches the flag, so lines after the window section of one contest are
            // left alone until the next window section begins.
            if (!trimmed.empty() && trimmed[0] == '[') inWindows = trimmed.rfind("[Window Information", 0) == 0;
            // "X Y 1 2" has four fields, so it must be refused. Empty lines are copied as they
            // are, because replacing one would add an item and shift the positions.
            refused += inWindows && !trimmed.empty() && trimmed[0] != '[' ? "X Y 1 2\r\n" : line;
        }
        // One state reads the untouched file and the other the spoilt one. Apart from the
        // complaints they must end with the same windows.
        auto want = MakeProgramState();
        auto got = MakeProgramState();
        std::vector<std::string> wantProblems, gotProblems;
        ReadSettingsText(*want, delivered, kFolder, *build, wantProblems);
        ReadSettingsText(*got, refused, kFolder, *build, gotProblems);
        ASSERT_TRUE(wantProblems.empty()) << wantProblems[0];
        // One complaint for each window line of each of the 13 contests, so no line was skipped
        // and none slipped through.
        EXPECT_EQ(gotProblems.size(), 13u * SavedWindowCount);
        for (int c = 1; c <= 13; ++c)
            for (int w = 1; w <= SavedWindowCount; ++w)
                EXPECT_EQ(WindowLine(got->settings.WindowInfo(c, w)), WindowLine(want->settings.WindowInfo(c, w)))
                    << "contest " << c << ", window " << w;
    }
}

// Capturing replaces the four numbers with what the screen says and keeps the name and state
// texts.
TEST(SettingsFile, CaptureTakesTheCurrentContestsWindowsAndLeavesNamesAndStates) {
    auto st = MakeProgramState();
    st->contest.ContestType = CQWW;
    for (int w = 1; w <= 8; ++w)
        st->settings.WindowInfo(CQWW, w) = WindowInformation{"W" + std::to_string(w), "ICONIC", 1, 1, 1, 1};
    // A blank in front of the name does not count: the window is still recognised as the
    // partial-check window and is asked for its place.
    st->settings.WindowInfo(CQWW, PartialWindow).WindowName = " PARTIAL";
    st->settings.WindowInfo(WPX, 1) = WindowInformation{"OTHER", "NORMAL", 7, 7, 7, 7};
    RecordingWindows windows;
    // Each window gets numbers of its own, so a mix-up between windows or between the four values
    // would show.
    for (int w = 1; w <= 8; ++w) windows.geometry[w] = {100.0 * w + 0.5, -30.0 * w, 2000.5 + w, 5000.0 + w};
    // Values far outside 16 bits must stop at -32768 or 32767; a plain conversion could wrap round
    // to the other side of the screen.
    windows.geometry[ViewZnCtyWindow] = {-40000, 40000, 1e9, -1e9};

    CaptureWindowGeometry(*st, windows);
    EXPECT_EQ(windows.asked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const WindowInformation& main = st->settings.WindowInfo(CQWW, LogFormWindow);
    EXPECT_EQ(main.Left, 100);  // 100.5: a half to the even neighbour
    EXPECT_EQ(main.Top, -30);
    EXPECT_EQ(main.Height, 2002);  // 2001.5
    EXPECT_EQ(main.Width, 5001);
    EXPECT_EQ(main.WindowName.Trimmed(), "W1");
    EXPECT_EQ(main.WindowState.Trimmed(), "ICONIC");
    const WindowInformation& far = st->settings.WindowInfo(CQWW, ViewZnCtyWindow);
    EXPECT_EQ(far.Left, -32768);
    EXPECT_EQ(far.Top, 32767);
    EXPECT_EQ(far.Height, 32767);
    EXPECT_EQ(far.Width, -32768);
    // 100 * 8 + 0.5 is 800.5, and the half goes to the even 800.
    EXPECT_EQ(st->settings.WindowInfo(CQWW, PartialWindow).Left, 800);
    EXPECT_EQ(st->settings.WindowInfo(WPX, 1), (WindowInformation{"OTHER", "NORMAL", 7, 7, 7, 7}));
}

TEST(SettingsFile, CaptureGivesThePartialWindowItsDefaultPlaceInEveryContestWhenTheFileLacksIt) {
    // The partial window's line has another name, so this file counts as having no partial-check
    // window.
    auto st = MakeProgramState();
    st->contest.ContestType = Sprint;
    st->settings.WindowInfo(Sprint, PartialWindow) = WindowInformation{"OLDNAME", "NORMAL", 1, 2, 3, 4};
    RecordingWindows windows;
    windows.geometry[LogFormWindow] = {10, 20, 30, 40};
    CaptureWindowGeometry(*st, windows);
    // The partial window is not asked: its place comes from the default, not from the screen.
    EXPECT_EQ(windows.asked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // The default goes to all contests, the current one included, where it replaces OLDNAME and
    // its numbers.
    for (int c = 1; c <= ContestCount; ++c)
        EXPECT_EQ(st->settings.WindowInfo(c, PartialWindow),
                  (WindowInformation{"PARTIAL", "CLOSED", 6000, 2000, 3000, 5900}))
            << c;
    EXPECT_EQ(st->settings.WindowInfo(Sprint, LogFormWindow), (WindowInformation{"", "", 10, 20, 30, 40}));
}

TEST(SettingsFile, NoCaptureBeforeTheFirstLogOfTheRun) {
    // No contest type is set here. It selects the section to write to, so without one there is
    // nowhere to put the windows, and the source is not even asked.
    auto st = MakeProgramState();
    RecordingWindows windows;
    CaptureWindowGeometry(*st, windows);
    EXPECT_TRUE(windows.asked.empty());
    EXPECT_EQ(st->settings.WindowInfo(1, PartialWindow), WindowInformation{});
}

// ---------------------------------------------------------------------------------------------------
// The older build's file

TEST(SettingsFile, TheOlderBuildsKeysDifferAsItsFileDoes) {
    // One state written by both builds: the differences below come from the build profile alone.
    auto st = MakeProgramState();
    st->settings.WinkeyActivated = true;
    st->settings.K3MsgLengthAdjustment = 250;
    st->settings.CWSendbyWinkey = true;
    std::string older = SettingsText(*st, BuildProfile::Older());
    std::string current = SettingsText(*st, BuildProfile::Current());

    // The older file has this key in [Preferences]. The current one keeps it among the message
    // lengths and with a blank before the "=".
    EXPECT_NE(older.find("Key2Mapping=\r\nK3MsgLengthAdjustment=250\r\n\r\nSCPEnabled"), std::string::npos);
    EXPECT_NE(older.find("[Winkey Settings]\r\nWinkeyActivated=True\r\nWinkeyComPort="), std::string::npos);
    // Each name is searched for in the whole older text, so neither the key nor its section may
    // appear in any form.
    for (const char* absent :
         {"CWSendbyWinkey", "SSBPTTByWinkey", "IcomDVKComPort", "[DVK Icom-K3 Msg Lengths]", "IcomMsgLength"})
        EXPECT_EQ(older.find(absent), std::string::npos) << absent;

    EXPECT_EQ(current.find("WinkeyActivated"), std::string::npos);
    EXPECT_TRUE(HasLine(current, "CWSendbyWinkey=True"));
    EXPECT_TRUE(HasLine(current, "K3MsgLengthAdjustment =250"));
    EXPECT_NE(current.find("Key2Mapping=\r\n\r\nSCPEnabled"), std::string::npos);
}

TEST(SettingsFile, EachBuildReadsOnlyItsOwnKeys) {
    // The text holds keys of both builds at once. K3MsgLengthAdjustment stands under
    // [Preferences], where only the older build looks for it.
    const std::string text = Lines({"[Preferences]", "CWSendbyWinkey=True", "K3MsgLengthAdjustment=300",
                                    "[Winkey Settings]", "WinkeyActivated=True", "[DVK Icom-K3 Msg Lengths]",
                                    "K3MsgLength(1,2) =1800", "YourCall=Q1X"});
    std::vector<std::string> problems;
    auto older = Read(text, problems, BuildProfile::Older());
    ASSERT_EQ(problems.size(), 1u);  // the header it does not know is a line without "=" there
    EXPECT_NE(problems[0].find("[DVK Icom-K3 Msg Lengths]"), std::string::npos);
    EXPECT_FALSE(older->settings.CWSendbyWinkey);
    EXPECT_EQ(older->settings.K3MsgLengthAdjustment, 300);
    EXPECT_TRUE(older->settings.WinkeyActivated);
    // The section is unknown there, so its lines fall into [Winkey Settings], which has no such keys.
    EXPECT_EQ(older->settings.K3MsgLength(1, 2), 0);
    EXPECT_EQ(older->settings.YourCall, "");

    // The short form of Read also checks that the older build's keys raise no complaint here; they
    // are simply not taken.
    auto current = Read(text, BuildProfile::Current());
    EXPECT_TRUE(current->settings.CWSendbyWinkey);
    EXPECT_EQ(current->settings.K3MsgLengthAdjustment, 0);
    EXPECT_FALSE(current->settings.WinkeyActivated);
    EXPECT_EQ(current->settings.K3MsgLength(1, 2), 1800);
}

// ---------------------------------------------------------------------------------------------------
// Loading and saving through the file system

class SettingsFileOnDisk : public ::testing::Test {
  protected:
    // A new folder for each test, so the count of entries tells whether a save left anything
    // behind.
    test::TempDir dir;
    FakePlatform platform;
    PosixFileWriter writer;
    // Declared after platform and writer because it is built from them, and members are
    // constructed in the order of their declaration. The null means there is no window source; a
    // test that captures windows sets one itself.
    SettingsIo io{platform.prompt, writer, nullptr};

    std::string Folder() const { return dir.Path().string(); }
    std::string PathOf(const BuildProfile& b) const { return SettingsPath(Folder(), b); }
    // directory_iterator promises no order, so callers compare the number of entries or sort the
    // names first.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(e.path().filename());
        return names;
    }
};

// Loading must raise no complaint, name no profile and write nothing. The save that follows may
// change one line of the file, the log folder.
TEST_F(SettingsFileOnDisk, TheDeliveredFilesLoadAndSaveBackUnchanged) {
    for (const BuildProfile* build : {&BuildProfile::Current(), &BuildProfile::Older()}) {
        const std::string delivered = DeliveredFile(*build);
        test::WriteFileBytes(PathOf(*build), delivered);
        auto st = MakeProgramState();
        SettingsLoadResult loaded = LoadSettings(*st, Folder(), *build, io);
        ASSERT_TRUE(loaded.io) << loaded.io.error.Describe();
        EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
        EXPECT_FALSE(loaded.profilesNamed);
        EXPECT_TRUE(platform.prompt.shown.empty());
        EXPECT_EQ(test::ReadFileBytes(PathOf(*build)), delivered) << "loading alone writes nothing";

        // The second argument is false, so window places are not captured and stay as they were
        // read.
        ASSERT_TRUE(SaveSettings(*st, false, Folder(), *build, io));
        // The delivered file leaves the log folder empty, which the reader turns into the program's folder.
        std::string expected = delivered;
        // The line breaks on both sides make sure that the whole line, with its empty value, is
        // matched.
        const std::string empty = "\r\nOpenFilePath=\r\n";
        ASSERT_NE(expected.find(empty), std::string::npos);
        expected.replace(expected.find(empty), empty.size(), "\r\nOpenFilePath=" + Folder() + "/\r\n");
        EXPECT_EQ(test::ReadFileBytes(PathOf(*build)), expected) << build->SettingsFileName;

        // From then on a load and a save give back the very same bytes.
        auto again = MakeProgramState();
        ASSERT_TRUE(LoadSettings(*again, Folder(), *build, io).io);
        ASSERT_TRUE(SaveSettings(*again, false, Folder(), *build, io));
        EXPECT_EQ(test::ReadFileBytes(PathOf(*build)), expected);
    }
}

TEST_F(SettingsFileOnDisk, EveryFormOfTheFileSurvivesALoadAndASaveByteForByte) {
    // The delivered file with the rarer forms put in: singles below 1, a negative window, empty
    // messages 10-12 and display forms, switches in both forms, a hexadecimal address.
    std::string text = DeliveredFile(BuildProfile::Current());
    // Replaces one whole line. The match begins with the CRLF of the line before, which the + 2
    // steps over. A failed ASSERT leaves this lambda only, not the test.
    auto put = [&](const std::string& from, const std::string& to) {
        auto at = text.find("\r\n" + from + "\r\n");
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at + 2, from.size(), to);
    };
    // Numbers below 1 are written without a leading zero, .5 and -.25, so the writer has to
    // produce that form to match byte for byte.
    put("StationLatitude=39.5", "StationLatitude=.5");
    put("StationLongitude=-98.5", "StationLongitude=-.25");
    put("OpenFilePath=", "OpenFilePath=/home/op/logs/");
    put("RecentFile1=", "RecentFile1=/home/op/logs/cqww 2024.ZOB");
    put("Radio1ComActivated = False", "Radio1ComActivated=True");
    put("Radio(2).DTRHigh = False", "Radio(2).DTRHigh=True");
    put("UseDTRtoKey(2)=None", "UseDTRtoKey(2)=DVKMicSwitch");
    put("Weight=3", "Weight=3.25");
    put("TimeCorrection=0", "TimeCorrection=-5");
    put("CWCallCorrectEnabled=True", "CWCallCorrectEnabled=False");
    const std::string contest3 = "[CW Macros - 03]\r\n";
    auto m = text.find(contest3);
    ASSERT_NE(m, std::string::npos);
    // Starting at the header, ten line ends lead past the header and messages 1 to 9. Three more
    // lead past messages 10 to 12.
    auto m10 = m;
    for (int i = 0; i < 10; ++i) m10 = text.find("\r\n", m10) + 2;  // start of message 10
    auto m13 = m10;
    for (int i = 0; i < 3; ++i) m13 = text.find("\r\n", m13) + 2;
    text.replace(m10, m13 - m10, "\r\n@ 5NN ZN\r\n\r\n");  // messages 10 and 12 empty
    // 32 is the length of the header with its CRLF, so the position is the start of display form
    // 1. Only its text is removed; its line end stays and keeps form 2 in second place.
    auto labels = text.find("[CW Macros Display Forms - 07]\r\n") + 32;
    text.replace(labels, text.find("\r\n", labels) - labels, "");  // display form 1 empty
    put("LOGFORM NORMAL 0 0 6600 9600", "LOGFORM MAXIMI -60 -120 16320 28920");

    test::WriteFileBytes(PathOf(BuildProfile::Current()), text);
    auto st = MakeProgramState();
    ASSERT_TRUE(LoadSettings(*st, Folder(), BuildProfile::Current(), io).io);
    // The spot checks show that the rare forms were understood. The byte comparison alone could
    // not tell a value that was read from one passed through as text.
    EXPECT_EQ(st->settings.StationLatitude, 0.5f);
    EXPECT_EQ(st->settings.CWMacros(3, 10), "");
    EXPECT_EQ(st->settings.CWMacros(3, 11), "@ 5NN ZN");
    EXPECT_EQ(st->settings.CWMacroLabels(7, 1), "");
    EXPECT_EQ(st->settings.CWMacroLabels(7, 2), "Exchange");
    ASSERT_TRUE(SaveSettings(*st, false, Folder(), BuildProfile::Current(), io));
    EXPECT_EQ(test::ReadFileBytes(PathOf(BuildProfile::Current())), text);
}

// A copy of the program killed while it saved its settings left its temporary file beside them: the
// next start removes it. The temporary files of a copy still running (the parent of this test, this
// test itself) stay for it, and so do files of other names.
TEST_F(SettingsFileOnDisk, TheNextStartRemovesTheTemporaryFileOfACopyKilledWhileItSaved) {
    const BuildProfile& build = BuildProfile::Current();
    test::WriteFileBytes(PathOf(build), DeliveredFile(build));
    // The child ends at once and is there only to supply a process id that really existed. _exit
    // skips the exit handlers and buffers copied from the parent.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Waiting is needed: until the parent collects it, an ended child still holds its process id
    // and could pass for a running program.
    waitpid(child, nullptr, 0);  // a process id that has ended
    const std::string name = std::filesystem::path(PathOf(build)).filename();
    // The form of a temporary file's name: the settings file's name, ".tmp", the process id, a
    // dash and the number of the attempt.
    const auto tmp = [&](long pid, int attempt) { return name + ".tmp" + std::to_string(pid) + "-" + std::to_string(attempt); };
    // These must stay: two whose processes are running, one without a numeric id, one without an
    // attempt number, and one that belongs to the other build's settings file, whose name is made
    // by swapping the front part.
    const std::vector<std::string> kept = {tmp(getppid(), 0), tmp(getpid(), 3), name + ".tmpx-1", name + ".tmp12",
                                           "zobwin127.ini" + tmp(child, 0).substr(name.size())};
    for (const std::string& f : kept) test::WriteFileBytes(Folder() + "/" + f, "half");
    // Two leftovers of the ended process, one broken off in mid-word and one still empty, with
    // different attempt numbers; both must go.
    test::WriteFileBytes(Folder() + "/" + tmp(child, 0), "[Gen");
    test::WriteFileBytes(Folder() + "/" + tmp(child, 1), "");
    auto st = MakeProgramState();
    ASSERT_TRUE(LoadSettings(*st, Folder(), build, io).io);
    std::vector<std::string> expected = kept;
    // The settings file itself has to survive the clearing as well.
    expected.push_back(name);
    std::vector<std::string> left = FolderEntries();
    std::sort(expected.begin(), expected.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, expected);
}

TEST_F(SettingsFileOnDisk, TheDeliveredFilesAreUsefulAsTheyStand) {
    for (const BuildProfile* build : {&BuildProfile::Current(), &BuildProfile::Older()}) {
        const std::string text = DeliveredFile(*build);
        // Checked at the byte level, because the reader accepts a lone LF and would not reveal
        // one.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a line ends in LF alone at byte " << i;
            }
        std::vector<std::string> problems;
        auto st = Read(text, problems, *build);
        ASSERT_TRUE(problems.empty()) << problems.front();
        const SettingsData& s = st->settings;
        for (int t = 1; t <= RadioTypeCount; ++t) {
            const RadioSettings& r = s.RadioDefaultSettings[t];
            // The names are counted from 0 and the table from 1, hence the t - 1.
            EXPECT_EQ(r.Name, RadioTypeNames[static_cast<std::size_t>(t - 1)]) << t;
            // The operator's own radio table starts as a copy of the default one.
            EXPECT_EQ(s.RadioUserSettings[t], r) << t;
            EXPECT_TRUE(r.BaudRate == 4800 || r.BaudRate == 9600 || r.BaudRate == 19200) << r.Name;
            EXPECT_EQ(r.WordLen, 8) << r.Name;
            // An address must be there exactly when the name begins with Icom; both sides of the
            // comparison are true for the other makes.
            EXPECT_EQ(r.Address.empty(), r.Name.rfind("Icom", 0) != 0) << r.Name;
        }
        for (int c = 1; c <= ContestCount; ++c) {
            for (int k = 1; k <= MessageCount; ++k) {
                const std::string& msg = s.CWMacros(c, k);
                // A prefixed message needs text after its prefix too, since the prefix alone would
                // make the line non-empty while sending nothing.
                if (k <= PrefixedMessageCount) {
                    EXPECT_EQ(msg.rfind("[RADIO0][PLAY", 0), 0u) << c << "/" << k;
                    EXPECT_FALSE(MessageBody(msg).empty()) << c << "/" << k;
                } else {
                    EXPECT_FALSE(msg.empty()) << c << "/" << k;
                }
            }
            EXPECT_NE(MessageBody(s.CWMacros(c, 1)).find("$"), std::string::npos)
                << "the CQ names the station";
            for (int k = 1; k <= MessageLabelCount; ++k)
                EXPECT_FALSE(s.CWMacroLabels(c, k).empty()) << c << "/" << k;
            for (int w = 1; w <= SavedWindowCount; ++w) {
                const WindowInformation& win = s.WindowInfo(c, w);
                // Inside a 1920 x 1080 screen, 15 twips to a pixel.
                EXPECT_GE(win.Left, 0);
                EXPECT_GE(win.Top, 0);
                // 1920 * 15 is 28800 and 1080 * 15 is 16200. The sums are computed as int, so two
                // 16-bit values cannot overflow here.
                EXPECT_LE(win.Left + win.Width, 1920 * 15) << c << "/" << w;
                EXPECT_LE(win.Top + win.Height, 1080 * 15) << c << "/" << w;
                EXPECT_GT(win.Width, 0);
                EXPECT_GT(win.Height, 0);
            }
            EXPECT_EQ(s.WindowInfo(c, PartialWindow).WindowName.Trimmed(), "PARTIAL");
        }
        for (int p = 1; p <= UserProfileCount; ++p)
            EXPECT_FALSE(s.UserProfile[p].ProfileName.Trimmed().empty());
        EXPECT_EQ(s.CurrentUserProfileName, s.UserProfile[1].ProfileName.Trimmed());
        EXPECT_EQ(s.RepeatIntervalCW, 2000);
        EXPECT_EQ(s.TimingMethod, "Winmm");
        EXPECT_EQ(s.WeightText, "3");
        EXPECT_EQ(s.Radio[1].Name, "[none]");
    }
}

// The error goes back in the result, and no prompt appears; what a missing file means is left to
// the caller.
TEST_F(SettingsFileOnDisk, AMissingFileIsReportedToTheCallerAndChangesNothing) {
    auto st = MakeProgramState();
    st->settings.YourCall = "Q1ABC";
    SettingsLoadResult r = LoadSettings(*st, Folder(), BuildProfile::Current(), io);
    EXPECT_FALSE(r.io);
    EXPECT_EQ(r.io.error.errnum, ENOENT);
    EXPECT_EQ(st->settings.YourCall, "Q1ABC");
    EXPECT_TRUE(platform.prompt.shown.empty());
}

TEST_F(SettingsFileOnDisk, ProblemsAreToldOnceAtLoad) {
    // All four profiles have names, so the load has no reason to rewrite the file, and the two bad
    // Winkey lines are the only thing to tell.
    test::WriteFileBytes(
        PathOf(BuildProfile::Current()),
        Lines({"[Winkey Settings]", "WinkeySidetoneFrequency=loud", "WinkeyLeadTime=77777",
               "[User Profile 1]", "UserProfile.ProfileName=Home", "[User Profile 2]",
               "UserProfile.ProfileName=Away", "[User Profile 3]", "UserProfile.ProfileName=3",
               "[User Profile 4]", "UserProfile.ProfileName=4"}));
    // The answer is scripted before the load, because the prompt comes up inside it.
    platform.prompt.Answer(MsgResult::OK);
    auto st = MakeProgramState();
    SettingsLoadResult r = LoadSettings(*st, Folder(), BuildProfile::Current(), io);
    ASSERT_TRUE(r.io);
    EXPECT_EQ(r.problems.size(), 2u);
    // Two problems, one message box: they are gathered first and shown together.
    ASSERT_EQ(platform.prompt.shown.size(), 1u);
    EXPECT_EQ(platform.prompt.shown[0].title, "Settings File");
    EXPECT_NE(platform.prompt.shown[0].text.find("Line 2 \"WinkeySidetoneFrequency=loud\": not a number"),
              std::string::npos);
    EXPECT_NE(platform.prompt.shown[0].text.find("Line 3 \"WinkeyLeadTime=77777\""), std::string::npos);
}

// A voice-keyer header without its "]" over all eleven voice-keyer keys, a radio header without its "[",
// and a poll interval with text after its number, as either build's settings file: every key is read
// where it belongs, each broken line is in the report, and a save loses none of them.
TEST_F(SettingsFileOnDisk, BrokenLinesAreReportedAndASaveLosesNoSetting) {
    // The same bytes serve for both builds, so each complaint must name the same line numbers in
    // either.
    const std::string fixture = test::ReadFileBytes(test::FixturePath("settings/broken-lines.ini"));
    for (const BuildProfile* build : {&BuildProfile::Current(), &BuildProfile::Older()}) {
        SCOPED_TRACE(build->SettingsFileName);
        const std::string path = PathOf(*build);
        test::WriteFileBytes(path, fixture);
        // The prompt is shared by both rounds of the loop; without clearing it, the count of
        // message boxes would include the first build's.
        platform.prompt.shown.clear();
        platform.prompt.Answer(MsgResult::OK);
        auto st = MakeProgramState();
        const SettingsLoadResult r = LoadSettings(*st, Folder(), *build, io);
        ASSERT_TRUE(r.io);
        // The full list in file order, so an extra complaint about a line after a mended header
        // would show as well.
        EXPECT_EQ(
            r.problems,
            (std::vector<std::string>{
                "Line 3 \"[DVK Settings\": a section header lacks its \"]\"; it is read as [DVK Settings].",
                "Line 16 \"Radio Information]\": a section header lacks its \"[\"; it is read as "
                "[Radio Information].",
                "Line 17 \"Radio1ComPollInterval=5x0\": \"x0\" after the number is no part of it; 5 is "
                "used."}));
        ASSERT_EQ(platform.prompt.shown.size(), 1u);
        EXPECT_EQ(platform.prompt.shown[0].title, "Settings File");
        for (const std::string& p : r.problems)
            EXPECT_NE(platform.prompt.shown[0].text.find(p), std::string::npos) << p;

        // Used for the state after the first load and again for the state read from the saved
        // file, so both are held to the same values.
        auto expectRead = [](const ProgramState& s) {
            const SettingsData& d = s.settings;
            EXPECT_EQ(d.YourCall, "Q1ABC");
            EXPECT_EQ(d.AudioPath, "voice");
            EXPECT_TRUE(d.DVKSendMessageEnabled);
            EXPECT_TRUE(d.DVKSendCallEnabled);
            EXPECT_TRUE(d.DVKSendExchEnabled);
            EXPECT_FALSE(d.DVKNormalModeEnabled);
            EXPECT_TRUE(d.DVKFastModeEnabled);
            EXPECT_TRUE(d.DVKMixedModeEnabled);
            EXPECT_EQ(d.DVKCallExchMode, 2);  // MixedMode
            EXPECT_TRUE(d.DVKPrevWkdEnabled);
            EXPECT_TRUE(d.DVKCallMatchEnabled);
            EXPECT_EQ(d.DVKOverlapMsec, 150);
            EXPECT_EQ(d.Radio1ComPollInterval, 5);
            EXPECT_EQ(d.Radio2ComPollInterval, 250);
            EXPECT_EQ(d.RadioSwapDelayMsec, 40);
        };
        expectRead(*st);

        // The save writes what was read; the next start reads it back whole, without a word.
        ASSERT_TRUE(SaveSettings(*st, false, Folder(), *build, io));
        // The header is written with both brackets and the poll interval as a plain 5, so the
        // broken lines are mended by the save.
        const std::string saved = test::ReadFileBytes(path);
        for (const char* line :
             {"[DVK Settings]", "DVKSendCallEnabled=True", "DVKOverlapMsec=150", "DVKCallExchMode=MixedMode",
              "Radio1ComPollInterval=5", "Radio2ComPollInterval=250"})
            EXPECT_TRUE(HasLine(saved, line)) << line;
        auto again = MakeProgramState();
        const SettingsLoadResult back = LoadSettings(*again, Folder(), *build, io);
        EXPECT_TRUE(back.problems.empty()) << back.problems.front();
        expectRead(*again);
    }
}

TEST_F(SettingsFileOnDisk, NamingUnnamedProfilesRewritesTheFileOnce) {
    // The file has no profile section at all, so all four profiles are nameless after reading.
    test::WriteFileBytes(PathOf(BuildProfile::Current()), Lines({"[Preferences]", "YourCall=Q1ABC"}));
    auto st = MakeProgramState();
    SettingsLoadResult r = LoadSettings(*st, Folder(), BuildProfile::Current(), io);
    ASSERT_TRUE(r.io);
    EXPECT_TRUE(r.profilesNamed);
    const std::string written = test::ReadFileBytes(PathOf(BuildProfile::Current()));
    // The load itself wrote the file. It holds the full standard layout, not the two lines from
    // before with names added.
    EXPECT_EQ(written, SettingsText(*st, BuildProfile::Current()));
    for (int p = 1; p <= 4; ++p)
        EXPECT_TRUE(HasLine(written, "UserProfile.ProfileName=Custom Profile " + std::to_string(p)));
    EXPECT_TRUE(HasLine(written, "YourCall=Q1ABC"));
    EXPECT_EQ(FolderEntries().size(), 1u) << "no temporary file left behind";
}

TEST_F(SettingsFileOnDisk, TheProfileTheFileNamesAsCurrentStaysCurrentThroughASave) {
    // The name given as current belongs to the third profile, although the key stands in the first
    // section, before any of the names are known.
    test::WriteFileBytes(
        PathOf(BuildProfile::Current()),
        Lines({"[User Profile 1]", "CurrentUserProfileName=Field Day", "UserProfile.ProfileName=Home",
               "[User Profile 2]", "UserProfile.ProfileName=Away", "[User Profile 3]",
               "UserProfile.ProfileName=Field Day", "[User Profile 4]", "UserProfile.ProfileName=Club"}));
    auto st = MakeProgramState();
    ASSERT_TRUE(LoadSettings(*st, Folder(), BuildProfile::Current(), io).io);
    // The profile is found by its name. If it stayed at 1, the next save would write Home as the
    // current one.
    EXPECT_EQ(st->win.CurrentUserProfile, 3);
    ASSERT_TRUE(SaveSettings(*st, false, Folder(), BuildProfile::Current(), io));
    EXPECT_TRUE(
        HasLine(test::ReadFileBytes(PathOf(BuildProfile::Current())), "CurrentUserProfileName=Field Day"));
}

TEST_F(SettingsFileOnDisk, ASaveWithCaptureTakesTheWindowsFromTheSource) {
    auto st = MakeProgramState();
    st->contest.ContestType = NAQP;
    RecordingWindows windows;
    windows.geometry[LogFormWindow] = {15, 30, 6000, 9000};
    io.windows = &windows;
    // Having a window source is not enough: without the capture flag it is not asked.
    ASSERT_TRUE(SaveSettings(*st, false, Folder(), BuildProfile::Current(), io));
    EXPECT_TRUE(windows.asked.empty());
    ASSERT_TRUE(SaveSettings(*st, true, Folder(), BuildProfile::Current(), io));
    EXPECT_FALSE(windows.asked.empty());
    const std::string text = test::ReadFileBytes(PathOf(BuildProfile::Current()));
    // Contest 9's first window never had a name or state, so both are dashes. Top 30 comes before
    // left 15, the reverse of the order in the geometry above.
    EXPECT_NE(text.find("[Window Information - 09]\r\n- - 30 15 6000 9000\r\n"), std::string::npos);
    // The settings held no partial-check window, so the capture gave it the default place.
    EXPECT_TRUE(HasLine(text, "PARTIAL CLOSED 2000 6000 3000 5900"));
}

// A save that fails at any point, with Cancel at the prompt, leaves the previous file exactly as it was
// and no temporary file behind, and says once why.
TEST_F(SettingsFileOnDisk, ASaveFailingAtAnyByteLeavesThePreviousFileIntact) {
    // The old content is the delivered file and the new one differs from it, so a partly replaced
    // file could not pass for the old.
    const std::string path = PathOf(BuildProfile::Current());
    const std::string previous = DeliveredFile(BuildProfile::Current());
    test::WriteFileBytes(path, previous);
    auto st = MakeProgramState();
    ASSERT_TRUE(LoadSettings(*st, Folder(), BuildProfile::Current(), io).io);
    st->settings.YourCall = "Q1NEW";
    // The text the save will try to write, computed beforehand to find the places where it is to
    // break off.
    const std::string next = SettingsText(*st, BuildProfile::Current());

    // Every line start and a point inside every line.
    std::vector<std::size_t> cuts = {0};
    // Stops short of the last byte: a cut at the full length would let the save write everything
    // and not fail.
    for (std::size_t i = 0; i + 1 < next.size(); ++i)
        if (next[i] == '\n') cuts.push_back(i + 1);
    // The count is fixed before the loop because the loop adds to the same vector; only pairs of
    // neighbouring line starts are halved.
    for (std::size_t n = cuts.size(), i = 0; i + 1 < n; ++i) cuts.push_back((cuts[i] + cuts[i + 1]) / 2);
    // All but the last byte written: the latest moment at which a write can still fall short.
    cuts.push_back(next.size() - 1);
    for (std::size_t cut : cuts) {
        // A new prompt for each cut, so exactly one message is expected each time; Cancel ends the
        // save instead of trying again.
        FakePlatform p;
        p.prompt.Answer(MsgResult::Cancel);
        FailingFileWriter disk(FailingFileWriter::AfterBytes{cut});
        SettingsIo failing{p.prompt, disk, nullptr};
        IoResult r = SaveSettings(*st, false, Folder(), BuildProfile::Current(), failing);
        ASSERT_FALSE(r) << cut;
        // Proves that the failure came at the intended byte and not earlier for some other reason.
        ASSERT_EQ(disk.bytesWritten, cut);
        ASSERT_EQ(test::ReadFileBytes(path), previous) << "cut at byte " << cut;
        // The settings file is the one entry left, so the partly written temporary file was
        // removed.
        ASSERT_EQ(FolderEntries().size(), 1u) << cut;
        ASSERT_EQ(p.prompt.shown.size(), 1u) << cut;
    }
}

TEST_F(SettingsFileOnDisk, ASaveFailingAtAnyStepLeavesThePreviousFileIntactAndSaysWhy) {
    const std::string path = PathOf(BuildProfile::Current());
    test::WriteFileBytes(path, "previous\r\n");
    using Step = FailingFileWriter::Step;
    struct Case {
        Step step;
        int errnum;
        const char* said;
    };
    // The steps of a save in order: create, write, sync, close, rename. The old file must survive
    // a failure even at the rename, the last of them. EIO and ENOMEDIUM are told in words of the
    // program's own, so the message depends on the error, not on the step.
    const Case cases[] = {
        {Step::Create, EACCES, "Permission denied"},
        {Step::Write, ENOSPC, "No space left on device"},
        {Step::Sync, EIO, "Drive unavailable"},
        {Step::Close, EDQUOT, "Disk quota exceeded"},
        {Step::Rename, EROFS, "Read-only file system"},
        {Step::Write, ENOMEDIUM, "Insert a disk in the drive."},
    };
    for (const auto& c : cases) {
        FakePlatform p;
        p.prompt.Answer(MsgResult::Cancel);
        FailingFileWriter disk(c.step, c.errnum);
        SettingsIo failing{p.prompt, disk, nullptr};
        auto st = MakeProgramState();
        IoResult r = SaveSettings(*st, false, Folder(), BuildProfile::Current(), failing);
        EXPECT_FALSE(r);
        // The error number reaches the caller unchanged, even though cleaning up follows the
        // failure.
        EXPECT_EQ(r.error.errnum, c.errnum);
        EXPECT_EQ(r.error.path, path)
            << "the operator is told about the settings file, not its temporary twin";
        EXPECT_EQ(test::ReadFileBytes(path), "previous\r\n");
        EXPECT_EQ(FolderEntries().size(), 1u);
        ASSERT_EQ(p.prompt.shown.size(), 1u);
        EXPECT_EQ(p.prompt.shown[0].title, "File or Disk Error");
        EXPECT_NE(p.prompt.shown[0].text.find(c.said), std::string::npos) << p.prompt.shown[0].text;
    }
}

// The prompt's Retry writes the whole file again; the operator frees space in between.
class HealingPrompt : public ScriptedPrompt {
  public:
    explicit HealingPrompt(FailingFileWriter& disk) : disk_(disk) {}
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override {
        // The base class records the message before the count is looked at, so this call is
        // already included in shown.
        MsgResult r = ScriptedPrompt::ShowMsgBox(text, buttons, icon, title);
        // The disk stays broken for the first retry and works from the second on, which exercises
        // a retry that fails as well.
        if (shown.size() == 2) disk_.Heal();
        return r;
    }

  private:
    // A reference, so the writer must outlive the prompt.
    FailingFileWriter& disk_;
};

TEST_F(SettingsFileOnDisk, RetryWritesTheWholeFileAgain) {
    // The disk takes 100 bytes and then fails, well before the end of the settings text.
    FailingFileWriter disk(FailingFileWriter::AfterBytes{100});
    HealingPrompt prompt(disk);
    prompt.Answer(MsgResult::Retry);
    prompt.Answer(MsgResult::Retry);
    SettingsIo retrying{prompt, disk, nullptr};
    auto st = MakeProgramState();
    st->settings.YourCall = "Q1ABC";
    ASSERT_TRUE(SaveSettings(*st, false, Folder(), BuildProfile::Current(), retrying));
    // The first try and two retries, each beginning with a new file.
    EXPECT_EQ(disk.creates, 3);
    EXPECT_EQ(prompt.shown.size(), 2u);
    // The content is complete and appears once: a retry does not carry on after the 100 bytes
    // already written.
    EXPECT_EQ(test::ReadFileBytes(PathOf(BuildProfile::Current())),
              SettingsText(*st, BuildProfile::Current()));
    EXPECT_EQ(FolderEntries().size(), 1u);
}

TEST_F(SettingsFileOnDisk, AnIllegalFileNameIsToldOnceAndTheSaveEnds) {
    // A name that cannot be created stays impossible however often it is tried, so the operator
    // gets a plain OK instead of Retry.
    FailingFileWriter disk(FailingFileWriter::Step::Create, ENAMETOOLONG);
    platform.prompt.Answer(MsgResult::OK);
    SettingsIo failing{platform.prompt, disk, nullptr};
    auto st = MakeProgramState();
    EXPECT_FALSE(SaveSettings(*st, false, Folder(), BuildProfile::Current(), failing));
    ASSERT_EQ(platform.prompt.shown.size(), 1u);
    EXPECT_EQ(platform.prompt.shown[0].text, "Illegal file name.");
    // One attempt, and no second one after the answer.
    EXPECT_EQ(disk.creates, 1);
}

TEST_F(SettingsFileOnDisk, ASaveKeepsTheFilesPermissions) {
    const std::string path = PathOf(BuildProfile::Current());
    test::WriteFileBytes(path, "old\r\n");
    // Read and write for the owner alone. The save puts a new file in the old one's place, so
    // these rights have to be carried over, or the settings could become readable to others.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto st = MakeProgramState();
    ASSERT_TRUE(SaveSettings(*st, false, Folder(), BuildProfile::Current(), io));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// ---------------------------------------------------------------------------------------------------
// The radio-and-repeat prefix of messages 1-9

TEST(MessagePrefix, PartsAreReadAndChangedInPlace) {
    // The digit after RADIO and the count after PLAY sit in a prefix of fixed form. Each change
    // returns a new text and leaves the other parts as they were.
    const std::string m = "[RADIO2][PLAY1]CQ TEST $";
    EXPECT_TRUE(HasRadioPlayPrefix(m));
    // The radio is returned as a character, the play count as a number.
    EXPECT_EQ(MessageRadioDigit(m), '2');
    EXPECT_EQ(MessagePlayCount(m), 1);
    EXPECT_EQ(MessageBody(m), "CQ TEST $");
    const std::string six = WithMessagePlayCount(m, 6);
    EXPECT_EQ(six, "[RADIO2][PLAY6]CQ TEST $");
    EXPECT_EQ(WithMessageRadio(six, 3), "[RADIO3][PLAY6]CQ TEST $");
    EXPECT_EQ(WithMessageBody(six, "TEST"), "[RADIO2][PLAY6]TEST");
    // A message may consist of its prefix alone; its body is then empty.
    EXPECT_EQ(MessageBody("[RADIO0][PLAY1]"), "");

    // A text without the prefix (a contest whose sections were missing) gets the default one first.
    EXPECT_FALSE(HasRadioPlayPrefix("CQ"));
    EXPECT_EQ(MessageRadioDigit("CQ"), '0');
    EXPECT_EQ(MessageBody("CQ"), "CQ");
    // The default prefix is [RADIO0][PLAY1]. Setting the radio to 1 changes its first part and
    // leaves PLAY1.
    EXPECT_EQ(WithMessageRadio("CQ", 1), "[RADIO1][PLAY1]CQ");
    // Even an empty text gets the prefix, with no body after it.
    EXPECT_EQ(WithMessagePlayCount("", 3), "[RADIO0][PLAY3]");
}

}  // namespace zob
