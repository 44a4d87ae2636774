// The main window's sending controls for the band-mode the entry is on: the CW row (speed bar and
// the keyer's pot) or the voice-keyer row (the DVK boxes). The band keys and the radio selection both
// lay them out; what only one of them does is named by the caller.
#pragma once

namespace zob {

class LogFormModel;
struct ProgramState;

enum class SendingRowCaller {
    BandKeys,        // Ctrl+Left/Right: also the keyer's colours, the pot label's place and "DVK:" in blue
    RadioSelection,  // F9 and the other selections: the CW row's speed label and bar disabled on phone
};

void ShowSendingControls(LogFormModel& f, const ProgramState& st, bool phone, SendingRowCaller caller);

}  // namespace zob
