// The "K3/Icom Messages" window over AudioK3IcomMsgModel: one instance, shown without blocking the
// other windows. Showing it while it is up brings it forward without loading it again; the close box
// puts it away without OK or Cancel. The window and its model live as long as the program, so a
// calibration still waiting inside a handler finds them when the close box has put the window away.
#pragma once

#include <QDialog>
#include <array>

#include "sending/AudioK3IcomMsg.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace zob {

class AudioK3IcomMsg : public QDialog {
  public:
    // `seams.unload` is the window's own (it hides the window).
    explicit AudioK3IcomMsg(AudioK3IcomMsgSeams seams, QWidget* parent = nullptr);

    // Loads and shows the window, or brings it forward when it is up.
    // The menu's "Radio 1/2 Setup" (see AudioK3IcomMsgModel::SetUpRadio).
    void ShowSetup(int radio);
    AudioK3IcomMsgModel& Model() { return model_; }

    QLabel* LabelRadioNumber = nullptr;
    QLabel* LabelRadioType = nullptr;
    std::array<QRadioButton*, 2> OptionRadioType{};
    QGroupBox* FrameActivateMsg = nullptr;
    std::array<QCheckBox*, 5> CheckMsgActivate{};
    QGroupBox* FrameCalibrateMsg = nullptr;
    std::array<QRadioButton*, 4> OptionMsgCalibrate{};
    QLabel* LabelMsgLength1 = nullptr;
    std::array<QLabel*, 4> LabelMsgLength{};
    QPushButton* CommandMsgCalibrate = nullptr;
    QPushButton* CommandK3AutoCalibrate = nullptr;
    QLabel* LabelShortenMsg = nullptr;
    QScrollBar* VScrollShortenMsg = nullptr;
    QLabel* LabelShortenMsec = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Render();

    AudioK3IcomMsgModel model_;
    bool rendering_ = false;
};

}  // namespace zob
