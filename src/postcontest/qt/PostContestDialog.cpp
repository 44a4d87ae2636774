/*
 * Builds the post-contest window and keeps it in step with the PostContest model, which holds the
 * state and makes the decisions. A change in a box is copied into the model by ReadBoxes(); a
 * button runs a model handler, and Render() then writes the model's fields back to the controls.
 * While Render() fills the controls their change signals fire too, and rendering_ keeps those from
 * reaching the model. RunPostContestDialog() supplies the seams the caller left out, loads the
 * model and opens the window only if the load succeeds.
 */
#include "postcontest/qt/PostContestDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <type_traits>
#include <vector>
#include <utility>

#include "base/qt/QtText.h"
#include "platform/qt/DesignedForm.h"
#include "platform/qt/TwipScale.h"
#include "postcontest/qt/UserInfoWindow.h"

namespace zob {

namespace {

constexpr int kWidth = 4000, kHeight = 8900;  // twips, as the dialog sets them on load

// The text for a QLabel, which breaks its lines at a single "\n": "a\r\nb" becomes "a\nb", and a
// "\n" standing alone stays as it is.
QString Lines(const std::string& s) {
    QString q = ToQ(s);
    q.replace("\r\n", "\n");
    return q;
}

// The editor's caption: one word over each text box ("Prec", "Call", "Ck", "Section"). The caption's
// own blanks place its words only in the font it was written for; here each word starts at its box,
// whatever the font, and none is cut. Without columns it is a plain label.
class ColumnCaption : public QLabel {
  public:
    using QLabel::QLabel;
    // Left edges of the words in the label's own pixels; empty for a plain label.
    void SetColumns(std::vector<int> columns) {
        columns_ = std::move(columns);
        // The text itself has not changed, so QLabel has no reason of its own to repaint.
        update();
    }

  protected:
    // Draws the words one by one, left to right. With more words than columns, or the reverse, the
    // loop stops at the shorter of the two.
    void paintEvent(QPaintEvent* e) override {
        if (columns_.empty()) return QLabel::paintEvent(e);
        QPainter painter(this);
        // Painting by hand bypasses QLabel's own greying, so the colour for a disabled label is
        // picked here.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        // Two or more blanks part the words, and a single blank stays inside one: "My Call  Ck"
        // gives "My Call" and "Ck".
        const QStringList words = text().split(QRegularExpression(" {2,}"), Qt::SkipEmptyParts);
        const QFontMetrics fm(font());
        int x = 0;  // a word wider than its box pushes the next one right, one blank apart
        for (qsizetype i = 0; i < words.size() && i < static_cast<qsizetype>(columns_.size()); ++i) {
            // With columns 0 and 40 and a first word that takes 50 pixels with its blank, the
            // second word starts at 50; had the first taken 30, it would start at 40.
            x = std::max(x, columns_[static_cast<std::size_t>(i)]);
            const QString word = words[i].trimmed();
            painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, word);
            x += fm.horizontalAdvance(word + " ");
        }
    }

  private:
    std::vector<int> columns_;
};

}  // namespace

