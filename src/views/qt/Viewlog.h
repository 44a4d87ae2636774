// The log browser window "View and Edit Log": the page painted from the display list of its model, the
// scroll bar, Edit and Close, the Go To frame and the right-click menu. Its close box hides it.
#pragma once

#include <QWidget>
#include <functional>

#include "state/LogWindows.h"
#include "views/ViewlogModel.h"

class QGroupBox;
class QMenu;
class QPushButton;
class QScrollBar;

namespace zob {

class DisplayListView;

class Viewlog : public QWidget, public ToolWindow, public ViewlogHost {
    Q_OBJECT

  public:
    Viewlog(ProgramState& st, Prompt& prompt, int dateCodeDecade, QWidget* parent = nullptr);

    // ToolWindow.
    const char* Name() const override { return "Viewlog"; }
    bool Loaded() const override { return loaded_; }
    void Load() override;
    void Unload() override;
    void Show() override;
    void Hide() override { hide(); }
    bool Visible() const override { return isVisible(); }
    void SetGeometry(const TwipRect& r) override;
    TwipRect Geometry() const override;

    // ViewlogHost.
    void SetScrollBar(int max, int value, int pageStep) override;
    void ApplySize(int heightTwips, int widthTwips) override;
    void Repaint() override;
    void ShowPopupMenu() override;
    void EditEntry(int n) override;
    void HideWindow() override;
    void ShowWindow() override;
    bool ReloadLog() override;

    ViewlogModel& Model() { return model_; }
    DisplayListView* Canvas() const { return canvas_; }

    // The edit dialog for an entry; the silent reload (false when refused); the View item unticked.
    std::function<void(int entry)> onEdit;
    std::function<bool()> onReload;
    std::function<void()> onHidden;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void LayOut();

    ProgramState& st_;
    ViewlogModel model_;
    bool loaded_ = false;
    bool applyingSize_ = false;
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
