// The spoken call and exchange: macro to recordings, and the list played with its lines keyed, on a
// virtual clock with a recording player.
#include <gtest/gtest.h>

#include "sending/KeyLines.h"
#include "sending/VoiceKeyer.h"
#include "state/LogFormModel.h"
#include "state/ProgramState.h"
#include "support/FakeClipPlayer.h"
#include "support/FakeKeying.h"
#include "support/FakePlatform.h"
#include "support/FakeTimers.h"
#include "support/RecordingStationActions.h"
#include "support/VirtualEventWait.h"

namespace zob {
namespace {

using Names = std::vector<std::string>;

// The '@' opens the call and has no file of its own. callLength says where the call ends: the
// letter at that position takes the _end recording, as H does at 10 in K1ABCDEFGH, while a digit
// there keeps its plain file. Mode 1 names the normal recordings and mode 0 adds an f before the
// extension. The hour is 10 throughout, so '(' gives the morning greeting.
TEST(VoiceMacro, FilesOfAMacro) {
    struct Case {
        const char* what;
        Int16 contest;
        Int16 mode;  // DVKCallExchMode
        std::string macro;
        int callLength;
        Names files;
    } cases[] = {
        {"a portable call with greeting and number", 5, 1, "@Q6XYZ/(#05", 7,
         {"Q.wav", "6.wav", "X.wav", "Y.wav", "Z.wav", "portble.wav", "goodmrn.wav", "Num_0.wav", "5_ss.wav"}},
        {"a ten-character call ends with _end", 12, 1, "@K1ABCDEFGH", 10,
         {"K.wav", "1.wav", "A.wav", "B.wav", "C.wav", "D.wav", "E.wav", "F.wav", "G.wav", "H_end.wav"}},
        {"a call ending in a digit", 12, 1, "@k1ab1", 5, {"K.wav", "1.wav", "A.wav", "B.wav", "1.wav"}},
        {"CQWW ends with its exchange", 3, 1, "@DL1A)#", 4, {"D.wav", "L.wav", "1.wav", "A_end.wav", "thanku.wav", "Exch_CQWW.wav"}},
        {"ARRL DX has no last-digit file", 1, 1, "#123", 0, {"Exch_ARRLDX.wav", "Num_1.wav", "2.wav"}},
        {"fast variants", 3, 0, "@K*(#", 1, {"K_endf.wav", "mobilef.wav", "goodmrnf.wav", "Exch_CQWWf.wav"}},
        {"query marks and others", 12, 1, "@A?.,<> !", 1, {"A_end.wav", "quesmrk.wav", "quesmrk.wav", "quesmrk.wav",
                                                         "quesmrk.wav", "quesmrk.wav"}},
    };
    for (const Case& c : cases) {
        auto st = MakeProgramState();
        st->contest.ContestType = c.contest;
        st->settings.DVKCallExchMode = c.mode;
        EXPECT_EQ(VoiceMacroFiles(*st, c.macro, c.callLength, 10), c.files) << c.what;
    }
}

// Each pair holds the contest's exchange file and the suffix of its last digit, and an empty
// string means no file. Contest 6 turns #47 into 59.wav, Num_4.wav and 7_wpx.wav; contest 4 has
// neither entry, so Num_4.wav is left alone.
TEST(VoiceMacro, EachContestsExchangeAndLastDigit) {
    const std::pair<const char*, const char*> expected[] = {
        {"Exch_ARRLDX.wav", ""}, {"", "_zob.wav"}, {"Exch_CQWW.wav", ""}, {"", ""},          {"", "_ss.wav"},
        {"59.wav", "_wpx.wav"},  {"Exch_AA.wav", ""}, {"", "_paqp.wav"}, {"Exch_NAQP.wav", ""},
        {"Exch_ARRL10.wav", ""}, {"Exch_NEQP.wav", ""}, {"", ""},      {"", ""}};
    for (Int16 type = 1; type <= 13; ++type) {
        auto st = MakeProgramState();
        st->contest.ContestType = type;
        st->settings.DVKCallExchMode = 1;
        Names want;
        // Contest types count from 1 and the table from 0. A new contest needs its row at the
        // matching place, or the later types are compared with the wrong pair.
        const auto& [exch, suffix] = expected[type - 1];
        if (*exch) want.push_back(exch);
        want.push_back("Num_4.wav");
        if (*suffix) want.push_back(std::string("7") + suffix);
        EXPECT_EQ(VoiceMacroFiles(*st, "#47", 0, 10), want) << "contest " << type;
    }
}

// Hours below 12 give the morning file, 12 to 17 the afternoon and 18 to 23 the evening. The
// correction is subtracted when the GMT flag is "True": at hour 0 with the flag "False" the 8 is
// ignored, whereas subtracting it would give 16 and the afternoon. A negative result gets 24 added
// once, so -27 becomes -3 and no greeting is spoken.
TEST(VoiceMacro, GreetingByTheHour) {
    struct Case {
        int hour;
        const char* gmt;
        const char* correction;
        const char* file;  // "" none
    } cases[] = {
        {0, "False", "8", "goodmrn.wav"},  // half past midnight local
        {11, "False", "", "goodmrn.wav"},  {12, "False", "", "goodaft.wav"}, {17, "False", "", "goodaft.wav"},
        {18, "False", "", "goodeve.wav"},  {23, "False", "", "goodeve.wav"},
        {3, "True", "8", "goodeve.wav"},    // 3 - 8 = -5, 19
        {3, "True", "0.5", "goodmrn.wav"},  // 2.5 to the even 2
        {13, "True", "0.5", "goodaft.wav"},  // 12.5 to 12
        {3, "True", "30", ""},               // -27 is still outside the day after one turn
    };
    for (const Case& c : cases) {
        auto st = MakeProgramState();
        st->settings.DVKCallExchMode = 1;
        st->settings.IsGMTFlag = c.gmt;
        st->settings.TimeCorrection = c.correction;
        const Names got = VoiceMacroFiles(*st, "(", 0, c.hour);
        EXPECT_EQ(got, *c.file ? Names{c.file} : Names{}) << c.hour << " " << c.correction;
    }
}

// Mode 2 picks between the fast and the normal recordings for each call. Either reason is enough
// for fast, a recorded call or one worked before, but each counts only while its own setting is
// on.
TEST(VoiceMacro, MixedModeChoosesFastByWorkedAndRecordedCalls) {
    struct Case {
        const char* what;
        bool prevWkdEnabled, callMatchEnabled, prevWkd;
        std::string call;
        bool fast;
    } cases[] = {
        {"recorded call", false, true, false, "K1ABC", true},
        {"other call", false, true, false, "K1XYZ", false},
        {"an empty call matches no empty entry", false, true, false, "", false},
        {"worked before", true, false, true, "K1XYZ", true},
        {"worked but not enabled", false, false, true, "K1ABC", false},
    };
    for (const Case& c : cases) {
        auto st = MakeProgramState();
        st->settings.DVKCallExchMode = 2;
        st->settings.DVKPrevWkdEnabled = c.prevWkdEnabled;
        st->settings.DVKCallMatchEnabled = c.callMatchEnabled;
        st->calls.PrevWkdFound = c.prevWkd;
        st->calls.CurCall = c.call;
        st->ref.RecordedCalls[1] = "K1ABC";
        const Names got = VoiceMacroFiles(*st, "#", 0, 10);  // contest 0 has no exchange file
        // DVKFast is set by VoiceMacroFiles as a side effect, so it has to be read after the call
        // above.
        EXPECT_EQ(st->voice.DVKFast, c.fast) << c.what;
        // This lookup ignores both settings: in the last row K1ABC still has a recording although
        // the choice falls on the normal speed.
        EXPECT_EQ(CallHasRecording(*st), c.call == "K1ABC") << c.what;
    }
}

// The play list has 20 slots, so T, the twentieth letter, is the last name and U to Z are lost
// without an error. The call length of 0 keeps an _end file out of the result.
TEST(VoiceMacro, NamesBeyondTwentyAreDropped) {
    auto st = MakeProgramState();
    st->settings.DVKCallExchMode = 1;
    const Names got = VoiceMacroFiles(*st, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 10);
    ASSERT_EQ(got.size(), 20u);
    EXPECT_EQ(got.back(), "T.wav");
}

// An empty path means the voice folder beside the program, a relative one is put under AppDir, and
// an absolute one is taken as it is. A drive letter goes through the [Drives] table, where C is
// mapped and D is not.
TEST(VoiceFolder, WhereTheRecordingsAre) {
    struct Case {
        std::string audioPath;
        std::string folder;  // "" refused
    } cases[] = {
        {"", "/app/voice"},
        {"/srv/voice", "/srv/voice"},
        {"myvoice/k1", "/app/myvoice/k1"},
        {"C:\\Voice\\K1", "/mnt/c/Voice/K1"},
        {"D:\\Voice", ""},
    };
    for (const Case& c : cases) {
        auto st = MakeProgramState();
        st->log.AppDir = "/app/";
        st->settings.AudioPath = c.audioPath;
        std::string error;
        EXPECT_EQ(VoiceFolder(*st, DeviceMap::Parse("[Drives]\nC=/mnt/c\n"), error), c.folder) << c.audioPath;
        // The error text and the folder exclude each other: an empty folder comes with a reason, a
        // usable one with none.
        EXPECT_EQ(error.empty(), !c.folder.empty()) << error;
    }
}

// A station whose radios key and release by CAT text.
class PTTStation : public RecordingStationActions {
  public:
    using RecordingStationActions::RecordingStationActions;
    // Code 5 keys and any other code releases, so radio 2 gives "TX2;" for 5 and "RX2;" for 6. The
    // tests find these texts in the station's calls.
    std::string RigPTTCommand(Int16 radio, Int16 code) override {
        return (code == 5 ? "TX" : "RX") + std::to_string(radio) + ";";
    }
};

// The keyer with its ports, player, reader, timer and clock all faked. Members are built in the
// order declared and the later ones hold references to the earlier, so the state stays first and
// the keyer after everything it uses. Several lambdas capture this, so a Voice must stay where it
// was built.
struct Voice {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    PTTStation station{*st};
    VirtualKeyingTimer keyTimer;
    RecordingKeyingPorts ports{[this] { return keyTimer.NowNs(); }};
    RecordingRadioDTR radioDtr;
    ScriptedPrompt prompt;
    // Com03 carries the PTT and Com05 the microphone switch in the constructor's settings, so
    // ttyUSB3 in a log is the PTT and ttyUSB5 the switch.
    KeyLines lines{*st, FixedDevicesIni("[Com]\nCom03=/dev/ttyUSB3\nCom05=/dev/ttyUSB5\n"), ports, radioDtr, prompt,
                   "ZOBWIN130"};
    FakeClock clock;
    VirtualEventWait wait{clock};
    VirtualTimers timers;
    std::unique_ptr<Timer> timer = timers.CreateTimer();
    RecordingClipPlayer player;
    FakeClipReader reader;
    // Parsed through a lambda when the keyer asks for the device map, so a test can replace this
    // text after construction and before it plays.
    std::string devicesIni = "[Sound]\nVoice=plughw:1,0\n";
    VoiceKeyer keyer{VoiceKeyerSeams{*st, station, &lines, wait, clock, player, reader, prompt, "ZOBWIN130",
                                     timer.get(), [this] { return DeviceMap::Parse(devicesIni); }}};
    std::vector<std::string> log;  // lines and rig commands in order, with the time

