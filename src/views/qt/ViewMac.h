// The tool window "CW Messages": one line per function-key message, coloured by its radio, with the
// repeat mark; a right click opens the popup that changes the message's radio and play count (the
// settings file saved at once) or opens the editor on it. Its close box hides it.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "state/LogWindows.h"
#include "views/MessageViewer.h"

class QLabel;
class QMenu;
class QAction;

namespace zob {

class ViewMac : public QWidget, public ToolWindow {
    Q_OBJECT

  public:
    explicit ViewMac(ProgramState& st, QWidget* parent = nullptr);

    // ToolWindow.
    const char* Name() const override { return "ViewMac"; }
    bool Loaded() const override { return loaded_; }
    void Load() override;
    void Unload() override;
    void Show() override;
    void Hide() override { hide(); }
    bool Visible() const override { return isVisible(); }
    void SetGeometry(const TwipRect& r) override;
    TwipRect Geometry() const override;

    // The lines from the table as it stands (ViewMac_Form_Resize): the editor's OK runs it too.
    void Rebuild();

    // A mouse press on line k; the right button prepares the popup's ticks and shows it at `global`.
    void PressLine(int line, Qt::MouseButton button, const QPoint& global);
    int SelectedLabel() const { return selected_; }
    QLabel* Line(int k) const { return DisplayMac[static_cast<std::size_t>(k)]; }
    Rgb LineColour(int k) const { return colours_[static_cast<std::size_t>(k)]; }
    QMenu* PopupMenu() const { return mnuRightClick; }
    QAction* Item(const char* objectName) const;

    // The settings file is saved (without the window places) after a popup item changed the table.
    std::function<void()> onTableChanged;
    // "Edit Message": the editor, not blocking, with the cursor in that message's body (0..8).
    std::function<void(int line)> onEditMessage;
    // The close box hid the window: the View item loses its tick.
    std::function<void()> onHidden;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void ShowLine(int k);
    void RadioItem(MacRadioItem item);
    void PlayItem(MacPlayItem item);

    ProgramState& st_;
    bool loaded_ = false;
    bool rebuilding_ = false;
    int selected_ = 0;
    std::array<QLabel*, kViewMacLines> DisplayMac{};
    std::array<Rgb, kViewMacLines> colours_{};
    std::array<std::string, kViewMacLines> captions_{};
    QMenu* mnuRightClick = nullptr;
    std::array<QAction*, 4> radioItems_{};
    std::array<QAction*, 3> playItems_{};
};

}  // namespace zob
