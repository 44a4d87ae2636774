// Three logs of the three record forms opened one after another from the recent list of the real main
// window, with the program's own start-up, opening, rebuild and totals over a seeded program folder,
// and a log clicked in the list while the open one is still unsaved. A PNG of the main window is left
// after each. scripts/recent-list-xvfb.sh runs these tests on an X server as well.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "settings/AppDir.h"
#include "base/FolderLookup.h"
#include "logfile/LogFile.h"
#include "logfile/DateCode.h"
#include "mainwindow/LogFormHandlers.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

namespace fs = std::filesystem;

// The program's services over a seeded temporary program folder: the real settings, reference files,
// opening, rebuild and totals; the tool windows are still the recording stand-ins.
struct RealServices : test::FakeServices {
    RealServices() { realLoad = true; }
    bool LoadSettings(ProgramState& s, Platform& p) override {
        return DefaultProgramServices::LoadSettings(s, p);
    }
    void SaveSettings(ProgramState& s, Platform& p, bool capture) override {
        ++settingsSaves;
        DefaultProgramServices::SaveSettings(s, p, capture);
    }
    void LoadCountryFile(ProgramState& s, Platform& p) override {
        DefaultProgramServices::LoadCountryFile(s, p);
    }
    void LoadDataFile(ProgramState& s, Platform& p) override { DefaultProgramServices::LoadDataFile(s, p); }
};

// Started over the seeded folder, the loader's windows wired to the stand-ins.
struct Program : test::ProgramWindows<RealServices> {
    Program() {
        services.SetWindows(&windows);
        SeedAppDir(dir.Path(), ZOB_DATA_DIR);
        Start();
    }
    // The recent-file item that shows `path`; -1 when none.
    int RecentItem(const std::string& path) {
        for (int k = 0; k < 4; ++k) {
            QAction* a = Action("mnuFileArray" + std::to_string(k));
            if (a->isVisible() && a->text().replace("&&", "&").toStdString() == path) return k;
        }
        return -1;
    }
    void Png(const std::string& name) {
        QApplication::processEvents();
        test::SavePng(logForm, name);
    }
};

struct Qso {
    const char* call;
    Int16 band;  // BandModeIndex
    Int16 hisNr;
    const char* mult;
    const char* name;
    const char* points;
};

// A log as an earlier run of the program left it: `form` records, 60-byte ones with FormatFlag 1.
void WriteLog(const std::string& path, const char* contestID, const char* digit, RecordForm form,
              const std::vector<Qso>& qsos) {
    LogHeader h;
    h.FormatFlag = form == RecordForm::Full60 ? 1 : 0;
    h.ContestID = contestID;
    h.CategoryDigit = digit;
    std::vector<LogEntry60> list;
    int minute = 0;
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        LogEntry60 e;
        e.QSODate = EncodeDateCode(CivilDate{2025, 11, 29});
        e.QSOTime = static_cast<Int16>(1400 + minute);
        minute += 3;
        e.BandModeIndex = qsos[i].band;
        e.Call = qsos[i].call;
        e.MyNr = static_cast<Int16>(i + 1);
        e.HisNr = qsos[i].hisNr;
        e.Mult = qsos[i].mult;
        e.Name = qsos[i].name;
        e.Points = qsos[i].points;
        if (form == RecordForm::Full60) e.Radio = "1";
        list.push_back(e);
    }
    ASSERT_TRUE(zob::WriteLog(path, h, form, list).ok);
}

