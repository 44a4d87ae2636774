// A tool window's place in twips, read from and applied to its widget at the screen's dpi.
#pragma once

#include <QWidget>

#include "platform/qt/TwipScale.h"
#include "state/LogWindows.h"

namespace zob {

// A window's place is its frame's corner, as `x()` and `y()` read it back: placing the client area there
// instead would move the window by its frame at every save and load.
inline void SetTwipGeometry(QWidget& w, const TwipRect& r) {
    const TwipScale s = TwipScale::For(&w);
    w.resize(s.Px(r.width), s.Px(r.height));
    w.move(s.Px(r.left), s.Px(r.top));
}

inline TwipRect TwipGeometry(const QWidget& w) {
    const TwipScale s = TwipScale::For(&w);
    return {s.Twips(w.x()), s.Twips(w.y()), s.Twips(w.width()), s.Twips(w.height())};
}

}  // namespace zob
