// One small log per contest, typed into the program as its executable builds it (offscreen), counted by
// hand from the contests' rules: the score, QSO and multiplier figures the operator and the sponsor read
// are one figure on every road - the main window's labels after the last Enter, after Edit Last Entry's
// OK (which in most contests changes the last QSO's multiplier) and after the log browser's Close (both
// read the log again silently), and the post-contest run of zob-export on the log file: its tally, the
// Cabrillo file's CLAIMED-SCORE and QSO lines, and the summary sheet's totals and final score.
#include <sys/wait.h>

#include <QLineEdit>

#include <cstdio>
#include <sstream>

#include "program/ProgramDesk.h"
#include "views/qt/Viewlog.h"

namespace zob::test {
namespace {

// One QSO: the keys that change the band or mode before it ('d' Ctrl+Down, a band lower; 'm' Ctrl+Right,
// the other mode), the call and the exchange as typed.
struct RoadQSO {
    const char* keys;
    const char* call;
    const char* exchange;
};

// What the roads must say of a log, counted by hand.
struct Figures {
    const char* points;  // as the tally prints them (whole points and halves in the PA QSO Party)
    int mults;
    int score;
    const char* totals;  // the summary's Totals line, its words; "*" for an average
    int voided = 0;      // QSOs made VOID, which no file counts or lists
};

// A contest's log, the edit of its last QSO (a box of the edit dialog typed over; none: OK as it stands)
// and the figures before and after that edit.
struct RoadCase {
    const char* name;
    const char* item;  // the contest dialog's list item
    int mode;          // its first frame's option
    const char* qth;   // its second frame's option, nullptr to leave it
    std::vector<RoadQSO> qsos;
    int qsoCount;
    Figures entered;
    const char* editBox = nullptr;
    const char* editText = nullptr;
    Figures edited = {};
};

// Own call N1ZZ in the USA; every log starts on 20 m CW (ARRL 10 m on 10 m CW).
// clang-format off
const RoadCase kCases[] = {
    // USA 0, Canada 2, elsewhere 3 points; country and zone once per band. K1ABC counts the USA and
    // zone 5; OH/K1XYZ is Finland's. Edited into zone 14, already worked on 40 m: one zone less.
    {"CQ WW",
     kCQWW, kCW, nullptr,
     {{"", "DL1ABC", "14"}, {"", "JA1ABC", "25"}, {"", "DL1ABC", "14"}, {"", "VE3ABC", "4"}, {"", "K1ABC", "5"},
      {"d", "DL1ABC", "14"}, {"", "OH/K1XYZ", "15"}},
     7, {"14", 12, 168, "Totals 7 5 14 * 6 6"},
     "Text7", "14", {"14", 11, 154, "Totals 7 5 14 * 6 5"}},
    // USA 1; Canada 2 on 20 m; elsewhere 3 on 20 m and 6 on 40 m; prefixes once: DL1, K1, VE3, K4. K1ABC/4
    // made VOID: its point and its prefix gone, and it is no QSO of the files.
    {"WPX",
     "WPX -- ", kCW, nullptr,
     {{"", "DL1ABC", "1"}, {"", "K1ABC", "2"}, {"", "DL1ABC", "3"}, {"", "VE3ABC", "4"}, {"d", "DL1ABC", "5"},
      {"", "K1ABC/4", "6"}},
     6, {"13", 4, 52, "Totals 6 5 13 * 4"},
     "Text5", "VOID", {"12", 3, 36, "Totals 5 4 12 * 3", 1}},
    // From the USA: 3 points, a Canadian QSO 0 and no multiplier; countries once per band.
    {"ARRL DX from the USA",
     "ARRL DX", kCW, "ButtonQTH0",
     {{"", "DL1ABC", "100"}, {"", "JA1ABC", "100"}, {"", "DL1ABC", "100"}, {"", "VE3ABC", "100"},
      {"d", "DL1ABC", "100"}, {"", "F/K1XYZ", "100"}},
     6, {"12", 4, 48, "Totals 6 4 12 * 4"}},
    // From DX: 3 points; states and provinces once per band. Edited from CT into ME, new on 40 m.
    {"ARRL DX from DX",
     "ARRL DX", kCW, "ButtonQTH1",
     {{"", "K1ABC", "CT"}, {"", "W2XYZ", "MA"}, {"", "K1ABC", "CT"}, {"", "VE3ABC", "ON"}, {"d", "K1ABC", "CT"},
      {"", "W1AW/4", "CT"}},
     6, {"15", 4, 60, "Totals 6 5 15 * 4"},
     "Text8", "ME", {"15", 5, 75, "Totals 6 5 15 * 5"}},
    // 2 points; a station once in the contest, on any band; sections once: CT, ENY, ME, EMA. EMA edited
    // into CT, worked before.
    {"Sweepstakes",
     "SS -- ", kCW, nullptr,
     {{"", "W1AW", "1 A 72 CT"}, {"", "K2ABC", "2 B 80 ENY"}, {"", "W1AW", "3 A 72 CT"}, {"d", "W1AW", "4 A 72 CT"},
      {"", "K1XYZ", "5 U 90 ME"}, {"", "K3ABC/1", "6 Q 60 EMA"}},
     6, {"8", 4, 32, "Totals 6 4 8 * 4"},
     "Text12", "CT", {"8", 3, 24, "Totals 6 4 8 * 3"}},
    // 1 point; states once in the contest, DX none. ME edited into CT.
    {"Sprint",
     "Sprint -- ", kCW, nullptr,
     {{"", "K1ABC", "1 BOB CT"}, {"", "W2XYZ", "2 JIM MA"}, {"", "K1ABC", "3 BOB CT"}, {"", "DL1ABC", "4 ANN DX"},
      {"d", "K1ABC", "5 BOB CT"}, {"", "N3QQ/1", "6 SUE ME"}},
     6, {"5", 3, 15, "Totals 6 5 5 * 3"},
     "Text12", "CT", {"5", 2, 10, "Totals 6 5 5 * 2"}},
    // 1 point; states once per band. OH edited into CT, worked on 40 m before.
    {"NAQP",
     "NAQP -- ", kCW, nullptr,
     {{"", "K1ABC", "BOB CT"}, {"", "W2XYZ", "JIM MA"}, {"", "K1ABC", "BOB CT"}, {"d", "K1ABC", "BOB CT"},
      {"", "W1AW/4", "ANN OH"}},
     5, {"4", 4, 16, "Totals 5 4 4 * 4"},
     "Text12", "CT", {"4", 3, 12, "Totals 5 4 4 * 3"}},
    // From the USA: an Asian station 1 point on 20 and 40 m, any other 0 and no prefix; prefixes once per
    // band: JA1 on 20 m, JA1 and HL2 on 40 m.
    {"All Asian",
     "AA -- ", kCW, nullptr,
     {{"", "JA1ABC", "45"}, {"", "JA1XYZ", "33"}, {"", "JA1ABC", "45"}, {"", "W1AW", "60"}, {"d", "JA1ABC", "45"},
      {"", "HL1AA/2", "50"}},
     6, {"4", 3, 12, "Totals 6 4 4 * 3"}},
    // From out of state: CW 1.5 points on 20 m and 2 on 80 m, phone 1; a station once per band and mode;
    // counties once: Allegheny, Adams, Beaver, Armstrong. 8 points x 4. Armstrong edited into Adams.
    {"PA QSO Party",
     kPA, kOutOfState, nullptr,
     {{"", "W3ABC", "1 ALLEG"}, {"", "K3XYZ", "2 ADAMS"}, {"", "W3ABC", "3 ALLEG"}, {"m", "W3ABC", "4 ALLEG"},
      {"ddm", "N3QQ", "5 BEA"}, {"", "K1ABC/3", "6 ARM"}},
     6, {"8", 4, 32, "Totals 4/1 5 7/1 8 4"},
     "Text8", "ADAMS", {"8", 3, 24, "Totals 4/1 5 7/1 8 3"}},
    // From outside New England: CW 2, phone 1; a station once per band and mode; counties once.
    // Hartford edited into Litchfield: Hartford stays worked by K1XYZ's CW QSO.
    {"New England QSO Party",
     "NEQP -- ", kOutOfState, nullptr,
     {{"", "W1ABC", "FAICT"}, {"", "K1XYZ", "HARCT"}, {"", "W1ABC", "FAICT"}, {"m", "W1ABC", "FAICT"},
      {"d", "W2XYZ/1", "BARMA"}, {"", "K1XYZ", "HARCT"}},
     6, {"7", 3, 21, "Totals 2/3 5 4/3 7 3"},
     "Text8", "LITCT", {"7", 4, 28, "Totals 2/3 5 4/3 7 4"}},
    // CW 4, phone 2; states and DX countries once per mode: CT and Germany on CW and on phone, MA on CW.
    // MA edited into CT, worked on CW before.
    {"ARRL 10 m",
     "ARRL 10 Meter", kCW, nullptr,
     {{"", "K1ABC", "CT"}, {"", "DL1ABC", "1"}, {"", "K1ABC", "CT"}, {"m", "K1ABC", "CT"}, {"", "DL1ABC", "2"},
      {"m", "K1XYZ/7", "MA"}},
     6, {"16", 5, 80, "Totals 5 16 3 2 5"},
     "Text8", "CT", {"16", 4, 64, "Totals 5 16 2 2 4"}},
};
// clang-format on

// The profile's call and the exchange the station sends, which the post-contest files need.
const std::map<std::string, std::string> kStation = {
    {"UserProfile.Callsign", "N1ZZ"}, {"ExchangeARRLMult", "CT"},   {"ExchangeAAMult", "50"},
    {"ExchangePAQPMult", "CT"},       {"ExchangeNEQPMult", "CT"},   {"ExchangeCQWWMult", "5"},
    {"ExchangeSSPrec", "A"},          {"ExchangeSSCall", "N1ZZ"},   {"ExchangeSSCheck", "72"},
    {"ExchangeSSSection", "CT"},      {"ExchangeSprintName", "ZZ"}, {"ExchangeSprintMult", "CT"},
    {"ExchangeNAQPName", "ZZ"},       {"ExchangeNAQPMult", "CT"}};

std::string ScoreCaption(int score) {
    std::string d = std::to_string(score);
    if (d.size() >= 4) d.insert(d.size() - 3, ",");
    return "Score: " + d;
}

// The words of the line of `text` that begins with `start` (blanks before it skipped).
std::string WordsOfLine(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line.compare(first, start.size(), start) != 0) continue;
        std::istringstream words(line);
        std::string out;
        for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
        return out;
    }
    return "(no line " + start + ")";
}

