// Seeded sequences of File/New, File/Open, the recent list, Save, File/Post-Contest, Ctrl+L and typed
// keys (a call left in the entry box, keys typed with no log open) in the program as both executables
// build it (offscreen), driven through its real windows and dialogs, and checked after every step against
// a fresh start that opens the same log: closed logs stay byte for byte as they were last saved and hold
// the QSOs logged into them (call, zone or county, in order), the window shows the open
// log as a fresh open does, the entry box holds nothing of another log, and the settings stay as the
// operator set them. Every sequence first closes a named log holding QSOs with File/New and another with
// File/Open. A failing sequence names its seed; ZOB_SEQUENCE_SEED=<seed> runs that seed alone.
#include <cctype>
#include <iostream>
#include <random>
#include <set>
#include <tuple>

#include "base/TextRoutines.h"
#include "logfile/LogFile.h"
#include "program/ProgramDesk.h"
#include "settings/SettingsFile.h"
#include "views/PaintedWindow.h"
#include "views/qt/ViewZnCty.h"
#include "views/qt/Viewlog.h"

namespace zob::test {
namespace {

// ---- Seeded sequences --------------------------------------------------------------------------

// What a log change may change in the settings by design: the recent list and the open dialog's
// folder follow the logs opened and saved, and the Super Check Partial choice is the open contest's.
bool ChangesWithTheLog(const std::string& key) {
    return key.starts_with("RecentFile") || key == "OpenFilePath" || key == "SCPSelection";
}

// The failures the running test has had so far.
int FailuresSoFar() {
    const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed() ? 1 : 0;
    return n;
}

// How a file's bytes now part from the bytes it had: the two sizes and the first byte that differs.
std::string DifferenceFrom(const std::string& was, const std::string& is) {
    std::size_t at = 0;
    while (at < was.size() && at < is.size() && was[at] == is[at]) ++at;
    return std::to_string(was.size()) + " bytes then, " + std::to_string(is.size()) + " now, first difference at byte " +
           std::to_string(at);
}

class Sequence {
  public:
    Sequence(Desk& d, unsigned seed) : d_(d), rng_(seed) {}

    void Run(int steps) {
        baseline_ = SettingsByKey(SettingsText(d_.State(), d_.profile));
        // The sequence ends at the first step that fails: the trail then ends with it.
        const int failedBefore = FailuresSoFar();
        auto going = [&] { return !::testing::Test::HasFatalFailure() && FailuresSoFar() == failedBefore; };
        Check("start");
        int n = 0;
        auto take = [&](const std::function<std::string()>& step) {
            if (!going()) return;
            const std::string done = step();
            trail_ += std::to_string(++n) + ". " + done + "\n";
            Check(done);
        };
        // Every sequence begins by closing a named log that holds QSOs, once with File/New and once with
        // File/Open: a log saved under a name with a QSO written to it after the save, then another.
        const std::vector<std::pair<std::string, std::function<void()>>> opening = {
            {"new log", [&] { NewLog(Pick(3)); }}, {"log a QSO", [&] { LogQSO(); }},
            {"Save", [&] { Save(); }}, {"log a QSO", [&] { LogQSO(); }}};
        for (int log = 0; log < 2; ++log)
            for (const auto& [name, act] : opening) take([&] { return Do(act, name); });
        take([&] { return Do([&] { OpenOther(false); }, "File/Open"); });
        for (int i = 0; i < steps; ++i) take([&] { return Step(); });
    }
    std::string Trail() const { return trail_; }

  private:
    enum class Open { None, Working, Named };
    struct Log {
        Int16 contest = 0;
        std::vector<std::string> calls;  // as logged, without the zone
        std::vector<std::string> mults;  // each QSO's zone or county, as the record holds it
    };

    unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }

