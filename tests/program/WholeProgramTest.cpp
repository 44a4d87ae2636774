// The whole program as the executables build it, on Qt's offscreen platform, with simulated radios and
// a simulated keyer chip on pseudo-terminals: features that cross the sender, the radios, the keyer and
// the preferences dialog, checked by the bytes the simulators received and the characters keyed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/qt/Program.h"
#include "mainwindow/qt/EntryBox.h"
#include "mainwindow/qt/LogForm.h"
#include "older/OlderBuild.h"
#include "platform/qt/KeyTimes.h"
#include "platform/qt/ZobApplication.h"
#include "preferences/qt/Setup.h"
#include "program/ChooseFile.h"
#include "program/DeliveredSettings.h"
#include "program/ToolWindowClick.h"
#include "radio/CatFamily.h"
#include "radio/RigCommands.h"
#include "state/KeyerSpeedColours.h"
#include "state/ProgramState.h"
#include "support/FakeKeying.h"
#include "support/KeyerSim.h"
#include "support/LogOpening.h"
#include "support/RadioSim.h"
#include "support/TestSupport.h"
#include "sending/RadioMemories.h"
#include "support/TappedClipPlayer.h"
#include "support/WrittenSerialPorts.h"
#include "views/qt/DisplayListView.h"
#include "views/qt/PaintedToolWindow.h"
#include "views/qt/Viewlog.h"
#include "windows/LateExposure.h"
#include "windows/TypedKeys.h"

namespace zob::test {
namespace {

constexpr int kBoundMs = 30000;  // a loaded machine may be slow; nothing here should come near it

class NoSplash : public SplashWindow {
  public:
    void ShowSplash() override {}
};

bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kBoundMs); }

// The last lines of a simulator's log, for a failure's message.
std::string Tail(const std::vector<std::string>& log) {
    std::string tail;
    for (std::size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i) tail += "\n  " + log[i];
    return tail;
}

// The simulator's log holds `after` and a later line that ends with `then`.
bool LoggedAfter(RadioSim& sim, const std::string& after, const std::string& then) {
    const std::vector<std::string>& log = sim.Log();
    const auto on = std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.ends_with(after); });
    return on != log.end() && std::any_of(on, log.end(), [&](const std::string& l) { return l.ends_with(then); });
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) out += std::string{' ', digits[c >> 4], digits[c & 15]};
    return out;
}

// Message boxes of the program are answered with their default button as they come, or with the button
// `answers` gives for the start of their text; their texts kept.
class BoxAnswerer {
  public:
    BoxAnswerer() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            const std::string text = box->text().toStdString();
            for (const std::string& start : left)
                if (text.starts_with(start)) return;
            texts.push_back(text);
            QAbstractButton* b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            for (const auto& [start, button] : answers)
                if (texts.back().starts_with(start) && box->button(button)) b = box->button(button);
            if (b) b->click();
        });
        timer_.start();
    }
    std::string All() const {
        std::string all;
        for (const std::string& t : texts) all += "[" + t + "] ";
        return all;
    }
    std::vector<std::string> texts;
    // A box whose text starts with a key is answered with that button instead.
    std::map<std::string, QMessageBox::StandardButton> answers;
    // A box whose text starts with one of these is left to the test.
    std::vector<std::string> left;

  private:
    QTimer timer_;
};

// The file dialogs, the contest dialog and the post-contest windows answered as they come: a file dialog
// takes the next path given (none left: Cancel); the contest dialog the contest whose list item starts
// with `contest`, with its first options; the post-contest dialog and the user information that follows
// it take OK as they stand. Message boxes are the BoxAnswerer's.
class FileAnswerer {
  public:
    FileAnswerer() {
        // The dialogs as widgets, which a test can answer, wherever the desktop would offer its own.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            if (auto* d = qobject_cast<QFileDialog*>(w)) {
                if (paths.empty()) {
                    d->reject();
                    return;
                }
                const std::string path = paths.front();
                paths.erase(paths.begin());
                ChooseFile(*d, path);
            } else if (w->objectName() == "ChCoForm") {
                auto* list = w->findChild<QListWidget*>("List1");
                const auto items = list->findItems(QString::fromStdString(contest), Qt::MatchStartsWith);
                if (items.size() != 1) return;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
                for (const char* name : {"ButtonMode1", "CmdOK"}) {  // CW, OK
                    auto* b = w->findChild<QWidget*>(name);
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
                }
            } else if (w->objectName() == "PostContest" || w->objectName() == "UserInfo") {
                // Once each: the OK runs the pass and shows the next window modally, after this tick.
                if (okClicked_.contains(w)) return;
                okClicked_.push_back(w);
                if (w->objectName() == "PostContest") {
                    for (const char* name : postTicks)
                        if (auto* box = w->findChild<QCheckBox*>(name); box && !box->isChecked()) box->click();
                } else if (onUserInfo) {
                    onUserInfo(w);
                }
                if (auto* ok = w->findChild<QPushButton*>("CmdOK"))
                    QMetaObject::invokeMethod(ok, &QPushButton::click, Qt::QueuedConnection);
            }
        });
        timer_.start();
    }
    ~FileAnswerer() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false); }
    std::vector<std::string> paths;
    std::string contest;
    // The post-contest dialog's boxes ticked before its OK; what is seen of the user information first.
    std::vector<const char*> postTicks;
    std::function<void(QWidget*)> onUserInfo;

  private:
    QList<QPointer<QWidget>> okClicked_;
    QTimer timer_;
};

// Runs `act` on the modal window that has a child named `child`, once it is up; boxes before it are
// left to the box answerer. The caller deletes the watch when the command returns, so a window that
// never came is not waited for by a later command.
QPointer<QTimer> WhenModalWith(const char* child, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, child, act = std::move(act)] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || !d->findChild<QWidget*>(child)) return;
        poll->stop();
        poll->deleteLater();
        act(d);
    });
    poll->start();
    return poll;
}

// The delivered settings with some lines changed, and the Icom's address put into the radio: the
// start copies the type's user settings into the radio, so the address goes there.
std::string EditedSettings(const BuildProfile& profile, const std::map<std::string, std::string>& values) {
    std::istringstream in(DeliveredSettingsWith(profile, values));
    std::string out, line, previous;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("RadioUserSettings.Address=") && previous == "RadioUserSettings.Name=Icom Generic-A")
            line = "RadioUserSettings.Address=5C";
        previous = line;
        out += line + "\r\n";
    }
    return out;
}

// A station of two radios and the keyer chip: an Elecraft K3 on Com03 (radio 1, 14025 kHz), an Icom on
// Com04 (radio 2, 7025 kHz), the chip on Com05 sending the CW; own call N1ZZ. The program of a build
// runs in its own per-user folder, as a new user would start it.
// The simulators are found in the build's tools folder unless ZOB_TOOLS_DIR names another.
const BuildProfile& WithTools(const BuildProfile& profile) {
    setenv("ZOB_TOOLS_DIR", ZOB_TOOLS_DIR_DEFAULT, 0);
    return profile;
}

class Station {
  public:
    // `k3Options`: more of the K3 simulator's options (its voice memories).
    explicit Station(const BuildProfile& profile = BuildProfile::Current(), AddOnMaker addOns = {},
                     const std::map<std::string, std::string>& settings = {},
                     const std::vector<std::string>& k3Options = {})
        : profile_(WithTools(profile)),
          addOns_(std::move(addOns)),
          k3(Joined({"--family", "k3", "--freq", "14025"}, k3Options)),
          icom({"--family", "icom", "--addr", "5C", "--freq", "7025"}),
          keyer({"--pot", "20"}) {
        const std::filesystem::path data = dir_.Path() / "data";
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        const std::filesystem::path appDir = data / "zobwin";
        std::filesystem::create_directories(appDir);
        settingsFile_ = (appDir / profile.SettingsFileName).string();
        // The station's settings, then the test's own.
        std::map<std::string, std::string> values = {{"YourCall", "N1ZZ"},
                                                     {"CWActivated", "True"},
                                                     {"CWSendbyWinkey", "True"},
                                                     {"WinkeyActivated", "True"},
                                                     {"CWSpeakerEnabled", "False"},
                                                     {"WinkeyComPort", "Com05"},
                                                     {"Radio1ComPort", "Com03"},
                                                     {"Radio2ComPort", "Com04"},
                                                     {"Radio1ComPollInterval", "300"},
                                                     {"Radio2ComPollInterval", "300"},
                                                     {"Radio(1).Name", "Elecraft K3"},
                                                     {"Radio(2).Name", "Icom Generic-A"}};
        for (const auto& [key, value] : settings) values[key] = value;
        WriteFileBytes(settingsFile_, EditedSettings(profile, values));
        WriteFileBytes((appDir / "devices.ini").string(), "[Com]\r\nCom03=" + k3.Path() + "\r\nCom04=" +
                                                              icom.Path() + "\r\nCom05=" + keyer.Path() + "\r\n");
    }

    // Builds the program, makes a new log of the contest (CQ WW CW unless chosen otherwise), starts the
    // radios given and opens the chip (unless told not to), then runs `body` in place of the event loop.
    void Run(std::vector<int> radios, const std::function<void(RunningProgram&)>& body) {
        ASSERT_FALSE(k3.Path().empty());
        ASSERT_FALSE(icom.Path().empty());
        ASSERT_FALSE(keyer.Path().empty());
        auto& app = *static_cast<ZobApplication*>(QCoreApplication::instance());
        NoSplash splash;
        BuildAndRunProgram(app, profile_, addOns_, &splash, [&](RunningProgram& p) {
            program_ = &p;
            NewLog();
            for (int r : radios) Action(r == 1 ? "mnuRadio1Start" : "mnuRadio2Start");
            if (!radios.empty()) {
                EXPECT_TRUE(WaitFor([&] { return Label(1) == k3Label; })) << Label(1) << boxes.All();
            }
            if (radios.size() > 1) {
                EXPECT_TRUE(WaitFor([&] { return Label(2) == icomLabel; })) << Label(2) << boxes.All();
            }
            if (openChip) {
                Action("mnuWinkeyOpen");
                EXPECT_TRUE(p.state.keyer.WinkeyPortOpen) << boxes.All();
            }
            if (!::testing::Test::HasFailure()) body(p);
            p.logForm.hide();
            program_ = nullptr;
            return 0;
        }, keyingPorts, &serialPorts, clipPlayer);
    }

    void Action(const char* name) {
        QAction* a = program_->logForm.Action(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // Edit/Last Entry (Ctrl+L) and OK in its dialog, which reads the log back silently; false when no
    // dialog came up.
    bool EditLastEntryWithOK() {
        bool edited = false;
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr) << "no edit dialog";
            auto* ok = d->findChild<QWidget*>("CmdOK");
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(6, ok->height() / 2));
            edited = true;
        });
        Action("mnuEditLastEntry");
        return edited;
    }
    std::string Label(int radio) const {
        const LogFormModel& m = program_->logForm.Model();
        return (radio == 1 ? m.LabelR1Freq : m.LabelR2Freq).caption;
    }
    QWidget* CallField() const { return program_->logForm.Control("InData0"); }
    void Type(const char* text) { QTest::keyClicks(CallField(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(CallField(), key, modifiers);
    }
    // A message of the running contest: 1..9 the function keys F1-F7, F11, F12, sent once on the radio
    // as it is set; 10, 11 the Insert key's.
    void SetMessage(int number, const std::string& text) {
        ProgramState& st = program_->state;
        st.settings.CWMacros(st.contest.ContestType, number) = (number <= 9 ? "[RADIO0][PLAY1]" : "") + text;
    }
    // The chip has keyed everything it was given when the text keyed since `mark` ends with `tail`; a tail
    // never keyed fails here, where the caller's check of the text might pass after the whole bound.
    std::string KeyedAfter(std::size_t mark, const std::string& tail) {
        EXPECT_TRUE(WaitFor([&] { return keyer.Keyed().substr(mark).ends_with(tail); }))
            << "\"" << tail << "\" not keyed last: " << keyer.Keyed().substr(mark);
        return keyer.Keyed().substr(mark);
    }

  private:
    static std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    const BuildProfile& profile_;
    AddOnMaker addOns_;

  public:
    BoxAnswerer boxes;
    RadioSim k3, icom;
    KeyerSim keyer;

    // The contest of the next File/New: its item in the contest dialog's list, its code and its mode
    // button ("ButtonMode0" phone, "ButtonMode1" CW).
    const char* contestItem = "CQWW DX Contest";
    Int16 contest = CQWW;
    const char* modeButton = "ButtonMode1";
    // An option of the dialog's second frame to click as well ("ButtonQTH1": the DX side of ARRL DX).
    const char* qthButton = nullptr;
    // Radio 1's label once the K3 has answered (its dial and mode changed by the test before Run).
    std::string k3Label = "R1 14025.00 CW";
    std::string icomLabel = "R2 7025 CW";
    // Whether Run opens the keyer chip (a phone log refuses it).
    bool openChip = true;
    // Where the program keys its lines (none: this computer's ports).
    KeyingPorts* keyingPorts = nullptr;
    // The program's serial ports, with what it wrote on each.
    WrittenSerialPorts serialPorts;
    // Where the program's voice sounds (none: ALSA, on the device devices.ini names).
    ClipPlayer* clipPlayer = nullptr;

    // A phone log, the K3 on 14 250 kHz USB, no keyer chip (before Run).
    void OnPhone() {
        modeButton = "ButtonMode0";
        openChip = false;
        k3.Send("freq 14250");
        k3.Send("mode USB");
        k3Label = "R1 14250.00 USB";
    }

    // File/New of the contest chosen above; a question about the open log is answered as the box
    // answerer is told.
    void NewLog() {
        QPointer<QTimer> watch = WhenModalWith("List1", [item = contestItem, mode = modeButton, qth = qthButton](QWidget* d) {
            auto* list = d->findChild<QListWidget*>("List1");
            ASSERT_NE(list, nullptr);
            const auto items = list->findItems(item, Qt::MatchStartsWith);
            ASSERT_EQ(items.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
            for (const char* name : {mode, qth, "CmdOK"}) {
                if (!name) continue;
                auto* w = d->findChild<QWidget*>(name);
                ASSERT_NE(w, nullptr) << name;
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
            }
        });
        Action("mnuFileNewLog");
        delete watch;
        ASSERT_EQ(program_->state.contest.ContestType, contest) << boxes.All();
        ASSERT_TRUE(CallField()->isVisible());
    }
    std::string SettingsFile() const { return settingsFile_; }

  private:
    TempDir dir_;
    std::string settingsFile_;
    RunningProgram* program_ = nullptr;
};

// F4 "QSY % $": the "%" keys the frequency of the radio that is not transmitting, as its label shows it;
// nothing when that radio gives none.
TEST(WholeProgram, PercentKeysTheOtherRadiosFrequency) {
    Station s;
    s.Run({1, 2}, [&](RunningProgram&) {
        s.SetMessage(4, "QSY % $");
        struct Row {
            const char* what;
            std::function<void()> before;
            const char* keyed;
        };
        const Row rows[] = {
            {"radio 2 answering at 7025", [] {}, "QSY  7025 N1ZZ"},
            {"radio 2 silent",
             [&] {
                 s.icom.Send("silent on");
                 EXPECT_TRUE(WaitFor([&] { return s.Label(2) == "R2 no reply"; })) << s.Label(2);
             },
             "QSY  N1ZZ"},
            {"radio 2 stopped",
             [&] {
                 s.Action("mnuRadio2Stop");
                 EXPECT_EQ(s.Label(2).find("7025"), std::string::npos) << s.Label(2);
             },
             "QSY  N1ZZ"},
        };
        for (const Row& row : rows) {
            row.before();
            const std::size_t mark = s.keyer.Keyed().size();
            s.Key(Qt::Key_F4);
            EXPECT_EQ(s.KeyedAfter(mark, "N1ZZ"), row.keyed) << row.what;
        }
    });
}

// Ctrl+R switches the RIT clear on: the next "TU" message after a call sent with Insert clears the
// transmitting radio's RIT by its family's command (the K3's "RC;"); without it nothing is sent.
TEST(WholeProgram, CtrlRThenTUClearsTheRIT) {
    Station s;
    s.Run({1}, [&](RunningProgram& p) {
        s.SetMessage(10, "@");
        s.SetMessage(11, "@");
        s.SetMessage(3, "TU");
        const std::string clearRIT = " rx 52433B";  // "RC;"
        struct Row {
            bool ctrlR;
            std::size_t clears;
        };
        for (const Row row : {Row{false, 0}, Row{true, 1}}) {
            if (row.ctrlR != p.state.keyer.AutoClearRIT) s.Key(Qt::Key_R, Qt::ControlModifier);
            ASSERT_EQ(p.state.keyer.AutoClearRIT, row.ctrlR);
            const std::size_t before = s.k3.Lines(clearRIT).size();
            const std::size_t mark = s.keyer.Keyed().size();
            s.Type("DL1ABC");
            s.Key(Qt::Key_Insert);
            s.Key(Qt::Key_F3);
            EXPECT_EQ(s.KeyedAfter(mark, "TU"), "DL1ABCTU");
            // The radio's request queue sends after its next reply: two more polls answered are enough.
            const std::size_t polled = s.k3.Lines(" tx ").size();
            EXPECT_TRUE(WaitFor([&] { return s.k3.Lines(" tx ").size() >= polled + 2; }));
            EXPECT_EQ(s.k3.Lines(clearRIT).size() - before, row.clears) << "Ctrl+R " << row.ctrlR;
            s.Key(Qt::Key_Escape);
        }
    });
}

// STO stores the logging radio's frequency and asks it for its power after a pause of 100 ms with the
// polls stopped, during which other events run: the call field still reads "STO" for them. PWR sets
// the power to 100.
TEST(WholeProgram, STOPausesWithEventsLetThroughBeforeAskingForThePower) {
    Station s;
    s.Run({1}, [&](RunningProgram& p) {
        const std::string askPower = " rx 50433B";  // "PC;"
        const std::size_t asked = s.k3.Lines(askPower).size();
        s.Type("STO");
        std::string fieldDuringPause = "(no event ran)";
        std::size_t askedDuringPause = 0;
        QTimer::singleShot(0, [&] {
            fieldDuringPause = p.logForm.EntryBox()->FieldText(EntryField::Call);
            askedDuringPause = s.k3.Lines(askPower).size() - asked;
        });
        QElapsedTimer commit;
        commit.start();
        s.Key(Qt::Key_Return);
        const qint64 commitMs = commit.elapsed();
        EXPECT_EQ(fieldDuringPause, "STO");
        EXPECT_EQ(askedDuringPause, 0u);
        EXPECT_GE(commitMs, 100);
        EXPECT_EQ(p.logForm.EntryBox()->FieldText(EntryField::Call), "");
        EXPECT_EQ(p.state.radio.QuickMem.Radio, 1);
        EXPECT_TRUE(WaitFor([&] { return s.k3.Lines(askPower).size() > asked; })) << Tail(s.k3.Log());

        const std::string setPower = " rx 50433130303B";  // "PC100;"
        s.Type("PWR");
        s.Key(Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return !s.k3.Lines(setPower).empty(); })) << Tail(s.k3.Log());
    });
}

// The chip echoes a character as it begins to key it. In each speed source that Ctrl+W steps through
// (the pot, the program's speed with the pot's back after each message, the program's speed), two
// messages sent one after the other are keyed whole: nothing written after a message's last echo cuts
// its last character short.
TEST(WholeProgram, EveryMessageIsKeyedToItsLastCharacterInEachSpeedSource) {
    Station s;
    s.Run({}, [&](RunningProgram& p) {
        s.SetMessage(3, "TU N2NEW");
        const KeyerState& k = p.state.keyer;
        for (const Int16 mode : {2, 3, 1}) {
            ASSERT_EQ(k.WinkeySpeedMode, mode);
            const int wpm = mode == 2 ? p.state.settings.WinkeyPotSpeedMin + 20 : k.CWSpeed;
            s.keyer.Mark();
            s.Key(Qt::Key_F3);
            s.Key(Qt::Key_F3);
            std::vector<KeyerSim::KeyedCharacter> keyed;
            EXPECT_TRUE(WaitFor([&] { return (keyed = s.keyer.KeyedCharacters()).size() >= 16; }))
                << Tail(s.keyer.Lines());
            std::string text;
            for (const KeyerSim::KeyedCharacter& c : keyed) {
                text += c.c;
                EXPECT_FALSE(c.cut) << "mode " << mode << ": " << c.c << " cut after " << c.endMs - c.startMs
                                    << " ms";
            }
            EXPECT_EQ(text, "TU N2NEWTU N2NEW") << "mode " << mode;
            // Each message's W: 12 dots with the gap after it.
            for (const std::size_t last : {std::size_t{7}, std::size_t{15}}) {
                if (last >= keyed.size()) break;
                EXPECT_GE(keyed[last].endMs - keyed[last].startMs, 12 * 1200 / wpm * 9 / 10) << "mode " << mode;
            }
            s.Key(Qt::Key_W, Qt::ControlModifier);
        }
        EXPECT_EQ(k.WinkeySpeedMode, 2);
    });
}

// STO on 15 m at 21040, a QSY to 21060, RCL: the radio STO stored from is tuned back to 21040 and
// gets its power back. With that radio stopped, RCL says it could not tune it.
TEST(WholeProgram, RCLTunesTheStoredRadioBack) {
    Station s;
    s.Run({1, 2}, [&](RunningProgram& p) {
        auto enter = [&](const char* text) {
            s.Type(text);
            s.Key(Qt::Key_Return);
        };
        enter("21040");
        EXPECT_TRUE(WaitFor([&] { return s.Label(1) == "R1 21040.00 CW"; }))
            << s.Label(1) << Tail(s.k3.Log());
        enter("STO");
        EXPECT_EQ(p.state.radio.QuickMem.Radio, 1);
        EXPECT_TRUE(WaitFor([&] { return p.state.radio.QuickMem.Power.Trimmed() == "050"; }))
            << Tail(s.k3.Log());
        enter("21060");
        EXPECT_TRUE(WaitFor([&] { return s.Label(1) == "R1 21060.00 CW"; }))
            << s.Label(1) << Tail(s.k3.Log());
        const std::size_t tuned = s.k3.Lines(" set freq=21040.00").size();
        const std::size_t boxes = s.boxes.texts.size();
        enter("RCL");
        EXPECT_TRUE(WaitFor([&] { return s.k3.Lines(" set freq=21040.00").size() > tuned; }))
            << Tail(s.k3.Log());
        EXPECT_TRUE(WaitFor([&] { return s.Label(1) == "R1 21040.00 CW"; })) << s.Label(1);
        EXPECT_FALSE(s.k3.Lines(" rx 50433035303B").empty()) << Tail(s.k3.Log());  // "PC050;": the power back
        EXPECT_EQ(s.boxes.texts.size(), boxes) << s.boxes.All();

        s.Action("mnuRadio1Stop");
        enter("RCL");
        ASSERT_TRUE(WaitFor([&] { return s.boxes.texts.size() > boxes; }));
        EXPECT_TRUE(s.boxes.texts.back().starts_with(
            "RCL did not tune radio 1 to 21040.00 kHz: the program does not control radio 1 now."))
            << s.boxes.All();
    });
}

