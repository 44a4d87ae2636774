// The active-bands dialog: one box per band the contest offers; OK stores them as the active bands.
#pragma once

#include <QDialog>
#include <array>

#include "mainwindow/ActiveBands.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zob {

struct ProgramState;
class Prompt;

class BandMode : public QDialog {
    Q_OBJECT

  public:
    BandMode(ProgramState& state, Prompt& prompt, QWidget* parent = nullptr);

    std::array<QCheckBox*, ActiveBandsModel::Boxes + 1> BandBox{};
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel

  protected:
    void reject() override;

  private:
    void Render();
    void OK();

    ProgramState& state_;
    Prompt& prompt_;
    ActiveBandsModel model_;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
};

}  // namespace zob
