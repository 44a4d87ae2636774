/*
 * Lays out the message set-up window by fixed coordinates and binds it to its model. User actions
 * go to the model's click and change handlers; the model answers through onChanged, and Render
 * writes its whole state back into the widgets. The rendering_ flag separates the two directions,
 * so a value written by Render is not taken for user input. Closing is the model's decision too:
 * it hides the window through the `unload` seam.
 */
#include "sending/qt/AudioK3IcomMsg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "base/qt/QtText.h"
#include "platform/qt/DesignedForm.h"
#include "platform/qt/TwipScale.h"

namespace zob {

namespace {

// Replaces any `unload` the caller supplied. It runs before the model is built, so the model has
// the window's own version from the start.
AudioK3IcomMsgSeams WithUnload(AudioK3IcomMsgSeams seams, QDialog* dialog) {
    seams.unload = [dialog] { dialog->hide(); };
    return seams;
}

}  // namespace

AudioK3IcomMsg::AudioK3IcomMsg(AudioK3IcomMsgSeams seams, QWidget* parent)
    : QDialog(parent), model_(WithUnload(std::move(seams), this)) {
    setObjectName("AudioK3IcomMsg");
    setWindowTitle("K3/Icom Messages");
    setModal(false);
    // The parent's scale is preferred, so the window is drawn to the same measure as the one it
    // belongs to.
    const TwipScale scale = TwipScale::For(parent ? parent : this);

    LabelRadioNumber = Named(new QLabel(this), "LabelRadioNumber");
    scale.Place(LabelRadioNumber, 240, 120, 4200, 300);
    LabelRadioType = Named(new QLabel("Radio Type:", this), "LabelRadioType");
    scale.Place(LabelRadioType, 240, 540, 1200, 285);
    // The group is kept for more than exclusivity: Render fetches it from the first button to
    // switch that rule off for a moment. It is a child of the window and is deleted with it.
    auto* types = new QButtonGroup(this);
    types->setExclusive(true);
    const char* typeNames[] = {"K3", "Icom"};
    for (int i = 0; i < 2; ++i) {
        auto* o = Named(new QRadioButton(typeNames[i], this), QString("OptionRadioType(%1)").arg(i));
        scale.Place(o, 1500 + i * 1100, 520, 1000, 315);
        types->addButton(o, i);
        OptionRadioType[static_cast<std::size_t>(i)] = o;
        // `clicked` comes from the user and not from setChecked, so Render's updates do not set it
        // off; the flag also covers a click that lands during a pass.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            if (!rendering_) model_.OptionRadioTypeClick(i);
        });
    }

    FrameActivateMsg = Named(new QGroupBox("Activate Messages", this), "FrameActivateMsg");
    scale.Place(FrameActivateMsg, 120, 960, 4440, 720);
    const char* boxNames[] = {"F1", "F2", "F3", "F4", "All"};
    for (int i = 0; i < 5; ++i) {
        auto* c = Named(new QCheckBox(boxNames[i], FrameActivateMsg), QString("CheckMsgActivate(%1)").arg(i));
        // Coordinates count from the frame, not the window. The last box starts at 180 + 4 * 840 =
        // 3540 and ends at 4340, just inside the frame's 4440, so a sixth would not fit at this
        // spacing.
        scale.Place(c, 180 + i * 840, 330, 800, 285);
        CheckMsgActivate[static_cast<std::size_t>(i)] = c;
        connect(c, &QCheckBox::clicked, this, [this, i](bool on) {
            if (!rendering_) model_.CheckMsgActivateClick(i, on);
        });
    }

    FrameCalibrateMsg = Named(new QGroupBox("Calibrate Messages", this), "FrameCalibrateMsg");
    scale.Place(FrameCalibrateMsg, 120, 1800, 4440, 2760);
    auto* memories = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* o = Named(new QRadioButton(QString("F%1").arg(i + 1), FrameCalibrateMsg),
                        QString("OptionMsgCalibrate(%1)").arg(i));
        // The last button starts at 1260 + 3 * 780 = 3600. The length fields below use the same
        // start and step, so each stands under its button; change both together.
        scale.Place(o, 1260 + i * 780, 330, 740, 285);
        memories->addButton(o, i);
        OptionMsgCalibrate[static_cast<std::size_t>(i)] = o;
        connect(o, &QRadioButton::clicked, this, [this, i] {
            if (!rendering_) model_.OptionMsgCalibrateClick(i);
        });
    }
    LabelMsgLength1 = Named(new QLabel("Msg Length", FrameCalibrateMsg), "LabelMsgLength1");
    scale.Place(LabelMsgLength1, 120, 720, 1100, 285);
    for (int i = 0; i < 4; ++i) {
        auto* l = Named(new QLabel(FrameCalibrateMsg), QString("LabelMsgLength(%1)").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        scale.Place(l, 1260 + i * 780, 690, 660, 315);
        LabelMsgLength[static_cast<std::size_t>(i)] = l;
    }
    CommandMsgCalibrate = Named(new QPushButton("Start/Stop", FrameCalibrateMsg), "CommandMsgCalibrate");
    scale.Place(CommandMsgCalibrate, 240, 1200, 1800, 420);
    CommandK3AutoCalibrate = Named(new QPushButton("K3 Auto Calibrate", FrameCalibrateMsg), "CommandK3AutoCalibrate");
    scale.Place(CommandK3AutoCalibrate, 2340, 1200, 1860, 420);
    LabelShortenMsg = Named(new QLabel("Shorten Msgs (msec)", FrameCalibrateMsg), "LabelShortenMsg");
    scale.Place(LabelShortenMsg, 240, 1950, 2000, 285);
    VScrollShortenMsg = Named(new QScrollBar(Qt::Vertical, FrameCalibrateMsg), "VScrollShortenMsg");
    // Arrows and page clicks both move by 100, which gives ten stops from 0 to 900.
    VScrollShortenMsg->setRange(0, 900);
    VScrollShortenMsg->setSingleStep(100);
    VScrollShortenMsg->setPageStep(100);
    VScrollShortenMsg->setInvertedAppearance(true);  // 900 at the top end, 0 at the bottom
    scale.Place(VScrollShortenMsg, 2340, 1740, 255, 780);
    LabelShortenMsec = Named(new QLabel(FrameCalibrateMsg), "LabelShortenMsec");
    scale.Place(LabelShortenMsec, 2760, 1950, 900, 285);
    // Unlike `clicked`, valueChanged also fires when the program sets the value. Without the flag,
    // Render's setValue would come back to the model as a change made by the user.
    connect(VScrollShortenMsg, &QScrollBar::valueChanged, this, [this](int v) {
        if (!rendering_) model_.VScrollShortenMsgChange(v);
    });
    connect(CommandMsgCalibrate, &QPushButton::clicked, this, [this] { model_.CommandMsgCalibrateClick(); });
    connect(CommandK3AutoCalibrate, &QPushButton::clicked, this, [this] { model_.CommandK3AutoCalibrateClick(); });

    CommandOK = Named(new QPushButton("OK", this), "CommandOK");
    scale.Place(CommandOK, 840, 4680, 1200, 420);
    CommandCancel = Named(new QPushButton("Cancel", this), "CommandCancel");
    scale.Place(CommandCancel, 2640, 4680, 1200, 420);
    connect(CommandOK, &QPushButton::clicked, this, [this] { model_.CommandOKClick(); });
    connect(CommandCancel, &QPushButton::clicked, this, [this] { model_.CommandCancelClick(); });
    // The controls have absolute places and no layout, so a resized window would not rearrange
    // them.
    setFixedSize(scale.Px(4680), scale.Px(5280));

    // Connected only now, because Render uses each widget pointer unchecked. The call after it
    // fills the widgets for the first time.
    model_.onChanged = [this] { Render(); };
    Render();
}

