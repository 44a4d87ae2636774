/*
 * Lists the messages as coloured lines and lets a popup menu change the one that was pressed.
 * Rebuild copies the lines from ViewMacLines into colours_ and captions_ and places the labels; it
 * runs on loading, showing and resizing. PressLine stores the pressed line in selected_, and the
 * menu handlers act on that line later. They change the table through st_, redraw the single line
 * and report through onTableChanged.
 */
#include "views/qt/ViewMac.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <optional>

#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

constexpr int kLineHeight = 240;  // twips
constexpr int kLegendTop = 2280;

// Without a background only the text colour changes, so ShowLine keeps the grey given in the
// constructor. A label does not fill its own background by default, hence the auto-fill with it.
void Colour(QLabel* l, Rgb c, std::optional<Rgb> background = std::nullopt) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(c.r, c.g, c.b));
    if (background) p.setColor(QPalette::Window, QColor(background->r, background->g, background->b));
    l->setPalette(p);
    if (background) l->setAutoFillBackground(true);
}

}  // namespace

ViewMac::ViewMac(ProgramState& st, QWidget* parent) : QtToolWindow("ViewMac", parent), st_(st) {
    setWindowTitle("CW Messages");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    for (int k = 0; k < kViewMacLines; ++k) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("DisplayMac%1").arg(k));
        l->setTextFormat(Qt::PlainText);
        Colour(l, maccolors::NoRadio, Rgb{192, 192, 192});
        l->installEventFilter(this);
        DisplayMac[static_cast<std::size_t>(k)] = l;
    }
    struct Legend {
        const char* name;
        const char* caption;
        Rgb colour;
        int left;
        int top;
    };
    for (const Legend& g : {Legend{"LabelBlue", "Blue - Radio 1", maccolors::Radio1, 60, kLegendTop},
                            Legend{"LabelRed", "Red - Radio 2", maccolors::Radio2, 1560, kLegendTop},
                            Legend{"LabelGreen", "Green - Non-Log Radio", Rgb{0, 192, 0}, 60, kLegendTop + 240},
                            Legend{"Label1", "(Right Click to Change)", maccolors::NoRadio, 60, kLegendTop + 480}}) {
        auto* l = new QLabel(g.caption, this);
        l->setObjectName(g.name);
        Colour(l, g.colour);
        const TwipScale s = TwipScale::For(this);
        s.Place(l, g.left, g.top, 3000, kLineHeight);
    }

    mnuRightClick = new QMenu(this);
    mnuRightClick->setObjectName("mnuRightClick");
    // A checkable action flips its own tick when triggered. That does not matter here, since
    // PressLine sets the ticks anew before each popup.
    auto add = [this](const char* name, const char* caption, auto&& run) {
        QAction* a = mnuRightClick->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    // PressLine ticks the entry whose index equals the numeric value of the MacRadioItem, so the
    // order here has to follow that enum.
    radioItems_ = {add("mnuRadio1", "Radio 1", [this] { RadioItem(MacRadioItem::Radio1); }),
                   add("mnuRadio2", "Radio 2", [this] { RadioItem(MacRadioItem::Radio2); }),
                   add("mnuRadioNonLog", "Radio Not Logging", [this] { RadioItem(MacRadioItem::NonLog); }),
                   add("mnuRadioNone", "No Radio Selection", [this] { RadioItem(MacRadioItem::None); })};
    mnuRightClick->addSeparator();
    // The same rule ties this order to MacPlayItem.
    playItems_ = {add("mnuPlay3", "Play Message 3 times", [this] { PlayItem(MacPlayItem::Play3); }),
                  add("mnuPlay6", "Play Message 6 times", [this] { PlayItem(MacPlayItem::Play6); }),
                  add("mnuPlay1", "No Repeats", [this] { PlayItem(MacPlayItem::Play1); })};
    mnuRightClick->addSeparator();
    QAction* edit = mnuRightClick->addAction("Edit Message");
    edit->setObjectName("mnuEditMessage");
    // selected_ is read when the item is triggered, so the editor gets the line pressed last.
    connect(edit, &QAction::triggered, this, [this] {
        if (onEditMessage) onEditMessage(selected_);
        update();
    });
}

// Only the labels are emptied; colours_ and captions_ keep their values until the next Rebuild
// overwrites them.
void ViewMac::Empty() {
    for (QLabel* l : DisplayMac) l->clear();
}

