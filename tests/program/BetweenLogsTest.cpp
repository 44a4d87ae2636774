// Where one log ends and the next begins, in the program as both executables build it (offscreen),
// driven through its real windows and dialogs: the county forms of a run's later PA logs, the File menu
// after Save, the call's colour after Ctrl+Z, and the voice folder that Preferences shows.
#include <QLineEdit>

#include "program/ProgramDesk.h"

namespace zob::test {
namespace {

// Every PA log of a run takes the Help's forms: the first, and two more made while the one before is
// open (each log's set-up splits the county entries again).
TEST(BetweenLogs, EveryPALogOfARunTakesTheHelpsCountyForms) {
    for (const Build& b : BothBuilds()) {
        SCOPED_TRACE(b.name);
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram&) {
            int station = 0;
            for (int log = 1; log <= 3; ++log) {
                if (log > 1) d.AnswerBox(QMessageBox::Yes);  // a log is open: start a new one
                d.AnswerContest(kPA, kOutOfState);
                d.Do("mnuFileNewLog");
                ASSERT_EQ(d.State().contest.ContestType, PAQP) << d.Dialogs();
                for (const char* form : kPAForms) {
                    const std::string call = "K3A" + std::string(1, static_cast<char>('A' + station++));
                    EXPECT_TRUE(LogWithExchange(d, call, form)) << "log " << log << ": " << form << " " << d.Dialogs();
                }
                d.AnswerFile(d.LogPath("pa-" + std::to_string(log) + ".ZOB"));
                d.Do("mnuFileSave");
            }
        });
    }
}

// The File menu's recent items after Save: the saved log first at once, the log saved before it next.
TEST(BetweenLogs, SaveListsTheSavedLogFirstInTheFileMenuAtOnce) {
    for (const Build& b : BothBuilds()) {
        SCOPED_TRACE(b.name);
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram&) {
            auto item = [&](int k) {
                QAction* a = d.Form().Action("mnuFileArray" + std::to_string(k));
                return a && a->isVisible() ? a->text().replace("&&", "&").toStdString() : std::string("(hidden)");
            };
            const std::string a = d.LogPath("a.ZOB"), c = d.LogPath("c & d.ZOB");
            NewCQWWLog(d);
            d.AnswerFile(a);
            d.Do("mnuFileSave");
            EXPECT_EQ(item(0), a);
            EXPECT_EQ(item(1), "(hidden)");
            d.AnswerBox(QMessageBox::Yes);
            NewCQWWLog(d);
            d.AnswerFile(c);
            d.Do("mnuFileSave");
            EXPECT_EQ(item(0), c);
            EXPECT_EQ(item(1), a);
            SavePng(d.Form(), std::string("recent-after-save-") + b.name + ".png");
        });
    }
}

// A dupe turns the call red; Ctrl+Z empties the entry box and the next, new call is black.
TEST(BetweenLogs, CtrlZAfterADupeLeavesTheNextCallBlack) {
    for (const Build& b : BothBuilds()) {
        SCOPED_TRACE(b.name);
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram&) {
            NewCQWWLog(d);
            ASSERT_TRUE(LogCallAndZone(d, "DL1ABC14")) << d.Dialogs();
            d.Type(0, "DL1ABC");
            d.Key(0, Qt::Key_Insert);  // the call is checked: a dupe
            ASSERT_TRUE(d.CallFieldRed()) << d.Dialogs();
            d.Key(0, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(d.FieldText(0), "");
            EXPECT_EQ(d.FieldText(1), "");
            EXPECT_FALSE(d.CallFieldRed());
            d.Type(0, "W1AW");
            EXPECT_FALSE(d.CallFieldRed());
            d.Key(0, Qt::Key_Insert);
            EXPECT_FALSE(d.CallFieldRed());
        });
    }
}

// Every window's place in every contest, from the settings file's window sections.
std::map<std::string, std::string> WindowPlaces(const std::string& settingsFile) {
    std::map<std::string, std::string> places;
    for (const auto& [key, line] : SettingsByKey(ReadFileBytes(settingsFile)))
        if (key.starts_with("[Window Information") && !line.empty()) places[key] = line;
    return places;
}

