// The active-bands dialog's logic: which band boxes a contest offers, and OK and Cancel on the
// shared BandEnabled flags. The dialog window renders this model.
#pragma once

#include <array>
#include <string>

#include "base/Types.h"
#include "state/LogFormModel.h"

namespace zob {

struct ProgramState;
class Prompt;

class ActiveBandsModel {
  public:
    static constexpr int Boxes = 11;
    // BandBox(1..11) in BandSlot order; element 0 unused.
    std::array<ControlState, Boxes + 1> BandBox;
    std::string Label1;
    int FrameHeight = 0;   // twips
    int WindowHeight = 0;  // twips

    void Load(const ProgramState& s);
    void Tick(int slot, bool on) {
        if (slot >= 1 && slot <= Boxes && BandBox[slot].enabled) BandBox[slot].checked = on;
    }
    // Stores the ticks; true when the dialog may close. A refusal is shown through the prompt.
    bool OK(ProgramState& s, Prompt& prompt);
    void Cancel(ProgramState& s) const;

  private:
    std::array<bool, Boxes + 1> SavedBandEnabled{};
};


}  // namespace zob
