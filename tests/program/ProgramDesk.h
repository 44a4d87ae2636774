// The program of a build as its executable builds it, offscreen, in a per-user folder of its own, with
// an operator at it: menu items triggered, keys typed into the real main window, and every modal dialog
// that comes up answered as the test scripted it (message boxes, file dialogs, the contest choice) or
// by its OK. Beside it, a fresh start of the program's own start-up and loader over a copy of the same
// settings, which opens one log and tells what a freshly opened log shows.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/qt/Program.h"
#include "mainwindow/qt/ChCoForm.h"
#include "mainwindow/qt/EntryBox.h"
#include "mainwindow/qt/LogForm.h"
#include "program/ChooseFile.h"
#include "program/DeliveredSettings.h"
#include "older/OlderBuild.h"
#include "platform/qt/ZobApplication.h"
#include "settings/AppDir.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/TestSupport.h"
#include "windows/ProgramWindows.h"
#include "windows/TypedKeys.h"

namespace zob::test {

// What the main window shows of a log, and the needs its multiplier windows paint.
struct LogFace {
    bool entryBoxShown = false;
    std::string qsoNr, score, mults;  // captions; the QSO number without its band
    Int16 cwSpeed = 0;
    std::vector<std::string> needs;   // the worked flags of the open contest's multipliers
    bool operator==(const LogFace&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const LogFace& f) {
    o << (f.entryBoxShown ? "entry box shown" : "no entry box") << ", \"" << f.qsoNr << "\", \"" << f.score
      << "\", \"" << f.mults << "\", CW speed " << f.cwSpeed << ", " << f.needs.size() << " needs:";
    for (const std::string& n : f.needs) o << " " << n;
    return o;
}

// The worked flags of the contests the tests use: PA counties, CQ WW zones and countries per band-mode.
inline std::vector<std::string> MultNeeds(const ProgramState& s) {
    std::vector<std::string> v;
    switch (s.contest.ContestType) {
        case PAQP:
            for (int i = 1; i <= 67; ++i) v.push_back(s.ref.PAQPMults(i, 1) + "=" + s.ref.PAQPMults(i, 4));
            break;
        case CQWW:
            for (int z = 1; z <= 40; ++z)
                for (int b = 1; b <= BandModeCount; ++b)
                    if (s.score.ZonesWorked(z, b)) v.push_back("zone " + std::to_string(z) + "/" + std::to_string(b));
            for (int c = 1; c <= s.ref.CountryCount; ++c)
                for (int b = 1; b <= BandModeCount; ++b)
                    if (s.score.CountriesWorked(c, b))
                        v.push_back("country " + std::to_string(c) + "/" + std::to_string(b));
            break;
        default:
            break;
    }
    return v;
}

inline LogFace FaceOf(const ProgramState& s, const LogFormModel& m) {
    LogFace f;
    f.entryBoxShown = m.InData[0].visible;
    if (!f.entryBoxShown) return f;
    f.qsoNr = m.QSONrLabel.caption.substr(0, m.QSONrLabel.caption.find('('));
    f.score = m.ScoreLabel.caption;
    f.mults = m.MultsLabel.caption;
    f.cwSpeed = s.keyer.CWSpeed;
    f.needs = MultNeeds(s);
    return f;
}

// A fresh start of the program's start-up, loader, rebuild and totals over a seeded program folder with
// the given settings file, which then opens the log (none: nothing is opened). Its tool windows are
// stand-ins: what it tells is the state and the main window.
inline LogFace FreshLoadFace(const BuildProfile& profile, const std::string& settingsBytes, const std::string& log) {
    struct RealServices : FakeServices {
        RealServices() { realLoad = true; }
        bool LoadSettings(ProgramState& s, Platform& p) override { return DefaultProgramServices::LoadSettings(s, p); }
        void LoadCountryFile(ProgramState& s, Platform& p) override { DefaultProgramServices::LoadCountryFile(s, p); }
        void LoadDataFile(ProgramState& s, Platform& p) override { DefaultProgramServices::LoadDataFile(s, p); }
    };
    ProgramWindows<RealServices> w(profile);
    w.services.SetWindows(&w.windows);
    SeedAppDir(w.dir.Path(), ZOB_DATA_DIR);
    WriteFileBytes((w.dir.Path() / profile.SettingsFileName).string(), settingsBytes);
    w.Start();
    if (!log.empty()) {
        const std::string copy = w.dir.File("fresh.ZOB");
        WriteFileBytes(copy, ReadFileBytes(log));
        w.fake.prompt.AnswerFile(copy);
        w.Action("mnuFileOpenLog")->trigger();
        EXPECT_TRUE(w.fake.prompt.AllAnswersUsed());
    }
    EXPECT_EQ(w.fake.prompt.shown.size(), 0u) << (w.fake.prompt.shown.empty() ? "" : w.fake.prompt.shown[0].text);
    return FaceOf(*w.state, w.logForm.Model());
}

// The operator at the program of one build.
class Desk {
  public:
    explicit Desk(const BuildProfile& profile, AddOnMaker addOns = {},
                  const std::map<std::string, std::string>& settings = {})
        : profile(profile), addOns_(std::move(addOns)) {
        const std::filesystem::path data = dir_.Path() / "data";
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        appDir = data / "zobwin";
        std::filesystem::create_directories(appDir);
        std::filesystem::create_directories(LogFolder());
        std::map<std::string, std::string> values = {{"YourCall", "N1ZZ"}, {"CWActivated", "False"}};
        for (const auto& [k, v] : settings) values[k] = v;
        WriteFileBytes(SettingsFile(), DeliveredSettingsWith(profile, values));
        timer_.setInterval(5);
        // The answer runs as an event of its own: a dialog that an answer opens (the user information
        // behind the post-contest dialog's OK) runs its loop inside that answer, and a timer is never
        // fired again while its own timeout is still running.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QMetaObject::invokeMethod(&timer_, [this] { AnswerModal(); }, Qt::QueuedConnection);
        });
    }

