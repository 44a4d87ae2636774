/*
 * The dialog is a view of model_, which holds the state of the boxes and decides what OK and
 * Cancel do. The constructor loads the model and builds the widgets from it; a user's tick goes
 * straight to the model, and Render copies the model back to the boxes.
 */
#include "mainwindow/qt/BandMode.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "state/ProgramState.h"
#include "platform/qt/DesignedForm.h"
#include "platform/qt/TwipScale.h"
#include "base/qt/QtText.h"

namespace zob {

namespace {
constexpr int kWidth = 4300;  // twips
}

BandMode::BandMode(ProgramState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt) {
    SetUpFormDialog(*this, "BandMode", "Select Active Bands");
    model_.Load(state_);
    const TwipScale scale = TwipScale::For(parent ? parent : this);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    scale.Place(Frame2, 120, 120, 1900, model_.FrameHeight);
    for (int slot = 1; slot <= ActiveBandsModel::Boxes; ++slot) {
        const ControlState& c = model_.BandBox[slot];
        auto* box = new QCheckBox(ToQ(c.caption), Frame2);
        box->setObjectName(QString("BandBox%1").arg(slot));
        // Frame2 is the box's parent, so places count from the frame's corner: the frame's own top
        // of 120 comes off.
        scale.Place(box, c.left, c.top - 120, c.width, c.height);
        connect(box, &QCheckBox::toggled, this, [this, slot](bool on) { model_.Tick(slot, on); });
        BandBox[slot] = box;
    }
    Label1 = new QLabel(ToQ(model_.Label1), this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scale.Place(Label1, 2200, 120, 1900, 2500);

    Command1 = new QPushButton("&OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("&Cancel", this);
    Command2->setObjectName("Command2");
    // With a frame height of 2400 the frame ends at 2520, the buttons stand at 2700 and end at
    // 3075, and the window is at least 3200 high, so they are not cut off.
    const int buttonsTop = model_.FrameHeight + 300;
    scale.Place(Command1, 2200, buttonsTop, 900, 375);
    scale.Place(Command2, 3200, buttonsTop, 900, 375);
    connect(Command1, &QPushButton::clicked, this, &BandMode::OK);
    connect(Command2, &QPushButton::clicked, this, &BandMode::reject);

    setFixedSize(scale.Px(kWidth), std::max(scale.Px(model_.WindowHeight - 420), scale.Px(buttonsTop + 500)));
    Render();
}

void BandMode::Render() {
    for (int slot = 1; slot <= ActiveBandsModel::Boxes; ++slot) {
        const ControlState& c = model_.BandBox[slot];
        // Without the blocker setChecked would send toggled and feed the model's own value back
        // through Tick.
        QSignalBlocker quiet(BandBox[slot]);
        BandBox[slot]->setChecked(c.checked);
        BandBox[slot]->setVisible(c.visible);
        BandBox[slot]->setEnabled(c.enabled);
    }
}

// The boxes are drawn again even when the model refuses to close, so that they show whatever it
// changed.
void BandMode::OK() {
    const bool close = model_.OK(state_, prompt_);
    Render();
    if (close) accept();
}

// The Cancel button, Escape and the window's close button all arrive here, so the model hears of
// each.
void BandMode::reject() {
    model_.Cancel(state_);
    QDialog::reject();
}

}  // namespace zob
