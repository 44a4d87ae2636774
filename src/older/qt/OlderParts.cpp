#include "older/qt/OlderParts.h"

#include "older/OlderBuild.h"
#include "platform/ProgramEnd.h"
#include "sending/qt/Audio.h"

namespace zob {

OlderParts::OlderParts(AddOnParts& p)
    : panel_(OlderVoicePanelSeams{p.st, p.prompt, p.title, p.wait, p.station, p.lines, p.voice, p.audio.Model(),
                                  p.form, p.focusForm}),
      labels_(p.audio.Model()),
      k3_(K3MsgMenuSeams{p.st, p.station, p.wait, p.clock, p.prompt, p.timers, &labels_, &p.audio.Model(), &p.form,
                         p.saveSettings, [this] {
                             if (k3View_) k3View_->Render();
                         }}),
      end_(p.end) {
    k3View_ = std::make_unique<K3MsgMenuView>(k3_, p.audio.MenuBar(), p.audio.Surface());
    panel_.SetK3(&k3_);
    // A panel loaded before the add-on came gets the menu's start all the same.
    if (p.audio.Model().loaded) k3_.PanelLoaded();
    // A message still keyed when the program ends goes back to receive.
    exitHook_ = end_.AddExitHook("voice panel message", [this] { panel_.EndMessage(); });
}

OlderParts::~OlderParts() {
    // Torn down with a message still keyed (the program's parts go before the radio links): it goes back
    // to receive here, as the exit hook would have taken it.
    panel_.EndMessage();
    end_.RemoveExitHook(exitHook_);
    panel_.SetK3(nullptr);
}

std::unique_ptr<BuildAddOns> MakeOlderParts(AddOnParts& parts) { return std::make_unique<OlderParts>(parts); }

}  // namespace zob
