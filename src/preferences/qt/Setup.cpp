#include "preferences/qt/Setup.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "base/NumericValue.h"
#include "base/qt/QtText.h"
#include "platform/qt/DesignedForm.h"
#include "platform/qt/TwipScale.h"
#include "preferences/CallLists.h"
#include "settings/DevicesIni.h"
#include "state/AppContext.h"

namespace zob {
namespace {

constexpr int kTabRowHeight = 295;  // twips; two rows of four tabs

// Check boxes and options wrap their caption at word breaks into lines of `width` pixels.
QString Wrapped(const QWidget* w, const QString& text, int width) {
    const QFontMetrics fm(w->font());
    const int room = width - 22;  // the indicator and its gap
    if (fm.horizontalAdvance(text) <= room) return text;
    QString out, line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString next = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && fm.horizontalAdvance(next) > room) {
            out += line + '\n';
            line = word;
        } else {
            line = next;
        }
    }
    return out + line;
}

// A frame; the borderless ones draw nothing at all (a style sheet would also drop the dialog's font).
class SetupFrame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;
    bool border = true;

  protected:
    void paintEvent(QPaintEvent* e) override {
        if (border) QGroupBox::paintEvent(e);
    }
};

// The rows a control's text takes: a label's from its top, a box's centred beside its indicator;
// any other control its whole place.
QRect TextBand(const QWidget* w, int lines) {
    const QRect g = w->geometry();
    const int h = std::min(g.height(), lines * w->fontMetrics().height());
    if (qobject_cast<const QLabel*>(w)) return {g.x(), g.y(), g.width(), h};
    if (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QPushButton*>(w))
        return {g.x(), g.y() + (g.height() - h) / 2, g.width(), h};
    return g;
}

// The width a drop list needs to show each entry that can be chosen.
int ListWidth(const QComboBox* list) {
    const QFontMetrics fm(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->model()->flags(list->model()->index(i, 0)) & Qt::ItemIsEnabled)
            widest = std::max(widest, fm.horizontalAdvance(list->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    return list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, fm.height()), list).width();
}

struct Caption {
    QWidget* w;
    QString text;
};

// How many lines of its font a caption has room for.
int LinesRoom(const QWidget* w) {
    return std::max(1, w->height() / w->fontMetrics().height());
}