    Voice() {
        st->log.AppDir = "/app/";
        st->settings.AudioPath = "/voice";
        st->settings.SSBPTTActivated = true;
        st->settings.PTTComPort = "Com03";
        st->settings.DVKMicSwitchActivated = true;
        st->settings.DVKMicSwitchComPort = "Com05";
        st->settings.DVKOverlapMsec = 40;
        st->radio.TXRadio = 1;
        // The timers are brought up to the wait's own time first, then the test's hook runs. A
        // hook at 400 ms therefore sees what a timer due at 400 ms has already done. Without this
        // step the keyer's timer would never fire during a wait.
        wait.onTick = [this](std::int64_t now) {
            timers.Advance(now - timers.now);
            // The hook is optional, and calling an empty std::function would throw.
            if (onTick) onTick(now);
        };
        ports.onEdge = [this](const LineEdge& e) {
            log.push_back(std::to_string(clock.monotonicMs) + " " + e.output + (e.on ? " on" : " off"));
        };
        for (const char* name : {"Q.wav", "6.wav", "X.wav", "Y.wav", "Z.wav"}) Make(name, 1600);
    }
    // Each new clip gets its own sample level, 1 for Q.wav, 2 for 6.wav and so on, so a stream
    // shows which clip each sample came from. Making a clip again keeps its level and changes its
    // length or rate.
    void Make(const std::string& name, int frames, unsigned rate = 8000) {
        const auto level = static_cast<std::int16_t>(reader.clips.count(name) ? reader.clips[name].level
                                                                             : reader.clips.size() + 1);
        reader.clips[name] = {frames, level, rate, 1};
    }
    // Fills slots 1 to 20 of the play list and blanks those beyond the names given, so that
    // nothing of a longer earlier list is left to be spoken.
    void List(const Names& names) {
        for (int i = 1; i <= 20; ++i) st->voice.DVKPlayList[i] = i <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i - 1)] : "";
    }
    // The line edges come first and the station's calls after them, whatever their order in time.
    // A test that uses both kinds cannot read their relative order from this.
    std::vector<std::string> Log() {
        std::vector<std::string> out = log;
        for (const std::string& c : station.calls) out.push_back(c);
        return out;
    }
    // Runs inside the keyer's waits with the virtual time in milliseconds, which lets a test press
    // Esc or break the device while PlayDVKList has not yet returned.
    std::function<void(std::int64_t)> onTick;
};