// Preferences OK with the chip open: the dialog's keyer parameters are uploaded to it at once (the speed
// pot's range first, then the pot asked for, sidetone, pins, mode, lead and tail, key compensation,
// dash-dot ratio, weighting); in the older build, CW taken away from the chip closes it instead.
TEST(WholeProgram, PreferencesOKGivesTheOpenChipItsParameters) {
    struct Row {
        const char* build;
        const BuildProfile& profile;
        AddOnMaker addOns;
        std::function<void(SetupModel&)> change;
        std::string received;
        bool openAfter;
    };
    const Row rows[] = {
        {"current: pot 25..40; the rest as delivered (sidetone 666 Hz on, key output 2, Iambic B, lead 20 ms, "
         "tail 30 ms, no compensation, ratio 3, weighting 0)",
         BuildProfile::Current(), {}, [](SetupModel& m) { m.SetScroll("ScrollWKPotSpeedMin", 25); },
         std::string("\x05\x19\x0F\x00"
                     "\x0A\x07"
                     "\x0A\x01\x06"
                     "\x0A\x09\x0A"
                     "\x0A\x0E\x05"
                     "\x0A\x04\x02\x03"
                     "\x0A\x11\x00"
                     "\x0A\x17\x32"
                     "\x0A\x03\x32",
                     28),
         true},
        {"older: CW to the speaker", BuildProfile::Older(), MakeOlderParts,
         [](SetupModel& m) { m.ChooseOption("OptionCWTo", 1); }, std::string("\x0A\x00\x03", 3), false},
    };
    for (const Row& row : rows) {
        Station s(row.profile, row.addOns);
        s.Run({}, [&](RunningProgram& p) {
            const std::size_t before = s.keyer.Received().size();
            QTimer::singleShot(0, [&] {
                auto* setup = qobject_cast<zob::Setup*>(QApplication::activeModalWidget());
                ASSERT_NE(setup, nullptr) << "no preferences dialog";
                row.change(setup->Model());
                setup->Render();
                auto* ok = setup->findChild<QPushButton*>("OKButton");
                ASSERT_NE(ok, nullptr);
                ok->click();
            });
            s.Action("mnuFileSetup");
            EXPECT_EQ(p.state.keyer.WinkeyPortOpen, row.openAfter) << row.build;
            EXPECT_TRUE(WaitFor([&] { return s.keyer.Received().find(row.received, before) != std::string::npos; }))
                << row.build << ":" << Hex(s.keyer.Received().substr(before));
        });
    }
}

// Radio 1 a Yaesu FT-1000 on Com03, started; Preferences, Radio 1: "Elecraft K3" on Com06, OK. The
// running link starts again on the new type and port: the K3 answers there and the label follows it, and
// the Yaesu's port, closed, gets no K3 text, and nothing once the K3 answers.
TEST(WholeProgram, ARadioWhoseTypeAndPortChangeInPreferencesStartsAgainOnThem) {
    Station s(BuildProfile::Current(), {}, {{"Radio(1).Name", "Yaesu FT-1000"}});
    RadioSim yaesu({"--family", "yaesu", "--freq", "7025"});
    ASSERT_FALSE(yaesu.Path().empty());
    const std::filesystem::path appDir = std::filesystem::path(s.SettingsFile()).parent_path();
    WriteFileBytes((appDir / "devices.ini").string(), "[Com]\r\nCom03=" + yaesu.Path() + "\r\nCom04=" + s.icom.Path() +
                                                          "\r\nCom05=" + s.keyer.Path() + "\r\nCom06=" +
                                                          s.k3.Path() + "\r\n");
    s.Run({}, [&](RunningProgram& p) {
        s.Action("mnuRadio1Start");
        ASSERT_TRUE(WaitFor([&] { return s.Label(1).starts_with("R1 7025"); })) << s.Label(1) << s.boxes.All();
        QTimer::singleShot(0, [&] {
            auto* setup = qobject_cast<zob::Setup*>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr) << "no preferences dialog";
            SetupModel& m = setup->Model();
            const auto pick = [&m](const char* list, const std::string& text) {
                const std::vector<std::string>& items = m.Ctl(list).items;
                m.SelectItem(list, static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin()));
            };
            pick("ComboR1Name", "Elecraft K3");
            pick("ComboR1Port", "Com06");
            setup->Render();
            auto* ok = setup->findChild<QPushButton*>("OKButton");
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        s.Action("mnuFileSetup");
        const std::size_t afterOK = yaesu.Log().size();
        EXPECT_EQ(p.state.settings.Radio[1].Name, "Elecraft K3");
        ASSERT_TRUE(WaitFor([&] { return s.Label(1) == "R1 14025.00 CW"; })) << s.Label(1) << s.boxes.All();
        const std::size_t answered = yaesu.Log().size();
        const std::size_t polls = s.k3.Lines(" rx 49463B").size();  // "IF;"
        ASSERT_TRUE(WaitFor([&] { return s.k3.Lines(" rx 49463B").size() >= polls + 3; })) << Tail(s.k3.Log());
        const std::vector<std::string>& log = yaesu.Log();
        EXPECT_TRUE(std::none_of(log.begin() + static_cast<std::ptrdiff_t>(afterOK), log.end(),
                                 [](const std::string& l) { return l.ends_with(" rx 49463B"); }))
            << Tail(log);
        EXPECT_EQ(log.size(), answered) << Tail(log);
    });
}

// Edit/Last Entry with OK and nothing changed, the log browser's Close after an edit, and Kill Last
// Entry each reload the log silently. With radio 2 (40 m) transmitting and logging, each leaves radio 2
// transmitting and logging and radio 1 on 20 m, and the next QSO is logged on 40 m at radio 2's frequency.
TEST(WholeProgram, ASilentReloadKeepsRadio2TransmittingAndLogging) {
    Station s;
    s.Run({1, 2}, [&](RunningProgram& p) {
        const RadioState& r = p.state.radio;
        const LogFormModel& m = p.logForm.Model();
        auto logQSO = [&](const char* call) {
            s.Type(call);
            s.Key(Qt::Key_Space);
            s.Type("14");
            s.Key(Qt::Key_Return);
        };
        // OK in the modal dialog that the next step opens.
        auto okWhenShown = [](const char* dialog, const char* button) {
            QTimer::singleShot(0, [dialog, button] {
                QWidget* d = QApplication::activeModalWidget();
                ASSERT_NE(d, nullptr) << "no " << dialog;
                auto* b = d->findChild<QPushButton*>(button);
                ASSERT_NE(b, nullptr) << dialog;
                b->click();
            });
        };
        auto expectRadio2 = [&](const char* after) {
            EXPECT_EQ(r.TXRadio, 2) << after;
            EXPECT_EQ(r.LogRadio, 2) << after;
            EXPECT_EQ(r.CurBand, 4) << after;     // 40 m CW
            EXPECT_EQ(r.Radio1Band, 3) << after;  // 20 m CW
            EXPECT_EQ(m.ActiveTXRadioLabel.caption, "TX R2") << after;
            EXPECT_EQ(m.ActiveLogLabel.caption, "Log R2") << after;
            EXPECT_NE(m.QSONrLabel.caption.find("(40m CW)"), std::string::npos)
                << after << ": " << m.QSONrLabel.caption;
        };
        logQSO("DL1ABC");  // radio 1, 20 m
        ASSERT_EQ(p.state.log.QSONr, 2) << s.boxes.All();
        s.Key(Qt::Key_F9);
        expectRadio2("F9");
        logQSO("OK1XYZ");
        ASSERT_EQ(p.state.log.QSONr, 3) << s.boxes.All();
        ASSERT_EQ(p.state.log.Log60[2].BandModeIndex, 4);

        okWhenShown("edit dialog", "CmdOK");
        s.Action("mnuEditLastEntry");
        expectRadio2("Ctrl+L and OK");

        s.Action("mnuEditLog");
        auto* browser = p.logForm.findChild<Viewlog*>();
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(WaitFor([&] { return browser->isVisible(); }));
        const double dpi = browser->Canvas()->logicalDpiY();
        const QPoint row(40, static_cast<int>(((p.state.win.ViewSelRow - 1) * 195 + 97) * dpi / 1440.0));
        QTest::mouseClick(browser->Canvas(), Qt::LeftButton, {}, row);
        okWhenShown("edit dialog", "CmdOK");
        QTest::mouseDClick(browser->Canvas(), Qt::LeftButton, {}, row);
        ASSERT_TRUE(p.state.log.LogEdited);
        browser->findChild<QPushButton*>("cmdClose")->click();
        EXPECT_FALSE(browser->isVisible());
        expectRadio2("the log browser's Close");

        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no kill question";
            box->button(QMessageBox::Yes)->click();
        });
        s.Action("mnuEditKillLastEntry");
        ASSERT_EQ(p.state.log.QSONr, 2) << s.boxes.All();
        expectRadio2("Kill");

        logQSO("JA1AAA");
        ASSERT_EQ(p.state.log.QSONr, 3) << s.boxes.All();
        EXPECT_EQ(p.state.log.Log60[2].Call.Trimmed(), "JA1AAA");
        EXPECT_EQ(p.state.log.Log60[2].BandModeIndex, 4);
        EXPECT_EQ(p.state.log.Log60[2].Freq.Trimmed().rfind("7025", 0), 0u)
            << p.state.log.Log60[2].Freq.Trimmed();
    });
}

// With the chip open, Ctrl+W to both speed sources lit, then Ctrl+L and OK: the silent reload leaves the
// four speed labels red and the pot's value shown, and the next message is still keyed.
TEST(WholeProgram, ASilentReloadKeepsTheKeyerChipsSpeedLabels) {
    Station s;
    s.Run({}, [&](RunningProgram& p) {
        const LogFormModel& m = p.logForm.Model();
        const std::string pot = std::to_string(p.state.settings.WinkeyPotSpeedMin + 20);
        ASSERT_TRUE(WaitFor([&] { return m.lblSpeedWK.caption == pot; })) << m.lblSpeedWK.caption;
        s.Key(Qt::Key_W, Qt::ControlModifier);
        ASSERT_EQ(p.state.keyer.WinkeySpeedMode, 3);
        s.Type("DL1ABC14");
        s.Key(Qt::Key_Return);
        ASSERT_EQ(p.state.log.QSONr, 2) << s.boxes.All();

        ASSERT_TRUE(s.EditLastEntryWithOK()) << s.boxes.All();
        for (const ControlState* l : {&m.lblCWPC, &m.lblSpeedCW, &m.lblCWWK, &m.lblSpeedWK})
            EXPECT_EQ(l->foreColor, kLabelRed);
        EXPECT_TRUE(m.lblCWWK.enabled);
        EXPECT_TRUE(m.lblSpeedWK.enabled);
        EXPECT_EQ(m.lblSpeedWK.caption, pot);
        auto* speedWK = p.logForm.findChild<QLabel*>("lblSpeedWK");
        ASSERT_NE(speedWK, nullptr);
        EXPECT_EQ(speedWK->text().toStdString(), pot);

        s.SetMessage(3, "TU N1ZZ");
        const std::size_t mark = s.keyer.Keyed().size();
        s.Key(Qt::Key_F3);
        EXPECT_EQ(s.KeyedAfter(mark, "TU N1ZZ"), "TU N1ZZ") << Tail(s.keyer.Lines());
    });
}

// Edit/Last Entry with OK reloads the log silently: the score and multiplier labels read back what the
// QSOs scored when they were logged, a call of no known country among them (it counts its zone only).
TEST(WholeProgram, ReloadingTheLogAfterEditLastEntryKeepsTheScore) {
    Station s;
    s.Run({}, [&](RunningProgram& p) {
        for (const char* call : {"DL1ABC14", "Q1ABC5", "JA1ABC25"}) {
            const Int16 next = static_cast<Int16>(p.state.log.QSONr + 1);
            s.Type(call);
            s.Key(Qt::Key_Return);
            ASSERT_EQ(p.state.log.QSONr, next) << call << s.boxes.All();
        }
        const LogFormModel& m = p.logForm.Model();
        const std::string score = m.ScoreLabel.caption, mults = m.MultsLabel.caption;
        EXPECT_EQ(mults, "Mults:   5");  // two countries and three zones

        const std::string logFile = p.state.log.LogFilePath;
        ASSERT_TRUE(s.EditLastEntryWithOK()) << s.boxes.All();
        EXPECT_EQ(p.state.log.LogFilePath, logFile);
        EXPECT_EQ(p.state.log.QSONr, 4);
        EXPECT_EQ(m.ScoreLabel.caption, score);
        EXPECT_EQ(m.MultsLabel.caption, mults);
    });
}

// All Asian from the USA: a station outside Asia scores 0, and its prefix is neither hinted as needed
// nor counted, when logged or after Ctrl+L and OK reloads the log.
TEST(WholeProgram, AllAsianCountsNoPrefixOfAStationOutsideAsia) {
    Station s;
    s.contestItem = "AA -- JARL All Asian Contest";
    s.contest = AllAsian;
    s.Run({}, [&](RunningProgram& p) {
        const LogFormModel& m = p.logForm.Model();
        // The call, then Space to the exchange field (a blank is never typed in this contest), the age
        // typed there and Enter.
        auto age = [&](const char* text) {
            s.Key(Qt::Key_Space);
            QWidget* exchange = p.logForm.Control("InData1");
            QTest::keyClicks(exchange, text);
            QTest::keyClick(exchange, Qt::Key_Return);
        };
        auto logQSO = [&](const char* call, const char* years) {
            const Int16 next = static_cast<Int16>(p.state.log.QSONr + 1);
            s.Type(call);
            age(years);
            ASSERT_EQ(p.state.log.QSONr, next) << call << s.boxes.All();
        };
        ASSERT_EQ(p.state.radio.CurBand, 3);  // 20 m CW
        logQSO("JA1QZW", "45");
        logQSO("JA1ABC", "33");
        logQSO("BV2AA", "50");
        s.Type("HL1AA");
        EXPECT_NE(m.NeedPfxLabel.caption.find("HL1"), std::string::npos) << m.NeedPfxLabel.caption;
        EXPECT_NE(m.NeedPfxLabel.caption.find("NEEDED"), std::string::npos) << m.NeedPfxLabel.caption;
        age("28");
        ASSERT_EQ(p.state.log.QSONr, 5) << s.boxes.All();
        EXPECT_EQ(m.ScoreLabel.caption, "Score: 12");
        EXPECT_EQ(m.MultsLabel.caption, "Mults:   3");

        s.Type("W1AW");
        EXPECT_EQ(m.NeedPfxLabel.caption.find("NEEDED"), std::string::npos) << m.NeedPfxLabel.caption;
        age("60");
        ASSERT_EQ(p.state.log.QSONr, 6) << s.boxes.All();
        EXPECT_EQ(p.state.log.Log60[5].Points.Str(), "0");
        EXPECT_EQ(m.ScoreLabel.caption, "Score: 12");
        EXPECT_EQ(m.MultsLabel.caption, "Mults:   3");

        ASSERT_TRUE(s.EditLastEntryWithOK()) << s.boxes.All();
        EXPECT_EQ(m.ScoreLabel.caption, "Score: 12");
        EXPECT_EQ(m.MultsLabel.caption, "Mults:   3");
    });
}

// The home contest from out of state: a station on a county line logged with "/" and at once again for
// its second county, typed after the number the program put back. Read again (Edit/Last Entry and OK
// reloads the log) the score and the multipliers stay as the commit left them.
TEST(WholeProgram, ACountyLineStationKeepsItsSecondCountyThroughAReload) {
    Station s;
    s.contestItem = "ZOB -- ";  // with ButtonMode1: out of state
    s.contest = ZOB;
    s.Run({}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        const std::string c1 = st.ref.ZOBMults(1, 1), c2 = st.ref.ZOBMults(2, 1),
                          c12 = st.ref.ZOBMults(12, 1);
        auto log = [&](const std::string& call, const std::string& exchange) {
            const Int16 next = static_cast<Int16>(st.log.QSONr + 1);
            s.Type(call.c_str());
            s.Key(Qt::Key_Space);
            QTest::keyClicks(p.logForm.Control("InData1"), exchange.c_str());
            QTest::keyClick(p.logForm.Control("InData1"), Qt::Key_Return);
            ASSERT_EQ(st.log.QSONr, next) << call << s.boxes.All();
        };
        log("W1ABC", "1 " + c1);
        log("K2ABC", "22 " + c12);
        s.Key(Qt::Key_Down, Qt::ControlModifier);
        log("N3ABC", "3 " + c12);
        log("K8MOB", "7 " + c1 + "/");
        // The box holds the station and its number again, the caret after the number.
        auto* box = p.logForm.EntryBox();
        ASSERT_EQ(box->FieldText(EntryField::Call), "K8MOB");
        ASSERT_EQ(box->FieldText(EntryField::Exchange), "7");
        const Int16 next = static_cast<Int16>(st.log.QSONr + 1);
        QTest::keyClicks(p.logForm.Control("InData1"), (" " + c2).c_str());
        QTest::keyClick(p.logForm.Control("InData1"), Qt::Key_Return);
        ASSERT_EQ(st.log.QSONr, next) << s.boxes.All();
        EXPECT_EQ(st.log.Log60[5].Points.Trimmed(), "3");

        const LogFormModel& m = p.logForm.Model();
        const std::string score = m.ScoreLabel.caption, mults = m.MultsLabel.caption;
        EXPECT_EQ(st.score.TotalMults, 3);

        ASSERT_TRUE(s.EditLastEntryWithOK()) << s.boxes.All();
        EXPECT_EQ(st.log.QSONr, 6);
        EXPECT_EQ(m.ScoreLabel.caption, score);
        EXPECT_EQ(m.MultsLabel.caption, mults);
        EXPECT_EQ(st.score.TotalMults, 3);
    });
}

struct BuildRow {
    const char* build;
    const BuildProfile& profile;
    AddOnMaker addOns;
};
const BuildRow kBothBuilds[] = {{"current", BuildProfile::Current(), {}},
                                {"older", BuildProfile::Older(), MakeOlderParts}};

// Fixture logs copied into a folder of the test's own.
struct LogFolder {
    TempDir dir;
    std::string Copy(const char* fixture, const char* name) {
        const std::string path = (dir.Path() / name).string();
        WriteFileBytes(path, ReadFileBytes(FixturePath(fixture)));
        return path;
    }
    std::string Path(const char* name) const { return (dir.Path() / name).string(); }
};

// File/Open of a saved WPX log and File/Post-Contest on it leave the window without a log. What is typed
// then - a call with its serial and Enter, a call too long for the field and Enter, a number and Enter
// in the exchange field, the Log button - logs nothing: the processed log keeps every byte, no question
// comes up, and the CQ WW log opened next shows its own file's figures only (its summary sheet: 16
// QSOs, 41 points, 15 countries and 13 zones).
TEST(WholeProgram, AfterThePostContestPassNothingTypedReachesTheClosedLog) {
    for (const BuildRow& row : kBothBuilds) {
        SCOPED_TRACE(row.build);
        LogFolder logs;
        const std::string wpx = logs.Copy("postcontest/wpx.zob", "WPX.ZOB");
        const std::string cqww = logs.Copy("postcontest/cqww.zob", "CQWW.ZOB");
        const std::string wpxBytes = ReadFileBytes(wpx);
        Station s(row.profile, row.addOns);
        FileAnswerer files;
        s.boxes.answers = {{"Save current log file?", QMessageBox::Yes}};
        s.Run({}, [&](RunningProgram& p) {
            ProgramState& st = p.state;
            const LogFormModel& m = p.logForm.Model();
            // The new log of the start saved under a name, then the WPX log opened.
            files.paths = {logs.Path("FIRST.ZOB"), wpx};
            s.Action("mnuFileOpenLog");
            ASSERT_EQ(st.log.LogState, LogInNamedFile) << s.boxes.All();
            ASSERT_EQ(st.log.LogFilePath, wpx);
            files.paths = {wpx};
            s.Action("mnuFilePostContest");
            ASSERT_EQ(st.log.LogState, NoLog) << s.boxes.All();
            ASSERT_FALSE(s.CallField()->isVisible());
            ASSERT_EQ(ReadFileBytes(wpx), wpxBytes);

            const std::size_t boxesBefore = s.boxes.texts.size();
            s.Type("w1aw44");
            s.Key(Qt::Key_Return);
            s.Type("dl1abcdefghijk");  // pasted, longer than a call may be
            s.Key(Qt::Key_Return);
            QWidget* exchange = p.logForm.Control("InData1");
            QTest::keyClicks(exchange, "14");
            QTest::keyClick(exchange, Qt::Key_Return);
            // Caps Lock, which opens the older build's keyboard CW on a log, opens nothing on none.
            s.Key(Qt::Key_CapsLock);
            EXPECT_FALSE(p.logForm.Control("KeyboardCWText")->isVisible());
            p.logForm.EntryBox()->LogButton();
            EXPECT_EQ(ReadFileBytes(wpx), wpxBytes);
            EXPECT_EQ(s.boxes.texts.size(), boxesBefore) << s.boxes.All();
            EXPECT_EQ(st.log.QSONr, 1);
            EXPECT_EQ(st.score.QSOPoints, 0);
            EXPECT_EQ(st.score.TotalMults, 0);

            files.paths = {cqww};
            s.Action("mnuFileOpenLog");
            ASSERT_EQ(st.log.LogFilePath, cqww) << s.boxes.All();
            EXPECT_EQ(m.QSONrLabel.caption.substr(0, 11), "QSO Nr  17 ") << m.QSONrLabel.caption;
            EXPECT_EQ(m.ScoreLabel.caption, "Score: 1,148");
            EXPECT_EQ(m.MultsLabel.caption, "Mults:   28");
            EXPECT_EQ(ReadFileBytes(wpx), wpxBytes);
        });
    }
}