// Shows the caption at `width`: on one line, or wrapped when the control is tall enough. Returns
// whether it is seen whole.
bool ShowCaption(const Caption& c, int width) {
    const int lines = LinesRoom(c.w);
    if (auto* label = qobject_cast<QLabel*>(c.w)) {
        label->setWordWrap(lines > 1);
        label->setText(c.text);
        const QFontMetrics fm(label->font());
        if (lines == 1) return fm.horizontalAdvance(c.text) + 1 <= width;
        for (const QString& word : c.text.split(' ', Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > width) return false;
        return label->heightForWidth(width) <= c.w->height();
    }
    auto* box = static_cast<QAbstractButton*>(c.w);
    const QString shown = lines > 1 ? Wrapped(box, c.text, width) : c.text;
    box->setText(shown);
    return box->sizeHint().width() <= width && (shown.count('\n') + 1) * box->fontMetrics().height() <= c.w->height();
}

// Captions and drop lists stand at their twip places, where this desktop's font may be wider than the
// one the layout was drawn for. A caption cut short first grows to the right as far as its holder and the next
// control on its line allow; then that control and those after it on its line move right where the
// holder has room; last the caption's font steps down until it shows whole.
void FitCaptions(QWidget* holder, std::vector<Caption> captions, std::vector<QWidget*> shown) {
    const int edge = holder->width() - 1;  // inside its border
    std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    std::stable_sort(captions.begin(), captions.end(), [](const Caption& a, const Caption& b) { return a.w->x() < b.w->x(); });
    // The controls right of `w` whose text rows meet its rows; the nearest first.
    auto rightOf = [&](const QWidget* w, int lines) {
        std::vector<QWidget*> out;
        const QRect band = TextBand(w, lines);
        for (QWidget* s : shown) {
            if (s == w || s->x() <= w->x()) continue;
            const QRect other = TextBand(s, LinesRoom(s));
            if (other.top() <= band.bottom() && band.top() <= other.bottom()) out.push_back(s);
        }
        return out;
    };
    for (const Caption& c : captions) c.w->setFont(QFont());  // the dialog's, as a previous fitting may have changed it
    for (const Caption& c : captions) {
        QWidget* w = c.w;
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A drop list as wide as its entries need, as far as the next control allows; else a smaller font.
            const std::vector<QWidget*> after = rightOf(w, 1);
            const int room = (after.empty() ? edge : std::min(edge, after.front()->x() - 2)) - combo->x();
            QFont f = combo->font();
            for (double pt = f.pointSizeF() - 0.25; ListWidth(combo) > room && pt >= 6.5; pt -= 0.25) {
                f.setPointSizeF(pt);
                combo->setFont(f);
            }
            combo->resize(std::max(combo->width(), std::min(ListWidth(combo), room)), combo->height());
            continue;
        }
        const int lines = LinesRoom(w);
        const std::vector<QWidget*> after = rightOf(w, lines);
        const int limit = after.empty() ? edge : std::min(edge, after.front()->x() - 2);
        const int room = limit - w->x();
        if (ShowCaption(c, room)) {
            // The place drawn, or as wide as the text needs where that is not enough; never into the
            // next control.
            int need = std::min(w->width(), room);
            while (need < room && !ShowCaption(c, need)) ++need;
            w->resize(need, w->height());
            ShowCaption(c, need);
            continue;
        }
        // Move the controls after it along, as far as the last of them stays inside the holder.
        if (!after.empty()) {
            int need = room;
            while (need < edge - w->x() && !ShowCaption(c, need)) ++need;
            const int shift = need - room;
            int last = 0;
            for (const QWidget* s : after) last = std::max(last, s->geometry().right());
            if (ShowCaption(c, need) && last + shift <= edge) {
                for (QWidget* s : after) s->move(s->x() + shift, s->y());
                w->resize(need, w->height());
                continue;
            }
        }
        QFont f = w->font();
        for (double pt = f.pointSizeF() - 0.25; pt >= 6.5; pt -= 0.25) {
            f.setPointSizeF(pt);
            w->setFont(f);
            if (ShowCaption(c, room)) break;
        }
        w->resize(room, w->height());
        ShowCaption(c, room);
    }
}

constexpr int kNoteRole = Qt::UserRole + 1;

// Port lists: the entry as stored, then where it leads, in the open list only; the closed box shows
// the entry.
class PortNoteDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString note = index.data(kNoteRole).toString();
        if (!note.isEmpty()) option->text = option->text.leftJustified(8) + "  " + note;
    }
};

// The CW PTT delays: a spin box in place of the spinner bar and its value label, showing the delay
// the label holds (a stored value beyond 0..9 too); its clicks go to the model's spinner.
class DelaySpinBox : public QSpinBox {
  public:
    using QSpinBox::QSpinBox;
    std::function<void(int)> onStep;
    // The value changes by its arrows only.
    void SetTypingOff() { lineEdit()->setReadOnly(true); }
    void stepBy(int steps) override {
        if (onStep) onStep(steps);
    }

  protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

std::string DelayLabelOf(const std::string& spinner) {
    return spinner == "ScrollR1Delay" ? "LabelR1Delay" : "LabelR2Delay";
}

QString ObjectName(const SetupControlDef& d) {
    return ToQ(d.index < 0 ? d.name : d.name + std::to_string(d.index));
}

}  // namespace

Setup::Setup(AppContext& app, const SetupStationHooks& station, QWidget* parent)
    : QDialog(parent), app_(app), model_(app.profile), stationHooks_(station) {
    SetUpFormDialog(*this, "Setup", "Preferences");
    Build();
    model_.Load(app_.state);
    model_.ShowPortDevices(PortDevices(DeviceMap::Load(app_.state.log.AppDir), app_.platform.devices, app_.profile));
    Render();
    if (QWidget* call = Widget("CallBox")) call->setFocus();
}

