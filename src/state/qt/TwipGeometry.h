// A tool window's place in twips, read from and applied to its widget at the screen's dpi.
#pragma once

#include <QWidget>

#include "platform/qt/TwipScale.h"
#include "state/LogWindows.h"

namespace zob {

inline void SetTwipGeometry(QWidget& w, const TwipRect& r) { TwipScale::For(&w).Place(&w, r); }

inline TwipRect TwipGeometry(const QWidget& w) {
    const TwipScale s = TwipScale::For(&w);
    return {s.Twips(w.x()), s.Twips(w.y()), s.Twips(w.width()), s.Twips(w.height())};
}

}  // namespace zob
