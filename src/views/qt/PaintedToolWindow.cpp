#include "views/qt/PaintedToolWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"
#include "state/qt/ShowTool.h"
#include "state/qt/TwipGeometry.h"
#include "views/qt/DisplayListView.h"

namespace zob {

PaintedToolWindow::PaintedToolWindow(PaintedWindow& model, QWidget* parent)
    : QWidget(parent, kToolWindowFlags), model_(model), canvas_(new DisplayListView(this)) {
    setObjectName(model.Name());
    // Painting never takes the keyboard from the entry box.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    canvas_->setObjectName("Canvas");
    canvas_->SetList(&model_.List());
    model_.SetHost(this);
    ModelChanged();
}

PaintedToolWindow::~PaintedToolWindow() {
    model_.SetHost(nullptr);
}

TwipRect PaintedToolWindow::Geometry() const {
    return TwipGeometry(*this, place_);
}

void PaintedToolWindow::ModelChanged() {
    if (syncing_) return;
    syncing_ = true;
    setWindowTitle(ToQ(model_.Caption()));
    const TwipScale s = TwipScale::For(this);
    const TwipRect g = model_.Geometry();
    // The place is the frame's corner, as x() and y() read it back; off the screen, the window is shown
    // on it and the place kept.
    if (g.width > 0 && g.height > 0) {
        const QSize size(s.Px(g.width), s.Px(g.height));
        place_.Resize(*this, size, QSize(g.width, g.height));
        place_.MoveTo(*this, QPoint(s.Px(g.left), s.Px(g.top)));
    }
    canvas_->setGeometry(rect());
    SyncControls();
    if (model_.Visible() && !isVisible())
        ShowTool(*this);
    else if (!model_.Visible() && isVisible())
        hide();
    canvas_->Refresh();
    syncing_ = false;
}

void PaintedToolWindow::CanvasChanged() {
    canvas_->Refresh();
}

void PaintedToolWindow::TakeGeometry() {
    canvas_->setGeometry(rect());
    if (syncing_) return;
    const TwipScale s = TwipScale::For(this);
    const TwipRect g = model_.Geometry();
    // A size the pixels still show keeps its twips: rounding is no resize. Off the screen, the size is
    // the one last read on it or given since, whatever Qt heard of meanwhile.
    const QSize size = place_.Size(*this);
    const int w = g.width > 0 && s.Px(g.width) != size.width() ? s.Twips(size.width()) : g.width;
    const int h = g.height > 0 && s.Px(g.height) != size.height() ? s.Twips(size.height()) : g.height;
    const QPoint p = place_.Place(*this);
    model_.HostMoved({s.Twips(p.x()), s.Twips(p.y()), w, h});
}

void PaintedToolWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place_.Resized(*this);
    TakeGeometry();
    if (!syncing_) {
        syncing_ = true;
        SyncControls();
        syncing_ = false;
        SizeChangedByHost();
    }
}

void PaintedToolWindow::showEvent(QShowEvent* e) {
    place_.Refit(*this);
    QWidget::showEvent(e);
}

void PaintedToolWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    place_.Moved(*this);
    TakeGeometry();
}

void PaintedToolWindow::closeEvent(QCloseEvent* e) {
    // The close box hides the window; the program's own close at its end goes through.
    if (QCoreApplication::closingDown()) return QWidget::closeEvent(e);
    e->ignore();
    hide();
    model_.HostHid();
    if (onClosedByUser) onClosedByUser();
}

}  // namespace zob
