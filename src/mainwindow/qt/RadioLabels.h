// The radio labels of the main window as band tracking sets them.
#pragma once

#include "radio/BandTracking.h"

namespace zob {

class LogForm;
struct ProgramState;

class RadioLabels : public RadioView {
  public:
    RadioLabels(LogForm& form, const ProgramState& st) : form_(form), st_(st) {}
    void ShowFreqLabel(int radio, const std::string& caption, bool grey) override;
    void ShowQSONrLabel() override;
    void ActivateWindow() override;

  private:
    LogForm& form_;
    const ProgramState& st_;
};

}  // namespace zob
