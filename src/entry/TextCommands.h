// Text commands typed into the call field and confirmed with Enter: recall of the last QSO, QSY, the
// CW timing method and its display, the CQ repeat interval, the F5/F6 ratio, a frequency memory and
// full power. The commit asks first whether the call field holds one and, if so, runs it instead of
// logging.
#pragma once

#include <string>

#include "base/Types.h"
#include "entry/CommitEntry.h"

namespace zob {

struct AppContext;
struct ProgramState;

enum TextCommandCode : Int16 {
    NoTextCommand = 0,
    RepeatLastQSO = 1,
    QSYCommand = 4,
    TimingMethodCommand = 5,
    TimingShowCommand = 6,
    RepeatIntervalCommand = 7,
    StoreCommand = 8,
    RecallCommand = 9,
    PowerCommand = 10,
    RatioCommand = 11,
};

// Reads the call field's text (blanks at both ends removed) and returns its code in Code and, for a
// QSY, the frequency in kHz in Freq. The timing method, the repeat intervals and the F5/F6 ratio are
// set here already. FreqToBandIndex comes from the radio side.
void ParseTextCommand(ProgramState& st, const std::string& callField, StationActions& station, Int16& Code,
                      Single& Freq);

// Empties NeedPfxLabel, the partial-check window's labels and the call field, and focuses the call
// field; the exchange field is kept.
void ClearTextCommand(AppContext& app, EntrySeams& seams);

// Whether the commit runs the code as a command: every code 4..11, and "R" only where the contest
// recalls and the log holds a QSO (elsewhere "R" is a call).
bool IsTextCommand(const ProgramState& st, Int16 code);

// Carries out a command the commit has recognised.
void RunTextCommand(AppContext& app, EntrySeams& seams, Int16 code, Single freq);


}  // namespace zob
