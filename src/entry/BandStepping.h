// Band and mode steps of the entry from the keyboard: Ctrl+Down to the next lower active band,
// Ctrl+Up to the next higher, Ctrl+Left/Right between CW and phone on the same band. Each step
// writes the QSO-number line, follows with the logging radio and repaints the band's map.
#pragma once

#include "entry/EntryBoxContext.h"

namespace zob {

// The band-mode of a slot in CW or phone.
int BandModeOfSlot(int slot, bool phone);

void BandDown(EntryBoxContext& c);
void BandUp(EntryBoxContext& c);
void ToggleMode(EntryBoxContext& c);

}  // namespace zob