// A CQ WW log saved at the end of one run and opened from the recent list in the next: every window
// comes up where the first run left it, and the next save writes the same places.
TEST(BetweenLogs, EveryWindowComesUpWhereTheLastRunLeftIt) {
    for (const Build& b : BothBuilds()) {
        SCOPED_TRACE(b.name);
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram&) {
            NewCQWWLog(d);
            d.AnswerFile(d.LogPath("cqww.ZOB"));
            d.Do("mnuFileSave");
        });
        const std::map<std::string, std::string> first = WindowPlaces(d.SettingsFile());
        ASSERT_GT(first.size(), 8u);
        d.Run([&](RunningProgram&) {
            d.Do("mnuFileArray0");
            ASSERT_EQ(d.State().log.LogFilePath, d.LogPath("cqww.ZOB")) << d.Dialogs();
            d.Do("mnuFileSave");
        });
        const std::map<std::string, std::string> next = WindowPlaces(d.SettingsFile());
        ASSERT_EQ(next.size(), first.size());
        for (const auto& [key, line] : first) {
            const auto now = next.find(key);
            EXPECT_EQ(now == next.end() ? "(gone)" : now->second, line) << key;
        }
    }
}

// A QSO of a named log that could not be written (the log's folder lost the file) is not dropped by the
// post-contest pass of another log: the pass asks first, and No keeps the log open with the QSO.
TEST(BetweenLogs, ThePostContestPassAsksBeforeItDropsAnUnwrittenQSO) {
    for (const Build& b : BothBuilds()) {
        SCOPED_TRACE(b.name);
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram&) {
            const std::string log = d.LogPath("cqww.ZOB");
            NewCQWWLog(d);
            d.AnswerFile(log);
            d.Do("mnuFileSave");
            std::filesystem::remove(log);
            d.AnswerBox(QMessageBox::Cancel);  // the file error: no retry
            d.AnswerBox(QMessageBox::Ok);      // kept in memory
            d.Type(0, "DL1ABC14");
            d.Key(0, Qt::Key_Return);
            ASSERT_EQ(d.State().log.QSONr, 2) << d.Dialogs();
            const std::size_t before = d.DialogCount();
            d.AnswerBox(QMessageBox::Cancel);
            d.AnswerBox(QMessageBox::No);  // "... will be lost.  Leave the log anyway?"
            d.Do("mnuFilePostContest");
            // The file error and the question: no box before it says the QSO waits for a next one.
            EXPECT_EQ(d.DialogCount(), before + 2) << d.Dialogs();
            EXPECT_NE(d.LastDialog().find("still not in the log file"), std::string::npos) << d.LastDialog();
            EXPECT_EQ(d.State().log.LogFilePath, log);
            EXPECT_EQ(d.State().log.QSONr, 2);
            EXPECT_TRUE(d.Form().Model().InData[0].visible);
        });
    }
}

// With no folder set the recordings are read from the program folder's voice/: Preferences shows that
// folder, and OK leaves the setting empty.
TEST(BetweenLogs, PreferencesShowsTheFolderTheRecordingsAreReadFrom) {
    for (const Build& b : BothBuilds()) {
        SCOPED_TRACE(b.name);
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram&) {
            ASSERT_EQ(d.State().settings.AudioPath, "");
            std::string shown = "(no dialog)";
            d.AnswerDialog([&](QWidget* w) {
                auto* folder = w->findChild<QLineEdit*>("TextDVKCallFolder");
                shown = folder ? folder->text().toStdString() : "(no folder box)";
                auto* ok = w->findChild<QPushButton*>("OKButton");
                ASSERT_NE(ok, nullptr);
                ok->click();
            });
            d.Do("mnuFileSetup");
            EXPECT_EQ(shown, (d.appDir / "voice").string());
            EXPECT_EQ(d.State().settings.AudioPath, "");
        });
    }
}

}  // namespace
}  // namespace zob::test
