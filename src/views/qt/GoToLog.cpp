/*
 * Runs a small modal prompt and hands back its text as an optional. Ask builds the dialog and
 * blocks in exec; OK or reject then settles result_, which Ask copies out before the dialog is
 * destroyed.
 */
#include "views/qt/GoToLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/qt/QtText.h"
#include "platform/qt/DesignedForm.h"
#include "platform/qt/TwipScale.h"

namespace zob {

GoToLog::GoToLog(const InputBoxRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
    SetUpFormDialog(*this, "GoToLog", ToQ(request_.title));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    const TwipScale scale = TwipScale::For(parent ? parent : this);
    Label1 = Named(new QLabel(ToQ(request_.text), this), "Label1");
    scale.Place(Label1, 120, 120, 1455, 255);
    Text1 = Named(new QLineEdit(ToQ(request_.initial), this), "Text1");
    scale.Place(Text1, 1560, 70, 615, 375);
    Command1 = Named(new QPushButton("&OK", this), "Command1");
    // Enter pressed in Text1 clicks this button, so it runs the check too.
    Command1->setDefault(true);
    scale.Place(Command1, 240, 600, 735, 375);
    Command2 = Named(new QPushButton("&Cancel", this), "Command2");
    scale.Place(Command2, 1200, 600, 735, 375);
    connect(Command1, &QPushButton::clicked, this, &GoToLog::OK);
    connect(Command2, &QPushButton::clicked, this, &GoToLog::reject);
    setFixedSize(scale.Px(kWidth), scale.Px(kHeight));
}

std::optional<std::string> GoToLog::Ask(const InputBoxRequest& request, QWidget* parent) {
    GoToLog prompt(request, parent);
    prompt.exec();
    return prompt.Result();
}

void GoToLog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Text1->setFocus();
}

void GoToLog::OK() {
    std::string text = FromQ(Text1->text());
    // A request without a check accepts whatever was typed, the empty string included.
    const InputCheck c = request_.check ? request_.check(text) : InputCheck::Accept;
    if (c == InputCheck::Retry) {
        Text1->setText(ToQ(text));
        Text1->setFocus();
        return;
    }
    Text1->clear();
    if (c == InputCheck::Cancel) {
        reject();
        return;
    }
    // The text was copied out before the field was cleared. An accepted empty entry still differs
    // from a cancelled one, which leaves no value.
    result_ = text;
    accept();
}

// Esc and the close box also arrive here, through QDialog's virtual reject.
void GoToLog::reject() {
    Text1->clear();
    result_.reset();
    QDialog::reject();
}

}  // namespace zob
