#include "views/qt/DisplayListView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/QtText.h"
#include "platform/qt/TwipScale.h"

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
    update();
}

QFont DisplayListView::ToQFont(const FontSpec& f) {
    QFont font(QString::fromStdString(f.family));
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DisplayListView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TwipScale scale = TwipScale::For(this);
    p.fillRect(rect(), list_ ? ToQColor(list_->Background()) : palette().window().color());
    if (!list_) return;
    for (const DisplayItem& item : list_->Items()) {
        if (const auto* t = std::get_if<TextRun>(&item)) {
            const QFont font = ToQFont(t->font);
            p.setFont(font);
            p.setPen(ToQColor(t->color));
            const QFontMetrics fm(font, this);
            p.drawText(QPoint(scale.Px(t->x), scale.Px(t->y) + fm.ascent()), ToQ(t->text));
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
