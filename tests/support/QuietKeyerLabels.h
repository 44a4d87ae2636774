// The main window's speed labels for a keyer chip's link in tests that do not look at them.
#pragma once

#include <string>

#include "sending/WinkeyLink.h"

namespace zob {

class QuietKeyerLabels : public KeyerLabels {
  public:
    void ShowPotSpeed(const std::string&) override {}
    void ShowCWSpeed(const std::string&) override {}
    void ShowSpeedSource(const KeyerSpeedColours&) override {}
    void ShowClosed() override {}
};

}  // namespace zob
