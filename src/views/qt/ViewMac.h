// The tool window "CW Messages": one line per function-key message, coloured by its radio, with the
// repeat mark; a right click opens the popup that changes the message's radio and play count (the
// settings file saved at once) or opens the editor on it. Its close box hides it.
#pragma once

#include <array>
#include <functional>

#include "state/qt/QtToolWindow.h"
#include "views/MessageViewer.h"

class QLabel;
class QMenu;
class QAction;

namespace zob {

class ViewMac : public QtToolWindow {
    Q_OBJECT

  public:
    explicit ViewMac(ProgramState& st, QWidget* parent = nullptr);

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
    // The lines are built on loading and again when shown; closing empties them.
    void Fill() override { Rebuild(); }
    void Empty() override;
    void Shown() override { Rebuild(); }
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void ShowLine(int k);
    void RadioItem(MacRadioItem item);
    void PlayItem(MacPlayItem item);

    ProgramState& st_;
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