TEST(RecentList, OpensA60A36AndA26ByteLogOneAfterAnother) {
    Program p;
    const std::string cqww = p.dir.File("cqww-2025.ZOB"), sprint = p.dir.File("sprint-2025.ZOB"),
                      wpx = p.dir.File("wpx-2019.ZOB");
    // A station in Europe ("6") in CQ WW, one in the USA ("2") in WPX. The Sprint keeps the row of its
    // multiplier, the WPX log the prefix.
    WriteLog(cqww, "WW CW", "6", RecordForm::Full60,
             {{"DL1ABC", 3, 14, "", "", "1"},
              {"JA1XYZ", 3, 25, "", "", "3"},
              {"W1AW", 3, 5, "", "", "3"},
              {"VK2DEF", 2, 30, "", "", "3"},
              {"PY2ZZ", 2, 11, "", "", "3"},
              {"G3ABC", 4, 14, "", "", "1"},
              {"UA9AA", 4, 17, "", "", "3"},
              {"DL1ABC", 4, 14, "", "", "1"}});
    WriteLog(sprint, "SP CW", " ", RecordForm::Named36,
             {{"K1ZZ", 3, 12, " 3", "BOB", "1"},
              {"N6TR", 3, 40, " 27", "TREE", "1"},
              {"VE3AB", 4, 7, " 54", "JIM", "1"}});
    WriteLog(wpx, "WPXCW", "2", RecordForm::Short26,
             {{"OK1AA", 3, 101, "OK1", "", "3"},
              {"S50A", 3, 250, "S50", "", "3"},
              {"9A1X", 4, 12, "9A1", "", "6"},
              {"K3LR", 4, 998, "K3", "", "2"}});

    // The recent list as an earlier session left it; the main window lays itself out anew.
    p.state->settings.RecentFiles[1] = cqww;
    p.state->settings.RecentFiles[2] = sprint;
    p.state->settings.RecentFiles[3] = wpx;
    ReloadMainWindow(p.app);
    ASSERT_EQ(p.RecentItem(cqww), 0);
    ASSERT_EQ(p.RecentItem(wpx), 2);

    struct Step {
        const std::string& path;
        Int16 contest;
        Int16 qsoNr;
        const char* png;
        const char* exchangeHeading;
    };
    bool first = true;
    for (const Step& s : {Step{cqww, CQWW, 9, "recent-1-cqww-60.png", "  Zone"},
                          Step{sprint, Sprint, 4, "recent-2-sprint-36.png", "Exchange"},
                          Step{wpx, WPX, 5, "recent-3-wpx-26.png", "Number"}}) {
        const int item = p.RecentItem(s.path);
        ASSERT_GE(item, 0) << s.path;
        if (!first) p.fake.prompt.Answer(MsgResult::Yes);  // a log is already open
        first = false;
        p.Action("mnuFileArray" + std::to_string(item))->trigger();
        EXPECT_TRUE(p.fake.prompt.AllAnswersUsed()) << s.path;
        EXPECT_TRUE(p.fake.prompt.fileDialogs.empty());
        EXPECT_EQ(p.state->log.LogState, LogInNamedFile) << s.path;
        EXPECT_EQ(p.state->log.LogFilePath, s.path);
        EXPECT_EQ(p.state->contest.ContestType, s.contest);
        EXPECT_EQ(p.state->log.QSONr, s.qsoNr) << s.path;
        EXPECT_EQ(p.Text("lblExchange"), s.exchangeHeading);
        EXPECT_TRUE(p.Text("FileIDLabel").startsWith("Log: ")) << p.Text("FileIDLabel").toStdString();
        EXPECT_EQ(p.RecentItem(s.path), 0);  // it heads the list now
        EXPECT_TRUE(p.logForm.Control("InData0")->isVisible());
        p.Png(s.png);
    }
    EXPECT_EQ(p.state->log.Log26[4].Call, "K3LR");
    EXPECT_EQ(p.state->log.Log26[4].HisNr, 998);
    EXPECT_EQ(p.Text("MultsLabel").trimmed().toStdString().back(), '4');  // four prefixes
}

// A new log, unsaved; File, the fourth recent entry; "Save current log file?" Yes, and a Save As under a
// new name, which puts that name at the head of the list and moves the others down: the log
// opened is still the one clicked, and the list holds each log once.
TEST(RecentList, TheLogClickedOpensAfterTheUnsavedLogIsSavedUnderANewName) {
    Program p;
    std::vector<std::string> logs;
    for (const char* name : {"cqww-a.ZOB", "cqww-b.ZOB", "cqww-c.ZOB", "cqww-d.ZOB"}) {
        logs.push_back(p.dir.File(name));
        std::vector<Qso> qsos(logs.size(), Qso{"DL1ABC", 3, 14, "", "", "1"});
        qsos.back().call = "JA1XYZ";
        WriteLog(logs.back(), "WW CW", "6", RecordForm::Full60, qsos);
    }
    for (int k = 1; k <= 4; ++k) p.state->settings.RecentFiles[k] = logs[static_cast<std::size_t>(k - 1)];
    ReloadMainWindow(p.app);

    // A new CW Open log, still in the working file.
    test::WhenModal([](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("List1");
        ASSERT_NE(list, nullptr);
        auto items = list->findItems("CWO", Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
        auto* ok = d->findChild<QWidget*>("CmdOK");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(6, ok->height() / 2));
    });
    p.Action("mnuFileNewLog")->trigger();
    ASSERT_EQ(p.state->log.LogState, LogInWorkingFile);
    ASSERT_EQ(p.state->contest.ContestType, CWOpen);
    ASSERT_EQ(p.RecentItem(logs[3]), 3);

    const std::string saved = p.dir.File("cwo-2025.ZOB");
    p.fake.prompt.Answer(MsgResult::Yes);  // "Save current log file?"
    p.fake.prompt.AnswerFile(saved);       // Save As
    p.Action("mnuFileArray3")->trigger();
    EXPECT_TRUE(p.fake.prompt.AllAnswersUsed());
    ASSERT_EQ(p.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(p.fake.prompt.shown[0].text, "Save current log file? ");
    EXPECT_EQ(p.state->log.LogState, LogInNamedFile);
    EXPECT_EQ(p.state->log.LogFilePath, logs[3]);
    EXPECT_EQ(p.state->contest.ContestType, CQWW);
    EXPECT_EQ(p.state->log.QSONr, 5);
    EXPECT_EQ(p.state->log.Log60[4].Call.Trimmed(), "JA1XYZ");
    EXPECT_EQ(std::filesystem::file_size(saved), 26u);  // the new log's header
    // The list: the log opened, the one saved, then the others in their order.
    EXPECT_EQ(p.RecentItem(logs[3]), 0);
    EXPECT_EQ(p.RecentItem(saved), 1);
    EXPECT_EQ(p.RecentItem(logs[0]), 2);
    EXPECT_EQ(p.RecentItem(logs[1]), 3);
    p.Png("recent-4-after-save-as.png");
}

}  // namespace
}  // namespace zob
