#include "mainwindow/qt/LogForm.h"

#include "mainwindow/KeyboardCW.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "base/qt/LabelSize.h"
#include "state/AppContext.h"
#include "sending/VoiceKeyer.h"
#include "mainwindow/LogFormHandlers.h"
#include "mainwindow/EditMenu.h"
#include "mainwindow/MenuHandlers.h"
#include "mainwindow/qt/Aboutzob.h"
#include "mainwindow/qt/BandMode.h"
#include "mainwindow/qt/EntryBox.h"
#include "state/LogStateReset.h"
#include "postcontest/qt/CompareLogsWindow.h"
#include "postcontest/qt/PostContestDialog.h"
#include "platform/ProgramEnd.h"
#include "platform/qt/KeyboardBack.h"
#include "base/qt/QtText.h"
#include "base/qt/WidgetColors.h"

namespace zob {

// The window's client area: the controls stand on it, and the text printed onto the window is
// painted here.
class LogFormSurface : public QWidget {
  public:
    LogFormSurface(const LogFormModel& model, QWidget* parent) : QWidget(parent), model_(model) {
        setAutoFillBackground(true);
    }
    std::function<void()> onClick;

    // The band a printed text may ink: from its left to the surface's right edge, a line of its font high.
    QRect Band(const PrintedText& t) const {
        const TwipScale scale = TwipScale::For(this);
        const QFontMetrics metrics(FontOf(t));
        const int x = scale.Px(t.x), y = scale.Px(t.y);
        return QRect(x - 2, y - 2, width() - x + 4, metrics.height() + 4);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        QWidget::mousePressEvent(e);
        if (onClick) onClick();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        TwipScale scale = TwipScale::For(this);
        for (const PrintedText& t : model_.Printed) {
            const QFont f = FontOf(t);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(scale.Px(t.x), scale.Px(t.y) + QFontMetrics(f).ascent(), ToQ(t.text));
        }
    }

  private:
    QFont FontOf(const PrintedText& t) const {
        QFont f = font();
        if (t.points > 0) f.setPointSizeF(t.points);
        f.setBold(t.bold);
        return f;
    }

