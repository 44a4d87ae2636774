// The preferences dialog as a window: its tabs, Enter and Esc, what OK and Cancel take, both builds.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QAbstractItemView>
#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include "support/QuietSetupHooks.h"
#include "preferences/qt/Setup.h"
#include "support/FakeDeviceProbe.h"
#include "support/TestSupport.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

using test::SavePng;

// Holds one preferences dialog and the program around it. The newer and older builds share the
// state, platform, windows and services and differ in the build profile alone, so a test can run
// the same steps on both. Tests change the state first, then call Open, then reach the controls by
// name through Get.
struct Dialog : test::ProgramWindows<> {
    AppContext olderApp{*state, BuildProfile::Older(), platform, windows, services};
    std::unique_ptr<Setup> setup;

    Dialog() {
        // As a first start's settings file leaves them.
        state->settings.Radio1ComPollInterval = state->settings.Radio2ComPollInterval = 1000;
        state->settings.RepeatIntervalCW = state->settings.RepeatIntervalSSB = 1000;
    }

    void Open(bool older = false) {
        // Each call builds a new Setup from the current settings and destroys the one before, so
        // pointers that Get returned for the earlier dialog must not be used afterwards.
        setup = std::make_unique<Setup>(older ? olderApp : app, test::QuietSetupHooks(), &logForm);
        setup->show();
        (void)QTest::qWaitForWindowExposed(setup.get());
    }
    template <class W>
    W* Get(const char* name) {
        // findChild matches the Qt class as well as the object name, so a control asked for under
        // the wrong class counts as not found, and the message names it.
        W* w = setup->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST(SetupWindow, EveryTabShowsItsFramesInBothBuilds) {
    for (bool older : {false, true}) {
        // A new Dialog for each build, so nothing set in one pass reaches the next.
        Dialog d;
        d.Open(older);
        EXPECT_EQ(d.setup->windowTitle(), "Preferences");
        for (int t = 0; t < SetupTabCount; ++t) {
            QTest::mouseClick(d.setup->TabButton(t), Qt::LeftButton);
            for (const std::string& key : d.setup->Model().Keys()) {
                const SetupControl& c = d.setup->Model().Ctl(key);
                // Only controls placed directly on a tab are checked; those inside a frame are
                // shown or hidden along with it.
                if (!c.def.parent.empty()) continue;
                // This works in both directions: a control must be visible on its own tab and
                // hidden on the others.
                EXPECT_EQ(d.setup->Widget(key)->isVisible(), c.def.tab == t) << key << " on tab " << t;
            }
            SavePng(*d.setup, std::string("setup-") + (older ? "127" : "130") + "-tab" + std::to_string(t) + ".png");
        }
        // findChild also finds hidden widgets, so this tests whether the frame was created at all,
        // not whether its tab is in front.
        EXPECT_EQ(d.setup->findChild<QWidget*>("FrameIcomDVK") != nullptr, !older);
    }
}

// Where a control's caption stands: a label the box its wrapped text fills from its top, a check box
// or option its lines beside the indicator, centred; any other control its whole place.
QRect InkOf(const QWidget& w) {
    const QRect g = w.geometry();
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        // An empty rectangle intersects nothing, so a label without text can't count as
        // overlapping.
        if (label->text().isEmpty()) return {};
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        // The height of 10000 leaves room for as many wrapped lines as the text needs at the
        // label's width; the result is cut back to the label's real size below.
        const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, g.width(), 10000), flags, label->text());
        return {g.topLeft(), QSize(std::min(text.width(), g.width()), std::min(text.height(), g.height()))};
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        const auto& box = static_cast<const QAbstractButton&>(w);
        // These captions break only at a newline, so one '\n' means two lines of font height.
        const int h = std::min(g.height(), static_cast<int>(box.text().count('\n') + 1) * box.fontMetrics().height());
        // Centres the lines vertically: in a box 30 high, text 16 high starts 7 below the top.
        return {g.x(), g.y() + (g.height() - h) / 2, std::min(w.sizeHint().width(), g.width()), h};
    }
    return g;
}

