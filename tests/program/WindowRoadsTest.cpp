// What the operator did to an open log's windows is kept on every road out of the log, in the program as
// its executable builds it (offscreen): each window shown, moved and sized on the screen, then the road
// taken (File/Open, the recent list, File/New, a post-contest pass, File/Exit, the main window's close
// box, a termination signal), then the settings file read. The log's contest's line of each window holds
// where the operator left it; every other line of the file is as it was before the road.
#include <csignal>

#include "program/ProgramDesk.h"

namespace zob::test {
namespace {

// A window the operator moves and sizes: its object name (the main window: LogForm), the View menu item
// that shows it (none: shown with the log), its line in its contest's window section, and where he leaves
// it: its frame's corner and its inside's size, in pixels.
struct MovedWindow {
    const char* name;
    const char* viewItem;
    int line;
    QPoint place;
    QSize size;
};

// A log and the windows moved while it is open. No one contest shows every window: the county window
// is the home contest's, with the station in its state, and so is the voice panel of a CW log.
struct OpenLog {
    const char* fixture;
    const char* section;
    std::vector<MovedWindow> windows;
};

// Places and sizes on the offscreen platform's 800 by 600 screen, none where the log's load puts it.
// clang-format off
const OpenLog kLogs[] = {
    {"postcontest/cqww-cw.zob", "[Window Information - 03]",
     {{"LogForm",   nullptr,               1, {24, 16},   {600, 380}},
      {"ViewMult",  "mnuViewMults",        2, {300, 430}, {380, 120}},
      {"QSOStats",  "mnuViewQSOStats",     3, {150, 330}, {250, 210}},
      {"ViewMac",   "mnuViewCW",           4, {520, 40},  {260, 300}},
      {"ViewZnCty", "mnuViewZnCty",        7, {410, 190}, {330, 350}},
      {"Partial",   "mnuviewCheckPartial", 8, {100, 90},  {210, 380}}}},
    {"postcontest/zob-in.zob", "[Window Information - 02]",
     {{"Audio",     "mnuViewDvK",          5, {60, 300},  {230, 260}},
      {"MVCTY",     "mnuViewMVCounties",   6, {340, 60},  {280, 190}}}},
};
// clang-format on

// The record of a window left at its place and size: its name and state as they were, then in twips (15
// to a pixel) the top and left of its frame's corner, its height and its width. The main window's height
// is its outer one, 420 twips for the title bar and borders over its inside; a tool window's is its inside's.
std::string RecordOf(const MovedWindow& w, const std::string& before) {
    std::istringstream words(before);
    std::string name, state;
    words >> name >> state;
    const int titleBar = std::string(w.name) == "LogForm" ? 420 : 0;
    return name + " " + state + " " + std::to_string(w.place.y() * 15) + " " + std::to_string(w.place.x() * 15) +
           " " + std::to_string(w.size.height() * 15 + titleBar) + " " + std::to_string(w.size.width() * 15);
}

QWidget* WindowNamed(Desk& d, const std::string& name) {
    if (name == "LogForm") return &d.Form();
    return d.Form().findChild<QWidget*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
}

// A road out of the open log, with the path of a WPX log that the roads into another log take.
struct Road {
    const char* name;
    std::function<void(Desk&, const std::string& wpx)> take;
    bool ends;       // the program ends on it
    bool opensWpx;   // it opens the WPX log, which then heads the recent list
};

const Road kRoads[] = {
    {"File/Open",
     [](Desk& d, const std::string& wpx) {
         d.AnswerBox(QMessageBox::Yes);  // "A log file is already open..."
         d.AnswerFile(wpx);
         d.Do("mnuFileOpenLog");
     },
     false, true},
    {"the recent list",
     [](Desk& d, const std::string&) {
         d.AnswerBox(QMessageBox::Yes);
         d.Do("mnuFileArray1");  // the open log is first, the WPX log second
     },
     false, true},
    {"File/New",
     [](Desk& d, const std::string&) {
         d.AnswerBox(QMessageBox::Yes);  // "... start a new one?"
         d.AnswerContest("WPX -- ", kCW);
         d.Do("mnuFileNewLog");
     },
     false, false},
    {"a post-contest pass",
     [](Desk& d, const std::string& wpx) {
         d.AnswerFile(wpx);  // the pass over another contest's log; its dialog OK'd writing nothing
         d.Do("mnuFilePostContest");
     },
     false, false},
    {"File/Exit",
     [](Desk& d, const std::string&) {
         d.AnswerBox(QMessageBox::Yes);  // "Exit ZOBWIN?"
         d.Do("mnuFileExit");
     },
     true, false},
    {"the close box",
     [](Desk& d, const std::string&) {
         d.AnswerBox(QMessageBox::Yes);
         d.Form().close();
     },
     true, false},
    {"SIGTERM",
     [](Desk& d, const std::string&) {
         ASSERT_EQ(std::raise(SIGTERM), 0);
         // The signal is answered on the event loop (well within the watchdog's 3 s).
         EXPECT_TRUE(QTest::qWaitFor([&] { return d.Ended(); }, 2500)) << "the signal was not answered";
     },
     true, false},
};

// The lines of the settings file that differ between two readings, by key, as "key: before | after".
std::vector<std::string> ChangedLines(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [key, line] : after) {
        const auto was = before.find(key);
        if (was == before.end() || was->second != line)
            changed.push_back(key + ": " + (was == before.end() ? "(none)" : was->second) + " | " + line);
    }
    for (const auto& [key, line] : before)
        if (!after.contains(key)) changed.push_back(key + ": " + line + " | (gone)");
    return changed;
}

// Each build with each log, every road.
class WindowRoads : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(WindowRoads, EveryRoadOutOfALogKeepsWhereTheOperatorLeftItsWindows) {
    const Build build = BothBuilds()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const OpenLog& log = kLogs[std::get<1>(GetParam())];
    for (const Road& road : kRoads) {
        SCOPED_TRACE(std::string(build.name) + ", " + log.fixture + ", " + road.name);
        Desk d(build.profile, build.addOns);
        const std::string open = d.LogPath("open.ZOB"), wpx = d.LogPath("wpx.ZOB");
        WriteFileBytes(open, ReadFileBytes(FixturePath(log.fixture)));
        WriteFileBytes(wpx, ReadFileBytes(FixturePath("postcontest/wpx.zob")));
        WriteFileBytes(d.SettingsFile(), DeliveredSettingsWith(d.profile, {{"YourCall", "N1ZZ"},
                                                                           {"CWActivated", "False"},
                                                                           {"RecentFile1", wpx}}));
        std::map<std::string, std::string> before, after;
        d.Run([&](RunningProgram&) {
            d.AnswerFile(open);
            d.Do("mnuFileOpenLog");
            ASSERT_EQ(d.State().log.LogFilePath, open) << d.Dialogs();
            for (const MovedWindow& w : log.windows) {
                QWidget* window = WindowNamed(d, w.name);
                ASSERT_NE(window, nullptr) << w.name;
                if (!window->isVisible() && w.viewItem) d.Do(w.viewItem);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << w.name << " is not shown";
            }
            before = SettingsByKey(ReadFileBytes(d.SettingsFile()));
            for (const MovedWindow& w : log.windows) {
                QWidget* window = WindowNamed(d, w.name);
                window->move(w.place);
                window->resize(w.size);
                ASSERT_TRUE(QTest::qWaitFor([&] { return window->pos() == w.place && window->size() == w.size; }))
                    << w.name << " stands at " << window->pos().x() << "," << window->pos().y() << ", "
                    << window->width() << " by " << window->height();
            }
            road.take(d, wpx);
            EXPECT_EQ(d.Ended(), road.ends) << d.Dialogs();
            after = SettingsByKey(ReadFileBytes(d.SettingsFile()));
        });
        if (::testing::Test::HasFatalFailure()) return;
        for (const MovedWindow& w : log.windows) {
            SCOPED_TRACE(w.name);
            const std::string key = std::string(log.section) + "#" + std::to_string(w.line);
            EXPECT_EQ(after[key], RecordOf(w, before[key])) << "before: " << before[key];
            before.erase(key);
            after.erase(key);
        }
        if (road.opensWpx) {
            EXPECT_EQ(after["RecentFile1"], wpx);
            EXPECT_EQ(after["RecentFile2"], open);
            for (const char* key : {"RecentFile1", "RecentFile2"}) before.erase(key), after.erase(key);
        }
        for (const std::string& line : ChangedLines(before, after)) ADD_FAILURE() << "changed: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(BuildAndLog, WindowRoads, ::testing::Combine(::testing::Values(0, 1), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == 0 ? "zobwin130" : "zobwin127") +
                                    (std::get<1>(info.param) == 0 ? "_CQWW" : "_HomeContest");
                         });

}  // namespace
}  // namespace zob::test
