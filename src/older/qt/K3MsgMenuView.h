// The K3 menu on the voice panel's screen: "&K3 Msg" on the panel's menu bar and the adjustment frame
// on its surface. It shows the K3MsgMenu model and hands it the clicks and the typed text.
#pragma once

#include <QObject>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>
#include <QString>

#include "older/K3MsgMenu.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QWidget;

namespace zob {

class K3MsgMenuView : public QObject {
    Q_OBJECT

  public:
    // Adds the menu to `bar` and the frame (hidden) to `surface`; both keep them (a view that outlives
    // the window shows nothing more).
    K3MsgMenuView(K3MsgMenu& model, QMenuBar* bar, QWidget* surface);

    // Shows what the model holds.
    void Render();

    QMenu* Menu() const { return menu_; }
    QAction* Item(const QString& objectName) const;
    QGroupBox* Frame() const { return frame_; }
    QLineEdit* Text() const { return text_; }
    QPushButton* OK() const { return ok_; }
    QPushButton* Cancel() const { return cancel_; }

  private:
    K3MsgMenu& model_;
    QPointer<QMenu> menu_;
    QAction* activate_[4] = {};
    QPointer<QGroupBox> frame_;
    QLabel* label_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace zob
