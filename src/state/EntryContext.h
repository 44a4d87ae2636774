// What the entry logic works on: the program state (the main window's entry variables included in
// st.entry), the window seam and the prompt. Callers build one from what they own; tests from a fresh state
// and fakes.
#pragma once

#include "state/ProgramState.h"
#include "state/EntryView.h"
#include "platform/Prompt.h"

namespace zob {

struct EntryContext {
    ProgramState& st;
    EntryView& view;
    Prompt& prompt;
};

}  // namespace zob