// The expected words with "*" standing for any one word.
bool WordsMatch(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string we, wa;
    while (e >> we) {
        if (!(a >> wa) || (we != "*" && we != wa)) return false;
    }
    return !(a >> wa);
}

std::string Shell(const std::string& cmd, int& status) {
    FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int w = pclose(pipe);
    status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return out;
}

void ExpectLabels(Desk& d, int qsos, const Figures& f, const char* road) {
    SCOPED_TRACE(road);
    const LogFormModel& m = d.Form().Model();
    EXPECT_EQ(m.ScoreLabel.caption, ScoreCaption(f.score));
    EXPECT_EQ(m.MultsLabel.caption, "Mults:   " + std::to_string(f.mults));
    EXPECT_TRUE(m.QSONrLabel.caption.starts_with("QSO Nr  " + std::to_string(qsos + 1) + " "))
        << m.QSONrLabel.caption;
}

// Edit Last Entry with the case's box typed over, then OK.
void EditLastEntry(Desk& d, const RoadCase& c) {
    if (c.editBox) {
        d.AnswerDialog([&](QWidget* w) {
            auto* box = w->findChild<QLineEdit*>(c.editBox);
            ASSERT_NE(box, nullptr) << c.editBox;
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, c.editText);
            w->findChild<QPushButton*>("CmdOK")->click();
        });
    }
    d.Do("mnuEditLastEntry");
}

