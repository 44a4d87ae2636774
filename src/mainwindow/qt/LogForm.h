// The main window. It owns the model of its face and renders it: menus and controls carry their names
// as objectName, places and sizes come from the model in twips. User actions go to the handlers of
// LogFormHandlers; the window holds no rules of its own.
#pragma once

#include <QFont>
#include <QKeyEvent>
#include <QMainWindow>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/LogWindows.h"
#include "entry/StationActions.h"
#include "state/LogFormModel.h"
#include "platform/qt/TwipScale.h"
#include "state/qt/TwipGeometry.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace zob {

struct AppContext;
struct BuildProfile;
class LogFormSurface;
class QtEntryBox;

class LogForm : public QMainWindow, public MainWindowView {
    Q_OBJECT

  public:
    // Height in twips of the title bar and borders the outer height counts besides the window.
    static constexpr int kFrameTwips = 420;

    explicit LogForm(const BuildProfile& profile, QWidget* parent = nullptr);
    ~LogForm() override;
    // The handlers need the whole program; set once the context exists.
    void SetApp(AppContext* app) { app_ = app; }
    AppContext* App() const { return app_; }
    // The entry box's keys work once the station and the tool windows they act on are known.
    void SetEntrySeams(StationActions& station, LogViewSeams& views);
    QtEntryBox* EntryBox() const { return entryBox_.get(); }

    LogFormModel& Model() override { return model_; }
    void Render() override;
    void ApplyGeometry() override;
    void CaptureGeometry() override;
    void Show() override;
    bool IsVisible() const override { return isVisible(); }
    bool IsEnabled() const override { return isEnabled(); }
    void Activate() override;
    void FocusCallField() override;
    void EmptyEntryBox() override;
    bool IsActive() const override { return isActiveWindow(); }
    void SetWaitCursor(bool wait) override;

    // The widget or menu item of a control name ("InData0", "mnuFileNewLog"); nullptr when none.
    QWidget* Control(const std::string& name) const;
    QAction* Action(const std::string& name) const;
    // The one-second clock tick of Timer1 (1000 ms, running from the window's creation).
    void Timer1_Timer();
    // A click on the window's bare surface.
    void Form_Click();
    // Set when a handler asked for the end of the program and the platform let it return (tests).
    std::optional<int> EndRequested() const { return endRequested_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    bool TypedKeyToCallField(const QKeyEvent& key);
    void FitKeyboardCWCaption();
    void FitLabelCaptions();
    QSize CaptionSize(QLabel& label, const QFont& f);
    static bool FarTooWide(const QLabel& label, const QFont& f, int room);
    friend class QtEntryBox;
    void BuildMenus();
    void BuildControls();
    void ConnectHandlers();
    void OnAction(const std::string& name);
    void RunHandler(const std::function<void()>& handler);
    // Opens the keyboard-CW box and gives it the focus.
    void OpenKeyboardCW();
    void ShowActiveBands();
    void ShowAbout();
    // After a dialog of its own: active again, when it is on the screen and takes input.
    void ActivateWhenUsable();
    TwipScale Scale() const { return TwipScale::For(this); }

    const BuildProfile& profile_;
    LogFormModel model_;
    AppContext* app_ = nullptr;
    LogFormSurface* surface_ = nullptr;
    std::map<std::string, QWidget*> widgets_;
    std::vector<PrintedText> printed_;  // as the surface last painted them
    // A label's place and font as rendered, before its caption is fitted.
    struct LabelBase {
        QRect place;
        QFont font;
    };
    std::map<QWidget*, LabelBase> labelBase_;
    // A label's size hints for its caption, by font.
    struct CaptionSizes {
        QString text;
        int dpi = 0;
        std::vector<std::pair<QFont, QSize>> byFont;
    };
    std::map<QLabel*, CaptionSizes> captionSizes_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    QTimer* Timer1_ = nullptr;
    bool applyingGeometry_ = false;
    KeptPlace place_;
    // False while the constructor renders the window the first time: the captions are fitted from the
    // next render on, once the window has its size.
    bool fitCaptions_ = false;
    bool waitCursor_ = false;
    std::optional<int> endRequested_;
    std::unique_ptr<QtEntryBox> entryBox_;
};

}  // namespace zob
