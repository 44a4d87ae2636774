// The multiplier windows on the real main window: painted by the load's stage and the entry box,
// shown without taking the keyboard, hidden by their close boxes; PNGs of each form for a person to
// look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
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
#include "platform/qt/TwipScale.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "settings/SettingsFile.h"
#include "state/FixedTables.h"
#include "support/FakeWindows.h"
#include "views/qt/DisplayListView.h"
#include "views/TextCanvas.h"
#include "views/qt/MultWindows.h"

namespace zob {
namespace {

// The main window and the multiplier windows wired together without the whole program. Member
// order matters: each member refers to ones declared above it, such as windows to the forms and
// app to windows, and they are destroyed in reverse.
struct MultProgram {
    std::unique_ptr<ProgramState> state = MakeProgramState();
    FakePlatform fake;
    Platform platform = fake.Get();
    LogForm logForm{BuildProfile::Current()};
    PlainToolWindow qsoStats{"QSOStats"}, viewlog{"Viewlog"}, viewMac{"ViewMac"}, audio{"Audio"};
    MultWindows mults{*state, &logForm, &logForm};
    Partial partial{&logForm};
    BkgdForm bkgdForm{BuildProfile::Current(), &logForm};
    QtContestDialog contestDialog{&logForm};
    LogWindows windows{logForm, mults.viewMult,  qsoStats, viewlog,    mults.mvcty, viewMac,
                       audio,   mults.viewZnCty, partial,  mults.usve, bkgdForm,    contestDialog};
    test::FakeServices services;
    AppContext app{*state, BuildProfile::Current(), platform, windows, services};
    MultLoadStage stage{mults.mult};
    test::Lines actions;
    test::RecordingStation station{actions, *state};
    PartialLogViews views{*state, partial, mults.mult};

