// The one widget that shows a painted window: it replays a DisplayList, converting its twips to pixels
// with the screen's dpi, and reports mouse presses in twips.
#pragma once

#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

#include "views/DisplayList.h"

class QFont;
class QPainter;

namespace zob {

class DisplayListView : public QWidget {
    Q_OBJECT

  public:
    explicit DisplayListView(QWidget* parent = nullptr);

    // The list to replay; the owner keeps it alive and calls Refresh() after changing it.
    void SetList(const DisplayList* list);
    // Repaints the canvas, once control is back in the event loop, where its list then differs from
    // the one it shows: owners rebuild their lists on every key and QSO, mostly to the same items, so
    // only the places of the items that changed are drawn again.
    void Refresh();
    const DisplayList* List() const { return list_; }

    // The Qt font a FontSpec stands for. "Fixedsys" becomes DejaVu Sans Mono fitted to the
    // multiplier views' character cell (120 x 225 twips) at that dpi.
    static QFont ToQFont(const FontSpec& f, double dpi = 96.0);
    // Draws the list onto a painter at a dpi: the widget's paint and images of a window. With `only`,
    // items that cannot reach that region are passed over.
    static void Replay(QPainter& p, const DisplayList& list, double dpi, const QRegion* only = nullptr);
    // The pixels at a dpi that may differ between a canvas showing `was` and one showing `now`: the
    // places of the items that differ, or the whole canvas when the background does.
    static QRegion Damage(const DisplayList& was, const DisplayList& now, double dpi, const QRect& canvas);
    // A list whose items moved up or down together, as a log page does when a QSO is added at its
    // end: the pixels of `area` move by `dy`, and only `damage` (what moved in, out or changed, and
    // what the move uncovered) is painted again.
    struct Scroll {
        QRect area;
        int dy = 0;
        QRegion damage;
    };
    static std::optional<Scroll> FindScroll(const DisplayList& was, const DisplayList& now, double dpi,
                                            const QRect& canvas);

    // Mouse presses and double-clicks, at twip positions inside the canvas.
    std::function<void(int xTwips, int yTwips, Qt::MouseButton button)> onMouseDown;
    std::function<void(int xTwips, int yTwips)> onDoubleClick;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    const DisplayList* list_ = nullptr;
    std::optional<DisplayList> painted_;  // as the last paint of the whole canvas drew it
    bool refreshQueued_ = false;

    // Asks for a repaint of what differs from what the canvas shows.
    void RepaintChanges();
};

}  // namespace zob
