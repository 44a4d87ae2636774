// Keys typed behind the key that closes a message box: handed over in one burst, they still reach the
// closed box while its loop ends. The program's application object keeps them and gives them, in
// order, to the window under the box once the loop the box was opened from runs again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zob {
namespace {

// Each character's press and release posted to the window at once; "\n" is Enter.
void Post(QWindow* window, const QString& text) {
    for (const QChar c : text) {
        const bool enter = c == '\n';
        const auto key = enter ? Qt::Key_Return : static_cast<Qt::Key>(c.toUpper().unicode());
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(window, new QKeyEvent(type, key, Qt::NoModifier, enter ? "\r" : QString(c)));
    }
}

TEST(KeptKeysWindow, KeysBehindTheClosingKeyGoToTheWindowUnderTheBoxAfterItsWork) {
    QWidget main;
    auto* field = new QLineEdit(&main);
    main.show();
    main.activateWindow();
    field->setFocus();
    QMessageBox box(QMessageBox::Question, "Box", "Go on?", QMessageBox::Ok | QMessageBox::Cancel, &main);
    box.setDefaultButton(QMessageBox::Ok);
    QTimer::singleShot(0, &box, [&box] { Post(box.windowHandle(), "\nab"); });
    EXPECT_EQ(box.exec(), QMessageBox::Ok);  // Enter took the default button, not "a" or "b"

    // What the answer starts may run a loop of its own (a load's progress): the keys wait for it.
    QEventLoop work;
    QTimer::singleShot(0, &work, &QEventLoop::quit);
    work.exec();
    EXPECT_EQ(field->text(), "");

    // Back in the loop the box was opened from: the kept keys first, then one typed after them.
    Post(main.windowHandle(), "c");
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text(), "abc");
}

}  // namespace
}  // namespace zob
