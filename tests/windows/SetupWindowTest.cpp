// The preferences dialog as a window: its tabs, Enter and Esc, what OK and Cancel take, both builds.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "preferences/qt/Setup.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

using test::SavePng;

struct Dialog : test::ProgramWindows<> {
    AppContext olderApp{*state, BuildProfile::Older(), platform, windows, services};
    std::unique_ptr<Setup> setup;

    Dialog() {
        // As a first start's settings file leaves them.
        state->settings.Radio1ComPollInterval = state->settings.Radio2ComPollInterval = 1000;
        state->settings.RepeatIntervalCW = state->settings.RepeatIntervalSSB = 1000;
    }

    void Open(bool older = false) {
        setup = std::make_unique<Setup>(older ? olderApp : app, &logForm);
        setup->show();
        QTest::qWaitForWindowExposed(setup.get());
    }
    template <class W>
    W* Get(const char* name) {
        W* w = setup->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST(SetupWindow, EveryTabShowsItsFramesInBothBuilds) {
    for (bool older : {false, true}) {
        Dialog d;
        d.Open(older);
        EXPECT_EQ(d.setup->windowTitle(), "Preferences");
        for (int t = 0; t < SetupTabCount; ++t) {
            QTest::mouseClick(d.setup->TabButton(t), Qt::LeftButton);
            for (const std::string& key : d.setup->Model().Keys()) {
                const SetupControl& c = d.setup->Model().Ctl(key);
                if (!c.def.parent.empty()) continue;
                EXPECT_EQ(d.setup->Widget(key)->isVisible(), c.def.tab == t) << key << " on tab " << t;
            }
            SavePng(*d.setup, std::string("setup-") + (older ? "127" : "130") + "-tab" + std::to_string(t) + ".png");
        }
        EXPECT_EQ(d.setup->findChild<QWidget*>("FrameIcomDVK") != nullptr, !older);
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
    EXPECT_EQ(call->text(), "n0call");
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
    lat->selectAll();
    QTest::keyClicks(lat, "95");
    d.fake.prompt.Answer(MsgResult::OK);
    QTest::mouseClick(d.Get<QPushButton>("OKButton"), Qt::LeftButton);
    EXPECT_TRUE(d.setup->isVisible());
    EXPECT_EQ(d.fake.prompt.shown.back().title, "Invalid Latitude");
    SavePng(*d.setup, "setup-130-invalid-latitude.png");
    QTest::keyClick(d.setup.get(), Qt::Key_Escape);
    EXPECT_FALSE(d.setup->isVisible());
    EXPECT_EQ(d.state->settings.YourCall, "W1AW");
    EXPECT_EQ(d.state->settings.StationLatitude, 0);
    EXPECT_EQ(d.services.settingsSaves, 0);

    d.Open();  // each opening starts on General
    EXPECT_EQ(d.setup->Model().SelectedTab(), 0);
    EXPECT_EQ(d.Get<QLineEdit>("TextLatitude")->text(), "0");
}

}  // namespace
}  // namespace zob

namespace zob {
namespace {

TEST(SetupWindow, StationTabsFilledAndTheirBoxesGrey) {
    for (bool older : {false, true}) {
        Dialog d;
        d.state->settings.CWActivated = true;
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
        EXPECT_FALSE(d.Get<QWidget>("ComboPTTPort")->isEnabled());
        QTest::mouseClick(d.Get<QCheckBox>("CheckCWPTT"), Qt::LeftButton);  // CW On off
        EXPECT_EQ(rig->isEnabled(), older);  // the older build never greys it
    }
}

}  // namespace
}  // namespace zob
