// Keys typed behind the key that closes a dialog: handed over in one burst, they still reach the closed
// dialog's window while its loop ends, or later. The program's application object keeps them and gives
// them, in order, to the window under the dialog once the loop the dialog was opened from runs again.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "mainwindow/qt/ChCoForm.h"
#include "state/ProgramState.h"
#include "windows/ProgramWindows.h"
#include "windows/TypedKeys.h"

namespace zob {
namespace {

// Each character's press and release posted to the window object at once.
void Post(QWindow* window, const std::string& text) {
    for (const test::TypedKey& k : test::KeysTyped(text))
        QCoreApplication::postEvent(window, new QKeyEvent(k.type, k.key, Qt::NoModifier, k.text));
}

// A main window whose one field has the keyboard.
struct MainWindow {
    MainWindow() {
        main.show();
        main.activateWindow();
        field->setFocus();
    }
    QWidget main;
    QLineEdit* field = new QLineEdit(&main);
};

TEST(KeptKeysWindow, KeysBehindTheClosingKeyGoToTheWindowUnderTheBoxAfterItsWork) {
    MainWindow m;
    QMessageBox box(QMessageBox::Question, "Box", "Go on?", QMessageBox::Ok | QMessageBox::Cancel, &m.main);
    box.setDefaultButton(QMessageBox::Ok);
    QTimer::singleShot(0, &box, [&box] { Post(box.windowHandle(), "\nab"); });
    EXPECT_EQ(box.exec(), QMessageBox::Ok);  // Enter took the default button, not "a" or "b"

    // What the answer starts may run a loop of its own (a load's progress): the keys wait for it.
    QEventLoop work;
    QTimer::singleShot(0, &work, &QEventLoop::quit);
    work.exec();
    EXPECT_EQ(m.field->text(), "");

    // Back in the loop the box was opened from: the kept keys first, then one typed after them.
    Post(m.main.windowHandle(), "c");
    QCoreApplication::processEvents();
    EXPECT_EQ(m.field->text(), "abc");
}

// Keys kept for an outer loop come before a key kept later in a nested loop: "a" and "b" behind the
// box's Enter wait for the loop the box was opened from; "x", behind the Enter of a second box that the
// answer's own loop opened, may go once that loop runs again but waits behind them.
TEST(KeptKeysWindow, KeysKeptForAnOuterLoopComeBeforeOnesKeptInANestedLoop) {
    MainWindow m;
    QMessageBox box(QMessageBox::Question, "Box", "Go on?", QMessageBox::Ok | QMessageBox::Cancel, &m.main);
    box.setDefaultButton(QMessageBox::Ok);
    QTimer::singleShot(0, &box, [&box] { Post(box.windowHandle(), "\nab"); });
    EXPECT_EQ(box.exec(), QMessageBox::Ok);

    QEventLoop work;
    QTimer::singleShot(0, &work, [&] {
        QMessageBox inner(QMessageBox::Information, "Inner", "Done.", QMessageBox::Ok, &m.main);
        QTimer::singleShot(0, &inner, [&inner] { Post(inner.windowHandle(), "\nx"); });
        EXPECT_EQ(inner.exec(), QMessageBox::Ok);
        QMetaObject::invokeMethod(&work, &QEventLoop::quit, Qt::QueuedConnection);  // once "x" is read
    });
    work.exec();
    EXPECT_EQ(m.field->text(), "");

    QCoreApplication::processEvents();
    EXPECT_EQ(m.field->text(), "abx");
}

// A dialog with a default button and a list box: the list opened, Up and Return typed into it at once, the
// Return held a moment (its repeat comes before its release). The Return chooses the item and closes the
// list; what is read for the closed list afterwards, the repeat as well, is not handed to the dialog, which
// stays shown and is not accepted.
TEST(KeptKeysWindow, TheReturnThatChoosesAListItemDoesNotReachTheDialog) {
    MainWindow m;
    QDialog dialog(&m.main);
    auto* list = new QComboBox(&dialog);
    list->addItems({"one", "two", "three"});
    list->setCurrentIndex(2);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(ok);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    list->setFocus();
    list->showPopup();
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
    QWindow* to = popup->windowHandle();
    ASSERT_NE(to, nullptr);
    const auto post = [to](QEvent::Type type, Qt::Key key, bool repeat = false) {
        const QString text = key == Qt::Key_Return ? QString("\r") : QString();
        QCoreApplication::postEvent(to, new QKeyEvent(type, key, Qt::NoModifier, text, repeat));
    };
    post(QEvent::KeyPress, Qt::Key_Up);
    post(QEvent::KeyRelease, Qt::Key_Up);
    post(QEvent::KeyPress, Qt::Key_Return);
    post(QEvent::KeyPress, Qt::Key_Return, true);
    post(QEvent::KeyRelease, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0) << "accepted";
}

TEST(KeptKeysWindow, KeysMarkedForTheContestDialogReachTheMainWindowAfterItsLoopEnded) {
    // The window system marks each key for the native window that has the keyboard when it is typed, and
    // the program may read those typed right behind OK's Enter only once the dialog's loop has ended (a
    // new log loading): the dialog's native window is still there to take them, and they go on to the
    // window under it, in order, before a key typed after them.
    auto state = MakeProgramState();
    MainWindow m;
    QtContestDialog contest(&m.main);
    WId dialog = 0;
    QTimer::singleShot(0, &m.main, [&dialog] {
        dialog = QApplication::activeModalWidget()->windowHandle()->winId();
        test::PostTyped(dialog, "\n");
    });
    contest.ShowModal(*state);
    ASSERT_NE(dialog, 0u);
    EXPECT_FALSE(state->log.LogChoiceCancelled);  // Enter was OK

    test::PostTyped(dialog, "k1");
    test::PostTyped(m.main.windowHandle(), "abc");
    QCoreApplication::processEvents();
    EXPECT_EQ(m.field->text(), "k1abc");
}

}  // namespace
}  // namespace zob