void Setup::Build() {
    const TwipScale scale = TwipScale::For(parentWidget() ? parentWidget() : this);
    setFixedSize(scale.Px(SetupWidth), scale.Px(SetupHeight) - scale.Px(400));
    SSTab1 = new QWidget(this);
    SSTab1->setObjectName("SSTab1");
    scale.Place(SSTab1, SSTabLeft, SSTabTop, SSTabWidth, SSTabHeight);
    SSTab1->setAutoFillBackground(true);
    const int tabWidth = SSTabWidth / 4;
    for (int t = 0; t < SetupTabCount; ++t) {
        auto* b = new QPushButton(ToQ(SetupTabCaptions[t]), SSTab1);
        b->setObjectName(QString("SSTab1Tab%1").arg(t));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::TabFocus);
        const int row = t / 4, col = t % 4;
        b->setGeometry(scale.Px(col * tabWidth), scale.Px(row * kTabRowHeight), scale.Px(tabWidth),
                       scale.Px(kTabRowHeight));
        connect(b, &QPushButton::clicked, this, [this, t] { SelectTab(t); });
        tabs_[t] = b;
    }
    auto* page = new QFrame(SSTab1);
    page->setObjectName("SSTab1Page");
    page->setFrameShape(QFrame::StyledPanel);
    page->setGeometry(0, scale.Px(2 * kTabRowHeight), scale.Px(SSTabWidth), scale.Px(SSTabHeight - 2 * kTabRowHeight));
    page->lower();

    for (const std::string& key : model_.Keys()) {
        const SetupControl& c = model_.Ctl(key);
        QWidget* parent = SSTab1;
        if (!c.def.parent.empty()) {
            auto it = widgets_.find(c.def.parent);
            if (it != widgets_.end()) parent = it->second;
        }
        QWidget* w = nullptr;
        switch (c.def.kind) {
            case SetupKind::Frame: w = new SetupFrame(parent); break;
            case SetupKind::Label: {
                auto* l = new QLabel(parent);
                l->setWordWrap(true);
                l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = l;
                break;
            }
            case SetupKind::TextBox: w = new QLineEdit(parent); break;
            case SetupKind::CheckBox: w = new QCheckBox(parent); break;
            case SetupKind::Option: {
                auto* r = new QRadioButton(parent);
                r->setAutoExclusive(false);  // the model keeps a group's one choice
                w = r;
                break;
            }
            case SetupKind::Button: w = new QPushButton(parent); break;
            case SetupKind::DropList: w = new QComboBox(parent); break;
            case SetupKind::EditCombo: {
                auto* box = new QComboBox(parent);
                box->setEditable(true);
                box->setInsertPolicy(QComboBox::NoInsert);
                w = box;
                break;
            }
            case SetupKind::HScroll: w = new QScrollBar(Qt::Horizontal, parent); break;
            case SetupKind::VScroll: {
                // The two delay spinners.
                auto* spin = new DelaySpinBox(parent);
                spin->setRange(-32768, 32767);
                spin->SetTypingOff();
                w = spin;
                break;
            }
        }
        w->setObjectName(ObjectName(c.def));
        widgets_[key] = w;
        Connect(key, w);
    }

    OKButton = new QPushButton("&OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setGeometry(scale.Px(OKButtonLeft), scale.Px(SetupButtonTop), scale.Px(SetupButtonWidth),
                          scale.Px(SetupButtonHeight));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    CancelButton = new QPushButton("&Cancel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setGeometry(scale.Px(CancelButtonLeft), scale.Px(SetupButtonTop), scale.Px(SetupButtonWidth),
                              scale.Px(SetupButtonHeight));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Setup::Connect(const std::string& key, QWidget* w) {
    const SetupControl& c = model_.Ctl(key);
    auto after = [this] { Render(); };
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        connect(box, &QCheckBox::clicked, this, [this, key, after] {
            if (rendering_) return;
            model_.Click(key);
            after();
        });
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
        const std::string group = c.def.name;
        const int index = c.def.index;
        connect(option, &QRadioButton::clicked, this, [this, group, index, after] {
            if (rendering_) return;
            model_.ChooseOption(group, index);
            after();
        });
    } else if (auto* spin = dynamic_cast<DelaySpinBox*>(w)) {
        const int radio = key == "ScrollR1Delay" ? 1 : 2;
        spin->onStep = [this, radio, after](int steps) {
            if (rendering_) return;
            for (int i = 0; i < std::abs(steps); ++i) model_.StepDelay(radio, steps > 0 ? 1 : -1);
            after();
        };
    } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        connect(bar, &QScrollBar::valueChanged, this, [this, key, after](int v) {
            if (rendering_) return;
            model_.SetScroll(key, v);
            after();
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, &QComboBox::activated, this, [this, key, after](int i) {
            if (rendering_) return;
            model_.SelectItem(key, i);
            after();
        });
        if (combo->isEditable()) {
            connect(combo, &QComboBox::editTextChanged, this, [this, key](const QString& text) {
                if (rendering_) return;
                model_.TypeInCombo(key, FromQ(text));
            });
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) {
            if (rendering_) return;
            model_.SetText(key, FromQ(text));
        });
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (key == "ButtonR1Details" || key == "ButtonR2Details") {
            const int radio = key == "ButtonR1Details" ? 1 : 2;
            connect(button, &QPushButton::clicked, this, [this, radio] {
                model_.Details(radio, Services());
                Render();
            });
        } else if (key == "cmdDVKFolder") {
            connect(button, &QPushButton::clicked, this, [this] {
                model_.PickWavFolder(app_.state, app_.platform.prompt);
                Render();
            });
        } else if (key == "SelectButton") {
            connect(button, &QPushButton::clicked, this, [this] { SelectCallFile(app_.state, app_.platform.prompt); });
        } else if (key == "SaveButton") {
            connect(button, &QPushButton::clicked, this, [this] { SaveCallFile(app_.state, app_.platform.prompt); });
        }
    }
}

