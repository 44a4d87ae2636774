/*
 * The dialog shows a ContestChoiceModel: each user choice goes to the model, and Render then
 * redraws the controls from it, since one choice can change what the others show. The flag
 * rendering_ keeps the signals Render causes from counting as choices. OK and Cancel pass the
 * outcome to the program state, and closing only hides the dialog. QtContestDialog runs it modally
 * and owns the hidden dialog until the next one is shown.
 */
#include "mainwindow/qt/ChCoForm.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "state/ProgramState.h"
#include "platform/qt/DesignedForm.h"
#include "platform/qt/TwipScale.h"
#include "base/qt/QtText.h"

namespace zob {

namespace {

constexpr int kWidth = 7000, kHeight = 3500;  // twips

}  // namespace

ChCoForm::ChCoForm(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    SetUpFormDialog(*this, "ChCoForm", "Choose Type of Contest");
    const TwipScale scale = TwipScale::For(parent ? parent : this);

    auto* label1 = new QLabel("   Select Contest", this);
    label1->setObjectName("Label1");
    scale.Place(label1, 120, 100, 3000, 240);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    scale.Place(List1, 120, 380, 3000, 2900);
    for (const ContestChoiceEntry& e : ContestChoiceList()) List1->addItem(ToQ(e.text));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    // Qt makes radio buttons of one parent exclude each other. With the mode buttons in Frame1 and
    // the QTH buttons in Frame2, a choice in one frame leaves the other alone.
    for (int k = 0; k < 2; ++k) {
        ButtonMode[k] = new QRadioButton(Frame1);
        ButtonMode[k]->setObjectName(QString("ButtonMode%1").arg(k));
        connect(ButtonMode[k], &QRadioButton::toggled, this, [this, k](bool on) {
            // A change of choice sends toggled twice, once for the button going off and once for
            // the one going on; only the second is a choice.
            if (rendering_ || !on) return;
            model_.ChooseMode(k);
            Render();
        });
    }
    for (int k = 0; k < 3; ++k) {
        ButtonQTH[k] = new QRadioButton(Frame2);
        ButtonQTH[k]->setObjectName(QString("ButtonQTH%1").arg(k));
        connect(ButtonQTH[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (rendering_ || !on) return;
            model_.ChooseQTH(k);
            Render();
        });
    }
    ComboQTH = new QComboBox(Frame2);
    ComboQTH->setObjectName("ComboQTH");
    // Filled before the signal is connected: the first item added to an empty combo box becomes
    // current, which would otherwise reach ChooseContinent as a user's choice.
    for (const std::string& item : model_.ComboItems) ComboQTH->addItem(ToQ(item));
    connect(ComboQTH, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!rendering_) model_.ChooseContinent(i);
    });

    CmdOK = new QPushButton("&OK", this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setDefault(true);
    scale.Place(CmdOK, 3300, 2900, 1200, 375);
    CmdCancel = new QPushButton("&Cancel", this);
    CmdCancel->setObjectName("CmdCancel");
    scale.Place(CmdCancel, 4700, 2900, 1200, 375);
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        model_.OK(state_);
        accept();
    });
    connect(CmdCancel, &QPushButton::clicked, this, &ChCoForm::reject);
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no row is current, so there is no contest to pass on.
        if (rendering_ || row < 0) return;
        model_.ListClick(row);
        Render();
    });

    setFixedSize(scale.Px(kWidth), scale.Px(kHeight));
    model_.Load(state_);
    Render();
    List1->setFocus();
}

void ChCoForm::Render() {
    rendering_ = true;
    const TwipScale scale = TwipScale::For(parentWidget() ? parentWidget() : this);
    List1->setCurrentRow(model_.ListIndex);
    auto frame = [&](QGroupBox* g, const ControlState& c) {
        scale.Place(g, c);
        g->setTitle(ToQ(c.caption));
        g->setVisible(c.visible);
        g->setEnabled(c.enabled);
    };
    // The frames are placed before their buttons because option measures the room left in the
    // frame as it now stands.
    frame(Frame1, model_.Frame1);
    frame(Frame2, model_.Frame2);
    auto option = [&](QRadioButton* b, const ControlState& c, bool chosen) {
        scale.Place(b, c);
        b->setText(ToQ(c.caption));
        // A caption wider than its place at this desktop's font grows to its whole width, as far as
        // its frame allows.
        const int room = b->parentWidget()->contentsRect().right() + 1 - b->x();
        // With 180 pixels of room, a button 120 wide whose caption needs 150 grows to 150; one
        // that needs 210 stops at 180.
        if (b->width() < b->sizeHint().width()) b->resize(std::min(b->sizeHint().width(), room), b->height());
        b->setVisible(c.visible);
        b->setEnabled(c.enabled);
        // Going from button 0 to 1, Qt ignores the uncheck of 0 while it is the checked one;
        // checking 1 then clears it.
        b->setChecked(chosen);
    };
    for (int k = 0; k < 2; ++k) option(ButtonMode[k], model_.ButtonMode[k], model_.ChosenMode == k);
    for (int k = 0; k < 3; ++k) option(ButtonQTH[k], model_.ButtonQTH[k], model_.ChosenQTH == k);
    scale.Place(ComboQTH, model_.ComboQTH);
    ComboQTH->setVisible(model_.ComboQTH.visible);
    ComboQTH->setEnabled(model_.ComboQTH.enabled);
    ComboQTH->setCurrentIndex(model_.ComboIndex);
    rendering_ = false;
}

// The hide() in done comes through here too. The parent is activated only when a visible dialog
// goes away over a visible parent, not on showing or on a second hide.
void ChCoForm::setVisible(bool visible) {
    if (!visible && isVisible() && parentWidget() && parentWidget()->isVisible())
        parentWidget()->window()->activateWindow();
    QDialog::setVisible(visible);
}

// Reached from the Cancel button, Escape and the window's close button. QDialog::reject then calls
// done below with Rejected.
void ChCoForm::reject() {
    ContestChoiceModel::Cancel(state_);
    QDialog::reject();
}

// The result is set before hiding, because exec returns it as soon as its loop ends. The signals
// are sent by hand since QDialog::done is not called.
void ChCoForm::done(int result) {
    setResult(result);
    hide();  // ends exec()
    if (result == Accepted) emit accepted();
    if (result == Rejected) emit rejected();
    emit finished(result);
}

// If the parent window was destroyed first it has deleted the dialog as its child; the QPointer is
// then null and the delete does nothing.
QtContestDialog::~QtContestDialog() { delete last_; }

// The previous dialog goes before the new one is made, so at most one exists at a time. The new
// one stays in last_ after exec returns.
void QtContestDialog::ShowModal(ProgramState& s) {
    delete last_;
    last_ = new ChCoForm(s, parent_);
    last_->exec();
    if (parent_ && parent_->isVisible() && parent_->isEnabled()) parent_->activateWindow();
}

}  // namespace zob
