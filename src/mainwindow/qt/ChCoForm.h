// The contest-type dialog: the contest of a new log and the options its scoring needs.
#pragma once

#include <QDialog>
#include <QPointer>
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

    // Closing, the window under the dialog gets the keyboard before the dialog's window goes: the
    // window system would give keys typed in between to no window of the program.
    void setVisible(bool visible) override;

  protected:
    void reject() override;
    // The answer hides the dialog and keeps its window: QDialog's own closes it, and a closed window
    // loses its native window at once, so that keys the window system had already marked for it
    // (typed right behind OK's Enter) would be dropped before the program sees them.
    void done(int result) override;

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
    ~QtContestDialog() override;
    QtContestDialog(const QtContestDialog&) = delete;
    QtContestDialog& operator=(const QtContestDialog&) = delete;
    void ShowModal(ProgramState& s) override;

  private:
    QWidget* parent_;
    // The last dialog shown, closed, kept until the next one: keys typed right behind its Enter that
    // the window system marked for its window are read only once the new log is loaded, and while the
    // window is there they reach the program, which gives them to the main window (ZobApplication),
    // instead of being dropped as keys of a window that no longer exists.
    QPointer<ChCoForm> last_;
};

}  // namespace zob