TEST(VoiceKeyer, PlaysTheSpliceWithPTTAndSwitchKeyedAround) {
    Voice v;
    v.List({"Q.wav", "6.wav", "X.wav"});
    v.keyer.PlayDVKList();
    // Three clips of 200 ms at 8000 Hz, overlap 40: 160 + 160 + 200 ms of sound; the UI waits
    // 160 ms per clip, the last clip's 40 ms play out after the release.
    ASSERT_EQ(v.player.opened, (std::vector<std::string>{"plughw:1,0 8000/1"}));
    ASSERT_EQ(v.player.streams.size(), 1u);
    std::vector<std::int16_t> want;
    // 40 ms at 8000 Hz are 320 frames, so 1600 - 320 = 1280 are left of a clip that has a
    // successor. Its tail is cut, not mixed with the next clip; the last clip keeps its full 1600.
    want.insert(want.end(), 1280, 1);
    want.insert(want.end(), 1280, 2);
    want.insert(want.end(), 1600, 3);
    EXPECT_EQ(v.player.streams[0], want);
    // The release falls at 3 x 160 = 480 ms. The PTT goes before the microphone switch both when
    // keying and when releasing.
    EXPECT_EQ(v.log, (std::vector<std::string>{"0 DTR /dev/ttyUSB3 on", "0 DTR /dev/ttyUSB5 on",
                                                "480 DTR /dev/ttyUSB3 off", "480 DTR /dev/ttyUSB5 off"}));
    EXPECT_FALSE(v.st->voice.DVKCallExchPending);
    EXPECT_FALSE(v.timer->IsActive());
    EXPECT_TRUE(v.keyer.Playing());  // the last 40 ms
    // The stream holds 4160 samples, 520 ms at 8000 Hz. Nothing advances the clock once
    // PlayDVKList has returned at 480, so the test moves it to the end of the sound by hand.
    v.clock.monotonicMs += 40;
    EXPECT_FALSE(v.keyer.Playing());
    EXPECT_TRUE(v.prompt.shown.empty());
}

