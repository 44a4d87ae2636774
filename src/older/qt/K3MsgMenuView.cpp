/*
 * Builds the K3 menu and the adjustment frame as Qt widgets over a K3MsgMenu model. Clicks and
 * typed text go to the model, which decides what happens; Render copies the model's ticks,
 * captions, places and visibility back into the widgets. Since it writes to the same widgets that
 * report input, the signals chosen are ones that a change made by code does not raise. Render also
 * lends the keyboard to the frame while it is open.
 */
#include "older/qt/K3MsgMenuView.h"

#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <functional>

#include "platform/qt/KeyboardBack.h"
#include "platform/qt/TwipScale.h"

namespace zob {

namespace {

void Place(QWidget* w, const AudioPanelControl& c) { TwipScale::For(w).Place(w, c); }

}  // namespace

K3MsgMenuView::K3MsgMenuView(K3MsgMenu& model, QMenuBar* bar, QWidget* surface) : model_(model) {
    menu_ = bar->addMenu("&K3 Msg");
    menu_->setObjectName("menuK3MsgItem");
    // Creates one named, connected menu action. The name is what Item searches for, and passing
    // this as context ends the connection when the view is destroyed.
    auto item = [this](QMenu* in, const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = in->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return a;
    };
    QMenu* use = menu_->addMenu("Use K3 Messages");
    use->setObjectName("menuK3MsgActivateItem");
    for (int m = 1; m <= 4; ++m) {
        // Kept in a local so that the pointer from constData stays valid during the call;
        // setObjectName makes its own copy.
        const QByteArray name = QByteArray("menuK3MsgActivateF") + QByteArray::number(m);
        QAction* a = item(use, name.constData(), QString("Use F%1 (M%1) Only").arg(m),
                          [this, m] { model_.K3MsgActivate(m); });
        a->setCheckable(true);
        activate_[m - 1] = a;
    }
    item(use, "menuK3MsgActivateAll", "Use All", [this] { model_.menuK3MsgActivateAll_Click(); });
    QMenu* calibrate = menu_->addMenu("Calibrate K3 Messages");
    calibrate->setObjectName("menuK3MsgCalibrateItem");
    for (int m = 1; m <= 4; ++m) {
        const QByteArray name = QByteArray("menuK3MsgCalibrateF") + QByteArray::number(m);
        item(calibrate, name.constData(), QString("F%1 (M%1) Only").arg(m), [this, m] { model_.K3MsgCalibrate(m); });
    }
    item(calibrate, "menuK3MsgCalibrateAll", "All", [this] { model_.menuK3MsgCalibrateAll_Click(); });
    item(menu_, "menuK3MsgLengthAdjust", "Set Length Adjustment", [this] { model_.menuK3MsgLengthAdjust_Click(); });

    frame_ = new QGroupBox(surface);
    frame_->setObjectName("FrameK3MsgAdjust");
    frame_->setAutoFillBackground(true);
    // The frame's places are those of an 8-point face: a larger desktop font would push the label's
    // third line under the text box.
    QFont small = frame_->font();
    small.setPointSizeF(8);
    frame_->setFont(small);
    frame_->hide();
    label_ = new QLabel(frame_);
    label_->setObjectName("LabelK3MsgAdjust");
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setTextFormat(Qt::PlainText);
    text_ = new QLineEdit(frame_);
    text_->setObjectName("TextK3MsgAdjust");
    // textEdited reports only the user's typing, not setText, so Render does not feed its own text
    // back. The model thus holds the current text before OK reads it.
    connect(text_, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.TextK3MsgAdjust.caption = t.toStdString(); });
    ok_ = new QPushButton(frame_);
    ok_->setObjectName("cmdK3MsgAdjustOK");
    connect(ok_, &QPushButton::clicked, this, [this] { model_.cmdK3MsgAdjustOK_Click(); });
    cancel_ = new QPushButton(frame_);
    cancel_->setObjectName("cmdK3MsgAdjustCancel");
    connect(cancel_, &QPushButton::clicked, this, [this] { model_.cmdK3MsgAdjustCancel_Click(); });
    // The widgets have no places, captions or ticks of their own until this first pass takes them
    // from the model.
    Render();
}

// Searches the actions at any depth first, then the submenus, for which the action that opens them
// is returned. The top menu itself is not among its own children, so its name finds nothing.
QAction* K3MsgMenuView::Item(const QString& objectName) const {
    if (!menu_) return nullptr;
    for (QAction* a : menu_->findChildren<QAction*>())
        if (a->objectName() == objectName) return a;
    for (QMenu* m : menu_->findChildren<QMenu*>())
        if (m->objectName() == objectName) return m->menuAction();
    return nullptr;
}

void K3MsgMenuView::Render() {
    if (!menu_ || !frame_) return;
    // setChecked does not raise triggered, so setting the ticks does not activate a memory again.
    for (int m = 0; m < 4; ++m) activate_[m]->setChecked(model_.menuK3MsgActivateChecked[static_cast<std::size_t>(m)]);
    // Every item is greyed while a calibration runs.
    for (QAction* a : menu_->actions()) a->setEnabled(model_.menuK3MsgEnabled);
    Place(frame_, model_.FrameK3MsgAdjust);
    frame_->setTitle(QString::fromStdString(model_.FrameK3MsgAdjust.caption));
    Place(label_, model_.LabelK3MsgAdjust);
    label_->setText(QString::fromStdString(model_.LabelK3MsgAdjust.caption));
    Place(text_, model_.TextK3MsgAdjust);
    const QString text = QString::fromStdString(model_.TextK3MsgAdjust.caption);
    // setText moves the cursor to the end, so writing an equal text would disturb someone typing
    // in the middle.
    if (text_->text() != text) text_->setText(text);
    Place(ok_, model_.cmdK3MsgAdjustOK);
    ok_->setText(QString::fromStdString(model_.cmdK3MsgAdjustOK.caption));
    Place(cancel_, model_.cmdK3MsgAdjustCancel);
    cancel_->setText(QString::fromStdString(model_.cmdK3MsgAdjustCancel.caption));
    const bool show = model_.FrameK3MsgAdjust.visible;
    // The panel takes no keyboard but for the frame's text box.
    if (show && !frame_->isVisible()) {
        frame_->show();
        frame_->raise();
        LendKeyboard(*frame_, true);
        text_->setFocus();
    } else if (!show && frame_->isVisible()) {
        frame_->hide();
        LendKeyboard(*frame_, false);
    } else if (!show) {
        frame_->hide();
    }
}

}  // namespace zob