void Setup::Render() {
    rendering_ = true;
    const TwipScale scale = TwipScale::For(parentWidget() ? parentWidget() : this);
    for (int t = 0; t < SetupTabCount; ++t) tabs_[t]->setChecked(t == model_.SelectedTab());
    for (const auto& [key, w] : widgets_) {
        const SetupControl& c = model_.Ctl(key);
        int height = c.height > 0 ? scale.Px(c.height) : w->sizeHint().height();
        int width = scale.Px(c.width);
        int left = scale.Px(c.left);
        if (qobject_cast<QSpinBox*>(w)) {
            // Where the value label stood, to the bar's right edge, as high as a spin box needs.
            const SetupControl& label = model_.Ctl(DelayLabelOf(key));
            left = scale.Px(label.left);
            width = std::max(scale.Px(c.left + c.width - label.left), w->minimumSizeHint().width());
            height = w->sizeHint().height();
            // Inside its frame.
            const int room = scale.Px(model_.Ctl(c.def.parent).width) - 4;
            left = std::max(0, std::min(left, room - width));
        }
        w->setGeometry(left, scale.Px(c.top), width, height);
        w->setEnabled(c.enabled);
        if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            frame->setTitle(ToQ(c.caption));
            static_cast<SetupFrame*>(frame)->border = c.border;
            frame->update();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(ToQ(c.caption));  // fitted below where shown
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (FromQ(edit->text()) != c.text) edit->setText(ToQ(c.text));
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setText(ToQ(c.caption));
            box->setChecked(c.checked);
        } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
            option->setText(ToQ(c.caption));
            option->setChecked(c.checked);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            button->setText(ToQ(c.caption));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            FillList(combo, c);
            combo->setCurrentIndex(c.listIndex);
            if (combo->isEditable() && c.listIndex < 0) combo->setEditText(ToQ(c.text));
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            spin->setValue(static_cast<int>(NumericValue(model_.Ctl(DelayLabelOf(key)).caption)));
        } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            bar->setRange(c.minimum, c.maximum);
            bar->setValue(c.value);
        }
        w->setVisible(c.visible);
    }
    // The spin boxes show the delay labels' values.
    for (const char* key : {"ScrollR1Delay", "ScrollR2Delay"})
        if (QWidget* label = Widget(DelayLabelOf(key))) label->hide();
    // Each holder's captions, tab by tab, fitted among the controls shown beside them.
    std::map<std::pair<QWidget*, int>, std::vector<QWidget*>> shown;
    std::map<std::pair<QWidget*, int>, std::vector<Caption>> captions;
    for (const std::string& key : model_.Keys()) {
        QWidget* w = widgets_.at(key);
        if (w->isHidden()) continue;
        const SetupControl& c = model_.Ctl(key);
        const std::pair<QWidget*, int> place{w->parentWidget(), c.def.tab};
        shown[place].push_back(w);
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
            qobject_cast<QComboBox*>(w))
            captions[place].push_back({w, ToQ(c.caption)});
    }
    for (auto& [place, list] : captions) FitCaptions(place.first, list, shown[place]);
    rendering_ = false;
}

