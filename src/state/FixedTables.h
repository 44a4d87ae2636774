// The tables that no file supplies: filled once at start, never changed afterwards.
#pragma once

namespace zob {

struct ProgramState;

// BandNamesShort and BandNames per BandSlot.
void FillBandNames(ProgramState& s);
// CWBandIndex and SSBBandIndex: BandSlot to its CW and phone BandModeIndex.
void FillBandModeIndexes(ProgramState& s);
// The Icom CI-V framing bytes.
void BuildCIVFraming(ProgramState& s);
// DitMsByWPM: dot length in ms per CW speed, 18..50 WPM.
void FillDitLengths(ProgramState& s);

}  // namespace zob