// The post-contest files go out under the call Preferences holds: K2NEW in Preferences and a pass OK'd
// through leave it in the profile "Home Station"; Preferences' call changed to DL2NEW, the user
// information of the next pass proposes DL2NEW and names the profile's K2NEW beside it, and its OK
// writes DL2NEW into the Cabrillo file's CALLSIGN and QSO lines and the summary, and into the profile.
TEST(WholeProgram, ThePostContestFilesCarryTheCallOfPreferences) {
    for (const BuildRow& row : kBothBuilds) {
        SCOPED_TRACE(row.build);
        LogFolder logs;
        const std::string cqww = logs.Copy("postcontest/cqww.zob", "CQWW.ZOB");
        const std::string wpx = logs.Copy("postcontest/wpx.zob", "WPX.ZOB");
        Station s(row.profile, row.addOns, {{"YourCall", "K2NEW"}});
        FileAnswerer files;
        s.boxes.answers = {{"Save current log file?", QMessageBox::Yes}};
        std::vector<std::string> shown;  // the Callsign box and its note, at each user information
        files.onUserInfo = [&](QWidget* w) {
            auto* call = w->findChild<QLineEdit*>("Textinfo0");
            auto* note = w->findChild<QLabel*>("LabelCallsignProposed");
            ASSERT_TRUE(call && note);
            shown.push_back(call->text().toStdString() + " | " + (note->isVisible() ? note->text().toStdString() : ""));
        };
        s.Run({}, [&](RunningProgram& p) {
            ProgramState& st = p.state;
            files.paths = {logs.Path("FIRST.ZOB"), cqww};
            s.Action("mnuFileOpenLog");
            ASSERT_EQ(st.log.LogFilePath, cqww) << s.boxes.All();
            files.paths = {cqww};
            s.Action("mnuFilePostContest");
            ASSERT_EQ(st.log.LogState, NoLog) << s.boxes.All();
            EXPECT_EQ(st.settings.UserProfile[1].ProfileName.Trimmed(), "Home Station");
            EXPECT_EQ(st.settings.UserProfile[1].Callsign.Trimmed(), "K2NEW");

            QTimer::singleShot(0, [&] {
                auto* setup = qobject_cast<zob::Setup*>(QApplication::activeModalWidget());
                ASSERT_NE(setup, nullptr) << "no preferences dialog";
                auto* call = setup->findChild<QLineEdit*>("CallBox");
                ASSERT_NE(call, nullptr);
                call->selectAll();
                QTest::keyClicks(call, "dl2new");
                setup->findChild<QPushButton*>("OKButton")->click();
            });
            s.Action("mnuFileSetup");
            ASSERT_EQ(st.settings.YourCall, "DL2NEW");

            files.paths = {wpx};
            files.postTicks = {"CheckElectronicFiles", "CheckNormalFiles"};
            s.Action("mnuFilePostContest");
            EXPECT_EQ(shown, (std::vector<std::string>{"K2NEW | from Preferences", "DL2NEW | Profile: K2NEW (F2)"}));
            const std::string cabrillo = ReadFileBytes(logs.Path("WPX.LOG"));
            EXPECT_NE(cabrillo.find("\r\nCALLSIGN: DL2NEW\r\n"), std::string::npos) << cabrillo;
            EXPECT_EQ(cabrillo.find("K2NEW"), std::string::npos) << cabrillo;
            std::size_t qsoLines = 0;
            for (std::size_t at = cabrillo.find("\r\nQSO: "); at != std::string::npos; at = cabrillo.find("\r\nQSO: ", at + 1)) {
                EXPECT_NE(cabrillo.substr(at, cabrillo.find("\r\n", at + 2) - at).find(" DL2NEW "), std::string::npos);
                ++qsoLines;
            }
            EXPECT_GT(qsoLines, 0u);
            EXPECT_NE(ReadFileBytes(logs.Path("WPX.SUM")).find("Callsign Used : DL2NEW\r\n"), std::string::npos);
            EXPECT_EQ(st.settings.UserProfile[1].Callsign.Trimmed(), "DL2NEW");
            EXPECT_NE(ReadFileBytes(s.SettingsFile()).find("UserProfile.Callsign=DL2NEW\r\n"), std::string::npos);
        });
    }
}

// The voice keyer's Call and Exchange switches, ticked in the settings, are what every layout of the entry
// box shows and what the settings keep: a CQ WW CW log, File/New of a WPX phone log, the CQ WW log
// opened again from the recent list (File/Open saves the settings), and File/New once more over that
// named log.
TEST(WholeProgram, TheVoiceSwitchesStayAsTheSettingsHoldThemThroughNewAndOpen) {
    for (const BuildRow& row : kBothBuilds) {
        SCOPED_TRACE(row.build);
        TempDir logs;
        const std::string cqww = (logs.Path() / "cqww.ZOB").string();
        WriteTestLog(cqww, CQWW, true, RecordForm::Full60, 3);
        Station s(row.profile, row.addOns,
                  {{"DVKSendCallEnabled", "True"}, {"DVKSendExchEnabled", "True"}, {"RecentFile1", cqww}});
        s.boxes.answers["Save current log file?"] = QMessageBox::No;
        s.Run({}, [&](RunningProgram& p) {
            auto* call = p.logForm.findChild<QCheckBox*>("CheckCall");
            auto* exchange = p.logForm.findChild<QCheckBox*>("CheckExchange");
            ASSERT_NE(call, nullptr);
            ASSERT_NE(exchange, nullptr);
            auto expectTicked = [&](const char* after, bool shown) {
                EXPECT_TRUE(p.state.settings.DVKSendCallEnabled) << after;
                EXPECT_TRUE(p.state.settings.DVKSendExchEnabled) << after;
                EXPECT_TRUE(call->isChecked()) << after;
                EXPECT_TRUE(exchange->isChecked()) << after;
                EXPECT_EQ(call->isVisible(), shown) << after;
                EXPECT_EQ(exchange->isVisible(), shown) << after;
            };
            expectTicked("a new CQ WW CW log", false);

            s.contestItem = "WPX";
            s.contest = WPX;
            s.modeButton = "ButtonMode0";
            s.NewLog();
            ASSERT_EQ(p.state.radio.CurBand, 11) << s.boxes.All();  // 20 m phone
            expectTicked("File/New of a WPX phone log", true);

            s.Action("mnuFileArray0");
            ASSERT_EQ(p.state.log.LogFilePath, cqww) << s.boxes.All();
            expectTicked("the CQ WW log opened from the recent list", false);
            const std::string saved = ReadFileBytes(s.SettingsFile());
            EXPECT_NE(saved.find("DVKSendCallEnabled=True"), std::string::npos);
            EXPECT_NE(saved.find("DVKSendExchEnabled=True"), std::string::npos);

            s.NewLog();
            expectTicked("File/New over the named log", true);

            // The operator's click is the one thing that changes a switch.
            call->click();
            EXPECT_FALSE(p.state.settings.DVKSendCallEnabled);
            EXPECT_TRUE(p.state.settings.DVKSendExchEnabled);
        });
    }
}

// A call and an exchange left in the entry box never run into the next log: a log opened, one made new
// and one picked from the recent list each start with both fields empty, the call in black, no dupe
// banner and no check's finding on the last call, so the next call typed is the whole call. A silent reload of the same log (Edit/Last Entry and
// OK) keeps what is being typed.
TEST(WholeProgram, ALogOpenedOrMadeStartsWithAnEmptyEntryBox) {
    for (const BuildRow& row : kBothBuilds) {
        SCOPED_TRACE(row.build);
        LogFolder logs;
        const std::string cqww = logs.Copy("postcontest/cqww.zob", "CQWW.ZOB");
        Station s(row.profile, row.addOns);
        FileAnswerer files;
        s.boxes.answers = {{"Save current log file?", QMessageBox::Yes},
                           {"A log file is already open.", QMessageBox::Yes}};
        s.Run({}, [&](RunningProgram& p) {
            ProgramState& st = p.state;
            const LogFormModel& m = p.logForm.Model();
            QtEntryBox* box = p.logForm.EntryBox();
            QWidget* exchange = p.logForm.Control("InData1");
            // A station worked before typed again, and a zone: the exchange field takes the zone DL1ABC was
            // logged with, and 15 goes in front of it.
            auto leaveEntry = [&] {
                s.Type("DL1ABC");
                s.Key(Qt::Key_Space);
                QTest::keyClicks(exchange, "15");
                ASSERT_EQ(box->FieldText(EntryField::Call), "DL1ABC");
                ASSERT_EQ(box->FieldText(EntryField::Exchange), "15 14");
            };
            auto expectEmpty = [&](const char* after) {
                EXPECT_EQ(box->FieldText(EntryField::Call), "") << after;
                EXPECT_EQ(box->FieldText(EntryField::Exchange), "") << after;
                EXPECT_FALSE(m.lblDupe.visible) << after;
                EXPECT_NE(m.InData[0].foreColor, 0xFF0000) << after;
                EXPECT_FALSE(st.calls.DupeFound) << after;
                s.Type("k9lin");
                EXPECT_EQ(box->FieldText(EntryField::Call), "K9LIN") << after;
                s.Key(Qt::Key_Z, Qt::ControlModifier);
            };
            s.Type("DL1ABC14");
            s.Key(Qt::Key_Return);
            ASSERT_EQ(st.log.QSONr, 2) << s.boxes.All();

            leaveEntry();
            ASSERT_TRUE(s.EditLastEntryWithOK()) << s.boxes.All();
            EXPECT_EQ(box->FieldText(EntryField::Call), "DL1ABC");
            EXPECT_EQ(box->FieldText(EntryField::Exchange), "15 14");

            // File/Open: the log of the start saved under a name first.
            files.paths = {logs.Path("FIRST.ZOB"), cqww};
            s.Action("mnuFileOpenLog");
            ASSERT_EQ(st.log.LogFilePath, cqww) << s.boxes.All();
            expectEmpty("File/Open");

            // File/New over the open log.
            leaveEntry();
            files.contest = "NAQP";
            s.Action("mnuFileNewLog");
            ASSERT_EQ(st.contest.ContestType, NAQP) << s.boxes.All();
            expectEmpty("File/New");

            // The CQ WW log again from the recent list, the new log saved under a name first.
            s.Type("G4ABC/M");
            QTest::keyClicks(exchange, "BOB OH");
            files.paths = {logs.Path("SECOND.ZOB")};
            const char* recent = nullptr;
            for (const char* item : {"mnuFileArray0", "mnuFileArray1", "mnuFileArray2", "mnuFileArray3"})
                if (QAction* a = p.logForm.Action(item); a && a->isVisible() && a->text().toStdString() == cqww)
                    recent = item;
            ASSERT_NE(recent, nullptr);
            s.Action(recent);
            ASSERT_EQ(st.log.LogFilePath, cqww) << s.boxes.All();
            expectEmpty("the recent list");
        });
    }
}

// The speed keys set 32 WPM; Ctrl+L and OK reads the log again silently: the speed, its label and the
// speed the keyer chip is given with the next message stay 32 in both builds.
TEST(WholeProgram, ASilentReloadKeepsTheCWSpeedTheKeysSet) {
    for (const BuildRow& row : kBothBuilds) {
        SCOPED_TRACE(row.build);
        Station s(row.profile, row.addOns);
        s.Run({}, [&](RunningProgram& p) {
            const KeyerState& k = p.state.keyer;
            ASSERT_EQ(k.CWSpeed, 28);
            s.Key(Qt::Key_W, Qt::ControlModifier);  // the chip keys at the program's speed too
            ASSERT_EQ(k.WinkeySpeedMode, 3);
            s.Key(Qt::Key_PageUp);
            s.Key(Qt::Key_PageUp);  // 2 WPM a step
            ASSERT_EQ(k.CWSpeed, 32);
            s.Type("DL1ABC14");
            s.Key(Qt::Key_Return);
            ASSERT_EQ(p.state.log.QSONr, 2) << s.boxes.All();

            ASSERT_TRUE(s.EditLastEntryWithOK()) << s.boxes.All();
            EXPECT_EQ(k.CWSpeed, 32);
            auto* label = p.logForm.findChild<QLabel*>("lblSpeedCW");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text().trimmed().toStdString(), "32");
            EXPECT_EQ(p.logForm.Model().ScrollCWPC.value, 32);

            s.SetMessage(3, "TU N1ZZ");
            // The bytes the chip has before F3 are all those sent so far: the opening's speed of 28, which
            // a loaded machine may hand over late, is waited for, not taken as sent after F3.
            ASSERT_TRUE(WaitFor([&] { return s.keyer.Received().find(std::string("\x02\x1C", 2)) != std::string::npos; }))
                << Hex(s.keyer.Received());
            const std::size_t before = s.keyer.Received().size();
            const std::size_t mark = s.keyer.Keyed().size();
            s.Key(Qt::Key_F3);
            EXPECT_EQ(s.KeyedAfter(mark, "TU N1ZZ"), "TU N1ZZ") << Tail(s.keyer.Lines());
            const std::string sent = s.keyer.Received().substr(before);
            EXPECT_NE(sent.find(std::string("\x02\x20", 2)), std::string::npos) << Hex(sent);  // speed 32
            EXPECT_EQ(sent.find(std::string("\x02\x1C", 2)), std::string::npos) << Hex(sent);  // never 28
        });
    }
}

// A CQ WW log opened from the recent list while a WPX log (CW or phone) is open: the zones window
// shows at once, without a band change, the zones the log still needs on radio 1's band in red and the
// one it has worked there (its three K1 stations in zone 5 on 20 m CW) in dark blue.
TEST(WholeProgram, TheZonesWindowShowsAnOpenedLogsNeedsAtOnce) {
    for (const char* mode : {"ButtonMode1", "ButtonMode0"}) {
        SCOPED_TRACE(mode);
        TempDir logs;
        const std::string cqww = (logs.Path() / "cqww.ZOB").string();
        std::vector<LogEntry60> qsos = WriteTestLog(cqww, CQWW, true, RecordForm::Full60, 3);
        for (LogEntry60& q : qsos) q.HisNr = 5;
        ContestOptions o;
        o.ContestType = CQWW;
        o.CW = true;
        o.OwnIsW = true;
        ASSERT_TRUE(WriteLog(cqww, NewLogHeader(o), RecordForm::Full60, qsos).ok);
        Station s(BuildProfile::Current(), {}, {{"RecentFile1", cqww}});
        s.contestItem = "WPX";
        s.contest = WPX;
        s.modeButton = mode;
        s.boxes.answers["Save current log file?"] = QMessageBox::No;
        s.Run({}, [&](RunningProgram& p) {
            s.Action("mnuFileArray0");
            ASSERT_EQ(p.state.log.LogFilePath, cqww) << s.boxes.All();
            ASSERT_EQ(p.state.radio.Radio1Band, 3);
            auto* zones = p.logForm.findChild<PaintedToolWindow*>("ViewZnCty");
            ASSERT_NE(zones, nullptr);
            EXPECT_TRUE(WaitFor([&] { return zones->isVisible(); }));
            std::map<std::string, Rgb> colourOf;
            for (const TextRun* t : zones->Model().List().Texts())
                if (t->text.size() > 3 && t->text[0] == ' ') colourOf[t->text.substr(1, 2)] = t->color;
            ASSERT_EQ(colourOf.size(), 40u);
            for (const auto& [zone, colour] : colourOf)
                EXPECT_EQ(colour, zone == "05" ? colors::DarkBlue : colors::Red) << "zone " << zone;
            QApplication::processEvents();
            zones->grab().save(QString::fromStdString((TestOutputDir() / (std::string("zones-after-wpx-") + mode + ".png")).string()));
            // What the screen shows of the window (on an X server, what the server holds): the zones
            // still needed in red there too.
            // Its delivered place lies partly beyond the right edge of a 1280-pixel screen: the operator
            // drags it in whole, on top.
            zones->move(0, 0);
            zones->raise();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(zones));
            QTest::qWait(100);
            const QImage screen = zones->screen()->grabWindow(zones->winId()).toImage();
            screen.save(QString::fromStdString(
                (TestOutputDir() / (std::string("zones-after-wpx-") + mode + "-screen.png")).string()));
            int red = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x) red += screen.pixelColor(x, y) == QColor(255, 0, 0);
            EXPECT_GT(red, 200) << "red pixels on the screen";
        });
    }
}

// Esc at the moment the second of three CQs is handed over to the chip (its counter just shown, the
// PTT lead running): that CQ is stopped (a character of it keyed at most, two on a slow machine), no third follows, and
// the call typed stays in the entry (something was being sent). F2's K, keyed after whatever the chip
// still held, closes the record.
TEST(WholeProgram, EscAtTheHandOverOfTheSecondCQStopsIt) {
    Station s;
    s.Run({}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        st.settings.CWMacros(st.contest.ContestType, 1) = "[RADIO0][PLAY3]CQ TEST N1ZZ";
        st.settings.RepeatIntervalCW = 300;
        s.SetMessage(2, "K");
        s.Type("DL1ABC");
        bool pressed = false;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (pressed || p.logForm.Model().LabelSendingMsg.caption != "Sending Msg 2 of 3") return;
            pressed = true;
            s.Key(Qt::Key_Escape);
        });
        watch.start();
        s.keyer.Mark();
        s.Key(Qt::Key_F1);
        watch.stop();
        ASSERT_TRUE(pressed);
        s.Key(Qt::Key_F2);
        const std::string keyed = s.KeyedAfter(0, "K");
        const std::string first = "CQ TEST N1ZZ";
        ASSERT_TRUE(keyed.starts_with(first)) << keyed;
        EXPECT_LE(keyed.size(), first.size() + 2 + 1) << keyed;
        EXPECT_EQ(p.logForm.EntryBox()->FieldText(EntryField::Call), "DL1ABC");
    });
}

// An NEQP log (phone and CW in one log) with the K3 logging: the entry box shows the face of the mode its
// band label shows, the CW speed and the keyer's pot on CW, the voice keyer's Call and Exchange boxes on
// phone, at each moment the mode changes: the operator turns the radio's mode, Radio/WK starts radio
// control with the radio on phone, File/New with the radio on phone. What is typed stays.
TEST(WholeProgram, TheEntryShowsTheFaceOfTheRadiosMode) {
    Station s;
    s.contestItem = "NEQP -- New England QSO Party";
    s.contest = NEQP;
    s.modeButton = nullptr;
    s.boxes.answers = {{"Save current log file?", QMessageBox::No}};
    s.Run({1}, [&](RunningProgram& p) {
        auto shown = [&](const char* name) {
            QWidget* w = p.logForm.Control(name);
            return w && w->isVisible();
        };
        // The face the window shows, and the mode its band label names.
        auto face = [&] {
            const auto* pc = qobject_cast<QLabel*>(p.logForm.Control("lblCWPC"));
            const std::string caption = pc ? pc->text().toStdString() : "";
            if (shown("CheckCall") && shown("CheckExchange") && !shown("ScrollCWPC") &&
                !shown("lblSpeedCW") && caption == "DVK:")
                return std::string("phone");
            if (!shown("CheckCall") && !shown("CheckExchange") && shown("ScrollCWPC") &&
                shown("lblSpeedCW") && caption == "CW-PC:")
                return std::string("CW");
            return "mixed (" + caption + ")";
        };
        auto label = [&] {
            const std::string c = p.logForm.Model().QSONrLabel.caption;
            return c.find(" SSB)") != std::string::npos  ? "phone"
                   : c.find(" CW)") != std::string::npos ? "CW"
                                                         : c;
        };
        auto turn = [&](const char* mode) {
            s.k3.Send(std::string("mode ") + mode);
            EXPECT_TRUE(WaitFor([&] { return s.Label(1) == std::string("R1 14025.00 ") + mode; }))
                << s.Label(1);
        };
        ASSERT_EQ(face(), "CW");
        s.Type("DL1ABC");
        for (const char* mode : {"USB", "CW", "USB"}) {
            SCOPED_TRACE(std::string("the K3 turned to ") + mode);
            turn(mode);
            EXPECT_EQ(label(), std::string(mode) == "CW" ? "CW" : "phone");
            EXPECT_EQ(face(), label());
            EXPECT_EQ(p.logForm.EntryBox()->FieldText(EntryField::Call), "DL1ABC");
            // What the screen shows of the main window (on an X server, the server's own pixels), once
            // the window has painted what it holds.
            p.logForm.repaint();
            QCoreApplication::processEvents();
            const QImage screen = p.logForm.screen()->grabWindow(p.logForm.winId()).toImage();
            screen.save(QString::fromStdString((TestOutputDir() / ("entry-face-" + label() + ".png")).string()));
        }
        // Radio control stopped, the entry put on CW by the mode key; then started with the radio on phone.
        s.Action("mnuRadio1Stop");
        s.Key(Qt::Key_Right, Qt::ControlModifier);
        ASSERT_EQ(label(), "CW");
        ASSERT_EQ(face(), "CW");
        s.Action("mnuRadio1Start");
        EXPECT_TRUE(WaitFor([&] { return label() == "phone"; })) << s.boxes.All();
        EXPECT_EQ(face(), "phone") << "Radio/WK, Start Radio Control";
        EXPECT_EQ(p.logForm.EntryBox()->FieldText(EntryField::Call), "DL1ABC");
        // A new log comes up on CW; the radio's next reply puts it on phone, face and all.
        s.NewLog();
        EXPECT_TRUE(WaitFor([&] { return label() == "phone"; })) << s.boxes.All();
        EXPECT_EQ(face(), "phone") << "File/New";
    });
}

// A message the keyer chip keys, cut by Esc once the chip has begun the character after `escAfter`
// keyed ones: F1 in its first character, F12 in its second run, Shift+F1 (the two-radio cycle) in its
// second message. The message stops there; the next Esc, nothing being sent, clears the entry at once.
TEST(WholeProgram, TheFirstEscAfterACutMessageClearsTheEntry) {
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int slot;
        const char* macro;
        std::size_t escAfter;
    };
    const Row rows[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier, 1, "[RADIO0][PLAY1]CQTESTNIZZ", 0},
        {"F12's repeat", Qt::Key_F12, Qt::NoModifier, 9, "[RADIO0][PLAY3]QRZ", 3},
        {"Shift+F1", Qt::Key_F1, Qt::ShiftModifier, 1, "[RADIO0][PLAY1]CQNIZZ", 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Station s(
            BuildProfile::Current(), {},
            {{"DualCQsPlayNumber", "2"}, {"DualCQsRepeatInterval", "300"}, {"RepeatIntervalCW", "300"}});
        s.Run({}, [&](RunningProgram& p) {
            ProgramState& st = p.state;
            st.settings.CWMacros(st.contest.ContestType, row.slot) = row.macro;
            s.Type("DL1ABC");
            bool pressed = false;
            QTimer watch;
            watch.setInterval(1);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (pressed || s.keyer.Keyed().size() <= row.escAfter) return;
                pressed = true;
                s.Key(Qt::Key_Escape);
            });
            watch.start();
            s.keyer.Mark();
            s.Key(row.key, row.modifiers);
            watch.stop();
            ASSERT_TRUE(pressed);
            EXPECT_FALSE(st.keyer.SendingCW);
            EXPECT_LE(s.keyer.Keyed().size(), row.escAfter + 2) << s.keyer.Keyed();  // two on a slow machine
            EXPECT_EQ(p.logForm.EntryBox()->FieldText(EntryField::Call), "DL1ABC");  // the cut kept it
            s.Key(Qt::Key_Escape);
            EXPECT_EQ(p.logForm.EntryBox()->FieldText(EntryField::Call), "");
        });
    }
}

