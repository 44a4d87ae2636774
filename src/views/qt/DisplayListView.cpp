#include "views/qt/DisplayListView.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStaticText>

#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"
#include "views/TextCanvas.h"

namespace zob {

namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// A font as the canvas draws it at one dpi, with the measures that place and bound its runs, and
// the texts already laid out in it: the windows draw mostly the same texts on every key and QSO, and
// laying a text out costs more than drawing it.
struct Face {
    FontSpec spec;
    double dpi = 0;
    QFont font;
    int ascent = 0;
    double exactAscent = 0;
    int height = 0;
    int widest = 0;  // the widest advance of any Windows-1252 character
    std::unordered_map<std::string, QStaticText> laidOut;
};

// The faces met so far: a window paints in a handful of fonts. A reference is good until the next call.
Face& FaceFor(const FontSpec& spec, double dpi) {
    static std::deque<Face> faces;
    for (Face& f : faces)
        if (f.dpi == dpi && f.spec == spec) return f;
    if (faces.size() >= 64) faces.clear();
    Face f;
    f.spec = spec;
    f.dpi = dpi;
    f.font = DisplayListView::ToQFont(spec, dpi);
    const QFontMetrics metrics(f.font);
    f.ascent = metrics.ascent();
    f.exactAscent = QFontMetricsF(f.font).ascent();
    f.height = metrics.height();
    std::string all;
    for (int c = 0x20; c <= 0xFF; ++c) all.push_back(static_cast<char>(c));
    for (const QChar c : ToQ(all)) f.widest = std::max(f.widest, metrics.horizontalAdvance(c));
    if (f.font.letterSpacingType() == QFont::AbsoluteSpacing && f.font.letterSpacing() > 0)
        f.widest += static_cast<int>(std::ceil(f.font.letterSpacing()));
    faces.push_back(std::move(f));
    return faces.back();
}

// Draws a run with its baseline `ascent` below `top`. An underlined font, and a text holding a line
// break, are drawn as plain text: laid-out text draws an underline a pixel longer, and breaks lines.
void DrawRun(QPainter& p, Face& face, int x, int top, const std::string& text) {
    if (face.font.underline() || text.find_first_of("\r\n") != std::string::npos)
        return p.drawText(QPoint(x, top + face.ascent), ToQ(text));
    if (face.laidOut.size() >= 4096) face.laidOut.clear();
    auto [it, added] = face.laidOut.try_emplace(text);
    QStaticText& laid = it->second;
    if (added) {
        laid.setText(ToQ(text));
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), face.font);
    }
    // Laid-out text stands by its top, at the font's exact ascent above the baseline.
    p.drawStaticText(QPointF(x, top + face.ascent - face.exactAscent), laid);
}

// Every pixel a text run in `face` may ink, with room to spare: as wide as its characters at the
// font's widest, with a margin for overhangs, underlines and accents.
QRect TextBounds(const TextRun& t, const Face& face, const TwipScale& scale) {
    const int margin = 2 + face.height / 4;
    const int width = static_cast<int>(t.text.size()) * face.widest;
    return QRect(scale.Px(t.x) - margin, scale.Px(t.y) - margin, width + 2 * margin, face.height + 2 * margin);
}

// Every pixel an item may ink, with room to spare.
QRect Bounds(const DisplayItem& item, const TwipScale& scale) {
    if (const auto* t = std::get_if<TextRun>(&item)) return TextBounds(*t, FaceFor(t->font, scale.Dpi()), scale);
    if (const auto* r = std::get_if<RectItem>(&item))
        return QRect(scale.Px(r->x), scale.Px(r->y), scale.Px(r->width), scale.Px(r->height)).adjusted(-1, -1, 1, 1);
    const auto& l = std::get<LineItem>(item);
    const int w = std::max(l.widthPx, 1) + 1;
    return QRect(QPoint(scale.Px(l.x1), scale.Px(l.y1)), QPoint(scale.Px(l.x2), scale.Px(l.y2)))
        .normalized()
        .adjusted(-w, -w, w, w);
}

}  // namespace

DisplayListView::DisplayListView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DisplayListView::SetList(const DisplayList* list) {
    list_ = list;
    painted_.reset();
    update();
}

void DisplayListView::Refresh() {
    // Owners may change a list and change it back within one key; the canvas compares what it shows
    // with the list as it stands when the key is done.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(this, &DisplayListView::RepaintChanges, Qt::QueuedConnection);
}

