// The window "Compare CQWW Logs": shows the CompareLogs model and passes the clicks to it.
#pragma once

#include <QDialog>
#include <QPointer>

#include "postcontest/CompareLogs.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zob {

class CompareLogsWindow : public QDialog {
    Q_OBJECT

  public:
    explicit CompareLogsWindow(CompareLogs& model, QWidget* parent = nullptr);

    QPushButton *cmdReadLog1 = nullptr, *cmdSelectLog2 = nullptr, *cmdCompare = nullptr, *cmdClose = nullptr;
    QLabel *lblCompareBand = nullptr, *Label2 = nullptr;
    QComboBox* ComboCompareBand = nullptr;

  private:
    void Render();

    CompareLogs& model_;
    QPointer<QWidget> focusBeforeBusy_;  // the control that had the focus as a step greyed them all
};

// File/"Compare  2 CQWW logs": the window shown modally over `parent`; returns once it has closed.
void RunCompareLogsWindow(ProgramState& s, Prompt& prompt, EventWait* wait, QWidget* parent);

}  // namespace zob
