// What the program's dialogs share as their forms were designed: the forms' 8.25-point font, the
// object names that tests and the window places find controls by.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace zob {

// A dialog whose title bar stays on the screen. Qt centres a dialog over its main window and keeps the
// corner it asks for on the screen, but a window manager may take that corner as the client area's and
// put the title bar above the screen's top (a main window high on the screen, a taller dialog), where the
// dialog can be neither seen whole nor moved. The client area goes down by the title bar's height then:
// the dialog's frame where the window manager has told it, else its main window's.
class TitleOnScreen : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Move) return false;  // where Qt has placed it
        auto* w = static_cast<QWidget*>(watched);
        QScreen* screen = w->isVisible() ? w->screen() : nullptr;
        if (!screen) return false;
        const QRect client = w->geometry();
        int title = client.top() - w->frameGeometry().top();
        if (title <= 0 && w->parentWidget()) {
            const QWidget* main = w->parentWidget()->window();
            title = main->geometry().top() - main->frameGeometry().top();
        }
        const int top = screen->availableGeometry().top() + title;
        if (client.top() < top) w->setGeometry(QRect(QPoint(client.left(), top), client.size()));
        return false;
    }
};

// A modal dialog in the forms' font, named `name` and captioned `caption`.
inline void SetUpFormDialog(QDialog& d, const char* name, const QString& caption) {
    QFont small = d.font();
    small.setPointSizeF(8.25);
    d.setFont(small);
    d.setObjectName(name);
    d.setWindowTitle(caption);
    d.setModal(true);
    d.installEventFilter(new TitleOnScreen(&d));
}

// `w`, named `name`.
template <class W>
W* Named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

}  // namespace zob