// The transmitting radio's own Radio2 entry wins over the general Voice entry. With PTT by rig
// control and the switch off no line is touched, and the transmit and release commands stand
// between polling off and polling on.
TEST(VoiceKeyer, PTTByCATAndTheRadiosSoundDevice) {
    Voice v;
    v.st->settings.PTTByRigControl = true;
    v.st->settings.DVKMicSwitchActivated = false;
    v.st->radio.TXRadio = 2;
    v.devicesIni = "[Sound]\nVoice=plughw:1,0\nRadio2=hw:2,0\n";
    v.List({"Q.wav"});
    v.keyer.PlayDVKList();
    EXPECT_EQ(v.player.opened, (std::vector<std::string>{"hw:2,0 8000/1"}));
    EXPECT_EQ(v.Log(), (std::vector<std::string>{"Poll off", "Rig 2 [TX2;] 5", "Rig 2 [RX2;] 6", "Poll on"}));
}

// PTT by rig control and the transmitting radio's port lost, never opened (its start failed), or taking
// no transmit command: the voice would go out with no PTT. Nothing is played or keyed, and the operator
// is told why.
TEST(VoiceKeyer, PTTByCATToARadioWhosePortIsLostOrNeverOpenedPlaysNothingAndSaysSo) {
    const std::string lostSaid = std::string("Port lost 2 [") + kMessageNotSentNoCatPtt + "]";
    // A lost or never started port is found before any command, so those rows show no polling
    // change. In the other two the transmit command is tried and refused; polling is then turned
    // on again before the operator is told, and no release command follows.
    const struct {
        const char* name;
        Int16 RecordingStationActions::*radio;
        std::vector<std::string> log;
        PttWrite refusedAs = PttWrite::NotWritten;
    } rows[] = {
        {"port lost", &RecordingStationActions::lostPort, {lostSaid}},
        {"start failed",
         &RecordingStationActions::failedStart,
         {std::string("Start failed 2 [") + kMessageNotSentNoCatPtt + "]"}},
        {"transmit refused",
         &RecordingStationActions::refusedPTT,
         {"Poll off", "Rig 2 [TX2;] 5", "Poll on", lostSaid}},
        // Refused because radio 1's release did not leave its port in time: said so, not as a lost port.
        {"the other radio not released",
         &RecordingStationActions::refusedPTT,
         {"Poll off", "Rig 2 [TX2;] 5", "Poll on",
          std::string("Other not released 2 [") + kMessageNotSentNoCatPtt + "]"},
         PttWrite::OtherNotReleased},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Voice v;
        v.st->settings.PTTByRigControl = true;
        v.st->radio.TXRadio = 2;
        // The row's member pointer picks which of the station's fault fields is set to radio 2,
        // the transmitting one.
        v.station.*r.radio = 2;
        v.station.refusedAs = r.refusedAs;
        v.List({"Q.wav"});
        v.keyer.PlayDVKList();
        EXPECT_TRUE(v.player.streams.empty());
        EXPECT_EQ(v.Log(), r.log);
        EXPECT_FALSE(v.keyer.Playing());
    }
}