// A frame's caption, in the frame's own coordinates.
QRect TitleOf(const QGroupBox& frame) {
    if (frame.title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    // The style places the title according to which parts the frame has, so both the label and the
    // frame must be named. The rectangle returned is relative to the frame, as is the geometry of
    // the controls in it, so the two can be compared directly.
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
}

// What of a caption, or of a drop list's entry, is not seen: its text cut at the right or below;
// empty when it shows whole.
std::string CutCaption(const QWidget& w) {
    // Works out the size the text needs for each kind of control and compares it with the size the
    // control has. A needed height of 0 means that only the width is judged.
    const QRect g = w.geometry();
    QString text;
    QSize need;
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        text = label->text();
        if (text.isEmpty()) return {};
        const QFontMetrics fm = label->fontMetrics();
        // Wrapping breaks between words, so the widest single word sets the least width a wrapped
        // label can have; the height then follows from the label's actual width.
        int widest = 0;
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
        need = {widest, label->wordWrap() ? label->heightForWidth(g.width()) : fm.height()};
    } else if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        const auto& box = static_cast<const QAbstractButton&>(w);
        text = box.text();
        // The size hint includes the indicator and its gap, which the text width alone would miss.
        need = {w.sizeHint().width(), static_cast<int>(text.count('\n') + 1) * box.fontMetrics().height()};
    } else if (auto* list = qobject_cast<const QComboBox*>(&w)) {
        text = list->currentText();
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.currentText = text;
        option.editable = list->isEditable();
        const QSize contents(list->fontMetrics().horizontalAdvance(text), list->fontMetrics().height());
        // The style adds the frame and the drop arrow to the text, so an entry that would run
        // under the arrow counts as cut.
        need = {list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, list).width(), 0};
    } else if (auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        text = frame->title();
        need = {frame->fontMetrics().horizontalAdvance(text), 0};
    } else {
        // Other kinds of control, such as line edits, are not judged and count as whole.
        return {};
    }
    // An exact fit is enough. A caption needing 120 px in a control 100 px wide is returned with
    // both sizes, for the failure message.
    if (need.width() <= g.width() && need.height() <= g.height()) return {};
    return "\"" + text.toStdString() + "\" needs " + std::to_string(need.width()) + "x" +
           std::to_string(need.height()) + " px in " + std::to_string(g.width()) + "x" + std::to_string(g.height());
}

TEST(SetupWindow, EveryCaptionShowsWholeAndNoTwoControlsOfAHolderOverlap) {
    for (bool older : {false, true}) {
        Dialog d;
        d.state->settings.BackUpDrive = "[none]";
        d.Open(older);
        for (int t = 0; t < SetupTabCount; ++t) {
            QTest::mouseClick(d.setup->TabButton(t), Qt::LeftButton);
            std::vector<QWidget*> shown;
            for (const std::string& key : d.setup->Model().Keys()) {
                QWidget* w = d.setup->Widget(key);
                if (!w->isVisible()) continue;
                shown.push_back(w);
                const std::string cut = CutCaption(*w);
                EXPECT_TRUE(cut.empty()) << (older ? "127 " : "130 ") << key << ": " << cut;
                // right() is the last pixel covered, so in a holder 200 wide the limit is 198,
                // which keeps the outermost pixel column, 199, free.
                EXPECT_LE(InkOf(*w).right(), w->parentWidget()->width() - 2) << key << " leaves its holder";
                if (auto* frame = qobject_cast<QGroupBox*>(w->parentWidget())) {
                    EXPECT_FALSE(InkOf(*w).intersects(TitleOf(*frame))) << key << " covers its frame's caption";
                }
            }
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // Starting at i + 1 compares each pair once and never a control with itself.
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    // Geometry is relative to the parent, so only controls with the same parent
                    // can be compared.
                    if (shown[i]->parentWidget() != shown[j]->parentWidget()) continue;
                    EXPECT_FALSE(InkOf(*shown[i]).intersects(InkOf(*shown[j])))
                        << (older ? "127 " : "130 ") << shown[i]->objectName().toStdString() << " and "
                        << shown[j]->objectName().toStdString() << " overlap on tab " << t;
                }
            }
        }
    }
}

TEST(SetupWindow, ATabRoundTripKeepsValuesAndEnterIsOK) {
    Dialog d;
    d.state->settings.BackUpDrive = "[none]";
    d.Open();
    auto* call = d.Get<QLineEdit>("CallBox");
    call->setFocus();
    QTest::keyClicks(call, "n0call");
    QTest::mouseClick(d.setup->TabButton(1), Qt::LeftButton);
    QTest::mouseClick(d.Get<QCheckBox>("CheckSCP"), Qt::LeftButton);
    EXPECT_TRUE(d.Get<QWidget>("OptionSCP2")->isEnabled());
    QTest::mouseClick(d.setup->TabButton(0), Qt::LeftButton);
    // The box keeps the lower-case text across the tab change; upper case appears only in the
    // stored setting.
    EXPECT_EQ(call->text(), "n0call");
    // Return is pressed in the line edit and not on a button, so it has to reach OK through the
    // dialog.
    QTest::keyClick(call, Qt::Key_Return);
    EXPECT_EQ(d.state->settings.YourCall, "N0CALL");
    EXPECT_TRUE(d.state->settings.SCPEnabled);
    EXPECT_EQ(d.services.settingsSaves, 1);
}

