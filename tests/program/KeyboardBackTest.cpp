// Where the keyboard is once a log is made or opened. A window manager gives the keyboard to a window of
// its own choosing when the window that had it goes (the loading display): icewm chose a painted tool
// window, which takes no keys. The program ends each with the main window active and its call field
// holding the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWindow>

#include <string>

#include "program/ProgramDesk.h"
#include "state/ProgramState.h"

namespace zob::test {
namespace {

// A stand-in for a window manager that, when a window of the program goes (a dialog, a box, the
// loading display), gives the keyboard to a tool window of the program at once, before any request the
// program makes after the hide.
class ToolWindowTakesFocus : public QObject {
  public:
    explicit ToolWindowTakesFocus(QString title) : title_(std::move(title)) { qApp->installEventFilter(this); }
    ~ToolWindowTakesFocus() override { qApp->removeEventFilter(this); }
    int given = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Hide || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        const Qt::WindowType type = w->windowType();
        if (!w->isWindow() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Tool) return false;
        QWidget* tool = ShownWindowTitled(title_);
        if (!tool) return false;
        QApplication::setActiveWindow(tool);
        ++given;
        return false;
    }

  private:
    QString title_;
};

TEST(KeyboardBack, ANewOrOpenedLogEndsWithTheCallFieldHoldingTheKeyboard) {
    for (const Build& b : BothBuilds()) {
        SCOPED_TRACE(b.name);
        Desk d(b.profile, b.addOns);
        d.Run([&](RunningProgram& p) {
            NewCQWWLog(d);  // the windows of a CQ WW log up, for the stand-in to choose from
            const std::string saved = d.LogPath("saved.ZOB");
            struct Step {
                const char* what;
                std::function<void()> run;
            };
            const Step steps[] = {
                {"File/New",
                 [&] {
                     d.AnswerBox(QMessageBox::No);  // not saved
                     NewCQWWLog(d);
                 }},
                {"File/Open",
                 [&] {
                     d.AnswerFile(saved);
                     d.Do("mnuFileSave");
                     d.AnswerBox(QMessageBox::Yes);  // a log is open: open another
                     d.AnswerFile(saved);
                     d.Do("mnuFileOpenLog");
                 }},
            };
            int n = 1;
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                ToolWindowTakesFocus manager("Zones and Countries by Band");
                step.run();
                QCoreApplication::processEvents();
                EXPECT_GT(manager.given, 0) << "the stand-in gave no window the keyboard: " << d.Dialogs();
                EXPECT_EQ(QApplication::activeWindow(), &p.logForm)
                    << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                                     : std::string("no window"));
                EXPECT_EQ(QApplication::focusWidget(), d.Field(0));
                // The next QSO typed where the keyboard is.
                const Int16 before = d.State().log.QSONr;
                QWindow* to = QGuiApplication::focusWindow();
                ASSERT_NE(to, nullptr);
                const std::string digit = std::to_string(n++);
                const std::string call = "DL" + digit + "ABC";
                PostTyped(to, "dl" + digit + "abc 14\n");
                QCoreApplication::processEvents();
                ASSERT_EQ(d.State().log.QSONr, before + 1) << "not logged: " << d.Dialogs();
                EXPECT_EQ(d.State().log.Log60[before].Call.Trimmed(), call);
                EXPECT_EQ(d.State().log.Log60[before].HisNr, 14);
            }
        });
    }
}

}  // namespace
}  // namespace zob::test
