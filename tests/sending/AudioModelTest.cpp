// The voice panel's model: popup, marks, K3 clicks, memory progress, Stop, the label editor, the test
// mode and the set-up files it opens and saves.
#include <gtest/gtest.h>

#include "sending/AudioModel.h"
#include "sending/KeyLines.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"
#include "support/FailingFileWriter.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"
#include "support/FakeTimers.h"
#include "support/RecordingStationActions.h"
#include "support/TestSupport.h"

namespace zob {
namespace {

// Stands in for the memory seam and plays nothing: a call becomes one string in calls, so a test
// can compare the whole list, and an empty list proves that nothing was asked for.
class Memories : public AudioMemorySeam {
  public:
    void PlayK3Message(int memory, bool twoRadio) override {
        // The two-radio flag shows only as a suffix: memory 2 gives "PlayK3Message 2", or
        // "PlayK3Message 2 2R" when the flag is set.
        calls.push_back("PlayK3Message " + std::to_string(memory) + (twoRadio ? " 2R" : ""));
    }
    void K3MsgBox(const std::string& key) override { calls.push_back("K3MsgBox " + key); }
    void AudioK3IcomMsg(int radio) override { calls.push_back("AudioK3IcomMsg " + std::to_string(radio)); }
    std::vector<std::string> calls;
};

// Keeps raw rig text in a list of its own, apart from the calls that the base class records, so
// the Stop test can check the two separately.
class PTTStation : public RecordingStationActions {
  public:
    using RecordingStationActions::RecordingStationActions;
    // Code 5 gives the transmit text and any other code the receive text, so radio 2 with code 5
    // gives "TX2;".
    std::string RigPTTCommand(Int16 radio, Int16 code) override {
        return (code == 5 ? "TX" : "RX") + std::to_string(radio) + ";";
    }
    // Reports the write as done, so the model sees no failed port, and puts the radio number in
    // front: "K31;" sent to radio 2 is kept as "2 K31;".
    RawWrite WriteRigRaw(Int16 radio, const std::string& text) override {
        raw.push_back(std::to_string(radio) + " " + text);
        return RawWrite::Written;
    }
    std::vector<std::string> raw;
};

// A loaded voice panel on fakes. The order of the members matters: st comes before the station and
// lines built from it, and model comes last, so it is destroyed before the objects its seams point
// to.
struct Panel {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    ScriptedPrompt prompt;
    VirtualTimers timers;
    PTTStation station{*st};
    VirtualKeyingTimer keyTimer;
    // The edges take their time from the virtual keying timer. The lambda holds this, so a Panel
    // has to stay where it was built.
    RecordingKeyingPorts ports{[this] { return keyTimer.NowNs(); }};
    RecordingRadioDTR radioDtr;
    // The ini gives devices to Com03 and Com05, the two ports that the "PTT by lines" case of
    // StopEndsWhatPlays names.
    KeyLines lines{*st, FixedDevicesIni("[Com]\nCom03=/dev/ttyUSB3\nCom05=/dev/ttyUSB5\n"), ports, radioDtr, prompt,
                   "ZOBWIN130"};
    Memories memories;
    LogFormModel form;
    int pulses = 0;
    FileWriter* files = nullptr;
    std::unique_ptr<AudioModel> model;

