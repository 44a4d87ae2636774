// The voice panel "DVK" on screen: it renders the AudioModel and hands it the clicks, the popup's
// items, the menus and the label editor's Enter and Esc. Its close box hides it.
#pragma once

#include <array>
#include <functional>

#include "sending/AudioModel.h"
#include "state/qt/QtToolWindow.h"

class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QAction;
class QProgressBar;
class QPushButton;

namespace zob {

class Audio : public QtToolWindow {
    Q_OBJECT

  public:
    // The model is made with the window's render hook; `seams.render` is set here.
    Audio(AudioSeams seams, QWidget* parent = nullptr);

    // Using the panel loads it too: the model keeps the flag.
    bool Loaded() const override { return model_.loaded; }

    AudioModel& Model() { return model_; }
    // Shows what the model holds.
    void Render();

    QLabel* ButtonLabel(int i) const { return labels_[static_cast<std::size_t>(i)]; }
    QPushButton* Button(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    QLineEdit* Text1() const { return text1_; }
    QProgressBar* ProgressBar1() const { return progress_; }
    QMenu* PopupMenu() const { return mnuRightClick_; }
    QAction* Item(const char* objectName) const;
    // Where a build adds its own menus and controls to the panel.
    QMenuBar* MenuBar() const { return menuBar_; }
    QWidget* Surface() const { return surface_; }
    // A mouse press on label i; the right button shows the popup at `global`.
    void PressLabel(int i, Qt::MouseButton button, const QPoint& global);

    // The close box hid the window: the View item loses its tick.
    std::function<void()> onHidden;

  protected:
    // The model loads and unloads the panel; a shown panel renders it.
    void Fill() override { model_.Load(); }
    void Empty() override { model_.Unload(); }
    void Shown() override { Render(); }
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    AudioModel model_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* surface_ = nullptr;
    std::array<QPushButton*, kDVKButtons> buttons_{};
    std::array<QLabel*, kDVKButtons> labels_{};
    QLineEdit* text1_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* lblNotPlaying_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* legend_[3] = {};
    QMenu* mnuRightClick_ = nullptr;
    QAction* mnuSetupK3Icom_ = nullptr;  // "Setup K3/Icom Msgs"
    bool rendering_ = false;
};

}  // namespace zob
