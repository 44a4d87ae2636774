// The entry box of the real main window driven with key clicks, as the operator types: characters in
// capitals, the key map's Ctrl and Alt keys claimed from the line edits, function keys replaced by
// the neutral key, the partial-check window following the call field, and PNGs of what it shows.
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "support/PlainToolWindow.h"
#include "windows/CaretX.h"
#include "support/QuietSetupHooks.h"
#include "logfile/CallCodeSum.h"
#include "logfile/ContestCodes.h"
#include "contests/ContestFaces.h"
#include "contests/ContestSetup.h"
#include "state/FixedTables.h"
#include "logfile/LogFile.h"
#include "entry/CallHints.h"
#include "entry/EntryBoxFixture.h"
#include "refdata/CountryFile.h"
#include "refdata/SCPList.h"
#include "refdata/WorkedCalls.h"
#include "mainwindow/qt/BkgdForm.h"
#include "mainwindow/qt/ChCoForm.h"
#include "mainwindow/qt/EntryBox.h"
#include "mainwindow/qt/LogForm.h"
#include "support/FakeWindows.h"
#include "mainwindow/qt/PartialLogViews.h"
#include "preferences/qt/Setup.h"
#include "platform/qt/TwipScale.h"

namespace zob {
namespace {

// The main window with a CQ WW log open on 20 m CW, a few QSOs, a small master.scp and the real
// partial-check window; sending and radio commands go to a recorder.
struct Window {
    std::unique_ptr<ProgramState> state = MakeProgramState();
    FakePlatform fake;
    Platform platform = fake.Get();
    LogForm logForm{BuildProfile::Current()};
    PlainToolWindow viewMult{"ViewMult"}, qsoStats{"QSOStats"}, viewlog{"Viewlog"}, mvcty{"MVCTY"},
        viewMac{"ViewMac"}, audio{"Audio"}, viewZnCty{"ViewZnCty"}, usve{"ViewARRLUSVEMults"};
    Partial partial{&logForm};
    BkgdForm bkgdForm{BuildProfile::Current(), &logForm};
    QtContestDialog contestDialog{&logForm};
    LogWindows windows{logForm, viewMult,  qsoStats, viewlog, mvcty,    viewMac,
                       audio,   viewZnCty, partial,  usve,    bkgdForm, contestDialog};
    test::FakeServices services;
    AppContext app{*state, BuildProfile::Current(), platform, windows, services};
    test::Lines actions;
    test::RecordingStation station{actions, *state};
    ViewMultModel viewMultModel;
    PaintedWindow mvctyModel{"MVCTY", "MV Counties "}, usveModel{"ViewARRLUSVEMults", ""};
    ZnCtyModel znCtyModel;
    MultViews mult{*state, viewMultModel, mvctyModel, znCtyModel, usveModel, &logForm};
    PartialLogViews views{*state, partial, mult};