    const LogFormModel& model_;
};

namespace {

struct MenuLayout {
    const char* menu;
    std::vector<const char*> items;
};

// The menus and their items in the order shown.
const std::vector<MenuLayout>& Menus() {
    static const std::vector<MenuLayout> kMenus{
        {"mnuFile",
         {"mnuFileNewLog", "mnuFileOpenLog", "mnuFileSave", "mnuFileBackup", "Separator1a", "mnuFileSetup",
          "Separator1b", "mnuFilePostContest", "mnuFilePostCQWW", "Separator1d", "mnuFileArray0", "mnuFileArray1",
          "mnuFileArray2", "mnuFileArray3", "Separator1e", "mnuFileExit"}},
        {"mnuEdit",
         {"mnuEditLog", "mnuEditLastEntry", "mnuEditCW", "mnuEditSelectBands", "mnuEditKillLastEntry",
          "mnuEditKillALLEntries"}},
        {"mnuView",
         {"mnuViewLog", "mnuViewCW", "mnuViewDvK", "mnuViewMults", "mnuViewQSOStats", "mnuviewCheckPartial",
          "mnuViewARRLUSVEMults", "mnuViewMVCounties", "mnuViewZnCty"}},
        {"mnuRadioWK", {"mnuRadioStart", "mnuRadioStop", "mnuRadioTest", "Separator4a", "mnuWinkey"}},
        {"mnuHelp", {"mnuHelpContents", "mnuHelpKeyboardCommands", "mnuHelpContestRules", "mnuHelpAbout"}},
    };
    return kMenus;
}

// Items that open a submenu, with its items.
const std::map<std::string, std::vector<const char*>>& Submenus() {
    static const std::map<std::string, std::vector<const char*>> kSubmenus{
        {"mnuRadioStart", {"mnuRadio1Start", "mnuRadio2Start"}},
        {"mnuRadioStop", {"mnuRadio1Stop", "mnuRadio2Stop"}},
        {"mnuFilePostCQWW", {"mnuFilePostReadCabrilloLog", "mnuFilePostCompareLogs"}},
        {"mnuWinkey", {"mnuWinkeyOpen", "mnuWinkeyClose"}},
    };
    return kSubmenus;
}

const std::map<std::string, QKeySequence>& Shortcuts() {
    static const std::map<std::string, QKeySequence> kKeys{
        {"mnuFileBackup", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"mnuFileSetup", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mnuEditLog", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"mnuEditLastEntry", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"mnuEditKillLastEntry", QKeySequence(Qt::CTRL | Qt::Key_K)},
    };
    return kKeys;
}

QColor ColorOf(int rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

LogForm::LogForm(const BuildProfile& profile, QWidget* parent) : QMainWindow(parent), profile_(profile) {
    setObjectName("LogForm");
    setWindowTitle(ToQ(profile.ProgramName));
    QFont base = font();
    base.setPointSizeF(8.25);
    setFont(base);
    surface_ = new LogFormSurface(model_, this);
    surface_->setObjectName("LogFormSurface");
    setCentralWidget(surface_);
    surface_->onClick = [this] { Form_Click(); };
    BuildMenus();
    BuildControls();
    ConnectHandlers();
    Render();
    // The render above came before the window has its size (the surface is a new widget's 100x30):
    // fitted there, every caption would step its font down to the smallest for nothing, loading a
    // font at each step. The renders from here on fit them.
    fitCaptions_ = true;
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &LogForm::Timer1_Timer);
    Timer1_->start();
}

LogForm::~LogForm() {
    SetWaitCursor(false);
}

void LogForm::BuildMenus() {
    for (const MenuLayout& m : Menus()) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(m.menu);
        menu->menuAction()->setObjectName(m.menu);
        menus_[m.menu] = menu;
        actions_[m.menu] = menu->menuAction();
        for (const char* item : m.items) {
            if (auto sub = Submenus().find(item); sub != Submenus().end()) {
                QMenu* submenu = menu->addMenu(QString());
                submenu->setObjectName(item);
                submenu->menuAction()->setObjectName(item);
                menus_[item] = submenu;
                actions_[item] = submenu->menuAction();
                for (const char* subItem : sub->second) {
                    QAction* a = submenu->addAction(QString());
                    a->setObjectName(subItem);
                    actions_[subItem] = a;
                }
                continue;
            }
            QAction* a = std::string_view(item).starts_with("Separator") ? menu->addSeparator()
                                                                         : menu->addAction(QString());
            a->setObjectName(item);
            if (std::string_view(item).starts_with("mnuView") ||
                std::string_view(item) == "mnuviewCheckPartial")
                a->setCheckable(true);
            if (auto k = Shortcuts().find(item); k != Shortcuts().end()) a->setShortcut(k->second);
            actions_[item] = a;
        }
    }
}

void LogForm::BuildControls() {
    model_.ForEachControl([&](std::string_view name, ControlKind kind, ControlState&) {
        QWidget* w = nullptr;
        switch (kind) {
            case ControlKind::Label:
                w = new QLabel(surface_);
                break;
            case ControlKind::TextBox:
                if (name == "InData0" || name == "InData1")
                    w = new EntryLineEdit(name == "InData0" ? EntryField::Call : EntryField::Exchange, surface_);
                else
                    w = new QLineEdit(surface_);
                break;
            case ControlKind::Button:
                w = new QPushButton(surface_);
                break;
            case ControlKind::CheckBox:
                w = new QCheckBox(surface_);
                break;
            case ControlKind::ScrollBar:
                w = new QScrollBar(Qt::Horizontal, surface_);
                break;
            case ControlKind::Line: {
                auto* f = new QFrame(surface_);
                f->setFrameShape(QFrame::HLine);
                // Plain: the line is drawn in its own colour (the palette's window text).
                f->setFrameShadow(QFrame::Plain);
                w = f;
                break;
            }
            case ControlKind::Menu:
            case ControlKind::Hidden:
                return;
        }
        w->setObjectName(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        widgets_[std::string(name)] = w;
    });
}

void LogForm::ConnectHandlers() {
    for (auto& [name, action] : actions_) {
        if (menus_.count(name)) continue;
        const std::string n = name;
        connect(action, &QAction::triggered, this, [this, n] { OnAction(n); });
    }
    // The voice keyer's switches and test number are read by the Insert key from the model.
    for (const char* name : {"CheckCall", "CheckExchange", "CheckGreeting", "CheckThanks"}) {
        auto* box = static_cast<QCheckBox*>(widgets_[name]);
        ControlState* c = model_.Find(name);
        connect(box, &QCheckBox::toggled, this, [c](bool on) { c->checked = on; });
    }
    // The operator's click on Call or Exchange switches the spoken call and exchange at once (saved with
    // the next settings save). Only a click: a box set by a render (a new face, a reload) shows the
    // settings and must never write them back.
    connect(static_cast<QCheckBox*>(widgets_["CheckCall"]), &QCheckBox::clicked, this, [this] {
        if (app_) CheckCall_Click(app_->state, model_);
    });
    connect(static_cast<QCheckBox*>(widgets_["CheckExchange"]), &QCheckBox::clicked, this, [this] {
        if (app_) CheckExchange_Click(app_->state, model_);
    });
    connect(static_cast<QPushButton*>(widgets_["DVKTestButton"]), &QPushButton::clicked, this, [this] {
        if (!app_) return;
        DVKTestButton_Click(app_->state, model_);
        Render();
        FocusCallField();
    });
    auto* testBox = static_cast<QLineEdit*>(widgets_["DVKTestBox"]);
    connect(testBox, &QLineEdit::textChanged, this,
            [this](const QString& t) { model_.DVKTestBox.caption = FromQ(t); });
    connect(static_cast<QPushButton*>(widgets_["AddButton"]), &QPushButton::clicked, this, [this] {
        if (entryBox_) entryBox_->LogButton();
    });
    connect(static_cast<QPushButton*>(widgets_["CancelButton"]), &QPushButton::clicked, this, [this] {
        if (entryBox_) entryBox_->CancelButton();
    });
    auto* keyboardCW = static_cast<QLineEdit*>(widgets_["KeyboardCWText"]);
    connect(keyboardCW, &QLineEdit::textEdited, this, [this, keyboardCW](const QString& t) {
        if (!app_ || !entryBox_) return;
        const std::string before = model_.KeyboardCWText.caption;
        RunHandler([&] { KeyboardCWText_Change(model_, entryBox_->Station(), before, FromQ(t)); });
        keyboardCW->setFocus();
    });
    keyboardCW->installEventFilter(this);
    auto* scroll = static_cast<QScrollBar*>(widgets_["ScrollCWPC"]);
    scroll->installEventFilter(this);
    menuBar()->installEventFilter(this);
    connect(scroll, &QScrollBar::valueChanged, this, [this](int v) {
        if (app_ && v != model_.ScrollCWPC.value) RunHandler([&] { ScrollCWPC_Change(*app_, v); });
    });
}

bool LogForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && watched == menuBar() && TypedKeyToCallField(*static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::KeyPress && app_) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == widgets_["KeyboardCWText"] && key->key() == Qt::Key_CapsLock) {
            if (KeyboardCWText_KeyDown(model_, kKeyCapsLock)) {
                Render();
                const EntryField field = model_.KeyboardCWField == 1 ? EntryField::Exchange : EntryField::Call;
                if (entryBox_) {
                    entryBox_->FocusField(field);
                    entryBox_->SetCaretPosition(field, model_.KeyboardCWSelStart);
                }
            }
        } else if (watched == widgets_["KeyboardCWText"] && key->key() == Qt::Key_Escape && entryBox_) {
            // Esc is the Cancel button's key in the box as in the entry: it stops the character on the
            // air and drops those still waiting. The operator goes on typing CW in the box.
            entryBox_->CancelButton();
            if (model_.KeyboardCWText.visible) static_cast<QWidget*>(watched)->setFocus();
            return true;
        } else if (watched == widgets_["ScrollCWPC"] && !key->text().isEmpty()) {
            RunHandler([&] { ScrollCWPC_KeyPress(*app_); });
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// The menu bar keeps the keyboard after a menu closed with Esc, its title still highlighted, and Qt's menu
// bar reads a plain letter as a menu's letter: the next call typed, " 1 joe ct", would open File and run
// its Open. A menu is opened with Alt and its letter, or a click; inside an open menu its own letters
// choose. A key typed to the bar without Alt or Meta (but Esc, which takes the highlight out) takes the
// highlight out and goes to the call field, which takes the keyboard.
bool LogForm::TypedKeyToCallField(const QKeyEvent& key) {
    QMenuBar* bar = menuBar();
    QWidget* call = widgets_["InData0"];
    if (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return false;
    if (!call || !call->isVisible() || !call->isEnabled()) return false;
    if (bar->activeAction() && key.key() == Qt::Key_Escape) return false;
    if (bar->activeAction()) {
        // The highlighted menu title goes out as Esc takes it out.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &esc);
    }
    FocusCallField();
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                    key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(call, &again);
    return true;
}

void LogForm::OpenKeyboardCW() {
    ShowKeyboardCW(model_);
    auto* box = static_cast<QLineEdit*>(widgets_["KeyboardCWText"]);
    box->clear();
    Render();
    box->setFocus();
}

void LogForm::SetEntrySeams(StationActions& station, LogViewSeams& views) {
    entryBox_ = std::make_unique<QtEntryBox>(*this, station, views);
}

void LogForm::OnAction(const std::string& name) {
    if (!app_) return;
    static const std::map<std::string, void (*)(AppContext&)> kHandlers{
        {"mnuFileOpenLog", &mnuFileOpenLog_Click},
        {"mnuFileBackup", [](AppContext& a) { mnuFileBackup_Click(a); }},
        {"mnuFileSetup", &mnuFileSetup_Click},
        {"mnuWinkeyOpen", &mnuWinkeyOpen_Click},
        {"mnuWinkeyClose", &mnuWinkeyClose_Click},
        {"mnuHelpContents", &mnuHelpContents_Click},
        {"mnuHelpKeyboardCommands", &mnuHelpKeyboardCommands_Click},
        {"mnuHelpContestRules", &mnuHelpContestRules_Click},
        {"mnuEditLog", &mnuEditLog_Click},
        {"mnuEditCW", &mnuEditCW_Click},
        {"mnuEditLastEntry", &mnuEditLastEntry_Click},
        {"mnuEditKillLastEntry", &mnuEditKillLastEntry_Click},
        {"mnuEditKillALLEntries", &mnuEditKillALLEntries_Click},
    };
    if (name == "mnuFileNewLog") return RunHandler([&] { mnuFileNewLog_Click(*app_); });
    if (name == "mnuFileSave") return RunHandler([&] { mnuFileSave_Click(*app_); });
    if (name == "mnuFileExit") return RunHandler([&] { mnuFileExit_Click(*app_); });
    if (auto h = kHandlers.find(name); h != kHandlers.end()) return RunHandler([&] { h->second(*app_); });
    if (name.starts_with("mnuFileArray") && name.size() == 13)
        return RunHandler([&] { mnuFileArray_Click(*app_, name.back() - '0'); });
    if (name.starts_with("mnuView") || name == "mnuviewCheckPartial")
        return RunHandler([&] { ViewMenuItem_Click(*app_, name); });
    if (name.starts_with("mnuRadio") && (name.ends_with("Start") || name.ends_with("Stop")) && app_->radios) {
        const int radio = name[8] - '0';
        return RunHandler([&] {
            if (name.ends_with("Start")) app_->radios->MenuStart(radio);
            else app_->radios->MenuStop(radio);
        });
    }
    if (name == "mnuFilePostContest" || name == "mnuFilePostReadCabrilloLog")
        return RunHandler([&] {
            mnuFilePostContest_Click(*app_, name == "mnuFilePostReadCabrilloLog", [this] {
                AppContext& a = *app_;
                PostContestSeams seams;
                seams.resetLogState = [&a] { ResetLogState(a.state, &a.windows); };
                seams.progress = &a.windows.BkgdForm;
                seams.stamp = {profile_.CabrilloCreatedBy, profile_.DateCodeDecade};
                seams.saveSettings = [&a] { a.services.SaveSettings(a.state, a.platform, false); };
                RunPostContestDialog(a.state, a.platform.prompt, std::move(seams), this);
                // The keyboard back from the pass's dialogs, where a window manager left it on none.
                ActivateWhenUsable();
            });
        });
    if (name == "mnuFilePostCompareLogs")
        return RunHandler([&] { RunCompareLogsWindow(app_->state, app_->platform.prompt, app_->platform.wait, this); });
    if (name == "mnuRadioTest" && app_->windows.RigTest) return RunHandler([&] { app_->windows.RigTest->ShowFromMenu(); });
    if (name == "mnuEditSelectBands") return ShowActiveBands();
    if (name == "mnuHelpAbout") return ShowAbout();
    // The other commands come with the windows and dialogs they open.
    Render();
}

void LogForm::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramEndRequested& e) {
        // Only a test's program end returns; the program's own ends the process.
        endRequested_ = e.exitCode;
    }
    Render();
}

void LogForm::ShowActiveBands() {
    BandMode dialog(app_->state, app_->platform.prompt, this);
    dialog.exec();
    ActivateWhenUsable();
}

void LogForm::ShowAbout() {
    Aboutzob about(profile_, this);
    about.setWindowState(Qt::WindowNoState);
    about.exec();
    ActivateWhenUsable();
}

void LogForm::Timer1_Timer() {
    if (!app_) return;
    zob::Timer1_Timer(*app_);
    // Only the clocks change; the rest of the face stays as rendered.
    for (const char* name : {"TimeGMTLabel", "TimeLocalLabel"})
        if (auto* l = qobject_cast<QLabel*>(widgets_[name])) l->setText(ToQ(model_.Find(name)->caption));
}

void LogForm::Form_Click() {
    if (app_) zob::Form_Click(*app_);
}

void LogForm::Render() {
    const TwipScale scale = Scale();
    SetColors(*surface_, {{QPalette::Window, ColorOf(model_.BackColor)}});
    // The keyboard-CW caption widens its label before the captions are fitted: then every label is
    // placed as rendered and fitted anew.
    const bool keyboardCW = model_.KeyboardCWLabel.visible;
    if (keyboardCW) labelBase_.clear();

    model_.ForEachControl([&](std::string_view nameView, ControlKind kind, ControlState& c) {
        const std::string name(nameView);
        if (kind == ControlKind::Menu) {
            QAction* a = actions_.count(name) ? actions_[name] : nullptr;
            if (!a) return;
            if (!a->isSeparator()) {
                // A recent file's path is shown as it is: an "&" in it is no mnemonic.
                QString text = ToQ(c.caption);
                if (name.starts_with("mnuFileArray")) text.replace("&", "&&");
                a->setText(text);
            }
            a->setVisible(c.visible);
            a->setEnabled(c.enabled);
            if (a->isCheckable()) a->setChecked(c.checked);
            return;
        }
        auto it = widgets_.find(name);
        if (it == widgets_.end()) return;
        QWidget* w = it->second;
        // Only what differs from the control as it stands is set: a key renders every control, and
        // most of them do not change.
        const QString text = ToQ(c.caption);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text() != text) l->setText(text);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text() != text) b->setText(text);
        } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
            if (cb->text() != text) cb->setText(text);
            cb->setChecked(c.checked);
        } else if (auto* sb = qobject_cast<QScrollBar*>(w)) {
            sb->setRange(c.minimum, c.maximum);
            sb->setSingleStep(1);
            sb->setPageStep(5);
            sb->setValue(c.value);
        }
        const int height = kind == ControlKind::Line ? 2 : scale.Px(c.height);
        const QRect place(scale.Px(c.left), scale.Px(c.top), scale.Px(c.width), height);
        QFont f = font();
        if (c.fontPoints > 0) f.setPointSize(c.fontPoints);
        f.setBold(c.bold);
        if (qobject_cast<QLabel*>(w) && !keyboardCW) {
            // FitLabelCaptions places the label and sets its font, once, where they change.
            labelBase_[w] = LabelBase{place, f};
        } else {
            if (w->geometry() != place || !w->testAttribute(Qt::WA_Resized)) w->setGeometry(place);
            if (auto* entry = qobject_cast<EntryLineEdit*>(w))
                entry->SetDesignedFont(f);
            else if (w->font() != f)
                w->setFont(f);
        }
        if (const QString tip = ToQ(c.toolTip); w->toolTip() != tip) w->setToolTip(tip);
        const QColor fore = c.foreColor >= 0 ? ColorOf(c.foreColor) : palette().color(QPalette::WindowText);
        // The call field's text turns red for a dupe.
        if (kind == ControlKind::TextBox)
            SetColors(*w, {{QPalette::WindowText, fore},
                           {QPalette::Text, c.foreColor >= 0 ? ColorOf(c.foreColor) : palette().color(QPalette::Text)}});
        else
            SetColors(*w, {{QPalette::WindowText, fore}});
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
    });
    if (fitCaptions_) {
        FitKeyboardCWCaption();
        FitLabelCaptions();
    }
    // The surface paints the printed texts; the controls repaint themselves where they changed.
    auto same = [](const PrintedText& a, const PrintedText& b) {
        return a.x == b.x && a.y == b.y && a.text == b.text && a.bold == b.bold && a.points == b.points;
    };
    // Only the bands of the texts that changed are painted again, with the controls over them.
    QRegion changed;
    for (std::size_t i = 0; i < std::max(printed_.size(), model_.Printed.size()); ++i) {
        const PrintedText* was = i < printed_.size() ? &printed_[i] : nullptr;
        const PrintedText* now = i < model_.Printed.size() ? &model_.Printed[i] : nullptr;
        if (was && now && same(*was, *now)) continue;
        if (was) changed += surface_->Band(*was);
        if (now) changed += surface_->Band(*now);
    }
    if (!changed.isEmpty()) {
        printed_ = model_.Printed;
        surface_->update(changed);
    }
}

