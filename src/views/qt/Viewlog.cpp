#include "views/qt/Viewlog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QKeyEvent>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "base/qt/QtText.h"
#include "platform/qt/KeyboardBack.h"
#include "platform/qt/TwipScale.h"
#include "state/ProgramState.h"
#include "views/qt/DisplayListView.h"
#include "views/qt/GoToLog.h"

namespace zob {

Viewlog::Viewlog(ProgramState& st, Prompt& prompt, int dateCodeDecade, QWidget* parent)
    : QtToolWindow("Viewlog", parent), st_(st), model_(st, prompt, dateCodeDecade) {
    setWindowTitle("View and Edit Log");
    model_.SetHost(this);
    canvas_ = new DisplayListView(this);
    canvas_->setObjectName("Page");
    canvas_->SetList(&model_.Page());
    canvas_->onMouseDown = [this](int x, int y, Qt::MouseButton b) {
        model_.MouseDown(b == Qt::RightButton    ? ViewlogModel::Button::Right
                         : b == Qt::MiddleButton ? ViewlogModel::Button::Middle
                                                 : ViewlogModel::Button::Left,
                         x, y);
    };
    canvas_->onDoubleClick = [this](int, int) { model_.DoubleClick(); };
    // The page's columns are laid out by the widths the canvas draws its texts with. A page holds
    // mostly the same texts on every repaint: each is measured once per dpi.
    struct Widths {
        double dpi = 0;
        std::unordered_map<std::string, int> twips;
    };
    model_.SetTextWidth([this, widths = std::make_shared<Widths>()](const std::string& text, const FontSpec& font) {
        const double dpi = TwipScale::For(canvas_).Dpi();
        if (widths->dpi != dpi) {
            widths->twips.clear();
            widths->dpi = dpi;
        }
        if (widths->twips.size() > 4096) widths->twips.clear();
        auto [it, added] = widths->twips.try_emplace(font.family + (font.bold ? "|b|" : "|r|") + text, 0);
        if (added) {
            const QFontMetricsF metrics(DisplayListView::ToQFont(font, dpi), canvas_);
            it->second = static_cast<int>(std::ceil(metrics.horizontalAdvance(ToQ(text)) * 1440.0 / dpi));
        }
        return it->second;
    });

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setMinimum(1);
    VScroll1->setSingleStep(1);
    // A drag reports its value only when the thumb is released.
    VScroll1->setTracking(false);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { model_.Scroll(v); });

    auto button = [this](QWidget* parent, const char* name, const char* caption, auto&& action) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    CmdEdit = button(this, "CmdEdit", "&Edit", [this] { model_.Edit(); });
    CmdEdit->setDefault(true);
    cmdClose = button(this, "cmdClose", "&Close", [this] { model_.Close(); });
    Frame1 = new QGroupBox("Go To", this);
    Frame1->setObjectName("Frame1");
    cmdStart = button(Frame1, "cmdStart", "Start", [this] { model_.Start(); });
    cmdEnd = button(Frame1, "cmdEnd", "End", [this] { model_.End(); });
    cmdNumber = button(Frame1, "cmdNumber", "#", [this] { model_.GoToNumber(); });
    // The window takes no keyboard; once clicked, its own keys come to it all the same (keyPressEvent).
    KeysAfterClick(*this, [](const QKeyEvent& k) { return OwnKey(k) != OwnKeys::None; });

    mnuRightClick = new QMenu(this);
    mnuRightClick->setObjectName("mnuRightClick");
    QAction* update = mnuRightClick->addAction("Update Log");
    update->setObjectName("mnuUpdateLog");
    connect(update, &QAction::triggered, this, [this] { model_.UpdateLog(); });
}

Viewlog::OwnKeys Viewlog::OwnKey(const QKeyEvent& k) {
    if (k.modifiers() & ~Qt::KeypadModifier) return OwnKeys::None;
    switch (k.key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return OwnKeys::Edit;
        case Qt::Key_Escape: return OwnKeys::Close;
        case Qt::Key_PageUp: return OwnKeys::PageUp;
        case Qt::Key_PageDown: return OwnKeys::PageDown;
        case Qt::Key_Up: return OwnKeys::Up;
        case Qt::Key_Down: return OwnKeys::Down;
        case Qt::Key_Home: return OwnKeys::Home;
        case Qt::Key_End: return OwnKeys::End;
        default: return OwnKeys::None;
    }
}

// Edit is the default button (Enter), Close the cancel button (Esc); the page keys move the scroll bar
// a page, the arrows the selection a row (and the page with it where it leaves the page), Home and End
// to the first and the last QSO.
void Viewlog::keyPressEvent(QKeyEvent* e) {
    switch (OwnKey(*e)) {
        case OwnKeys::Edit: model_.Edit(); return;
        case OwnKeys::Close: model_.Close(); return;
        case OwnKeys::PageUp: VScroll1->triggerAction(QAbstractSlider::SliderPageStepSub); return;
        case OwnKeys::PageDown: VScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
        case OwnKeys::Up: model_.SelectEntry(model_.SelectedEntry() - 1); return;
        case OwnKeys::Down: model_.SelectEntry(model_.SelectedEntry() + 1); return;
        case OwnKeys::Home: model_.SelectEntry(1); return;
        case OwnKeys::End: model_.SelectEntry(st_.log.QSONr - 1); return;
        case OwnKeys::None: break;
    }
    QtToolWindow::keyPressEvent(e);
}

