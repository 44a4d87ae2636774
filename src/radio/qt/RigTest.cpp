/*
 * Builds a tool window that sends test commands through a RigTestModel and shows the radio link's
 * traffic as text. Button clicks go straight to the model, and text comes back through its
 * onTextChanged and onAppended callbacks, which refill or extend the box. The constructor also
 * sets handlers on the link that feed sent and received bytes to the model's Echo; the destructor
 * clears them, so the link must outlive the window. Showing and hiding the window keep the model's
 * visible flag in step.
 */
#include "radio/qt/RigTest.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>

#include "base/qt/QtText.h"
#include "platform/qt/TwipScale.h"
#include "radio/RadioLink.h"

namespace zob {

RigTest::RigTest(ProgramState& st, const BuildProfile& profile, RadioLink& link, QWidget* parent)
    : QWidget(parent, Qt::Tool), link_(link), model_(st, profile, link) {
    setObjectName("RigTest");
    setWindowTitle("Communications Test");
    const TwipScale scale = TwipScale::For(parent ? parent : this);
    auto button = [&](QWidget* holder, const char* name, const char* caption) {
        auto* b = new QPushButton(caption, holder);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };

    auto* send = new QGroupBox("Send Command", this);
    send->setObjectName("FrameSend");
    scale.Place(send, 120, 60, 3200, 1500);
    ButtonFReq = button(send, "ButtonFReq", "freq?");
    scale.Place(ButtonFReq, 120, 300, 850, 375);
    ButtonMode = button(send, "ButtonMode", "mode?");
    scale.Place(ButtonMode, 1050, 300, 850, 375);
    ButtonIcom = button(send, "ButtonIcom", "IC");
    scale.Place(ButtonIcom, 1980, 300, 850, 375);
    ButtonTX = button(send, "ButtonTX", "TX");
    scale.Place(ButtonTX, 120, 780, 850, 375);
    ButtonRX = button(send, "ButtonRX", "RX");
    scale.Place(ButtonRX, 1050, 780, 850, 375);
    auto* radios = new QButtonGroup(this);
    OptionR1 = new QRadioButton("R1", send);
    OptionR1->setObjectName("OptionR1");
    scale.Place(OptionR1, 1980, 780, 1000, 255);
    OptionR2 = new QRadioButton("R2", send);
    OptionR2->setObjectName("OptionR2");
    scale.Place(OptionR2, 1980, 1080, 1000, 255);
    radios->addButton(OptionR1);
    radios->addButton(OptionR2);

    auto* display = new QGroupBox("Display Format", this);
    display->setObjectName("FrameDisplay");
    scale.Place(display, 3440, 60, 1800, 1500);
    auto* formats = new QButtonGroup(this);
    const char* captions[3] = {"Hexadecimal", "Decimal", "ASCII"};
    // The index is at once the button's id, its place in OptionDisplay and the number given to
    // ChooseDisplay, so the captions must stay in the order of the model's numbers.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], display);
        option->setObjectName(QString("OptionDisplay(%1)").arg(i));
        scale.Place(option, 120, 300 + i * 360, 1600, 255);
        formats->addButton(option, i);
        OptionDisplay[static_cast<std::size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { model_.ChooseDisplay(i); });
    }
    CheckDisplayOn = new QCheckBox("Display Comm Messages", this);
    CheckDisplayOn->setObjectName("CheckDisplayOn");
    scale.Place(CheckDisplayOn, 120, 1680, 3000, 255);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A text with n line breaks makes n + 1 blocks, the last one empty when the text ends in a
    // break, hence the extra block. Past the limit the box drops its oldest lines.
    Text1->setMaximumBlockCount(kRigTestMaxLines + 1);
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    Text1->setFont(fixed);
    scale.Place(Text1, 120, 2040, 5120, 3600);
    ButtonClear = button(this, "ButtonClear", "Clear Msgs");
    scale.Place(ButtonClear, 1500, 5760, 1200, 375);
    ButtonClose = button(this, "ButtonClose", "Close");
    scale.Place(ButtonClose, 2820, 5760, 1200, 375);
    // The width is the text box's right edge, 120 + 5120 = 5240, plus the left margin of 120
    // again.
    setFixedSize(scale.Px(5360), scale.Px(6300));

