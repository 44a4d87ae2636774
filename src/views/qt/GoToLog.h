// The log browser's go-to prompt: the label, the field Text1 for the entry number, OK and Cancel, in
// the forms' font made bold. OK runs the request's check: a number the log does not hold is said in a
// message box, after whose OK the prompt stays up with the field emptied. Cancel and Esc cancel.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "platform/Prompt.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zob {

class GoToLog : public QDialog {
    Q_OBJECT

  public:
    // The client area, in twips.
    static constexpr int kWidth = 2250, kHeight = 1170;

    explicit GoToLog(const InputBoxRequest& request, QWidget* parent = nullptr);
    // Shown modally: the text accepted, nothing when cancelled.
    static std::optional<std::string> Ask(const InputBoxRequest& request, QWidget* parent);
    const std::optional<std::string>& Result() const { return result_; }

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel

  protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

  private:
    void OK();

    InputBoxRequest request_;
    std::optional<std::string> result_;
};

}  // namespace zob