// Keys typed into the keyboard-CW box 30 and 50 ms apart, far faster than a character goes out: the chip
// keys every character once and whole, in the order typed, in both builds. The current build never
// opens the box from the keyboard; a copy of its profile that lets Caps Lock open it runs the same
// handlers.
TEST(WholeProgram, KeyboardCWKeysFastTypingOnceEachInTheOrderTyped) {
    BuildProfile current = BuildProfile::Current();
    current.CapsLockKeyboardCW = true;
    struct Row {
        const char* build;
        const BuildProfile& profile;
        AddOnMaker addOns;
    };
    const Row rows[] = {{"older", BuildProfile::Older(), MakeOlderParts}, {"current", current, {}}};
    const std::string typed = "abcdeftu";
    for (const Row& row : rows) {
        Station s(row.profile, row.addOns);
        s.Run({}, [&](RunningProgram& p) {
            s.Key(Qt::Key_CapsLock);
            QWidget* box = p.logForm.Control("KeyboardCWText");
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isVisible()) << row.build;
            s.keyer.Mark();
            int at = 0;
            for (std::size_t i = 0; i < typed.size(); ++i) {
                QTimer::singleShot(at, box, [box, c = typed[i]] { QTest::keyClick(box, c); });
                at += i % 2 ? 50 : 30;
            }
            std::vector<KeyerSim::KeyedCharacter> keyed;
            EXPECT_TRUE(WaitFor([&] { return (keyed = s.keyer.KeyedCharacters()).size() >= typed.size(); }))
                << row.build << Tail(s.keyer.Lines());
            std::string text;
            for (const KeyerSim::KeyedCharacter& c : keyed) {
                text += c.c;
                EXPECT_FALSE(c.cut) << row.build << ": " << c.c << " cut after " << c.endMs - c.startMs << " ms";
            }
            EXPECT_EQ(text, "ABCDEFTU") << row.build;
            EXPECT_EQ(p.logForm.Model().KeyboardCWText.caption, typed) << row.build;
        });
    }
}

// The older build's keyboard-CW box: keys typed fast wait behind the first character; Esc in the box,
// once all are typed and the first is keyed, stops it and drops those waiting, as Esc in the entry box does.
// The box stays open with the keyboard, and the call in the entry stays (something was being sent).
TEST(WholeProgram, EscInTheKeyboardCWBoxDropsTheCharactersWaiting) {
    Station s(BuildProfile::Older(), MakeOlderParts);
    s.Run({}, [&](RunningProgram& p) {
        s.Type("DL1ABC");
        s.Key(Qt::Key_CapsLock);
        QWidget* box = p.logForm.Control("KeyboardCWText");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        s.keyer.Mark();
        int at = 0;
        for (char c : std::string("abcdef")) {
            QTimer::singleShot(at, box, [box, c] { QTest::keyClick(box, c); });
            at += 30;
        }
        bool pressed = false;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (pressed || p.logForm.Model().KeyboardCWPending.size() < 5 || s.keyer.Keyed().empty()) return;
            pressed = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        watch.start();
        EXPECT_TRUE(WaitFor([&] { return pressed && !p.state.keyer.SendingCW; }));
        watch.stop();
        EXPECT_TRUE(p.logForm.Model().KeyboardCWPending.empty());
        // A key typed now is keyed next: nothing of those dropped comes before it.
        QTest::keyClick(box, 'z');
        EXPECT_TRUE(WaitFor([&] { return s.keyer.Keyed().ends_with("Z"); })) << s.keyer.Keyed();
        const std::string keyed = s.keyer.Keyed();
        EXPECT_TRUE(keyed == "AZ" || keyed == "ABZ") << keyed;  // B only on a slow machine
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(p.logForm.focusWidget(), box);
        EXPECT_EQ(p.logForm.EntryBox()->FieldText(EntryField::Call), "DL1ABC");
    });
}

// The main window active, so that the focus moves between its fields as the program sets it.
void ActivateMainWindow(RunningProgram& p) {
    p.logForm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.logForm));
}

// Types into whichever field has the focus, key by key, as the operator does: a Space that moves to the
// other field sends the next keys there.
void TypeWhereFocused(const char* text) {
    for (const char* c = text; *c; ++c) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no field has the focus";
        QTest::keyClicks(w, QString(QChar(*c)));
    }
}

// A text pasted into the call field goes in as typing would put it, field by field: the call stays in
// the call field, what follows a blank goes to the exchange field, and no call is logged with a blank
// nor offered cut at ten characters of pasted text. Ctrl+V and the context menu's Paste alike.
TEST(WholeProgram, APasteGoesIntoTheFieldsAsTypingWould) {
    Station s;
    s.contestItem = "ZOB -- ";  // with ButtonMode1: out of state
    s.contest = ZOB;
    s.Run({}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        QtEntryBox* box = p.logForm.EntryBox();
        std::string pasted = "K3PST";
        while (pasted.size() < 5008) pasted += " QW7B3...";
        pasted.resize(5008);
        QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
        s.Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->FieldText(EntryField::Call), "K3PST");
        EXPECT_EQ(box->FieldText(EntryField::Exchange).substr(0, 17), "QW7B3... QW7B3...");
        QTest::keyClick(p.logForm.Control("InData1"), Qt::Key_Return);
        EXPECT_EQ(st.log.QSONr, 1) << s.boxes.All();
        EXPECT_EQ(s.boxes.All().find("Truncate"), std::string::npos) << s.boxes.All();
        EXPECT_NE(s.boxes.All().find("Exchange must begin with a number"), std::string::npos)
            << s.boxes.All();

        // Cleared, then a call and its exchange pasted through the context menu.
        s.Key(Qt::Key_Z, Qt::ControlModifier);
        const std::string county = st.ref.ZOBMults(1, 1);
        QGuiApplication::clipboard()->setText(QString::fromStdString(" w1abc 1 " + county + "\n"));
        QWidget* call = s.CallField();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                    call->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(call, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith("&Paste")) paste = a;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        EXPECT_EQ(box->FieldText(EntryField::Call), "W1ABC");
        EXPECT_EQ(box->FieldText(EntryField::Exchange), "1 " + county);
        QTest::keyClick(p.logForm.Control("InData1"), Qt::Key_Return);
        ASSERT_EQ(st.log.QSONr, 2) << s.boxes.All();
        EXPECT_EQ(st.log.Log60[1].Call.RTrimmed(), "W1ABC");
        EXPECT_EQ(st.log.Log60[1].HisNr, 1);

        // The same text, lower case, dragged from another program and dropped onto the call field.
        QMimeData dragged;
        dragged.setText(QString::fromStdString(" w1abd 2 " + county).toLower());
        const QPoint at(4, call->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(call, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(call, &drop);
        EXPECT_EQ(box->FieldText(EntryField::Call), "W1ABD");
        EXPECT_EQ(box->FieldText(EntryField::Exchange), "2 " + county);
    });
}

// Typed as the operator types what he hears: in WPX and ARRL 10 m a blank in the exchange field jumps back
// to the call field, and what follows lands behind the call. It is logged as the exchange, or completes
// the call; a number or a slash in the call field is no call and nothing is logged.
TEST(WholeProgram, TextTypedBehindTheCallIsLoggedAsTheExchangeItIs) {
    struct Row {
        const char* typed;  // keys into whichever field has the focus; "\b" is BackSpace
        const char* call;   // logged; nullptr: refused with a box that starts with `box`
        Int16 hisNr;
        const char* mult;
        const char* box;
    };
    auto typeRows = [](Station& s, RunningProgram& p, std::initializer_list<Row> rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.typed);
            ActivateMainWindow(p);
            s.CallField()->setFocus();
            const Int16 before = p.state.log.QSONr;
            s.boxes.texts.clear();
            for (const char* c = r.typed; *c; ++c) {
                if (*c == '\b')
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                else
                    TypeWhereFocused(std::string(1, *c).c_str());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (!r.call) {
                EXPECT_EQ(p.state.log.QSONr, before);
                ASSERT_FALSE(s.boxes.texts.empty());
                EXPECT_EQ(s.boxes.texts.back().rfind(r.box, 0), 0u) << s.boxes.All();
                s.Key(Qt::Key_Z, Qt::ControlModifier);
                continue;
            }
            ASSERT_EQ(p.state.log.QSONr, before + 1) << s.boxes.All();
            EXPECT_TRUE(s.boxes.texts.empty()) << s.boxes.All();
            const LogEntry60& q = p.state.log.Log60[before];
            EXPECT_EQ(q.Call.RTrimmed(), r.call);
            EXPECT_EQ(q.HisNr, r.hisNr);
            if (r.mult) { EXPECT_EQ(q.Mult.Trimmed(), r.mult); }
        }
    };
    for (const BuildRow& row : kBothBuilds) {
        SCOPED_TRACE(row.build);
        {
            Station s(row.profile, row.addOns);
            s.contestItem = "WPX -- ";
            s.contest = WPX;
            s.Run({}, [&](RunningProgram& p) {
                typeRows(s, p,
                         {{"dl2xyz/4 59 14", "DL2XYZ/4", 14, nullptr, nullptr},
                          {"ea8abc/1 5nn 3", "EA8ABC/1", 3, nullptr, nullptr},
                          {"pa3abc 5nn 12", "PA3ABC", 12, "PA3", nullptr},
                          {"pa3abcd1234", "PA3ABCD", 1234, nullptr, nullptr},
                          {"4000.1", nullptr, 0, nullptr, "4000.1 kHz is in no band of this contest"},
                          {"14350.1", nullptr, 0, nullptr, "14350.1 kHz is in no band of this contest"}});
                EXPECT_EQ(p.state.score.TotalMults, 3);  // DL4, EA1 and PA3: no "414" nor "13" counted
                // A frequency in the call field is no call: the prefix box names no prefix for it.
                ActivateMainWindow(p);
                s.CallField()->setFocus();
                TypeWhereFocused("14025");
                EXPECT_EQ(p.logForm.Model().NeedPfxLabel.caption, "");
                s.Key(Qt::Key_Z, Qt::ControlModifier);
            });
        }
        {
            Station s(row.profile, row.addOns);
            s.contestItem = "ARRL 10 Meter";
            s.contest = ARRL10;
            s.Run({}, [&](RunningProgram& p) {
                typeRows(s, p,
                         {{"w1aw 599 ct", "W1AW", 0, "CT", nullptr},
                          {"ve3abc 599 on", "VE3ABC", 0, "ON", nullptr},
                          {"w1aw/4 599 ga", "W1AW/4", 0, "GA", nullptr},
                          {"k5abc ct 599", "K5ABC", 0, "CT", nullptr},
                          {"k1x nh y", "K1XY", 0, "NH", nullptr},
                          {"w1aw ct \bx", "W1AX", 0, "CT", nullptr},
                          {"/k1abc ma", nullptr, 0, nullptr, "/K1ABC is no callsign"},
                          {"dl1xyz 599 ct", nullptr, 0, nullptr,
                           "DL1XYZ is outside W/VE: such a station sends a serial number"},
                          {"dl1xyz 599 14", "DL1XYZ", 14, "DL", nullptr}});
                // A station outside W/VE keeps its country, which the edit dialog shows in the state's
                // box: a call typed over it is judged as the entry judges it.
                s.boxes.texts.clear();
                QPointer<QTimer> watch = WhenModalWith("Text5", [](QWidget* d) {
                    auto* call = d->findChild<QLineEdit*>("Text5");
                    call->setFocus();
                    call->selectAll();
                    QTest::keyClicks(call, "oh2abc");
                    QTest::mouseClick(d->findChild<QWidget*>("CmdOK"), Qt::LeftButton);
                    // A refused edit leaves the dialog up.
                    if (d->isVisible()) QTest::mouseClick(d->findChild<QWidget*>("CmdCancel"), Qt::LeftButton);
                });
                s.Action("mnuEditLastEntry");
                delete watch;
                EXPECT_TRUE(s.boxes.texts.empty()) << s.boxes.All();
                const LogEntry60& q = p.state.log.Log60[p.state.log.QSONr - 1];
                EXPECT_EQ(q.Call.RTrimmed(), "OH2ABC");
                EXPECT_EQ(q.Mult.Trimmed(), "OH");
            });
        }
    }
}

// The zone guessed at Space and stored at Enter is the zone of the country the call's look-up finds in
// the delivered cty.dat, for every form of a call (the zones looked up in the file by hand); the hints
// show the call Enter would log; a blank memory slot recalled empties the call and its hints.
TEST(WholeProgram, TheHintsAndTheZoneAreThoseOfTheCallEnterLogs) {
    auto guessThenEnter = [](Station& s, RunningProgram& p, const char* call) {
        ActivateMainWindow(p);
        s.CallField()->setFocus();
        TypeWhereFocused(call);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        const auto* exchange = qobject_cast<QLineEdit*>(p.logForm.Control("InData1"));
        const std::string guess = exchange ? exchange->text().trimmed().toStdString() : "(no field)";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return guess;
    };
    {
        Station s;
        s.Run({}, [&](RunningProgram& p) {
            const struct {
                const char* call;
                const char* logged;
                Int16 zone;
            } rows[] = {
                {"k4xyz/kh6", "K4XYZ/KH6", 31},  // Hawaii 31
                {"kh6/k4xyz", "KH6/K4XYZ", 31},  {"k1abc/6", "K1ABC/6", 3},      // K6(3)
                {"w6xyz/qrp", "W6XYZ/QRP", 3},   {"k1abc/m", "K1ABC/M", 5},      // K1: the country's 05
                {"ve3abc/ve8", "VE3ABC/VE8", 1},  // VE8(1)
                {"ua0abc/p", "UA0ABC/P", 18},    // the home call's UA0A(18): /P is no place
                {"dl1abc/p", "DL1ABC/P", 14},
                // Norfolk Island's own prefix, 32; QRP14 names no country: the zone behind /QRP.
                {"k3na/vk9n", "K3NA/VK9N", 32},  {"n2xyz/qrp14", "N2XYZ/QRP", 14},
                // Eswatini's own prefix 3DA, of no call prefix's form: its zone 38, no question.
                {"k1abc/3da", "K1ABC/3DA", 38},  {"3da/k1abc", "3DA/K1ABC", 38},
                // The zone typed straight behind: behind /P after a place written in front (P5 is no place
                // there), and behind a call with 3DA in front.
                {"dl/k1ab/p5", "DL/K1AB/P", 5},  {"3da/k1ab14", "3DA/K1AB", 14},
            };
            for (const auto& r : rows) {
                SCOPED_TRACE(r.call);
                const Int16 before = p.state.log.QSONr;
                const std::string guess = guessThenEnter(s, p, r.call);
                EXPECT_TRUE(guess == std::to_string(r.zone) || guess == "0" + std::to_string(r.zone)) << guess;
                ASSERT_EQ(p.state.log.QSONr, before + 1) << s.boxes.All();
                EXPECT_EQ(p.state.log.Log60[before].Call.RTrimmed(), r.logged);
                EXPECT_EQ(p.state.log.Log60[before].HisNr, r.zone);
            }
            // A blank memory slot recalled: no call, no country box, no zone guess.
            const LogFormModel& m = p.logForm.Model();
            ActivateMainWindow(p);
            s.CallField()->setFocus();
            TypeWhereFocused("k4xyz/kh6");
            ASSERT_TRUE(m.NeedPfxLabel.visible);
            s.Key(Qt::Key_Down, Qt::AltModifier);
            EXPECT_EQ(qobject_cast<QLineEdit*>(s.CallField())->text().toStdString(), "");
            EXPECT_EQ(qobject_cast<QLineEdit*>(p.logForm.Control("InData1"))->text().toStdString(), "");
            EXPECT_FALSE(m.NeedPfxLabel.visible);
        });
    }
    // Keys typed into a new log of the contest; `check` looks at the hints they left.
    auto typedIn = [](const char* item, Int16 contest, const char* keys,
                      const std::function<void(Station&, const LogFormModel&)>& check) {
        Station s;
        s.contestItem = item;
        s.contest = contest;
        s.Run({}, [&](RunningProgram& p) {
            ActivateMainWindow(p);
            s.CallField()->setFocus();
            TypeWhereFocused(keys);
            check(s, p.logForm.Model());
        });
    };
    typedIn("ARRL 10 Meter", ARRL10, "w1aw/4 599 ga", [](Station& s, const LogFormModel& m) {
        ASSERT_EQ(qobject_cast<QLineEdit*>(s.CallField())->text().toStdString(), "W1AW/4GA");
        // W1AW/4GA would be 4G, the Philippines; Enter logs W1AW/4 with GA, a station of the USA, for
        // which the country label and the box stay blank.
        EXPECT_EQ(m.LblWpxCountry.caption, "");
        EXPECT_EQ(m.NeedPfxLabel.caption, "");
    });
    typedIn("WPX -- ", WPX, "pa3abcd1234", [](Station&, const LogFormModel& m) {
        EXPECT_EQ(m.NeedPfxLabel.caption, "Prefix Ck\n    PA3\n NEEDED");
    });
}

// A call the delivered files know is logged as typed; another rare form is asked about, Enter on the
// question (No) logging nothing, Yes logging it with the country of its prefix.
TEST(WholeProgram, ARareCallIsAskedAboutAtEnterAndAKnownOneIsNot) {
    Station s;
    s.Run({}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        auto enter = [&](const char* call, const char* zone) {
            ActivateMainWindow(p);
            s.CallField()->setFocus();
            s.boxes.texts.clear();
            s.Type(call);
            s.Key(Qt::Key_Space);
            TypeWhereFocused(zone);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        enter("dl17uboot", "14");
        ASSERT_EQ(st.log.QSONr, 2) << s.boxes.All();
        EXPECT_TRUE(s.boxes.texts.empty()) << s.boxes.All();
        EXPECT_EQ(st.log.Log60[1].Call.RTrimmed(), "DL17UBOOT");

        const std::string question = "VK100ANZAC is not the usual form of a callsign.  Log it as it stands?";
        enter("vk100anzac", "30");
        EXPECT_EQ(s.boxes.All(), "[" + question + "] ");
        EXPECT_EQ(st.log.QSONr, 2);
        QtEntryBox* box = p.logForm.EntryBox();
        EXPECT_EQ(box->FieldText(EntryField::Call), "VK100ANZAC");
        EXPECT_EQ(qobject_cast<QLineEdit*>(s.CallField())->selectedText().toStdString(), "VK100ANZAC");
        ActivateMainWindow(p);
        EXPECT_EQ(QApplication::focusWidget(), s.CallField());

        s.boxes.answers[question] = QMessageBox::Yes;
        s.boxes.texts.clear();
        QTest::keyClick(s.CallField(), Qt::Key_Return);
        ASSERT_EQ(st.log.QSONr, 3) << s.boxes.All();
        EXPECT_EQ(s.boxes.All(), "[" + question + "] ");
        EXPECT_EQ(st.log.Log60[2].Call.RTrimmed(), "VK100ANZAC");
        EXPECT_EQ(st.log.Log60[2].Mult.Trimmed(), "VK");
    });
}

// The QSO's frequency is the logging radio's: none while it does not answer; outside the contest's bands
// Enter asks whether the QSO goes on the band the entry shows.
TEST(WholeProgram, AQSOsFrequencyIsTheAnsweringRadiosOrNone) {
    Station s;
    s.Run({1}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        auto log = [&](const char* call, const char* zone) {
            ActivateMainWindow(p);
            s.CallField()->setFocus();
            ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == s.CallField(); }))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : "none")
                << " enabled " << s.CallField()->isEnabled() << " visible " << s.CallField()->isVisible();
            TypeWhereFocused(call);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            TypeWhereFocused(zone);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        s.k3.Send("silent on");
        ASSERT_TRUE(WaitFor([&] { return s.Label(1) == "R1 no reply"; })) << s.Label(1);
        log("ok1abc", "15");
        ASSERT_EQ(st.log.QSONr, 2) << s.boxes.All();
        EXPECT_EQ(st.log.Log60[1].Freq.Trimmed(), "0");
        EXPECT_EQ(st.log.Log60[1].BandModeIndex, 3);

        s.k3.Send("silent off");
        s.k3.Send("freq 10110");
        ASSERT_TRUE(WaitFor([&] { return st.radio.RadioFreq[1] == 10110; })) << s.Label(1);
        s.boxes.answers["The radio is on 10110 kHz"] = QMessageBox::No;
        log("dl1abc", "14");
        EXPECT_EQ(st.log.QSONr, 2);
        ASSERT_FALSE(s.boxes.texts.empty());
        EXPECT_EQ(s.boxes.texts.back(),
                  "The radio is on 10110 kHz, outside the bands of this contest.  Log the QSO on 20m CW?");
        s.Key(Qt::Key_Z, Qt::ControlModifier);
        s.boxes.answers["The radio is on 10110 kHz"] = QMessageBox::Yes;
        log("dl1abc", "14");
        ASSERT_EQ(st.log.QSONr, 3) << s.boxes.All();
        EXPECT_EQ(st.log.Log60[2].BandModeIndex, 3);
        EXPECT_EQ(st.log.Log60[2].Freq.Trimmed(), "0");  // not 20 m's memory: the radio is on 10110
    });
}

