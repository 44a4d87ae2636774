// A tool window that shows a painted window's model: its caption, place, visibility and canvas. It
// never takes the keyboard when shown; its close box hides it and tells the main window. The
// windows ViewMult, MVCTY, ViewZnCty and ViewARRLUSVEMults are this with their own controls.
#pragma once

#include <QWidget>
#include <functional>

#include "state/LogWindows.h"
#include "state/qt/ShowTool.h"
#include "state/qt/TwipGeometry.h"
#include "views/PaintedWindow.h"

namespace zob {

class DisplayListView;

class PaintedToolWindow : public QWidget, public ToolWindow, public PaintedWindowHost {
    Q_OBJECT

  public:
    PaintedToolWindow(PaintedWindow& model, QWidget* parent = nullptr);
    ~PaintedToolWindow() override;

    // ToolWindow: the model's, followed by the window.
    const char* Name() const override { return model_.Name(); }
    bool Loaded() const override { return model_.Loaded(); }
    void Load() override { model_.Load(); }
    void Unload() override { model_.Unload(); }
    void Show() override {
        model_.Show();
        ShowTool(*this);  // also a shown one the window manager left minimized
    }
    void Hide() override { model_.Hide(); }
    bool Visible() const override { return isVisible(); }
    void SetGeometry(const TwipRect& r) override { model_.SetGeometry(r); }
    TwipRect Geometry() const override;

    // PaintedWindowHost.
    void ModelChanged() override;
    void CanvasChanged() override;

    PaintedWindow& Model() { return model_; }
    DisplayListView* Canvas() const { return canvas_; }

    // The user closed the window with its close box: the main window unticks its View item.
    std::function<void()> onClosedByUser;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The window's own controls follow the model.
    virtual void SyncControls() {}
    // The window's size changed by the user or the window system.
    virtual void SizeChangedByHost() {}
    bool Syncing() const { return syncing_; }

  private:
    void TakeGeometry();

    PaintedWindow& model_;
    DisplayListView* canvas_;
    KeptPlace place_{KeptPlace::Reading::OnTheScreen};
    bool syncing_ = false;
};

}  // namespace zob
