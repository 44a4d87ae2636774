// What the entry box's handlers work on: the program state, the main window's model and entry
// fields, the prompt, and the seams of the station and of the tool windows. The main window builds
// one from what it owns; tests from a fresh state and recorders.
#pragma once

#include <functional>

#include "state/ProgramState.h"
#include "state/EntryContext.h"
#include "state/EntryView.h"
#include "entry/StationActions.h"
#include "platform/Prompt.h"

namespace zob {

class LogFormModel;

struct EntryBoxContext {
    ProgramState& st;
    LogFormModel& form;
    EntryView& view;
    Prompt& prompt;
    StationActions& station;
    LogViewSeams& views;
    // The commit of Enter, the quote key and the Log button: Index of the field, shift state.
    std::function<void(Int16 index, Int16 shift)> commit;

    EntryContext Entry() { return EntryContext{st, view, prompt}; }
    // The main window takes the focus back (after a radio or band change, a map repaint).
    void ActivateMainWindow() { view.ActivateWindow(); }
};

}  // namespace zob
