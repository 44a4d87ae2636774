#include "state/qt/TwipGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace zob {
namespace {

bool Created(const QWidget& w) {
    return w.testAttribute(Qt::WA_WState_Created);
}

// The frame Qt's widget knows around a shown window; none while it knows none (not framed yet, or a
// frame it lost as the window was hidden and has not heard of again).
QMargins WidgetFrame(const QWidget& w) {
    if (!w.isVisible()) return {};
    const QRect frame = w.frameGeometry(), inside = w.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The window is on the screen: shown, exposed, and on X mapped as the server has it now (Qt hears of an
// unmapping only as it reads its events).
bool OnTheScreen(const QWidget& w) {
    if (!w.isVisible() || !Created(w) || !w.windowHandle() || !w.windowHandle()->isExposed()) return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return true;
    xcb_connection_t* c = x11->connection();
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(w.winId())), nullptr);
    const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return viewable;
}

}  // namespace

QMargins KeptPlace::lastFrame_;

void KeptPlace::Moved(QWidget& w) {
    SeeFrame(w);
    if (reading_ == Reading::OnTheScreen && OnTheScreen(w)) stood_ = Corner(w);
}

QSize KeptPlace::Size(const QWidget& w) const {
    if (reading_ == Reading::Always || !size_ || OnTheScreen(w)) return w.size();
    return *size_;
}

QSize KeptPlace::SizeTwips(const QWidget& w) const {
    const QSize px = Size(w);
    if (putTwips_ && px == putPx_) return *putTwips_;
    const TwipScale s = TwipScale::For(&w);
    return {s.Twips(px.width()), s.Twips(px.height())};
}

void KeptPlace::Resize(QWidget& w, QSize px, QSize twips) {
    putTwips_ = twips;
    putPx_ = px;
    w.resize(px);
    if (reading_ == Reading::OnTheScreen) size_ = px;
}

void KeptPlace::Fit(QWidget& w, QSize px) {
    const TwipScale s = TwipScale::For(&w);
    Resize(w, px, putTwips_ ? *putTwips_ : QSize(s.Twips(w.width()), s.Twips(w.height())));
}

void KeptPlace::Resized(const QWidget& w) {
    if (reading_ == Reading::OnTheScreen && OnTheScreen(w)) size_ = w.size();
}

QPoint KeptPlace::Standing(const QWidget& w) const {
    if (reading_ == Reading::Always || !stood_ || OnTheScreen(w)) return Corner(w);
    return *stood_;
}

void KeptPlace::SeeFrame(QWidget& w) {
    if (!w.isVisible()) return;
    QMargins known = WidgetFrame(w);
    const bool framed = !known.isNull();
    if (framed)
        byFrame_ = false;  // Qt holds the window by its inside once the widget knows its frame
    else if (frame_.isNull() && w.windowHandle())
        known = w.windowHandle()->frameMargins();  // the window system's, which the widget may not hear of
    if (known.isNull()) return;
    frame_ = known;
    lastFrame_ = known;
    if (!framed || !settling_) return;
    settling_ = false;
    if (kept_ && w.pos() != shown_) w.move(shown_);  // the frame's corner, now that Qt knows the frame
}

QMargins KeptPlace::Frame() const {
    return frame_.isNull() ? lastFrame_ : frame_;
}

QPoint KeptPlace::Corner(const QWidget& w) const {
    // A window on the screen is read from the window: its frame as the window system has it now, which
    // the widget may not have heard of (a window framed by the manager where it was asked to stand moves
    // not, and Qt's widget then keeps no frame; so a tool window shown while the main window was
    // minimized and framed at its restore).
    if (WidgetFrame(w).isNull() && Created(w) && w.isVisible() && w.windowHandle()) {
        const QMargins frame = w.windowHandle()->frameMargins();
        if (!frame.isNull()) return w.geometry().topLeft() - QPoint(frame.left(), frame.top());
    }
    // Qt's own reading where it has the frame right: before the window is first framed, and while the
    // widget knows the frame.
    if (byFrame_ || !Created(w) || !WidgetFrame(w).isNull()) return w.pos();
    const QMargins frame = Frame();
    return w.geometry().topLeft() - QPoint(frame.left(), frame.top());
}

void KeptPlace::MoveTo(QWidget& w, QPoint place) {
    SeeFrame(w);
    saved_ = place;
    shown_ = OnScreen(w, place);
    kept_ = true;
    if (reading_ == Reading::OnTheScreen) stood_ = shown_;
    if (!w.isVisible()) settling_ = true;
    if (Corner(w) == shown_) return;
    if (!Created(w)) {
        // Qt and the window manager put a window not shown yet with its frame's corner where it was
        // moved, and Qt holds that place as the corner until it knows the frame.
        w.move(shown_);
        byFrame_ = true;
        return;
    }
    const QMargins frame = Frame();
    w.setGeometry(QRect(shown_ + QPoint(frame.left(), frame.top()), w.size()));
    byFrame_ = false;
}

void KeptPlace::Refit(QWidget& w) {
    // Shown: it comes from off the screen, at the size it has, and stands where it was last read on it, or
    // was put since.
    if (reading_ == Reading::OnTheScreen && size_) size_ = w.size();
    if (kept_) MoveTo(w, PlaceAt(reading_ == Reading::OnTheScreen && stood_ ? *stood_ : Corner(w)));
}

QPoint KeptPlace::OnScreen(const QWidget& w, QPoint place) const {
    const QMargins frame = Frame();
    const QSize size = w.size().grownBy(frame);
    QScreen* screen = QGuiApplication::screenAt(QRect(place, size).center());
    if (!screen) screen = w.screen();
    if (!screen) return place;
    const QRect avail = screen->availableGeometry();
    const int x = std::max(std::min(place.x(), avail.x() + avail.width() - size.width()), avail.x());
    const int y = std::max(std::min(place.y(), avail.y() + avail.height() - size.height()), avail.y());
    return {x, y};
}

}  // namespace zob