TEST(SetupWindow, EscAndAFailedCheckTakeNothing) {
    Dialog d;
    d.state->settings.YourCall = "W1AW";
    d.Open();
    auto* lat = d.Get<QLineEdit>("TextLatitude");
    // Selecting the old text makes the typed digits replace it instead of joining it.
    lat->selectAll();
    // A latitude ends at 90 degrees, so 95 fails the check when OK is clicked.
    QTest::keyClicks(lat, "95");
    d.fake.prompt.Answer(MsgResult::OK);
    QTest::mouseClick(d.Get<QPushButton>("OKButton"), Qt::LeftButton);
    EXPECT_TRUE(d.setup->isVisible());
    ASSERT_FALSE(d.fake.prompt.shown.empty());
    EXPECT_EQ(d.fake.prompt.shown.back().title, "Invalid Latitude");
    SavePng(*d.setup, "setup-130-invalid-latitude.png");
    QTest::keyClick(d.setup.get(), Qt::Key_Escape);
    EXPECT_FALSE(d.setup->isVisible());
    EXPECT_EQ(d.state->settings.YourCall, "W1AW");
    EXPECT_EQ(d.state->settings.StationLatitude, 0);
    EXPECT_EQ(d.services.settingsSaves, 0);

    d.Open();  // each opening starts on General
    EXPECT_EQ(d.setup->Model().SelectedTab(), 0);
    // The rejected 95 went with the first dialog; the new one reads the stored 0 again.
    EXPECT_EQ(d.Get<QLineEdit>("TextLatitude")->text(), "0");
    // The close box is Cancel too.
    QTest::keyClicks(d.Get<QLineEdit>("CallBox"), "/P");
    // A second edit on another tab, so that closing is shown to drop changes beyond those on the
    // tab in front.
    QTest::mouseClick(d.setup->TabButton(5), Qt::LeftButton);
    QTest::mouseClick(d.Get<QCheckBox>("CheckSendF1"), Qt::LeftButton);
    EXPECT_TRUE(d.setup->close());
    EXPECT_EQ(d.state->settings.YourCall, "W1AW");
    EXPECT_FALSE(d.state->settings.SendF1Enabled);
    EXPECT_EQ(d.services.settingsSaves, 0);
}

}  // namespace
}  // namespace zob

