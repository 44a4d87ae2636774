// The older build's add-ons as one object: the voice panel's add-on (and what the panel's window
// gains in the older build) over the program's parts.
#pragma once

#include "older/OlderVoicePanel.h"
#include "sending/VoicePanelAddOn.h"

namespace zob {

class OlderParts : public BuildAddOns {
  public:
    explicit OlderParts(AddOnParts& parts);
    ~OlderParts() override;
    VoicePanelAddOn* Panel() override { return &panel_; }
    OlderVoicePanel& VoicePanel() { return panel_; }

  private:
    OlderVoicePanel panel_;
    ProgramEnd& end_;
    int exitHook_ = 0;
};

}  // namespace zob