// The call typed into the call field, Space, the exchange typed where the focus then is, and Enter.
void LogFrom(RunningProgram& p, const char* call, const char* exchange) {
    ActivateMainWindow(p);
    p.logForm.Control("InData0")->setFocus();
    TypeWhereFocused(call);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    TypeWhereFocused(exchange);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// What is stored is what was judged and what was meant: a Sweepstakes check and section typed again
// replace the first ones and leave the call; "tx/" from the DX side of ARRL DX is stored and counted
// as TX, through a reload too; an All Asian age with the letter O for a zero is refused.
TEST(WholeProgram, CorrectionsAndCleanedFieldsAreStoredAsJudged) {
    {
        Station s;
        s.contestItem = "SS -- ";
        s.contest = Sweepstakes;
        s.Run({}, [&](RunningProgram& p) {
            LogFrom(p, "w4abc", "12 a 72 ct 75 ct");
            ASSERT_EQ(p.state.log.QSONr, 2) << s.boxes.All();
            EXPECT_EQ(p.state.log.Log60[1].Call.RTrimmed(), "W4ABC");
            EXPECT_EQ(p.state.log.Log60[1].HisNr, 12);
            EXPECT_EQ(p.state.log.Log60[1].Mult.Trimmed(), "A75CT");
        });
    }
    {
        Station s;
        s.contestItem = "ARRL DX";
        s.contest = ARRLDX;
        s.qthButton = "ButtonQTH1";  // DX
        s.Run({}, [&](RunningProgram& p) {
            ASSERT_FALSE(p.state.contest.ARRLSideWVE);
            LogFrom(p, "k5abc", "tx/");
            ASSERT_EQ(p.state.log.QSONr, 2) << s.boxes.All();
            EXPECT_EQ(p.state.log.Log60[1].Mult.Trimmed(), "TX");
            EXPECT_EQ(p.state.score.TotalMults, 1);
            ASSERT_TRUE(s.EditLastEntryWithOK()) << s.boxes.All();
            EXPECT_EQ(p.state.score.TotalMults, 1);
        });
    }
    {
        Station s;
        s.contestItem = "AA -- JARL All Asian Contest";
        s.contest = AllAsian;
        s.Run({}, [&](RunningProgram& p) {
            LogFrom(p, "ja1abc", "4o");
            EXPECT_EQ(p.state.log.QSONr, 1);
            EXPECT_NE(s.boxes.All().find("Enter two-digit age between 00 and 99."), std::string::npos)
                << s.boxes.All();
        });
    }
}

// The Maritime sections NB, NS and PE, which once were one and share a row of the start-up data
// file, are kept apart as the station sent them: in the record, on the Last: line, through the edit
// dialog, as three multipliers at the commit, after a reload and in zob-export's tally.
TEST(WholeProgram, TheMaritimeSectionsAreStoredAndCountedAsSent) {
    Station s;
    s.contestItem = "SS -- ";
    s.contest = Sweepstakes;
    s.Run({}, [&](RunningProgram& p) {
        auto logQSO = [&](const char* call, const char* exchange) {
            const Int16 next = static_cast<Int16>(p.state.log.QSONr + 1);
            LogFrom(p, call, exchange);
            ASSERT_EQ(p.state.log.QSONr, next) << call << s.boxes.All();
        };
        const LogFormModel& m = p.logForm.Model();
        // Sections by hand: PE, NS, NB, NB again (no new one), CT: four multipliers, 5 x 2 points.
        logQSO("ve1zj", "980 u 51 pe");
        logQSO("ve9aa", "15 q 55 ns");
        EXPECT_NE(p.state.calls.PrevQSOText.find("Q 55 NS"), std::string::npos) << p.state.calls.PrevQSOText;
        logQSO("ve1ab", "7 a 11 nb");
        logQSO("ve9xy", "8 b 22 nb");
        logQSO("w1aw", "9 a 72 ct");
        const auto& log = p.state.log.Log60;
        EXPECT_EQ(log[1].Mult.Trimmed(), "U51PE");
        EXPECT_EQ(log[2].Mult.Trimmed(), "Q55NS");
        EXPECT_EQ(log[3].Mult.Trimmed(), "A11MR");  // NB keeps the short form the sections shared
        EXPECT_EQ(log[4].Mult.Trimmed(), "B22MR");
        EXPECT_EQ(m.MultsLabel.caption, "Mults:   4");
        EXPECT_EQ(m.ScoreLabel.caption, "Score: 40");

        // The edit dialog shows NS of the last QSO and keeps it at OK; the log is read back.
        logQSO("ve9bb", "16 m 60 ns");
        ASSERT_TRUE(s.EditLastEntryWithOK()) << s.boxes.All();
        EXPECT_EQ(p.state.log.Log60[6].Mult.Trimmed(), "M60NS");
        EXPECT_EQ(m.MultsLabel.caption, "Mults:   4");
        EXPECT_EQ(m.ScoreLabel.caption, "Score: 48");

        const std::string cmd = "'" + std::string(std::getenv("ZOB_TOOLS_DIR")) + "/zob-export' --data-dir '" +
                                p.state.log.AppDir + "' --tally '" + p.state.log.LogFilePath + "' 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        EXPECT_EQ(pclose(pipe), 0) << out;
        EXPECT_NE(out.find("\nmults=4\n"), std::string::npos) << out;
        EXPECT_NE(out.find("\nscore=48\n"), std::string::npos) << out;
    });
}

// The main window active and the call field given the keyboard, once it has it.
void FocusCallField(Station& s, RunningProgram& p) {
    ActivateMainWindow(p);
    s.CallField()->setFocus();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == s.CallField(); }));
}

// Radio 2's port lost (its simulator gone): Ctrl+F9 would need it, and is refused whole with the port's
// message, so the K3 is not retuned and the next QSO is logged by radio 1 on the band it reported.
// Radio 2 logging then stays on the band it last reported, 40 m: a typed frequency that cannot reach
// it says so, and the QSO is logged on 40 m.
TEST(WholeProgram, NoQSOIsLoggedOnABandALostRadioNeverReported) {
    Station s;
    s.Run({1, 2}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        s.icom.Kill();
        ASSERT_TRUE(WaitFor([&] { return s.Label(2) == "R2 port lost"; })) << s.Label(2);
        FocusCallField(s, p);
        std::size_t boxes = s.boxes.texts.size();
        s.Key(Qt::Key_F9, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([&] { return s.boxes.texts.size() > boxes; }));
        EXPECT_TRUE(s.boxes.texts.back().starts_with("The radios were not swapped: the port of Radio 2 (Com04"))
            << s.boxes.All();
        EXPECT_TRUE(s.k3.Lines(" set freq=").empty()) << Tail(s.k3.Log());
        EXPECT_EQ(st.radio.LogRadio, 1);
        LogFrom(p, "ok1aa", "15");
        ASSERT_EQ(st.log.QSONr, 2) << s.boxes.All();
        EXPECT_EQ(st.log.Log60[1].BandModeIndex, 3);  // 20 m CW, as the K3 reports
        EXPECT_EQ(st.log.Log60[1].Radio.Trimmed(), "1");

        FocusCallField(s, p);
        s.Key(Qt::Key_F9);
        ASSERT_EQ(st.radio.LogRadio, 2);
        EXPECT_EQ(st.radio.CurBand, 4);  // 40 m CW: the Icom's last report
        boxes = s.boxes.texts.size();
        FocusCallField(s, p);
        TypeWhereFocused("14030");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(WaitFor([&] { return s.boxes.texts.size() > boxes; }));
        EXPECT_TRUE(s.boxes.texts.back().starts_with("Radio 2 was not tuned to 14030.00 kHz, and the entry stays "
                                                     "on 40m CW: the port of Radio 2"))
            << s.boxes.All();
        EXPECT_EQ(st.radio.CurBand, 4);
        EXPECT_NE(p.logForm.Model().QSONrLabel.caption.find("(40m CW)"), std::string::npos)
            << p.logForm.Model().QSONrLabel.caption;
        LogFrom(p, "ok1bb", "15");
        ASSERT_EQ(st.log.QSONr, 3) << s.boxes.All();
        EXPECT_EQ(st.log.Log60[2].BandModeIndex, 4);
        EXPECT_EQ(st.log.Log60[2].Radio.Trimmed(), "2");
    });
}

// PTT by rig control and the K3's port lost (its simulator gone): a function key's message, repeated
// three times, and Insert would key the chip with no PTT. Each says once that the port is lost and keys
// nothing; without PTT the next message is keyed, and nothing else before it.
TEST(WholeProgram, AMessageOnARadioWhosePortIsLostKeysNothingAndSaysSo) {
    Station s(BuildProfile::Current(), {}, {{"PTTByRigControl", "True"}, {"CWPTTActivated", "True"}});
    s.Run({1}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        st.settings.CWMacros(st.contest.ContestType, 1) = "[RADIO0][PLAY3]CQ TEST";
        s.SetMessage(10, "@ 5NN");
        s.k3.Kill();
        ASSERT_TRUE(WaitFor([&] { return s.Label(1) == "R1 port lost"; })) << s.Label(1);
        FocusCallField(s, p);
        s.Type("DL1ABC");
        const std::size_t mark = s.keyer.Keyed().size();
        for (const Qt::Key key : {Qt::Key_F1, Qt::Key_Insert}) {
            SCOPED_TRACE(key == Qt::Key_F1 ? "F1" : "Insert");
            const std::size_t boxes = s.boxes.texts.size();
            s.Key(key);
            ASSERT_EQ(s.boxes.texts.size(), boxes + 1) << s.boxes.All();
            EXPECT_TRUE(s.boxes.texts.back().starts_with(std::string(kMessageNotSentNoCatPtt) +
                                                         ": the port of Radio 1 (Com03"))
                << s.boxes.All();
            EXPECT_FALSE(st.keyer.SendingCW);
        }
        st.settings.PTTByRigControl = st.settings.CWPTTActivated = false;
        s.SetMessage(2, "CQ TEST");
        s.Key(Qt::Key_F2);
        EXPECT_EQ(s.KeyedAfter(mark, "CQ TEST"), "CQ TEST") << s.boxes.All();
    });
}

// PTT by rig control, and devices.ini maps radio 1's port to a device that is not there: Start Radio
// Control says the port could not be opened and the label stays "R1". F1 and Insert, which would key the
// chip with no PTT, each say once why and key nothing; a typed frequency says why Radio 1 was not tuned.
// Once the device is there and the radio started, the message goes under its PTT.
TEST(WholeProgram, ARadioWhosePortNeverOpenedRefusesMessagesAndQSYWithAWord) {
    Station s(BuildProfile::Current(), {}, {{"PTTByRigControl", "True"}, {"CWPTTActivated", "True"}});
    const std::string devicesIni = (std::filesystem::path(s.SettingsFile()).parent_path() / "devices.ini").string();
    const std::string mapped = ReadFileBytes(devicesIni);
    const std::string missing = "/dev/zob-no-such-port";
    WriteFileBytes(devicesIni, "[Com]\r\nCom03=" + missing + "\r\nCom04=" + s.icom.Path() + "\r\nCom05=" +
                                   s.keyer.Path() + "\r\n");
    s.Run({}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        st.settings.CWMacros(st.contest.ContestType, 1) = "[RADIO0][PLAY3]CQ TEST";
        s.SetMessage(10, "@ 5NN");
        std::size_t boxes = s.boxes.texts.size();
        s.Action("mnuRadio1Start");
        ASSERT_EQ(s.boxes.texts.size(), boxes + 1) << s.boxes.All();
        EXPECT_TRUE(s.boxes.texts.back().starts_with("Error attempting to open port for Radio1")) << s.boxes.All();
        EXPECT_EQ(s.Label(1), "R1");
        const std::string why = ": Radio 1 is not started, since its start failed (its port could not be opened: " +
                                missing + ": No such file or directory).";
        FocusCallField(s, p);
        s.Type("DL1ABC");
        const std::size_t mark = s.keyer.Keyed().size();
        for (const Qt::Key key : {Qt::Key_F1, Qt::Key_Insert}) {
            SCOPED_TRACE(key == Qt::Key_F1 ? "F1" : "Insert");
            boxes = s.boxes.texts.size();
            s.Key(key);
            ASSERT_EQ(s.boxes.texts.size(), boxes + 1) << s.boxes.All();
            EXPECT_TRUE(s.boxes.texts.back().starts_with(kMessageNotSentNoCatPtt + why)) << s.boxes.All();
            EXPECT_FALSE(st.keyer.SendingCW);
        }
        s.Key(Qt::Key_Escape);  // the entry cleared
        boxes = s.boxes.texts.size();
        const Int16 band = st.radio.CurBand;
        FocusCallField(s, p);
        TypeWhereFocused("7030");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(s.boxes.texts.size(), boxes + 1) << s.boxes.All();
        EXPECT_TRUE(s.boxes.texts.back().starts_with("Radio 1 was not tuned to 7030.00 kHz, and the entry stays on 20m CW" + why))
            << s.boxes.All();
        EXPECT_EQ(st.radio.CurBand, band);
        EXPECT_EQ(st.log.QSONr, 1);
        // The device there, the radio started: the message goes.
        WriteFileBytes(devicesIni, mapped);
        s.Action("mnuRadio1Start");
        ASSERT_TRUE(WaitFor([&] { return s.Label(1) == s.k3Label; })) << s.Label(1) << s.boxes.All();
        s.SetMessage(2, "CQ TEST");
        FocusCallField(s, p);
        s.Key(Qt::Key_F2);
        EXPECT_EQ(s.KeyedAfter(mark, "CQ TEST"), "CQ TEST") << s.boxes.All();
        EXPECT_TRUE(WaitFor([&] { return LoggedAfter(s.k3, " ptt on", " ptt off"); })) << Tail(s.k3.Log());
    });
}

// Insert, and `typedOn` typed into the call field as soon as the chip begins the call; false when the
// chip echoed nothing, so nothing was typed.
bool InsertTypingOn(Station& s, RunningProgram& p, const char* typedOn) {
    bool typed = false;
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (typed || p.state.keyer.WinkeyEcho.empty()) return;
        typed = true;
        QTest::keyClicks(s.CallField(), typedOn);
    });
    watch.start();
    s.Key(Qt::Key_Insert);
    watch.stop();
    return typed;
}

// CQ WW with the keyer chip: a zone typed behind the complete call while Insert keys it is the zone,
// as Enter logs it, and is not keyed as part of the call. Letters typed on are the call and are keyed.
TEST(WholeProgram, AZoneTypedBehindTheCallWhileInsertKeysItIsNotKeyed) {
    Station s;
    s.Run({}, [&](RunningProgram& p) {
        s.SetMessage(10, "@ 5NN 05");
        const struct {
            const char* call;
            const char* typedOn;
            const char* keyed;
            const char* logged;
            Int16 zone;
        } rows[] = {
            {"ua3bb", "16", "UA3BB 5NN 05", "UA3BB", 16},
            {"ua3b", "b", "UA3BB 5NN 05", "UA3BB", 16},
        };
        for (const auto& r : rows) {
            SCOPED_TRACE(r.call);
            FocusCallField(s, p);
            TypeWhereFocused(r.call);
            const std::size_t mark = s.keyer.Keyed().size();
            ASSERT_TRUE(InsertTypingOn(s, p, r.typedOn));
            EXPECT_EQ(s.KeyedAfter(mark, "5NN 05"), r.keyed) << Tail(s.keyer.Lines());
            const Int16 before = p.state.log.QSONr;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_EQ(p.state.log.QSONr, before + 1) << s.boxes.All();
            EXPECT_EQ(p.state.log.Log60[before].Call.RTrimmed(), r.logged);
            EXPECT_EQ(p.state.log.Log60[before].HisNr, r.zone);
        }
    });
}

// CQ WW, PTT by the K3's CAT, the CW by the keyer chip: Insert keys "@ 5NN" for 5qq, and while it keys
// "11" and Enter are typed behind it, which asks whether 5QQ is to be logged as it stands. The message
// goes out whole and the K3 goes back to receive while the question is still up, and the K3 is polled
// again before it is answered; the answer No logs nothing and keys nothing more.
TEST(WholeProgram, AQuestionAskedWhileAMessageKeysNeitherHoldsNorStopsIt) {
    Station s(BuildProfile::Current(), {}, {{"PTTByRigControl", "True"}, {"CWPTTActivated", "True"}});
    s.Run({1}, [&](RunningProgram& p) {
        s.SetMessage(10, "@ 5NN");
        FocusCallField(s, p);
        TypeWhereFocused("5qq");
        const std::size_t mark = s.keyer.Keyed().size();
        const std::size_t k3Mark = s.k3.Log().size();
        const Int16 before = p.state.log.QSONr;
        // The K3's log since Insert: the line of its PTT going off, and a command received after it.
        // Log() reads what the simulator wrote since and may grow the vector: one call, one vector.
        auto k3Since = [&] {
            const std::vector<std::string>& log = s.k3.Log();
            return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(k3Mark), log.end());
        };
        auto receivingAgain = [&] {
            const std::vector<std::string> log = k3Since();
            const auto off = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(" ptt off"); });
            return off != log.end() && std::any_of(off + 1, log.end(), [](const std::string& l) {
                       return l.find(" rx ") != std::string::npos;
                   });
        };
        bool typed = false, asked = false, receivingWhileAsked = false;
        std::string keyedWhileAsked;
        // Two timers: the question's loop runs inside the first one's tick, which does not fire again
        // until it returns.
        QTimer typing, asking;
        typing.setInterval(2);
        asking.setInterval(2);
        QObject::connect(&typing, &QTimer::timeout, [&] {
            if (typed || p.state.keyer.WinkeyEcho.empty()) return;
            typed = true;
            QTest::keyClicks(s.CallField(), "11");
            QTest::keyClick(s.CallField(), Qt::Key_Return);
        });
        QObject::connect(&asking, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || asked || !box->text().startsWith("5QQ is not the usual form")) return;
            asked = true;
            receivingWhileAsked = WaitFor(receivingAgain);
            keyedWhileAsked = s.keyer.Keyed().substr(mark);
            box->button(QMessageBox::No)->click();
        });
        typing.start();
        asking.start();
        s.boxes.answers["5QQ is not"] = QMessageBox::No;  // the box answerer's, should the watch miss it
        s.Key(Qt::Key_Insert);
        typing.stop();
        asking.stop();
        ASSERT_TRUE(typed) << "the chip keyed nothing";
        EXPECT_TRUE(asked) << s.boxes.All();
        EXPECT_TRUE(receivingWhileAsked) << Tail(k3Since());
        EXPECT_EQ(keyedWhileAsked, "5QQ 5NN") << Tail(s.keyer.Lines());
        EXPECT_EQ(p.state.log.QSONr, before);
        // Insert's handler has returned: nothing was keyed after the answer, one PTT on and one off.
        EXPECT_EQ(s.keyer.Keyed().substr(mark), "5QQ 5NN");
        int on = 0, off = 0;
        for (const std::string& l : k3Since()) {
            on += l.ends_with(" ptt on");
            off += l.ends_with(" ptt off");
        }
        EXPECT_EQ(on, 1) << Tail(k3Since());
        EXPECT_EQ(off, 1) << Tail(k3Since());
    });
}

// The stations the messages below go out from: the CW keyed by the keyer chip, or by the program on
// its own serial port's DTR (Com06); PTT by the CAT of the K3 (radio 1), or of the Icom (radio 2, made
// the transmitting radio with F9).
struct AirRow {
    const char* name;
    bool programKeys;
    bool icom;
};
const AirRow kAirRows[] = {{"ChipK3", false, false},
                           {"ChipIcom", false, true},
                           {"ProgramK3", true, false},
                           {"ProgramIcom", true, true}};

// The text a key line's changes (down or up, at ns) keyed at `wpm`, a dot being 1200/wpm ms: a key-down
// of two dots or more is a dash, a gap of two dots or more ends a character, of five a word. A character
// whose code is none of the letters and digits is "#".
std::string Decoded(const std::vector<std::pair<bool, long long>>& changes, int wpm) {
    static const std::map<std::string, char> kCode = {
        {".-", 'A'},    {"-...", 'B'},  {"-.-.", 'C'},  {"-..", 'D'},   {".", 'E'},     {"..-.", 'F'},
        {"--.", 'G'},   {"....", 'H'},  {"..", 'I'},    {".---", 'J'},  {"-.-", 'K'},   {".-..", 'L'},
        {"--", 'M'},    {"-.", 'N'},    {"---", 'O'},   {".--.", 'P'},  {"--.-", 'Q'},  {".-.", 'R'},
        {"...", 'S'},   {"-", 'T'},     {"..-", 'U'},   {"...-", 'V'},  {".--", 'W'},   {"-..-", 'X'},
        {"-.--", 'Y'},  {"--..", 'Z'},  {".----", '1'}, {"..---", '2'}, {"...--", '3'}, {"....-", '4'},
        {".....", '5'}, {"-....", '6'}, {"--...", '7'}, {"---..", '8'}, {"----.", '9'}, {"-----", '0'}};
    const double dotNs = 1.2e9 / wpm;
    std::string text, code;
    long long down = -1, up = -1;
    auto character = [&] {
        if (code.empty()) return;
        const auto c = kCode.find(code);
        text += c == kCode.end() ? '#' : c->second;
        code.clear();
    };
    for (const auto& [on, ns] : changes) {
        if (on) {
            if (up >= 0 && ns - up >= 2 * dotNs) {
                character();
                if (ns - up >= 5 * dotNs) text += ' ';
            }
            down = ns;
        } else if (down >= 0) {
            code += ns - down >= 2 * dotNs ? '-' : '.';
            up = ns;
            down = -1;
        }
    }
    character();
    return text;
}

// Where the parts that OnAir reads stood at a moment: the radio's log, the program's serial writes and
// the program's keying line.
struct AirMark {
    std::size_t radio = 0;
    std::size_t writes = 0;
    std::size_t edges = 0;
};

// A station of a row: CQ WW, PTT by the CAT of the row's radio, Enter logging and keying F5. CW by the
// program goes out on a recording line; its every change is also noted to the PTT radio's simulator with
// its time, for a failure's events.
class AirStation {
  public:
    AirStation(const BuildRow& b, const AirRow& row) : row_(row), s(b.profile, b.addOns, Settings(row)) {
        if (!row.programKeys) return;
        s.keyingPorts = &line_;
        s.openChip = false;
        line_.onEdge = [this](const LineEdge& e) {
            Radio().Send(std::string("note cw ") + (e.on ? "on " : "off ") + std::to_string(e.ns));
        };
    }
    RadioSim& Radio() { return row_.icom ? s.icom : s.k3; }
    // Station::Run with the row's radio transmitting.
    void Run(const std::function<void(RunningProgram&)>& body) {
        s.Run(row_.icom ? std::vector<int>{1, 2} : std::vector<int>{1}, [&](RunningProgram& p) {
            state_ = &p.state;
            if (row_.icom) s.Key(Qt::Key_F9);
            ASSERT_EQ(p.state.radio.TXRadio, row_.icom ? 2 : 1);
            wpm_ = p.state.keyer.CWSpeed;
            body(p);
        });
    }
    // Where the radio's log, the chip's lines, the program's writes and its keying line stand now: what
    // OnAir starts from.
    AirMark Mark() {
        s.keyer.Mark();
        return {Radio().Log().size(), s.serialPorts.Writes().size(), line_.EdgesOf(kCWLine).size()};
    }
    // What went on the air since `mark`, in the order it happened: the radio's PTT as "on" and "off" and,
    // between them, the text keyed. The chip's, on the simulators' times on this process's clock; the
    // program's, read from its own writes in the order it made them: its PTT commands to the radio and its
    // keying line's changes (the simulator reads the two on inputs of its own, in whichever order it
    // wakes to them).
    std::vector<std::string> OnAir(const AirMark& mark) {
        std::vector<std::string> air;
        auto add = [&air](const std::string& what, bool edge) {
            if (edge || air.empty() || air.back() == "on" || air.back() == "off")
                air.push_back(what);
            else
                air.back() += what;
        };
        std::vector<std::pair<bool, long long>> keyed;
        auto text = [&] {
            if (!keyed.empty()) add(Decoded(keyed, wpm_), false);
            keyed.clear();
        };
        if (row_.programKeys) {
            for (const auto& [ns, what] : ProgramAirEvents(mark)) {
                if (what == "down" || what == "up") {
                    keyed.push_back({what == "down", ns});
                    continue;
                }
                text();
                add(what, true);
            }
            text();
            return air;
        }
        const std::vector<std::string>& radio = Radio().Log();
        std::vector<std::pair<long long, std::string>> chip;  // the chip's characters and PTT lines by time
        for (std::size_t i = mark.radio; i < radio.size(); ++i) {
            const std::string& l = radio[i];
            for (const char* edge : {"on", "off"})
                if (l.ends_with(std::string(" ptt ") + edge)) chip.push_back({Radio().SteadyMs(l), edge});
        }
        for (const std::string& l : s.keyer.Lines()) {
            const std::size_t at = l.find(" key ");
            if (at != std::string::npos && l.size() > at + 5 && l.ends_with(" start"))
                chip.push_back({s.keyer.SteadyMs(l), std::string(1, l[at + 5])});
        }
        std::stable_sort(chip.begin(), chip.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [ms, what] : chip) add(what, what == "on" || what == "off");
        return air;
    }
    // The radio's lines since `mark` but its polls' commands and replies, and the chip's lines: what a
    // fault in OnAir is read from.
    std::string Events(const AirMark& mark) {
        std::string events;
        const std::vector<std::string>& radio = Radio().Log();
        for (std::size_t i = mark.radio; i < radio.size(); ++i)
            if (radio[i].find(" rx ") == std::string::npos && radio[i].find(" tx ") == std::string::npos)
                events += "\nradio " + radio[i];
        if (!row_.programKeys)
            for (const std::string& l : s.keyer.Lines())
                if (l.find(" key ") != std::string::npos) events += "\nchip " + l;
        return events;
    }
    // What `act` put on the air, once the radio is back in receive after a text: "on|<text>|off".
    std::string Sent(const std::function<void()>& act) {
        const AirMark mark = Mark();
        act();
        WaitFor([&] {
            const std::vector<std::string> air = OnAir(mark);
            return air.size() >= 3 && air.back() == "off";
        });
        return Joined(OnAir(mark));
    }
    static std::string Joined(const std::vector<std::string>& air) {
        std::string all;
        for (const std::string& a : air) all += (all.empty() ? "" : "|") + a;
        return all;
    }

