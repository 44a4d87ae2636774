// The "Radio Details" dialog: the serial settings of one radio type, shown modally from the
// preferences dialog's "Details" buttons over RigFormModel.
#pragma once

#include <QDialog>
#include <array>

#include "radio/RigFormModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zob {

struct ProgramState;
class Prompt;

class RigForm : public QDialog {
    Q_OBJECT
  public:
    RigForm(ProgramState& st, Prompt& prompt, int radio, int typeIndex, QWidget* parent = nullptr);

    RigFormModel& Model() { return model_; }

    QGroupBox* Frame1 = nullptr;
    QLineEdit* TextAddress = nullptr;
    QComboBox* ComboBaudRate = nullptr;
    QComboBox* ComboParity = nullptr;
    QComboBox* ComboWordLen = nullptr;
    QComboBox* ComboStopBits = nullptr;
    QCheckBox* CheckDTRHigh = nullptr;
    QCheckBox* CheckRTSHigh = nullptr;
    QCheckBox* CheckDTRKeys = nullptr;
    std::array<QRadioButton*, 4> OptionDTRKeys{};
    QCheckBox* CheckDefaults = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

  private:
    void Render();
    void Take();  // the combos and texts into the model
    void OK();

    ProgramState& st_;
    Prompt& prompt_;
    RigFormModel model_;
    QLabel* LabelParity = nullptr;
    bool rendering_ = false;
};

}  // namespace zob
