// An error inside a handler, delivered through the program's event loop: reported once, the QSOs
// still waiting for the disk written, and the program going on.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <stdexcept>

#include "logfile/LogFile.h"
#include "mainwindow/LogFormHandlers.h"
#include "platform/qt/ZobApplication.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

// Opening the keyer stands in for any handler that an index from damaged data can reach.
class FailingKeyer : public test::FakeServices {
  public:
    int calls = 0;
    void OpenWinkey(ProgramState&, Platform&) override {
        ++calls;
        std::vector<int> table(3);
        (void)table.at(static_cast<std::size_t>(2 + calls));  // throws std::out_of_range
    }
};

ZobApplication& App() {
    return *static_cast<ZobApplication*>(QCoreApplication::instance());
}

// Triggered the way a menu click arrives: as an event through the application's notify().
void TriggerThroughTheEventLoop(QAction* action) {
    QMetaObject::invokeMethod(action, "trigger", Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

TEST(HandlerErrorWindow, IsReportedOnceTheWaitingQSOsAreWrittenAndTheProgramGoesOn) {
    test::ProgramWindows<FailingKeyer> w;
    test::WriteFileBytes(w.services.appDir + "zobwin126.dat", "[CW Characters]\r\n");
    w.Start();
    App().SetHandlerErrorReport([&](const std::string& what) { HandlerFailed(w.app, what); });

    // A log with QSO 1 on the disk and QSO 2 still waiting for it.
    ProgramState& s = *w.state;
    s.log.LogFilePath = w.dir.File("waiting.zob");
    LogHeader header;
    header.FormatFlag = 1;
    header.ContestID = "WW CW";
    ASSERT_TRUE(CreateLog(s.log.LogFilePath, header).ok);
    s.log.NewFormat = true;
    for (Int16 n : {1, 2}) {
        s.log.Log60[n].Call = n == 1 ? "K1ABC" : "DL1XYZ";
        s.log.Log60[n].MyNr = n;
    }
    ASSERT_TRUE(AppendQso(s.log.LogFilePath, 1, s.log.Log60[1]).ok);
    s.log.QSONr = 3;
    s.log.FirstUnwrittenQSO = 2;
    s.log.LogState = LogInNamedFile;
    w.logForm.Model().mnuWinkeyOpen.visible = w.logForm.Model().mnuWinkeyOpen.enabled = true;
    w.logForm.Render();

    w.fake.prompt.Answer(MsgResult::OK);
    TriggerThroughTheEventLoop(w.Action("mnuWinkeyOpen"));

    ASSERT_EQ(w.fake.prompt.shown.size(), 1u);
    const ShownBox& box = w.fake.prompt.shown[0];
    EXPECT_EQ(box.title, "Program Error");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_NE(box.text.find("vector"), std::string::npos) << box.text;  // what failed
    std::vector<LogEntry60> onDisk;
    ASSERT_TRUE(ReadLogQsos(s.log.LogFilePath, RecordForm::Full60, onDisk).ok);
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[1].Call.Trimmed(), "DL1XYZ");
    EXPECT_EQ(s.log.FirstUnwrittenQSO, 0);

    // Still running: the next failure is reported again and the window still answers.
    w.fake.prompt.Answer(MsgResult::OK);
    TriggerThroughTheEventLoop(w.Action("mnuWinkeyOpen"));
    EXPECT_EQ(w.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(w.services.calls, 2);
    EXPECT_TRUE(w.logForm.isVisible());
    EXPECT_FALSE(w.fake.end.ended);

    App().SetHandlerErrorReport(nullptr);
}

}  // namespace
}  // namespace zob
