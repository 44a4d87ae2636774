// The commit of the entry box: Enter (or the quote key, or the Log button) turns what the operator
// typed into a scored QSO that is on the disk when the call returns.
#pragma once

#include "base/Types.h"
#include "state/EntryView.h"
#include "entry/StationActions.h"

namespace zob {

struct AppContext;
struct ProgramState;

// The seams of the entry box besides the program: its two fields and labels, the station, and the
// tool windows that follow the log.
struct EntrySeams {
    EntryView& view;
    StationActions& station;
    LogViewSeams& views;
};

// Index: the field in which Enter was pressed (0 call, 1 exchange; the Log button passes 0).
// Shift: the shift state of the key (1 Shift, 2 Ctrl, 4 Alt, sums; the Log button passes 0).
// Runs a text command, or checks, parses, scores, stores and writes the QSO and refreshes the displays.
// True when a QSO was logged; false for a text command, a refused entry or a refused write, and when no
// log is open (then nothing at all is done).
bool CommitEntry(AppContext& app, EntrySeams& seams, Int16 Index, Int16 Shift);

// The frequency in kHz that a QSO logged now stores: the logging radio's on the entry's band-mode; 0
// when it is switched off or silent (no reply, a lost port), lies outside that band (the QSO is then
// logged on the entry's band by the operator's word), or gives none of the HF bands.
Single LoggedFrequency(const ProgramState& st);

}  // namespace zob