TEST(VoiceKeyer, EscInTheThirdClipStopsAndReleasesOnce) {
    Voice v;
    v.List({"Q.wav", "6.wav", "X.wav", "Y.wav", "Z.wav"});
    // With 160 ms per clip the third one runs from 320 to 480 ms, so 400 falls in the middle of
    // it.
    v.onTick = [&](std::int64_t now) {
        if (now == 400) {
            // Esc finds the call being spoken.
            ASSERT_TRUE(v.st->voice.DVKCallExchPending);
            v.st->voice.DVKStop = true;
        }
    };
    v.keyer.PlayDVKList();
    EXPECT_EQ(v.player.stops, 1);
    EXPECT_FALSE(v.keyer.Playing());
    // The lines drop at 400, the moment of the stop, not at 480 when the clip's wait would have
    // ended.
    EXPECT_EQ(v.log, (std::vector<std::string>{"0 DTR /dev/ttyUSB3 on", "0 DTR /dev/ttyUSB5 on",
                                                "400 DTR /dev/ttyUSB3 off", "400 DTR /dev/ttyUSB5 off"}));
    // One wait for each clip begun; Y.wav and Z.wav are never reached.
    EXPECT_EQ(v.wait.waits.size(), 3u);
    EXPECT_FALSE(v.st->voice.DVKCallExchPending);
    EXPECT_FALSE(v.timer->IsActive());
}

