// The log browser window "View and Edit Log": the page painted from the display list of its model, the
// scroll bar, Edit and Close, the Go To frame and the right-click menu. Its close box hides it. It takes
// no keyboard; once clicked, Enter edits, Esc closes, the arrows, Home and End move its selection and
// Page Up and Page Down its page, while any other key goes on to the main window (KeysAfterClick).
#pragma once

#include <functional>

#include "state/qt/QtToolWindow.h"
#include "views/ViewlogModel.h"

class QGroupBox;
class QKeyEvent;
class QMenu;
class QPushButton;
class QScrollBar;

namespace zob {

class DisplayListView;

class Viewlog : public QtToolWindow, public ViewlogHost {
    Q_OBJECT

  public:
    Viewlog(ProgramState& st, Prompt& prompt, int dateCodeDecade, QWidget* parent = nullptr);

    // ViewlogHost.
    void SetScrollBar(int max, int value, int pageStep) override;
    void ApplySize(int heightTwips, int widthTwips) override;
    void Repaint() override;
    void ShowPopupMenu() override;
    void EditEntry(int n) override;
    void HideWindow() override;
    void ShowWindow() override;
    bool ReloadLog() override;
    std::optional<std::string> ShowGoToLog(const InputBoxRequest& request) override;

    ViewlogModel& Model() { return model_; }
    DisplayListView* Canvas() const { return canvas_; }

    // The edit dialog for an entry; the silent reload (false when refused); the View item unticked.
    std::function<void(int entry)> onEdit;
    std::function<bool()> onReload;
    std::function<void()> onHidden;

  protected:
    void Fill() override;
    void Empty() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    enum class OwnKeys { None, Edit, Close, PageUp, PageDown, Up, Down, Home, End };
    // The keys the window has a use for.
    static OwnKeys OwnKey(const QKeyEvent& k);
    void LayOut();
    void ClearOfCallField();

    ProgramState& st_;
    ViewlogModel model_;
    bool applyingSize_ = false;
    bool placeChecked_ = false;  // whether the place Fill gave was checked against the call field
    DisplayListView* canvas_ = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* CmdEdit = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdEnd = nullptr;
    QPushButton* cmdNumber = nullptr;
    QMenu* mnuRightClick = nullptr;
};

}  // namespace zob
