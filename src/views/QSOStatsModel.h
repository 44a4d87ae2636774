// What the QSO statistics window shows: its layout for the open log's contest, and the update that
// rewrites its numbers from the log's counters. Plain logic; the window (views/qt/QSOStats) applies it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/Clock.h"

namespace zob {

struct ProgramState;

// The window's labels, in this order. BMTotal1..BMTotal11 are the band columns of BandSlot 1..11; in
// ARRL 10 m BMTotal1 is the CW column and BMTotal2 the phone column.
enum StatsLabel : int {
    Modelabel,
    LabelAll,
    BMTotal1,
    BMTotal11 = BMTotal1 + 10,
    RatesLabel,
    LastHrLabel,
    Last10Label,
    OverallLabel,
    TimeLabel,
    OnBandTimeLabel,
    OnTimeLabel,
    Label1,
    Label2,
    Label3,
    Label4,
    StatsLabelCount
};

inline StatsLabel BMTotal(int slot) { return static_cast<StatsLabel>(BMTotal1 + slot - 1); }
// The control's name: "Modelabel", "BMTotal3", "Label1", ...
std::string StatsLabelName(int label);

// Lines of a label are joined by CR LF, as in the system's texts.
inline constexpr const char* kStatsLineBreak = "\r\n";

struct StatsLabelLayout {
    std::string caption;
    int left = 0, top = 0;
    bool visible = false;
    bool underline = false;
    int width = 0, height = 0;  // twips; 0 sizes the label to its text
    bool centred = false;
};

struct QSOStatsLayout {
    int RatesTop = 400;
    // The separator line's height in the window, in twips.
    int SeparatorY() const { return RatesTop + 655; }
    std::array<StatsLabelLayout, StatsLabelCount> labels;
};

// The layout the window gives itself at load, for the contest of the open log.
QSOStatsLayout LayoutQSOStats(const ProgramState& s);

// What an update changes of one label; an empty field keeps what the label has.
struct StatsLabelChange {
    std::optional<std::string> text;
    std::optional<bool> visible;
    std::optional<int> left;
};

struct QSOStatsUpdate {
    std::array<StatsLabelChange, StatsLabelCount> labels;
};

// Every number of the window from the counters of the log. With UseNow the last-hour window may end
// at the present minute; the clock is read once then, and never without UseNow.
QSOStatsUpdate UpdateQSOStats(const ProgramState& s, bool UseNow, Clock& clock);

// The window as the update sees it.
class QSOStatsSurface {
  public:
    virtual ~QSOStatsSurface() = default;
    // Loads the window when it is not loaded: it makes its layout again and stays hidden.
    virtual void EnsureLoaded() = 0;
    virtual void Apply(const QSOStatsUpdate& update) = 0;
};

// The update as its callers run it: the window loaded when needed, then the new numbers applied.
void RefreshQSOStats(const ProgramState& s, bool UseNow, Clock& clock, QSOStatsSurface& window);

// Number texts of the window, exposed for tests.
// The rate of `count` over `minutes` per hour, "--" when the time is 0.6 minutes (0.01 h) or less,
// "999" when it takes more than three digits.
std::string StatsRateText(double count, float minutes);
// A whole number after rounding a half to the even neighbour; zero gives an empty text.
std::string WholeNumberText(double value);

}  // namespace zob
