// What the CW sender shows on the main window: the speed label and bar, the timing display.
#pragma once

#include "sending/CWSender.h"

#include <array>

namespace zob {

struct AppContext;
class LogFormModel;

// The timing display's four lines need more room than the prefix label it borrows, whose place is
// beside or under the call field in most contests: while it shows, it stands right of the entry
// fields, their headings and the dupe line, under the score (twips).
inline constexpr int kTimingDisplayGap = 100;
inline constexpr int kTimingDisplayWidth = 1400;
inline constexpr int kTimingDisplayHeight = 960;
void PlaceTimingDisplay(LogFormModel& m);

class LogFormCWWindow : public CWSenderWindow {
  public:
    explicit LogFormCWWindow(AppContext& app) : app_(app) {}
    void ShowCWSpeed(Int16 speed) override;
    std::string TimingDisplayCaption() const override;
    void ShowTimingDisplay(const std::string& caption) override;
    void HideTimingDisplay() override;

  private:
    AppContext& app_;
    bool moved_ = false;                // the label stands in the timing display's place
    std::array<int, 4> prefixPlace_{};  // its own place (left, top, width, height), given back on hide
};

}  // namespace zob