// The wait for a clip is its length less the overlap: 200 - 40 = 160 ms, or 200 + 25 = 225 for a
// negative overlap, which adds 200 frames of silence. A following clip no longer than the overlap
// ends the list, and the clip before it then sounds whole with 1600 samples although its wait is
// still shortened.
TEST(VoiceKeyer, Overlaps) {
    struct Case {
        int overlap;
        int secondFrames;
        std::vector<int> waits;
        std::size_t samples;
    } cases[] = {
        {0, 1600, {200, 200}, 3200},
        {-25, 1600, {225, 225}, 1800 + 1600},       // silence between the clips
        {40, 320, {160}, 1600},                     // the second clip (40 ms) is as long as the overlap: the list ends
        {100, 400, {100}, 1600},                    // longer overlap than the clip
        {40, 1603, {160, 160}, 1280 + 1603},        // 1603 frames are 200 ms rounded down; the last sounds whole
    };
    for (const Case& c : cases) {
        Voice v;
        v.st->settings.DVKOverlapMsec = static_cast<Int16>(c.overlap);
        // Only the second clip changes; Q.wav keeps the 1600 frames it got in the constructor.
        v.Make("6.wav", c.secondFrames);
        v.List({"Q.wav", "6.wav"});
        v.keyer.PlayDVKList();
        std::vector<int> armed;
        // The keyer waits up to 1000 ms longer than the interval of its timer, 1160 for 160, and
        // the timer normally ends the wait. Taking the 1000 off leaves the interval itself.
        for (int w : v.wait.waits) armed.push_back(w - 1000);
        EXPECT_EQ(armed, c.waits) << c.overlap;
        ASSERT_EQ(v.player.streams.size(), 1u);
        EXPECT_EQ(v.player.streams[0].size(), c.samples) << c.overlap;
        EXPECT_FALSE(v.lines.AnyAsserted());
    }
}

// The PTT port is opened and keyed before the switch's. A Cancel at the first leaves no edge,
// while one at the second finds the PTT already on and must take it off again at once.
TEST(VoiceKeyer, CancelAtAPortPromptKeysNothingOrReleasesPTT) {
    for (const bool atSwitch : {false, true}) {
        Voice v;
        v.ports.FailDevice(atSwitch ? "/dev/ttyUSB5" : "/dev/ttyUSB3");
        v.prompt.Answer(MsgResult::Cancel);
        v.List({"Q.wav"});
        v.keyer.PlayDVKList();
        EXPECT_TRUE(v.player.streams.empty());
        EXPECT_FALSE(v.lines.AnyAsserted()) << atSwitch;
        const std::vector<std::string> keyed = {"0 DTR /dev/ttyUSB3 on", "0 DTR /dev/ttyUSB3 off"};
        EXPECT_EQ(v.log, atSwitch ? keyed : std::vector<std::string>());
    }
}

