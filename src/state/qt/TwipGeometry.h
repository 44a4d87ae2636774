// A tool window's place in twips, read from and applied to its widget at the screen's dpi.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QWidget>

#include <optional>

#include "platform/qt/TwipScale.h"
#include "state/LogWindows.h"

namespace zob {

// A window's saved place shown on the screen it opens on. The place is the corner of the window's
// frame (the window manager's border and title bar), read back and applied by the same rule in every
// state of the window. A place partly or wholly off that screen (the delivered places on a small screen,
// a place saved on a larger one) is brought onto it for showing; the saved place is still the one read
// back until the operator moves the window.
//
// Qt goes by the frame it knows: none before the window is first framed, and none again once a window
// manager on X has taken the frame off a hidden window (Qt hears of it as the window moves). A hidden
// window moved by Qt then would stand with its inside where its frame should (moved by the frame's left
// and top, the title bar off the screen at the top) and read its place back by its inside, and so move by
// the frame at each log made or opened. So the frame is remembered here as it was last seen, and the
// window placed and read by it.
//
// A manager may also put a window it takes back on the screen off the place asked (icewm puts a modal
// dialog shown again lower by its title bar). So the place of a window placed is read from the window
// once its frame is round it, and where that frame stands off the place it is moved there, once: each
// opening stands where the window was put, never where a manager's frame has yet to be put.
//
// A tool window's place is read from it only while it is on the screen (shown and mapped): a window
// off it may stand where the window system left it, which Qt's widget may not know (icewm frames a tool
// window shown while the main window is minimized, takes it back off the screen and lets go of it, and
// Qt keeps where it stood inside that frame, or by its inside where Qt asked for the frame only after
// the manager had let go of it). Off the screen, its place is where it stood when last read on it, or
// where it was put since. Its size goes by the same rule: a window off the screen may be sized by what
// no operator did (the window system's notice for a window it never showed, the designed size a window
// gets again as it is made anew), and is read as it was last seen on the screen, or as it was put since.
// (Shown, it keeps the size it has: the program's own fitting of a hidden window, as the statistics
// window grows round its labels, stands.)
class KeptPlace {
  public:
    enum class Reading {
        Always,       // read from the widget as Qt has it, on the screen or not (the main window)
        OnTheScreen,  // read while on the screen; the window calls Moved() as it moves
    };
    explicit KeptPlace(Reading reading = Reading::Always) : reading_(reading) {}

    // Moves `w` to `place` (its frame's corner, in pixels), or onto its screen where that is off it.
    void MoveTo(QWidget& w, QPoint place);
    // Brings the window onto its screen once more as it is shown (the screen may be another by then):
    // from its saved place while it stands where it was put, else from where the operator left it.
    void Refit(QWidget& w);
    // The place to save.
    QPoint Place(const QWidget& w) const { return PlaceAt(Standing(w)); }
    // The size to save, in pixels.
    QSize Size(const QWidget& w) const;
    // The size to save in twips: the twips it was put at while it has the pixels that showed them (no
    // rounding to whole pixels and back, no size it was only fitted to for showing), else its pixels'.
    QSize SizeTwips(const QWidget& w) const;
    // Sizes `w` to PX (pixels), put at TWIPS: the size then read back off the screen.
    void Resize(QWidget& w, QSize px, QSize twips);
    // Sizes `w` to PX for showing only (the voice panel no wider than it can be used): the size read back
    // stays the one it was put at while it has these pixels.
    void Fit(QWidget& w, QSize px);
    // The window's size changed (its resize event): noted while it is on the screen.
    void Resized(const QWidget& w);
    // Notes the frame of `w` when Qt knows it, for the times it does not; called as the window moves.
    // The first frame seen round a window placed stands where it was put: else it is moved there.
    void SeeFrame(QWidget& w);
    // The window moved (its move event): SeeFrame, and where it stands noted while it is on the screen.
    void Moved(QWidget& w);

  private:
    // Where the corner of the window's frame stands.
    QPoint Corner(const QWidget& w) const;
    // The window's frame as last seen on it, else as last seen on any window placed here (the window
    // manager frames them alike); none without a window manager.
    QMargins Frame() const;
    QPoint OnScreen(const QWidget& w, QPoint place) const;
    // Where the corner of the window's frame stands, as the place is read (see Reading).
    QPoint Standing(const QWidget& w) const;
    // The place of a window whose frame's corner stands AT: its saved place while it stands where it
    // was put.
    QPoint PlaceAt(QPoint at) const { return kept_ && at == shown_ ? saved_ : at; }

    Reading reading_;
    std::optional<QPoint> stood_;  // where it stood when last read on the screen, or was put since
    std::optional<QSize> size_;    // its size when last read on the screen, or as it was sized since
    std::optional<QSize> putTwips_;  // the size it was put at, in twips, shown as putPx_
    QSize putPx_;

    bool kept_ = false;
    QPoint saved_, shown_;
    QMargins frame_;
    // Put by its frame's corner before it was first shown, which Qt reads back as its place until it
    // knows the frame; else put by its inside and the frame.
    bool byFrame_ = false;
    // Placed, its frame not yet seen round it where it was put.
    bool settling_ = false;
    static QMargins lastFrame_;
};

// A window's place is its frame's corner, as KeptPlace reads it back: placing the client area there
// instead would move the window by its frame at every save and load.
inline void SetTwipGeometry(QWidget& w, const TwipRect& r, KeptPlace& kept) {
    const TwipScale s = TwipScale::For(&w);
    kept.Resize(w, QSize(s.Px(r.width), s.Px(r.height)), QSize(r.width, r.height));
    kept.MoveTo(w, QPoint(s.Px(r.left), s.Px(r.top)));
}

inline TwipRect TwipGeometry(const QWidget& w, const KeptPlace& kept) {
    const TwipScale s = TwipScale::For(&w);
    const QPoint p = kept.Place(w);
    const QSize size = kept.SizeTwips(w);
    return {s.Twips(p.x()), s.Twips(p.y()), size.width(), size.height()};
}

}  // namespace zob
