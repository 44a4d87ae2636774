// The windows that the start procedure, the log reset and the loader open, place, show and close, as
// narrow interfaces. The program implements them with Qt windows; tests with recorders. The multiplier
// windows, statistics, message viewer, voice panel, partial check and log browser are tool windows
// here: placed, shown, hidden and closed.
#pragma once

#include <string>

namespace zob {

struct ProgramState;
class LogFormModel;

// A window's outer geometry in twips, from the screen's top-left corner.
struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

class ToolWindow {
  public:
    virtual ~ToolWindow() = default;
    virtual const char* Name() const = 0;
    virtual bool Loaded() const = 0;
    // Creates the window, hidden, when it does not exist yet.
    virtual void Load() = 0;
    // Closes the window; the next use creates it again.
    virtual void Unload() = 0;
    virtual void Show() = 0;  // creates it when needed
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    virtual void SetGeometry(const TwipRect& r) = 0;  // creates it when needed
    virtual TwipRect Geometry() const = 0;
    // Sizes the window for showing only (never wider or lower than it can be used): Geometry() still
    // reads the size it was set to while the window keeps this one. Where a window has no such
    // difference, it is SetGeometry.
    virtual void FitGeometry(const TwipRect& r) { SetGeometry(r); }
};

// The progress window of long operations.
class ProgressWindow {
  public:
    virtual ~ProgressWindow() = default;
    virtual void SetHeight(int twips) = 0;
    virtual void SetLabels(const std::string& label1, const std::string& label2) = 0;
    // Width in twips that Label1 takes for this caption.
    virtual int Label1Width(const std::string& caption) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The running number printed under the labels; the previous one is erased.
    virtual void ShowEntryNumber(int n) = 0;
};

// The main window. Its look is its model; the view renders what the model says.
class MainWindowView {
  public:
    virtual ~MainWindowView() = default;
    virtual LogFormModel& Model() = 0;
    // Shows the model's controls, captions, places and colours.
    virtual void Render() = 0;
    // Moves and sizes the window to the model's Left, Top, Width and Height.
    virtual void ApplyGeometry() = 0;
    // Reads the window's present geometry into the model.
    virtual void CaptureGeometry() = 0;
    virtual void Show() = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsEnabled() const = 0;
    // Gives the window the focus.
    virtual void Activate() = 0;
    virtual void FocusCallField() = 0;
    // Another log opened or made: the entry box starts empty (see EmptyEntryBoxForAnotherLog).
    virtual void EmptyEntryBox() = 0;
    // The main window is the active window.
    virtual bool IsActive() const = 0;
    virtual void SetWaitCursor(bool wait) = 0;
};

// The contest-type dialog, shown modally for a new log. It sets ContestType and the contest's options,
// or LogChoiceCancelled on Cancel.
class ContestDialog {
  public:
    virtual ~ContestDialog() = default;
    virtual void ShowModal(ProgramState& s) = 0;
};

// The about box used as the start-up splash: shown modally, closes itself after a second.
class SplashWindow {
  public:
    virtual ~SplashWindow() = default;
    virtual void ShowSplash() = 0;
};

struct AppContext;
// The preferences dialog, shown modally from the File menu; its OK stores the settings and saves them.
class SetupDialog {
  public:
    virtual ~SetupDialog() = default;
    virtual void ShowModal(AppContext& app) = 0;
};

// The CW message editor: modal from the Edit menu, or beside the other windows with the cursor in the
// body of message line + 1 (line -1: none chosen).
class MessageEditorWindow {
  public:
    virtual ~MessageEditorWindow() = default;
    virtual void ShowEditor(bool modal, int line) = 0;
};

// The QSO edit dialog, shown modally on the last QSO (EditLastEntry) or on the log browser's selected row;
// its OK writes the record and sets LogEdited.
class EditLogDialog {
  public:
    virtual ~EditLogDialog() = default;
    virtual void ShowModal(AppContext& app) = 0;
};

// A window a menu item shows and leaves open (the communications test window); each showing loads it.
class MenuWindow {
  public:
    virtual ~MenuWindow() = default;
    virtual void ShowFromMenu() = 0;
};

// Every window the start, the reset and the loader touch.
struct LogWindows {
    MainWindowView& LogForm;
    ToolWindow& ViewMult;
    ToolWindow& QSOStats;
    ToolWindow& Viewlog;
    ToolWindow& MVCTY;
    ToolWindow& ViewMac;
    ToolWindow& Audio;
    ToolWindow& ViewZnCty;
    ToolWindow& Partial;
    ToolWindow& ViewARRLUSVEMults;
    ProgressWindow& BkgdForm;
    ContestDialog& ChCoForm;
    // The preferences dialog; none where a program or test has no dialogs.
    SetupDialog* Setup = nullptr;
    // The CW message editor; none where a program or test has no dialogs.
    MessageEditorWindow* EditMac = nullptr;
    // The QSO edit dialog; none where a program or test has no dialogs.
    EditLogDialog* EditLog = nullptr;
    // The communications test window of the Radio/WK menu; none where the radios are not built.
    MenuWindow* RigTest = nullptr;
};

}  // namespace zob