    std::string Step() {
        const bool open = open_ != Open::None;
        const bool hasQSOs = open && d_.State().log.QSONr > 1;
        std::vector<std::pair<std::string, std::function<void()>>> steps = {
            {"new log", [&] { NewLog(Pick(3)); }},
        };
        if (open) {
            for (int k = 0; k < 3; ++k) steps.push_back({"log a QSO", [&] { LogQSO(); }});
            steps.push_back({"leave a call in the entry box", [&] { LeaveCall(); }});
            steps.push_back({"Save", [&] { Save(); }});
            steps.push_back({"Page Up", [&] { PageUp(); }});
        }
        if (hasQSOs) {
            steps.push_back({"Ctrl+L and OK", [&] { EditLastEntry(); }});
            steps.push_back({"a dupe, then Ctrl+Z", [&] { DupeThenCtrlZ(); }});
            steps.push_back({"Ctrl+K, Yes", [&] { KillLastEntry(); }});
            steps.push_back({"the log browser, Close", [&] { BrowseAndClose(); }});
        }
        if (!Others().empty()) {
            steps.push_back({"File/Open", [&] { OpenOther(false); }});
            steps.push_back({"the recent list", [&] { OpenOther(true); }});
        }
        if (!logs_.empty()) steps.push_back({"File/Post-Contest", [&] { PostContest(); }});
        if (!open) steps.push_back({"keys typed with no log open", [&] { KeysWithNoLog(); }});
        steps.push_back({"Preferences, OK", [&] { PreferencesOK(); }});
        const auto& [name, act] = steps[Pick(static_cast<unsigned>(steps.size()))];
        return Do(act, name);
    }

    // The step done, named with what it did.
    std::string Do(const std::function<void()>& act, const std::string& name) {
        act();
        return name + (detail_.empty() ? "" : " (" + detail_ + ")");
    }

    // Saved logs other than the open one.
    std::vector<std::string> Others() const {
        std::vector<std::string> v;
        for (const auto& [path, log] : logs_)
            if (!(open_ == Open::Named && path == openPath_)) v.push_back(path);
        return v;
    }

    std::string NewName() { return d_.LogPath("log-" + std::to_string(++saves_) + ".ZOB"); }

    // What becomes of the open log when another is opened, made or processed: a working log is saved
    // under a new name (or, for New, dropped), a named one is closed as it is on the disk.
    void CloseOpenLog(bool mayDrop, bool namedNeedsYes) {
        if (open_ == Open::Working) {
            if (mayDrop && Pick(2) == 0) {
                d_.AnswerBox(QMessageBox::No);
                detail_ += "the unsaved log dropped";
            } else {
                const std::string path = NewName();
                d_.AnswerBox(QMessageBox::Yes);
                d_.AnswerFile(path);
                closed_[path] = ReadFileBytes(d_.State().log.LogFilePath);
                logs_[path] = working_;
                detail_ += "the unsaved log saved as " + std::filesystem::path(path).filename().string();
            }
        } else if (open_ == Open::Named) {
            closed_[openPath_] = saved_[openPath_];
            if (namedNeedsYes) d_.AnswerBox(QMessageBox::Yes);
        }
        open_ = Open::None;
    }

    void Opened(Open how, const std::string& path, Int16 contest) {
        open_ = how;
        openPath_ = path;
        if (how == Open::Working) working_ = Log{contest, {}, {}};
        closed_.erase(path);
        typedCall_.clear();
        typedExchange_.clear();
        speedFromFresh_ = true;
    }

    // A PA log, or a CQ WW log on CW or phone (whose face shows the voice keyer's switches).
    void NewLog(unsigned kind) {
        static const struct {
            const char* item;
            int option;
            Int16 contest;
            const char* name;
        } kKinds[] = {{kPA, kOutOfState, PAQP, "PA"}, {kCQWW, kCW, CQWW, "CQ WW CW"}, {kCQWW, kPhone, CQWW, "CQ WW phone"}};
        const auto& k = kKinds[kind];
        detail_.clear();
        CloseOpenLog(true, true);
        d_.AnswerContest(k.item, k.option);
        d_.Do("mnuFileNewLog");
        ASSERT_EQ(d_.State().contest.ContestType, k.contest) << d_.Dialogs();
        Opened(Open::Working, "", k.contest);
        detail_ += std::string(detail_.empty() ? "" : ", ") + k.name;
    }