// Labels stand at their twip places, drawn for a smaller font than this desktop's may be. A caption
// that does not show whole grows its label, about its middle where there is room, into the free
// space around it, never over another control's caption or box; where the room is too small its
// font steps down until it fits.
namespace {
constexpr double kSmallestCaptionPoints = 6.5;
}

void LogForm::FitLabelCaptions() {
    auto place = [](QWidget& w, const QRect& at, const QFont& f) {
        if (w.font() != f) w.setFont(f);
        if (w.geometry() != at || !w.testAttribute(Qt::WA_Resized)) w.setGeometry(at);
    };
    std::vector<QWidget*> shown;
    for (auto& [name, w] : widgets_) {
        auto* l = qobject_cast<QLabel*>(w);
        if (w->isVisibleTo(surface_) && !(l && l->text().isEmpty()))
            shown.push_back(w);
        else if (auto base = labelBase_.find(w); base != labelBase_.end())
            place(*w, base->second.place, base->second.font);  // takes no room: stands as rendered
    }
    // Where each control stands as a label is fitted: the labels before it fitted, the labels after
    // it as rendered.
    std::vector<QRect> at(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto base = labelBase_.find(shown[i]);
        at[i] = base != labelBase_.end() ? base->second.place : shown[i]->geometry();
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(shown[i]);
        if (!label) continue;
        const QRect rendered = at[i];
        // The free room: up to the nearest control on each side that shares the label's columns or rows.
        int top = 0, bottom = surface_->height(), right = surface_->width();
        for (std::size_t j = 0; j < shown.size(); ++j) {
            if (j == i) continue;
            const QRect g = at[j];
            const bool columns = g.left() < rendered.right() && rendered.left() < g.right();
            if (columns && g.bottom() < rendered.center().y()) top = std::max(top, g.bottom() + 1);
            if (columns && g.top() > rendered.center().y()) bottom = std::min(bottom, g.top());
            const bool rows = g.top() < rendered.bottom() && rendered.top() < g.bottom();
            if (rows && g.left() > rendered.left()) right = std::min(right, g.left());
        }
        auto base = labelBase_.find(label);
        QFont f = base != labelBase_.end() ? base->second.font : label->font();
        QRect fitted = rendered;
        if (FarTooWide(*label, f, right - rendered.left())) {
            // It fits at no step: the font steps down without the caption measured at each.
            while (f.pointSizeF() > kSmallestCaptionPoints) f.setPointSizeF(f.pointSizeF() - 0.25);
        } else for (;;) {
            // As placed where the room allows, larger where the caption needs it.
            const QSize need = CaptionSize(*label, f);
            const int width = std::max(need.width(), std::min(rendered.width(), right - rendered.left()));
            const int height = std::max(need.height(), std::min(rendered.height(), bottom - top));
            if (rendered.left() + width <= right && height <= bottom - top) {
                // About the middle where it can; else pushed off the edge it meets.
                const int y = std::clamp(rendered.center().y() - height / 2, top, bottom - height);
                fitted = QRect(rendered.left(), y, width, height);
                break;
            }
            if (f.pointSizeF() <= kSmallestCaptionPoints) break;
            f.setPointSizeF(f.pointSizeF() - 0.25);
        }
        place(*label, fitted, f);
        at[i] = fitted;
    }
}