    connect(ButtonFReq, &QPushButton::clicked, this, [this] { model_.ButtonFReq(); });
    connect(ButtonMode, &QPushButton::clicked, this, [this] { model_.ButtonMode(); });
    connect(ButtonTX, &QPushButton::clicked, this, [this] { model_.ButtonTX(); });
    connect(ButtonRX, &QPushButton::clicked, this, [this] { model_.ButtonRX(); });
    connect(ButtonIcom, &QPushButton::clicked, this, [this] { model_.ButtonIcom(); });
    // The clicked signal comes from the user's clicks but not from setChecked, so Render can set
    // the buttons without writing back to the model.
    connect(OptionR1, &QRadioButton::clicked, this, [this] { model_.OptionR1 = true; });
    connect(OptionR2, &QRadioButton::clicked, this, [this] { model_.OptionR1 = false; });
    connect(CheckDisplayOn, &QCheckBox::clicked, this, [this](bool on) { model_.SetDisplayOn(on); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { model_.ButtonClear(); });
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
    model_.onTextChanged = [this] { ShowText(); };
    model_.onAppended = [this](const std::string& piece) {
        QString text = ToQ(piece);
        text.remove(QLatin1Char('\r'));
        // insertPlainText writes at the cursor and replaces a selection, so the cursor goes to the
        // end first in case the user has clicked or selected something in the box.
        Text1->moveCursor(QTextCursor::End);
        Text1->insertPlainText(text);
        Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
    };
    ButtonIcom->setVisible(model_.HasIcomButton());

    // Commands and replies of both radios, in the order they happen.
    link_.onSent = [this](int, const std::string& command) { model_.Echo(command); };
    link_.onReceived = [this](int, const std::string& bytes) { model_.Echo(bytes); };
}

// Both handlers capture this; left in place, the next command or reply would call into a destroyed
// window.
RigTest::~RigTest() {
    link_.onSent = nullptr;
    link_.onReceived = nullptr;
}

// The model is loaded before Render, which copies its fields into the controls. raise and
// activateWindow matter when the window is already open and show changes nothing.
void RigTest::ShowFromMenu() {
    model_.Load();
    Render();
    show();
    raise();
    activateWindow();
}

void RigTest::Render() {
    OptionR1->setChecked(model_.OptionR1);
    // Qt ignores unchecking the checked button of an exclusive group, so when R2 is chosen it is
    // this line that clears R1.
    OptionR2->setChecked(!model_.OptionR1);
    // The model's number is used directly as an array index and must be 0 to 2.
    OptionDisplay[static_cast<std::size_t>(model_.OptionDisplay)]->setChecked(true);
    CheckDisplayOn->setChecked(model_.CheckDisplayOn);
    ShowText();
}

void RigTest::ShowText() {
    // Line breaks are CR LF in the model; the box wants one break per line.
    QString text = ToQ(model_.Text1());
    text.remove(QLatin1Char('\r'));
    Text1->setPlainText(text);
    Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
}

void RigTest::showEvent(QShowEvent* e) {
    model_.visible = true;
    QWidget::showEvent(e);
}

void RigTest::hideEvent(QHideEvent* e) {
    model_.visible = false;
    QWidget::hideEvent(e);
}

void RigTest::closeEvent(QCloseEvent* e) {
    model_.Close();
    // setChecked sends no clicked signal, so SetDisplayOn does not run here; the model learns of
    // the closing through Close alone.
    CheckDisplayOn->setChecked(false);
    QWidget::closeEvent(e);
}

}  // namespace zob