// Creates the controls first, then connects them, and calls Render() last, since that touches
// nearly every control and needs them to exist. Positions are twips within the parent control, so
// those in a frame count from the frame's corner.
PostContestDialog::PostContestDialog(PostContest& model, QWidget* parent) : QDialog(parent), model_(model) {
    SetUpFormDialog(*this, "PostContest", ToQ(model_.Caption));
    // Render() chooses its scale in the same way, so controls it moves stay in line with those
    // placed only here.
    const TwipScale sc = TwipScale::For(parent ? parent : this);

    Label2 = Named(new QLabel(this), "Label2");
    sc.Place(Label2, 200, 100, 3600, 240);
    Label3 = Named(new QLabel(this), "Label3");
    sc.Place(Label3, 200, 340, 3600, 240);

    FrameContest = Named(new QGroupBox(" (1) Enter Contest Information", this), "FrameContest");
    sc.Place(FrameContest, 200, 600, 3300, 3100);
    // Must stay a ColumnCaption although the member is a plain QLabel pointer: Render() casts it
    // back without a check.
    Label4 = Named(new ColumnCaption("Exchange Sent:", FrameContest), "Label4");
    Label4->setAlignment(Qt::AlignCenter);
    sc.Place(Label4, 480, 250, 1695, 240);
    LabelExchange = Named(new QLabel(FrameContest), "LabelExchange");
    LabelExchange->setAlignment(Qt::AlignCenter);
    sc.Place(LabelExchange, 300, 550, 2000, 255);
    CmdEdit = Named(new QPushButton("Edit", FrameContest), "CmdEdit");
    sc.Place(CmdEdit, 2350, 500, 650, 300);
    // The editor's boxes start hidden and without a place; Render() gives them position, width and
    // text from the model once they are visible.
    for (int k = 0; k < 4; ++k) {
        Text[k] = new QLineEdit(FrameContest);
        Text[k]->setObjectName(QString("Text%1").arg(k + 1));
        Text[k]->hide();
    }
    // No place is given here, because the left edge of both editor buttons comes from the model at
    // each Render().
    CmdEditOK = Named(new QPushButton("OK", FrameContest), "CmdEditOK");
    CmdEditCancel = Named(new QPushButton("Cancel", FrameContest), "CmdEditCancel");
    CheckRST = Named(new QCheckBox("Show RST", FrameContest), "CheckRST");
    sc.Place(CheckRST, 900, 950, 1200, 255);
    const char* labels[6] = {"Class:", "Overlay:", "Band:", "Mode:", "Power:", "Station:"};
    struct ComboPlace {
        QComboBox** combo;
        const char* name;
        int width;
    };
    // The table holds the addresses of the member pointers, so the loop below can create each list
    // and store it in its member.
    const ComboPlace combos[6] = {{&ComboClass, "ComboClass", 2350},   {&ComboOverlay, "ComboOverlay", 1600},
                                  {&ComboBand, "ComboBand", 1000},     {&ComboMode, "ComboMode", 1000},
                                  {&ComboPower, "ComboPower", 1000},   {&ComboStation, "ComboStation", 1600}};
    // Rows are 300 twips apart: the first list stands at 1200 and the sixth at 2700, ending at
    // 2985 inside the frame's 3100. Labels sit 30 lower, to line up with the text in the lists.
    for (int k = 0; k < 6; ++k) {
        LabelContest[k] = new QLabel(labels[k], FrameContest);
        LabelContest[k]->setObjectName(QString("LabelContest%1").arg(k));
        sc.Place(LabelContest[k], 100, 1200 + 300 * k + 30, 780, 240);
        *combos[k].combo = Named(new QComboBox(FrameContest), combos[k].name);
        sc.Place(*combos[k].combo, 900, 1200 + 300 * k, combos[k].width, 285);
    }

    FrameUser = Named(new QGroupBox(" (2) Enter User Information", this), "FrameUser");
    sc.Place(FrameUser, 200, 3900, 3300, 1000);
    CmdUserInfo = Named(new QPushButton("View/Edit User Info", FrameUser), "CmdUserInfo");
    sc.Place(CmdUserInfo, 600, 400, 2100, 375);

    FrameFiles = Named(new QGroupBox(" (3) Choose Files to Make", this), "FrameFiles");
    sc.Place(FrameFiles, 200, 5000, 3300, 2500);
    CheckExactFrequency = Named(new QCheckBox("Show Exact Frequency", FrameFiles), "CheckExactFrequency");
    sc.Place(CheckExactFrequency, 300, 300, 2800, 255);
    CheckElectronicFiles = Named(new QCheckBox("Cabrillo Format Log File", FrameFiles), "CheckElectronicFiles");
    sc.Place(CheckElectronicFiles, 300, 560, 2800, 255);
    // Only the square: its caption is Label5, a separate label whose text and height in the frame
    // the model decides. Clicks on that caption arrive through eventFilter().
    CheckNormalFiles = Named(new QCheckBox(FrameFiles), "CheckNormalFiles");
    sc.Place(CheckNormalFiles, 300, 860, 255, 255);
    Label5 = Named(new QLabel(FrameFiles), "Label5");
    CheckExport = Named(new QCheckBox("ADIF Export File", FrameFiles), "CheckExport");
    sc.Place(CheckExport, 300, 1400, 2800, 255);
    CheckJA = Named(new QCheckBox(" Omit JAs", FrameFiles), "CheckJA");
    sc.Place(CheckJA, 600, 1700, 2000, 255);
    CheckW = Named(new QCheckBox(" Omit W/Ks", FrameFiles), "CheckW");
    sc.Place(CheckW, 600, 1980, 2000, 255);

    CmdOK = Named(new QPushButton("OK", this), "CmdOK");
    CmdOK->setDefault(true);
    sc.Place(CmdOK, 500, 7750, 1200, 375);
    CmdCancel = Named(new QPushButton("Cancel", this), "CmdCancel");
    sc.Place(CmdCancel, 2100, 7750, 1200, 375);
    // The height comes to 8900 - 400 = 8500 twips. The size is fixed because the controls have
    // fixed places and no layout would move them.
    setFixedSize(sc.Px(kWidth), sc.Px(kHeight - 400));

    // This signal also fires when Render() clears and refills a list; ReadBoxes() ignores it then.
    for (QComboBox* c : {ComboClass, ComboOverlay, ComboBand, ComboMode, ComboPower, ComboStation})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ReadBoxes(); });
    // CheckExport is left out because its click has a model handler of its own, connected next.
    for (QCheckBox* c : {CheckRST, CheckExactFrequency, CheckElectronicFiles, CheckNormalFiles, CheckJA, CheckW})
        connect(c, &QCheckBox::toggled, this, [this] { ReadBoxes(); });
    connect(CheckExport, &QCheckBox::toggled, this, [this] {
        // Render() sets this box as well. Without the test, a changed value would run the click
        // handler and call Render() from within itself.
        if (rendering_) return;
        ReadBoxes();
        model_.CheckExport_Click();
        Render();
    });
    // Nothing is read first: choices in the lists and check boxes reached the model when they
    // changed, and the editor's texts are about to be shown from the model.
    connect(CmdEdit, &QPushButton::clicked, this, [this] {
        model_.CmdEdit_Click();
        Render();
    });
    connect(CmdEditOK, &QPushButton::clicked, this, [this] {
        ReadBoxes();
        model_.CmdEditOK_Click();
        Render();
    });
    // The editor's boxes are not read on this path, unlike on OK.
    connect(CmdEditCancel, &QPushButton::clicked, this, [this] {
        model_.CmdEditCancel_Click();
        Render();
    });
    connect(CmdUserInfo, &QPushButton::clicked, this, [this] { model_.CmdUserInfo_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        ReadBoxes();
        model_.CmdOK_Click();
        // The model decides whether OK is complete. If it has not unloaded, the window stays open
        // and shows what the handler changed.
        if (model_.Unloaded()) accept();
        else Render();
    });
    // Goes through reject(), so that the button, Esc and the close box share one path.
    connect(CmdCancel, &QPushButton::clicked, this, &PostContestDialog::reject);
    // A QLabel has no click signal, so its mouse events are watched instead.
    Label5->installEventFilter(this);
    Render();
}

