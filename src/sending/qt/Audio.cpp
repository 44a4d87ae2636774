/*
 * Builds the voice panel's widgets and menus and keeps them in step with an AudioModel, which
 * holds the state. Clicks, menu choices and the editor's keys are passed to the model, and the
 * model has the panel redrawn through the render hook set in the constructor. Render then copies
 * captions, colours, positions and visibility from the model to the widgets in one pass. Labels
 * and the edit field are watched through an event filter, and the popup's ticks are taken from the
 * model each time it opens.
 */
#include "sending/qt/Audio.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "platform/qt/TwipScale.h"

namespace zob {

namespace {

// Texts of the panel are UTF-8 (the paths are the file system's).
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The colour is packed as 0xRRGGBB: 0xFF8000 becomes 255, 128, 0. The widget's own palette is
// read, changed and set back, so its other colour roles stay as they were.
void Colour(QWidget* w, int rgb) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    w->setPalette(p);
}

// Position, visibility and enabling are set together, so a control that passes through here cannot
// follow the model in one and lag in another.
void PlaceControl(QWidget* w, const AudioPanelControl& c) {
    TwipScale::For(w).Place(w, c);
    w->setVisible(c.visible);
    w->setEnabled(c.enabled);
}

}  // namespace

Audio::Audio(AudioSeams seams, QWidget* parent)
    : QtToolWindow("Audio", parent), model_([&] {
          // The hook has to be in the seams before they are moved into the model, hence the lambda
          // in the initializer list. It captures the panel before its widgets exist: Render uses
          // their pointers unchecked, so the hook must not run until the constructor body has made
          // them.
          seams.render = [this] { Render(); };
          return std::move(seams);
      }()) {
    setWindowTitle("DVK");
    // Showing the panel leaves the active window active, so typing goes on where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    menuBar_ = new QMenuBar(this);
    surface_ = new QWidget(this);
    surface_->setObjectName("AudioSurface");

    QMenu* setup = menuBar_->addMenu("&Setup");
    setup->setObjectName("MenuSetupItem");
    QMenu* k3 = setup->addMenu("Setup K3/Icom Msgs");
    mnuSetupK3Icom_ = k3->menuAction();
    mnuSetupK3Icom_->setObjectName("mnuSetupK3Icom");
    // The object name is what Item() searches for. With the panel as the connection's context, the
    // handler is cut off when the panel is destroyed.
    auto item = [this](QMenu* menu, const char* name, const char* caption, auto&& run) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    item(k3, "mnuRadio1Setup", "Radio 1 Setup", [this] { model_.mnuRadioSetup_Click(1); });
    item(k3, "mnuRadio2Setup", "Radio 2 Setup", [this] { model_.mnuRadioSetup_Click(2); });
    QMenu* wav = setup->addMenu("Setup Wav File Messages");
    item(wav, "MenuOpenItem", "&Open Setup File", [this] { model_.MenuOpenItem_Click(); });
    item(wav, "MenuSaveItem", "&Save Setup File As...", [this] { model_.MenuSaveItem_Click(); });
    QMenu* assign = wav->addMenu("Assign Sound Files");
    // The keys jump from F-7 to F-11 while the index runs on: index 7 is the F-11 key and the item
    // MenuButton8Item. The list needs an entry for each of the kDVKButtons indexes.
    static constexpr const char* kKeys[] = {"F-1 Key", "F-2 Key", "F-3 Key",  "F-4 Key", "F-5 Key",
                                            "F-6 Key", "F-7 Key", "F-11 Key", "F-12 Key"};
    for (int b = 0; b < kDVKButtons; ++b) {
        const std::string name = "MenuButton" + std::to_string(b + 1) + "Item";
        QAction* a = assign->addAction(kKeys[b]);
        a->setObjectName(Q(name));
        connect(a, &QAction::triggered, this, [this, b] { model_.MenuButtonItem_Click(b); });
    }
    item(wav, "menuQSONrTest", "&QSO Nr Test", [this] { model_.menuQSONrTest_Click(); });

    mnuRightClick_ = new QMenu(this);
    mnuRightClick_->setObjectName("mnuRightClick");
    auto popup = [this](const char* name, const char* caption, auto&& run) {
        QAction* a = mnuRightClick_->addAction(caption);
        a->setObjectName(name);
        // Qt flips the tick of a checkable item when it is chosen; PressLabel sets the listed
        // ticks again from the model before the next popup, so a flipped one does not last.
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    popup("mnuLeftRadio", "Radio 1", [this] { model_.RadioItem_Click(AudioRadioItem::Radio1); });
    popup("mnuRightRadio", "Radio 2", [this] { model_.RadioItem_Click(AudioRadioItem::Radio2); });
    // A green label shows "No Radio Selection" ticked: this item never carries a tick, so choosing it
    // must not leave one behind for the next popup.
    popup("mnuRadioNonLog", "Radio Not Logging", [this] { model_.RadioItem_Click(AudioRadioItem::NotLogging); })
        ->setCheckable(false);
    popup("mnuNoRadio", "No Radio Selection", [this] { model_.RadioItem_Click(AudioRadioItem::NoRadio); });
    mnuRightClick_->addSeparator()->setObjectName("separator1");
    popup("mnuPlay3", "Play Message 3 Times", [this] { model_.PlayItem_Click(AudioPlayItem::Play3); });
    popup("mnuPlay6", "Play Message 6 Times", [this] { model_.PlayItem_Click(AudioPlayItem::Play6); });
    popup("mnuPlay1", "No Repeats", [this] { model_.PlayItem_Click(AudioPlayItem::Play1); });

    for (int i = 0; i < kDVKButtons; ++i) {
        auto* b = new QPushButton(surface_);
        b->setObjectName(QString("Button%1").arg(i));
        // A click on the button does not take the focus, so it does not pull the keyboard out of
        // the label editor.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { model_.Button_Click(i); });
        buttons_[static_cast<std::size_t>(i)] = b;
        auto* l = new QLabel(surface_);
        l->setObjectName(QString("ButtonLabel%1").arg(i));
        // A caption is shown as typed; without this, text that looks like markup would be rendered
        // as rich text.
        l->setTextFormat(Qt::PlainText);
        // QLabel has no clicked signal, so its presses are picked up in eventFilter.
        l->installEventFilter(this);
        labels_[static_cast<std::size_t>(i)] = l;
    }
    text1_ = new QLineEdit(surface_);
    text1_->setObjectName("Text1");
    text1_->installEventFilter(this);
    cmdStop_ = new QPushButton(surface_);
    cmdStop_->setObjectName("CmdStop");
    cmdStop_->setFocusPolicy(Qt::NoFocus);
    connect(cmdStop_, &QPushButton::clicked, this, [this] { model_.CmdStop_Click(); });
    progress_ = new QProgressBar(surface_);
    progress_->setObjectName("ProgressBar1");
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    lblNotPlaying_ = new QLabel(surface_);
    lblNotPlaying_->setObjectName("lblNotPlaying");
    label1_ = new QLabel(surface_);
    label1_->setObjectName("Label1");
    static constexpr const char* kLegends[] = {"LabelBlue", "LabelRed", "LabelRightClick"};
    for (int k = 0; k < 3; ++k) {
        legend_[k] = new QLabel(surface_);
        legend_[k]->setObjectName(kLegends[k]);
    }
    const TwipScale s = TwipScale::For(this);
    // The menu bar's height is added because the surface with the controls starts below it.
    resize(s.Px(3700), s.Px(3900) + menuBar_->sizeHint().height());
}

void Audio::Render() {
    // A call that comes in while a pass is running is dropped, not queued, so a redraw set off by
    // the changes below cannot recurse.
    if (rendering_) return;
    rendering_ = true;
    // A build without the radios' voice memories has nothing for these items to open.
    mnuSetupK3Icom_->setVisible(model_.Wiring().memories != nullptr);
    const int barHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), barHeight);
    // No layout manages these two, so each pass places them by the current window size. The
    // maximum keeps the surface from a negative height when the window is lower than the bar.
    surface_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    for (int i = 0; i < kDVKButtons; ++i) {
        const auto k = static_cast<std::size_t>(i);
        PlaceControl(buttons_[k], model_.Button[k]);
        buttons_[k]->setText(Q(model_.Button[k].caption));
        PlaceControl(labels_[k], model_.ButtonLabel[k]);
        labels_[k]->setText(Q(model_.ButtonLabel[k].caption));
        Colour(labels_[k], model_.ButtonLabel[k].colour);
    }
    // Read before PlaceControl changes it: the comparison of old and new visibility below tells
    // the moment the editor opens or closes. Later passes with the editor open then leave the
    // typed text, the selection and the focus alone.
    const bool editing = text1_->isVisible();
    PlaceControl(text1_, model_.Text1);
    if (model_.Text1.visible && !editing) {
        text1_->setText(Q(model_.Text1.caption));
        text1_->selectAll();
        text1_->raise();
        // The panel takes no keyboard but for its label editor.
        LendKeyboard(*this, true);
        text1_->setFocus();
    } else if (editing && !model_.Text1.visible) {
        // The counterpart of the loan made on opening; without it the panel would hold on to the
        // keyboard after the editor has gone.
        LendKeyboard(*this, false);
    }
    PlaceControl(cmdStop_, model_.CmdStop);
    cmdStop_->setText(Q(model_.CmdStop.caption));
    PlaceControl(progress_, model_.ProgressBar1);
    progress_->setValue(model_.progressValue);
    PlaceControl(lblNotPlaying_, model_.lblNotPlaying);
    lblNotPlaying_->setText(Q(model_.lblNotPlaying.caption));
    PlaceControl(label1_, model_.Label1);
    label1_->setText(Q(model_.Label1.caption));
    const AudioPanelControl* legends[] = {&model_.LabelBlue, &model_.LabelRed, &model_.LabelRightClick};
    for (int k = 0; k < 3; ++k) {
        PlaceControl(legend_[k], *legends[k]);
        legend_[k]->setText(Q(legends[k]->caption));
        Colour(legend_[k], legends[k]->colour);
    }
    rendering_ = false;
}