void DisplayListView::RepaintChanges() {
    refreshQueued_ = false;
    if (!isVisible()) return;  // a canvas shown again paints whole
    if (!list_ || !painted_) return repaint();
    const double dpi = TwipScale::For(this).Dpi();
    // Painted at once: the key that changed the list is done, and the operator waits for its result.
    // Outside the damage the canvas already shows the new list, so it shows the list whole once the
    // damage is painted. A canvas showing its list whole moves the pixels of rows that moved.
    if (const std::optional<Scroll> moved = FindScroll(*painted_, *list_, dpi, rect())) {
        scroll(0, moved->dy, moved->area);
        painted_ = *list_;
        return repaint(moved->damage);
    }
    const QRegion damage = Damage(*painted_, *list_, dpi, rect());
    painted_ = *list_;
    if (!damage.isEmpty()) repaint(damage);
}

namespace {

// `item` moved down by `dy` twips, and nothing else about it changed.
DisplayItem Moved(const DisplayItem& item, int dy) {
    DisplayItem moved = item;
    if (auto* t = std::get_if<TextRun>(&moved)) t->y += dy;
    else if (auto* r = std::get_if<RectItem>(&moved)) r->y += dy;
    else if (auto* l = std::get_if<LineItem>(&moved)) l->y1 += dy, l->y2 += dy;
    return moved;
}

// The top of an item in twips.
int TopOf(const DisplayItem& item) {
    if (const auto* t = std::get_if<TextRun>(&item)) return t->y;
    if (const auto* r = std::get_if<RectItem>(&item)) return r->y;
    const auto& l = std::get<LineItem>(item);
    return std::min(l.y1, l.y2);
}

// Whether `to` is `from` moved down by `dy` twips and nothing else about it changed. A text is compared
// in place rather than copied: every row of a long list is compared on each change.
bool IsMovedBy(const DisplayItem& from, const DisplayItem& to, int dy) {
    if (from.index() != to.index()) return false;
    if (const auto* f = std::get_if<TextRun>(&from)) {
        const auto& t = std::get<TextRun>(to);
        return t.y == f->y + dy && t.x == f->x && t.color == f->color && t.font == f->font && t.text == f->text;
    }
    return Moved(from, dy) == to;
}

// How far `to` stands below `from` when it is `from` moved up or down and nothing else; 0 if it is not.
int VerticalMove(const DisplayItem& from, const DisplayItem& to) {
    const int dy = TopOf(to) - TopOf(from);
    return dy != 0 && IsMovedBy(from, to, dy) ? dy : 0;
}

// The region of `places`, clipped to `canvas`. Places on one band that touch or stand closer than the
// band is high, as the cells of a row do, are joined into one box first: a region grows rectangle by
// rectangle at a cost that rises with its rectangles, and a new row is a dozen of them. The box
// covers no more than the gaps between them, which are painted again with the rest.
QRegion RegionOf(std::vector<QRect>& places, const QRect& canvas) {
    std::sort(places.begin(), places.end(), [](const QRect& a, const QRect& b) {
        return std::tuple(a.top(), a.bottom(), a.left()) < std::tuple(b.top(), b.bottom(), b.left());
    });
    QRegion region;
    QRect box;
    for (const QRect& r : places) {
        if (r.isEmpty()) continue;
        if (!box.isEmpty() && r.top() == box.top() && r.bottom() == box.bottom() &&
            r.left() <= box.right() + 1 + box.height()) {
            box.setRight(std::max(box.right(), r.right()));
            continue;
        }
        if (!box.isEmpty()) region += box & canvas;
        box = r;
    }
    if (!box.isEmpty()) region += box & canvas;
    return region;
}

// The parts of `r` outside `cut`, added to `out`.
void AddOutside(const QRect& r, const QRect& cut, std::vector<QRect>& out) {
    const QRect in = r & cut;
    if (in.isEmpty()) return out.push_back(r);
    if (r.top() < in.top()) out.push_back(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), in.top() - 1)));
    if (in.bottom() < r.bottom()) out.push_back(QRect(QPoint(r.left(), in.bottom() + 1), QPoint(r.right(), r.bottom())));
    if (r.left() < in.left()) out.push_back(QRect(QPoint(r.left(), in.top()), QPoint(in.left() - 1, in.bottom())));
    if (in.right() < r.right()) out.push_back(QRect(QPoint(in.right() + 1, in.top()), QPoint(r.right(), in.bottom())));
}

}  // namespace