    // Builds and starts the program, runs `body` in place of the event loop.
    void Run(const std::function<void(RunningProgram&)>& body) {
        auto& app = *static_cast<ZobApplication*>(QCoreApplication::instance());
        NoSplash splash;
        end_ = std::make_unique<FakeProgramEnd>();
        timer_.start();
        BuildAndRunProgram(app, profile, addOns_, &splash, [&](RunningProgram& p) {
            program_ = &p;
            // The operator's window is the active one: focus moves between its fields as typed.
            QApplication::setActiveWindow(&p.logForm);
            body(p);
            p.logForm.hide();
            program_ = nullptr;
            return 0;
        }, nullptr, nullptr, nullptr, end_.get());
        timer_.stop();
    }

    // The program ended itself (File/Exit, the close box, a signal): the test goes on where the process
    // would have ended.
    bool Ended() const { return end_ && end_->ended; }

    std::filesystem::path LogFolder() const { return dir_.Path() / "logs"; }
    std::string LogPath(const std::string& name) const { return (LogFolder() / name).string(); }
    std::string SettingsFile() const { return (appDir / profile.SettingsFileName).string(); }
    ProgramState& State() { return program_->state; }
    LogForm& Form() { return program_->logForm; }

    // --- what the next dialogs are answered with, in order ---
    void AnswerBox(QMessageBox::StandardButton b) { boxes_.push_back(b); }
    void AnswerFile(const std::string& path) { files_.push_back(path); }
    // The contest dialog: the list item that starts with `item`, then the first frame's option, then OK;
    // or, with `typedAfter`, Enter and that text typed in one burst with it (PostTyped), none of its keys
    // handled before the last is typed. `qth` names a second frame's option to click as well.
    void AnswerContest(const std::string& item, int modeButton, const std::string& typedAfter = {},
                       const char* qth = nullptr) {
        contests_.push_back({item, modeButton, typedAfter, qth ? qth : ""});
    }
    // Any other dialog: `act` in place of its OK.
    void AnswerDialog(std::function<void(QWidget*)> act) { others_.push_back(std::move(act)); }
    bool AllAnswersUsed() const { return boxes_.empty() && files_.empty() && contests_.empty() && others_.empty(); }

