// What the program's dialogs share as their forms were designed: the forms' 8.25-point font, the
// object names that tests and the window places find controls by.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

namespace zob {

// A modal dialog in the forms' font, named `name` and captioned `caption`.
inline void SetUpFormDialog(QDialog& d, const char* name, const QString& caption) {
    QFont small = d.font();
    small.setPointSizeF(8.25);
    d.setFont(small);
    d.setObjectName(name);
    d.setWindowTitle(caption);
    d.setModal(true);
}

// `w`, named `name`.
template <class W>
W* Named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

}  // namespace zob