    Window() {
        ProgramState& s = *state;
        FillBandNames(s);
        s.log.LogState = LogInWorkingFile;
        s.log.QSONr = 1;
        s.contest.ContestType = CQWW;
        s.contest.ModeAllowed[2] = true;
        s.radio.LogRadio = 1;
        s.radio.CurBand = 3;
        s.radio.Radio2Band = 4;
        s.settings.SCPEnabled = true;
        s.settings.SCPSelection = "ALL";
        s.settings.CWActivated = true;
        s.ref.InstaMatchUseCurrentLog = true;
        ParseSCPText(s, "DL1ABC\nDL1ABD\nK1ABC\nOH2ABC\nVE3ABC\nW1ABC\n");
        // The country lines take a US call's zone from its call area once the call has a country.
        EXPECT_TRUE(ParseCountryText(s, test::ReadFileBytes(test::FixturePath("refdata/small_cty.dat"))));
        Log("DL1ABC", 3, 14);
        Log("K1ABC", 4, 5);
        Log("OK1ABC", 2, 15);
        logForm.SetApp(&app);
        logForm.SetEntrySeams(station, views);
        ConnectPartialWindow(partial, logForm, s);
        logForm.Model().Load(s);
        logForm.ApplyGeometry();
        logForm.Render();
        logForm.show();
        logForm.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&logForm));
        Call()->setFocus();
    }
    ~Window() {
        logForm.SetApp(nullptr);
        partial.hide();
        logForm.hide();
    }
    void Log(const std::string& call, Int16 bm, Int16 zone) {
        ProgramState& s = *state;
        const int n = s.log.QSONr++;
        s.log.NewFormat = true;
        s.log.Log60[n].Call = call;
        s.log.Log60[n].BandModeIndex = bm;
        s.log.Log60[n].HisNr = zone;
        s.log.Log60[n].MyNr = static_cast<Int16>(n);
        s.calls.CallText[n] = call;
        s.calls.CallSum[n] = CallCodeSum(call);
        Int16 at = 0;
        FindOrInsertWorkedCall(s.calls, WorkedCallKey(call, bm), 0, at);
    }
    QLineEdit* Call() { return static_cast<QLineEdit*>(logForm.Control("InData0")); }
    QLineEdit* Exchange() { return static_cast<QLineEdit*>(logForm.Control("InData1")); }
    QString Label(const char* name) { return static_cast<QLabel*>(logForm.Control(name))->text(); }
    void SavePng(const std::string& name) {
        QApplication::processEvents();
        const QPixmap main = logForm.grab();
        const QPixmap side = partial.isVisible() ? partial.grab() : QPixmap();
        QPixmap both(main.width() + side.width() + 8, std::max(main.height(), side.height()));
        both.fill(Qt::darkGray);
        QPainter p(&both);
        p.drawPixmap(0, 0, main);
        if (!side.isNull()) p.drawPixmap(main.width() + 8, 0, side);
        p.end();
        both.save(QString::fromStdString((test::TestOutputDir() / name).string()));
    }
};

TEST(EntryBoxWindow, TypedCallsInCapitalsWithPartialMatchesAndHints) {
    Window w;
    ASSERT_FALSE(w.logForm.Action("mnuviewCheckPartial")->isChecked());
    QTest::keyClicks(w.Call(), "k1ab");
    EXPECT_EQ(w.Call()->text(), "K1AB");
    // The partial-check window follows the call field without taking the focus; its View item is
    // ticked as it comes up.
    ASSERT_TRUE(w.partial.isVisible());
    EXPECT_TRUE(w.logForm.Action("mnuviewCheckPartial")->isChecked());
    EXPECT_TRUE(w.Call()->hasFocus());
    EXPECT_EQ(w.partial.MatchLabel(0)->text(), "K1ABC");
    EXPECT_EQ(w.partial.MatchLabel(1)->text(), "OK1ABC");
    EXPECT_EQ(w.partial.SCPLabel(0)->text(), "K1ABC");
    EXPECT_EQ(w.partial.Model().lblSCP[0].foreColor, kPartialBlue);
    EXPECT_EQ(w.Label("CallMatchLabel2"), "Other bands: K1ABC ");
    // CQ WW: the zone guess of the call area.
    EXPECT_EQ(w.Exchange()->text(), " 05");
    QTest::keyClick(w.Call(), Qt::Key_C);
    w.SavePng("entrybox-partial-matches.png");
    QTest::keyClick(w.Call(), Qt::Key_Backspace);
    EXPECT_EQ(w.Call()->text(), "K1AB");
    // A click on a result puts it into the call field.
    QTest::mouseClick(w.partial.SCPLabel(0), Qt::LeftButton);
    EXPECT_EQ(w.Call()->text(), "K1ABC");
}