// Searches the whole tree below the panel, menus included, for an exact name. An unknown name
// gives null, so callers test the result.
QAction* Audio::Item(const char* objectName) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == objectName) return a;
    return nullptr;
}

void Audio::PressLabel(int i, Qt::MouseButton button, const QPoint& global) {
    if (button == Qt::LeftButton) {
        model_.ButtonLabel_Click(i);
        return;
    }
    if (button != Qt::RightButton) return;
    // The model takes the click first, so the ticks read below are those it holds for this label.
    model_.ButtonLabel_RightClick(i);
    const std::pair<const char*, bool> ticks[] = {
        {"mnuLeftRadio", model_.mnuLeftRadio}, {"mnuRightRadio", model_.mnuRightRadio},
        {"mnuNoRadio", model_.mnuNoRadio},     {"mnuPlay1", model_.mnuPlay1},
        {"mnuPlay3", model_.mnuPlay3},         {"mnuPlay6", model_.mnuPlay6}};
    for (const auto& [name, on] : ticks)
        if (QAction* a = Item(name)) a->setChecked(on);
    // popup() returns at once; the choice arrives later through the item's triggered signal.
    mnuRightClick_->popup(global);
}

bool Audio::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < kDVKButtons; ++i)
            if (watched == labels_[static_cast<std::size_t>(i)]) {
                auto* m = static_cast<QMouseEvent*>(e);
                PressLabel(i, m->button(), m->globalPosition().toPoint());
                // The press is used up here whatever the button, though PressLabel acts on left
                // and right only.
                return true;
            }
    }
    if (watched == text1_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The model gets character codes, 13 for Enter on either key block and 27 for Esc. Other
        // keys give 0 and fall through to the field, so ordinary typing works.
        const int key = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13
                        : k->key() == Qt::Key_Escape                          ? 27
                                                                               : 0;
        if (key) {
            model_.Text1_KeyPress(key, text1_->text().toStdString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void Audio::closeEvent(QCloseEvent* e) {
    // The callback is optional, and it runs only when HideOnCloseBox reports true.
    if (HideOnCloseBox(e) && onHidden) onHidden();
}

}  // namespace zob