std::optional<DisplayListView::Scroll> DisplayListView::FindScroll(const DisplayList& was, const DisplayList& now,
                                                                   double dpi, const QRect& canvas) {
    // Fewer items than this moving together are cheaper to paint again than to move.
    constexpr std::size_t kShortestRun = 8, kMostOthers = 64, kFarthestOffset = 32;
    if (!(was.Background() == now.Background())) return std::nullopt;
    const std::vector<DisplayItem>& a = was.Items();
    const std::vector<DisplayItem>& b = now.Items();
    std::size_t first = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
    if (first == a.size() || first == b.size()) return std::nullopt;
    // The run that moved: a[ia..ia+run) stands dy lower as b[ib..ib+run).
    std::size_t ia = 0, ib = 0, run = 0;
    int dy = 0;
    for (std::size_t off = 0; off < kFarthestOffset && !dy; ++off) {
        if (first + off < a.size() && (dy = VerticalMove(a[first + off], b[first]))) ia = first + off, ib = first;
        else if (first + off < b.size() && (dy = VerticalMove(a[first], b[first + off]))) ia = first, ib = first + off;
    }
    if (!dy) return std::nullopt;
    while (ia + run < a.size() && ib + run < b.size() && IsMovedBy(a[ia + run], b[ib + run], dy)) ++run;
    const std::size_t others = a.size() + b.size() - 2 * run - 2 * first;
    if (run < kShortestRun || others > kMostOthers) return std::nullopt;
    const TwipScale scale(dpi);
    const int dyPx = scale.Px(TopOf(a[ia]) + dy) - scale.Px(TopOf(a[ia]));
    QRect from;
    for (std::size_t k = 0; k < run; ++k) {
        const int top = TopOf(a[ia + k]);
        if (scale.Px(top + dy) - scale.Px(top) != dyPx) return std::nullopt;  // not every item moves whole pixels
        from |= Bounds(a[ia + k], scale);
    }
    Scroll s;
    s.dy = dyPx;
    s.area = (from | from.translated(0, dyPx)) & canvas;
    // Items outside the run, and items kept in place over the area: what an old one inked over the area
    // moved with the pixels, and a new one is painted where it stands.
    std::vector<QRect> places;
    auto old = [&](const DisplayItem& item, bool kept) {
        const QRect r = Bounds(item, scale);
        if (r.intersects(s.area)) {
            places.push_back((r & s.area).translated(0, dyPx));
            AddOutside(r, s.area, places);
        } else if (!kept) {
            places.push_back(r);
        }
    };
    auto added = [&](const DisplayItem& item, bool kept) {
        const QRect r = Bounds(item, scale);
        if (!kept || r.intersects(s.area)) places.push_back(r);
    };
    for (std::size_t i = 0; i < first; ++i) old(a[i], true), added(a[i], true);
    for (std::size_t i = first; i < ia; ++i) old(a[i], false);
    for (std::size_t i = first; i < ib; ++i) added(b[i], false);
    const std::size_t restA = ia + run, restB = ib + run;
    for (std::size_t k = 0; restA + k < a.size() || restB + k < b.size(); ++k) {
        const bool kept = restA + k < a.size() && restB + k < b.size() && a[restA + k] == b[restB + k];
        if (restA + k < a.size()) old(a[restA + k], kept);
        if (restB + k < b.size()) added(b[restB + k], kept);
    }
    s.damage = (QRegion(s.area) - QRegion(s.area.translated(0, dyPx))) + RegionOf(places, canvas);
    s.damage &= canvas;
    return s;
}

