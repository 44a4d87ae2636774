// The window of the post-contest dialog: shows the PostContest model and passes the clicks to it.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "postcontest/PostContest.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zob {

class PostContestDialog : public QDialog {
    Q_OBJECT

  public:
    // The model must have been loaded (Form_Load true).
    PostContestDialog(PostContest& model, QWidget* parent = nullptr);

    QGroupBox *FrameContest = nullptr, *FrameUser = nullptr, *FrameFiles = nullptr;
    std::array<QLabel*, 6> LabelContest{};
    QComboBox *ComboClass = nullptr, *ComboOverlay = nullptr, *ComboBand = nullptr, *ComboMode = nullptr,
              *ComboPower = nullptr, *ComboStation = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *LabelExchange = nullptr, *Label5 = nullptr;
    std::array<QLineEdit*, 4> Text{};
    QPushButton *CmdEditOK = nullptr, *CmdEditCancel = nullptr;
    QPushButton *CmdEdit = nullptr, *CmdUserInfo = nullptr, *CmdOK = nullptr, *CmdCancel = nullptr;
    QCheckBox *CheckRST = nullptr, *CheckExactFrequency = nullptr, *CheckElectronicFiles = nullptr,
              *CheckNormalFiles = nullptr, *CheckExport = nullptr, *CheckJA = nullptr, *CheckW = nullptr;

  protected:
    void reject() override;
    // Label5 is part of CheckNormalFiles: a click on it toggles the box.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Render();
    void ReadBoxes();
    template <typename F>
    void ForEachControl(F&& f);

    PostContest& model_;
    bool rendering_ = false;
    bool label5Pressed_ = false;  // the left button went down on the caption
};

// File/Post-Contest's dialog for s.log.LogFilePath, shown modally over `parent` when the file is
// accepted; returns once it has closed. The writers are this build's unless given.
// Without a showUserInfo seam, "View/Edit User Info" shows the user-information window.
void RunPostContestDialog(ProgramState& s, Prompt& prompt, PostContestSeams seams, QWidget* parent,
                          PostWriters* writers = nullptr);

}  // namespace zob
