// A tool window's place in twips, read from and applied to its widget at the screen's dpi.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/qt/TwipScale.h"
#include "state/LogWindows.h"

namespace zob {

// A window's saved place shown on the screen it opens on. A place partly or wholly off that screen (the
// delivered places on a small screen, a place saved on a larger one) is brought onto it for showing; the
// saved place is still the one read back until the operator moves the window.
class KeptPlace {
  public:
    // Moves `w` to `place` (its frame's corner, in pixels), or onto its screen where that is off it.
    void MoveTo(QWidget& w, QPoint place) {
        saved_ = place;
        shown_ = OnScreen(w, place);
        kept_ = true;
        if (w.pos() != shown_) w.move(shown_);
    }
    // Brings the window onto its screen once more as it is shown (the screen may be another by then):
    // from its saved place while it stands where it was put, else from where the operator left it.
    void Refit(QWidget& w) {
        if (kept_) MoveTo(w, Place(w));
    }
    // The place to save.
    QPoint Place(const QWidget& w) const { return kept_ && w.pos() == shown_ ? saved_ : w.pos(); }

  private:
    static QPoint OnScreen(const QWidget& w, QPoint place) {
        const QSize size = w.frameGeometry().size();
        QScreen* screen = QGuiApplication::screenAt(QRect(place, size).center());
        if (!screen) screen = w.screen();
        if (!screen) return place;
        const QRect avail = screen->availableGeometry();
        const int x = std::max(std::min(place.x(), avail.x() + avail.width() - size.width()), avail.x());
        const int y = std::max(std::min(place.y(), avail.y() + avail.height() - size.height()), avail.y());
        return {x, y};
    }

    bool kept_ = false;
    QPoint saved_, shown_;
};

// A window's place is its frame's corner, as `x()` and `y()` read it back: placing the client area there
// instead would move the window by its frame at every save and load.
inline void SetTwipGeometry(QWidget& w, const TwipRect& r, KeptPlace& kept) {
    const TwipScale s = TwipScale::For(&w);
    w.resize(s.Px(r.width), s.Px(r.height));
    kept.MoveTo(w, QPoint(s.Px(r.left), s.Px(r.top)));
}

inline TwipRect TwipGeometry(const QWidget& w, const KeptPlace& kept) {
    const TwipScale s = TwipScale::For(&w);
    const QPoint p = kept.Place(w);
    return {s.Twips(p.x()), s.Twips(p.y()), s.Twips(w.width()), s.Twips(w.height())};
}

}  // namespace zob