    Log& OpenLog() { return open_ == Open::Working ? working_ : logs_[openPath_]; }

    // A QSO with a new station; a call left in the box is cleared with Esc first.
    void LogQSO() {
        detail_.clear();
        if (!typedCall_.empty() || !typedExchange_.empty()) d_.Key(0, Qt::Key_Escape);
        typedCall_.clear();
        typedExchange_.clear();
        Log& log = OpenLog();
        const std::string call = NewCall();
        bool taken;
        std::string mult;
        if (log.contest == PAQP) {
            const std::string form = kPAForms[Pick(static_cast<unsigned>(std::size(kPAForms)))];
            detail_ = call + " " + form;
            taken = LogWithExchange(d_, call, form);
            // The number, and the county as the record holds it: its row of the county table.
            std::string county = form.substr(form.find(' ') + 1);
            for (char& c : county) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const auto& table = d_.State().ref.PAQPMults;
            int row = 0;
            for (int r = 1; r <= 67 && row == 0; ++r)
                for (int k = 1; k <= 3; ++k)
                    if (table(r, k) == county) row = r;
            mult = form.substr(0, form.find(' ')) + " " + std::to_string(row);
        } else {
            static const char* const kZones[] = {"14", "25", "5", "3"};
            const std::string zone = kZones[Pick(4)];
            detail_ = call + zone;
            taken = LogCallAndZone(d_, call + zone);
            mult = zone;
        }
        EXPECT_TRUE(taken) << detail_ << " was not logged: " << d_.Dialogs();
        if (taken) {
            log.calls.push_back(call);
            log.mults.push_back(mult);
        }
    }

    std::string NewCall() {
        static const char* const kPrefixes[] = {"K3", "DL1", "JA1", "W1", "G3"};
        const int n = ++calls_;
        return std::string(kPrefixes[Pick(5)]) + static_cast<char>('A' + n / 26 % 26) + static_cast<char>('A' + n % 26) +
               "Q";
    }

    void LeaveCall() {
        detail_.clear();
        if (!typedCall_.empty() || !typedExchange_.empty()) return;
        typedCall_ = NewCall();
        d_.Type(0, typedCall_);
        // What the program fills in for the call (a CQ WW zone) belongs to the call typed in this log.
        typedExchange_ = d_.FieldText(1);
        detail_ = typedCall_ + (typedExchange_.empty() ? "" : ", the exchange field shows \"" + typedExchange_ + "\"");
    }

    void Save() {
        detail_.clear();
        if (open_ == Open::Working) {
            const std::string path = NewName();
            d_.AnswerFile(path);
            d_.Do("mnuFileSave");
            logs_[path] = working_;
            open_ = Open::Named;
            openPath_ = path;
            detail_ = "as " + std::filesystem::path(path).filename().string();
        } else {
            d_.Do("mnuFileSave");
        }
    }

    void PageUp() {
        detail_.clear();
        const Int16 before = d_.State().keyer.CWSpeed;
        d_.Key(0, Qt::Key_PageUp);
        EXPECT_EQ(d_.State().keyer.CWSpeed, before + 2) << "the increment is 2";
        speed_ = d_.State().keyer.CWSpeed;
        detail_ = std::to_string(speed_) + " WPM";
    }

    // A silent reload (Ctrl+L and OK, Ctrl+K, the log browser's Close) comes mostly while a call is
    // being typed: what is typed stays through it.
    void TypeBeforeReload() {
        detail_.clear();
        if (Pick(4) == 0) return;
        LeaveCall();
        if (!detail_.empty()) detail_ = "while " + detail_ + " is typed";
    }

    void EditLastEntry() {
        TypeBeforeReload();
        d_.Do("mnuEditLastEntry");
    }

