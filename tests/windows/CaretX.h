// Where a line edit paints its caret: the caret's places at Home and End tell whether the line edit
// scrolled part of its text out of sight.
#pragma once

#include <QLineEdit>

namespace zob::test {

// The caret's x in the box as the box paints it now.
inline int CaretX(QLineEdit* box) {
    box->repaint();
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

}  // namespace zob::test