    // A menu item or a shortcut's command; returns once its dialogs are answered and closed.
    void Do(const std::string& action) {
        QAction* a = Form().Action(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        EXPECT_TRUE(AllAnswersUsed()) << action << ": answers left over; dialogs: " << Dialogs();
        boxes_.clear();
        files_.clear();
        contests_.clear();
        others_.clear();
    }
    QWidget* Field(int k) const { return program_->logForm.Control(k == 0 ? "InData0" : "InData1"); }
    std::string FieldText(int k) const {
        return program_->logForm.EntryBox()->FieldText(k == 0 ? EntryField::Call : EntryField::Exchange);
    }
    void Type(int field, const std::string& text) { QTest::keyClicks(Field(field), QString::fromStdString(text)); }
    void Key(int field, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Field(field), key, mods);
    }
    // Keys typed into whatever has the keyboard in the main window.
    void TypeAtWindow(const std::string& text, Qt::Key last) {
        QWidget* w = Form().focusWidget() ? Form().focusWidget() : &Form();
        QTest::keyClicks(w, QString::fromStdString(text));
        QTest::keyClick(w, last);
    }
    bool CallFieldRed() { return Form().Model().InData[0].foreColor == 0xFF0000; }

    // Every dialog answered so far: its kind, text and answer.
    std::string Dialogs() const {
        std::string all;
        for (const std::string& d : dialogs_) all += "[" + d + "] ";
        return all;
    }
    std::size_t DialogCount() const { return dialogs_.size(); }
    std::string LastDialog() const { return dialogs_.empty() ? "(no dialog)" : dialogs_.back(); }

    const BuildProfile& profile;
    std::filesystem::path appDir;

  private:
    void AnswerModal() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->property("zobAnswered").toBool()) return;
        w->setProperty("zobAnswered", true);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            QAbstractButton* b = nullptr;
            if (!boxes_.empty()) {
                b = box->button(boxes_.front());
                boxes_.pop_front();
            }
            if (!b) b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            dialogs_.push_back("box \"" + box->text().toStdString() + "\": " + (b ? b->text().toStdString() : "?"));
            if (b) b->click();
            return;
        }
        if (auto* fd = qobject_cast<QFileDialog*>(w)) {
            if (files_.empty()) {
                dialogs_.push_back("file dialog \"" + fd->windowTitle().toStdString() + "\": cancelled, none scripted");
                fd->reject();
                return;
            }
            const std::string path = files_.front();
            files_.pop_front();
            dialogs_.push_back("file dialog \"" + fd->windowTitle().toStdString() + "\": " + path);
            ChooseFile(*fd, path);
            return;
        }
        if (qobject_cast<ChCoForm*>(w)) {
            if (contests_.empty()) {
                dialogs_.push_back("contest dialog: cancelled, none scripted");
                if (auto* cancel = w->findChild<QPushButton*>("CmdCancel")) cancel->click();
                return;
            }
            const auto [item, mode, typedAfter, qth] = contests_.front();
            contests_.pop_front();
            dialogs_.push_back("contest dialog: " + item);
            auto* list = w->findChild<QListWidget*>("List1");
            const auto items = list ? list->findItems(QString::fromStdString(item), Qt::MatchStartsWith)
                                    : QList<QListWidgetItem*>();
            if (items.size() != 1) {
                ADD_FAILURE() << "no single contest item " << item;
                return;
            }
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
            std::vector<std::string> buttons = {"ButtonMode" + std::to_string(mode)};
            if (!qth.empty()) buttons.push_back(qth);
            if (typedAfter.empty()) buttons.push_back("CmdOK");
            for (const std::string& name : buttons) {
                auto* b = w->findChild<QAbstractButton*>(QString::fromStdString(name));
                if (!b) {
                    ADD_FAILURE() << "no " << name << " in the contest dialog";
                    return;
                }
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
            }
            if (!typedAfter.empty()) PostTyped(w->windowHandle(), "\n" + typedAfter);
            return;
        }
        if (!others_.empty()) {
            dialogs_.push_back("\"" + w->windowTitle().toStdString() + "\": scripted");
            auto act = std::move(others_.front());
            others_.pop_front();
            act(w);
            return;
        }
        // Any other dialog (the post-contest dialog, the user information, the edit of the last entry):
        // nothing to write, then OK.
        for (const char* name : {"CheckElectronicFiles", "CheckNormalFiles", "CheckExport"})
            if (auto* c = w->findChild<QCheckBox*>(name); c && c->isChecked()) c->click();
        auto* ok = w->findChild<QPushButton*>("CmdOK");
        dialogs_.push_back("\"" + w->windowTitle().toStdString() + "\": " + (ok ? "OK" : "closed, no OK"));
        if (ok)
            ok->click();
        else
            w->close();
    }

    AddOnMaker addOns_;
    std::unique_ptr<FakeProgramEnd> end_;  // each run's own, as each process has its own
    TempDir dir_;
    RunningProgram* program_ = nullptr;
    QTimer timer_;
    std::deque<QMessageBox::StandardButton> boxes_;
    std::deque<std::string> files_;
    struct ContestAnswer {
        std::string item;
        int mode;
        std::string typedAfter;
        std::string qth;
    };
    std::deque<ContestAnswer> contests_;
    std::deque<std::function<void(QWidget*)>> others_;
    std::vector<std::string> dialogs_;
};