void PostContestDialog::reject() {
    // Esc and the close box are the dialog's Cancel: while the sent-exchange editor has it disabled,
    // they do nothing.
    if (!model_.CmdCancelEnabled) return;
    // The model hears of the cancel before the base class ends exec().
    model_.CmdCancel_Click();
    QDialog::reject();
}

// The lists and boxes of the window beside the model's fields they show.
template <typename F>
void PostContestDialog::ForEachControl(F&& f) {
    // Pointers to members pair each widget with its model field, so reading and rendering cannot
    // drift apart: a new list or check box added here is served by both. The callable meets two
    // kinds of pair and so has to be generic.
    const std::pair<QComboBox*, PostCombo PostContest::*> combos[] = {
        {ComboClass, &PostContest::ComboClass}, {ComboOverlay, &PostContest::ComboOverlay},
        {ComboBand, &PostContest::ComboBand},   {ComboMode, &PostContest::ComboMode},
        {ComboPower, &PostContest::ComboPower}, {ComboStation, &PostContest::ComboStation}};
    const std::pair<QCheckBox*, PostCheck PostContest::*> checks[] = {
        {CheckRST, &PostContest::CheckRST},
        {CheckExactFrequency, &PostContest::CheckExactFrequency},
        {CheckElectronicFiles, &PostContest::CheckElectronicFiles},
        {CheckNormalFiles, &PostContest::CheckNormalFiles},
        {CheckExport, &PostContest::CheckExport},
        {CheckJA, &PostContest::CheckJA},
        {CheckW, &PostContest::CheckW}};
    for (const auto& [w, field] : combos) f(w, model_.*field);
    for (const auto& [w, field] : checks) f(w, model_.*field);
}