// Whether a long caption is more than twice as wide as `room` even in the smallest font a caption
// steps down to. Only as much of the caption is measured as shows it: a hint list of a hundred calls
// costs more to measure whole than the rest of a key.
bool LogForm::FarTooWide(const QLabel& label, const QFont& f, int room) {
    const QString text = label.text();
    if (text.size() < 64 || Qt::mightBeRichText(text)) return false;
    QFont smallest = f;
    while (smallest.pointSizeF() > kSmallestCaptionPoints) smallest.setPointSizeF(smallest.pointSizeF() - 0.25);
    const QFontMetrics metrics(smallest, &label);
    for (qsizetype n = 64; n < text.size(); n *= 2)
        if (metrics.horizontalAdvance(text.left(n)) > 2 * room) return true;
    return false;
}

// A label's size hint for its caption in the font `f`. A label is fitted on every render, mostly with
// the caption and room it had: its hints are kept while the caption stays, since measuring a caption
// lays its text out anew.
QSize LogForm::CaptionSize(QLabel& label, const QFont& f) {
    CaptionSizes& sizes = captionSizes_[&label];
    if (sizes.text != label.text() || sizes.dpi != label.logicalDpiY()) {
        sizes.text = label.text();
        sizes.dpi = label.logicalDpiY();
        sizes.byFont.clear();
    }
    for (const auto& [font, size] : sizes.byFont)
        if (font == f) return size;
    if (label.font() != f) label.setFont(f);
    const QSize size = PlainLabelSize(label);
    sizes.byFont.emplace_back(f, size);
    return size;
}

