// The entry box of the main window on Qt: the two line edits pass every key, character and focus
// change to the key map of the logic (entry/EntryKeys.h) and do only what it leaves to them. Qt keys
// become the key map's key codes and shift states here; the keys desktop widgets would take for
// themselves (undo and cut, Tab, the key map's Alt and Ctrl letters) are claimed first, and a paste
// goes through the key map as typed text does.
#pragma once

#include <QLineEdit>
#include <optional>

#include "entry/EntryBoxContext.h"
#include "mainwindow/LogFormEntryView.h"

class QKeyEvent;

namespace zob {

class LogForm;
class QtEntryBox;

// The key map's key code of a Qt key (255 for a key it has no use for) and its shift state.
int KeyCodeOf(const QKeyEvent* e);
int ShiftStateOf(const QKeyEvent* e);

class EntryLineEdit : public QLineEdit {
    Q_OBJECT

  public:
    EntryLineEdit(EntryField field, QWidget* parent);
    void SetBox(QtEntryBox* box) { box_ = box; }
    EntryField Field() const { return field_; }
    // The font the window designs for the field. The field steps it down, a point at a time, while its
    // text would not show whole (a ten-character call, a four-digit serial in the narrow exchange box
    // of ARRL 10 m, a Sprint exchange with a long name), so that the line edit never scrolls the first
    // characters out of sight.
    void SetDesignedFont(const QFont& f);
    // What the line edit does with a key once the key map has left it the key.
    void BaseKeyPress(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Every way a text is pasted (Ctrl+V, the middle button, the context menu, a drop) goes to the
    // key map as typing would (QtEntryBox::Paste).
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    void resizeEvent(QResizeEvent* e) override;

  private:
    void FitText();

    EntryField field_;
    QtEntryBox* box_ = nullptr;
    QFont designed_;
    bool designedSet_ = false;
};

// The entry view of the real window: fields in the line edits, everything else in the window's model.
class QtEntryBox : public LogFormEntryView {
  public:
    QtEntryBox(LogForm& form, StationActions& station, LogViewSeams& views);

    std::string FieldText(EntryField field) const override;
    void SetFieldText(EntryField field, const std::string& text) override;
    void SelectInField(EntryField field, int start, int length) override;
    void FocusField(EntryField field) override;
    int CaretPosition(EntryField field) const override;
    void SetCaretPosition(EntryField field, int position) override;
    std::optional<EntryField> FocusedField() const override;
    bool MainWindowActive() const override;
    void ActivateWindow() override;

    // From the line edits.
    void KeyPress(EntryLineEdit& edit, QKeyEvent* e);
    void GotFocus(EntryField field);
    void LostFocus(EntryField field);
    // A text pasted into the field, character by character as typed (entry/EntryKeys.h InData_Paste).
    void Paste(EntryLineEdit& edit, const QString& text);
    // The Log button and Esc (the Cancel button).
    void LogButton();
    void CancelButton();
    // The typed call's hints and dupe check once more, for the band of the logging radio the operator
    // chose, and the keyboard back to the main window.
    void CallForBandChosen();
    // The typed call's hints and dupe check for the band the entry is on now.
    void CallHintsForBand();
    // Another log opened or made: nothing of the last one's entry stays.
    void EmptyForAnotherLog();

    StationActions& Station() { return station_; }
    LogViewSeams& Views() { return views_; }

  private:
    EntryLineEdit* Edit(EntryField field) const;
    // Runs a step of the key map with the context of this moment, then shows what it changed.
    template <typename F>
    void Run(F&& step);

    LogForm& form_;
    StationActions& station_;
    LogViewSeams& views_;
};

}  // namespace zob