TEST(VoiceKeyer, FaultsAreNamedOnceAndNothingIsKeyed) {
    struct Case {
        const char* what;
        // Runs before the list is played and brings about the fault; in the first row K.wav is
        // simply never made.
        std::function<void(Voice&)> arrange;
        std::string message;  // part of the one box
    } cases[] = {
        {"missing recording", [](Voice&) {}, "The recording /voice/K.wav cannot be played: System error : No such file"},
        {"odd rate", [](Voice& v) { v.Make("K.wav", 1600, 11025); },
         "/voice/K.wav cannot be played: its rate of 11025 Hz differs from the 8000 Hz of Q.wav"},
        {"no device", [](Voice& v) {
             v.Make("K.wav", 1600);
             v.player.openError = "sound device plughw:1,0: No such device";
         },
         "cannot use its sound device (sound device plughw:1,0: No such device). Nothing was sent."},
        {"unmapped drive", [](Voice& v) { v.st->settings.AudioPath = "E:\\Voice"; }, "is on drive E:"},
    };
    for (const Case& c : cases) {
        Voice v;
        c.arrange(v);
        v.prompt.Answer(MsgResult::OK);
        // Q.wav is good and K.wav comes second, so the empty log below shows that the whole list
        // is checked before the first line is keyed. Q.wav also sets the rate the others must
        // have.
        v.List({"Q.wav", "K.wav"});
        v.keyer.PlayDVKList();
        v.keyer.PlayDVKList();  // a second Insert: no second box
        ASSERT_EQ(v.prompt.shown.size(), 1u) << c.what;
        EXPECT_NE(v.prompt.shown[0].text.find(c.message), std::string::npos) << v.prompt.shown[0].text;
        EXPECT_TRUE(v.log.empty()) << c.what;
        EXPECT_TRUE(v.player.streams.empty()) << c.what;
    }
}

// Several recordings of one message missing: one box names them all (a letter twice in the call once),
// in the order spoken; a later message names only what it misses that no box has named yet.
TEST(VoiceKeyer, TheMissingRecordingsOfAMessageAreNamedInOneBox) {
    // The keyer remembers across messages which recordings it has named, so both messages must go
    // through the same Voice.
    Voice v;
    v.prompt.Answer(MsgResult::OK);
    v.List({"Q.wav", "K.wav", "6.wav", "W.wav", "K.wav"});
    v.keyer.PlayDVKList();
    ASSERT_EQ(v.prompt.shown.size(), 1u);
    EXPECT_EQ(v.prompt.shown[0].text,
              "These recordings cannot be played:\n"
              "/voice/K.wav: System error : No such file or directory\n"
              "/voice/W.wav: System error : No such file or directory\n"
              "Nothing was sent.");
    // W.wav and K.wav were named in the first box and X.wav exists, which leaves J.wav. A single
    // new fault gets the one-sentence text in place of the list, and the message is still not
    // sent.
    v.List({"W.wav", "X.wav", "J.wav", "K.wav"});
    v.prompt.Answer(MsgResult::OK);
    v.keyer.PlayDVKList();
    ASSERT_EQ(v.prompt.shown.size(), 2u);
    EXPECT_EQ(v.prompt.shown[1].text,
              "The recording /voice/J.wav cannot be played: System error : No such file or directory. "
              "Nothing was sent.");
    EXPECT_TRUE(v.log.empty());
    EXPECT_TRUE(v.player.streams.empty());
}