// The keyboard-CW caption is shown whole: where the window's font makes it wider than its place
// before the box, the box stands right after it.
void LogForm::FitKeyboardCWCaption() {
    QWidget* label = widgets_["KeyboardCWLabel"];
    QWidget* box = widgets_["KeyboardCWText"];
    if (!label || !box || !model_.KeyboardCWLabel.visible) return;
    const int need = label->sizeHint().width();
    if (need <= label->width()) return;
    label->resize(need, label->height());
    const int gap = Scale().Px(20);
    if (box->x() < label->x() + need + gap) box->move(label->x() + need + gap, box->y());
}

void LogForm::ApplyGeometry() {
    const TwipScale scale = Scale();
    applyingGeometry_ = true;
    const int width = scale.Px(model_.Width);
    const int height = scale.Px(std::max(model_.Height - kFrameTwips, 0));
    resize(width, height);
    if (model_.Placed) {
        place_.MoveTo(*this, QPoint(scale.Px(model_.Left), scale.Px(model_.Top)));
    } else if (QScreen* s = screen()) {
        // A window never placed comes up in the middle of the screen.
        const QRect avail = s->availableGeometry();
        move(avail.center() - QPoint(width / 2, height / 2));
    }
    applyingGeometry_ = false;
}

void LogForm::showEvent(QShowEvent* e) {
    place_.Refit(*this);
    QMainWindow::showEvent(e);
}

