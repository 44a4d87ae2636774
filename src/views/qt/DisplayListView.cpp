#include "views/qt/DisplayListView.h"

#include <QFontMetrics>
#include <algorithm>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"
#include "views/TextCanvas.h"

namespace zob {

namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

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
    if (list_ && painted_ && *painted_ == *list_) return;
    update();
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

void DisplayListView::Replay(QPainter& p, const DisplayList& list, double dpi) {
    const TwipScale scale(dpi);
    // Runs of one font follow each other: the font and its metrics are made once per change.
    const FontSpec* lastSpec = nullptr;
    QFont font;
    int ascent = 0;
    for (const DisplayItem& item : list.Items()) {
        if (const auto* t = std::get_if<TextRun>(&item)) {
            if (!lastSpec || !(*lastSpec == t->font)) {
                font = ToQFont(t->font, dpi);
                ascent = QFontMetrics(font).ascent();
                p.setFont(font);
                lastSpec = &t->font;
            }
            p.setPen(ToQColor(t->color));
            p.drawText(QPoint(scale.Px(t->x), scale.Px(t->y) + ascent), ToQ(t->text));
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
    p.fillRect(rect(), list_ ? ToQColor(list_->Background()) : palette().window().color());
    if (list_) Replay(p, *list_, TwipScale::For(this).Dpi());
    // A paint of a part leaves the rest as an earlier list drew it.
    if (list_ && (QRegion(rect()) - e->region()).isEmpty())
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
