// The older build's add-ons as one object: the voice panel's add-on with its WAV player, the "&K3 Msg"
// menu of F1..F4's K3 memories, and what the panel's window gains for them (the menu and the frame).
#pragma once

#include <memory>

#include "older/K3MsgMenu.h"
#include "older/OlderVoicePanel.h"
#include "older/qt/K3MsgMenuView.h"
#include "sending/PanelMemories.h"
#include "sending/VoicePanelAddOn.h"

namespace zob {

class OlderParts : public BuildAddOns {
  public:
    explicit OlderParts(AddOnParts& parts);
    ~OlderParts() override;
    VoicePanelAddOn* Panel() override { return &panel_; }
    OlderVoicePanel& VoicePanel() { return panel_; }
    K3MsgMenu& K3Menu() { return k3_; }
    K3MsgMenuView& K3MenuView() { return *k3View_; }

  private:
    OlderVoicePanel panel_;
    PanelKeyLabels labels_;
    K3MsgMenu k3_;
    std::unique_ptr<K3MsgMenuView> k3View_;
    ProgramEnd& end_;
    int exitHook_ = 0;
};

}  // namespace zob
