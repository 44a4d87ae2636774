/*
 * Shows the UserInfo model in a modal window and passes the operator's actions to it. Most actions
 * go through Run(), which reads the boxes into the model, calls one handler, and then closes the
 * window or renders it afresh. Choosing a profile, typing a call and cancelling take shorter paths
 * that leave the boxes unread. The constructor loads the model itself, so the caller hands over
 * one that has not been loaded yet.
 */
#include "postcontest/qt/UserInfoWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"
#include "state/UserProfileFields.h"

namespace zob {

// Builds the controls at fixed places in twips, connects them, then loads the model and renders it
// for the first time.
UserInfoWindow::UserInfoWindow(UserInfo& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("UserInfo");
    setWindowTitle("User Information");
    setModal(true);
    const TwipScale sc = TwipScale::For(parent ? parent : this);
    auto* bar = new QMenuBar(this);
    QMenu* menu = bar->addMenu("Profile Operations");
    menu->setObjectName("UserMenu");
    mnuPostUserSave = menu->addAction("Save Profile");
    mnuPostUserRename = menu->addAction("Rename Profile");
    menu->addSeparator();
    mnuPostUserCopy = menu->addAction("Copy User Info");
    mnuPostUserPaste = menu->addAction("Paste User Info");
    const int top = 300;  // below the menu bar

    auto* heading = new QLabel("User and Contest Information", this);
    heading->setAlignment(Qt::AlignCenter);
    sc.Place(heading, 100, top + 50, 6200, 255);
    LabelUserProfile = new QLabel(this);
    LabelUserProfile->setObjectName("LabelUserProfile");
    sc.Place(LabelUserProfile, 100, top + 450, 1500, 255);
    ComboUserProfile = new QComboBox(this);
    ComboUserProfile->setObjectName("ComboUserProfile");
    sc.Place(ComboUserProfile, 1700, top + 420, 3000, 285);
    // Takes the place of the profile list in rename mode. It is narrower, ending at 3900, which
    // leaves room for the two buttons at 4000 and 4800.
    TextRename = new QLineEdit(this);
    TextRename->setObjectName("TextRename");
    sc.Place(TextRename, 1700, top + 420, 2200, 285);
    CmdRenameOK = new QPushButton("OK", this);
    CmdRenameOK->setObjectName("CmdRenameOK");
    sc.Place(CmdRenameOK, 4000, top + 420, 700, 285);
    CmdRenameCancel = new QPushButton("Cancel", this);
    CmdRenameCancel->setObjectName("CmdRenameCancel");
    sc.Place(CmdRenameCancel, 4800, top + 420, 800, 285);
    const auto& fields = UserProfileFields();
    for (int k = 0; k < UserInfoBoxCount; ++k) {
        const int y = top + 900 + 300 * k;
        // Box k takes its label from entry k + 1 of the field table, so box 0, the call, uses
        // entry 1.
        Labelinfo[k] = new QLabel(fields[k + 1].label, this);
        Labelinfo[k]->setObjectName(QString("Labelinfo%1").arg(k));
        sc.Place(Labelinfo[k], 100, y + 30, 1500, 255);
        Textinfo[k] = new QLineEdit(this);
        Textinfo[k]->setObjectName(QString("Textinfo%1").arg(k));
        // The call is 12 characters at most: its box leaves room for the proposal's note.
        sc.Place(Textinfo[k], 1700, y, k == 0 ? 1600 : 3900, 285);
    }
    LabelCallsignProposed = new QLabel("from Preferences", this);
    LabelCallsignProposed->setObjectName("LabelCallsignProposed");
    LabelCallsignProposed->setStyleSheet("color: red");
    // Room for "Preferences: " and a call of 12 characters, with its key.
    sc.Place(LabelCallsignProposed, 3400, top + 930, 2900, 255);
    // Eleven rows of 300 below the first at 1200 end at 4500; with a gap of 200 the buttons stand
    // at 4700 and the window is 5300 high.
    const int buttons = top + 900 + 300 * UserInfoBoxCount + 200;
    CmdOK = new QPushButton("OK", this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setDefault(true);
    sc.Place(CmdOK, 1200, buttons, 1400, 375);
    CmdCancel = new QPushButton("Cancel", this);
    CmdCancel->setObjectName("CmdCancel");
    sc.Place(CmdCancel, 3100, buttons, 1400, 375);
    setFixedSize(sc.Px(6400), sc.Px(buttons + 600));

    // activated fires only for a choice by the operator, so refilling the list in Render() does
    // not come back here. The boxes are not read first: Render() replaces their contents with the
    // model's.
    connect(ComboUserProfile, &QComboBox::activated, this, [this](int index) {
        model_.ComboUserProfile_Click(index);
        Render();
    });
    // textEdited fires for typing and not for setText(). Only the note is refreshed, because a
    // full Render() would set the text again and throw the cursor to the end while the operator
    // types.
    connect(Textinfo[0], &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.TextCallsign_Change(FromQ(text));
        LabelCallsignProposed->setText(ToQ(model_.CallsignNote));
        LabelCallsignProposed->setVisible(!model_.CallsignNote.empty());
    });
    // F2 puts the call the note names into the Callsign box, wherever the focus is.
    auto* takeCall = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(takeCall, &QShortcut::activated, this, [this] { Run(&UserInfo::TakeOtherCall); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { Run(&UserInfo::CmdOK_Click); });
    // Does not go through Run(), so nothing typed is read into the model on the way out.
    connect(CmdCancel, &QPushButton::clicked, this, &UserInfoWindow::reject);
    connect(CmdRenameOK, &QPushButton::clicked, this, [this] { Run(&UserInfo::CmdRenameOK_Click); });
    connect(CmdRenameCancel, &QPushButton::clicked, this, [this] { Run(&UserInfo::CmdRenameCancel_Click); });
    connect(mnuPostUserSave, &QAction::triggered, this, [this] { Run(&UserInfo::mnuPostUserSave_Click); });
    connect(mnuPostUserCopy, &QAction::triggered, this, [this] { Run(&UserInfo::mnuPostUserCopy_Click); });
    connect(mnuPostUserPaste, &QAction::triggered, this, [this] { Run(&UserInfo::mnuPostUserPaste_Click); });
    connect(mnuPostUserRename, &QAction::triggered, this, [this] {
        Run(&UserInfo::mnuPostUserRename_Click);
        // Must follow Run(), whose Render() makes the box visible and fills it; the cursor then
        // goes before the first character.
        TextRename->setFocus();
        TextRename->setCursorPosition(0);
    });
    // Comes after the controls and connections, as Render() needs the controls and shows what the
    // load has put into the model.
    model_.Form_Load();
    Render();
}

// The common path for a handler without arguments. Reading first matters because the handlers work
// on the model's fields and not on the widgets.
void UserInfoWindow::Run(void (UserInfo::*handler)()) {
    ReadBoxes();
    (model_.*handler)();
    // Only the model knows whether the action ended the window; if not, whatever the handler
    // changed, such as a label or a disabled button, is shown.
    if (model_.Unloaded()) accept();
    else Render();
}

// Reached from the Cancel button, Esc and the close box alike; the model is marked unloaded before
// exec() ends.
void UserInfoWindow::reject() {
    model_.CmdCancel_Click();
    QDialog::reject();
}

void UserInfoWindow::ReadBoxes() {
    // During Render() the list may be empty for a moment, with index -1, and the boxes only partly
    // filled.
    if (rendering_) return;
    model_.ProfileIndex = ComboUserProfile->currentIndex();
    for (int k = 0; k < UserInfoBoxCount; ++k) model_.Textinfo[k] = FromQ(Textinfo[k]->text());
    model_.TextRename = FromQ(TextRename->text());
}

// Rewrites the window from the model, including the profile names, which a rename may have
// changed.
void UserInfoWindow::Render() {
    rendering_ = true;
    ComboUserProfile->clear();
    for (const std::string& n : model_.ProfileNames) ComboUserProfile->addItem(ToQ(n));
    // Needs the items in place: clear() has dropped the old choice.
    ComboUserProfile->setCurrentIndex(model_.ProfileIndex);
    // setText() does not raise textEdited, so filling the Callsign box does not count as typing.
    for (int k = 0; k < UserInfoBoxCount; ++k) Textinfo[k]->setText(ToQ(model_.Textinfo[k]));
    LabelCallsignProposed->setText(ToQ(model_.CallsignNote));
    LabelCallsignProposed->setVisible(!model_.CallsignNote.empty());
    LabelUserProfile->setText(ToQ(model_.LabelUserProfile));
    LabelUserProfile->setStyleSheet(model_.LabelUserProfileRed ? "color: red" : "color: black");
    // The list and the rename controls share one row, so exactly one of the two sets is shown.
    ComboUserProfile->setVisible(!model_.RenameMode);
    TextRename->setVisible(model_.RenameMode);
    CmdRenameOK->setVisible(model_.RenameMode);
    CmdRenameCancel->setVisible(model_.RenameMode);
    if (model_.RenameMode) TextRename->setText(ToQ(model_.TextRename));
    CmdOK->setEnabled(model_.CmdOKEnabled);
    CmdCancel->setEnabled(model_.CmdCancelEnabled);
    mnuPostUserPaste->setEnabled(model_.PasteEnabled);
    rendering_ = false;
}

}  // namespace zob