    // Without a writer s.files stays null and a save still reaches the disk, as the byte-for-byte
    // test shows. A writer passed in has to outlive the panel.
    explicit Panel(FileWriter* writer = nullptr) {
        // Radio 1 transmits unless a test changes it after construction.
        st->radio.TXRadio = 1;
        AudioSeams s{*st, prompt, "ZOBWIN130", timers};
        s.station = &station;
        s.lines = &lines;
        s.memories = &memories;
        s.logForm = &form;
        s.files = writer;
        s.pulseIcomDVK = [this] { ++pulses; };
        // The seams are moved away here, so they all have to be filled in before this line.
        model = std::make_unique<AudioModel>(std::move(s));
        model->Load();
    }
    // The index counts from 0, F1 being 0. The model's ButtonCaption and ButtonColour count from 1
    // instead.
    AudioPanelControl& Label(int i) { return model->ButtonLabel[static_cast<std::size_t>(i)]; }
};

TEST(AudioModel, LoadsEmptyButtonsAndResetsTheMemories) {
    Panel p;
    // The constructor has already loaded the panel once. The flag is set in between so that the
    // second Load has something to clear.
    p.st->voice.K3MsgActivated(2, 3) = true;
    p.model->Load();
    EXPECT_EQ(p.Label(8).caption, "Empty");
    // The labels are spaced 280 apart from 330, so the ninth one has its top at 2570.
    EXPECT_EQ(p.Label(8).top, 330 + 280 * 8);
    EXPECT_EQ(p.model->Button[7].caption, "F11");
    EXPECT_FALSE(p.st->voice.K3MsgActivated(2, 3));
    EXPECT_EQ(p.st->voice.K3MsgCmd[3], "swt35;");
    EXPECT_EQ(p.st->voice.MsgName[4], "Empty");
    EXPECT_TRUE(p.model->lblNotPlaying.visible);
    EXPECT_FALSE(p.model->ProgressBar1.visible);
}

TEST(AudioModel, PopupTicksColoursAndMarks) {
    Panel p;
    // Green stands for neither radio in the popup, so the "no radio" item is the one ticked below.
    p.Label(4).colour = kDVKGreen;
    p.Label(4).caption = "[3]CQ";
    p.model->ButtonLabel_RightClick(4);
    EXPECT_TRUE(p.model->mnuNoRadio);
    EXPECT_FALSE(p.model->mnuLeftRadio || p.model->mnuRightRadio);
    EXPECT_TRUE(p.model->mnuPlay3);
    EXPECT_FALSE(p.model->mnuPlay1 || p.model->mnuPlay6);
    // The click names no button: it acts on the label last right-clicked, so
    // ButtonLabel_RightClick has to come first.
    p.model->RadioItem_Click(AudioRadioItem::Radio2);
    EXPECT_EQ(p.Label(4).colour, kDVKRed);

    // A [3] or [6] in front is replaced, and Play1 takes it away without writing a mark of its
    // own. Any other bracket counts as text, so "[x]CQ" keeps it and gets the new mark in front.
    struct Case {
        std::string caption;
        AudioPlayItem item;
        std::string after;
    } cases[] = {
        {"[3]CQ", AudioPlayItem::Play6, "[6]CQ"},
        {"CQ", AudioPlayItem::Play6, "[6]CQ"},
        {"[6]CQ", AudioPlayItem::Play1, "CQ"},
        {"[6]CQ", AudioPlayItem::Play3, "[3]CQ"},
        {"[x]CQ", AudioPlayItem::Play3, "[3][x]CQ"},
    };
    for (const Case& c : cases) {
        p.Label(4).caption = c.caption;
        p.model->PlayItem_Click(c.item);
        EXPECT_EQ(p.Label(4).caption, c.after) << c.caption;
    }
    // This rests on the last case of the table, which leaves "[3][x]CQ" on label 4. That label is
    // button 5 here, because these two getters count from 1.
    EXPECT_EQ(p.model->ButtonCaption(5), "[3][x]CQ");
    EXPECT_EQ(p.model->ButtonColour(5), kDVKRed);
}

TEST(AudioModel, ButtonClicksPlayActiveCalibratedK3Memories) {
    // The colour picks the radio, red for 2 and blue for 1, and button 1 stands for memory 2. A
    // length of 250 ms is under one second, so the calibration box comes instead of the memory.
    struct Case {
        int button;
        int colour;
        Int16 length;
        std::vector<std::string> calls;
    } cases[] = {
        {1, kDVKRed, 250, {"K3MsgBox Must Calibrate K3 Message before playing"}},
        {1, kDVKRed, 2000, {"PlayK3Message 2"}},
        {1, kDVKBlue, 2000, {}},  // radio 1's memory 2 is not active
        {5, kDVKRed, 2000, {}},   // F6 plays nothing
    };
    for (const Case& c : cases) {
        Panel p;
        // Only radio 2's memory 2 is active and has a length, so the blue case fails on the flag
        // and not on the colour itself.
        p.st->voice.K3MsgActivated(2, 2) = true;
        p.st->settings.K3MsgLength(2, 2) = c.length;
        p.Label(c.button).colour = c.colour;
        p.model->ButtonLabel_Click(c.button);
        EXPECT_EQ(p.memories.calls, c.calls) << c.button << " " << c.length;
    }
}

// Ticks of 50 ms until the memory counts as ended; the time it ended, or -1.
int MemoryEndMs(Panel& p, bool k3, int limitMs, int runMs) {
    // The playing flag goes up before the display starts, because a tick that finds it down just
    // stops the timer and would end the run at 50 ms.
    Timer& t = k3 ? p.model->TimerK3MsgTime() : p.model->TimerIcomMsgTime();
    (k3 ? p.st->voice.K3MsgPlaying : p.st->voice.IcomMsgPlaying) = true;
    p.model->StartMemoryDisplay(!k3, "2.0s", runMs);
    EXPECT_TRUE(p.model->ProgressBar1.visible);
    EXPECT_EQ(p.model->Label1.caption, "2.0s");
    // The clock moves one tick at a time, so the result is a multiple of 50 and names the first
    // tick at which the timer was found stopped.
    for (int ms = 50; ms <= limitMs; ms += 50) {
        p.timers.Advance(50);
        if (!t.IsActive()) return ms;
    }
    return -1;
}

TEST(AudioModel, MemoryProgressEndsAtNinetyFivePercent) {
    // The share of the run is rounded to a whole percent and the memory ends at 95. With 2000 less
    // 800 the run is 1200 ms: 1100 gives 92, 1150 gives 96. With 32000, 30200 gives 94 and 30250
    // gives 94.5, which rounds up to 95.
    struct Case {
        bool k3;
        Int16 length, adjust;
        int endsAt;
    } cases[] = {
        {true, 2000, 800, 1150},     // against 1200 ms
        {true, 1500, 800, 1450},     // 700 ms would be under a second: against the whole length
        {true, 100, 0, 50},          // never measured: ends at the first tick
        {false, 0, 0, 50},
        {false, 32000, 0, 30250},    // the count runs past 32767 ms without overflow
    };
    for (const Case& c : cases) {
        Panel p;
        p.st->radio.TXRadio = 2;
        (c.k3 ? p.st->voice.K3MsgNr : p.st->voice.IcomMsgNr) = 3;
        (c.k3 ? p.st->settings.K3MsgLength : p.st->settings.IcomMsgLength)(2, 3) = c.length;
        (c.k3 ? p.st->settings.K3MsgLengthAdjustment : p.st->settings.IcomMsgLengthAdjustment) = c.adjust;
        p.model->ProgressBar1.visible = true;
        // Load leaves this label visible. It is hidden here so that the check after the run shows
        // the end of the memory bringing it back.
        p.model->lblNotPlaying.visible = false;
        EXPECT_EQ(MemoryEndMs(p, c.k3, 40000, MemoryRunMs(c.length, c.adjust)), c.endsAt) << c.length;
        EXPECT_FALSE(c.k3 ? p.st->voice.K3MsgPlaying : p.st->voice.IcomMsgPlaying);
        EXPECT_TRUE(p.model->lblNotPlaying.visible);
        EXPECT_FALSE(p.model->ProgressBar1.visible);
    }
    Panel p;
    p.st->voice.K3MsgNr = 1;
    p.st->settings.K3MsgLength(1, 1) = 2000;
    p.st->voice.K3MsgPlaying = true;
    p.model->StartMemoryDisplay(false, "2.0s", MemoryRunMs(2000, 0));
    p.timers.Advance(500);
    // 500 ms of a 2000 ms run is 25 percent.
    EXPECT_EQ(p.model->progressValue, 25);
    // Esc stopped it meanwhile: the next tick only stops the timer.
    p.st->voice.K3MsgPlaying = false;
    // Had this tick been counted, 550 of 2000 ms would have moved the bar past 25. The unchanged
    // value shows that the tick left the display alone.
    p.timers.Advance(50);
    EXPECT_FALSE(p.model->TimerK3MsgTime().IsActive());
    EXPECT_EQ(p.model->progressValue, 25);
}

TEST(AudioModel, StopEndsWhatPlays) {
    // Each case sets up what is playing and lists all that Stop may send: raw rig text, Icom
    // pulses, line edges and station calls. An empty list is a check too, since nothing may go out
    // there.
    struct Case {
        const char* what;
        std::function<void(Panel&)> arrange;
        std::vector<std::string> raw;
        int pulses;
        std::vector<std::string> edges;
        std::vector<std::string> rig;
        bool dvkStop;
    } cases[] = {
        {"K3 memory on the transmitting radio",
         [](Panel& p) {
             // With no stop pending, the commands go to the transmitting radio, here 2, and "K31;"
             // has to precede "swt42;".
             p.st->radio.TXRadio = 2;
             p.st->voice.K3MsgPlaying = true;
         },
         {"2 K31;", "2 swt42;"}, 0, {}, {}, false},
        {"K3 memory started on the other radio",
         [](Panel& p) {
             p.st->radio.TXRadio = 2;
             p.st->voice.K3MsgPlaying = true;
             // This flag turns the target round: TXRadio is 2 as in the case before, yet both
             // commands go to radio 1, where the memory was started.
             p.st->voice.K3MsgStopPending = true;
         },
         {"1 K31;", "1 swt42;"}, 0, {}, {}, false},
        {"Icom memory", [](Panel& p) { p.st->voice.IcomMsgPlaying = true; }, {}, 1, {}, {}, false},
        {"a spoken call", [](Panel& p) { p.st->voice.DVKCallExchPending = true; }, {}, 0, {}, {}, true},
        // What a voice message keyed its own end releases: with none keyed, no radio is told to receive
        // and no line is switched, whatever the settings key a voice message by.
        {"nothing keyed, PTT by lines",
         [](Panel& p) {
             p.st->settings.SSBPTTActivated = true;
             p.st->settings.PTTComPort = "Com03";
             p.st->settings.DVKMicSwitchActivated = true;
             p.st->settings.DVKMicSwitchComPort = "Com05";
         },
         {}, 0, {}, {}, false},
        {"nothing keyed, PTT by CAT",
         [](Panel& p) {
             p.st->settings.SSBPTTActivated = true;
             p.st->settings.PTTByRigControl = true;
         },
         {}, 0, {}, {}, false},
    };
    for (const Case& c : cases) {
        Panel p;
        c.arrange(p);
        // Drops the edges recorded while the panel was built and arranged, so that only those
        // caused by Stop are compared.
        p.ports.edges.clear();
        // The bar is shown by hand, since otherwise it would already be hidden and the last check
        // of the loop would prove nothing.
        p.model->ProgressBar1.visible = true;
        p.model->Label1.caption = "2.0s";
        p.model->CmdStop_Click();
        EXPECT_EQ(p.station.raw, c.raw) << c.what;
        EXPECT_EQ(p.pulses, c.pulses) << c.what;
        std::vector<std::string> edges;
        for (const LineEdge& e : p.ports.Edges()) edges.push_back(e.output + (e.on ? " on" : " off"));
        EXPECT_EQ(edges, c.edges) << c.what;
        EXPECT_EQ(p.station.calls, c.rig) << c.what;
        EXPECT_EQ(p.st->voice.DVKStop, c.dvkStop) << c.what;
        EXPECT_FALSE(p.st->voice.K3MsgPlaying || p.st->voice.IcomMsgPlaying || p.st->voice.K3MsgStopPending);
        // A spoken call's display belongs to its own loop.
        EXPECT_EQ(p.model->ProgressBar1.visible, c.dvkStop) << c.what;
    }
}

TEST(AudioModel, TheLabelEditorEditsTheTextAlone) {
    Panel p;
    p.st->voice.WavDir[2] = "/voice";
    p.st->voice.WavName[2] = "old.wav";
    p.Label(2).caption = "[3]CQ";
    p.Label(2).colour = kDVKBlue;
    // The dialog still has to open with the stored folder and file name, which is checked below,
    // but the path stays empty and the text box stays closed.
    p.prompt.AnswerFile(std::nullopt);  // Cancel changes nothing
    p.model->MenuButtonItem_Click(2);
    EXPECT_FALSE(p.model->Text1.visible);
    EXPECT_EQ(p.st->voice.WavPath[2], "");
    ASSERT_FALSE(p.prompt.fileDialogs.empty());
    EXPECT_EQ(p.prompt.fileDialogs[0].title, "Choose a .WAV file");
    EXPECT_EQ(p.prompt.fileDialogs[0].initialDir, "/voice");
    EXPECT_EQ(p.prompt.fileDialogs[0].initialName, "old.wav");

    p.prompt.AnswerFile("/voice/cq.wav");
    p.model->MenuButtonItem_Click(2);
    EXPECT_EQ(p.st->voice.WavPath[2], "/voice/cq.wav");
    EXPECT_TRUE(p.model->Text1.visible);
    // The box gets the caption without its repeat mark, so the user cannot edit the mark by
    // accident; it is put back when the box closes.
    EXPECT_EQ(p.model->Text1.caption, "CQ");
    // By the 280 spacing label 2 has its top at 330 + 560 = 890, and the box opens 50 above that.
    EXPECT_EQ(p.model->Text1.top, 840);
    p.model->Text1_KeyPress('A', "CQX");  // typing goes on
    EXPECT_TRUE(p.model->Text1.visible);
    // The handler gets the key together with the whole text of the box, so the "CQX" passed before
    // leaves no trace here.
    p.model->Text1_KeyPress(13, "CQ");  // Enter without changes
    EXPECT_FALSE(p.model->Text1.visible);
    EXPECT_EQ(p.Label(2).caption, "[3]CQ");
    // The stored label is put together from three sources: the blue colour gives RADIO1, the [3]
    // mark gives PLAY3, and the text follows.
    EXPECT_EQ(p.st->voice.WavLabel[2], "[RADIO1][PLAY3]CQ");
}

TEST(AudioModel, QSONumberTestModeAndTheSetUpDialogs) {
    Panel p;
    // The test mode's controls sit on the log form, not on the panel, so the model reaches them
    // through its logForm seam.
    p.model->menuQSONrTest_Click();
    EXPECT_TRUE(p.st->voice.DVKTestMode);
    EXPECT_TRUE(p.form.DVKTestBox.visible && p.form.DVKTestBox.enabled);
    EXPECT_EQ(p.form.DVKTestLabel.caption, "DVK test mode. Enter QSO number:");
    EXPECT_EQ(p.form.DVKTestButton.caption, "Quit Test Mode");
    EXPECT_EQ(p.form.DVKTestButton.left, 3600);
    p.model->mnuRadioSetup_Click(2);
    EXPECT_EQ(p.memories.calls, (std::vector<std::string>{"AudioK3IcomMsg 2"}));
}

TEST(AudioModel, SetUpFilesSavedAndOpenedByteForByte) {
    test::TempDir dir;
    const std::string file = dir.File("ssb.dvk");
    Panel p;
    p.Label(2).caption = "[6]QRZ";
    p.Label(2).colour = kDVKRed;
    p.Label(3).caption = "CQ";
    p.Label(3).colour = kDVKGreen;
    // This is no repeat mark, but the save takes the three characters "[cq" off as it would a
    // mark, which leaves "] test" with PLAY1 in the expected bytes.
    p.Label(4).caption = "[cq] test";
    p.st->voice.WavPath[0] = "/voice/cq.wav";
    p.prompt.AnswerFile(file);
    p.model->MenuSaveItem_Click();
    const std::string bytes = test::ReadFileBytes(file);
    // The file holds nine pairs of quoted lines ending in CR LF, the WAV path first and then the
    // label. Red is written as RADIO2, green and black as RADIO0. The first five pairs stand here
    // and the loop adds the other four.
    std::string want = "\"/voice/cq.wav\"\r\n\"[RADIO0][PLAY1]Empty\"\r\n\"\"\r\n\"[RADIO0][PLAY1]Empty\"\r\n"
                       "\"\"\r\n\"[RADIO2][PLAY6]QRZ\"\r\n\"\"\r\n\"[RADIO0][PLAY1]CQ\"\r\n\"\"\r\n\"[RADIO0][PLAY1]] test\"\r\n";
    for (int k = 5; k < 9; ++k) want += "\"\"\r\n\"[RADIO0][PLAY1]Empty\"\r\n";
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(p.st->voice.DialogFileName, file);

    // Read back into a fresh panel; then a file of three pairs changes F1..F3 only.
    Panel q;
    q.prompt.AnswerFile(file);
    q.model->MenuOpenItem_Click();
    EXPECT_EQ(q.Label(2).caption, "[6]QRZ");
    EXPECT_EQ(q.Label(2).colour, kDVKRed);
    EXPECT_EQ(q.Label(3).colour, kDVKBlack);  // green comes back black
    EXPECT_EQ(q.st->voice.WavDir[0], "/voice");
    EXPECT_EQ(q.st->voice.WavName[0], "cq.wav");
    // MsgName counts from 1, so entry 3 belongs to label 2, and it holds the text without the
    // mark.
    EXPECT_EQ(q.st->voice.MsgName[3], "QRZ");
    q.Label(5).caption = "[3]keep";
    q.st->voice.WavPath[5] = "/keep.wav";
    // Five lines ending in a bare LF: the third path has no label after it. The file also tests
    // the upper-case extension, a label without tags, which is read as RADIO0 and PLAY1, and a
    // path split at backslashes.
    test::WriteFileBytes(dir.File("three.DVK"), "\"C:\\Voice\\a.wav\"\n\"CQ\"\n\"b.wav\"\n\"[RADIO1][PLAY3]TU\"\n\"c.wav\"\n");
    q.prompt.AnswerFile(dir.File("three.DVK"));
    q.model->MenuOpenItem_Click();
    EXPECT_EQ(q.Label(0).caption, "CQ");
    EXPECT_EQ(q.st->voice.WavLabel[0], "[RADIO0][PLAY1]CQ");
    EXPECT_EQ(q.st->voice.WavDir[0], "C:\\Voice");
    EXPECT_EQ(q.Label(1).caption, "[3]TU");
    EXPECT_EQ(q.Label(1).colour, kDVKBlue);
    EXPECT_EQ(q.st->voice.WavPath[2], "c.wav");
    EXPECT_EQ(q.st->voice.WavDir[2], "");
    EXPECT_EQ(q.Label(2).caption, "[6]QRZ");  // its label stays as it was
    EXPECT_EQ(q.Label(5).caption, "[3]keep");
    EXPECT_EQ(q.st->voice.WavPath[5], "/keep.wav");
    // Both files were read without a message box, the short one included.
    EXPECT_TRUE(q.prompt.shown.empty());
}

TEST(AudioModel, SetUpFileRefusals) {
    test::TempDir dir;
    const std::string existing = dir.File("old.DVK");
    struct Case {
        const char* what;
        bool save;
        std::string chosen;
        std::function<void(Panel&)> arrange;
        std::vector<MsgResult> answers;
        std::string message;  // part of the last box
    } cases[] = {
        {"save without the extension", true, dir.File("x.txt"), {}, {MsgResult::OK}, "Output file must have the extension DVK"},
        {"open without the extension", false, dir.File("x.txt"), {}, {MsgResult::OK}, "Input file must have the extension DVK"},
        {"open a missing file", false, dir.File("none.dvk"), {}, {MsgResult::OK}, "none.dvk cannot be read: No such file"},
        {"overwrite cancelled", true, existing, {}, {MsgResult::Cancel}, "already exists. OK to overwrite it?"},
        {"a quote in a path", true, existing,
         [](Panel& p) { p.st->voice.WavPath[7] = "/v/\"x\".wav"; }, {MsgResult::OK}, "the F11 WAV file (/v/\"x\".wav) holds a double quote"},
    };
    for (const Case& c : cases) {
        test::WriteFileBytes(existing, "old");
        Panel p;
        // Most cases leave arrange empty, and calling an empty std::function throws.
        if (c.arrange) c.arrange(p);
        p.prompt.AnswerFile(c.chosen);
        for (MsgResult r : c.answers) p.prompt.Answer(r);
        if (c.save)
            p.model->MenuSaveItem_Click();
        else
            p.model->MenuOpenItem_Click();
        ASSERT_FALSE(p.prompt.shown.empty()) << c.what;
        EXPECT_NE(p.prompt.shown.back().text.find(c.message), std::string::npos) << p.prompt.shown.back().text;
        // The file is written afresh at the top of each pass, so this check speaks for the current
        // case alone.
        EXPECT_EQ(test::ReadFileBytes(existing), "old") << c.what;
        // For the open cases this shows that a refused file leaves the labels as they were.
        EXPECT_EQ(p.Label(0).caption, "Empty") << c.what;
    }
    // A writer failing before the rename: the message, and the old file as it was.
    FailingFileWriter failing(FailingFileWriter::Step::Sync);
    // The writer is declared before the panel that points to it, so it is destroyed after it.
    Panel p(&failing);
    p.prompt.AnswerFile(existing);
    // The first OK agrees to the overwriting, the second closes the box that reports the failure.
    // That is why two boxes are expected and the file name is looked for in the second.
    p.prompt.Answer(MsgResult::OK);
    p.prompt.Answer(MsgResult::OK);
    p.model->MenuSaveItem_Click();
    ASSERT_EQ(p.prompt.shown.size(), 2u);
    EXPECT_NE(p.prompt.shown[1].text.find("old.DVK"), std::string::npos) << p.prompt.shown[1].text;
    EXPECT_EQ(test::ReadFileBytes(existing), "old");
}

}  // namespace
}  // namespace zob