// A ten-character call shows whole in the call box of every contest's layout: the line edit scrolls none
// of it away, with the caret at the end as typed, after Home and after End again.
TEST(EntryBoxWindow, ATenCharacterCallShowsWholeInEveryContestsLayout) {
    Window w;
    QLineEdit* box = w.Call();
    for (const ContestFace& face : ContestFaceTable()) {
        w.state->contest.ContestType = face.ContestType;
        w.logForm.Model().Load(*w.state);
        w.logForm.Render();
        for (const char* call : {"vk100anzac", "vp2v/w1abc", "ea8/on4abc"}) {
            SCOPED_TRACE(std::string(face.LoadName) + ": " + call);
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, call);
            ASSERT_EQ(box->text(), QString(call).toUpper());
            const int typedEnd = test::CaretX(box);
            QTest::keyClick(box, Qt::Key_Home);
            const int start = test::CaretX(box);
            QTest::keyClick(box, Qt::Key_End);
            const int end = test::CaretX(box);
            const int wide = QFontMetrics(box->font()).horizontalAdvance(box->text());
            EXPECT_EQ(typedEnd, end);
            EXPECT_NEAR(end - start, wide, 1) << "scrolled: the call is not shown whole";
            EXPECT_GE(start, 0);
            EXPECT_LT(end, box->width());
            if (face.ContestType == GenericLog && std::string(call) == "vk100anzac") w.SavePng("entrybox-ten-character-call.png");
        }
    }
    box->clear();
}

// The longest exchange each contest takes shows whole in its exchange box, in the layout the contest
// gets at a start: nothing scrolled out at the left with the caret at the end, nothing past the right
// edge after Home.
TEST(EntryBoxWindow, TheLongestExchangeShowsWholeInEveryContestsLayout) {
    const std::map<Int16, const char*> longest{
        {CQWW, "40"},          {WPX, "9999"},           {ARRLDX, "1500"},           {ARRL10, "9999"},
        {AllAsian, "99"},      {CWOpen, "9999 MAXIMILIAN"}, {Sprint, "9999 MAXIMILIAN MA"},
        {NAQP, "MAXIMILIAN MA"}, {Sweepstakes, "9999 A 99 WMA"}, {PAQP, "9999 PHIL"},
        {NEQP, "BARMA"},       {ZOB, "9999 ALDN"},      {GenericLog, "599 9999 ABCDEF"},
    };
    Window w;
    QLineEdit* box = w.Exchange();
    for (const ContestFace& face : ContestFaceTable()) {
        SCOPED_TRACE(face.LoadName);
        ASSERT_TRUE(longest.contains(face.ContestType));
        w.state->contest.ContestType = face.ContestType;
        // As at a start: a layout that sets no exchange width keeps the one before, the narrowest here.
        w.logForm.Model().Design();
        w.logForm.Model().Load(*w.state);
        w.logForm.Render();
        box->setText(longest.at(face.ContestType));
        box->end(false);
        const int end = test::CaretX(box);
        box->home(false);
        const int start = test::CaretX(box);
        EXPECT_NEAR(end - start, QFontMetrics(box->font()).horizontalAdvance(box->text()), 1)
            << "scrolled: the exchange is not shown whole";
        EXPECT_GE(start, 0);
        EXPECT_LT(end, box->width());
        if (face.ContestType == ARRL10) w.SavePng("entrybox-four-digit-exchange.png");
    }
    box->clear();
}

// The boxes left of the call, placed as a WPX log places them, show their captions whole in a
// desktop font larger than the one the places were drawn for, over no other control.
TEST(EntryBoxWindow, CaptionsLeftOfTheCallShowWholeInTheDesktopFont) {
    Window w;
    LogFormModel& m = w.logForm.Model();
    const QFont designed = w.logForm.font();
    auto label = [](ControlState& c, std::string caption, int left, int top, int width, int height) {
        c = ControlState{};
        c.caption = std::move(caption);
        c.left = left;
        c.top = top;
        c.width = width;
        c.height = height;
    };
    for (double points : {8.25, 10.0, 12.0}) {
        QFont f = designed;
        f.setPointSizeF(points);
        w.logForm.setFont(f);
        label(m.LblWpxCountry, "United States of America", 100, 820, 1100, 200);
        label(m.NeedPfxLabel, CheckBoxCaption("Country Ck", "K", true), 100, 1000, 1100, 400);
        w.logForm.Render();
        for (const char* name : {"LblWpxCountry", "NeedPfxLabel"}) {
            auto* shown = static_cast<QLabel*>(w.logForm.Control(name));
            const QSize need = shown->sizeHint();
            EXPECT_GE(shown->width(), need.width()) << name << " at " << points << " pt";
            EXPECT_GE(shown->height(), need.height()) << name << " at " << points << " pt";
            for (const char* other : {"InData0", "InData1", "lblCallsign", "lblExchange", "AddButton",
                                      "LblWpxCountry", "NeedPfxLabel"}) {
                QWidget* o = w.logForm.Control(other);
                if (o == shown || !o->isVisible()) continue;
                EXPECT_FALSE(shown->geometry().intersects(o->geometry()))
                    << name << " over " << other << " at " << points << " pt";
            }
        }
        w.SavePng("entrybox-captions-" + std::to_string(static_cast<int>(points * 100)) + ".png");
    }
    w.logForm.setFont(designed);
}