struct Build {
    const char* name;
    const BuildProfile& profile;
    AddOnMaker addOns;
};

inline std::vector<Build> BothBuilds() {
    return {{"zobwin130", BuildProfile::Current(), {}}, {"zobwin127", BuildProfile::Older(), MakeOlderParts}};
}

inline constexpr const char* kPA = "PAQP -- ";
inline constexpr const char* kCQWW = "CQWW DX Contest";
inline constexpr int kOutOfState = 1;  // the contest dialog's second location option
inline constexpr int kCW = 1;          // its second mode option
inline constexpr int kPhone = 0;       // its first

// The shown top-level window titled `title`, or none.
inline QWidget* ShownWindowTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

// File/New: a CQ WW CW log (with a log open, the question before it answered first by the caller).
inline void NewCQWWLog(Desk& d) {
    d.AnswerContest(kCQWW, kCW);
    d.Do("mnuFileNewLog");
}

// A QSO typed as the operator types it: the call, Space to the exchange field, the exchange, Enter.
// True when the log took it (the QSO number went up) with no message.
inline bool LogWithExchange(Desk& d, const std::string& call, const std::string& exchange) {
    const Int16 before = d.State().log.QSONr;
    const std::size_t dialogs = d.DialogCount();
    d.Type(0, call);
    d.Key(0, Qt::Key_Space);
    EXPECT_EQ(d.FieldText(1), "") << call << ": the exchange field of a new station starts empty";
    d.Type(1, exchange);
    d.Key(1, Qt::Key_Return);
    return d.State().log.QSONr == before + 1 && d.DialogCount() == dialogs;
}

// A CQ WW QSO: the call and the zone typed together into the call field, then Enter.
inline bool LogCallAndZone(Desk& d, const std::string& callAndZone) {
    const Int16 before = d.State().log.QSONr;
    const std::size_t dialogs = d.DialogCount();
    d.Type(0, callAndZone);
    d.Key(0, Qt::Key_Return);
    return d.State().log.QSONr == before + 1 && d.DialogCount() == dialogs;
}

// The Help's county forms of the PA QSO Party: the five-letter forms in either case, and a short one.
inline const char* const kPAForms[] = {"12 ALLEG", "14 lanca", "15 chest", "15 lan", "3 ADAMS", "7 york"};

}  // namespace zob::test
