// The keyer chip's speed labels on the main window's model, shown at once.
#pragma once

#include "sending/WinkeyLink.h"

namespace zob {

class MainWindowView;

class FormKeyerLabels : public KeyerLabels {
  public:
    explicit FormKeyerLabels(MainWindowView& view) : view_(view) {}
    void ShowPotSpeed(const std::string& text) override;
    void ShowCWSpeed(const std::string& text) override;
    void ShowSpeedSource(const KeyerSpeedColours& colours) override;
    void ShowClosed() override;

  private:
    MainWindowView& view_;
};

}  // namespace zob
