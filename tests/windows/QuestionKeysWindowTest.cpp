// A box of the program's prompt is answered only by a key pressed once it could be read: the keys that
// reach it before (typed right behind the key that brought it) are for the window under it, and reach its
// field, in order, once a question is answered Yes; any other answer leaves the field as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>

#include "platform/qt/QtPrompt.h"
#include "windows/TypedKeys.h"

namespace zob {
namespace {

// Each character's press and release posted to the window object at once.
void Post(QWindow* window, const std::string& text) {
    for (const test::TypedKey& k : test::KeysTyped(text))
        QCoreApplication::postEvent(window, new QKeyEvent(k.type, k.key, Qt::NoModifier, k.text));
}

TEST(QuestionKeysWindow, KeysTypedBeforeTheQuestionCouldBeReadAreTheNextCall) {
    const struct {
        MsgButtons buttons;
        const char* before;  // typed right behind the key that asked, handled before the box is readable
        const char* answer;  // pressed once it takes keys
        MsgResult result;
        const char* field;   // the field under the box once the answer's loop has returned
    } rows[] = {
        {MsgButtons::YesNo, "n2bk", "y", MsgResult::Yes, "n2bk"},
        {MsgButtons::YesNo, "yb0aa 11", "n", MsgResult::No, ""},  // the entry stays as the box found it
        {MsgButtons::YesNo, "", "y", MsgResult::Yes, ""},
        // An OK box: the blank and Enter of the next QSO typed behind it are not its answer.
        {MsgButtons::OK, "k2bk 31\n", "\n", MsgResult::OK, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.before);
        QWidget main;
        auto* field = new QLineEdit(&main);
        main.show();
        main.activateWindow();
        field->setFocus();
        QtPrompt prompt(&main);
        bool posted = false, answered = false, readBefore = false, guardSeen = false, guardedAfterKeys = true;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle()) return;
            if (!posted) {
                posted = true;
                readBefore = box->property("zobTakesKeys").toBool();
                Post(box->windowHandle(), r.before);
                return;
            }
            // A key typed meanwhile starts the wait again: still guarded right after the keys.
            if (!guardSeen && !std::string(r.before).empty()) {
                guardSeen = true;
                guardedAfterKeys = !box->property("zobTakesKeys").toBool();
            }
            if (answered || !box->property("zobTakesKeys").toBool()) return;
            answered = true;
            Post(box->windowHandle(), r.answer);
        });
        watch.start();
        const MsgResult got = prompt.ShowMsgBox("5QQ is not the usual form of a callsign.  Log it as it stands?",
                                                r.buttons, MsgIcon::Question, "Unusual Callsign");
        watch.stop();
        EXPECT_FALSE(readBefore);
        EXPECT_TRUE(guardedAfterKeys);
        EXPECT_TRUE(answered);
        EXPECT_EQ(got, r.result);
        // Back in the loop the question was asked from: the keys typed before it go to the field.
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text().toStdString(), r.field);
    }
}

// A box or a dialog gives the keyboard back as it goes, before the answer's work runs, to the window that
// had it as it came: the main window, or a dialog it was asked from.
TEST(QuestionKeysWindow, AnAnsweredBoxOrDialogGivesTheKeyboardBackToTheWindowThatHadIt) {
    QWidget main;
    main.show();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    QtPrompt prompt(&main);
    // A box is answered with Enter once it takes keys.
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->windowHandle() && box->property("zobTakesKeys").toBool()) Post(box->windowHandle(), "\n");
    });
    answer.start();
    const std::function<QWidget*()> asks[] = {
        [&] {
            prompt.ShowMsgBox("No Band", MsgButtons::OK, MsgIcon::Critical, "No Band");
            return QApplication::activeWindow();
        },
        [&] {
            QDialog inner(&main);
            QTimer::singleShot(0, &inner, [&inner] {
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &inner; }));
                inner.accept();
            });
            inner.exec();
            return QApplication::activeWindow();
        },
    };
    for (const auto& ask : asks) {
        EXPECT_EQ(ask(), &main);
        QDialog outer(&main);
        QWidget* after = nullptr;
        QTimer::singleShot(0, &outer, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &outer; }));
            after = ask();
            outer.accept();
        });
        outer.exec();
        EXPECT_EQ(after, &outer);
    }
}

}  // namespace
}  // namespace zob