    // The last QSO killed: it leaves the log.
    void KillLastEntry() {
        TypeBeforeReload();
        Log& log = OpenLog();
        d_.AnswerBox(QMessageBox::Yes);
        d_.Do("mnuEditKillLastEntry");
        if (!log.calls.empty()) {
            detail_ = log.calls.back() + (detail_.empty() ? "" : ", " + detail_);
            log.calls.pop_back();
            log.mults.pop_back();
        }
    }

    // The log browser opened and closed with its Close button: the log is read again silently.
    void BrowseAndClose() {
        TypeBeforeReload();
        d_.Do("mnuEditLog");
        auto* browser = d_.Form().findChild<Viewlog*>();
        ASSERT_NE(browser, nullptr);
        auto* close = browser->findChild<QPushButton*>("cmdClose");
        ASSERT_NE(close, nullptr);
        close->click();
        EXPECT_FALSE(browser->isVisible());
    }

    void DupeThenCtrlZ() {
        detail_.clear();
        const Log& log = OpenLog();
        if (log.calls.empty()) return;
        if (!typedCall_.empty() || !typedExchange_.empty()) d_.Key(0, Qt::Key_Escape);
        typedCall_.clear();
        typedExchange_.clear();
        const std::string call = log.calls[Pick(static_cast<unsigned>(log.calls.size()))];
        detail_ = call;
        d_.Type(0, call);
        d_.Key(0, Qt::Key_Insert);  // the call is checked
        EXPECT_TRUE(d_.CallFieldRed()) << call << " is a dupe";
        d_.Key(0, Qt::Key_Z, Qt::ControlModifier);
    }

    void OpenOther(bool recent) {
        detail_.clear();
        std::string target;
        int item = -1;
        if (recent) {
            std::vector<std::pair<int, std::string>> items;
            for (int k = 0; k < 4; ++k) {
                QAction* a = d_.Form().Action("mnuFileArray" + std::to_string(k));
                const std::string path = a && a->isVisible() ? a->text().replace("&&", "&").toStdString() : "";
                if (!path.empty() && logs_.count(path) && !(open_ == Open::Named && path == openPath_))
                    items.push_back({k, path});
            }
            if (items.empty()) {
                detail_ = "no other log in it";
                return;
            }
            std::tie(item, target) = items[Pick(static_cast<unsigned>(items.size()))];
        } else {
            const std::vector<std::string> others = Others();
            target = others[Pick(static_cast<unsigned>(others.size()))];
        }
        CloseOpenLog(false, true);
        if (!recent) d_.AnswerFile(target);
        detail_ += (detail_.empty() ? "" : ", ") + std::filesystem::path(target).filename().string();
        d_.Do(recent ? "mnuFileArray" + std::to_string(item) : "mnuFileOpenLog");
        ASSERT_EQ(d_.State().log.LogFilePath, target) << d_.Dialogs();
        Opened(Open::Named, target, logs_[target].contest);
    }

    void PostContest() {
        detail_.clear();
        std::vector<std::string> all;
        for (const auto& [path, log] : logs_) all.push_back(path);
        const std::string target = all[Pick(static_cast<unsigned>(all.size()))];
        if (open_ == Open::Working) {
            CloseOpenLog(false, false);
        } else if (open_ == Open::Named) {
            closed_[openPath_] = saved_[openPath_];
            open_ = Open::None;
        }
        closed_[target] = ReadFileBytes(target);
        d_.AnswerFile(target);
        detail_ += (detail_.empty() ? "" : ", ") + std::filesystem::path(target).filename().string();
        d_.Do("mnuFilePostContest");
        typedCall_.clear();
        typedExchange_.clear();
    }

