/*
 * Turns the Qt key, focus, paste and drop events of the two entry fields into steps of the key
 * map, and carries out on the line edits what the steps answer. A key comes to
 * EntryLineEdit::event first as a ShortcutOverride, where claimed keys are kept from the menus,
 * and then as a press that keyPressEvent hands to QtEntryBox::KeyPress. There InData_KeyDown sees
 * the key code, and InData_KeyPress sees the character only if that code came back unchanged.
 * Calls into the key map go through Run, which builds a fresh context and lets the form render
 * afterwards. Until a QtEntryBox attaches itself with SetBox, the fields behave as plain line
 * edits.
 */
#include "mainwindow/qt/EntryBox.h"

#include "mainwindow/KeyboardCW.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "state/AppContext.h"
#include "entry/CommitEntry.h"
#include "entry/EntryKeys.h"
#include "mainwindow/qt/LogForm.h"
#include "base/qt/QtText.h"

namespace zob {

namespace {

constexpr int kUnusedKey = 255;

// Whether the field keeps the key from menus and shortcuts. `s` is compared whole, so Ctrl+Z is
// claimed but Ctrl+Shift+Z is not.
bool IsClaimed(int key, int s) {
    const bool ctrlOrAlt = s == shift::Ctrl || s == shift::Alt;
    if (key >= vk::F1 && key <= vk::F12) return true;
    if (key == vk::Tab || key == vk::Enter || key == vk::Insert || key == vk::PageUp || key == vk::PageDown)
        return true;
    if (ctrlOrAlt && (key == 'Z' || key == 'X' || key == 'W' || key == 'M')) return true;
    if (s == shift::Ctrl && key == 'R') return true;
    // The range covers exactly the four arrows only while their codes run from Left to Down
    // without a gap.
    if (ctrlOrAlt && key >= vk::Left && key <= vk::Down) return true;
    return false;
}

}  // namespace

// Qt names a key by the character it gives, the key map by the key itself, so several Qt keys fold
// into one code here. Letters and top-row digits pass unchanged because Qt's values for them are
// their ASCII codes.
int KeyCodeOf(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vk::F1 + (k - Qt::Key_F1);
    // Keypad digits have their own codes: keypad 5 gives 96 + 5 = 101, while the 5 of the top row
    // stays '5' (53).
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Enter;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Backtab; the shift is still found in ShiftStateOf.
        case Qt::Key_Backtab:
            return vk::Tab;
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Space:
            return vk::Space;
        case Qt::Key_PageUp:
            return vk::PageUp;
        case Qt::Key_PageDown:
            return vk::PageDown;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Insert:
            return vk::Insert;
        case Qt::Key_Delete:
            return vk::Delete;
        case Qt::Key_Backspace:
            return vk::Backspace;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
            return vk::Quote;
        // Shifted digits come as their characters; the key is the digit's.
        case Qt::Key_ParenRight:
            return '0';
        case Qt::Key_Exclam:
            return '1';
        case Qt::Key_At:
            return '2';
        case Qt::Key_NumberSign:
            return '3';
        case Qt::Key_Dollar:
            return '4';
        case Qt::Key_Percent:
            return '5';
        case Qt::Key_AsciiCircum:
            return '6';
        case Qt::Key_Ampersand:
            return '7';
        case Qt::Key_ParenLeft:
            return '9';
        case Qt::Key_Slash:
        case Qt::Key_Question:
            return 191;
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        // Off the keypad an asterisk is taken as Shift+8, in line with the shifted digits above.
        case Qt::Key_Asterisk:
            return keypad ? 106 : '8';
        default:
            return kUnusedKey;
    }
}

// The states are or-ed together, so Ctrl+Shift equals neither shift::Ctrl nor shift::Shift in a
// comparison.
int ShiftStateOf(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    return (m & Qt::ShiftModifier ? shift::Shift : 0) | (m & Qt::ControlModifier ? shift::Ctrl : 0) |
           (m & Qt::AltModifier ? shift::Alt : 0);
}