// Labels rendered over and over stand where one render of the same captions puts them: what an
// earlier caption or an earlier neighbour made of a label's place and font does not stay.
TEST(EntryBoxWindow, CaptionsRenderedAgainStandAsRenderedOnce) {
    const std::string many = [] {
        std::string calls = "Other bands:";
        for (int i = 0; i < 60; ++i) calls += " DL" + std::to_string(i) + "ABC";
        return calls;
    }();
    struct Step {
        std::string country, need, bands;
    };
    const std::vector<Step> steps = {
        {"United States of America", "Country Ck", many},
        {"", "Country Ck", ""},
        {"Fiji", "", "Other bands: K1ABC"},
        {"United States of America", CheckBoxCaption("Country Ck", "K", true), many},
        {"Fiji", "Country Ck", ""},
    };
    auto render = [](Window& w, const Step& step) {
        LogFormModel& m = w.logForm.Model();
        auto label = [](ControlState& c, const std::string& caption, int top, int width) {
            c = ControlState{};
            c.caption = caption;
            c.left = 100;
            c.top = top;
            c.width = width;
            c.height = 200;
        };
        label(m.LblWpxCountry, step.country, 820, 1100);
        label(m.NeedPfxLabel, step.need, 1000, 1100);
        label(m.CallMatchLabel2, step.bands, 1300, 2000);
        w.logForm.Render();
    };
    Window again;
    QFont large = again.logForm.font();
    large.setPointSizeF(12);
    again.logForm.setFont(large);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        render(again, steps[i]);
        Window once;
        once.logForm.setFont(large);
        render(once, steps[i]);
        for (const char* name : {"LblWpxCountry", "NeedPfxLabel", "CallMatchLabel2"}) {
            QWidget* a = again.logForm.Control(name);
            QWidget* b = once.logForm.Control(name);
            EXPECT_EQ(a->geometry(), b->geometry()) << name << " at step " << i;
            EXPECT_EQ(a->font(), b->font()) << name << " at step " << i;
        }
    }
}

