#include "platform/qt/QtPrompt.h"

#include "platform/SilentPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/qt/QtText.h"
#include "platform/qt/DesignedForm.h"
#include "platform/BoxKeyGuard.h"
#include "platform/qt/KeyboardBack.h"
#include "platform/qt/KeyTimes.h"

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

// The property a box gets once it takes keys, for whoever watches it.
constexpr const char* kTakesKeys = "zobTakesKeys";
// The line a box shows under its text once it has refused a key, until it takes its answer.
constexpr const char* kTooEarly = "Too early: press again";
// QMessageBox's label of its informative text, which holds that line.
constexpr const char* kMarkLabel = "qt_msgbox_informativelabel";

// The program's message box: every answer it has for a key (a button's letter, with or without Alt,
// Enter, Esc, Space) is given at once as the key is pressed, where Qt's box shows the button pressed for
// a moment first (Space until its release) and reads the keys typed meanwhile as its own; the answer
// hides the box and keeps its window (QDialog's own closes it, which drops the keys the window system
// marked for it), and the window under it gets the keyboard before the box goes.
//
// Where each key goes is BoxKeyGuard's rule, on the moment it was typed, the moment the box came on the
// screen (its first exposure), and whether the box has an answer for it (AnswerFor). The typing it broke
// into (typed before the box was there, and on from it without a pause: the next call, whose first letter
// may be a Y or an N) is handed on, in order, to the window under it once a Yes goes on with what was
// asked (logs the QSO); any other answer leaves the entry as the box found it, and those keys go with the
// box. Every key typed at the box that does not answer it (none of its keys, too early, in a burst) is
// refused with the bell and a line on the box itself ("Too early: press again", until its answer: the bell
// may be muted or unheard), and goes nowhere: not an answer, not the next call's first letter, not an
// Enter for the entry; the box stays up and guarded. The program says on its standard error when a box is
// on the screen, when it begins to take keys, and how it read each key: refused, the typing it broke into,
// or its answer.
class PromptBox : public QMessageBox {
  public:
    PromptBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* parent,
              std::function<void()> bell)
        : QMessageBox(icon, title, text, buttons, parent), bell_(std::move(bell)) {
        readable_.setSingleShot(true);
        connect(&readable_, &QTimer::timeout, this, [this] { Announce(); });
        // The line is in the box from the start, unseen (its letters drawn in no colour) until a key is
        // refused: the box is laid out once, with its room, and its buttons stand where they were when it
        // showed, never moved under the mouse by the line. (QMessageBox sets its label's size policy anew
        // as it lays itself out, so a hidden label would not keep its room.)
        setInformativeText(QString::fromLatin1(kTooEarly));
        mark_ = findChild<QLabel*>(QString::fromLatin1(kMarkLabel));
        ShowMark(false);
    }
    ~PromptBox() override { StopGuard(); }

    void setVisible(bool visible) override {
        // The window under the box is active again at once, as the answer's work reads it (which call a
        // message keys).
        if (visible && !isVisible()) askedFrom_ = KeyboardWindow(nullptr);
        if (!visible && isVisible() && parentWidget()) ActivateNow(askedFrom_ ? askedFrom_.data() : parentWidget());
        if (visible && !isVisible() && !guarding_) {
            guarding_ = true;
            announced_ = false;
            onScreen_ = false;
            typingHeld_.clear();
            ShowMark(false);
            guard_.emplace(LastKeyTypedMs());
            qApp->installEventFilter(this);
        }
        const bool hiding = !visible && isVisible();
        std::vector<std::unique_ptr<QEvent>> typing;
        if (hiding) {
            typing = std::exchange(typing_, {});
            StopGuard();
        }
        QMessageBox::setVisible(visible);
        // Answered Yes: the typing the box broke into goes to the window under it once the answer's work
        // is done (ZobApplication keeps the keys of a closed box for it).
        if (hiding && standardButton(clickedButton()) == QMessageBox::Yes)
            for (std::unique_ptr<QEvent>& key : typing)
                if (QWindow* w = windowHandle()) QCoreApplication::sendEvent(w, key.get());
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!guarding_ || !guard_) return false;
        const QEvent::Type t = e->type();
        if (t == QEvent::Expose && o == windowHandle() && windowHandle()->isExposed() && !onScreen_) {
            onScreen_ = true;
            guard_->OnScreen(MonotonicNowMs());
            std::fprintf(stderr, "zobwin: the %s \"%s\" is on the screen\n", Kind(), windowTitle().toLocal8Bit().constData());
            Schedule();
        }
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
        if (!Mine(o)) return false;
        const auto* key = static_cast<const QKeyEvent*>(e);
        if (t == QEvent::ShortcutOverride) {
            e->accept();  // no button's shortcut either: the key is kept whole, and judged as it is pressed
            return true;
        }
        if (t == QEvent::KeyRelease) {
            // A key's release goes where its press went.
            if (typingHeld_.remove(key->key()) > 0) typing_.push_back(std::unique_ptr<QEvent>(e->clone()));
            return true;
        }
        // Shift, Alt and the like are part of the key pressed with them, no key of their own.
        if (IsModifierKey(key->key())) return true;
        const QByteArray titleText = windowTitle().toLocal8Bit();
        const char* title = titleText.constData();
        QAbstractButton* answer = AnswerFor(*key);
        switch (guard_->Press(TypedAtMs(*key), answer ? BoxKeyGuard::Key::Answer : BoxKeyGuard::Key::Other)) {
            case BoxKeyGuard::Kind::Answer:
                std::fprintf(stderr, "zobwin: the %s \"%s\" took a key as its answer\n", Kind(), title);
                if (!answer) return true;  // (the guard answers only with a key the box has an answer for)
                if (answer->focusPolicy() != Qt::NoFocus) answer->setFocus(Qt::ShortcutFocusReason);
                answer->click();  // hides the box
                return true;
            case BoxKeyGuard::Kind::Typing:
                std::fprintf(stderr, "zobwin: the %s \"%s\" read a key as the typing it broke into\n", Kind(),
                             title);
                typing_.push_back(std::unique_ptr<QEvent>(e->clone()));
                typingHeld_.insert(key->key());
                break;
            case BoxKeyGuard::Kind::Refused:
                if (bell_)
                    bell_();
                else
                    QApplication::beep();
                if (!markShown_) {
                    ShowMark(true);
                    std::fprintf(stderr, "zobwin: the %s \"%s\" shows \"%s\"\n", Kind(), title, kTooEarly);
                }
                std::fprintf(stderr,
                             "zobwin: the %s \"%s\" refused a key: none of its answers, typed before it could be"
                             " read, or in a burst\n",
                             Kind(), title);
                break;
        }
        Schedule();
        return true;
    }
    void done(int result) override {
        setResult(result);
        hide();  // ends exec()
        if (result == Accepted) emit accepted();
        if (result == Rejected) emit rejected();
        emit finished(result);
    }

  private:
    const char* Kind() const { return buttons().size() > 1 ? "question" : "box"; }
    // The "Too early" line seen or not, in the room it always has.
    void ShowMark(bool shown) {
        markShown_ = shown;
        if (!mark_) return;
        QPalette colours = palette();
        if (!shown)
            for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                colours.setColor(g, QPalette::WindowText, Qt::transparent);
        mark_->setPalette(colours);
    }
    bool Mine(const QObject* o) const {
        if (o == windowHandle()) return true;
        const auto* w = qobject_cast<const QWidget*>(o);
        return w && w->window() == this;
    }
    // Wakes up when a key would answer the box, to say so.
    void Schedule() {
        const std::optional<std::int64_t> from = guard_ ? guard_->TakesKeysFrom() : std::nullopt;
        if (!from || announced_) return;
        readable_.start(static_cast<int>(std::clamp<std::int64_t>(*from - MonotonicNowMs(), 0, 60'000)));
    }
    void Announce() {
        if (announced_ || !guard_) return;
        if (!guard_->TakesKeysAt(MonotonicNowMs())) return Schedule();
        announced_ = true;
        setProperty(kTakesKeys, true);
        std::fprintf(stderr, "zobwin: the %s \"%s\" takes keys\n", Kind(), windowTitle().toLocal8Bit().constData());
    }
    void StopGuard() {
        readable_.stop();
        if (!guarding_) return;
        guarding_ = false;
        guard_.reset();
        qApp->removeEventFilter(this);
    }
    static bool IsModifierKey(int key) {
        switch (key) {
            case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt: case Qt::Key_AltGr:
            case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock: case Qt::Key_Super_L:
            case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
                return true;
            default:
                return false;
        }
    }
    // The button Esc presses, found as QMessageBox finds it where none was set: Cancel, the only button,
    // or the only one whose role is to reject, else the only one of no role.
    QAbstractButton* EscapeButton() const {
        if (QAbstractButton* set = escapeButton()) return set;
        if (QAbstractButton* cancel = button(QMessageBox::Cancel)) return cancel;
        const QList<QAbstractButton*> all = buttons();
        if (all.size() == 1) return all.front();
        for (const ButtonRole role : {RejectRole, NoRole}) {
            QAbstractButton* only = nullptr;
            int count = 0;
            for (QAbstractButton* b : all)
                if (buttonRole(b) == role) {
                    only = b;
                    ++count;
                }
            if (count == 1) return only;
        }
        return nullptr;
    }
    // The button a key presses: the answer the box has for it, or none. A button's letter alone or with
    // Alt; Esc its escape button; Enter the focused button that is a default one, else its default
    // button; Space the focused button.
    QAbstractButton* AnswerFor(const QKeyEvent& e) const {
        const auto usable = [](QAbstractButton* b) { return b && b->isVisible() && b->isEnabled() ? b : nullptr; };
        if (e.matches(QKeySequence::Cancel)) return usable(EscapeButton());
        const Qt::KeyboardModifiers mods = e.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        if (focused && !buttons().contains(focused)) focused = nullptr;
        const int key = e.key();
        if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            auto* push = qobject_cast<QPushButton*>(focused);
            return usable(push && push->autoDefault() ? push : defaultButton());
        }
        if (mods == Qt::NoModifier && key == Qt::Key_Space) return usable(focused);
        if (mods != Qt::NoModifier && mods != Qt::AltModifier) return nullptr;
        for (QAbstractButton* b : buttons()) {
            const QKeySequence letter = b->shortcut();
            if (!letter.isEmpty() && letter[0].key() == key && usable(b)) return b;
        }
        return nullptr;
    }

    std::function<void()> bell_;
    QPointer<QLabel> mark_;  // "Too early: press again", seen once a key is refused
    bool markShown_ = false;
    bool guarding_ = false;
    bool announced_ = false;
    bool onScreen_ = false;
    std::optional<BoxKeyGuard> guard_;
    QPointer<QWidget> askedFrom_;
    QTimer readable_;
    std::vector<std::unique_ptr<QEvent>> typing_;  // the typing the box broke into, presses and releases
    QSet<int> typingHeld_;                         // keys of it pressed and not yet released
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

// While the program ends no box waits for an operator: its text goes to standard error and the answer
// is the one that changes nothing, as a prompt with no screen gives it.
std::optional<MsgResult> QtPrompt::AnsweredAtEnd(const std::string& text, MsgButtons buttons,
                                                 const std::string& title) const {
    if (!ending_ || !ending_()) return std::nullopt;
    std::fprintf(stderr, "zobwin: at the end, not shown: %s: %s\n", title.c_str(), text.c_str());
    return AnswerThatChangesNothing(buttons);
}

MsgResult QtPrompt::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                               const std::string& title) {
    if (const std::optional<MsgResult> a = AnsweredAtEnd(text, buttons, title)) return *a;
    return RunBox(new PromptBox(ToQtIcon(icon), ToQ(title), ToQ(text), ToQtButtons(buttons), parent_, bell_),
                  buttons);
}

MsgResult QtPrompt::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                               MsgResult defaultButton) {
    if (const std::optional<MsgResult> a = AnsweredAtEnd(text, buttons, title)) return *a;
    auto* box = new PromptBox(ToQtIcon(icon), ToQ(title), ToQ(text), ToQtButtons(buttons), parent_, bell_);
    static const std::pair<MsgResult, QMessageBox::StandardButton> kButtons[] = {
        {MsgResult::OK, QMessageBox::Ok},       {MsgResult::Cancel, QMessageBox::Cancel},
        {MsgResult::Abort, QMessageBox::Abort}, {MsgResult::Retry, QMessageBox::Retry},
        {MsgResult::Ignore, QMessageBox::Ignore}, {MsgResult::Yes, QMessageBox::Yes},
        {MsgResult::No, QMessageBox::No}};
    for (const auto& [result, button] : kButtons)
        if (result == defaultButton && box->button(button)) box->setDefaultButton(button);
    return RunBox(box, buttons);
}

