// The contest-type dialog: the contest of a new log and the options its scoring needs.
#pragma once

#include <QDialog>
#include <array>

#include "state/LogWindows.h"
#include "mainwindow/ContestChoice.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zob {

struct ProgramState;

class ChCoForm : public QDialog {
    Q_OBJECT

  public:
    ChCoForm(ProgramState& state, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 2> ButtonMode{};
    std::array<QRadioButton*, 3> ButtonQTH{};
    QComboBox* ComboQTH = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

  protected:
    void reject() override;

  private:
    void Render();

    ProgramState& state_;
    ContestChoiceModel model_;
    bool rendering_ = false;
};

// The loader's contest dialog, shown modally over the main window.
class QtContestDialog : public ContestDialog {
  public:
    explicit QtContestDialog(QWidget* parent) : parent_(parent) {}
    void ShowModal(ProgramState& s) override;

  private:
    QWidget* parent_;
};

}  // namespace zob