namespace zob {
namespace {

TEST(SetupWindow, StationTabsFilledAndTheirBoxesGrey) {
    for (bool older : {false, true}) {
        Dialog d;
        d.state->settings.CWActivated = true;
        // The builds spell port names differently, "Com2" in the older and "Com02" in the newer,
        // and the stored name must match an entry of the list to be selected.
        d.state->settings.CWComport = older ? "Com2" : "Com02";
        d.state->settings.CWPTTActivated = true;
        d.state->settings.Radio1ComPollInterval = 1000;
        d.state->settings.Radio2ComPollInterval = 1000;
        d.state->settings.WinkeyDashDotRatio = "3";
        d.Open(older);
        for (int t : {2, 3, 6, 7}) {
            QTest::mouseClick(d.setup->TabButton(t), Qt::LeftButton);
            SavePng(*d.setup, std::string("setup-") + (older ? "127" : "130") + "-station-tab" + std::to_string(t) + ".png");
        }
        QTest::mouseClick(d.setup->TabButton(2), Qt::LeftButton);
        EXPECT_EQ(d.Get<QComboBox>("ComboCWPort")->currentText(), older ? "Com2" : "Com02");
        QTest::mouseClick(d.setup->TabButton(3), Qt::LeftButton);
        auto* rig = d.Get<QCheckBox>("CheckPTTByRigControl");
        QTest::mouseClick(rig, Qt::LeftButton);
        // With PTT sent by rig control no port is needed, so the port list is greyed.
        EXPECT_FALSE(d.Get<QWidget>("ComboPTTPort")->isEnabled());
        QTest::mouseClick(d.Get<QCheckBox>("CheckCWPTT"), Qt::LeftButton);  // CW On off
        EXPECT_EQ(rig->isEnabled(), older);  // the older build never greys it
    }
}

TEST(SetupWindow, PortListsShowTheirDevicesAndTheDelaysAreSpinBoxes) {
    for (bool older : {false, true}) {
        Dialog d;
        test::TempDir dir;
        d.state->log.AppDir = dir.Path().string();
        test::WriteFileBytes(dir.File("devices.ini"), older ? "[Com]\nCom3=/dev/ttyUSB0\n"
                                                                         : "[Com]\nCom05=/dev/ttyUSB0\n");
        FakeDeviceProbe probe;
        // Three adapters are present: ttyUSB0 is mapped by devices.ini, and no Com name leads to
        // ttyACM0. ttyS1 is left out, so the Com name that leads to it is shown as missing.
        probe.serialPorts = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"};
        // The probe must be in place before Open, which fills the port lists.
        d.platform.devices = &probe;
        d.state->settings.Radio1Delay = 4;
        d.state->settings.CWPTTActivated = true;
        d.Open(older);
        QTest::mouseClick(d.setup->TabButton(3), Qt::LeftButton);
        auto* port = d.Get<QComboBox>("ComboR1Port");
        // The index in the list equals the Com number, so Com3 is item 3 and Com05 item 5.
        const int mapped = older ? 3 : 5;
        EXPECT_EQ(port->itemText(mapped), older ? "Com3" : "Com05");
        // The device path is kept in a data role of its own, apart from the Com name that the
        // entry shows and the settings store.
        EXPECT_EQ(port->itemData(mapped, Qt::UserRole + 1).toString(), "/dev/ttyUSB0");
        EXPECT_EQ(port->itemData(2, Qt::UserRole + 1).toString(), "/dev/ttyS1 (missing)");
        // The adapter no name reaches, below the entries and not to be chosen.
        ASSERT_EQ(port->count(), (older ? 9 : 17) + 1);
        EXPECT_TRUE(port->itemText(port->count() - 1).startsWith("/dev/ttyACM0  no Com name leads here"));
        EXPECT_FALSE(qobject_cast<QStandardItemModel*>(port->model())->item(port->count() - 1)->isEnabled());
        // The list's window has to be open, and its events handled, before it can be pictured.
        port->showPopup();
        QApplication::processEvents();
        SavePng(*port->view()->window(), std::string("setup-") + (older ? "127" : "130") + "-radio1-ports.png");
        port->hidePopup();

        // The CW PTT delay: its arrows step the model's spinner.
        auto* spin = d.Get<QSpinBox>("ScrollR1Delay");
        EXPECT_EQ(spin->value(), 4);
        spin->stepUp();
        EXPECT_EQ(spin->value(), 5);
        EXPECT_EQ(d.Get<QLabel>("LabelR1Delay")->text(), " 5");
        SavePng(*d.setup, std::string("setup-") + (older ? "127" : "130") + "-radio-spin.png");
        // Six steps from 5 would give 11; the spinner stops at its upper limit, 9, and OK stores
        // that value.
        for (int i = 0; i < 6; ++i) spin->stepUp();
        EXPECT_EQ(spin->value(), 9);
        QTest::mouseClick(d.Get<QPushButton>("OKButton"), Qt::LeftButton);
        EXPECT_EQ(d.state->settings.Radio1Delay, 9);
        // The probe is declared after the Dialog and so is destroyed before it; clearing the
        // pointer keeps the platform from pointing at a dead object.
        d.platform.devices = nullptr;
    }
}

// devices.ini is read at every open: a port mapped while the program runs shows its device, and OK
// no longer warns of it.
TEST(SetupWindow, EachOpenReadsDevicesIni) {
    Dialog d;
    test::TempDir dir;
    d.state->log.AppDir = dir.Path().string();
    FakeDeviceProbe probe;
    probe.serialPorts = {"/dev/ttyUSB0"};
    d.platform.devices = &probe;
    // The unmapped pass must come first: both passes share one folder, and the file written in the
    // second stays there.
    for (bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "mapped" : "not mapped");
        if (mapped) test::WriteFileBytes(dir.File("devices.ini"), "[Com]\nCom03=/dev/ttyUSB0\n");
        d.Open();
        QTest::mouseClick(d.setup->TabButton(2), Qt::LeftButton);
        auto* cw = d.Get<QComboBox>("ComboCWPort");
        ASSERT_EQ(cw->itemText(3), "Com03");
        EXPECT_EQ(cw->itemData(3, Qt::UserRole + 1).toString(),
                  mapped ? "/dev/ttyUSB0" : "/dev/ttyS2 (missing)");
        cw->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the signal is sent by hand to make the dialog take the port as chosen.
        emit cw->activated(3);
        if (!mapped) d.fake.prompt.Answer(MsgResult::OK);
        QTest::mouseClick(d.Get<QPushButton>("OKButton"), Qt::LeftButton);
        EXPECT_EQ(d.state->settings.CWComport, "Com03");
        // Put back so that the second pass has to store Com03 itself and can't pass on the value
        // left by the first.
        d.state->settings.CWComport = "[none]";
        // The list of messages grows over both passes. It holds one after the unmapped pass and
        // must still hold one after the mapped pass, which proves that the second OK gave no
        // warning.
        ASSERT_EQ(d.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(d.fake.prompt.shown[0].title, "Port Missing");
    }
    d.platform.devices = nullptr;
}

}  // namespace
}  // namespace zob