void Viewlog::Fill() {
    model_.Load();
    const TwipScale s = TwipScale::For(this);
    move(s.Px(165), s.Px(25));
    placeChecked_ = false;
    // The remembered size is applied at once: the first resize runs whether or not the size changes.
    model_.Resize(model_.Height(), model_.Width());
}

void Viewlog::showEvent(QShowEvent* e) {
    if (!placeChecked_) {
        placeChecked_ = true;
        ClearOfCallField();
    }
    QtToolWindow::showEvent(e);
}

// The browser's first place, the screen's top left corner, lies over the main window's entry box where
// that window stands high on the screen: the operator would type blind. It comes up below the main
// window then, or right of it, or at least below the call field, where the screen has room for it.
void Viewlog::ClearOfCallField() {
    QWidget* main = parentWidget();
    QWidget* call = main ? main->findChild<QWidget*>("InData0") : nullptr;
    QScreen* screen = main ? main->screen() : nullptr;
    if (!call || !screen || !main->isVisible()) return;
    const QRect field(call->mapToGlobal(QPoint(0, 0)), call->size());
    const QRect frame = main->frameGeometry();
    const QRect room = screen->availableGeometry();
    // This window's frame is as wide as the main window's, as far as can be known before it is shown.
    const QSize margins = frame.size() - main->size();
    const QSize outer = size() + margins;
    if (!QRect(pos(), outer).intersects(field)) return;
    for (const QPoint to : {QPoint(frame.left(), frame.bottom() + 1), QPoint(frame.right() + 1, frame.top()),
                            QPoint(pos().x(), field.bottom() + 1)})
        if (room.contains(QRect(to, outer))) {
            move(to);
            return;
        }
}

void Viewlog::Empty() {
    // Emptied and hidden in place: the reload that a handler of this window starts must not destroy it.
    st_.win.ViewTopEntry = 0;
    st_.win.ViewSelRow = 0;
    model_.Load();
    canvas_->Refresh();
}

void Viewlog::SetScrollBar(int max, int value, int pageStep) {
    const QSignalBlocker quiet(VScroll1);
    VScroll1->setMaximum(max);
    VScroll1->setPageStep(pageStep);
    VScroll1->setValue(value);
}

void Viewlog::ApplySize(int heightTwips, int widthTwips) {
    const TwipScale s = TwipScale::For(this);
    applyingSize_ = true;
    resize(s.Px(widthTwips), s.Px(heightTwips));
    applyingSize_ = false;
    LayOut();
}

void Viewlog::LayOut() {
    const TwipScale s = TwipScale::For(this);
    const int w = model_.Width(), h = model_.Height();
    canvas_->setGeometry(0, 0, width(), height());
    VScroll1->setGeometry(s.Px(model_.ScrollLeft()), s.Px(120), s.Px(255), s.Px(std::max(h - 1400, 300)));
    s.Place(CmdEdit, 720, h - 1050, 1095, 375);
    s.Place(cmdClose, 2040, h - 1050, 1095, 375);
    s.Place(Frame1, w - 2700, h - 1250, 2415, 615);
    s.Place(cmdStart, 120, 240, 615, 255);
    s.Place(cmdEnd, 840, 240, 615, 255);
    s.Place(cmdNumber, 1560, 240, 615, 255);
}

void Viewlog::resizeEvent(QResizeEvent* e) {
    QtToolWindow::resizeEvent(e);
    if (applyingSize_ || !Loaded()) return;
    const TwipScale s = TwipScale::For(this);
    model_.Resize(s.Twips(e->size().height()), s.Twips(e->size().width()));
}

void Viewlog::Repaint() { canvas_->Refresh(); }

void Viewlog::ShowPopupMenu() { mnuRightClick->popup(QCursor::pos()); }

void Viewlog::EditEntry(int n) {
    if (onEdit) onEdit(n);
}

void Viewlog::HideWindow() {
    hide();
    if (onHidden) onHidden();
}

void Viewlog::ShowWindow() {
    Show();
    model_.End();
}

bool Viewlog::ReloadLog() { return onReload ? onReload() : false; }

std::optional<std::string> Viewlog::ShowGoToLog(const InputBoxRequest& request) {
    return GoToLog::Ask(request, this);
}

void Viewlog::closeEvent(QCloseEvent* e) {
    // The close box works as Close; the program's own end goes ahead.
    if (QCoreApplication::closingDown()) return QWidget::closeEvent(e);
    e->ignore();
    model_.Close();
}

}  // namespace zob
