// What the older build adds to the program: its voice panel's WAV player and K3 memory menu.
#pragma once

#include <memory>

#include "sending/VoicePanelAddOn.h"

namespace zob {

// The older build's add-ons over the program's parts; handed to RunProgram by its main.
std::unique_ptr<BuildAddOns> MakeOlderParts(AddOnParts& parts);

}  // namespace zob