EntryLineEdit::EntryLineEdit(EntryField field, QWidget* parent) : QLineEdit(parent), field_(field) {
    // textChanged also fires for setText, so text put in by the key map is fitted as well as typed
    // text.
    connect(this, &QLineEdit::textChanged, this, [this] { FitText(); });
}

void EntryLineEdit::SetDesignedFont(const QFont& f) {
    // Every render of the window calls this, so an unchanged font returns early. The flag lets the
    // first call through even if `f` equals the default font held in designed_.
    if (designedSet_ && designed_ == f) return;
    designed_ = f;
    designedSet_ = true;
    FitText();
}

void EntryLineEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    FitText();
}

// Starts from the designed font each time, not from the current one, so the text grows back when
// it gets shorter. Fonts sized in pixels report no point size and are set unfitted.
void EntryLineEdit::FitText() {
    if (!designedSet_) return;
    QFont f = designed_;
    if (f.pointSize() > 0) {
        // The room QLineEdit gives the text: its contents less the text margins and its own 2-pixel
        // margin each side, and a pixel for the caret; wider text than that scrolls.
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QMargins margins = textMargins();
        const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() -
                         margins.left() - margins.right() - 2 * 2 - 1;
        constexpr int kSmallestPoints = 7;
        // Designed at 12 points with a text that fits at 10, this tries 12 and 11 and stops at 10.
        // At 7 points it stops even if the text is still too wide.
        while (f.pointSize() > kSmallestPoints &&
               std::ceil(QFontMetricsF(f).horizontalAdvance(text())) > room)
            f.setPointSize(f.pointSize() - 1);
    }
    if (font() != f) setFont(f);
}

bool EntryLineEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (IsClaimed(KeyCodeOf(k), ShiftStateOf(k))) {
            // Accepting the override makes Qt deliver the key as an ordinary press instead of
            // running a shortcut with it.
            e->accept();
            return true;
        }
        // The Edit menu's Ctrl+E, Ctrl+L and Ctrl+K are the menu's, not the line editor's own keys
        // (end of line, cut to the end) that X11's key bindings give them.
        if (ShiftStateOf(k) == shift::Ctrl && (k->key() == Qt::Key_E || k->key() == Qt::Key_L || k->key() == Qt::Key_K)) {
            e->ignore();
            return true;
        }
    }
    // Tab moves no focus here: the key map decides.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void EntryLineEdit::keyPressEvent(QKeyEvent* e) {
    if (box_)
        box_->KeyPress(*this, e);
    else
        QLineEdit::keyPressEvent(e);
}