TEST(VoiceKeyer, ADeviceFailingMidStreamReleasesAtOnce) {
    Voice v;
    v.prompt.Answer(MsgResult::OK);
    v.List({"Q.wav", "6.wav", "X.wav"});
    v.onTick = [&](std::int64_t now) {
        // 250 ms lies in the second clip, which runs from 160 to 320. The release must come at
        // this tick and not at the clip's end, or the radio would go on transmitting silence.
        if (now == 250) {
            v.player.failed = true;
            v.player.error = "sound device plughw:1,0: no progress for 500 ms";
        }
    };
    v.keyer.PlayDVKList();
    ASSERT_FALSE(v.log.empty());
    EXPECT_EQ(v.log.back(), "250 DTR /dev/ttyUSB5 off");
    ASSERT_EQ(v.prompt.shown.size(), 1u);
    EXPECT_NE(v.prompt.shown[0].text.find("failed while speaking"), std::string::npos);
    EXPECT_FALSE(v.lines.AnyAsserted());
}

TEST(VoiceKeyer, AMacroWithoutFilesKeysAndReleasesAndInsertWhilePlayingDoesNothing) {
    Voice v;
    v.st->settings.DVKCallExchMode = 1;
    // An empty list still keys and releases both lines, hence four edges, but opens no stream.
    v.keyer.PlayDVKMessage("#", 0);  // contest 0: no exchange file
    EXPECT_TRUE(v.player.streams.empty());
    EXPECT_EQ(v.log.size(), 4u);
    v.log.clear();
    // The call length of 3 makes X the end of the call, so the macro asks for X_end.wav, which the
    // constructor does not make.
    v.Make("X_end.wav", 1600);
    v.onTick = [&](std::int64_t now) {
        // A second message started from within the first one's wait. It must return before it
        // touches the play list, which the first is still working through; slot 1 therefore still
        // reads Q.wav, and no further edges appear.
        if (now == 10) v.keyer.PlayDVKMessage("@Z", 1);
    };
    v.keyer.PlayDVKMessage("@Q6X", 3);
    EXPECT_EQ(v.player.streams.size(), 1u);
    EXPECT_EQ(v.st->voice.DVKPlayList[1], "Q.wav");
    EXPECT_EQ(v.log.size(), 4u);
}

// Building the keyer is enough to connect the timer's handler, so no list is played here. The
// handler clears the pending flag, which ends a clip's wait, and stops the timer, so each clip has
// to start it anew.
TEST(VoiceKeyer, TimerDVKCallExchFiresOncePerStart) {
    Voice v;
    v.timer->SetInterval(160);
    v.timer->Start();
    v.st->voice.DVKCallExchPending = true;
    v.timers.Advance(159);
    EXPECT_TRUE(v.st->voice.DVKCallExchPending);
    v.timers.Advance(1);
    EXPECT_FALSE(v.st->voice.DVKCallExchPending);
    EXPECT_FALSE(v.timer->IsActive());
}

// The click handlers copy the box's state as it is after the click, so the test sets checked first
// and then calls them.
TEST(VoiceBoxes, CallAndExchangeBoxesAndQuitTestMode) {
    auto st = MakeProgramState();
    LogFormModel form;
    form.CheckCall.checked = true;
    CheckCall_Click(*st, form);
    EXPECT_TRUE(st->settings.DVKSendCallEnabled);
    form.CheckCall.checked = false;
    CheckCall_Click(*st, form);
    EXPECT_FALSE(st->settings.DVKSendCallEnabled);
    form.CheckExchange.checked = true;
    CheckExchange_Click(*st, form);
    EXPECT_TRUE(st->settings.DVKSendExchEnabled);

    st->voice.DVKTestMode = true;
    // All three controls are shown and enabled beforehand, so that the checks below can pass only
    // through what the button's handler does.
    for (ControlState* c : {&form.DVKTestLabel, &form.DVKTestBox, &form.DVKTestButton}) c->visible = c->enabled = true;
    DVKTestButton_Click(*st, form);
    EXPECT_FALSE(st->voice.DVKTestMode);
    EXPECT_FALSE(form.DVKTestLabel.visible);
    EXPECT_FALSE(form.DVKTestBox.visible || form.DVKTestBox.enabled);
    EXPECT_FALSE(form.DVKTestButton.visible || form.DVKTestButton.enabled);
}

}  // namespace
}  // namespace zob
