// What the CW sender shows on the main window: the speed label and bar, the timing display.
#pragma once

#include "sending/CWSender.h"

namespace zob {

struct AppContext;

class LogFormCWWindow : public CWSenderWindow {
  public:
    explicit LogFormCWWindow(AppContext& app) : app_(app) {}
    void ShowCWSpeed(Int16 speed) override;
    std::string TimingDisplayCaption() const override;
    void ShowTimingDisplay(const std::string& caption) override;
    void HideTimingDisplay() override;

  private:
    AppContext& app_;
};

}  // namespace zob