void LogForm::CaptureGeometry() {
    const TwipScale scale = Scale();
    const QPoint place = place_.Place(*this);
    model_.Left = scale.Twips(place.x());
    model_.Top = scale.Twips(place.y());
    model_.Width = scale.Twips(width());
    model_.Height = scale.Twips(height()) + kFrameTwips;
    model_.Minimized = isMinimized();
    if (isVisible()) model_.Placed = true;
}

void LogForm::Show() {
    show();
    raise();
}

void LogForm::Activate() {
    raise();
    ActivateNow(this);
}

void LogForm::ActivateWhenUsable() {
    if (isVisible() && isEnabled()) Activate();
}

void LogForm::FocusCallField() {
    QWidget* call = widgets_["InData0"];
    if (call && call->isVisible()) call->setFocus(Qt::OtherFocusReason);
}

void LogForm::EmptyEntryBox() {
    if (entryBox_) entryBox_->EmptyForAnotherLog();
}

void LogForm::SetWaitCursor(bool wait) {
    if (wait == waitCursor_) return;
    waitCursor_ = wait;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QWidget* LogForm::Control(const std::string& name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

QAction* LogForm::Action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void LogForm::closeEvent(QCloseEvent* e) {
    if (!app_) return QMainWindow::closeEvent(e);
    bool mayClose = true;
    RunHandler([&] { mayClose = Form_QueryUnload(*app_); });
    if (mayClose)
        e->accept();
    else
        e->ignore();
}

void LogForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (applyingGeometry_) return;
    model_.Height = Scale().Twips(height()) + kFrameTwips;
    model_.Width = Scale().Twips(width());
    if (app_) {
        LogFormResize(*app_);
    } else {
        model_.AnchorBottomRow();
    }
    Render();
}

void LogForm::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    model_.Minimized = isMinimized();
    // On X only a window manager minimizes a window, and it minimizes the tool windows, this window's
    // transients, with it and restores them with it. They are left to it: hiding them while it minimizes
    // them (it withdraws them then) made it restore this window again at times, the moment it was
    // minimized.
    if (model_.Minimized && QGuiApplication::platformName() == QLatin1String("xcb")) return;
    if (app_) {
        LogFormResize(*app_);
        Render();
    }
}

}  // namespace zob
