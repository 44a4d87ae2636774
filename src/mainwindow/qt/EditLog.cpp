/*
 * Widgets and EditLogModel hold the same entry, tied together by control name. Each check runs the
 * same way: Pull copies the widgets into the model, the model judges, and Render copies its answer
 * back. Checks start when a text box loses the focus, when a band or mode is picked and on OK. The
 * flag checking_ spans each of them, because message boxes and redrawing move the focus and would
 * start another check inside the first. After a refusal ApplyFocus goes to the control the model
 * names.
 */
#include "mainwindow/qt/EditLog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "base/qt/QtText.h"
#include "platform/qt/DesignedForm.h"
#include "platform/qt/TwipScale.h"
#include "state/AppContext.h"

namespace zob {

namespace {
constexpr int kHeight = 2640;  // twips
// These names are the widgets' object names, the keys of texts_ and the model's control names.
// Pull uses the result of model_.Box for each without a null test, so a name added here must exist
// in the model.
const char* const kTextBoxes[] = {"Text1", "Text4", "Text5",  "Text6",  "Text7",
                                  "Text8", "Text9", "Text10", "Text11", "Text12"};
}  // namespace

EditLog::EditLog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    SetUpFormDialog(*this, "EditLog", "Edit Log Entry");

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    // Keeps Qt from taking the caption for rich text, in which runs of blanks collapse.
    Label2->setTextFormat(Qt::PlainText);
    for (const char* name : kTextBoxes) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->installEventFilter(this);
        texts_[name] = box;
        if (EditLogModel::TypesCapitals(name)) {
            // textEdited comes only from the user's typing, so the setText below does not call
            // this again. setText moves the cursor to the end, hence the restore: a "k" typed
            // after "W1" in "W1AW" leaves the cursor at 3, not at 5.
            connect(box, &QLineEdit::textEdited, this, [box](const QString& text) {
                const QString upper = text.toUpper();
                if (upper == text) return;
                const int cursor = box->cursorPosition();
                box->setText(upper);
                box->setCursorPosition(cursor);
            });
        }
    }
    BandBox = new QComboBox(this);
    BandBox->setObjectName("BandBox");
    ModeBox = new QComboBox(this);
    ModeBox->setObjectName("ModeBox");
    CmdOK = new QPushButton(this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton(this);
    CmdCancel->setObjectName("CmdCancel");
    // A click on Cancel leaves a box without its check: nothing is kept anyway.
    CmdCancel->setFocusPolicy(Qt::TabFocus);
    // A band or mode chosen judges the QSO again, as a box left does.
    for (QComboBox* list : {BandBox, ModeBox})
        connect(list, &QComboBox::activated, this, &EditLog::ListChosen);
    connect(CmdOK, &QPushButton::clicked, this, &EditLog::OK);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    model_.Fill(app_.state, app_.profile.DateCodeDecade);
    Render();
    ApplyFocus();
}

// Null for a name that is not a text box, the two lists included.
QLineEdit* EditLog::TextBox(const std::string& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? nullptr : it->second;
}

void EditLog::Render() {
    const TwipScale scale = TwipScale::For(parentWidget() ? parentWidget() : this);
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (auto& [name, box] : model_.Controls()) {
        QWidget* w = findChild<QWidget*>(name);
        // A model control without a widget of that name is passed over.
        if (!w) continue;
        scale.Place(w, *box);
        w->setVisible(box->visible);
        w->setEnabled(box->enabled);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const QString text = ToQ(box->caption);
            // Equal text is left alone, since setText would move the cursor and drop the
            // selection.
            if (edit->text() != text) edit->setText(text);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(ToQ(box->caption));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            button->setText(ToQ(box->caption));
        }
        if (box->visible && box->enabled && !qobject_cast<QLabel*>(w)) tabOrder.emplace_back(box->tabIndex, w);
    }
    // The sort is stable, so controls with equal tab indexes keep the model's order. Linking each
    // to the one before it then forms the chain; hidden and disabled controls and labels are not
    // in it.
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    // The items are refilled only when their number differs; otherwise just the index is set.
    // ListChosen listens to activated, which Qt sends only for a user's choice, so a redraw starts
    // no check.
    const auto fillList = [](QComboBox* combo, const std::vector<std::string>& items, int index) {
        QSignalBlocker quiet(combo);
        if (combo->count() != static_cast<int>(items.size())) {
            combo->clear();
            for (const std::string& item : items) combo->addItem(ToQ(item));
        }
        combo->setCurrentIndex(index);
    };
    fillList(BandBox, model_.BandItems, model_.BandIndex);
    fillList(ModeBox, model_.ModeItems, model_.ModeIndex);
    setFixedSize(scale.Px(model_.Width - 120), scale.Px(kHeight));
    // Comes last because it reads the window's new width and the places the boxes have just been
    // given.
    PlaceCaptions();
}

