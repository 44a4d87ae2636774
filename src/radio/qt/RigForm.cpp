/*
 * Lays out the radio details dialog and keeps its widgets in step with a RigFormModel, which holds
 * the rules. The constructor loads the model, builds and connects the controls, and renders once.
 * After that, Take copies the address and list choices into the model, a model rule runs, and
 * Render writes the result back to the widgets. Check boxes and options reach the model through
 * their own click handlers, since Take does not read them. Handlers that edit the model do nothing
 * while rendering_ is set.
 */
#include "radio/qt/RigForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"

namespace zob {

namespace {

// Items go in by array order, so a combo's current index is the same list position the model
// stores. Reordering one of the model's arrays therefore changes what its index means in the
// model's Fill and OK.
template <std::size_t N>
QComboBox* List(QWidget* parent, const char* name, const std::array<const char*, N>& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const char* item : items) combo->addItem(item);
    return combo;
}

}  // namespace

RigForm::RigForm(ProgramState& st, Prompt& prompt, int radio, int typeIndex, QWidget* parent)
    : QDialog(parent), st_(st), prompt_(prompt) {
    setObjectName("RigForm");
    setWindowTitle("Radio Details");
    setModal(true);
    model_.Load(st_, radio, typeIndex);
    const TwipScale scale = TwipScale::For(parent ? parent : this);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    scale.Place(Frame1, 120, 60, 5300, 3600);
    auto* addressLabel = new QLabel("Address (hexadecimal)", Frame1);
    scale.Place(addressLabel, 240, 360, 2300, 255);
    TextAddress = new QLineEdit(Frame1);
    TextAddress->setObjectName("TextAddress");
    // The field admits more than the two digits an Icom address may have; the length is judged by
    // the model's OK, not here.
    TextAddress->setMaxLength(8);
    scale.Place(TextAddress, 2600, 330, 800, 315);
    auto* baudLabel = new QLabel("BaudRate ", Frame1);
    scale.Place(baudLabel, 240, 840, 2300, 255);
    ComboBaudRate = List(Frame1, "ComboBaudRate", RigFormModel::kBaudRates);
    scale.Place(ComboBaudRate, 2600, 800, 1200, 315);
    LabelParity = new QLabel(RigFormModel::kParityCaption, Frame1);
    LabelParity->setObjectName("LabelParity");
    scale.Place(LabelParity, 240, 1260, 5000, 255);
    ComboParity = List(Frame1, "ComboParity", RigFormModel::kParities);
    scale.Place(ComboParity, 240, 1520, 1100, 315);
    ComboWordLen = List(Frame1, "ComboWordLen", RigFormModel::kWordLengths);
    scale.Place(ComboWordLen, 2150, 1520, 900, 315);
    ComboStopBits = List(Frame1, "ComboStopBits", RigFormModel::kStopBits);
    scale.Place(ComboStopBits, 3850, 1520, 900, 315);
    CheckDTRHigh = new QCheckBox("DTR High", Frame1);
    CheckDTRHigh->setObjectName("CheckDTRHigh");
    scale.Place(CheckDTRHigh, 240, 2040, 1300, 255);
    CheckRTSHigh = new QCheckBox("RTS High", Frame1);
    CheckRTSHigh->setObjectName("CheckRTSHigh");
    scale.Place(CheckRTSHigh, 240, 2400, 1300, 255);
    CheckDTRKeys = new QCheckBox("Use DTR For", Frame1);
    CheckDTRKeys->setObjectName("CheckDTRKeys");
    scale.Place(CheckDTRKeys, 2150, 2040, 1800, 255);
    // The group makes the four options exclude each other. It belongs to the dialog and is not
    // kept in a member; Render finds it again through the first option.
    auto* options = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(RigFormModel::kDTRKeyOptions[static_cast<std::size_t>(i)], Frame1);
        option->setObjectName(QString("OptionDTRKeys(%1)").arg(i));
        // Two columns by two rows: option 3 lands at 2350 + 1400 = 3750 across and 2400 + 360 =
        // 2760 down.
        scale.Place(option, 2350 + (i % 2) * 1400, 2400 + (i / 2) * 360, 1350, 255);
        options->addButton(option, i);
        OptionDTRKeys[static_cast<std::size_t>(i)] = option;
        // A choice among the options changes no other control, so it goes straight into the model
        // without Take or Render.
        connect(option, &QRadioButton::clicked, this, [this, i] {
            if (!rendering_) model_.OptionDTRKeys = i;
        });
    }
    CheckDefaults = new QCheckBox("Use Default Settings", Frame1);
    CheckDefaults->setObjectName("CheckDefaults");
    scale.Place(CheckDefaults, 240, 3160, 2400, 255);

    ButtonOK = new QPushButton("OK", this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setDefault(true);
    scale.Place(ButtonOK, 1650, 3820, 1100, 375);
    ButtonCancel = new QPushButton("Cancel", this);
    ButtonCancel->setObjectName("ButtonCancel");
    scale.Place(ButtonCancel, 2950, 3820, 1100, 375);
    // No layout manages the children, so the size is fixed to hold them: the frame ends at 120 +
    // 5300 = 5420 across, the buttons at 3820 + 375 = 4195 down.
    setFixedSize(scale.Px(5540), scale.Px(4400));

    connect(CheckDTRHigh, &QCheckBox::clicked, this, [this](bool on) {
        if (rendering_) return;
        // Take comes first because Render rewrites the address and the lists too; an address typed
        // but not yet taken would be lost.
        Take();
        model_.SetDTRHigh(on);
        // The rule also changes the "Use DTR For" box and the enabling of its options, so the
        // whole dialog is drawn again.
        Render();
    });
    connect(CheckDTRKeys, &QCheckBox::clicked, this, [this](bool on) {
        if (rendering_) return;
        Take();
        model_.SetDTRKeys(on);
        Render();
    });
    connect(CheckRTSHigh, &QCheckBox::clicked, this, [this](bool on) {
        if (!rendering_) model_.CheckRTSHigh = on;
    });
    connect(CheckDefaults, &QCheckBox::clicked, this, [this](bool on) {
        if (rendering_) return;
        // Take is not needed here, since the defaults overwrite each value it would read. Clearing
        // the box fills the defaults again and does not bring back earlier entries.
        model_.SetDefaults(on);
        Render();
    });
    connect(ButtonOK, &QPushButton::clicked, this, &RigForm::OK);
    // Cancel needs no undoing: edits live in the model, and the state is written only by the
    // model's OK.
    connect(ButtonCancel, &QPushButton::clicked, this, &RigForm::reject);
    // This must follow the creation of all the controls, because Render uses them without a null
    // check.
    Render();
    TextAddress->setFocus();
}

