// A tool window on screen: the ToolWindow members over a Qt tool widget placed in twips. A window
// fills itself in Fill on its first use, empties itself in Empty when it is closed, and brings what it
// shows up to date in Shown.
#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWidget>

#include "state/LogWindows.h"
#include "state/qt/ShowTool.h"
#include "state/qt/TwipGeometry.h"

namespace zob {

class QtToolWindow : public QWidget, public ToolWindow {
  public:
    const char* Name() const final { return name_; }
    // A window whose model keeps its own loaded flag answers from the model.
    bool Loaded() const override { return loaded_; }
    void Load() final {
        if (Loaded()) return;
        loaded_ = true;
        Fill();
    }
    void Unload() final {
        hide();
        loaded_ = false;
        Empty();
    }
    void Show() final {
        Load();
        ShowTool(*this);
        Shown();
    }
    void Hide() final { hide(); }
    bool Visible() const final { return isVisible(); }
    void SetGeometry(const TwipRect& r) final {
        Load();
        SetTwipGeometry(*this, r, place_);
    }
    TwipRect Geometry() const final { return TwipGeometry(*this, place_); }
    void FitGeometry(const TwipRect& r) final {
        Load();
        const TwipScale s = TwipScale::For(this);
        place_.Fit(*this, QSize(s.Px(r.width), s.Px(r.height)));
    }

  protected:
    // The widget's object name is the window's name.
    QtToolWindow(const char* name, QWidget* parent) : QWidget(parent, kToolWindowFlags), name_(name) {
        setObjectName(name);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    virtual void Fill() = 0;
    virtual void Empty() {}
    virtual void Shown() {}
    void showEvent(QShowEvent* e) override {
        place_.Refit(*this);
        QWidget::showEvent(e);
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        place_.Moved(*this);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        place_.Resized(*this);
    }

    // The close box hides the window, true then; the program's own end closes it.
    bool HideOnCloseBox(QCloseEvent* e) {
        if (QCoreApplication::closingDown()) {
            QWidget::closeEvent(e);
            return false;
        }
        e->ignore();
        hide();
        return true;
    }

  private:
    const char* name_;
    bool loaded_ = false;
    KeptPlace place_{KeptPlace::Reading::OnTheScreen};
};

}  // namespace zob