  private:
    static constexpr const char* kCWLine = "DTR /dev/ttyS5";  // Com06's keying line
    // The program's CW on the air since `mark`: the PTT commands it wrote to the radio ("on", "off") and
    // its keying line's changes ("down", "up"), by the moments it made them.
    std::vector<std::pair<long long, std::string>> ProgramAirEvents(const AirMark& mark) {
        std::vector<std::pair<long long, std::string>> events;
        if (!state_) return events;
        const int r = row_.icom ? 2 : 1;
        const std::string on = RigPTTCommand(*state_, r, kRigTransmit);
        const std::string off = RigPTTCommand(*state_, r, kRigReceive);
        const std::vector<WrittenSerialPorts::Written> writes = s.serialPorts.Writes();
        for (std::size_t i = mark.writes; i < writes.size(); ++i) {
            if (writes[i].device != Radio().Path()) continue;
            if (writes[i].bytes.find(on) != std::string::npos) events.push_back({writes[i].ns, "on"});
            if (writes[i].bytes.find(off) != std::string::npos) events.push_back({writes[i].ns, "off"});
        }
        const std::vector<LineEdge> edges = line_.EdgesOf(kCWLine);
        for (std::size_t i = mark.edges; i < edges.size(); ++i)
            events.push_back({edges[i].ns, edges[i].on ? "down" : "up"});
        std::stable_sort(events.begin(), events.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return events;
    }
    static std::map<std::string, std::string> Settings(const AirRow& row) {
        std::map<std::string, std::string> set = {
            {"PTTByRigControl", "True"}, {"CWPTTActivated", "True"}, {"LogandSendF5Enabled", "True"}};
        if (row.programKeys)
            set.insert({{"CWSendbyWinkey", "False"}, {"WinkeyActivated", "False"}, {"CWComport", "Com06"}});
        return set;
    }
    const AirRow& row_;
    const ProgramState* state_ = nullptr;  // the running program's, for its PTT commands
    RecordingKeyingPorts line_{[] { return std::chrono::steady_clock::now().time_since_epoch().count(); }};
    int wpm_ = 0;

  public:
    Station s;
};

// What is wrong with `air` (OnAir) for an older message `cut` followed by a newer one `whole`: each
// message under a PTT of its own (on, its text, off), nothing keyed in receive, the older cut at any
// point or not keyed at all and never after the newer, the newer keyed whole and last. Empty: nothing.
std::string AirFault(const std::vector<std::string>& air, const std::string& cut, const std::string& whole) {
    const std::string all = AirStation::Joined(air);
    std::vector<std::string> texts;
    bool on = false;
    for (std::size_t i = 0; i < air.size(); ++i) {
        if (air[i] == "on") {
            if (on) return "PTT on twice: " + all;
            on = true;
        } else if (air[i] == "off") {
            on = false;
        } else {
            if (!on) return "keyed in receive: " + all;
            if (air[i - 1] != "on") return "two texts under one PTT: " + all;
            texts.push_back(air[i]);
        }
    }
    if (on || air.empty()) return "PTT not released: " + all;
    if (texts.empty() || texts.back() != whole)
        return "the newer message is not keyed whole and last: " + all;
    texts.pop_back();
    for (const std::string& t : texts)
        if (!cut.starts_with(t)) return "keyed beside the two messages: " + all;
    return {};
}

// AirFault of an older message `cut` while one of its characters was keyed: its text keyed may end in
// a part of that character (read as another), and it is the only message beside the newer one.
std::string CutInACharacterFault(std::vector<std::string> air, const std::string& cut, const std::string& whole) {
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < air.size(); ++i)
        if (air[i] != "on" && air[i] != "off") texts.push_back(i);
    if (texts.size() > 2) return "more than the two messages keyed: " + AirStation::Joined(air);
    if (texts.size() == 2) {
        std::string& older = air[texts[0]];
        if (!older.empty() && cut.starts_with(older.substr(0, older.size() - 1)) && older.size() <= cut.size())
            older = cut.substr(0, older.size());
    }
    return AirFault(air, cut, whole);
}

// Insert's "@ 5NN 05" keyed for HA5XX under its PTT, and its zone typed; the call field has the keyboard
// for Enter, whose F5 is "TU $".
void InsertHA5XXAndItsZone(AirStation& a, RunningProgram& p) {
    Station& s = a.s;
    s.SetMessage(10, "@ 5NN 05");
    s.SetMessage(5, "TU $");
    FocusCallField(s, p);
    TypeWhereFocused("ha5xx");
    ASSERT_EQ(a.Sent([&] { s.Key(Qt::Key_Insert); }), "on|HA5XX 5NN 05|off") << Tail(a.Radio().Log());
    QWidget* exchange = p.logForm.Control("InData1");
    ASSERT_NE(exchange, nullptr);
    QTest::keyClicks(exchange, "15");
    QApplication::setActiveWindow(&p.logForm);
    s.CallField()->setFocus();
    ASSERT_TRUE(p.logForm.isActiveWindow());
}

// The messages of two QSOs in a row, in both builds from each station of kAirRows.
class MessageOrder : public ::testing::TestWithParam<std::tuple<int, int>> {
  protected:
    AirStation a{kBothBuilds[std::get<0>(GetParam())], kAirRows[std::get<1>(GetParam())]};
    Station& s = a.s;
};

// HA5XX worked with Insert, then its zone and Enter, which logs it and keys the TU; the next call and
// Insert typed a key every 10 ms behind the Enter reach the program while the TU starts (its PTT lead).
// Insert's message cuts the TU as Esc would and goes out whole under a PTT of its own; nothing of the TU
// is keyed after it or in receive.
TEST_P(MessageOrder, AMessageStartedWhileTheTUStartsCutsItAndGoesOutUnderItsOwnPTT) {
    a.Run([&](RunningProgram& p) {
        ASSERT_NO_FATAL_FAILURE(InsertHA5XXAndItsZone(a, p));
        const AirMark mark = a.Mark();
        const Int16 before = p.state.log.QSONr;
        const std::string behind = "ua3cc";
        std::size_t typed = 0;
        QTimer typing;
        typing.setInterval(10);
        QObject::connect(&typing, &QTimer::timeout, [&] {
            if (typed > behind.size()) return;
            if (typed < behind.size())
                QTest::keyClicks(s.CallField(), QString::fromStdString(behind.substr(typed, 1)));
            else
                s.Key(Qt::Key_Insert);
            ++typed;
        });
        typing.start();
        s.Key(Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return typed > behind.size(); }));
        typing.stop();
        ASSERT_EQ(p.state.log.QSONr, before + 1) << s.boxes.All();
        EXPECT_EQ(p.state.log.Log60[before].Call.RTrimmed(), "HA5XX");
        // The TU may be cut inside a character when the typing behind Enter came late.
        WaitFor([&] { return CutInACharacterFault(a.OnAir(mark), "TU N1ZZ", "UA3CC 5NN 05").empty(); });
        EXPECT_EQ(CutInACharacterFault(a.OnAir(mark), "TU N1ZZ", "UA3CC 5NN 05"), "") << a.Events(mark);
    });
}

// The same behind a question: 5qz11 and Enter ask whether 5QZ is logged as it stands; "yb0aa", Insert
// and "28" typed 10 ms a key behind that Enter, before the question came on the screen (its first
// exposure held until they are in, as a window manager that maps it late does), are the next QSO's, and
// reach the entry once it is answered Yes, while the TU starts. Insert's message cuts the TU and goes out
// whole under a PTT of its own; no correction is keyed for 5QZ, whose call no message keyed.
TEST_P(MessageOrder, InsertTypedBehindAQuestionAnsweredYesCutsTheTUAndKeysNoCorrection) {
    a.Run([&](RunningProgram& p) {
        // A QSO before, worked with Insert and logged with its TU.
        ASSERT_NO_FATAL_FAILURE(InsertHA5XXAndItsZone(a, p));
        ASSERT_EQ(a.Sent([&] { s.Key(Qt::Key_Return); }), "on|TU N1ZZ|off") << Tail(a.Radio().Log());
        FocusCallField(s, p);
        TypeWhereFocused("5qz11");
        const AirMark mark = a.Mark();
        const Int16 before = p.state.log.QSONr;
        const std::string question = "5QZ is not the usual form";
        s.boxes.left.push_back(question);
        bool posted = false, keysIn = false, answered = false;
        std::int64_t enterAt = 0, lastKeyAt = 0;
        test::LateExposure late;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->text().startsWith(QString::fromStdString(question)))
                return;
            if (keysIn && late.box == box && late.exposedAt < 0 && MonotonicNowMs() > lastKeyAt) late.Release();
            if (!posted) {
                posted = true;
                std::vector<test::TypedKey> keys = test::KeysTyped("yb0aa");
                for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                    keys.push_back({t, Qt::Key_Insert, {}});
                for (const test::TypedKey& k : test::KeysTyped("28")) keys.push_back(k);
                // Typed 10 ms a key behind the Enter that asked, on the window system's clock as that Enter.
                std::int64_t at = enterAt;
                for (const test::TypedKey& k : keys) {
                    auto* key = new QKeyEvent(k.type, k.key, Qt::NoModifier, k.text);
                    if (k.type == QEvent::KeyPress) at += 10;
                    lastKeyAt = std::min(at, MonotonicNowMs());
                    key->setTimestamp(static_cast<quint64>(lastKeyAt));
                    QCoreApplication::postEvent(box->windowHandle(), key);
                }
                // Read after the keys, in the order posted.
                QMetaObject::invokeMethod(qApp, [&] { keysIn = true; }, Qt::QueuedConnection);
                return;
            }
            if (answered || !box->property("zobTakesKeys").toBool()) return;
            answered = true;
            box->button(QMessageBox::Yes)->click();
        });
        watch.start();
        // The Enter that asks carries the window system's time, as the keys typed behind it do: a key with
        // none is taken as typed when it is read, on another footing than theirs.
        enterAt = MonotonicNowMs();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r");
            key.setTimestamp(static_cast<quint64>(enterAt));
            QApplication::sendEvent(QApplication::focusWidget(), &key);
        }
        EXPECT_TRUE(WaitFor([&] { return answered; }));
        watch.stop();
        ASSERT_EQ(p.state.log.QSONr, before + 1) << s.boxes.All();
        EXPECT_EQ(p.state.log.Log60[before].Call.RTrimmed(), "5QZ");
        WaitFor([&] { return AirFault(a.OnAir(mark), "TU N1ZZ", "YB0AA 5NN 05").empty(); });
        EXPECT_EQ(AirFault(a.OnAir(mark), "TU N1ZZ", "YB0AA 5NN 05"), "") << a.Events(mark);
        QtEntryBox* entry = p.logForm.EntryBox();
        EXPECT_TRUE(WaitFor([&] { return entry->FieldText(EntryField::Exchange).ends_with("28"); }))
            << entry->FieldText(EntryField::Call) << "|" << entry->FieldText(EntryField::Exchange);
        EXPECT_EQ(entry->FieldText(EntryField::Call), "YB0AA");
    });
}

// F1's CQ being keyed, then F2 and F3 pressed one right behind the other: F2 cuts the CQ, and F3,
// started while F2 waits for the CQ's cut to end, passes F2 over. The CQ is cut, F3 goes out whole
// under a PTT of its own, and nothing of F2 is keyed. (Ten milliseconds apart, F2 would have its own
// turn whenever the cut ends sooner, as it does in a gap of CW keyed by the program.)
TEST_P(MessageOrder, OfTwoKeysPressedWhileF1IsCutOnlyTheNewerGoesOut) {
    a.Run([&](RunningProgram& p) {
        s.SetMessage(1, "CQ TEST N1ZZ");
        s.SetMessage(2, "AGN");
        s.SetMessage(3, "QRZ N1ZZ");
        FocusCallField(s, p);
        const AirMark mark = a.Mark();
        bool pressed = false;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (pressed) return;
            const std::vector<std::string> air = a.OnAir(mark);
            if (air.size() < 2 || air[1].size() < 2) return;
            pressed = true;
            QTimer::singleShot(0, [&] { s.Key(Qt::Key_F3); });
            s.Key(Qt::Key_F2);
        });
        watch.start();
        s.Key(Qt::Key_F1);
        EXPECT_TRUE(WaitFor([&] { return pressed; }));
        watch.stop();
        WaitFor([&] { return CutInACharacterFault(a.OnAir(mark), "CQ TEST N1ZZ", "QRZ N1ZZ").empty(); });
        EXPECT_EQ(CutInACharacterFault(a.OnAir(mark), "CQ TEST N1ZZ", "QRZ N1ZZ"), "") << a.Events(mark);
    });
}

// Call correction on, a PTT lead of nine steps: "k1abc" and Insert, Esc in the lead, so nothing of
// Insert's message is keyed; the call corrected to K1ABD and its zone, Enter logs it and keys its TU:
// plainly "TU N1ZZ", no correction for a call no message keyed.
TEST_P(MessageOrder, AMessageCutInItsLeadLeavesNoCorrectionForTheTU) {
    a.Run([&](RunningProgram& p) {
        ProgramState& st = p.state;
        st.settings.CWCallCorrectEnabled = true;
        st.settings.CWCorrectWholeCall = false;
        st.settings.Radio1Delay = st.settings.Radio2Delay = 9;
        s.SetMessage(10, "@ 5NN 05");
        s.SetMessage(5, "TU $");
        FocusCallField(s, p);
        TypeWhereFocused("k1abc");
        const AirMark mark = a.Mark();
        bool pressed = false;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (pressed || a.OnAir(mark).empty()) return;
            pressed = true;
            s.Key(Qt::Key_Escape);
        });
        watch.start();
        s.Key(Qt::Key_Insert);
        EXPECT_TRUE(WaitFor([&] { return pressed; }));
        watch.stop();
        ASSERT_TRUE(WaitFor([&] { return !st.keyer.SendingCW && !a.OnAir(mark).empty() && a.OnAir(mark).back() == "off"; }))
            << a.Events(mark);
        ASSERT_EQ(AirStation::Joined(a.OnAir(mark)), "on|off") << a.Events(mark);
        FocusCallField(s, p);
        auto* call = qobject_cast<QLineEdit*>(s.CallField());
        ASSERT_NE(call, nullptr);
        ASSERT_EQ(call->text(), "K1ABC");
        call->selectAll();
        TypeWhereFocused("k1abd");
        QWidget* exchange = p.logForm.Control("InData1");
        ASSERT_NE(exchange, nullptr);
        QTest::keyClicks(exchange, "05");
        FocusCallField(s, p);
        const Int16 before = st.log.QSONr;
        EXPECT_EQ(a.Sent([&] { s.Key(Qt::Key_Return); }), "on|TU N1ZZ|off") << a.Events(mark);
        ASSERT_EQ(st.log.QSONr, before + 1) << s.boxes.All();
        EXPECT_EQ(st.log.Log60[before].Call.RTrimmed(), "K1ABD");
    });
}

INSTANTIATE_TEST_SUITE_P(WholeProgram, MessageOrder,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<MessageOrder::ParamType>& info) {
                             return std::string(kBothBuilds[std::get<0>(info.param)].build) + "_" +
                                    kAirRows[std::get<1>(info.param)].name;
                         });

// The moment a message is being sent, in the keys' table of the tool windows: the operator clicks a
// tool window (each one a CQ WW log shows, and the log browser on a logged QSO's row), presses F1, and
// once the chip keys the CQ types the QSO he hears, its keys arriving at whatever window holds the
// keyboard. The main window keeps it throughout: the QSO is logged while the CQ still goes out, no
// dialog comes, the clicked QSO stays as it was, and the CQ is keyed whole.
TEST(WholeProgram, AQSOTypedWhileAMessageIsSentIsLoggedWhicheverWindowWasClicked) {
    const std::string cq = "CQ N1ZZ TEST";
    for (const BuildRow& row : kBothBuilds) {
        SCOPED_TRACE(row.build);
        Station s(row.profile, row.addOns);
        s.Run({}, [&](RunningProgram& p) {
            s.SetMessage(1, cq);
            FocusCallField(s, p);
            TypeWhereFocused("dl1aa 14");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_EQ(p.state.log.QSONr, 2) << s.boxes.All();
            s.Action("mnuEditLog");
            const std::vector<QWidget*> tools = ShownToolWindows();
            EXPECT_GE(tools.size(), 5u);
            const char* calls[] = {"k4kk", "w3jj", "w5ll", "k8oo", "n2bk", "ve3vx", "ea1xe", "f5xyz"};
            std::size_t next = 0;
            for (QWidget* tool : tools) {
                SCOPED_TRACE(tool->windowTitle().toStdString());
                const std::string call = calls[next++ % std::size(calls)];
                const Int16 before = p.state.log.QSONr;
                const std::size_t answered = s.boxes.All().size();
                ClickToolWindow(tool);
                const std::size_t mark = s.keyer.Keyed().size();
                ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
                // F1's handler keys the CQ with the loop running inside it: the QSO is typed from a
                // timer once the chip keys, and the text keyed by then is noted as the QSO is logged.
                bool typed = false;
                std::string keyedAsLogged;
                QTimer typing;
                typing.setInterval(5);
                QObject::connect(&typing, &QTimer::timeout, [&] {
                    if (!typed && s.keyer.Keyed().size() > mark) {
                        typed = true;
                        PostTyped(QGuiApplication::focusWindow(), call + " 14\n");
                    } else if (typed && keyedAsLogged.empty() && p.state.log.QSONr == before + 1) {
                        keyedAsLogged = s.keyer.Keyed().substr(mark);
                    }
                });
                typing.start();
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F1);
                EXPECT_TRUE(WaitFor([&] { return !keyedAsLogged.empty(); }))
                    << (typed ? "not logged; the keyboard is at " : "F1 keyed nothing; the keyboard is at ")
                    << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none")
                    << "; " << s.boxes.All();
                typing.stop();
                EXPECT_NE(keyedAsLogged, cq) << "logged only once the CQ had ended";
                EXPECT_EQ(QApplication::activeWindow(), &p.logForm);
                EXPECT_EQ(s.boxes.All().size(), answered) << s.boxes.All();
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                if (p.state.log.QSONr == before + 1) {
                    EXPECT_EQ(p.state.log.Log60[before].Call.RTrimmed(), QString::fromStdString(call).toUpper().toStdString());
                    EXPECT_EQ(p.state.log.Log60[before].HisNr, 14);
                }
                EXPECT_EQ(p.state.log.Log60[1].Call.RTrimmed(), "DL1AA");
                EXPECT_EQ(s.KeyedAfter(mark, cq), cq) << Tail(s.keyer.Lines());
            }
        });
    }
}

// A WAV file of `seconds` of a 500 Hz tone, 8 kHz 16-bit mono.
void WriteToneWav(const std::string& path, int seconds) {
    const std::uint32_t frames = 8000u * static_cast<std::uint32_t>(seconds), bytes = frames * 2;
    std::string wav;
    auto u32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&wav](std::uint16_t v) { wav += static_cast<char>(v & 0xFF); wav += static_cast<char>(v >> 8); };
    wav += "RIFF";
    u32(36 + bytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav += "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(6000 * std::sin(2 * M_PI * 500 * i / 8000.0))));
    WriteFileBytes(path, wav);
}

// zobwin127 with PTT by rig control: a WAV message of the voice panel (the click returns once the sound
// runs) keys the K3 with "TX;", and the program ends while it plays: "RX;" reaches the K3 before the
// program is gone, though the message's own end wrote it, not the link's.
TEST(WholeProgram, AWavMessagePlayingWhenTheProgramEndsLeavesTheK3Receiving) {
    Station s(BuildProfile::Older(), MakeOlderParts,
              {{"PTTByRigControl", "True"}, {"SSBPTTActivated", "True"}, {"DVKSendMessageEnabled", "True"}});
    const std::filesystem::path appDir = std::filesystem::path(s.SettingsFile()).parent_path();
    WriteFileBytes((appDir / "devices.ini").string(),
                   ReadFileBytes((appDir / "devices.ini").string()) + "[Sound]\r\nVoice=null\r\n");
    const std::string wav = (appDir / "cq.wav").string();
    WriteToneWav(wav, 30);
    s.OnPhone();
    s.Run({1}, [&](RunningProgram& p) {
        ASSERT_TRUE(IsPhoneBandMode(p.state.radio.CurBand)) << p.state.radio.CurBand;
        p.state.voice.WavPath[4] = wav;
        auto* f5 = p.logForm.findChild<QPushButton*>("Button4");
        ASSERT_NE(f5, nullptr);
        f5->click();
        ASSERT_TRUE(WaitFor([&] { return !s.k3.Lines("ptt on").empty(); })) << s.boxes.All() << Tail(s.k3.Log());
    });
    // The program is gone: what it wrote last is the K3's to read.
    auto receivingAgain = [&] {
        const std::vector<std::string>& log = s.k3.Log();
        const auto on = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(" ptt on"); });
        return on != log.end() && std::any_of(on, log.end(), [](const std::string& l) { return l.ends_with(" ptt off"); });
    };
    EXPECT_TRUE(WaitFor(receivingAgain)) << Tail(s.k3.Log());
}