void AudioK3IcomMsg::ShowSetup(int radio) {
    // Read before the model is called, so that the model and the test below work from the same
    // answer, whatever SetUpRadio does to the window.
    const bool open = isVisible();
    model_.SetUpRadio(radio, open);
    if (!open) show();
    // Done in both cases: a window already up may lie behind others.
    raise();
    activateWindow();
}

void AudioK3IcomMsg::closeEvent(QCloseEvent* event) {
    // Put away, not destroyed: a handler still waiting in the model carries on.
    event->ignore();
    // With the event ignored, Qt does not close the window; it goes when the model calls `unload`.
    model_.CloseBox();
}

void AudioK3IcomMsg::Render() {
    rendering_ = true;
    const AudioK3IcomMsgModel& m = model_;
    LabelRadioNumber->setText(ToQ(m.LabelRadioNumber));
    // Neither option selected is a state of its own: the group lets go while it is set.
    auto* types = OptionRadioType[0]->group();
    // In an exclusive group, setChecked(false) on the checked button has no effect, so the old
    // choice would stay when the model has none. Exclusivity comes back right after the loop, so
    // the user's next click again clears the other button.
    types->setExclusive(false);
    for (std::size_t i = 0; i < 2; ++i) OptionRadioType[i]->setChecked(m.OptionRadioType[i].value);
    types->setExclusive(true);
    for (std::size_t i = 0; i < 5; ++i) CheckMsgActivate[i]->setChecked(m.CheckMsgActivate[i].value);
    auto* memories = OptionMsgCalibrate[0]->group();
    // The memory buttons need the same release, since the model may hold none of the four as
    // chosen.
    memories->setExclusive(false);
    for (std::size_t i = 0; i < 4; ++i) {
        OptionMsgCalibrate[i]->setChecked(m.OptionMsgCalibrate[i].value);
        OptionMsgCalibrate[i]->setEnabled(m.OptionMsgCalibrate[i].enabled);
        LabelMsgLength[i]->setText(ToQ(m.LabelMsgLength[i].caption));
        LabelMsgLength[i]->setEnabled(m.LabelMsgLength[i].enabled);
    }
    memories->setExclusive(true);
    CommandK3AutoCalibrate->setEnabled(m.CommandK3AutoCalibrateEnabled);
    // The bar holds a value outside 0 to 900 at the nearer end, and it signals only when the value
    // really changes.
    VScrollShortenMsg->setValue(m.VScrollShortenMsg);
    LabelShortenMsec->setText(ToQ(m.LabelShortenMsec));
    // Cleared last: cleared before the setValue above, it would let that signal through to the
    // model.
    rendering_ = false;
}

}  // namespace zob