    // Preferences opened and closed with OK, nothing changed in it.
    void PreferencesOK() {
        detail_.clear();
        d_.AnswerDialog([](QWidget* w) {
            auto* ok = w->findChild<QPushButton*>("OKButton");
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        d_.Do("mnuFileSetup");
    }

    void KeysWithNoLog() {
        detail_.clear();
        // Into whatever has the keyboard, and into the hidden fields themselves.
        const std::size_t dialogs = d_.DialogCount();
        d_.TypeAtWindow("w1aw44", Qt::Key_Return);
        d_.Type(0, "w1aw44");
        d_.Key(0, Qt::Key_Return);
        d_.Type(1, "14");
        d_.Key(1, Qt::Key_Return);
        EXPECT_EQ(d_.DialogCount(), dialogs) << "keys with no log open brought up " << d_.LastDialog();
    }

    // Each QSO as the sequence logged it: the call, then the zone or the number and county.
    static std::vector<std::string> Logged(const Log& log) {
        std::vector<std::string> v;
        for (std::size_t i = 0; i < log.calls.size(); ++i) v.push_back(log.calls[i] + " " + log.mults[i]);
        return v;
    }

    // Each record of a log file in the same form, read back from the disk.
    std::vector<std::string> RecordsOf(const std::string& path) const {
        LogHeader header;
        std::vector<LogEntry60> qsos;
        if (!ReadLogHeader(path, header) || !ReadLogQsos(path, LogRecordForm(header), qsos))
            return {"(unreadable)"};
        const bool party = header.ContestID.Str().starts_with("PA");
        std::vector<std::string> v;
        for (const LogEntry60& q : qsos)
            v.push_back(q.Call.RTrimmed() + " " + std::to_string(q.HisNr) +
                        (party ? " " + q.Mult.Trimmed() : ""));
        return v;
    }

    LogFace Fresh() {
        std::string log;
        if (open_ != Open::None) log = d_.State().log.LogFilePath;
        const std::string bytes = log.empty() ? "" : ReadFileBytes(log);
        const std::string key = std::to_string(open_ == Open::None) + bytes;
        if (auto f = fresh_.find(key); f != fresh_.end()) return f->second;
        fresh_[key] = FreshLoadFace(d_.profile, ReadFileBytes(d_.SettingsFile()), log);
        d_.Form().activateWindow();  // the fresh start's main window is gone: the operator's is in front
        return fresh_[key];
    }

    void Check(const std::string& step) {
        SCOPED_TRACE("after " + step);
        ProgramState& s = d_.State();
        LogForm& form = d_.Form();
        // The open named log as the program has saved it so far: closing it must leave these bytes.
        if (open_ == Open::Named) saved_[openPath_] = ReadFileBytes(openPath_);
        // Every closed log is as it was last saved, and holds what was logged into it, in order.
        for (const auto& [path, bytes] : closed_) {
            EXPECT_TRUE(ReadFileBytes(path) == bytes)
                << path << " is not as it was last saved: " << DifferenceFrom(bytes, ReadFileBytes(path));
            if (auto log = logs_.find(path); log != logs_.end()) {
                EXPECT_EQ(RecordsOf(path), Logged(log->second))
                    << path << ": its records (first), as logged (second)";
            }
        }
        // The window shows what a fresh start that opens the log shows (nothing when none is open), and
        // the multiplier tables hold its needs.
        const LogFace live = FaceOf(s, form.Model());
        LogFace fresh = Fresh();
        if (speedFromFresh_) {
            speed_ = fresh.cwSpeed;  // a new or opened log takes the speed a fresh open gives it
            speedFromFresh_ = false;
        }
        if (open_ != Open::None) fresh.cwSpeed = speed_;
        EXPECT_EQ(live, fresh) << "live (first) against a fresh open (second), CW speed as the operator set it";
        EXPECT_EQ(live.entryBoxShown, open_ != Open::None);
        if (open_ == Open::None) {
            // Nothing is held for a log: no QSO, no points, no multiplier.
            EXPECT_EQ(s.log.QSONr, 1);
            EXPECT_EQ(s.score.QSOPoints, 0);
            EXPECT_EQ(s.score.TotalMults, 0);
        }
        // The entry box holds what the operator typed into this log and nothing else.
        if (open_ != Open::None) {
            EXPECT_EQ(d_.FieldText(0), typedCall_);
            EXPECT_EQ(d_.FieldText(1), typedExchange_);
            if (typedCall_.empty()) {
                EXPECT_FALSE(d_.CallFieldRed());
                EXPECT_FALSE(form.Model().lblDupe.visible);
            }
        }
        // The settings are what the operator set: the voice switches as the settings file had them, and
        // nothing else changed but what follows the logs.
        EXPECT_TRUE(s.settings.DVKSendCallEnabled);
        EXPECT_TRUE(s.settings.DVKSendExchEnabled);
        if (form.Model().CheckCall.visible) {
            EXPECT_TRUE(form.Model().CheckCall.checked);
            EXPECT_TRUE(form.Model().CheckExchange.checked);
        }
        const auto now = SettingsByKey(SettingsText(s, d_.profile));
        for (auto& [key, value] : baseline_) {
            if (ChangesWithTheLog(key)) continue;
            auto it = now.find(key);
            // A window's place settles once, when a log first puts it where the settings say: to whole
            // pixels and within the window's limits. From then on it stays where it is.
            if (key.starts_with("[Window Information") && it != now.end() && it->second != value &&
                settled_.insert(key).second) {
                value = it->second;
                continue;
            }
            // Preferences writes a number with the blank of its sign (" 0" for "0"): the same value.
            EXPECT_TRUE(it != now.end() && TrimBlanks(it->second) == TrimBlanks(value))
                << key << " was \"" << value << "\", is \"" << (it == now.end() ? "(gone)" : it->second) << "\"";
        }
        // A zones window shows what its own repaint from the state shows.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* zones = qobject_cast<ViewZnCty*>(w);
            if (!zones || !zones->isVisible()) continue;
            auto& model = static_cast<ZnCtyModel&>(zones->Model());
            const DisplayList shown = model.List();
            model.TabStripZnCty_Click(model.SelectedTab());
            EXPECT_TRUE(model.List() == shown) << "the zones window showed needs other than the open log's";
        }
    }

    Desk& d_;
    std::mt19937 rng_;
    Open open_ = Open::None;
    std::string openPath_;
    Log working_;
    std::map<std::string, Log> logs_;              // every saved log
    std::map<std::string, std::string> closed_;    // every closed log: its bytes as last saved
    std::map<std::string, std::string> saved_;     // every named log: its bytes after the last step it was open
    std::map<std::string, LogFace> fresh_;          // fresh opens, by the log's bytes
    std::map<std::string, std::string> baseline_;  // the settings after the start
    std::set<std::string> settled_;                // the window places that have settled
    std::string typedCall_, typedExchange_;
    Int16 speed_ = 0;
    bool speedFromFresh_ = false;
    int calls_ = 0, saves_ = 0;
    std::string detail_, trail_;
};

TEST(LogSequence, SeededStepsKeepEveryLogAndWhatTheOperatorSet) {
    std::vector<unsigned> seeds = {1, 2, 3};
    if (const char* env = std::getenv("ZOB_SEQUENCE_SEED")) seeds = {static_cast<unsigned>(std::strtoul(env, nullptr, 10))};
    for (const Build& b : BothBuilds())
        for (unsigned seed : seeds) {
            SCOPED_TRACE(std::string(b.name) + ", seed " + std::to_string(seed) + " (ZOB_SEQUENCE_SEED=" +
                         std::to_string(seed) + " replays it)");
            Desk d(b.profile, b.addOns, {{"DVKSendCallEnabled", "True"}, {"DVKSendExchEnabled", "True"}});
            d.Run([&](RunningProgram&) {
                const int failedBefore = FailuresSoFar();
                Sequence sequence(d, seed);
                sequence.Run(24);
                if (FailuresSoFar() > failedBefore)
                    ADD_FAILURE() << "the steps:\n" << sequence.Trail() << "the dialogs: " << d.Dialogs();
                else if (std::getenv("ZOB_SEQUENCE_SEED"))
                    std::cout << b.name << ", seed " << seed << ":\n" << sequence.Trail();
            });
        }
}

}  // namespace
}  // namespace zob::test