void EntryLineEdit::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the selection where the system has one.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (box_ && e->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // Insertion replaces selected text, so the selection is dropped first and the paste goes
        // in at the caret.
        deselect();
        box_->Paste(*this, clipboard->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void EntryLineEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once and the menu belongs to the caller, so it has to delete itself when
    // it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (box_) {
        for (QAction* a : menu->actions()) {
            // The line edit's own Paste, found by its text as the line edit names it.
            if (!a->text().startsWith(QLineEdit::tr("&Paste"))) continue;
            // With the line edit's own slot still connected, the text would go in twice, once past
            // the key map.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this,
                    [this] { box_->Paste(*this, QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(e->globalPos());
}

void EntryLineEdit::dropEvent(QDropEvent* e) {
    if (!box_ || !e->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(e);
        return;
    }
    // Paste inserts at the caret, so the caret moves to the drop point first.
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    box_->Paste(*this, e->mimeData()->text());
    e->acceptProposedAction();
}

void EntryLineEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Focus that comes back with the window (another program, a dialog) is no move into the field.
    if (box_ && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        box_->GotFocus(field_);
}

void EntryLineEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Leaves out the same two reasons as focusInEvent, so switching to another program and back,
    // or opening a popup menu, runs neither step.
    if (box_ && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        box_->LostFocus(field_);
}

// The form's controls must be built already, since the fields are looked up by name here. A later
// box takes the fields over, as SetBox replaces the pointer.
QtEntryBox::QtEntryBox(LogForm& form, StationActions& station, LogViewSeams& views)
    : LogFormEntryView(form.Model()), form_(form), station_(station), views_(views) {
    for (EntryField f : {EntryField::Call, EntryField::Exchange})
        if (EntryLineEdit* e = Edit(f)) e->SetBox(this);
}

// Null if the form has no such control or it is of another type; callers check for that. A field
// other than Call means the exchange.
EntryLineEdit* QtEntryBox::Edit(EntryField field) const {
    return qobject_cast<EntryLineEdit*>(form_.Control(field == EntryField::Call ? "InData0" : "InData1"));
}

std::string QtEntryBox::FieldText(EntryField field) const {
    EntryLineEdit* e = Edit(field);
    return e ? FromQ(e->text()) : std::string();
}

void QtEntryBox::SetFieldText(EntryField field, const std::string& text) {
    if (EntryLineEdit* e = Edit(field)) e->setText(ToQ(text));
}

void QtEntryBox::SelectInField(EntryField field, int start, int length) {
    if (EntryLineEdit* e = Edit(field)) e->setSelection(start, length);
}

// In an active window the focus moves before this returns, and GotFocus runs with it. A key map
// step that calls this therefore has a second Run nested in its own. A field that already has the
// focus gets no new GotFocus.
void QtEntryBox::FocusField(EntryField field) {
    if (EntryLineEdit* e = Edit(field)) e->setFocus(Qt::OtherFocusReason);
}

int QtEntryBox::CaretPosition(EntryField field) const {
    EntryLineEdit* e = Edit(field);
    return e ? e->cursorPosition() : 0;
}

void QtEntryBox::SetCaretPosition(EntryField field, int position) {
    if (EntryLineEdit* e = Edit(field)) e->setCursorPosition(position);
}

// Empty when another control has the focus, and also when the window is not the active one.
std::optional<EntryField> QtEntryBox::FocusedField() const {
    for (EntryField f : {EntryField::Call, EntryField::Exchange})
        if (EntryLineEdit* e = Edit(f); e && e->hasFocus()) return f;
    return std::nullopt;
}

bool QtEntryBox::MainWindowActive() const { return form_.isActiveWindow(); }

void QtEntryBox::ActivateWindow() {
    if (form_.isVisible() && form_.isEnabled()) form_.Activate();
}

template <typename F>
void QtEntryBox::Run(F&& step) {
    AppContext* app = form_.App();
    if (!app) return;
    EntryBoxContext c{app->state, form_.Model(), *this, app->platform.prompt, station_, views_, {}};
    // Lets the key map log the entry without knowing the app: the commit gets this view and the
    // same station and views as the step.
    c.commit = [this, app](Int16 index, Int16 s) {
        EntrySeams seams{*this, station_, views_};
        CommitEntry(*app, seams, index, s);
    };
    form_.RunHandler([&] { step(c); });
}

// The order of the tests matters: Caps Lock, paste and Esc are taken before InData_KeyDown could
// see them, and a character is typed only after both key map steps have let it through.
void QtEntryBox::KeyPress(EntryLineEdit& edit, QKeyEvent* e) {
    // No log open: the hidden fields take nothing, not even the keys handled here.
    if (form_.App() && !EntryBoxTakesKeys(form_.App()->state)) return;
    // Caps Lock opens keyboard CW on a CW band-mode where the build says so (CapsLockKeyboardCW).
    if (e->key() == Qt::Key_CapsLock && form_.App() &&
        CapsLockOpensKeyboardCW(form_.profile_, form_.App()->state.radio.CurBand)) {
        // Remembers field and caret, so that Caps Lock in the keyboard-CW box can bring the
        // operator back to the same place.
        LogFormModel& m = form_.Model();
        m.KeyboardCWField = edit.Field() == EntryField::Exchange ? 1 : 0;
        m.KeyboardCWSelStart = edit.cursorPosition();
        form_.OpenKeyboardCW();
        return;
    }
    // Ctrl+V pastes as typing would (Shift+Insert stays the key map's Insert).
    if (e->matches(QKeySequence::Paste) && e->key() != Qt::Key_Insert) {
        Paste(edit, QGuiApplication::clipboard()->text());
        return;
    }
    const int key = KeyCodeOf(e);
    if (key == vk::Escape) {
        CancelButton();
        return;
    }
    const int shiftState = ShiftStateOf(e);
    // Preset to the key itself: if Run skips the step, the key counts as left to the field.
    int received = key;
    Run([&](EntryBoxContext& c) { received = InData_KeyDown(c, edit.Field(), key, shiftState); });
    if (received == vk::Swallowed) return;
    if (received != key) {
        // A handled function key reaches the field as the neutral key.
        if (received == vk::Neutral) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            edit.BaseKeyPress(&right);
        }
        // Any other changed code also ends here, so the original key never reaches the line
        // editor.
        return;
    }
    const std::string text = FromQ(e->text());
    // The cast matters for bytes above 127: where char is signed, 0xE9 would be -23 and fail the
    // test against 32.
    const bool character = text.size() == 1 && static_cast<unsigned char>(text[0]) >= 32 && text[0] != 127 &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A letter with Alt or Meta is a shortcut that found nothing to run (no menu uses its letter, or
    // the menu is off while a window is busy): the line editor would type it as the letter.
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) > 32 && text[0] != 127 &&
        (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) {
        e->ignore();
        return;
    }
    // Backspace, arrows and the like, which the key map left alone, get the line editor's usual
    // treatment.
    if (!character) {
        edit.BaseKeyPress(e);
        return;
    }
    int ch = static_cast<unsigned char>(text[0]);
    Run([&](EntryBoxContext& c) { ch = InData_KeyPress(c, edit.Field(), ch); });
    // What goes in is the code the step returned, which may differ from the one typed; 0 inserts
    // nothing.
    if (ch) edit.insert(ToQ(std::string(1, static_cast<char>(ch))));
}

void QtEntryBox::GotFocus(EntryField field) {
    Run([&](EntryBoxContext& c) { InData_GotFocus(c, field); });
}

void QtEntryBox::LostFocus(EntryField field) {
    Run([&](EntryBoxContext& c) { InData_LostFocus(c, field); });
}

void QtEntryBox::Paste(EntryLineEdit& edit, const QString& text) {
    const std::string chars = FromQ(text);
    // One Run spans the whole text, so its render follows the last character instead of each one.
    // The callback looks up the field the step names, not `edit`.
    Run([&](EntryBoxContext& c) {
        InData_Paste(c, edit.Field(), chars, [this](EntryField field, char ch) {
            if (EntryLineEdit* e = Edit(field)) e->insert(ToQ(std::string(1, ch)));
        });
    });
}

void QtEntryBox::LogButton() {
    // Commits directly, without passing a key through InData_KeyDown.
    Run([&](EntryBoxContext& c) { c.commit(0, 0); });
}

// Shared by the Cancel button, Esc in the fields and Esc in the keyboard-CW box.
void QtEntryBox::CancelButton() {
    Run([&](EntryBoxContext& c) { CancelButton_Click(c); });
}

void QtEntryBox::CallForBandChosen() {
    Run([](EntryBoxContext& c) { RefreshCallForBand(c); });
}

void QtEntryBox::CallHintsForBand() {
    Run([](EntryBoxContext& c) { RefreshCallHintsForBand(c); });
}

void QtEntryBox::EmptyForAnotherLog() {
    Run([](EntryBoxContext& c) { EmptyEntryBoxForAnotherLog(c); });
}

}  // namespace zob
