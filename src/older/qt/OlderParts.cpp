#include "older/qt/OlderParts.h"

#include "older/OlderBuild.h"
#include "platform/ProgramEnd.h"
#include "sending/qt/Audio.h"

namespace zob {

OlderParts::OlderParts(AddOnParts& p)
    : panel_(OlderVoicePanelSeams{p.st, p.prompt, p.title, p.wait, p.station, p.lines, p.voice, p.audio.Model(),
                                  p.form, p.focusForm}),
      end_(p.end) {
    // A message still keyed when the program ends goes back to receive.
    exitHook_ = end_.AddExitHook("voice panel message", [this] { panel_.EndMessage(); });
}

OlderParts::~OlderParts() { end_.RemoveExitHook(exitHook_); }

std::unique_ptr<BuildAddOns> MakeOlderParts(AddOnParts& parts) { return std::make_unique<OlderParts>(parts); }

}  // namespace zob