// F9 during a message, both radios started and keyed by their CAT: the K3 radio 1, the Icom radio 2.
// The message starts from its source on its home radio (radio 1; the Icom's memory on radio 2), F9
// comes while it is on the air, and then what the row does. A message is its radio's to its end: that
// radio gets its release (and its memory's stop) at the message's end or cut, wherever F9 moved the
// selection; the other radio transmits only the newer message started for it, after the first is back
// in receive; the transmit label names the home radio while it transmits. SameRadio: F9 again, back to
// the home radio, and a newer message there. A sounding message (the WAV message of F1, the spoken call
// K1A that Insert starts) that is cut has its sound stopped before its radio's release; a K3 memory
// (from F1, or from the voice panel's button, which plays it outside the messages' turns) that is cut
// has its stop out of the K3's port before the K3 plays another or the other radio is told to
// transmit. SpokenCall: F9 and the spoken call K1A for the other radio.
enum class AirSource { ChipCW, ProgramCW, K3Memory, PanelK3Memory, IcomMemory, Wav, SpokenCall };
// PanelMemory: F9 back to the message's radio, then the voice panel's button plays the K3's memory 1 there;
// PanelMemoryOther: the message went out on radio 2, and the button plays the K3's memory on radio 1.
enum class AfterF9 { Nothing, Esc, OtherRadio, SameRadio, BoxAnswer, TwoRadioCQ, SpokenCall, PanelMemory, PanelMemoryOther };
struct F9Row {
    const char* name;
    int build;  // of kBothBuilds
    AirSource source;
    AfterF9 after;
};
const F9Row kF9Rows[] = {
    {"Current_ChipCW_Nothing", 0, AirSource::ChipCW, AfterF9::Nothing},
    {"Current_ChipCW_Esc", 0, AirSource::ChipCW, AfterF9::Esc},
    {"Older_ChipCW_OtherRadio", 1, AirSource::ChipCW, AfterF9::OtherRadio},
    {"Current_ChipCW_SameRadio", 0, AirSource::ChipCW, AfterF9::SameRadio},
    {"Older_ChipCW_BoxAnswer", 1, AirSource::ChipCW, AfterF9::BoxAnswer},
    {"Current_ChipCW_TwoRadioCQ", 0, AirSource::ChipCW, AfterF9::TwoRadioCQ},
    {"Current_ChipCW_PanelMemory", 0, AirSource::ChipCW, AfterF9::PanelMemory},
    {"Current_ChipCW_PanelMemoryOther", 0, AirSource::ChipCW, AfterF9::PanelMemoryOther},
    {"Older_ProgramCW_Esc", 1, AirSource::ProgramCW, AfterF9::Esc},
    {"Current_ProgramCW_OtherRadio", 0, AirSource::ProgramCW, AfterF9::OtherRadio},
    {"Older_ProgramCW_SameRadio", 1, AirSource::ProgramCW, AfterF9::SameRadio},
    {"Current_ProgramCW_BoxAnswer", 0, AirSource::ProgramCW, AfterF9::BoxAnswer},
    {"Older_ProgramCW_TwoRadioCQ", 1, AirSource::ProgramCW, AfterF9::TwoRadioCQ},
    {"Current_K3Memory_Esc", 0, AirSource::K3Memory, AfterF9::Esc},
    {"Current_K3Memory_Nothing", 0, AirSource::K3Memory, AfterF9::Nothing},
    {"Current_K3Memory_SameRadio", 0, AirSource::K3Memory, AfterF9::SameRadio},
    {"Older_K3Memory_Esc", 1, AirSource::K3Memory, AfterF9::Esc},
    {"Current_K3Memory_SpokenCall", 0, AirSource::K3Memory, AfterF9::SpokenCall},
    {"Current_PanelK3Memory_SameRadio", 0, AirSource::PanelK3Memory, AfterF9::SameRadio},
    {"Current_PanelK3Memory_SpokenCall", 0, AirSource::PanelK3Memory, AfterF9::SpokenCall},
    {"Current_IcomMemory_Esc", 0, AirSource::IcomMemory, AfterF9::Esc},
    {"Current_IcomMemory_OtherRadio", 0, AirSource::IcomMemory, AfterF9::OtherRadio},
    {"Older_Wav_Esc", 1, AirSource::Wav, AfterF9::Esc},
    {"Older_Wav_OtherRadio", 1, AirSource::Wav, AfterF9::OtherRadio},
    {"Older_Wav_SameRadio", 1, AirSource::Wav, AfterF9::SameRadio},
    {"Current_SpokenCall_Esc", 0, AirSource::SpokenCall, AfterF9::Esc},
    {"Older_SpokenCall_OtherRadio", 1, AirSource::SpokenCall, AfterF9::OtherRadio},
    {"Older_SpokenCall_SameRadio", 1, AirSource::SpokenCall, AfterF9::SameRadio},
};

// When the program wrote what the simulator took as the PTT change on its log's line `i`: the latest
// write to the simulator's terminal, before the simulator read it, that the bytes it read hold (a
// simulator starved of the processor reads late, and two simulators can read in another order than
// the program wrote in). The simulator's own time where no such write is found, or where the bytes it
// read hold no `marker` (a memory that played out ended on no write of the program's).
long long WrittenMs(RadioSim& sim, std::size_t i, const std::vector<WrittenSerialPorts::Written>& writes,
                    const std::string& marker = {}) {
    const std::vector<std::string>& log = sim.Log();
    const long long read = sim.SteadyMs(log[i]);
    std::size_t rx = i;
    while (rx > 0 && log[--rx].find(" rx ") == std::string::npos) {
    }
    const std::size_t at = log[rx].find(" rx ");
    if (at == std::string::npos) return read;
    const std::string hex = log[rx].substr(at + 4);
    std::string bytes;
    for (std::size_t k = 0; k + 1 < hex.size(); k += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    if (bytes.find(marker) == std::string::npos) return read;
    for (auto w = writes.rbegin(); w != writes.rend(); ++w)
        if (w->device == sim.Path() && w->ms <= read && !w->bytes.empty() &&
            bytes.find(w->bytes) != std::string::npos)
            return w->ms;
    return read;
}

// What is wrong with the two radios' transmitters as their simulators logged them (each line's time on this
// process's clock, a PTT change's, and a memory's start or stop on a command, the moment the program wrote it
// among `writes`): a radio transmits from its
// "ptt on" to its "ptt off", and the K3 while a memory plays, from the lines after `marks` (the logs' sizes
// when both were in receive). The Icom plays a memory from one pulse of its voice line (`icomVoice`, the
// line's changes) to the next, or for `icomRunMs` when no second pulse stops it. Both at once, one still
// transmitting at the end, or a release for a radio not transmitting (the release of a message sent to the
// wrong radio) are faults. Empty: none.
std::string TwoRadioAirFault(RadioSim& k3, RadioSim& icom, const std::pair<std::size_t, std::size_t>& marks,
                             const std::vector<WrittenSerialPorts::Written>& writes,
                             const std::vector<LineEdge>& icomVoice = {}, long long icomRunMs = 0) {
    struct Event {
        long long ms;
        int radio;
        std::string what;
    };
    std::vector<Event> events;
    long long lastStart = -1;
    for (const LineEdge& e : icomVoice) {
        if (!e.on) continue;
        const long long ms = e.ns / 1'000'000;
        events.push_back({ms, 2, lastStart < 0 ? "start" : "stop"});
        lastStart = lastStart < 0 ? ms : -1;
    }
    if (lastStart >= 0) events.push_back({lastStart + icomRunMs, 2, "stop"});
    for (int radio : {1, 2}) {
        RadioSim& sim = radio == 1 ? k3 : icom;
        const std::vector<std::string>& log = sim.Log();
        for (std::size_t i = radio == 1 ? marks.first : marks.second; i < log.size(); ++i) {
            const std::string& l = log[i];
            for (const char* what : {" ptt on", " ptt off", " start", " stop"})
                if (l.ends_with(what) && (l.find(" ptt ") != std::string::npos || l.find(" memory ") != std::string::npos))
                    events.push_back({l.find(" ptt ") != std::string::npos ? WrittenMs(sim, i, writes)
                                                                           : WrittenMs(sim, i, writes, "swt"),
                                      radio, std::string(what + 1)});
        }
    }
    // At one millisecond a release is taken to come before a keying.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.ms != b.ms ? a.ms < b.ms : (a.what.ends_with("off") || a.what == "stop") > (b.what.ends_with("off") || b.what == "stop");
    });
    bool ptt[3] = {}, memory[3] = {};
    std::string all;
    for (const Event& e : events) {
        all += "\n  " + std::to_string(e.ms) + " radio " + std::to_string(e.radio) + " " + e.what;
        bool& flag = e.what.starts_with("ptt") ? ptt[e.radio] : memory[e.radio];
        const bool on = e.what == "ptt on" || e.what == "start";
        if (!on && !flag && e.what == "ptt off") return "a release for radio " + std::to_string(e.radio) + ", which was not transmitting:" + all;
        flag = on;
        if ((ptt[1] || memory[1]) && (ptt[2] || memory[2])) return "both radios transmit:" + all;
    }
    for (int radio : {1, 2})
        if (ptt[radio] || memory[radio]) return "radio " + std::to_string(radio) + " still transmits:" + all;
    return {};
}

// The writes from `from` on, a line each: the moment, the device and the bytes (a control byte as <n>).
std::string WritesText(const std::vector<WrittenSerialPorts::Written>& writes, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < writes.size(); ++i) {
        text += "\n" + std::to_string(writes[i].ms) + " " + writes[i].device + " ";
        for (const unsigned char c : writes[i].bytes)
            text += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
    }
    return text;
}

// What is wrong with the order of a cut as the program wrote it (`writes` from `from` on): each radio's
// PTT changes are its transmit and receive commands (`ptt[r]`) on its port (`device[r]`). A radio is told
// to transmit only while the other is released, its release out of its port; a release of the radio
// running a CW message that was cut (`cut`) comes after the stop of its keying: the chip's clear
// (command 10) the last thing written to the chip (`chip`) and out of its port, or the program's CW line
// (`cwLine`) up. A sounding message that was cut (`soundCut`) has the sound's stop (TappedClipPlayer)
// noted before its radio's release, and its radio is released before it is told to transmit again for
// the newer message. Empty: none.
std::string CutOrderFault(const std::vector<WrittenSerialPorts::Written>& writes, std::size_t from,
                          const std::array<std::string, 3>& device,
                          const std::array<std::pair<std::string, std::string>, 3>& ptt,
                          const std::string& chip, bool cut, const std::vector<LineEdge>& cwLine,
                          bool soundCut = false, bool k3MemoryCut = false) {
    bool keyed[3] = {}, releasedOnce = false, soundStopped = false;
    bool k3Memory = false;  // a memory of the K3 (radio 1) was told to play and not to stop since
    std::string lastToChip, all;  // the last write to the chip since a radio was told to transmit
    for (std::size_t i = from; i < writes.size(); ++i) {
        const WrittenSerialPorts::Written& w = writes[i];
        if (w.device == chip) lastToChip = w.bytes;
        if (k3MemoryCut && w.device == device[1]) {
            const bool stop = w.bytes.find(K3MessageCommands::kStop) != std::string::npos;
            const bool play = std::any_of(K3MessageCommands::kPlay.begin(), K3MessageCommands::kPlay.end(),
                                          [&](std::string_view t) { return w.bytes.find(t) != std::string::npos; });
            if (stop || play) all += "\n  " + std::to_string(w.ms) + " radio 1 memory " + (stop ? "stop" : "play");
            if (play && k3Memory) return "the K3 told to play a memory before the one playing was stopped:" + all;
            if (stop || play) k3Memory = play;
        }
        // A memory the K3 is told to play keys radio 1: never while either radio's transmit holds, nor
        // while radio 2's release is still in its port.
        if (w.device == device[1] &&
            std::any_of(K3MessageCommands::kPlay.begin(), K3MessageCommands::kPlay.end(),
                        [&](std::string_view t) { return w.bytes.find(t) != std::string::npos; })) {
            if (!k3MemoryCut) all += "\n  " + std::to_string(w.ms) + " radio 1 memory play";
            for (int r = 1; r <= 2; ++r)
                if (keyed[r])
                    return "the K3 told to play a memory while radio " + std::to_string(r) + " was keyed:" + all;
            const auto held = w.unsentElsewhere.find(device[2]);
            if (held != w.unsentElsewhere.end() && !ptt[2].second.empty() &&
                held->second.find(ptt[2].second) != std::string::npos)
                return "the K3 told to play a memory while radio 2's release was still in its port:" + all;
        }
        if (soundCut && w.device == TappedClipPlayer::kDevice) {
            all += "\n  " + std::to_string(w.ms) + " sound " + w.bytes;
            if (w.bytes == "stop") soundStopped = true;
        }
        for (int r = 1; r <= 2; ++r) {
            if (w.device != device[r]) continue;
            const bool on = !ptt[r].first.empty() && w.bytes.find(ptt[r].first) != std::string::npos;
            const bool off = !ptt[r].second.empty() && w.bytes.find(ptt[r].second) != std::string::npos;
            if (!on && !off) continue;
            all += "\n  " + std::to_string(w.ms) + " radio " + std::to_string(r) +
                   (on ? " transmit" : " receive");
            for (const auto& [d, unsent] : w.unsentElsewhere)
                all += " (" + d + " holds " + std::to_string(unsent.size()) + " bytes)";
            const int other = 3 - r;
            if (on) {
                if (keyed[other])
                    return "radio " + std::to_string(r) + " told to transmit while radio " +
                           std::to_string(other) + " was:" + all;
                if (soundCut && keyed[r])
                    return "radio " + std::to_string(r) + " told to transmit again before its release:" + all;
                if (k3MemoryCut && r == 2 && k3Memory)
                    return "radio 2 told to transmit while the K3 played its memory:" + all;
                const auto k3Held = w.unsentElsewhere.find(device[1]);
                if (k3MemoryCut && r == 2 && k3Held != w.unsentElsewhere.end() &&
                    k3Held->second.find(K3MessageCommands::kStop) != std::string::npos)
                    return "radio 2 told to transmit while the K3's memory stop was still in its port:" + all;
                const auto held = w.unsentElsewhere.find(device[other]);
                if (held != w.unsentElsewhere.end() &&
                    held->second.find(ptt[other].second) != std::string::npos)
                    return "radio " + std::to_string(r) + " told to transmit while radio " +
                           std::to_string(other) + "'s release was still in its port:" + all;
            }
            if (off && keyed[r] && cut && !releasedOnce) {
                releasedOnce = true;
                // A message cut in its lead handed the chip nothing to clear.
                if (!lastToChip.empty() && lastToChip.find('\x0A') == std::string::npos)
                    return "radio " + std::to_string(r) + " released before the chip's clear:" + all;
                if (!chip.empty() && w.unsentElsewhere.contains(chip))
                    return "radio " + std::to_string(r) +
                           " released while the chip's clear was still in its port:" + all;
                const auto up = std::find_if(cwLine.rbegin(), cwLine.rend(),
                                             [&](const LineEdge& e) { return e.ns / 1'000'000 <= w.ms; });
                if (up != cwLine.rend() && up->on)
                    return "radio " + std::to_string(r) + " released with the CW line down:" + all;
            }
            if (off && keyed[r] && soundCut && !releasedOnce) {
                releasedOnce = true;
                if (!soundStopped) return "radio " + std::to_string(r) + " released before the sound's stop:" + all;
            }
            keyed[r] = on;
            if (on) {
                lastToChip.clear();
                soundStopped = false;
            }
        }
    }
    return {};
}

class F9Air : public ::testing::TestWithParam<int> {
  protected:
    const F9Row& row = kF9Rows[GetParam()];
    const BuildRow& build = kBothBuilds[row.build];
    bool sounding = row.source == AirSource::Wav || row.source == AirSource::SpokenCall;
    bool k3Memory = row.source == AirSource::K3Memory || row.source == AirSource::PanelK3Memory;
    bool speaks = row.source == AirSource::SpokenCall || row.after == AfterF9::SpokenCall;
    bool phone = sounding || k3Memory || row.source == AirSource::IcomMemory;
    bool cw = !phone;
    // The newer message is the K3 memory that the voice panel's button plays.
    bool panelAfter = row.after == AfterF9::PanelMemory || row.after == AfterF9::PanelMemoryOther;
    // The radio the message starts on; F9 makes the other one the radio of the next message.
    int home = row.source == AirSource::IcomMemory || row.after == AfterF9::PanelMemoryOther ? 2 : 1;
    std::string HomeLabel() const { return "TX R" + std::to_string(home); }
    std::string OtherLabel() const { return "TX R" + std::to_string(3 - home); }
    RecordingKeyingPorts line{[] { return std::chrono::steady_clock::now().time_since_epoch().count(); }};
    // Memory 1 plays out within the row that lets it, and is stopped in the others; memory 2 is the
    // K3's message for radio 1 after F9. The older build times memory 1 first: 3 s.
    bool olderK3 = row.source == AirSource::K3Memory && row.build == 1;
    Station s{build.profile, build.addOns, Settings(),
              {"--memory", row.after == AfterF9::Nothing || olderK3 || panelAfter ? "1=3000" : "1=60000", "--memory", "2=3000"}};
    // The sound's stops among the program's serial writes.
    TappedClipPlayer player{s.serialPorts};
    const int icomRunMs = row.after == AfterF9::Nothing ? 3000 : 30000;
    std::string wav;       // F1's message: long enough to be cut
    std::string newerWav;  // F2's
    std::size_t edgesBefore = 0;  // the CW line's changes before the message
    std::size_t k3StartsBefore = 0;  // the K3's memory 1 starts before it
    std::size_t keyedBefore = 0;     // what the chip keyed before it

    std::map<std::string, std::string> Settings() const {
        std::map<std::string, std::string> set = {{"PTTByRigControl", "True"}, {"CWPTTActivated", "True"},
                                                  {"SSBPTTActivated", "True"}, {"LogandSendF5Enabled", "True"},
                                                  {"DVKSendMessageEnabled", "True"}, {"DualCQsPlayNumber", "2"},
                                                  {"DualCQsRepeatInterval", "300"}};
        if (row.source == AirSource::ProgramCW)
            set.insert({{"CWSendbyWinkey", "False"}, {"WinkeyActivated", "False"}, {"CWComport", "Com06"}});
        if (row.source == AirSource::IcomMemory) set.insert({"IcomDVKComPort", "Com07"});
        if (speaks)
            set.insert({{"DVKSendCallEnabled", "True"}, {"DVKSendExchEnabled", "False"}, {"DVKCallExchMode", "AlwaysNormal"}});
        return set;
    }
    void SetUp() override {
        if (row.source == AirSource::ProgramCW || row.source == AirSource::IcomMemory) {
            s.keyingPorts = &line;
            s.openChip = false;
        }
        if (phone) {
            const std::filesystem::path appDir = std::filesystem::path(s.SettingsFile()).parent_path();
            WriteFileBytes((appDir / "devices.ini").string(),
                           ReadFileBytes((appDir / "devices.ini").string()) + "[Sound]\r\nVoice=null\r\n");
            wav = (appDir / "cq.wav").string();
            WriteToneWav(wav, 30);
            // F2's message, the newer one after F9, plays to its end before the row's checks.
            newerWav = (appDir / "tu.wav").string();
            WriteToneWav(newerWav, 2);
            // The spoken call K1A: three recordings of a second each.
            std::filesystem::create_directories(appDir / "voice");
            for (const char* clip : {"K.wav", "1.wav", "A_end.wav"})
                WriteToneWav((appDir / "voice" / clip).string(), 1);
            if (sounding || speaks) s.clipPlayer = &player;
            s.OnPhone();
            s.icom.Send("freq 7150");
            s.icom.Send("mode LSB");
            s.icomLabel = "R2 7150 LSB";
        }
    }
    std::string TXLabel(RunningProgram& p) const { return p.logForm.Model().ActiveTXRadioLabel.caption; }
    // A click on message button `i` of the voice panel (made hidden when the program starts).
    static void ClickPanelButton(int i) {
        QPushButton* button = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->findChild<QWidget*>("AudioSurface"))
                button = w->findChild<QPushButton*>("Button" + QString::number(i));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    // Something of the message went out on radio 1.
    bool Sounding() {
        switch (row.source) {
            case AirSource::ChipCW:
                return s.keyer.Keyed().size() >= keyedBefore + 2;
            case AirSource::ProgramCW: return line.EdgesOf("DTR /dev/ttyS5").size() >= edgesBefore + 4;
            case AirSource::K3Memory:
            case AirSource::PanelK3Memory: return s.k3.Lines("memory 1 start").size() > k3StartsBefore;
            // Esc once the memory plays; the K3's message while its starting pulse is on the line.
            case AirSource::IcomMemory:
                return row.after == AfterF9::Esc ? line.EdgesOf("DTR /dev/ttyS6").size() >= 2 : !IcomVoicePulses().empty();
            case AirSource::Wav:
            case AirSource::SpokenCall: return !s.k3.Lines("ptt on").empty();
        }
        return false;
    }
    // The Icom's voice line (Com07) switched on: a memory started or stopped.
    std::vector<LineEdge> IcomVoicePulses() {
        std::vector<LineEdge> on = line.EdgesOf("DTR /dev/ttyS6");
        std::erase_if(on, [](const LineEdge& e) { return !e.on; });
        return on;
    }
    std::string AirFault(const std::pair<std::size_t, std::size_t>& marks) {
        return TwoRadioAirFault(s.k3, s.icom, marks, s.serialPorts.Writes(), IcomVoicePulses(), icomRunMs);
    }
    // The order of the cut read from the program's writes since the write `from`.
    std::string CutFault(const ProgramState& st, std::size_t from) {
        const bool cut = cw && row.after != AfterF9::Nothing && row.after != AfterF9::TwoRadioCQ;
        std::vector<LineEdge> cwLine;
        if (row.source == AirSource::ProgramCW) cwLine = line.EdgesOf("DTR /dev/ttyS5");
        const auto ptt = [&](int r) {
            return std::pair{RigPTTCommand(st, r, kRigTransmit), RigPTTCommand(st, r, kRigReceive)};
        };
        const bool anyCut = row.after == AfterF9::Esc || row.after == AfterF9::OtherRadio ||
                            row.after == AfterF9::SameRadio || row.after == AfterF9::SpokenCall || panelAfter;
        const bool soundCut = sounding && anyCut;
        return CutOrderFault(s.serialPorts.Writes(), from, {"", s.k3.Path(), s.icom.Path()},
                             {std::pair<std::string, std::string>{}, ptt(1), ptt(2)},
                             row.source == AirSource::ChipCW ? s.keyer.Path() : "", cut, cwLine, soundCut,
                             k3Memory && anyCut);
    }
};

