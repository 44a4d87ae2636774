// The log browser's behaviour: the page position, its clamps and paging, the mouse, the go-to prompt's
// check, Edit, Close and Update Log, and the refresh after a new QSO. The window (views/qt/Viewlog)
// shows the page and the scroll bar the model gives and passes the operator's actions in.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/Types.h"
#include "platform/Prompt.h"
#include "views/DisplayList.h"
#include "views/LogPage.h"

namespace zob {

struct ProgramState;

// What the browser asks of its window and of the program.
class ViewlogHost {
  public:
    virtual ~ViewlogHost() = default;
    // The scroll bar: range 1..max, its value and page step. Setting it raises no event.
    virtual void SetScrollBar(int max, int value, int pageStep) = 0;
    // The window's outer size, in twips, as the model clamped it.
    virtual void ApplySize(int heightTwips, int widthTwips) = 0;
    // The page changed.
    virtual void Repaint() = 0;
    virtual void ShowPopupMenu() = 0;
    // The edit dialog, modal, for entry n (1..QSONr - 1).
    virtual void EditEntry(int n) = 0;
    // Hides the window and clears the View item's check mark.
    virtual void HideWindow() = 0;
    virtual void ShowWindow() = 0;
    // The silent reload of the open log (settings saved with the window places, ReloadingLog, LoadLog);
    // false when it was refused and nothing changed.
    virtual bool ReloadLog() = 0;
    // The go-to prompt's own form, modal, for the prompt to show: the text accepted at OK (after the
    // request's check), nothing when cancelled.
    virtual std::optional<std::string> ShowGoToLog(const InputBoxRequest& request) = 0;
};

class ViewlogModel {
  public:
    // `dateCodeDecade`: the decade of date codes written without one (BuildProfile::DateCodeDecade).
    ViewlogModel(ProgramState& s, Prompt& prompt, int dateCodeDecade)
        : s_(s), prompt_(prompt), dateCodeDecade_(dateCodeDecade) {}
    void SetHost(ViewlogHost* host) { host_ = host; }
    // The widths of the page's font as the window draws it; the rows' columns are laid out by them.
    void SetTextWidth(TextMeasure textWidth) { textWidth_ = std::move(textWidth); }

    // A new instance: remembered width chosen, FirstResize set, the page empty.
    void Load();
    // A resize to the given outer size (twips); the model clamps it, lays out and repaints.
    void Resize(int heightTwips, int widthTwips);

    void End();
    void Start();
    void GoToNumber();
    // The scroll bar moved by the operator (reported when the thumb is released).
    void Scroll(int value);
    // After a new QSO: the end page with the new QSO selected, shown or hidden.
    void UpdateLogDisplay();
    // The selection moved to ENTRY (kept within the log), the page moved as little as shows it: the
    // keys a list moves by.
    void SelectEntry(int entry);
    int SelectedEntry() const { return s_.win.ViewTopEntry + s_.win.ViewSelRow - 1; }

    enum class Button { Left, Right, Middle };
    void MouseDown(Button b, int xTwips, int yTwips);
    void DoubleClick();
    void Edit();
    void Close();
    void UpdateLog();

    const DisplayList& Page() const { return page_; }
    int PageRows() const { return PageRows_; }
    bool ScrollReady() const { return ScrollReady_; }
    bool ClickOffRows() const { return ClickOffRows_; }
    int ScrollValue() const { return scrollValue_; }
    int Height() const { return height_; }
    int Width() const { return width_; }
    int ScrollLeft() const { return scrollLeft_; }
    int FrameLeft() const { return width_ - 2700; }

  private:
    LogPagePlace Place() const { return {PageRows_, width_, textWidth_}; }
    int QSOs() const;
    void ComputePageRows();
    void SetTop(int top);
    void RepaintPage();
    void SelectLastRow();
    void EndPage();
    void PushScrollBar();
    // The selection moved to ROW of the page, with a repaint of the two rows.
    void MoveSelectionTo(int row);

    ProgramState& s_;
    Prompt& prompt_;
    int dateCodeDecade_;
    ViewlogHost* host_ = nullptr;
    TextMeasure textWidth_;
    DisplayList page_;
    int PageRows_ = 0;
    bool ScrollReady_ = false;
    bool FirstResize_ = true;
    bool ClickOffRows_ = false;
    int scrollValue_ = 1;
    int pageStep_ = 1;
    int height_ = 3300, width_ = 8000;
    int givenWidth_ = 8000;  // the width the window was loaded with, before the operator changes it
    int scrollLeft_ = 7500;
};

// The go-to prompt's OK: the entry number, or nothing when it lies above the QSO count (the prompt
// then says so). `text` keeps only its last four characters.
std::optional<int> GoToLogEntry(std::string& text, int qsoCount);
inline constexpr const char* kGoToLogTitle = "Invalid Log Entry Number";
std::string GoToLogMessage(int qsoCount);
// The go-to prompt, modal ("Choose  Log Entry #"), in `form` when given: the entry number chosen, 0
// when cancelled. A number above the count is said in a message box; its OK empties the field and
// keeps the prompt up, its Cancel cancels.
int AskGoToEntryNr(Prompt& prompt, int qsoCount, InputBoxForm form = {});

}  // namespace zob