// The boxes into the model (the model's click handlers read its own fields).
void PostContestDialog::ReadBoxes() {
    // Without this test Render() would spoil the model: clearing a list and adding its first item
    // moves its index to -1 and then to 0, so a stored choice of 3 would come back as 0.
    if (rendering_) return;
    for (int k = 0; k < 4; ++k) model_.Text[k].text = FromQ(Text[k]->text());
    // The field's type picks the branch at compile time, since the two widget kinds have different
    // calls. A list with nothing chosen gives -1.
    ForEachControl([](auto* w, auto& m) {
        if constexpr (std::is_same_v<std::decay_t<decltype(m)>, PostCombo>)
            m.index = w->currentIndex();
        else
            m.value = w->isChecked() ? 1 : 0;
    });
}

// Writes the model's whole state to the window, whatever has changed, so a handler need not report
// what it touched.
void PostContestDialog::Render() {
    rendering_ = true;
    const TwipScale sc = TwipScale::For(parentWidget() ? parentWidget() : this);
    Label2->setText(ToQ(model_.Label2));
    Label3->setText(ToQ(model_.Label3));
    LabelExchange->setText(ToQ(model_.LabelExchange));
    LabelExchange->setVisible(model_.LabelExchangeVisible);
    CmdEdit->setEnabled(model_.CmdEditEnabled);
    CmdEdit->setVisible(model_.CmdEditVisible);
    // The sent-exchange editor in place of the exchange.
    Label4->setText(ToQ(model_.Label4));
    Label4->setAlignment(model_.Label4LeftAligned ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // The model's own place for the caption; it is replaced below when the words can stand over
    // their boxes.
    sc.Place(Label4, model_.Label4Left, 250, model_.Label4Width, 240);
    // A left-aligned caption of as many words as boxes puts each word over its box.
    std::vector<int> columns;
    // Widens the caption to span the visible boxes. With the label at 480 and 1695 wide, and boxes
    // at 400 and 900, each 400 wide, left becomes 400 and right stays 2175.
    if (model_.Label4LeftAligned) {
        const QStringList words = ToQ(model_.Label4).split(QRegularExpression(" {2,}"), Qt::SkipEmptyParts);
        int left = model_.Label4Left, right = model_.Label4Left + model_.Label4Width;
        for (const PostTextBox& box : model_.Text) {
            if (!box.visible) continue;
            columns.push_back(box.left);
            left = std::min(left, box.left);
            right = std::max(right, box.left + box.width);
        }
        // With unequal counts a word would stand over the wrong box, so the columns are dropped
        // and the caption is drawn as a plain label.
        if (static_cast<qsizetype>(columns.size()) == words.size()) {
            sc.Place(Label4, left, 250, right - left, 240);
            // Both edges are scaled before subtracting, as scaling their difference could round to
            // a neighbouring pixel.
            for (int& c : columns) c = sc.Px(c) - sc.Px(left);
        } else {
            columns.clear();
        }
    }
    // Passed on even when empty, which takes the caption out of column drawing once the editor has
    // closed.
    static_cast<ColumnCaption*>(Label4)->SetColumns(std::move(columns));
    for (int k = 0; k < 4; ++k) {
        const PostTextBox& t = model_.Text[k];
        Text[k]->setVisible(t.visible);
        if (!t.visible) continue;
        Text[k]->setText(ToQ(t.text));
        sc.Place(Text[k], t.left, 700, t.width, 255);
    }
    CmdEditOK->setVisible(model_.Editing);
    CmdEditCancel->setVisible(model_.Editing);
    sc.Place(CmdEditOK, model_.EditButtonsLeft, 450, 650, 255);
    sc.Place(CmdEditCancel, model_.EditButtonsLeft, 800, 650, 255);
    // A negative FocusedText leaves the focus where it is.
    if (model_.Editing && model_.FocusedText >= 0) {
        QLineEdit* t = Text[model_.FocusedText];
        const PostTextBox& m = model_.Text[model_.FocusedText];
        t->setFocus();
        // setText() above has dropped any selection and moved the cursor to the end, so one or the
        // other is set again here, after it.
        if (m.selLength > 0) t->setSelection(m.selStart, m.selLength);
        else t->setCursorPosition(0);
    }
    Label5->setText(Lines(model_.Label5));
    sc.Place(Label5, 600, model_.Label5Top, 2500, 480);
    ForEachControl([](auto* w, const auto& m) {
        if constexpr (std::is_same_v<std::decay_t<decltype(m)>, PostCombo>) {
            // The list is rebuilt each time, and the index can only be set once the items are
            // back.
            w->clear();
            for (const std::string& item : m.items) w->addItem(ToQ(item));
            w->setCurrentIndex(m.index);
            w->setEnabled(m.enabled);
        } else {
            // Only the value 1 shows as checked.
            w->setChecked(m.value == 1);
            w->setEnabled(m.enabled);
            w->setVisible(m.visible);
        }
    });
    for (int k = 0; k < 6; ++k) LabelContest[k]->setEnabled(model_.LabelContestEnabled[k]);
    // The caption is a widget of its own and does not grey with its check box unless told to.
    Label5->setEnabled(model_.CheckNormalFiles.enabled);
    FrameFiles->setVisible(model_.FrameFilesVisible);
    FrameUser->setVisible(model_.FrameUserVisible);
    CmdOK->setEnabled(model_.CmdOKEnabled);
    CmdCancel->setEnabled(model_.CmdCancelEnabled);
    // Outside the frames when they are hidden: the rate-sheet line of a Cabrillo input stays in view.
    if (!model_.FrameFilesVisible) {
        // A child of a hidden frame cannot show, so the label moves to the dialog itself.
        // setParent() hides the widget, hence the show() below. Its height now counts from the
        // dialog: 5000 for the frame's top plus Label5Top.
        Label5->setParent(this);
        sc.Place(Label5, 600, 5000 + model_.Label5Top, 2500, 480);
        Label5->show();
    }
    rendering_ = false;
}

// The caption is part of the check box: a click of the left button on it (pressed and let go over
// it) toggles the box once; a double-click counts as one click, and other buttons do nothing.
bool PostContestDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Label5) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Returning true keeps the event from the label; only a press of the left button arms
            // the click.
            label5Pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return true;
        case QEvent::MouseButtonDblClick:
            // Qt sends press, release, double-click, release. The first release has already
            // toggled the box, so the second must find the flag down.
            label5Pressed_ = false;
            return true;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt delivers the release to the label that took the press even if the pointer has
            // left it, so the position is checked too.
            const bool click = label5Pressed_ && mouse->button() == Qt::LeftButton &&
                               Label5->rect().contains(mouse->position().toPoint());
            label5Pressed_ = false;
            if (click) {
                ReadBoxes();
                model_.Label5_Click();
                Render();
            }
            return true;
        }
        default:
            return QDialog::eventFilter(watched, event);
    }
}