TEST(EveryRoad, EachContestsFiguresAreTheHandCountOnEveryRoad) {
    setenv("ZOB_TOOLS_DIR", ZOB_TOOLS_DIR_DEFAULT, 0);
    for (const Build& b : BothBuilds())
        for (const RoadCase& c : kCases) {
            SCOPED_TRACE(std::string(b.name) + ", " + c.name);
            Desk d(b.profile, b.addOns, kStation);
            d.Run([&](RunningProgram&) {
                d.AnswerContest(c.item, c.mode, {}, c.qth);
                d.Do("mnuFileNewLog");
                ASSERT_TRUE(d.Field(0)->isVisible()) << d.Dialogs();
                for (const RoadQSO& q : c.qsos) {
                    for (const char* k = q.keys; *k; ++k)
                        d.Key(0, *k == 'd' ? Qt::Key_Down : Qt::Key_Right, Qt::ControlModifier);
                    const Int16 before = d.State().log.QSONr;
                    d.Type(0, q.call);
                    d.Key(0, Qt::Key_Space);
                    // A guessed zone or a pre-filled exchange is typed over.
                    d.Key(1, Qt::Key_End);
                    for (std::size_t n = d.FieldText(1).size(); n > 0; --n) d.Key(1, Qt::Key_Backspace);
                    d.Type(1, q.exchange);
                    d.Key(1, Qt::Key_Return);
                    ASSERT_EQ(d.State().log.QSONr, before + 1)
                        << q.call << " " << q.exchange << ": " << d.Dialogs();
                }
                ExpectLabels(d, c.qsoCount, c.entered, "after Enter");
                const Figures& f = c.editBox ? c.edited : c.entered;
                EditLastEntry(d, c);
                ExpectLabels(d, c.qsoCount, f, "after Edit Last Entry's OK");
                d.Do("mnuEditLog");
                auto* browser = d.Form().findChild<Viewlog*>();
                ASSERT_NE(browser, nullptr);
                browser->findChild<QPushButton*>("cmdClose")->click();
                ExpectLabels(d, c.qsoCount, f, "after the log browser's Close");

                // zob-export reads the current build's settings file: beside the older build's, the same
                // station.
                if (&b.profile != &BuildProfile::Current())
                    WriteFileBytes((d.appDir / BuildProfile::Current().SettingsFileName).string(),
                                   DeliveredSettingsWith(BuildProfile::Current(), kStation));
                const std::string log = d.State().log.LogFilePath;
                int status = -1;
                const std::string out =
                    Shell("'" + std::string(std::getenv("ZOB_TOOLS_DIR")) + "/zob-export' --data-dir '" +
                              d.appDir.string() + "' --tally --cabrillo --summary '" + log + "'",
                          status);
                ASSERT_EQ(status, 0) << out;
                for (const std::string& line :
                     {"qsos=" + std::to_string(c.qsoCount - f.voided), std::string("points=") + f.points,
                      "mults=" + std::to_string(f.mults), "score=" + std::to_string(f.score)})
                    EXPECT_NE(out.find("\n" + line + "\n"), std::string::npos) << line << "\n" << out;
                const std::string base = log.substr(0, log.rfind('.'));
                const std::string cabrillo = ReadFileBytes(base + ".LOG");
                EXPECT_NE(cabrillo.find("\r\nCLAIMED-SCORE: " + std::to_string(f.score) + "\r\n"),
                          std::string::npos)
                    << cabrillo;
                int lines = 0;
                for (std::size_t at = cabrillo.find("\r\nQSO: "); at != std::string::npos;
                     at = cabrillo.find("\r\nQSO: ", at + 1))
                    ++lines;
                EXPECT_EQ(lines, c.qsoCount - f.voided) << cabrillo;
                const std::string summary = ReadFileBytes(base + ".SUM");
                EXPECT_EQ(WordsOfLine(summary, "Final Score ="), "Final Score = " + std::to_string(f.score))
                    << summary;
                EXPECT_TRUE(WordsMatch(f.totals, WordsOfLine(summary, "Totals")))
                    << "expected " << f.totals << "\n"
                    << summary;
            });
        }
}

}  // namespace
}  // namespace zob::test
