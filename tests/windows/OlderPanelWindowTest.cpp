// The voice panel of each build: zobwin127's plays a button's WAV on a click, zobwin130's plays none.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "older/qt/OlderParts.h"
#include "sending/qt/Audio.h"
#include "state/BuildProfile.h"
#include "support/OlderPanelRig.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

// Shows the voice panel with a 2500 ms WAV on button 4 and push-to-talk set to a serial port, with
// or without the older build's add-on parts. The tests click that button and read the results from
// the rig's fake player, lines, ports and station. Time moves by Run, so playing can be checked
// midway and at its end. The last test looks instead at a Setup menu item that depends on the
// radio memories being wired.
struct Window : OlderPanelRig {
    FakeProgramEnd end;
    Audio audio{AudioSeams{*st, prompt, "ZOBWIN127", timers, &station, &lines, &voice}};
    std::unique_ptr<OlderParts> older;

    explicit Window(bool olderBuild) {
        st->settings.SSBPTTActivated = true;
        st->settings.PTTComPort = "Com3";
        Wav(4, "cq.wav", 2500);
        if (olderBuild) {
            AddOnParts parts{*st,   BuildProfile::Older(), prompt, "ZOBWIN127", timers, wait, clock, end, station,
                             lines, player,  reader, voice,        form,   audio,  {},   {},    {},  {}};
            older = std::make_unique<OlderParts>(parts);
            audio.Model().Wiring().addOn = older->Panel();
        }
        audio.Show();
        // Index 4 is also the button given the WAV above and clicked in the tests.
        audio.Model().ButtonLabel[4].caption = "[3]CQ contest";
        audio.Render();
    }
};

TEST(OlderPanelWindow, OnlyTheOlderBuildsPanelPlaysAWavOnAClick) {
    for (const bool olderBuild : {true, false}) {
        Window w(olderBuild);
        QTest::mouseClick(w.audio.Button(4), Qt::LeftButton);
        if (!olderBuild) {
            // No stream and no port edge: without the add-on the click neither plays nor keys the
            // transmitter.
            EXPECT_TRUE(w.player.streams.empty());
            EXPECT_TRUE(w.ports.Edges().empty());
            continue;
        }
        ASSERT_EQ(w.player.streams.size(), 1u);  // once, whatever the mark
        EXPECT_EQ(w.player.opened, (std::vector<std::string>{"null 8000/1"}));
        EXPECT_TRUE(w.lines.AnyAsserted());
        EXPECT_EQ(w.audio.findChild<QLabel*>("Label1")->text(), "2.5s");
        EXPECT_TRUE(w.audio.ProgressBar1()->isVisibleTo(&w.audio));
        // 1000 of 2500 ms is 40 percent of the message, which leaves a margin above the 30 checked
        // next.
        w.Run(1000);
        EXPECT_GT(w.audio.ProgressBar1()->value(), 30);
        test::SavePng(w.audio, "older-panel-playing.png");
        // 1000 + 1500 reaches the full 2500 ms, so the message ends, the lines drop and the bar
        // gives way to the label.
        w.Run(1500);
        EXPECT_FALSE(w.lines.AnyAsserted());
        EXPECT_FALSE(w.audio.ProgressBar1()->isVisibleTo(&w.audio));
        EXPECT_TRUE(w.audio.findChild<QLabel*>("lblNotPlaying")->isVisibleTo(&w.audio));
    }
}

// A message still keyed when the program ends goes back to receive.
TEST(OlderPanelWindow, TheProgramsEndReleasesAPlayingMessage) {
    Window w(true);
    w.st->settings.PTTByRigControl = true;
    QTest::mouseClick(w.audio.Button(4), Qt::LeftButton);
    // No time is run after the click, so the return to receive must come from the program's end
    // and not from the WAV running out.
    EXPECT_THROW(w.end.EndProgram(0), ProgramEndRequested);
    // Polling stops before the transmit command and resumes only after the receive command.
    EXPECT_EQ(w.station.calls, (std::vector<std::string>{"Poll off", "Rig 1 [TX1;] 5", "Rig 1 [RX1;] 6", "Poll on"}));
}

// The K3/Icom set-up items open the radios' memory set-up: zobwin127's panel has none, so no such
// items; zobwin130's panel (with the memories wired) shows them.
TEST(OlderPanelWindow, OnlyAPanelWithRadioMemoriesOffersTheirSetup) {
    // The bodies are empty because only the presence of the seam matters here. It is declared
    // outside the loop, so it outlives each window that points to it.
    struct Memories : AudioMemorySeam {
        void PlayK3Message(int, bool) override {}
        void K3MsgBox(const std::string&) override {}
        void AudioK3IcomMsg(int) override {}
    } memories;
    for (const bool olderBuild : {true, false}) {
        Window w(olderBuild);
        if (!olderBuild) w.audio.Model().Wiring().memories = &memories;
        // The constructor has already rendered without the memories, so the panel must be rendered
        // again to take them into account.
        w.audio.Render();
        QAction* setup = nullptr;
        for (QAction* a : w.audio.findChildren<QAction*>())
            if (a->text() == "Setup K3/Icom Msgs") setup = a;
        // The item exists in both builds; only its visibility differs.
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->isVisible(), !olderBuild) << (olderBuild ? "zobwin127" : "zobwin130");
        // The Setup menu as the operator opens it, for a reviewer.
        QMenu* menu = w.audio.findChild<QMenu*>("MenuSetupItem");
        ASSERT_NE(menu, nullptr);
        // popup returns at once, unlike exec, so the test can go on to take the picture; the short
        // wait lets the menu's events run first.
        menu->popup(w.audio.mapToGlobal(QPoint(0, 0)));
        QTest::qWait(20);
        test::SavePng(*menu, olderBuild ? "voice-panel-setup-menu-127.png" : "voice-panel-setup-menu-130.png");
        menu->hide();
    }
}

}  // namespace
}  // namespace zob
