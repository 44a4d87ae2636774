// The multiplier windows on the real main window: painted by the load's stage and the entry box,
// shown without taking the keyboard, hidden by their close boxes; PNGs of each form for a person to
// look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "support/PlainToolWindow.h"
#include "app/MultLoadStage.h"
#include "contests/ContestSetup.h"
#include "entry/EntryBoxFixture.h"
#include "mainwindow/qt/BkgdForm.h"
#include "mainwindow/qt/ChCoForm.h"
#include "mainwindow/qt/LogForm.h"
#include "mainwindow/qt/PartialLogViews.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "state/FixedTables.h"
#include "support/FakeWindows.h"
#include "views/MultViews.h"
#include "views/qt/DisplayListView.h"
#include "views/qt/ViewMult.h"
#include "views/qt/ViewZnCty.h"

namespace zob {
namespace {

struct MultProgram {
    std::unique_ptr<ProgramState> state = MakeProgramState();
    FakePlatform fake;
    Platform platform = fake.Get();
    LogForm logForm{BuildProfile::Current()};
    PlainToolWindow qsoStats{"QSOStats"}, viewlog{"Viewlog"}, viewMac{"ViewMac"}, audio{"Audio"};
    ViewMultModel viewMultModel;
    PaintedWindow mvctyModel{"MVCTY", "MV Counties ", TwipRect{0, 0, 3650, 2660}};
    ZnCtyModel znCtyModel;
    PaintedWindow usveModel{"ViewARRLUSVEMults", "ARRL -- US/VE Mults by Band", TwipRect{0, 0, 4500, 9500}};
    ViewMult viewMult{viewMultModel, &logForm};
    PaintedToolWindow mvcty{mvctyModel, &logForm}, usve{usveModel, &logForm};
    ViewZnCty viewZnCty{znCtyModel, &logForm};
    Partial partial{&logForm};
    BkgdForm bkgdForm{BuildProfile::Current(), &logForm};
    QtContestDialog contestDialog{&logForm};
    LogWindows windows{logForm, viewMult,  qsoStats, viewlog, mvcty,    viewMac,
                       audio,   viewZnCty, partial,  usve,    bkgdForm, contestDialog};
    test::FakeServices services;
    AppContext app{*state, BuildProfile::Current(), platform, windows, services};
    MultViews mult{*state, viewMultModel, mvctyModel, znCtyModel, usveModel, &logForm};
    MultLoadStage stage{mult};
    test::Lines actions;
    test::RecordingStation station{actions, *state};
    PartialLogViews views{*state, partial, mult};

