/*
 * Checks the log browser in two layers: the text and layout of its rows, then the page position
 * and selection. LogOf builds a log in memory in one of three record forms. The row tests format a
 * QSO from it and compare character columns, while the layout test draws a page and measures the
 * distance between fields. The model tests put such a log into a Browser, with a scripted prompt
 * and a recording host, and read the result from the state's ViewTopEntry and ViewSelRow, which
 * together give the selected entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/TextRoutines.h"
#include "logfile/ContestCodes.h"
#include "logfile/LogCopy.h"
#include "platform/Prompt.h"
#include "state/FixedTables.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "views/LogPage.h"
#include "views/ViewlogModel.h"

namespace zob {
namespace {

// A log of `qsos` QSOs of a contest in a record form, every QSO a copy of `q` with its own call.
std::unique_ptr<ProgramState> LogOf(Int16 contest, RecordForm form, int qsos, LogEntry60 q = {}) {
    auto s = MakeProgramState();
    FillBandNames(*s);
    FillBandModeIndexes(*s);
    s->contest.ContestType = contest;
    ContestOptions o;
    o.ContestType = contest;
    o.CW = true;
    LogHeader h = NewLogHeader(o);
    // The header flag and NewFormat below have to agree with the array that is filled, since the
    // records are stored in a separate array for each form.
    if (form != RecordForm::Full60) h.FormatFlag = 0;
    s->log.CurLogHeader = h.ToRecord();
    s->log.NewFormat = form == RecordForm::Full60;
    for (int n = 1; n <= qsos; ++n) {
        LogEntry60 e = q;
        // A template without a call gets one from its number: K1AA, K2AA and so on.
        if (TrimBlanks(e.Call.View()).empty()) e.Call = "K" + std::to_string(n) + "AA";
        e.MyNr = static_cast<Int16>(n);
        switch (form) {
            case RecordForm::Full60: s->log.Log60[n] = e; break;
            // Storing into a shorter record loses fields: the 36 byte form has no frequency or
            // radio, and the 26 byte form has no name either.
            case RecordForm::Named36: s->log.Log36[n] = e; break;
            case RecordForm::Short26: s->log.Log26[n] = e; break;
        }
    }
    // QSONr is the number of the next QSO, so a log of three has 4 here and an empty one has 1.
    s->log.QSONr = static_cast<Int16>(qsos + 1);
    return s;
}

LogEntry60 QSO(Int16 date, Int16 bm, const char* call, Int16 his, const char* mult, const char* points,
               const char* name = "", const char* freq = "", const char* radio = "") {
    LogEntry60 q;
    q.QSODate = date;
    q.QSOTime = 905;
    q.BandModeIndex = bm;
    q.Call = call;
    q.HisNr = his;
    q.Mult = mult;
    q.Points = points;
    q.Name = name;
    q.Freq = freq;
    q.Radio = radio;
    return q;
}

std::string Row(const ProgramState& s, int n, int decade = 2020) {
    return LogRowText(FormatLogRow(s, n, decade));
}

}  // namespace

// A code is month, day and last digit of the year: 3075 is 0307 and 5, March 7 of the decade
// passed in. Adding 20 to the month fixes the decade: 25158 is May 15, 2008, and with a minus sign
// 2018. Without the added 20 the sign changes nothing, as -5158 shows. A code with no valid month,
// such as 123, is shown as the number itself.
TEST(LogPage, DateCodes) {
    struct Case {
        Int16 code;
        int decade;
        const char* text;
    };
    const Case cases[] = {
        {3075, 2020, "03/07/25"},   {3075, 1990, "03/07/95"},   {11250, 2020, "11/25/20"},
        {25158, 2020, "05/15/08"},  {-25158, 2020, "05/15/18"}, {31250, 2020, "11/25/00"},
        {-31250, 2020, "11/25/10"}, {5158, 2020, "05/15/28"},   {123, 2020, "123"},
        {-123, 2020, "-123"},       {-5158, 2020, "05/15/28"},
    };
    for (const Case& c : cases) EXPECT_EQ(LogDateText(c.code, c.decade), c.text) << c.code;
}

TEST(LogPage, FrequencyAndRadioOnlyInTheFullForm) {
    const LogEntry60 q = QSO(-25158, 3, "K1ABC", 5, "05", "3", "JOE", "14025.3", "2");
    auto full = LogOf(CQWW, RecordForm::Full60, 1, q);
    const std::string row = Row(*full, 1);
    EXPECT_EQ(row.substr(0, 8), "05/15/18");
    // Offsets here count from 0, while the columns named beside them count from 1.
    EXPECT_EQ(row.substr(21, 5), "14025");  // column 22
    EXPECT_EQ(row.substr(28, 2), "R2");     // column 29
    EXPECT_EQ(row.substr(32, 4), "0905");
    EXPECT_EQ(row.substr(38, 5), "K1ABC");
    EXPECT_EQ(row.substr(54, 4), "   1");
    EXPECT_EQ(row.substr(59), "   5  05        3");
    {
        auto old = LogOf(CQWW, RecordForm::Short26, 1, q);
        const std::string oldRow = Row(*old, 1);
        EXPECT_EQ(oldRow.substr(0, 8), "05/15/18") << "the sign rule in every form";
        // Frequency and radio are blank but keep their width, so everything from offset 32 on
        // lines up with the full form.
        EXPECT_EQ(oldRow.substr(19, 13), std::string(13, ' '));
        EXPECT_EQ(oldRow.substr(32), row.substr(32));
    }
}

// A QSO logged at 3790 kHz on 80 m and edited to 40 m phone keeps the frequency in its record; the
// browser shows the 40 m default, as the listing and the Cabrillo file write it.
TEST(LogPage, AFrequencyOffTheBandShowsTheBandsDefault) {
    auto s = LogOf(CQWW, RecordForm::Full60, 1, QSO(3075, 12, "W1AW", 5, "K", "3", "", "3790", "2"));
    EXPECT_EQ(Row(*s, 1).substr(11, 19), " 40  SSB  7000   R2");
}

TEST(LogPage, BandModes) {
    struct Case {
        Int16 bm;
        const char* band;
    };
    // 17 m CW, codes outside 1..24 as 6 m CW, 160 m phone, 20 and 24 without a band.
    const Case cases[] = {{22, " 17 CW "}, {0, " 6m CW "}, {30, " 6m CW "}, {14, "160 SSB"}, {20, "    SSB"},
                          {24, "    CW "}};
    for (RecordForm form : {RecordForm::Short26, RecordForm::Full60})
        for (const Case& c : cases) {
            auto s = LogOf(CQWW, form, 1, QSO(3075, c.bm, "K1ABC", 0, "", "1"));
            const std::string row = Row(*s, 1);
            // The band stands at offsets 11 to 13 and the mode at 16 to 18; the two blanks between
            // them are replaced by one to keep the table short.
            EXPECT_EQ(row.substr(11, 3) + " " + row.substr(16, 3), c.band) << c.bm;
        }
}

TEST(LogPage, ContestFields) {
    auto zob = LogOf(ZOB, RecordForm::Full60, 2);
    // Entry 12 of the multiplier table. A multiplier stored as "12" is shown by this name, while
    // "12AB" is not a plain number and is shown as it stands.
    zob->ref.ZOBMults(12, 1) = "CLEV";
    zob->log.Log60[1] = QSO(3075, 3, "W8AA", 7, "12", "3");
    zob->log.Log60[2] = QSO(3075, 3, "W8AB", 7, "12AB", "3");
    EXPECT_EQ(Row(*zob, 1).substr(65), "CLEV      3");
    EXPECT_EQ(Row(*zob, 2).substr(65), "12AB      3");

    auto pa = LogOf(PAQP, RecordForm::Full60, 1, QSO(3075, 3, "W3AA", 1, "ZZZZZ", "3"));
    // This contest shows half the stored points: 3 becomes 1.5.
    EXPECT_EQ(Row(*pa, 1).substr(75), "1.5");

    auto sprint = LogOf(Sprint, RecordForm::Named36, 1, QSO(-25158, 3, "W1AA", 4, "11", "1", "BOB", "7025", "1"));
    // The QSO was given a frequency and a radio, but the 36 byte record cannot hold them, so 14
    // blanks follow the mode.
    EXPECT_EQ(Row(*sprint, 1).substr(0, 32), "05/15/18    20  CW" + std::string(14, ' '));
    // Filled to show that it is not used: the multiplier still appears as 11 in the row.
    sprint->ref.SprintMults(11, 1) = "XX";
    EXPECT_EQ(Row(*sprint, 1).substr(59), "   4 BOB           11   1");

    auto generic = LogOf(GenericLog, RecordForm::Named36, 1, QSO(3075, 3, "DL1AA", 0, "NOTE ", "1", "HANS "));
    // The name comes first and the multiplier field serves as a note; trailing blanks of both are
    // dropped.
    EXPECT_EQ(Row(*generic, 1).substr(59), "HANS      NOTE");
    auto genericRow = FormatLogRow(*generic, 1, 2020);
    EXPECT_EQ(genericRow.size(), 9u) << "no points column";

    // A five-digit number and an over-long name push the next field one blank on.
    auto cwo = LogOf(CWOpen, RecordForm::Full60, 1, QSO(3075, 3, "N1AA", 10000, "", "1", "BARTHOLOME"));
    EXPECT_EQ(Row(*cwo, 1).substr(59), "10000 BARTHOLOME 1");
    zob->ref.ZOBMults(12, 1) = "CLEVELANDX";
    EXPECT_EQ(Row(*zob, 1).substr(65), "CLEVELANDX 3");
}

// A font as the window's bold one is against the average character the columns count in (90 twips):
// digits 8 pixels wide, capitals 9, small letters and signs 6, a blank 3.
int WideFont(const std::string& text, const FontSpec&) {
    // In twips, 15 to a pixel: "DL1" measures 135 + 135 + 120 = 390, where the columns allow 3
    // times 90, or 270.
    int w = 0;
    for (const char c : text) w += c >= '0' && c <= '9' ? 120 : c >= 'A' && c <= 'Z' ? 135 : c == ' ' ? 45 : 90;
    return w;
}

// The runs of one page, row by row in drawing order.
std::vector<std::vector<const TextRun*>> PageRuns(const DisplayList& list) {
    std::vector<std::vector<const TextRun*>> rows;
    for (const TextRun* t : list.Texts()) {
        // The division gives the row from any height within its line, so runs need not start
        // exactly on the line's top edge.
        const std::size_t row = static_cast<std::size_t>(t->y / kLogLineHeight);
        if (rows.size() <= row) rows.resize(row + 1);
        rows[row].push_back(t);
    }
    return rows;
}

// Every contest's row form in both its record forms, a page holding QSO 9999 with a received number of
// 9999 above QSOs 201 (number 1300) and 7 (number 5): in a font whose digits and capitals are wider than
// the columns' average, every field stands a blank column (90 twips) or more after the one before it,
// and each field keeps one left or one right edge down the page. In a font as wide as the average, the
// fields stand where the row's text puts them.
TEST(LogPage, ColumnsStandApartInTheWindowsFont) {
    for (Int16 contest = 1; contest <= 13; ++contest) {
        // The older form depends on the contest: these three keep a name and need 36 bytes, the
        // others are tested with 26.
        const RecordForm older = contest == Sprint || contest == NAQP || contest == GenericLog ? RecordForm::Named36
                                                                                                : RecordForm::Short26;
        for (RecordForm form : {RecordForm::Full60, older}) {
            SCOPED_TRACE("contest " + std::to_string(contest) + (form == RecordForm::Full60 ? ", 60 bytes" : ", older"));
            auto s = LogOf(contest, form, 3, QSO(3075, 3, "", 0, "MMMMM", "3", "WWWWWWWWWW", "14025.3", "2"));
            s->contest.ARRLSideWVE = true;
            const Int16 mine[] = {9999, 201, 7}, his[] = {9999, 1300, 5};
            for (int n = 1; n <= 3; ++n) {
                // Read back as a full entry from whichever form holds it, changed, and stored
                // again in the same form.
                LogEntry60 e = LoggedQSO(*s, n);
                e.MyNr = mine[n - 1];
                e.HisNr = his[n - 1];
                // One very long call above two short ones shows whether a wide field pushes the
                // later columns of its own row out of line.
                e.Call = n == 1 ? "KH2WWWWWWWWW" : "KH2A";
                switch (form) {
                    case RecordForm::Full60: s->log.Log60[n] = e; break;
                    case RecordForm::Named36: s->log.Log36[n] = e; break;
                    case RecordForm::Short26: s->log.Log26[n] = e; break;
                }
            }
            s->win.ViewTopEntry = 1;
            DisplayList wide;
            DrawLogPage(*s, {10, 8000, WideFont}, false, kLogTextColour, 2020, wide);
            const auto rows = PageRuns(wide);
            ASSERT_EQ(rows.size(), 3u);
            for (const auto& row : rows) {
                // The rows must have equally many fields, or comparing field i down the page would
                // match different columns.
                ASSERT_EQ(row.size(), rows[0].size());
                for (std::size_t i = 1; i < row.size(); ++i)
                    EXPECT_GE(row[i]->x, row[i - 1]->x + WideFont(row[i - 1]->text, {}) + kLogCharWidth)
                        << "'" << row[i - 1]->text << "' and '" << row[i]->text << "'";
            }
            for (std::size_t i = 0; i < rows[0].size(); ++i) {
                // Right-aligned numbers start at different places but end together, so an edge is
                // the start plus the measured width.
                auto right = [&](int r) { return rows[r][i]->x + WideFont(rows[r][i]->text, {}); };
                const bool lefts = rows[0][i]->x == rows[1][i]->x && rows[1][i]->x == rows[2][i]->x;
                const bool rights = right(0) == right(1) && right(1) == right(2);
                EXPECT_TRUE(lefts || rights) << "field " << i << ": " << rows[0][i]->text;
            }
            // The average font: each field where the row's text has it.
            DisplayList average;
            // With no measuring function the page takes the average character width.
            DrawLogPage(*s, {10, 8000, {}}, false, kLogTextColour, 2020, average);
            const auto plain = PageRuns(average);
            ASSERT_EQ(plain.size(), 3u);
            const std::string text = Row(*s, 3);
            // Each run has to start on a whole column, and the row's text must hold the same
            // characters from that column on.
            for (const TextRun* run : plain[2]) {
                const std::size_t at = static_cast<std::size_t>(run->x / kLogCharWidth);
                EXPECT_EQ(run->x % kLogCharWidth, 0);
                EXPECT_EQ(text.substr(at, run->text.size()), run->text) << run->x;
            }
        }
    }
}

// Row 7 of a log with three QSOs falls back to row 3. An empty log has no row to select: the
// selection becomes 0 and nothing is drawn.
TEST(LogPage, HighlightBeyondTheLogAndInAnEmptyLog) {
    auto s = LogOf(CQWW, RecordForm::Full60, 3);
    s->win.ViewTopEntry = 1;
    DisplayList list;
    HighlightRow(*s, {10, 8000, {}}, 7, 2020, list);
    EXPECT_EQ(s->win.ViewSelRow, 3);
    auto empty = LogOf(CQWW, RecordForm::Full60, 0);
    DisplayList none;
    HighlightRow(*empty, {10, 8000, {}}, 1, 2020, none);
    EXPECT_EQ(empty->win.ViewSelRow, 0);
    EXPECT_TRUE(none.Texts().empty());
}

// The browser's page position, on a recording host.
class Host : public ViewlogHost {
  public:
    int edits = 0, lastEdit = 0, hides = 0, shows = 0, reloads = 0, popups = 0;
    // What ReloadLog answers; a test sets it to false to play a reload that is refused.
    bool reloadOK = true;
    int scrollValue = 0;
    void SetScrollBar(int, int value, int) override { scrollValue = value; }
    void ApplySize(int, int) override {}
    void Repaint() override {}
    void ShowPopupMenu() override { ++popups; }
    void EditEntry(int n) override {
        ++edits;
        lastEdit = n;
    }
    void HideWindow() override { ++hides; }
    void ShowWindow() override { ++shows; }
    bool ReloadLog() override {
        ++reloads;
        return reloadOK;
    }
    // The scripted prompt answers without the form.
    std::optional<std::string> ShowGoToLog(const InputBoxRequest&) override { return std::nullopt; }
};

// A log with a model on top of it. The model is declared last because it is built on the state and
// the prompt, and it is given its host before it loads or resizes anything.
struct Browser {
    std::unique_ptr<ProgramState> s;
    ScriptedPrompt prompt;
    Host host;
    ViewlogModel model;
    explicit Browser(int qsos) : s(LogOf(CQWW, RecordForm::Full60, qsos)), model(*s, prompt, 2020) {
        model.SetHost(&host);
        model.Load();
        // A size of zero is raised to the smallest window.
        model.Resize(0, 0);  // the first resize: 3300 twips, 10 rows
    }
    // Rows count from 1, so top entry 91 with row 10 selected is entry 100.
    int Selected() const { return s->win.ViewTopEntry + s->win.ViewSelRow - 1; }
};

// Moving about in an empty log draws nothing and opens no editor. With four QSOs the whole log
// fits on one page, and Start as well as End selects its last entry, not the first.
TEST(ViewlogModel, EmptyLogAndShortLog) {
    Browser empty(0);
    EXPECT_EQ(empty.model.PageRows(), 10);
    empty.model.Scroll(5);
    empty.model.End();
    EXPECT_TRUE(empty.model.Page().Texts().empty());
    empty.model.Edit();
    EXPECT_EQ(empty.host.edits, 0);

    Browser shortLog(4);
    shortLog.model.End();
    EXPECT_EQ(shortLog.s->win.ViewTopEntry, 1);
    EXPECT_EQ(shortLog.Selected(), 4);
    shortLog.model.Start();
    EXPECT_EQ(shortLog.Selected(), 4);
}

TEST(ViewlogModel, GoToPutsTheEntryOnRowFive) {
    Browser b(150);
    struct Case {
        std::string typed;
        int top, row;
    };
    // Entry 120 on row 5 puts 116 at the top. Entry 3 has too few entries above it, so the page
    // starts at 1 and the row is 3. Entry 150 also goes to row 5, though rows 6 to 10 then stay
    // empty.
    const Case cases[] = {{"3", 1, 3}, {"120", 116, 5}, {"150", 146, 5}};
    for (const Case& c : cases) {
        b.prompt.AnswerInput(c.typed);
        b.model.GoToNumber();
        EXPECT_EQ(b.s->win.ViewTopEntry, c.top) << c.typed;
        EXPECT_EQ(b.s->win.ViewSelRow, c.row) << c.typed;
        EXPECT_EQ(b.host.scrollValue, c.top);
    }
    // Above the count: OK asks again, Cancel there leaves the page as it was.
    b.prompt.AnswerInput(std::string("200"));
    b.prompt.Answer(MsgResult::OK);
    b.prompt.AnswerInput(std::string("201"));
    b.prompt.Answer(MsgResult::Cancel);
    b.model.GoToNumber();
    ASSERT_FALSE(b.prompt.shown.empty());
    EXPECT_EQ(b.prompt.shown.back().title, kGoToLogTitle);
    EXPECT_EQ(b.prompt.shown.back().text, "You must choose an entry number between 1 and  150");
    EXPECT_EQ(b.s->win.ViewTopEntry, 146);
    EXPECT_EQ(b.s->win.ViewSelRow, 5);
}

TEST(ViewlogModel, ResizeKeepsTheBottomRowAndClamps) {
    Browser b(100);
    b.model.End();
    // The last page of 10 rows in a log of 100 starts at 100 - 10 + 1 = 91.
    EXPECT_EQ(b.s->win.ViewTopEntry, 91);
    // A row is 195 twips high, so five more rows fit. The selected entry 100 stays at the bottom
    // and the top moves back to 86.
    b.model.Resize(3300 + 5 * 195, 8000);  // 15 rows
    EXPECT_EQ(b.model.PageRows(), 15);
    EXPECT_EQ(b.s->win.ViewTopEntry, 86);
    EXPECT_EQ(b.Selected(), 100);
    b.model.Resize(1000, 2000);
    EXPECT_EQ(b.model.Height(), 3300);
    EXPECT_EQ(b.model.Width(), 6000);
    b.model.Resize(20000, 20000);
    EXPECT_EQ(b.model.Height(), 7200);
    EXPECT_EQ(b.model.Width(), 9000);
    // The greatest height, 7200, is 3900 more than the smallest; at 195 a row that adds 20 rows to
    // the first 10.
    EXPECT_EQ(b.model.PageRows(), 30);
}

TEST(ViewlogModel, MouseSelectsRowsOnlyOnEntries) {
    Browser b(5);
    b.model.Start();
    // This height lies in the third row. The right button opens the menu and leaves the selection
    // on entry 5; the left button below moves it to entry 3.
    b.model.MouseDown(ViewlogModel::Button::Right, 100, 2 * 195 + 10);
    EXPECT_EQ(b.host.popups, 1);
    EXPECT_EQ(b.Selected(), 5);
    b.model.MouseDown(ViewlogModel::Button::Left, 100, 2 * 195 + 10);
    EXPECT_EQ(b.Selected(), 3);
    b.model.DoubleClick();
    EXPECT_EQ(b.host.lastEdit, 3);
    // Under the last QSO: nothing selected, a double-click does nothing.
    b.model.MouseDown(ViewlogModel::Button::Left, 100, 7 * 195 + 10);
    EXPECT_TRUE(b.model.ClickOffRows());
    b.model.DoubleClick();
    EXPECT_EQ(b.host.edits, 1);
}

TEST(ViewlogModel, CloseReloadsOnlyAfterAnEditAndARefusalKeepsLogEdited) {
    Browser b(5);
    b.model.Close();
    EXPECT_EQ(b.host.hides, 1);
    EXPECT_EQ(b.host.reloads, 0);
    b.s->log.LogEdited = true;
    b.host.reloadOK = false;  // a QSO still waits for a failing disk
    b.model.Close();
    EXPECT_EQ(b.host.reloads, 1);
    // LogEdited has to survive a refused reload, because the next Close depends on it to try
    // again.
    EXPECT_TRUE(b.s->log.LogEdited);
    b.host.reloadOK = true;
    b.model.Close();
    EXPECT_EQ(b.host.reloads, 2);
}

TEST(ViewlogModel, ANewQSOWhileHiddenLeavesTheLastPageSelected) {
    Browser b(30);
    b.model.Start();
    // Adds entry 31 by hand: the record first, then the next number, then the flag that tells the
    // model its page is out of date.
    b.s->log.Log60[31] = b.s->log.Log60[30];
    b.s->log.QSONr = 32;
    b.s->win.ViewlogRefresh = true;
    b.model.UpdateLogDisplay();
    EXPECT_FALSE(b.s->win.ViewlogRefresh);
    // The last page of 10 rows: 31 - 10 + 1 = 22, with the new QSO on the bottom row.
    EXPECT_EQ(b.s->win.ViewTopEntry, 22);
    EXPECT_EQ(b.Selected(), 31);
}

}  // namespace zob