TEST(EntryBoxWindow, KeysThatDesktopWidgetsTakeBelongToTheKeyMap) {
    Window w;
    QTest::keyClicks(w.Call(), "w1xyz");
    QTest::keyClick(w.Call(), Qt::Key_M, Qt::ControlModifier);  // memorise
    EXPECT_EQ(w.Call()->text(), "");
    QTest::keyClicks(w.Call(), "dl1");
    QTest::keyClick(w.Call(), Qt::Key_Z, Qt::ControlModifier);  // not undo: the entry is cleared
    EXPECT_EQ(w.Call()->text(), "");
    QTest::keyClick(w.Call(), Qt::Key_Left, Qt::AltModifier);  // recall
    EXPECT_EQ(w.Call()->text(), "W1XYZ");
    EXPECT_EQ(w.Call()->cursorPosition(), 5);
    QTest::keyClick(w.Call(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(w.Call()->text(), "");
    // Tab moves nowhere; F10 switches the logging radio and reaches the field as Right.
    QTest::keyClick(w.Call(), Qt::Key_Tab);
    EXPECT_TRUE(w.Call()->hasFocus());
    QTest::keyClick(w.Call(), Qt::Key_F10);
    EXPECT_EQ(w.Label("ActiveLogLabel"), "Log R2");
    EXPECT_EQ(w.Label("QSONrLabel"), "QSO Nr  4    (40m CW)");
    // Function keys send; Shift+F2 on the other radio.
    QTest::keyClick(w.Call(), Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(w.Call(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(w.actions, (test::Lines{"SendFunctionKeyMessage(113,1)", "SwapRadioFrequencies"}));
    // Quotes never reach a field; a blank in the call field moves to the exchange field.
    QTest::keyClicks(w.Call(), "g4'x\"");
    EXPECT_EQ(w.Call()->text(), "G4X");
    QTest::keyClick(w.Call(), Qt::Key_Space);
    EXPECT_TRUE(w.Exchange()->hasFocus());
    EXPECT_EQ(w.Call()->text(), "G4X");
}

TEST(EntryBoxWindow, ADupeTurnsTheCallRedAndShowsTheBanner) {
    Window w;
    QTest::keyClicks(w.Call(), "dl1abc");
    QTest::keyClick(w.Call(), Qt::Key_Space);  // into the exchange field: the dupe check
    EXPECT_TRUE(w.Exchange()->hasFocus());
    EXPECT_TRUE(w.logForm.Control("lblDupe")->isVisible());
    EXPECT_TRUE(w.Label("lblDupe").startsWith("DUPE - "));
    EXPECT_EQ(w.Call()->palette().color(QPalette::Text), QColor(255, 0, 0));
    // The earlier QSO's zone is the guess.
    EXPECT_EQ(w.Exchange()->text(), " 14");
    w.SavePng("entrybox-dupe.png");
}

TEST(EntryBoxWindow, EscWithNothingSentClearsTheDupeAndPutsTheCallBackInBlack) {
    Window w;
    w.station.sending = false;
    QTest::keyClicks(w.Call(), "dl1abc");
    QTest::keyClick(w.Call(), Qt::Key_Space);
    ASSERT_EQ(w.Call()->palette().color(QPalette::Text), QColor(255, 0, 0));
    QTest::keyClick(w.Exchange(), Qt::Key_Escape);
    EXPECT_EQ(w.Call()->text(), "");
    EXPECT_EQ(w.Exchange()->text(), "");
    EXPECT_TRUE(w.Call()->hasFocus());
    EXPECT_FALSE(w.logForm.Control("lblDupe")->isVisible());
    EXPECT_EQ(w.Call()->palette().color(QPalette::Text), QColor(0, 0, 0));
    w.SavePng("entrybox-esc.png");
}

// A new CW Open log in `dir` for the window, empty, at 14:05 on its first day.
std::string OpenNewCWOpenLog(Window& w, test::TempDir& dir) {
    ProgramState& s = *w.state;
    s.contest.ContestType = CWOpen;
    s.contest.CWOSession = 1;
    SetupContestOnLoad(s);
    ContestOptions o;
    o.ContestType = CWOpen;
    o.CW = true;
    o.CWOSession = 1;
    const LogHeader header = NewLogHeader(o);
    const std::string path = dir.File("cwo.ZOB");
    EXPECT_TRUE(CreateLog(path, header));
    s.log.LogFilePath = path;
    s.log.CurLogHeader = header.ToRecord();
    s.log.NewFormat = true;
    s.log.QSONr = 1;
    s.contest.ContestDay = 1;
    s.calls.WorkedCallCount = 0;
    w.fake.clock.now = LocalDateTime{2026, 11, 28, 14, 5, 0};
    return path;
}

TEST(EntryBoxWindow, EnterLogsTheQSOIntoTheFileAndClearsTheEntry) {
    Window w;
    test::TempDir dir;
    ProgramState& s = *w.state;
    const std::string path = OpenNewCWOpenLog(w, dir);

    QTest::keyClicks(w.Call(), "k1abc ");
    ASSERT_TRUE(w.Exchange()->hasFocus());
    QTest::keyClicks(w.Exchange(), "12 bob");
    EXPECT_EQ(w.Exchange()->text(), "12 BOB");
    QTest::keyClick(w.Exchange(), Qt::Key_Return);
    EXPECT_EQ(w.Call()->text(), "");
    EXPECT_EQ(w.Exchange()->text(), "");
    EXPECT_EQ(s.log.QSONr, 2);
    ASSERT_FALSE(w.logForm.Model().Printed.empty());
    EXPECT_NE(w.logForm.Model().Printed.back().text.find("K1ABC"), std::string::npos);
    const std::string bytes = test::ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 120u);  // the header and one QSO record
    EXPECT_EQ(bytes.substr(60 + 6, 10), "K1ABC     ");
}

// The "Last: " line stays just above the bottom row (the log's caption) as the window is made small
// or large after the QSO: never below the window's edge, never left in the middle of a tall window.
TEST(EntryBoxWindow, TheLastLineStaysAboveTheBottomRowAtEverySize) {
    Window w;
    test::TempDir dir;
    OpenNewCWOpenLog(w, dir);
    QTest::keyClicks(w.Call(), "k1abc ");
    QTest::keyClicks(w.Exchange(), "12 bob");
    QTest::keyClick(w.Exchange(), Qt::Key_Return);
    ASSERT_EQ(w.state->log.QSONr, 2);
    struct Size {
        int width, height;
        const char* png;
    };
    for (const Size& size :
         {Size{420, 260, "last-line-420x260.png"}, Size{1000, 700, "last-line-1000x700.png"}}) {
        SCOPED_TRACE(size.png);
        w.logForm.resize(size.width, size.height);
        QApplication::processEvents();
        const LogFormModel& m = w.logForm.Model();
        ASSERT_EQ(m.Printed.size(), 1u);
        ASSERT_EQ(m.Printed[0].text.rfind("Last: ", 0), 0u);
        QWidget* surface = w.logForm.centralWidget();
        QWidget* fileLine = w.logForm.Control("FileIDLabel");
        QFont font = surface->font();
        font.setPointSizeF(m.Printed[0].points);
        font.setBold(true);
        const int lineHeight = QFontMetrics(font).height();
        const int top = TwipScale::For(surface).Px(m.Printed[0].y);
        const int bottomRow = fileLine->mapTo(surface, QPoint(0, 0)).y();
        EXPECT_LE(top + lineHeight, surface->height()) << "below the window's edge";
        EXPECT_LT(top, bottomRow) << "not above the bottom row";
        EXPECT_LE(bottomRow - top, 2 * lineHeight) << "not near the bottom";
        w.SavePng(size.png);
    }
}

// Insert keys the call and exchange; the operator logs with Enter and types the next call while the
// exchange still goes out. The message's end leaves the focus (and the new call) where they are; the
// same for a dupe message, whose end wipes only the entry it was sent for.
TEST(EntryBoxWindow, TheEndOfAMessageLeavesTheNextEntryAlone) {
    for (bool dupe : {false, true}) {
        SCOPED_TRACE(dupe ? "dupe message" : "exchange message");
        Window w;
        test::TempDir dir;
        ProgramState& s = *w.state;
        OpenNewCWOpenLog(w, dir);
        s.settings.DupeSendMsgFlag = dupe;
        w.station.sending = false;  // the message has ended: nothing left to stop
        if (dupe) {
            QTest::keyClicks(w.Call(), "k1abc ");
            QTest::keyClicks(w.Exchange(), "12 bob");
            QTest::keyClick(w.Exchange(), Qt::Key_Return);
            ASSERT_EQ(s.log.QSONr, 2);
        }

        QTest::keyClicks(w.Call(), "k1abc ");
        QTest::keyClicks(w.Exchange(), "12 bob");
        w.Call()->setFocus();
        w.station.whileSending = [&] {
            w.station.whileSending = nullptr;
            if (dupe) {
                // The operator wipes the dupe at once and goes on with the next call.
                QTest::keyClick(w.Call(), Qt::Key_Z, Qt::AltModifier);
            } else {
                QTest::keyClick(w.Exchange(), Qt::Key_Return);
            }
            w.Call()->setFocus();
            QTest::keyClicks(w.Call(), "lu1a");
        };
        QTest::keyClick(w.Call(), Qt::Key_Insert);
        EXPECT_EQ(w.Call()->text(), "LU1A");
        EXPECT_EQ(w.Exchange()->text(), "");
        EXPECT_TRUE(w.Call()->hasFocus());
        EXPECT_EQ(s.log.QSONr, 2);
    }
}

// What the preferences dialog's OK stores acts at once: the next key press, the next clock tick.
TEST(EntryBoxWindow, PreferencesTakeEffectWithoutARestart) {
    Window w;
    w.state->settings.CWMacros(CQWW, 10) = "5NN 14";
    w.state->settings.IsGMTFlag = "True";
    // As a first start's settings file leaves them, which OK checks.
    w.state->settings.Radio1ComPollInterval = w.state->settings.Radio2ComPollInterval = 1000;
    w.state->settings.RepeatIntervalCW = w.state->settings.RepeatIntervalSSB = 1000;
    QTest::keyClicks(w.Call(), "w6x");
    QTest::keyClick(w.Call(), Qt::Key_Up);
    const test::Lines before = w.actions;
    {
        zob::Setup setup(w.app, test::QuietSetupHooks(), &w.logForm);
        setup.show();
        auto* call = setup.findChild<QLineEdit*>("CallBox");
        call->selectAll();
        QTest::keyClicks(call, "n0xyz");
        QTest::mouseClick(setup.findChild<QRadioButton*>("ButtonTimeSet1"), Qt::LeftButton);  // Local time
        setup.findChild<QScrollBar*>("TimeScroll")->setValue(5);
        QTest::mouseClick(setup.TabButton(4), Qt::LeftButton);  // Key Mappings: Insert on the up arrow
        QTest::mouseClick(setup.findChild<QCheckBox*>("CheckKey1"), Qt::LeftButton);
        auto* map = setup.findChild<QComboBox*>("ComboKey1");
        map->setCurrentIndex(3);
        emit map->activated(3);
        QTest::mouseClick(setup.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        ASSERT_EQ(setup.result(), QDialog::Accepted);
    }
    EXPECT_EQ(w.state->settings.YourCall, "N0XYZ");
    w.actions = before;
    w.Call()->setFocus();
    QTest::keyClick(w.Call(), Qt::Key_Up);  // now the Insert key: the exchange goes out
    ASSERT_EQ(w.actions.size(), before.size() + 1);
    EXPECT_EQ(w.actions.back(), "SendCWMessage(5NN 14)");
    w.fake.clock.now = LocalDateTime{2026, 12, 12, 20, 59, 59};
    w.logForm.Timer1_Timer();
    EXPECT_EQ(w.Label("TimeGMTLabel"), "GMT: 01:59:59");
}

}  // namespace
}  // namespace zob

namespace zob {

// The Edit menu's shortcuts reach the menu from the call field; the field's own line keys (Ctrl+E to
// the end, Ctrl+K cut to the end) do not take them.
TEST(EntryBoxWindow, ALetterWithAltOrMetaIsNeverTypedIntoAField) {
    // Letters and a digit no menu, button or key of the key map uses: a shortcut that found nothing
    // to run (its menu disabled while a window is busy) is no letter of a call or an exchange.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;  // what the window system reports the key typed
    };
    const Case cases[] = {
        {Qt::Key_Q, Qt::AltModifier, "q"},
        {Qt::Key_J, Qt::AltModifier | Qt::ShiftModifier, "J"},
        {Qt::Key_5, Qt::AltModifier, "5"},
        {Qt::Key_Q, Qt::MetaModifier, "q"},
        {Qt::Key_F, Qt::AltModifier, "f"},  // File's letter, reaching a field when the menu is busy
    };
    Window w;
    for (QLineEdit* field : {w.Call(), w.Exchange()}) {
        field->setFocus();
        QTest::keyClicks(field, "12");
        const std::string typed = field->text().toStdString();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " in " + field->objectName().toStdString());
            QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.text);
            QCoreApplication::sendEvent(field, &press);
            EXPECT_EQ(field->text().toStdString(), typed);
        }
    }
}

TEST(EntryBoxWindow, EditMenuShortcutsReachTheMenuFromTheCallField) {
    Window w;
    QTest::keyClick(w.Call(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(w.viewlog.Visible());
}

}  // namespace zob