    MultProgram() {
        ProgramState& s = *state;
        FillBandNames(s);
        FillBandModeIndexes(s);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(ParseDataText(s, test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat")));
        EXPECT_TRUE(ParseCountryText(s, test::ReadFileBytes(test::FixturePath("refdata/small_cty.dat"))));
        s.ref.MapColorNeeded = 0;
        s.ref.MapColorWorked = 255;
        // The state is set as if a new log had just been opened, with its first QSO coming up on
        // band index 3.
        s.log.LogState = LogInWorkingFile;
        s.log.QSONr = 1;
        s.radio.LogRadio = 1;
        s.radio.CurBand = 3;
        // Entry 0 is an empty placeholder; prefixes count from 1.
        s.calls.WPXPrefixList.assign(1, "");
        // The stage has to be registered before the first Load(), whose painting goes through the
        // services.
        services.SetMultWindowStage(&stage);
        logForm.SetApp(&app);
        logForm.SetEntrySeams(station, views);
        ConnectMultWindows(mults, logForm);
        mults.viewMultModel.SetGeometry({2000, 2000, 5560, 2700});
    }
    // The form is declared before app and so outlives it; it must let go of the pointer first. The
    // windows are then hidden while everything they refer to still exists.
    ~MultProgram() {
        logForm.SetApp(nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{&mults.viewMult, &mults.mvcty, &mults.viewZnCty,
                                                          &mults.usve, &partial, &logForm})
            w->hide();
    }
    // The contest's window stage of a load, on fresh windows.
    // `worked` marks multipliers after the contest's tables are set up.
    void Load(Int16 contest, bool side = false, const std::function<void(ProgramState&)>& worked = {}) {
        state->contest.ContestType = contest;
        // The side is written to both flags, so a test need not know which of them its contest
        // reads.
        state->contest.InState = side;
        state->contest.ARRLSideWVE = side;
        state->contest.ModeAllowed[2] = true;
        SetupContestOnLoad(*state);
        if (worked) worked(*state);
        // Only these two windows are unloaded. The zones-and-countries window keeps its tab and
        // radio from one Load() to the next, and a test below relies on that.
        mults.viewMultModel.Unload();
        mults.mvctyModel.Unload();
        // The size is set back on each load, so a test that wants another one must set it after
        // Load().
        mults.viewMultModel.SetGeometry({2000, 2000, 5560, 2700});
        services.PaintMultWindows(*state, windows);
    }
    void SavePng(QWidget& w, const std::string& name) {
        // Pending layout and paint events are worked off first, so that the picture shows the
        // latest state.
        QApplication::processEvents();
        w.grab().save(QString::fromStdString((test::TestOutputDir() / name).string()));
    }
    QLineEdit* Call() { return static_cast<QLineEdit*>(logForm.Control("InData0")); }
};

TEST(MultWindow, CloseBoxHidesAndUnticksTheViewItem) {
    MultProgram p;
    p.Load(NAQP);
    ASSERT_TRUE(p.mults.viewMult.isVisible());
    // The tick is set by hand, so that the close box surely has one to take off.
    p.logForm.Model().mnuViewMults.checked = true;
    p.mults.viewMult.close();
    EXPECT_FALSE(p.mults.viewMult.isVisible());
    EXPECT_FALSE(p.mults.viewMultModel.Visible());
    EXPECT_FALSE(p.logForm.Model().mnuViewMults.checked);
    // Shown again, it shows the last painting.
    p.mults.viewMult.Show();
    EXPECT_TRUE(p.mults.viewMult.isVisible());
    // Nothing was repainted in between: closing hides the window but keeps its display list.
    EXPECT_FALSE(p.mults.viewMultModel.List().Empty());
}

TEST(MultWindow, KeysTypedWhileItRepaintsStayInTheCallField) {
    MultProgram p;
    ProgramState& s = *p.state;
    s.contest.ContestType = CQWW;
    s.contest.ModeAllowed[2] = true;
    p.Load(CQWW);
    // The form is filled, placed and drawn from the state before it is shown, which the program's
    // own start would otherwise do.
    p.logForm.Model().Load(s);
    p.logForm.ApplyGeometry();
    p.logForm.Render();
    p.logForm.show();
    p.logForm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.logForm));
    // Shown while the main window is active and before the keys are typed: it must come up without
    // taking the activation, or the keys would miss the call field.
    p.mults.viewMult.Show();
    p.Call()->setFocus();
    // Marked before the call is typed, so that the repaint set off by the keys already finds it.
    s.score.CountriesWorked(7, 4) = 1;  // Austria on 40 m CW
    QTest::keyClicks(p.Call(), "oe1a");
    EXPECT_EQ(p.Call()->text(), "OE1A");
    EXPECT_TRUE(p.Call()->hasFocus());
    EXPECT_TRUE(p.mults.viewMult.isVisible());
    EXPECT_FALSE(p.mults.viewMult.isActiveWindow());
    bool countryLine = false;
    // The window's text is checked through its display list: the country line is the one at height
    // 350, the name line the one at 550.
    for (const TextRun* t : p.mults.viewMultModel.List().Texts()) countryLine |= t->y == 350 && t->text.find("OE") != std::string::npos;
    EXPECT_TRUE(countryLine);
    p.SavePng(p.mults.viewMult, "multwindow-cqww-lines.png");
    // The longest name of today's cty.dat stands whole, apart from the heading under "Hdg:".
    s.ref.Countries[7].Name = "United States of America";
    // Changing the table repaints nothing by itself. Deleting the last letter and typing it again
    // makes the entry box look the call up once more.
    QTest::keyClick(p.Call(), Qt::Key_Backspace);
    QTest::keyClicks(p.Call(), "a");
    bool longName = false;
    for (const TextRun* t : p.mults.viewMultModel.List().Texts())
        longName |= t->y == 550 && t->text.starts_with("Name: United States of America  Hdg: ");
    EXPECT_TRUE(longName);
    p.SavePng(p.mults.viewMult, "multwindow-cqww-long-name.png");
}

TEST(MultWindow, PngsOfTheMapsGridsAndPages) {
    MultProgram p;
    ProgramState& s = *p.state;
    // NAQP on 20 m CW with a few worked.
    p.Load(NAQP, false, [](ProgramState& s) {
        for (int i : {1, 5, 12, 30, 44, 60, 71}) s.ref.NAQPMults(i, 3) = "Y";
    });
    EXPECT_EQ(p.mults.viewMult.windowTitle(), "NAQP Multipliers on 20m");
    p.SavePng(p.mults.viewMult, "multwindow-naqp-20cw.png");

    auto home = [](ProgramState& s) {
        for (int i : {3, 5, 20, 41}) s.ref.ZOBMults(i, 4) = "Y";
    };
    // The same contest and the same marks are painted twice, once for each side: the first load
    // gives the map, the second the grid.
    p.Load(ZOB, true, home);
    p.SavePng(p.mults.viewMult, "multwindow-home-map.png");
    p.mults.mvcty.Show();
    p.SavePng(p.mults.mvcty, "multwindow-mvcty.png");
    p.Load(ZOB, false, home);
    p.SavePng(p.mults.viewMult, "multwindow-home-grid.png");

    p.Load(Sweepstakes, false, [](ProgramState& s) {
        for (int i : {2, 10, 40, 83}) s.ref.SSMults(i, 4) = "Y";
        s.ref.SSMults(84, 4) = "Y";  // NS, beside NB and PE
    });
    p.SavePng(p.mults.viewMult, "multwindow-ss-map.png");

    p.Load(NEQP, false, [](ProgramState& s) {
        for (int i : {7, 8, 15, 67}) s.ref.NEQPMults(i, 4) = "Y";
    });
    // Widened after Load(), which has just set the width back to 5560.
    p.mults.viewMultModel.SetGeometry({2000, 2000, 7000, 2700});
    p.SavePng(p.mults.viewMult, "multwindow-neqp-grid.png");

    // The list is built as the program keeps it: the empty entry 0, then 34 prefixes that begin
    // K1, K2, DL3, K4. The count leaves the placeholder out, and the scroll bar's maximum equals
    // it.
    s.calls.WPXPrefixList = {""};
    for (int i = 1; i <= 34; ++i) s.calls.WPXPrefixList.push_back((i % 3 ? "K" : "DL") + std::to_string(i));
    s.calls.WPXPrefixCount = 34;
    p.Load(WPX);
    p.mults.viewMult.Show();
    EXPECT_TRUE(p.mults.viewMult.VScroll1()->isVisible());
    EXPECT_EQ(p.mults.viewMult.VScroll1()->maximum(), 34);
    p.SavePng(p.mults.viewMult, "multwindow-wpx-page.png");
    // Moving the scroll bar by hand pages.
    p.mults.viewMult.VScroll1()->setValue(6);
    ASSERT_FALSE(p.mults.viewMultModel.List().Texts().empty());
    EXPECT_EQ(p.mults.viewMultModel.List().Texts().front()->text, s.calls.WPXPrefixList[6] + std::string(5 - s.calls.WPXPrefixList[6].size(), ' '));
}

// At the place and size the delivered settings of either build give it, the New England counties
// window shows every column of its grid: the right end of each county's text lies inside the window.
TEST(MultWindow, NewEnglandCountiesFitTheDeliveredSize) {
    // Each build gets a program of its own, so no setting of the first can reach the second. The
    // trace names the settings file when a check fails.
    for (const BuildProfile* build : {&BuildProfile::Current(), &BuildProfile::Older()}) {
        SCOPED_TRACE(build->SettingsFileName);
        MultProgram p;
        std::vector<std::string> problems;
        ReadSettingsText(*p.state,
                         test::ReadFileBytes(std::string(ZOB_DATA_DIR) + "/" + build->SettingsFileName), "",
                         *build, problems);
        p.Load(NEQP, false, [](ProgramState& s) {
            for (int i : {7, 21, 63, 67}) s.ref.NEQPMults(i, 4) = "Y";
        });
        const WindowInformation& w = p.state->settings.WindowInfo(NEQP, ViewMultWindow);
        // The place and size from the settings file go in only now, because Load() has put its own
        // fixed size there.
        p.mults.viewMultModel.SetGeometry({w.Left, w.Top, w.Width, w.Height});
        QApplication::processEvents();
        ViewMult& v = p.mults.viewMult;
        ASSERT_EQ(v.windowTitle(), "New England Counties");
        const auto texts = p.mults.viewMultModel.List().Texts();
        // The grid has 67 county texts, and four further texts stand beside them.
        ASSERT_EQ(texts.size(), 67u + 4u);
        // Positions in the display list are in twips while text widths come in pixels, so the
        // positions are converted with the canvas's own scale before the two are added.
        const TwipScale scale = TwipScale::For(v.Canvas());
        int rightmost = 0;
        for (const TextRun* t : texts) {
            // The font is made for the canvas's resolution; metrics for another one would give
            // widths that do not match the painted text.
            const QFontMetrics metrics(DisplayListView::ToQFont(t->font, v.Canvas()->logicalDpiX()));
            // Trailing blanks are cut off first: padding that runs past the edge hides nothing. A
            // text that starts at pixel 300 and is 60 wide then ends at 360, and the largest such
            // end must not exceed the canvas's width.
            std::string shown = t->text;
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            rightmost = std::max(rightmost,
                                 scale.Px(t->x) + metrics.horizontalAdvance(QString::fromStdString(shown)));
        }
        EXPECT_LE(rightmost, v.Canvas()->width());
        // The height is checked as well: the canvas must be taller than ten rows of the grid.
        EXPECT_GT(v.Canvas()->height(), scale.Px(10 * kCellHeight));
        p.SavePng(v, build == &BuildProfile::Current() ? "multwindow-neqp-delivered.png"
                                                       : "multwindow-neqp-delivered-older.png");
    }
}

// ---- Zones-and-countries, US/VE and county windows ----

TEST(ZnCtyWindow, TabAndRadioClicksRepaintAndASecondLogKeepsThem) {
    MultProgram p;
    ProgramState& s = *p.state;
    // The radios stand on different bands, and Austria is worked on radio 1's band only. The same
    // country is therefore done for one radio and needed for the other, which makes the effect of
    // the radio button visible.
    s.radio.Radio1Band = 3;
    s.radio.Radio2Band = 4;
    p.Load(CQWW, false, [](ProgramState& s) {
        s.score.ZonesWorked(15, 3) = 1;
        s.score.CountriesWorked(7, 3) = 1;  // Austria on 20 m CW
    });
    ASSERT_TRUE(p.mults.viewZnCty.isVisible());
    EXPECT_TRUE(p.logForm.Model().mnuViewZnCty.checked);
    EXPECT_EQ(p.mults.znCtyModel.List().Texts().size(), 41u);
    p.SavePng(p.mults.viewZnCty, "zones-zn-r1.png");
    QTest::mouseClick(p.mults.viewZnCty.OptionR2(), Qt::LeftButton);
    EXPECT_FALSE(p.mults.znCtyModel.OptionR1());
    p.SavePng(p.mults.viewZnCty, "zones-zn-r2.png");
    QTabBar* tabs = p.mults.viewZnCty.TabStripZnCty();
    // A real click in the middle of the tab goes through the tab bar's own handling, so both the
    // model and the bar must follow it.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    EXPECT_EQ(p.mults.znCtyModel.SelectedTab(), 3);
    EXPECT_EQ(tabs->currentIndex(), 3);
    bool austria = false;
    // Red marks a country that is still needed. If the country were missing from the page, the
    // flag would stay false and the check would fail.
    for (const TextRun* t : p.mults.znCtyModel.List().Texts())
        if (t->text.find("OE") != std::string::npos) austria = t->color == colors::Red;
    EXPECT_TRUE(austria);  // needed on radio 2's 40 m CW
    p.SavePng(p.mults.viewZnCty, "zones-eu-r2.png");
    QTest::mouseClick(p.mults.viewZnCty.OptionR1(), Qt::LeftButton);
    p.SavePng(p.mults.viewZnCty, "zones-eu-r1.png");
    QTest::mouseClick(p.mults.viewZnCty.OptionR2(), Qt::LeftButton);
    // Another CQ WW log in the same run: the window was not unloaded.
    p.Load(CQWW);
    EXPECT_EQ(p.mults.znCtyModel.SelectedTab(), 3);
    EXPECT_FALSE(p.mults.znCtyModel.OptionR1());
    EXPECT_TRUE(p.mults.viewZnCty.OptionR2()->isChecked());
}

TEST(ZnCtyWindow, CloseBoxesHideAndUntick) {
    MultProgram p;
    p.Load(CQWW);
    ASSERT_TRUE(p.mults.viewZnCty.isVisible());
    p.mults.viewZnCty.close();
    EXPECT_FALSE(p.mults.viewZnCty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewZnCty.checked);
    // The second load changes the contest, which brings up the US/VE window and ticks its View
    // item without any help from the test.
    p.Load(ARRLDX, false);
    ASSERT_TRUE(p.mults.usve.isVisible());
    EXPECT_TRUE(p.logForm.Model().mnuViewARRLUSVEMults.checked);
    p.mults.usve.close();
    EXPECT_FALSE(p.mults.usve.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewARRLUSVEMults.checked);
}

TEST(USVEWindow, TheGridAfterAQSO) {
    MultProgram p;
    p.Load(ARRLDX, false, [](ProgramState& s) {
        // The marks reach from the first multiplier to the last, 63. Number 9 is also marked in
        // column 1, so one multiplier is worked in two columns.
        for (int m : {1, 9, 30, 40, 63}) s.ref.ARRLMults(m, 3) = "Y";
        s.ref.ARRLMults(9, 1) = "Y";
    });
    p.mults.usve.Show();
    EXPECT_EQ(p.mults.usveModel.List().Texts().size(), 64u);
    p.SavePng(p.mults.usve, "usve-grid.png");
}

TEST(CountyWindow, AClickPutsItAwayAndTheMainWindowTakesTheFocus) {
    MultProgram p;
    // The main window is filled and shown first, because it has to be there to take the activation
    // when the county window goes away.
    p.logForm.Model().Load(*p.state);
    p.logForm.Render();
    p.logForm.show();
    p.Load(ZOB, true);
    p.logForm.Model().mnuViewMVCounties.checked = true;
    p.mults.mvcty.Show();
    ASSERT_TRUE(p.mults.mvcty.isVisible());
    p.mults.mvcty.activateWindow();
    p.SavePng(p.mults.mvcty, "county-window.png");
    QTest::mouseClick(p.mults.mvcty.Canvas(), Qt::LeftButton);
    EXPECT_FALSE(p.mults.mvcty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewMVCounties.checked);
    // The window system hands over the activation in its own time, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p.logForm));
    // A double-click does the same; so does the close box.
    p.mults.mvcty.Show();
    // QTest sends a press and a release before the double-click itself, so the later events may
    // find the window already hidden.
    QTest::mouseDClick(p.mults.mvcty.Canvas(), Qt::LeftButton);
    EXPECT_FALSE(p.mults.mvcty.isVisible());
    p.mults.mvcty.Show();
    // The first click took the tick off. It is set again so that the last check really tests the
    // close box.
    p.logForm.Model().mnuViewMVCounties.checked = true;
    p.mults.mvcty.close();
    EXPECT_FALSE(p.mults.mvcty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewMVCounties.checked);
}

}  // namespace
}  // namespace zob
