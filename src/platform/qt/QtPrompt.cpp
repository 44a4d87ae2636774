#include "platform/qt/QtPrompt.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>

#include "base/qt/QtText.h"

namespace zob {

namespace {

QMessageBox::StandardButtons ToQtButtons(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return QMessageBox::Ok;
        case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQtIcon(MsgIcon i) {
    switch (i) {
        case MsgIcon::None: return QMessageBox::NoIcon;
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Closing the box with its title-bar button counts as Cancel, or as OK where there is no Cancel.
MsgResult FromQt(int r, MsgButtons b) {
    switch (r) {
        case QMessageBox::Ok: return MsgResult::OK;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Abort: return MsgResult::Abort;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Ignore: return MsgResult::Ignore;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default: break;
    }
    switch (b) {
        case MsgButtons::OK: return MsgResult::OK;
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
        default: return MsgResult::Cancel;
    }
}

QString Filters(const FileDialogRequest& r) {
    QStringList list;
    for (const auto& f : r.filters) list << ToQ(f);
    return list.join(";;");
}

QString StartPath(const FileDialogRequest& r) {
    QString dir = ToQ(r.initialDir);
    if (r.initialName.empty()) return dir;
    return dir.isEmpty() ? ToQ(r.initialName) : dir + "/" + ToQ(r.initialName);
}

// The program's message box: a button's letter (Y for Yes) and Esc answer at once, where Qt's box
// shows the button pressed for a moment first and reads the keys typed meanwhile as its own; the answer
// hides the box and keeps its window (QDialog's own closes it, which drops the keys the window system
// marked for it), and the window under it gets the keyboard before the box goes.
class PromptBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

    void setVisible(bool visible) override {
        if (!visible && isVisible() && parentWidget() && parentWidget()->isVisible())
            parentWidget()->window()->activateWindow();
        QMessageBox::setVisible(visible);
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (QAbstractButton* b = ButtonForKey(e)) {
            b->click();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void done(int result) override {
        setResult(result);
        hide();  // ends exec()
        if (result == Accepted) emit accepted();
        if (result == Rejected) emit rejected();
        emit finished(result);
    }

  private:
    QAbstractButton* ButtonForKey(const QKeyEvent* e) const {
        if (e->matches(QKeySequence::Cancel)) return escapeButton();
        if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return nullptr;
        const int key = e->key();
        for (QAbstractButton* b : buttons()) {
            const QKeySequence letter = b->shortcut();
            if (!letter.isEmpty() && b->isVisible() && b->isEnabled() && letter[0].key() == key) return b;
        }
        return nullptr;
    }
};

}  // namespace

QtPrompt::~QtPrompt() { delete closed_.data(); }

MsgResult QtPrompt::RunBox(QMessageBox* box, MsgButtons buttons) {
    const int r = box->exec();
    // Kept until the next box has been answered: one shown from within this one's loop is answered first.
    delete closed_.data();
    closed_ = box;
    return FromQt(r, buttons);
}

MsgResult QtPrompt::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                               const std::string& title) {
    return RunBox(new PromptBox(ToQtIcon(icon), ToQ(title), ToQ(text), ToQtButtons(buttons), parent_), buttons);
}

MsgResult QtPrompt::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                               MsgResult defaultButton) {
    auto* box = new PromptBox(ToQtIcon(icon), ToQ(title), ToQ(text), ToQtButtons(buttons), parent_);
    static const std::pair<MsgResult, QMessageBox::StandardButton> kButtons[] = {
        {MsgResult::OK, QMessageBox::Ok},       {MsgResult::Cancel, QMessageBox::Cancel},
        {MsgResult::Abort, QMessageBox::Abort}, {MsgResult::Retry, QMessageBox::Retry},
        {MsgResult::Ignore, QMessageBox::Ignore}, {MsgResult::Yes, QMessageBox::Yes},
        {MsgResult::No, QMessageBox::No}};
    for (const auto& [result, button] : kButtons)
        if (result == defaultButton && box->button(button)) box->setDefaultButton(button);
    return RunBox(box, buttons);
}

std::optional<std::string> QtPrompt::OpenFileDialog(const FileDialogRequest& request) {
    QString path = QFileDialog::getOpenFileName(parent_, ToQ(request.title), StartPath(request), Filters(request));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtPrompt::SaveFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, ToQ(request.title), StartPath(request), Filters(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Callers ask their own overwrite question, in the program's words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(ToQ(request.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtPrompt::InputBox(const InputBoxRequest& request) {
    if (request.form) return request.form(request);
    std::string shown = request.initial;
    while (true) {
        bool ok = false;
        const QString s = QInputDialog::getText(parent_, ToQ(request.title), ToQ(request.text),
                                                QLineEdit::Normal, ToQ(shown), &ok);
        if (!ok) return std::nullopt;
        std::string text = FromQ(s);
        const InputCheck c = request.check ? request.check(text) : InputCheck::Accept;
        if (c == InputCheck::Accept) return text;
        if (c == InputCheck::Cancel) return std::nullopt;
        shown = text;
    }
}

}  // namespace zob