QRegion DisplayListView::Damage(const DisplayList& was, const DisplayList& now, double dpi, const QRect& canvas) {
    if (!(was.Background() == now.Background())) return QRegion(canvas);
    const TwipScale scale(dpi);
    const std::vector<DisplayItem>& a = was.Items();
    const std::vector<DisplayItem>& b = now.Items();
    // Items inserted or taken out shift the rest: the lists are matched from both ends, and what lies
    // between is compared item by item where it is as long in both.
    std::size_t first = 0, tail = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
    while (tail < a.size() - first && tail < b.size() - first && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    const std::size_t endA = a.size() - tail, endB = b.size() - tail;
    std::vector<QRect> places;
    if (endA - first == endB - first) {
        for (std::size_t i = first; i < endA; ++i)
            if (!(a[i] == b[i])) {
                places.push_back(Bounds(a[i], scale));
                places.push_back(Bounds(b[i], scale));
            }
    } else {
        for (std::size_t i = first; i < endA; ++i) places.push_back(Bounds(a[i], scale));
        for (std::size_t i = first; i < endB; ++i) places.push_back(Bounds(b[i], scale));
    }
    // Changes all over the canvas are tracked as one box around them.
    if (places.size() > 64) {
        QRect all;
        for (const QRect& r : places) all |= r;
        return QRegion(all & canvas);
    }
    return RegionOf(places, canvas);
}

QFont DisplayListView::ToQFont(const FontSpec& f, double dpi) {
    if (f.family == kFixedFontFamily) {
        // One character cell of every run lands on the cell grid the painters count in.
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::Monospace);
        const double cellW = kCellWidth * dpi / 1440.0, cellH = kCellHeight * dpi / 1440.0;
        font.setPixelSize(std::max(1, static_cast<int>(cellH * 0.8)));
        font.setBold(f.bold);
        font.setUnderline(f.underline);
        const double advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
        font.setLetterSpacing(QFont::AbsoluteSpacing, cellW - advance);
        return font;
    }
    QFont font(QString::fromStdString(f.family));
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DisplayListView::Replay(QPainter& p, const DisplayList& list, double dpi, const QRegion* only) {
    const TwipScale scale(dpi);
    // Runs of one font follow each other: the painter's font is set once per change.
    const FontSpec* lastSpec = nullptr;
    for (const DisplayItem& item : list.Items()) {
        if (const auto* t = std::get_if<TextRun>(&item)) {
            Face& face = FaceFor(t->font, dpi);
            if (only && !only->intersects(TextBounds(*t, face, scale))) continue;
            if (!lastSpec || !(*lastSpec == t->font)) {
                p.setFont(face.font);
                lastSpec = &t->font;
            }
            p.setPen(ToQColor(t->color));
            DrawRun(p, face, scale.Px(t->x), scale.Px(t->y), t->text);
        } else if (only && !only->intersects(Bounds(item, scale))) {
            continue;
        } else if (const auto* r = std::get_if<RectItem>(&item)) {
            const QRect box(scale.Px(r->x), scale.Px(r->y), scale.Px(r->width), scale.Px(r->height));
            if (r->filled) p.fillRect(box, ToQColor(r->fill));
            if (r->outlined) {
                p.setPen(ToQColor(r->border));
                p.setBrush(Qt::NoBrush);
                p.drawRect(box.adjusted(0, 0, -1, -1));
            }
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            QPen pen(ToQColor(l->color));
            pen.setWidth(l->widthPx < 1 ? 1 : l->widthPx);
            p.setPen(pen);
            p.drawLine(scale.Px(l->x1), scale.Px(l->y1), scale.Px(l->x2), scale.Px(l->y2));
        }
    }
}

void DisplayListView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRegion& region = e->region();
    p.fillRect(rect(), list_ ? ToQColor(list_->Background()) : palette().window().color());
    if (!list_) return painted_.reset();
    const double dpi = TwipScale::For(this).Dpi();
    Replay(p, *list_, dpi, &region);
    // A paint of a part leaves the rest as an earlier list drew it: the canvas shows the list whole
    // only where the part held every place where the two differ.
    if (painted_ && *painted_ == *list_) return;
    if ((QRegion(rect()) - region).isEmpty() ||
        (painted_ && (Damage(*painted_, *list_, dpi, rect()) - region).isEmpty()))
        painted_ = *list_;
    else
        painted_.reset();
}

void DisplayListView::mousePressEvent(QMouseEvent* e) {
    if (!onMouseDown) return QWidget::mousePressEvent(e);
    const TwipScale scale = TwipScale::For(this);
    const QPoint at = e->position().toPoint();
    onMouseDown(scale.Twips(at.x()), scale.Twips(at.y()), e->button());
}

void DisplayListView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!onDoubleClick) return QWidget::mouseDoubleClickEvent(e);
    const TwipScale scale = TwipScale::For(this);
    const QPoint at = e->position().toPoint();
    onDoubleClick(scale.Twips(at.x()), scale.Twips(at.y()));
}

}  // namespace zob