    MultProgram() {
        ProgramState& s = *state;
        FillBandNames(s);
        FillBandModeIndexes(s);
        EXPECT_TRUE(ParseDataText(s, test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat")));
        EXPECT_TRUE(ParseCountryText(s, test::ReadFileBytes(test::FixturePath("refdata/small_cty.dat"))));
        s.ref.MapColorNeeded = 0;
        s.ref.MapColorWorked = 255;
        s.log.LogState = LogInWorkingFile;
        s.log.QSONr = 1;
        s.radio.LogRadio = 1;
        s.radio.CurBand = 3;
        s.calls.WPXPrefixList.assign(1, "");
        services.SetMultWindowStage(&stage);
        logForm.SetApp(&app);
        logForm.SetEntrySeams(station, views);
        ConnectViewItem(viewMult, logForm, "mnuViewMults");
        ConnectCountyWindow(mvcty, logForm);
        ConnectViewItem(viewZnCty, logForm, "mnuViewZnCty");
        ConnectViewItem(usve, logForm, "mnuViewARRLUSVEMults");
        viewMultModel.SetGeometry({2000, 2000, 5560, 2700});
    }
    ~MultProgram() {
        logForm.SetApp(nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{&viewMult, &mvcty, &viewZnCty, &usve, &partial, &logForm})
            w->hide();
    }
    // The contest's window stage of a load, on fresh windows.
    // `worked` marks multipliers after the contest's tables are set up.
    void Load(Int16 contest, bool side = false, const std::function<void(ProgramState&)>& worked = {}) {
        state->contest.ContestType = contest;
        state->contest.InState = side;
        state->contest.ARRLSideWVE = side;
        state->contest.ModeAllowed[2] = true;
        SetupContestOnLoad(*state);
        if (worked) worked(*state);
        viewMultModel.Unload();
        mvctyModel.Unload();
        viewMultModel.SetGeometry({2000, 2000, 5560, 2700});
        services.PaintMultWindows(*state, windows);
    }
    void SavePng(QWidget& w, const std::string& name) {
        QApplication::processEvents();
        w.grab().save(QString::fromStdString((test::TestOutputDir() / name).string()));
    }
    QLineEdit* Call() { return static_cast<QLineEdit*>(logForm.Control("InData0")); }
};

TEST(MultWindow, CloseBoxHidesAndUnticksTheViewItem) {
    MultProgram p;
    p.Load(NAQP);
    ASSERT_TRUE(p.viewMult.isVisible());
    p.logForm.Model().mnuViewMults.checked = true;
    p.viewMult.close();
    EXPECT_FALSE(p.viewMult.isVisible());
    EXPECT_FALSE(p.viewMultModel.Visible());
    EXPECT_FALSE(p.logForm.Model().mnuViewMults.checked);
    // Shown again, it shows the last painting.
    p.viewMult.Show();
    EXPECT_TRUE(p.viewMult.isVisible());
    EXPECT_FALSE(p.viewMultModel.List().Empty());
}

TEST(MultWindow, KeysTypedWhileItRepaintsStayInTheCallField) {
    MultProgram p;
    ProgramState& s = *p.state;
    s.contest.ContestType = CQWW;
    s.contest.ModeAllowed[2] = true;
    p.Load(CQWW);
    p.logForm.Model().Load(s);
    p.logForm.ApplyGeometry();
    p.logForm.Render();
    p.logForm.show();
    p.logForm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.logForm));
    p.viewMult.Show();
    p.Call()->setFocus();
    s.score.CountriesWorked(7, 4) = 1;  // Austria on 40 m CW
    QTest::keyClicks(p.Call(), "oe1a");
    EXPECT_EQ(p.Call()->text(), "OE1A");
    EXPECT_TRUE(p.Call()->hasFocus());
    EXPECT_TRUE(p.viewMult.isVisible());
    EXPECT_FALSE(p.viewMult.isActiveWindow());
    bool countryLine = false;
    for (const TextRun* t : p.viewMultModel.List().Texts()) countryLine |= t->y == 350 && t->text.find("OE") != std::string::npos;
    EXPECT_TRUE(countryLine);
    p.SavePng(p.viewMult, "multwindow-cqww-lines.png");
}

TEST(MultWindow, PngsOfTheMapsGridsAndPages) {
    MultProgram p;
    ProgramState& s = *p.state;
    // NAQP on 20 m CW with a few worked.
    p.Load(NAQP, false, [](ProgramState& s) {
        for (int i : {1, 5, 12, 30, 44, 60, 71}) s.ref.NAQPMults(i, 3) = "Y";
    });
    EXPECT_EQ(p.viewMult.windowTitle(), "NAQP Multipliers on 20m");
    p.SavePng(p.viewMult, "multwindow-naqp-20cw.png");

    auto home = [](ProgramState& s) {
        for (int i : {3, 5, 20, 41}) s.ref.ZOBMults(i, 4) = "Y";
    };
    p.Load(ZOB, true, home);
    p.SavePng(p.viewMult, "multwindow-home-map.png");
    p.mvcty.Show();
    p.SavePng(p.mvcty, "multwindow-mvcty.png");
    p.Load(ZOB, false, home);
    p.SavePng(p.viewMult, "multwindow-home-grid.png");

    p.Load(Sweepstakes, false, [](ProgramState& s) {
        for (int i : {2, 10, 40, 83}) s.ref.SSMults(i, 4) = "Y";
    });
    p.SavePng(p.viewMult, "multwindow-ss-map.png");

    p.Load(NEQP, false, [](ProgramState& s) {
        for (int i : {7, 8, 15, 67}) s.ref.NEQPMults(i, 4) = "Y";
    });
    p.viewMultModel.SetGeometry({2000, 2000, 7000, 2700});
    p.SavePng(p.viewMult, "multwindow-neqp-grid.png");

    s.calls.WPXPrefixList = {""};
    for (int i = 1; i <= 34; ++i) s.calls.WPXPrefixList.push_back((i % 3 ? "K" : "DL") + std::to_string(i));
    s.calls.WPXPrefixCount = 34;
    p.Load(WPX);
    p.viewMult.Show();
    EXPECT_TRUE(p.viewMult.VScroll1()->isVisible());
    EXPECT_EQ(p.viewMult.VScroll1()->maximum(), 34);
    p.SavePng(p.viewMult, "multwindow-wpx-page.png");
    // Moving the scroll bar by hand pages.
    p.viewMult.VScroll1()->setValue(6);
    EXPECT_EQ(p.viewMultModel.List().Texts().front()->text, s.calls.WPXPrefixList[6] + std::string(5 - s.calls.WPXPrefixList[6].size(), ' '));
}

// ---- Zones-and-countries, US/VE and county windows ----

TEST(ZnCtyWindow, TabAndRadioClicksRepaintAndASecondLogKeepsThem) {
    MultProgram p;
    ProgramState& s = *p.state;
    s.radio.Radio1Band = 3;
    s.radio.Radio2Band = 4;
    p.Load(CQWW, false, [](ProgramState& s) {
        s.score.ZonesWorked(15, 3) = 1;
        s.score.CountriesWorked(7, 3) = 1;  // Austria on 20 m CW
    });
    ASSERT_TRUE(p.viewZnCty.isVisible());
    EXPECT_TRUE(p.logForm.Model().mnuViewZnCty.checked);
    EXPECT_EQ(p.znCtyModel.List().Texts().size(), 41u);
    p.SavePng(p.viewZnCty, "zones-zn-r1.png");
    QTest::mouseClick(p.viewZnCty.OptionR2(), Qt::LeftButton);
    EXPECT_FALSE(p.znCtyModel.OptionR1());
    p.SavePng(p.viewZnCty, "zones-zn-r2.png");
    QTabBar* tabs = p.viewZnCty.TabStripZnCty();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    EXPECT_EQ(p.znCtyModel.SelectedTab(), 3);
    EXPECT_EQ(tabs->currentIndex(), 3);
    bool austria = false;
    for (const TextRun* t : p.znCtyModel.List().Texts())
        if (t->text.find("OE") != std::string::npos) austria = t->color == colors::Red;
    EXPECT_TRUE(austria);  // needed on radio 2's 40 m CW
    p.SavePng(p.viewZnCty, "zones-eu-r2.png");
    QTest::mouseClick(p.viewZnCty.OptionR1(), Qt::LeftButton);
    p.SavePng(p.viewZnCty, "zones-eu-r1.png");
    QTest::mouseClick(p.viewZnCty.OptionR2(), Qt::LeftButton);
    // Another CQ WW log in the same run: the window was not unloaded.
    p.Load(CQWW);
    EXPECT_EQ(p.znCtyModel.SelectedTab(), 3);
    EXPECT_FALSE(p.znCtyModel.OptionR1());
    EXPECT_TRUE(p.viewZnCty.OptionR2()->isChecked());
}

TEST(ZnCtyWindow, CloseBoxesHideAndUntick) {
    MultProgram p;
    p.Load(CQWW);
    ASSERT_TRUE(p.viewZnCty.isVisible());
    p.viewZnCty.close();
    EXPECT_FALSE(p.viewZnCty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewZnCty.checked);
    p.Load(ARRLDX, false);
    ASSERT_TRUE(p.usve.isVisible());
    EXPECT_TRUE(p.logForm.Model().mnuViewARRLUSVEMults.checked);
    p.usve.close();
    EXPECT_FALSE(p.usve.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewARRLUSVEMults.checked);
}

TEST(USVEWindow, TheGridAfterAQSO) {
    MultProgram p;
    p.Load(ARRLDX, false, [](ProgramState& s) {
        for (int m : {1, 9, 30, 40, 63}) s.ref.ARRLMults(m, 3) = "Y";
        s.ref.ARRLMults(9, 1) = "Y";
    });
    p.usve.Show();
    EXPECT_EQ(p.usveModel.List().Texts().size(), 64u);
    p.SavePng(p.usve, "usve-grid.png");
}

TEST(CountyWindow, AClickPutsItAwayAndTheMainWindowTakesTheFocus) {
    MultProgram p;
    p.logForm.Model().Load(*p.state);
    p.logForm.Render();
    p.logForm.show();
    p.Load(ZOB, true);
    p.logForm.Model().mnuViewMVCounties.checked = true;
    p.mvcty.Show();
    ASSERT_TRUE(p.mvcty.isVisible());
    p.mvcty.activateWindow();
    p.SavePng(p.mvcty, "county-window.png");
    QTest::mouseClick(p.mvcty.Canvas(), Qt::LeftButton);
    EXPECT_FALSE(p.mvcty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewMVCounties.checked);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p.logForm));
    // A double-click does the same; so does the close box.
    p.mvcty.Show();
    QTest::mouseDClick(p.mvcty.Canvas(), Qt::LeftButton);
    EXPECT_FALSE(p.mvcty.isVisible());
    p.mvcty.Show();
    p.logForm.Model().mnuViewMVCounties.checked = true;
    p.mvcty.close();
    EXPECT_FALSE(p.mvcty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewMVCounties.checked);
}

}  // namespace
}  // namespace zob
