// The user-information window: shows the UserInfo model and passes the clicks and menu items to it.
#pragma once

#include <QDialog>
#include <array>

#include "postcontest/UserInfo.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zob {

class UserInfoWindow : public QDialog {
    Q_OBJECT

  public:
    UserInfoWindow(UserInfo& model, QWidget* parent = nullptr);

    QComboBox* ComboUserProfile = nullptr;
    QLabel* LabelUserProfile = nullptr;
    // Beside the Callsign box: the proposal of Preferences, or the other call F2 takes.
    QLabel* LabelCallsignProposed = nullptr;
    std::array<QLabel*, UserInfoBoxCount> Labelinfo{};
    std::array<QLineEdit*, UserInfoBoxCount> Textinfo{};
    QLineEdit* TextRename = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr, *CmdRenameOK = nullptr, *CmdRenameCancel = nullptr;
    QAction *mnuPostUserSave = nullptr, *mnuPostUserRename = nullptr, *mnuPostUserCopy = nullptr,
            *mnuPostUserPaste = nullptr;

  protected:
    void reject() override;

  private:
    void Render();
    void ReadBoxes();
    void Run(void (UserInfo::*handler)());

    UserInfo& model_;
    bool rendering_ = false;
};

}  // namespace zob