void EditLog::PlaceCaptions() {
    // Each word of the exchange row's caption over its own box, measured in the label's own font, and
    // the label as wide as the row so that the last word is not cut.
    Label2->resize(width() - Label2->x(), Label2->height());
    const QFontMetrics metrics(Label2->font());
    std::vector<std::pair<std::string, int>> words;
    // Each word is paired with its distance from the label's left edge: with the label at 10 and
    // the box at 130 that is 120 pixels. A word without a box gets 0.
    for (const auto& [word, box] : model_.CaptionOverBoxes()) {
        const QWidget* under = box ? findChild<QWidget*>(QString::fromLatin1(box)) : nullptr;
        words.emplace_back(word, under ? under->x() - Label2->x() : 0);
    }
    Label2->setText(ToQ(edit_form::CaptionAt(
        words, [&](const std::string& text) { return metrics.horizontalAdvance(ToQ(text)); })));
}

// The model does not follow typing, so whatever judges the entry or works out a selection calls
// this first.
void EditLog::Pull() {
    for (auto& [name, box] : texts_) model_.Box(name)->caption = FromQ(box->text());
    model_.BandIndex = BandBox->currentIndex();
    model_.ModeIndex = ModeBox->currentIndex();
}

void EditLog::ApplyFocus() {
    if (model_.Focus.empty()) return;
    QWidget* w = findChild<QWidget*>(QString::fromStdString(model_.Focus));
    // Cleared at once, even if no such widget is found, so that one request moves the focus only
    // once.
    model_.Focus.clear();
    if (!w) return;
    // The box the focus leaves for the one at fault is not checked on the way: one refusal, one box.
    const bool checking = checking_;
    checking_ = true;
    w->setFocus(Qt::OtherFocusReason);
    // The old value is put back rather than false, because a deferred call may run while another
    // check is still waiting on its message box.
    checking_ = checking;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        const auto [start, length] = model_.GotFocusSelection(edit->objectName().toStdString());
        edit->setSelection(start, length);
    }
}

// The filter only watches: every path hands the event on to QDialog.
bool EditLog::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QDialog::eventFilter(watched, event);
    const std::string name = edit->objectName().toStdString();
    if (event->type() == QEvent::FocusIn) {
        // After the line edit's own handling, which may move the cursor.
        QTimer::singleShot(0, edit, [this, edit, name] {
            // The focus may have moved on before the timer fires. As the timer's context, the box
            // also cancels the call if it is destroyed.
            if (!edit->hasFocus()) return;
            Pull();
            const auto [start, length] = model_.GotFocusSelection(name);
            edit->setSelection(start, length);
        });
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus going to another window (a message box among them) leaves no box.
        if (checking_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible())
            return QDialog::eventFilter(watched, event);
        checking_ = true;
        Pull();
        const bool passed = model_.LostFocus(name, app_.state, app_.platform.prompt);
        Render();
        checking_ = false;
        // Qt is still moving the focus while this event is handled, so the return to the box at
        // fault waits until the event loop runs again.
        if (!passed) QTimer::singleShot(0, this, [this] { ApplyFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Works as the FocusOut branch does, but judges the entry as a whole instead of one named box.
void EditLog::ListChosen() {
    if (checking_) return;
    checking_ = true;
    Pull();
    const bool passed = model_.Judge(app_.state, app_.platform.prompt);
    Render();
    checking_ = false;
    if (!passed) QTimer::singleShot(0, this, [this] { ApplyFocus(); });
}

// Enter presses this default button while the focus is still in a text box, so no FocusOut has
// checked that box; the text is pulled here. No focus change is under way, so on a refusal
// ApplyFocus can run at once.
void EditLog::OK() {
    if (checking_) return;
    checking_ = true;
    Pull();
    const bool closed = model_.OK(app_);
    Render();
    checking_ = false;
    if (closed) return accept();
    ApplyFocus();
}

// A new dialog for each call, so the constructor fills it from the current state. The result of
// exec is not needed: model_.OK has already been given the app.
void QtEditLogDialog::ShowModal(AppContext& app) {
    EditLog dialog(app, parent_);
    dialog.exec();
}

}  // namespace zob
