// The QSO edit dialog "Edit Log Entry": the boxes of one logged QSO laid out for the contest, their
// leave-checks, and OK writing the record back. The logic is EditLogModel.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "mainwindow/EditLog.h"
#include "state/LogWindows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zob {

class EditLog : public QDialog {
    Q_OBJECT

  public:
    EditLog(AppContext& app, QWidget* parent = nullptr);

    EditLogModel& Model() { return model_; }
    QLineEdit* TextBox(const std::string& name) const;
    QComboBox* BandBox = nullptr;
    QComboBox* ModeBox = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Render();
    void PlaceCaptions();
    void Pull();
    void ApplyFocus();
    void ListChosen();
    void OK();

    AppContext& app_;
    EditLogModel model_;
    std::map<std::string, QLineEdit*> texts_;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    // A leave-check's message box takes the focus; it must start no other check.
    bool checking_ = false;
};

class QtEditLogDialog : public EditLogDialog {
  public:
    explicit QtEditLogDialog(QWidget* parent) : parent_(parent) {}
    void ShowModal(AppContext& app) override;

  private:
    QWidget* parent_;
};

}  // namespace zob