// The file dialogs and the input box leave the keyboard on the window that had it as they were asked (a
// window of its own as the log comparison, else the dialog's parent) once answered: ZobApplication gives
// it back as a modal window goes.
std::optional<std::string> QtPrompt::OpenFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, ToQ(request.title), StartPath(request), Filters(request));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.installEventFilter(new TitleOnScreen(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtPrompt::SaveFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, ToQ(request.title), StartPath(request), Filters(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Callers ask their own overwrite question, in the program's words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(ToQ(request.defaultSuffix));
    dialog.installEventFilter(new TitleOnScreen(&dialog));
    const int answer = dialog.exec();
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtPrompt::InputBox(const InputBoxRequest& request) {
    if (request.form) return request.form(request);
    std::string shown = request.initial;
    while (true) {
        QInputDialog box(parent_);
        box.setWindowTitle(ToQ(request.title));
        box.setLabelText(ToQ(request.text));
        box.setTextValue(ToQ(shown));
        box.installEventFilter(new TitleOnScreen(&box));
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        std::string text = FromQ(box.textValue());
        const InputCheck c = request.check ? request.check(text) : InputCheck::Accept;
        if (c == InputCheck::Accept) return text;
        if (c == InputCheck::Cancel) return std::nullopt;
        shown = text;
    }
}

}  // namespace zob
