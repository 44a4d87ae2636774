/*
 * Keeps a scroll bar in step with the model: SyncControls copies the model's place, range and
 * value to the widget, and a move of the widget goes back through SetScrollValue unless a sync is
 * running.
 */
#include "views/qt/ViewMult.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/qt/TwipScale.h"

namespace zob {

ViewMult::ViewMult(ViewMultModel& model, QWidget* parent)
    : PaintedToolWindow(model, parent), mult_(model), scroll_(new QScrollBar(Qt::Vertical, this)) {
    scroll_->setObjectName("VScroll1");
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!Syncing()) mult_.SetScrollValue(v);
    });
    SyncControls();
}

void ViewMult::SyncControls() {
    if (!scroll_) return;
    const ScrollBarModel& m = mult_.VScroll1();
    const TwipScale s = TwipScale::For(this);
    // Setting range and value would otherwise emit valueChanged and hand the model its own value
    // as a move.
    const QSignalBlocker block(scroll_);
    scroll_->setGeometry(s.Px(m.left), s.Px(m.top), std::max(1, s.Px(m.width)), std::max(1, s.Px(m.height)));
    // A maximum below the minimum (an empty prefix list) is an empty range.
    scroll_->setRange(m.min, std::max(m.min, m.max));
    scroll_->setSingleStep(m.smallChange);
    scroll_->setPageStep(m.largeChange);
    scroll_->setValue(m.value);
    scroll_->setVisible(m.visible && mult_.Loaded());
    // Keeps the bar above sibling widgets.
    scroll_->raise();
}

}  // namespace zob