// The locals are declared in order of need: the model refers to the state and the dialog to the
// model, so they are destroyed in the reverse order.
void RunPostContestDialog(ProgramState& s, Prompt& prompt, PostContestSeams seams, QWidget* parent,
                          PostWriters* writers) {
    PostContestState post;
    if (!seams.labelWidth && parent) {
        const QFontMetrics metrics(parent->font());
        const TwipScale sc = TwipScale::For(parent);
        // Measures the text with its " Log File: " prefix in the parent's font and gives the width
        // in twips. Metrics and scale are captured by value.
        seams.labelWidth = [metrics, sc](const std::string& text) {
            return sc.Twips(metrics.horizontalAdvance(ToQ(" Log File: " + text)));
        };
    }
    UserInfoChoice chosen;  // the call chosen at one showing is proposed at the next
    if (!seams.showUserInfo) {
        // Copies saveSettings out of seams before seams is moved into the model below. `chosen` is
        // captured by reference and outlives the model, which ends first.
        seams.showUserInfo = [&s, &prompt, save = seams.saveSettings, parent, &chosen] {
            UserInfo info(s, prompt, save, &chosen);
            UserInfoWindow window(info, parent);
            window.exec();
        };
    }
    PostContest model(s, post, prompt, writers ? *writers : DefaultPostWriters(), std::move(seams));
    // A refused load opens no window.
    if (!model.Form_Load()) return;
    PostContestDialog dialog(model, parent);
    dialog.exec();
}

}  // namespace zob