void Setup::FillList(QComboBox* combo, const SetupControl& c) {
    const int count = static_cast<int>(c.items.size() + c.below.size());
    bool same = combo->count() == count;
    for (int i = 0; same && i < count; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const std::string& text = k < c.items.size() ? c.items[k] : c.below[k - c.items.size()];
        const QString note = k < c.notes.size() ? ToQ(c.notes[k]) : QString();
        same = FromQ(combo->itemText(i)) == text && combo->itemData(i, kNoteRole).toString() == note;
    }
    if (same) return;
    combo->clear();
    for (std::size_t k = 0; k < c.items.size(); ++k) {
        combo->addItem(ToQ(c.items[k]));
        if (k < c.notes.size()) combo->setItemData(static_cast<int>(k), ToQ(c.notes[k]), kNoteRole);
    }
    // Serial ports no name reaches: shown below the entries, not to be chosen.
    auto* items = qobject_cast<QStandardItemModel*>(combo->model());
    for (const std::string& line : c.below) {
        combo->addItem(ToQ(line));
        if (items) items->item(combo->count() - 1)->setEnabled(false);
    }
    if (!c.notes.empty() || !c.below.empty()) {
        if (!dynamic_cast<PortNoteDelegate*>(combo->itemDelegate())) combo->setItemDelegate(new PortNoteDelegate(combo));
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
    }
}

QWidget* Setup::Widget(const std::string& key) const {
    auto it = widgets_.find(key);
    return it == widgets_.end() ? nullptr : it->second;
}

QWidget* Setup::TabButton(int tab) const {
    return tab >= 0 && tab < SetupTabCount ? tabs_[tab] : nullptr;
}

void Setup::SelectTab(int t) {
    model_.SelectTab(t);
    Render();
}

void Setup::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ControlModifier)) {
        SelectTab((model_.SelectedTab() + 1) % SetupTabCount);
        return;
    }
    if (e->key() == Qt::Key_Backtab && (e->modifiers() & Qt::ControlModifier)) {
        SelectTab((model_.SelectedTab() + SetupTabCount - 1) % SetupTabCount);
        return;
    }
    QDialog::keyPressEvent(e);
}

SetupServices Setup::Services() {
    return SetupServices([this] { app_.services.SaveSettings(app_.state, app_.platform, false); },
                         [this](const std::string& drive) {
                             return DeviceMap::Load(app_.state.log.AppDir).DriveFolder(drive).has_value();
                         },
                         [this] { app_.services.CloseWinkey(app_.state); }, stationHooks_);
}

void Setup::OKButton_Click() {
    if (model_.OK(app_.state, app_.platform.prompt, Services())) {
        accept();
    } else {
        Render();
    }
}

void QtSetupDialog::ShowModal(AppContext& app) {
    Setup dialog(app, hooks_, parent_);
    dialog.exec();
}

}  // namespace zob