void ViewMac::Rebuild() {
    const auto lines = ViewMacLines(st_);
    for (int k = 0; k < kViewMacLines; ++k) {
        colours_[static_cast<std::size_t>(k)] = lines[static_cast<std::size_t>(k)].colour;
        captions_[static_cast<std::size_t>(k)] = lines[static_cast<std::size_t>(k)].caption;
        ShowLine(k);
    }
    const TwipScale s = TwipScale::For(this);
    for (int k = 0; k < kViewMacLines; ++k)
        DisplayMac[static_cast<std::size_t>(k)]->setGeometry(0, s.Px(k * kLineHeight), width(), s.Px(kLineHeight));
    // A normal window that is too low is raised to the minimum height; a minimized or maximized
    // one is left alone. The resize can come straight back through resizeEvent, and rebuilding_
    // stops that from starting a second Rebuild. The width does not change, so the line geometry
    // set above stays right.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) && s.Twips(height()) < kViewMacMinHeight &&
        !rebuilding_) {
        rebuilding_ = true;
        resize(width(), s.Px(kViewMacMinHeight));
        rebuilding_ = false;
    }
}

void ViewMac::ShowLine(int k) {
    QLabel* l = DisplayMac[static_cast<std::size_t>(k)];
    l->setText(ToQ(captions_[static_cast<std::size_t>(k)]));
    Colour(l, colours_[static_cast<std::size_t>(k)]);
}

void ViewMac::PressLine(int line, Qt::MouseButton button, const QPoint& global) {
    if (line < 0 || line >= kViewMacLines) return;
    // Any button selects the line; only the right one goes on to the menu.
    selected_ = line;
    if (button != Qt::RightButton) return;
    // The ticks are derived from the stored colour and caption, not from the table, so both arrays
    // must match what the line shows.
    const MacRadioItem radio = TickedRadioItem(colours_[static_cast<std::size_t>(line)]);
    for (int i = 0; i < 4; ++i) radioItems_[static_cast<std::size_t>(i)]->setChecked(i == static_cast<int>(radio));
    const MacPlayItem play = TickedPlayItem(captions_[static_cast<std::size_t>(line)]);
    for (int i = 0; i < 3; ++i) playItems_[static_cast<std::size_t>(i)]->setChecked(i == static_cast<int>(play));
    // popup returns at once; the chosen item runs later and finds its line in selected_.
    mnuRightClick->popup(global);
}

// Searches by object name, not by the visible caption; the result is null when no action has that
// name.
QAction* ViewMac::Item(const char* objectName) const {
    for (QAction* a : mnuRightClick->actions())
        if (a->objectName() == objectName) return a;
    return nullptr;
}

void ViewMac::RadioItem(MacRadioItem item) {
    // The returned colour is stored before ShowLine, which draws from colours_, and the next right
    // click derives its tick from it.
    colours_[static_cast<std::size_t>(selected_)] = ApplyRadioItem(st_, selected_, item);
    ShowLine(selected_);
    if (onTableChanged) onTableChanged();
}

void ViewMac::PlayItem(MacPlayItem item) {
    // A reference into captions_: the old caption goes in and the new one replaces it in place,
    // ready for ShowLine and the next tick.
    std::string& caption = captions_[static_cast<std::size_t>(selected_)];
    caption = ApplyPlayItem(st_, selected_, caption, item);
    ShowLine(selected_);
    if (onTableChanged) onTableChanged();
}

bool ViewMac::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < kViewMacLines; ++k)
            if (watched == DisplayMac[static_cast<std::size_t>(k)]) {
                auto* m = static_cast<QMouseEvent*>(e);
                // popup expects screen coordinates, so the global position is passed on rather
                // than the one inside the label.
                PressLine(k, m->button(), m->globalPosition().toPoint());
                return true;
            }
    }
    return QWidget::eventFilter(watched, e);
}

void ViewMac::closeEvent(QCloseEvent* e) {
    if (HideOnCloseBox(e) && onHidden) onHidden();
}

void ViewMac::resizeEvent(QResizeEvent* e) {
    QtToolWindow::resizeEvent(e);
    // Resizes before loading are skipped, as are those that Rebuild causes itself.
    if (Loaded() && !rebuilding_) Rebuild();
}

}  // namespace zob