TEST_P(F9Air, AMessageEndsOnTheRadioItStartedOn) {
    s.Run({1, 2}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        ASSERT_EQ(st.radio.TXRadio, 1);
        if (cw) {
            s.SetMessage(1, "CQ TEST N1ZZ N1ZZ TEST");
            s.SetMessage(5, "TU $");
            s.SetMessage(10, "@ 5NN 05");
        }
        if (olderK3) {
            // The older build's K3 menu: memory 1 timed over CAT (the item returns once it is), then
            // given to F1.
            auto item = [](const char* name) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* a = w->findChild<QAction*>(name)) return a;
                return static_cast<QAction*>(nullptr);
            };
            ASSERT_NE(item("menuK3MsgCalibrateF1"), nullptr);
            item("menuK3MsgCalibrateF1")->trigger();
            ASSERT_TRUE(LoggedAfter(s.k3, "memory 1 start", "memory 1 stop")) << s.boxes.All() << Tail(s.k3.Log());
            item("menuK3MsgActivateF1")->trigger();
            ASSERT_TRUE(item("menuK3MsgActivateF1")->isChecked());
        } else if (k3Memory) {
            st.voice.Radio1IsK3 = true;
            st.voice.K3MsgActivated(1, 1) = true;
            st.settings.K3MsgLength(1, 1) = row.after == AfterF9::Nothing ? 3000 : 30000;
            st.voice.K3MsgActivated(1, 2) = true;
            st.settings.K3MsgLength(1, 2) = 3000;
        }
        if (row.source == AirSource::IcomMemory) {
            st.voice.Radio2IsIcom = true;
            st.voice.IcomMsgActivated(2, 1) = true;
            st.settings.IcomMsgLength(2, 1) = static_cast<Int16>(icomRunMs);
            st.voice.Radio1IsK3 = true;
            st.voice.K3MsgActivated(1, 2) = true;
            st.settings.K3MsgLength(1, 2) = 3000;
            s.Key(Qt::Key_F9);
            ASSERT_EQ(st.radio.TXRadio, 2);
        }
        if (panelAfter) {
            st.voice.Radio1IsK3 = true;
            st.voice.K3MsgActivated(1, 1) = true;
            st.settings.K3MsgLength(1, 1) = 3000;
            if (home == 2) {
                s.Key(Qt::Key_F9);
                ASSERT_EQ(st.radio.TXRadio, 2);
            }
        }
        if (sounding || speaks) {
            st.voice.WavPath[0] = wav;
            st.voice.WavPath[1] = newerWav;
            p.logForm.Model().CheckGreeting.checked = false;
        }
        FocusCallField(s, p);
        if (row.after == AfterF9::BoxAnswer) {
            // A message with the call before, so that Enter sends its TU: HA5XX and Insert, keyed to its
            // end, and the entry cleared.
            TypeWhereFocused("ha5xx");
            s.Key(Qt::Key_Insert);
            ASSERT_TRUE(WaitFor([&] { return LoggedAfter(s.k3, " ptt on", " ptt off") && !st.keyer.SendingCW; }))
                << Tail(s.k3.Log());
            s.Key(Qt::Key_Escape);
            ASSERT_EQ(p.logForm.EntryBox()->FieldText(EntryField::Call), "");
        }
        const std::pair<std::size_t, std::size_t> marks{s.k3.Log().size(), s.icom.Log().size()};
        const std::size_t writesBefore = s.serialPorts.Writes().size();
        k3StartsBefore = s.k3.Lines("memory 1 start").size();
        keyedBefore = s.keyer.Keyed().size();
        edgesBefore = line.EdgesOf("DTR /dev/ttyS5").size();
        std::string labelAfterF9;
        bool pressed = false, acted = false;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (pressed || !Sounding()) return;
            pressed = true;
            s.Key(Qt::Key_F9);
            labelAfterF9 = TXLabel(p);
            EXPECT_EQ(st.radio.TXRadio, 3 - home);
            switch (row.after) {
                case AfterF9::Nothing:
                case AfterF9::TwoRadioCQ: break;
                case AfterF9::Esc: s.Key(Qt::Key_Escape); break;
                case AfterF9::SameRadio:
                    s.Key(Qt::Key_F9);
                    [[fallthrough]];
                case AfterF9::OtherRadio:
                    if (cw) {
                        s.Type("dl2bb");
                        s.Key(Qt::Key_Insert);
                    } else {
                        s.Key(Qt::Key_F2);
                    }
                    break;
                case AfterF9::BoxAnswer:
                    s.boxes.answers["5QZ is not the usual form"] = QMessageBox::Yes;
                    s.Type("5qz11");
                    s.Key(Qt::Key_Return);
                    break;
                case AfterF9::SpokenCall:
                    s.Type("k1a");
                    s.Key(Qt::Key_Insert);
                    break;
                case AfterF9::PanelMemory:
                    s.Key(Qt::Key_F9);
                    ClickPanelButton(0);
                    break;
                case AfterF9::PanelMemoryOther: ClickPanelButton(0); break;
            }
            acted = true;
        });
        watch.start();
        if (row.source == AirSource::SpokenCall) {
            s.Type("k1a");
            s.Key(Qt::Key_Insert);
        } else if (row.source == AirSource::PanelK3Memory) {
            ClickPanelButton(0);
        } else {
            s.Key(Qt::Key_F1, row.after == AfterF9::TwoRadioCQ ? Qt::ShiftModifier : Qt::NoModifier);
        }
        EXPECT_TRUE(WaitFor([&] { return acted; })) << s.boxes.All() << Tail(s.k3.Log());
        watch.stop();
        // Whatever went on the air has ended: a message still running when the bound is up (a clip or a
        // memory longer than the row's wait) fails here, not after the whole bound in silence.
        EXPECT_TRUE(WaitFor([&] {
            return !st.keyer.SendingCW && !st.voice.K3MsgPlaying && !st.voice.IcomMsgPlaying &&
                   !st.voice.DVKMessagePlaying && AirFault(marks).empty();
        })) << "still on: CW " << st.keyer.SendingCW << ", K3 memory " << st.voice.K3MsgPlaying
            << ", Icom memory " << st.voice.IcomMsgPlaying << ", voice " << st.voice.DVKMessagePlaying;
        EXPECT_EQ(AirFault(marks), "") << s.boxes.All();
        EXPECT_EQ(CutFault(st, writesBefore), "")
            << s.boxes.All() << WritesText(s.serialPorts.Writes(), writesBefore);
        EXPECT_EQ(labelAfterF9, HomeLabel());
        EXPECT_EQ(TXLabel(p), row.after == AfterF9::TwoRadioCQ || row.after == AfterF9::SameRadio ||
                                      row.after == AfterF9::PanelMemory
                                  ? HomeLabel()
                                  : OtherLabel());
        // The home radio keyed, and the other only for a message started for it.
        if (row.source == AirSource::IcomMemory) {
            EXPECT_FALSE(IcomVoicePulses().empty());
            EXPECT_EQ(!s.k3.Lines("memory 2 start").empty(), row.after == AfterF9::OtherRadio) << Tail(s.k3.Log());
            EXPECT_TRUE(s.k3.Lines("ptt on").empty()) << Tail(s.k3.Log());
            EXPECT_TRUE(s.icom.Lines("ptt on").empty()) << Tail(s.icom.Log());
            // Esc and the K3's message each stop the memory with a second pulse.
            EXPECT_EQ(IcomVoicePulses().size(), 2u);
            return;
        }
        EXPECT_FALSE(s.k3.Lines(k3Memory || panelAfter ? "memory 1 start" : "ptt on").empty()) << Tail(s.k3.Log());
        if (panelAfter) { EXPECT_EQ(!s.k3.Lines("ptt on").empty(), home == 1) << Tail(s.k3.Log()); }
        const bool icomKeyed = row.after == AfterF9::OtherRadio || row.after == AfterF9::BoxAnswer ||
                               row.after == AfterF9::SpokenCall || row.after == AfterF9::TwoRadioCQ ||
                               row.after == AfterF9::PanelMemoryOther;
        EXPECT_EQ(!s.icom.Lines("ptt on").empty(), icomKeyed) << s.boxes.All() << Tail(s.icom.Log());
        if (row.after == AfterF9::BoxAnswer) {
            EXPECT_EQ(st.log.QSONr, 2) << s.boxes.All();  // 5QZ logged as the first QSO
        }
        if (row.source == AirSource::K3Memory && row.after == AfterF9::Esc) {
            EXPECT_TRUE(LoggedAfter(s.k3, "memory 1 start", "memory 1 stop")) << Tail(s.k3.Log());
            // Stopped by its "swt42;", not played out.
            const std::vector<std::string>& log = s.k3.Log();
            EXPECT_TRUE(std::any_of(log.begin() + static_cast<std::ptrdiff_t>(marks.first), log.end(), [](const std::string& l) {
                return l.find(" rx ") != std::string::npos && l.find("73777434323B") != std::string::npos;
            })) << Tail(s.k3.Log());
        }
    });
}

INSTANTIATE_TEST_SUITE_P(WholeProgram, F9Air, ::testing::Range(0, static_cast<int>(std::size(kF9Rows))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kF9Rows[info.param].name); });

// The spoken call typed for the other radio while a WAV message plays on the first: it cuts the
// message (its radio back in receive before the other is keyed) and goes out whole under the other
// radio's PTT. The call K1A is three recordings of one second each, so the Icom transmits three
// seconds (2.5 s at least, leaving the timers their slack). The message starts from F1 (a message of
// the function keys) or from the voice panel's button, which plays outside the turns.
TEST(WholeProgram, TheSpokenCallForTheOtherRadioCutsTheWavMessageAndGoesOutWhole) {
    for (const bool fromPanel : {false, true}) {
        SCOPED_TRACE(fromPanel ? "the panel's button" : "F1");
        Station s(BuildProfile::Older(), MakeOlderParts,
                  {{"PTTByRigControl", "True"},
                   {"SSBPTTActivated", "True"},
                   {"DVKSendMessageEnabled", "True"},
                   {"DVKSendCallEnabled", "True"},
                   {"DVKSendExchEnabled", "False"},
                   {"DVKCallExchMode", "AlwaysNormal"}});
        const std::filesystem::path appDir = std::filesystem::path(s.SettingsFile()).parent_path();
        WriteFileBytes((appDir / "devices.ini").string(),
                       ReadFileBytes((appDir / "devices.ini").string()) + "[Sound]\r\nVoice=null\r\n");
        const std::string wav = (appDir / "cq.wav").string();
        WriteToneWav(wav, 30);
        std::filesystem::create_directories(appDir / "voice");
        for (const char* clip : {"K.wav", "1.wav", "A_end.wav"})
            WriteToneWav((appDir / "voice" / clip).string(), 1);
        s.OnPhone();
        s.icom.Send("freq 7150");
        s.icom.Send("mode LSB");
        s.icomLabel = "R2 7150 LSB";
        s.Run({1, 2}, [&](RunningProgram& p) {
            ProgramState& st = p.state;
            ASSERT_EQ(st.radio.TXRadio, 1);
            st.voice.WavPath[0] = wav;
            p.logForm.Model().CheckGreeting.checked = false;
            FocusCallField(s, p);
            const std::pair<std::size_t, std::size_t> marks{s.k3.Log().size(), s.icom.Log().size()};
            // F9 and the call once the K3 transmits, from the wait the message runs in.
            bool acted = false;
            QTimer watch;
            watch.setInterval(2);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (acted || s.k3.Lines("ptt on").empty()) return;
                acted = true;
                s.Key(Qt::Key_F9);
                EXPECT_EQ(st.radio.TXRadio, 2);
                s.Type("k1a");
                s.Key(Qt::Key_Insert);
            });
            watch.start();
            if (fromPanel) {
                QPushButton* button = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->findChild<QWidget*>("AudioSurface"))
                        button = w->findChild<QPushButton*>("Button0");
                ASSERT_NE(button, nullptr);
                button->click();
            } else {
                s.Key(Qt::Key_F1);
            }
            ASSERT_TRUE(WaitFor([&] { return acted; })) << s.boxes.All() << Tail(s.k3.Log());
            watch.stop();
            ASSERT_TRUE(WaitFor([&] { return LoggedAfter(s.icom, " ptt on", " ptt off"); }))
                << s.boxes.All() << Tail(s.icom.Log());
            WaitFor([&] { return TwoRadioAirFault(s.k3, s.icom, marks, s.serialPorts.Writes()).empty(); });
            EXPECT_EQ(TwoRadioAirFault(s.k3, s.icom, marks, s.serialPorts.Writes()), "") << s.boxes.All();
            const std::vector<std::string>& log = s.icom.Log();
            const auto on = std::find_if(log.begin() + static_cast<std::ptrdiff_t>(marks.second), log.end(),
                                         [](const std::string& l) { return l.ends_with(" ptt on"); });
            const auto off =
                std::find_if(on, log.end(), [](const std::string& l) { return l.ends_with(" ptt off"); });
            ASSERT_NE(off, log.end()) << Tail(s.icom.Log());
            EXPECT_GE(s.icom.SteadyMs(*off) - s.icom.SteadyMs(*on), 2500) << Tail(s.icom.Log());
            EXPECT_FALSE(st.voice.DVKMessagePlaying);
        });
    }
}

// CQ WW SSB, the K3 with memories 1 and 2: F1 plays memory 1, and F2 pressed 300 ms after it started
// cuts it as a newer message does: the K3 is told to stop memory 1, which takes it back to receive,
// before it is told to play memory 2, which then plays; Esc stops that one.
TEST(WholeProgram, AK3MemoryStartedWhileAnotherPlaysStopsItFirst) {
    Station s(BuildProfile::Current(), {}, {{"DVKSendMessageEnabled", "True"}},
              {"--memory", "1=60000", "--memory", "2=60000"});
    s.OnPhone();
    s.Run({1}, [&](RunningProgram& p) {
        ProgramState& st = p.state;
        st.voice.Radio1IsK3 = true;
        for (int m : {1, 2}) {
            st.voice.K3MsgActivated(1, m) = true;
            st.settings.K3MsgLength(1, m) = 20000;
        }
        int stage = 0;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (stage == 0 && !s.k3.Lines("memory 1 start").empty()) {
                stage = 1;
                QTimer::singleShot(300, [&] { s.Key(Qt::Key_F2); });
            } else if (stage == 1 && !s.k3.Lines("memory 2 start").empty()) {
                stage = 2;
                s.Key(Qt::Key_Escape);
            }
        });
        watch.start();
        FocusCallField(s, p);
        s.Key(Qt::Key_F1);
        // Esc's stop has reached the K3 (the memory is far longer than the wait).
        EXPECT_TRUE(WaitFor([&] { return stage == 2 && LoggedAfter(s.k3, "memory 2 start", "memory 2 stop"); }))
            << Tail(s.k3.Log());
        watch.stop();
        // What the K3 read from the start of memory 1 on, in order.
        std::string read;
        bool started = false;
        for (const std::string& l : s.k3.Log()) {
            started = started || l.ends_with("memory 1 start");
            const std::size_t rx = l.find(" rx ");
            if (started && rx != std::string::npos) read += l.substr(rx + 4);
        }
        const std::size_t stop = read.find("73777434323B");  // "swt42;"
        const std::size_t play2 = read.find("73777433313B");  // "swt31;"
        ASSERT_NE(play2, std::string::npos) << Tail(s.k3.Log());
        EXPECT_LT(stop, play2) << Tail(s.k3.Log());
        EXPECT_FALSE(st.voice.K3MsgPlaying);
    });
}

// Runs the program's release for the end that has no window thread on a thread of its own, as the
// watchdog of the termination signals runs it, and waits for it.
void ReleaseAsTheWatchdogDoes(RunningProgram& p) {
    std::thread watchdog([&p] { p.releaseFromAnyThread(SIGINT); });
    watchdog.join();
}

// PTT by rig control: while F1 keys the K3, the watchdog's release (a second signal, a window that does
// not answer) takes it to receive at once, the keyer chip told to stop (its clear) first. The window
// thread is in the message meanwhile, so the "RX;" the K3 reads is the release's.
TEST(WholeProgram, TheWatchdogsReleaseTakesARadioKeyedByCATToReceive) {
    Station s(BuildProfile::Current(), {}, {{"PTTByRigControl", "True"}, {"CWPTTActivated", "True"}});
    s.Run({1}, [&](RunningProgram& p) {
        s.SetMessage(1, "CQ TEST TEST TEST");
        bool released = false, receiving = false;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (released || !LoggedAfter(s.k3, " ptt off", " ptt on")) return;
            released = true;
            ASSERT_TRUE(p.state.keyer.SendingCW);
            const std::size_t mark = s.serialPorts.Writes().size();
            ReleaseAsTheWatchdogDoes(p);
            const std::vector<WrittenSerialPorts::Written> writes = s.serialPorts.Writes();
            const auto written = [&](const std::string& device, const std::string& bytes) {
                return std::find_if(writes.begin() + static_cast<std::ptrdiff_t>(mark), writes.end(),
                                    [&](const auto& w) { return w.device == device && w.bytes == bytes; });
            };
            const auto clear = written(s.keyer.Path(), "\x0A"), rx = written(s.k3.Path(), "RX;");
            EXPECT_TRUE(clear < rx && rx != writes.end()) << WritesText(writes, mark);
            receiving = WaitFor([&] { return LoggedAfter(s.k3, " ptt on", " ptt off"); });
            EXPECT_TRUE(p.state.keyer.SendingCW);  // still in the message: the release was not its end
        });
        watch.start();
        FocusCallField(s, p);
        s.Key(Qt::Key_F1);
        watch.stop();
        ASSERT_TRUE(released) << Tail(s.k3.Log()) << s.boxes.All();
        EXPECT_TRUE(receiving) << Tail(s.k3.Log());
    });
}

// CQ WW SSB, a K3 voice memory played from the voice panel (its click returns while it plays): the
// event loop's return, whose exit hooks every end of the program runs, and the watchdog's release each
// stop it as Esc does, with "K31;" and "swt42;". The memory is long: what stops it is the program.
TEST(WholeProgram, EveryEndStopsAK3VoiceMemoryPlaying) {
    for (const bool watchdog : {false, true}) {
        SCOPED_TRACE(watchdog ? "the watchdog's release" : "the event loop's return");
        Station s(BuildProfile::Current(), {}, {{"DVKSendMessageEnabled", "True"}});
        s.k3.Kill();
        RadioSim k3({"--family", "k3", "--freq", "14250", "--memory", "2=60000"});
        const std::filesystem::path appDir = std::filesystem::path(s.SettingsFile()).parent_path();
        WriteFileBytes((appDir / "devices.ini").string(), "[Com]\r\nCom03=" + k3.Path() + "\r\nCom04=" +
                                                              s.icom.Path() + "\r\nCom05=" + s.keyer.Path() + "\r\n");
        k3.Send("mode USB");
        s.modeButton = "ButtonMode0";  // phone
        s.openChip = false;
        s.k3Label = "R1 14250.00 USB";
        bool stoppedInside = false;
        s.Run({1}, [&](RunningProgram& p) {
            ProgramState& st = p.state;
            st.voice.Radio1IsK3 = true;
            st.voice.K3MsgActivated(1, 2) = true;
            st.settings.K3MsgLength(1, 2) = 30000;
            auto* f2 = p.logForm.findChild<QPushButton*>("Button1");
            ASSERT_NE(f2, nullptr);
            f2->click();
            ASSERT_TRUE(WaitFor([&] { return !k3.Lines("memory 2 start").empty(); })) << s.boxes.All() << Tail(k3.Log());
            ASSERT_TRUE(st.voice.K3MsgPlaying);
            if (!watchdog) return;
            ReleaseAsTheWatchdogDoes(p);
            stoppedInside = WaitFor([&] { return !k3.Lines("memory 2 stop").empty(); });
        });
        EXPECT_TRUE(watchdog ? stoppedInside : WaitFor([&] { return !k3.Lines("memory 2 stop").empty(); }))
            << Tail(k3.Log());
        EXPECT_TRUE(LoggedAfter(k3, "memory 2 start", "rx 4B33313B")) << Tail(k3.Log());  // "K31;"
    }
}

// CQ WW and WPX with the keyer chip and Enter's TU message (F5 after the log): Insert keys ua3bb while
// "16" is typed behind it at once; Enter in the call field logs UA3BB with 16 and TU keys the call Enter
// logged, so nothing of the call (it was not corrected). Corrected to ua3bc with 16 behind it: TU keys UA3BC, the
// call logged, never the digits. What the chip received is what the simulator keyed.
TEST(WholeProgram, TheTUMessageKeysTheCallEnterLogged) {
    const struct {
        const char* item;
        Int16 contest;
        const char* corrected;  // typed over the field after Insert; nullptr: left as it is
        const char* tu;
        const char* logged;
    } rows[] = {
        {"CQWW DX Contest", CQWW, nullptr, "TU N1ZZ", "UA3BB"},
        {"CQWW DX Contest", CQWW, "ua3bc16", "UA3BC*TU N1ZZ", "UA3BC"},
        {"WPX -- ", WPX, nullptr, "TU N1ZZ", "UA3BB"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.item) + (r.corrected ? r.corrected : ""));
        Station s(BuildProfile::Current(), {}, {{"LogandSendF5Enabled", "True"}, {"CWCorrectWholeCall", "True"}});
        s.contestItem = r.item;
        s.contest = r.contest;
        s.Run({}, [&](RunningProgram& p) {
            s.SetMessage(10, "@ 5NN 05");
            s.SetMessage(5, "TU $");
            FocusCallField(s, p);
            TypeWhereFocused("ua3bb");
            const std::size_t mark = s.keyer.Keyed().size();
            ASSERT_TRUE(InsertTypingOn(s, p, "16"));
            EXPECT_EQ(s.KeyedAfter(mark, "5NN 05"), "UA3BB 5NN 05") << Tail(s.keyer.Lines());
            // Enter where the digits were typed, in the call field.
            QApplication::setActiveWindow(&p.logForm);
            auto* call = qobject_cast<QLineEdit*>(s.CallField());
            ASSERT_NE(call, nullptr);
            call->setFocus();
            ASSERT_TRUE(p.logForm.isActiveWindow()) << s.boxes.All();
            if (r.corrected) {
                call->selectAll();
                QTest::keyClicks(call, r.corrected);
            }
            const std::size_t tuMark = s.keyer.Keyed().size();
            const Int16 before = p.state.log.QSONr;
            QTest::keyClick(call, Qt::Key_Return);
            ASSERT_EQ(p.state.log.QSONr, before + 1) << s.boxes.All();
            EXPECT_EQ(p.state.log.Log60[before].Call.RTrimmed(), r.logged);
            EXPECT_EQ(p.state.log.Log60[before].HisNr, 16);
            EXPECT_EQ(s.KeyedAfter(tuMark, "TU N1ZZ"), r.tu) << Tail(s.keyer.Lines());
        });
    }
}

// JA1XYZ worked on 40 m; typed with the K3 on 20 m, it is needed and no dupe; the K3's dial back to
// 40 m with the call still typed: the hints say dupe and worked, as Enter would count it.
TEST(WholeProgram, TheHintsFollowTheRadiosDial) {
    Station s;
    s.Run({1}, [&](RunningProgram& p) {
        const LogFormModel& m = p.logForm.Model();
        s.k3.Send("freq 7025");
        ASSERT_TRUE(WaitFor([&] { return p.state.radio.CurBand == 4; })) << s.Label(1);
        LogFrom(p, "ja1xyz", "25");
        ASSERT_EQ(p.state.log.QSONr, 2) << s.boxes.All();
        s.k3.Send("freq 14025");
        ASSERT_TRUE(WaitFor([&] { return p.state.radio.CurBand == 3; })) << s.Label(1);
        FocusCallField(s, p);
        TypeWhereFocused("ja1xyz");
        EXPECT_NE(m.NeedPfxLabel.caption.find("NEEDED"), std::string::npos) << m.NeedPfxLabel.caption;
        EXPECT_TRUE(m.lblDupe.caption.empty()) << m.lblDupe.caption;
        s.k3.Send("freq 7025");
        ASSERT_TRUE(WaitFor([&] { return p.state.radio.CurBand == 4; })) << s.Label(1);
        EXPECT_EQ(m.NeedPfxLabel.caption.find("NEEDED"), std::string::npos) << m.NeedPfxLabel.caption;
        EXPECT_FALSE(m.lblDupe.caption.empty());
        EXPECT_EQ(qobject_cast<QLineEdit*>(s.CallField())->text().toStdString(), "JA1XYZ");
    });
}

}  // namespace
}  // namespace zob::test
