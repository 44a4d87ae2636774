// The "Communications Test" window: modeless, one instance, over RigTestModel. It takes the radio
// link's echo hooks for as long as it lives.
#pragma once

#include <QWidget>
#include <array>

#include "radio/RigTest.h"
#include "state/LogWindows.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zob {

class RigTest : public QWidget, public MenuWindow {
    Q_OBJECT
  public:
    RigTest(ProgramState& st, const BuildProfile& profile, RadioLink& link, QWidget* parent = nullptr);
    ~RigTest() override;

    // Radio/WK, Test: loaded and shown (brought to the front when it is open already).
    void ShowFromMenu() override;
    RigTestModel& Model() { return model_; }

    QPushButton* ButtonFReq = nullptr;
    QPushButton* ButtonMode = nullptr;
    QPushButton* ButtonTX = nullptr;
    QPushButton* ButtonRX = nullptr;
    QPushButton* ButtonIcom = nullptr;
    QRadioButton* OptionR1 = nullptr;
    QRadioButton* OptionR2 = nullptr;
    std::array<QRadioButton*, 3> OptionDisplay{};
    QCheckBox* CheckDisplayOn = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonClose = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void Render();
    void ShowText();

    RadioLink& link_;
    RigTestModel model_;
};

}  // namespace zob