// Must run before a Render that follows the operator's typing, and before the model's OK. The
// address is taken as typed; trimming and upper case are left to the model.
void RigForm::Take() {
    model_.TextAddress = FromQ(TextAddress->text());
    model_.ComboBaudRate = ComboBaudRate->currentIndex();
    model_.ComboParity = ComboParity->currentIndex();
    model_.ComboWordLen = ComboWordLen->currentIndex();
    model_.ComboStopBits = ComboStopBits->currentIndex();
}

void RigForm::Render() {
    rendering_ = true;
    Frame1->setTitle(ToQ(model_.Frame1));
    TextAddress->setText(ToQ(model_.TextAddress));
    TextAddress->setEnabled(model_.TextAddressEnabled);
    ComboBaudRate->setCurrentIndex(model_.ComboBaudRate);
    ComboParity->setCurrentIndex(model_.ComboParity);
    ComboWordLen->setCurrentIndex(model_.ComboWordLen);
    ComboStopBits->setCurrentIndex(model_.ComboStopBits);
    CheckDTRHigh->setChecked(model_.CheckDTRHigh);
    CheckDTRHigh->setEnabled(model_.CheckDTRHighEnabled);
    CheckRTSHigh->setChecked(model_.CheckRTSHigh);
    CheckDTRKeys->setChecked(model_.CheckDTRKeys);
    CheckDTRKeys->setEnabled(model_.CheckDTRKeysEnabled);
    auto* group = OptionDTRKeys[0]->group();
    // An exclusive group refuses to uncheck its chosen button, so with OptionDTRKeys at -1 an
    // earlier choice would stay visible. Exclusivity is lifted for the loop and restored after it.
    group->setExclusive(false);
    for (int i = 0; i < 4; ++i) {
        QRadioButton* option = OptionDTRKeys[static_cast<std::size_t>(i)];
        option->setChecked(model_.OptionDTRKeys == i);
        option->setEnabled(model_.OptionDTRKeysEnabled);
    }
    group->setExclusive(true);
    CheckDefaults->setChecked(model_.CheckDefaults);
    rendering_ = false;
}

// The dialog closes only once the model has stored the settings. After a refusal the address
// reappears as typed, because the model trims a copy, and it is selected so that the next key
// replaces it.
void RigForm::OK() {
    Take();
    if (model_.OK(st_, prompt_)) {
        accept();
        return;
    }
    Render();
    if (model_.focus == "TextAddress") {
        TextAddress->setFocus();
        TextAddress->selectAll();
    }
}

}  // namespace zob
