/*
 * Copies the current contest's CW messages from the settings into plain editor fields and back.
 * Loading cuts a fixed-length prefix off the first nine messages and storing takes it from the
 * settings again, so both must agree on slots and length.
 */
#include "views/MessageEditor.h"

#include <algorithm>

#include "base/TextRoutines.h"
#include "state/ProgramState.h"
#include "views/MessageViewer.h"

namespace zob {

namespace {

// The contest type indexes the macro tables from 1; outside the range, loading returns default
// fields and storing changes nothing.
bool InRange(const ProgramState& st) {
    return st.contest.ContestType >= 1 && st.contest.ContestType <= ContestCount;
}

}  // namespace

MessageEditorFields LoadMessageEditor(const ProgramState& st) {
    MessageEditorFields f;
    if (!InRange(st)) return f;
    const Int16 c = st.contest.ContestType;
    for (int k = 0; k < 9; ++k) {
        const std::string& m = st.settings.CWMacros(c, k + 1);
        f.body[static_cast<std::size_t>(k)] = m.size() > RadioPlayPrefixLength ? m.substr(RadioPlayPrefixLength) : "";
        f.display[static_cast<std::size_t>(k)] = st.settings.CWMacroLabels(c, k + 1);
    }
    for (int j = 0; j < 2; ++j) f.exchange[static_cast<std::size_t>(j)] = st.settings.CWMacros(c, 10 + j);
    f.dupe = st.settings.CWMacros(c, 12);
    return f;
}

void StoreMessageEditor(ProgramState& st, const MessageEditorFields& f) {
    if (!InRange(st)) return;
    const Int16 c = st.contest.ContestType;
    for (int k = 0; k < 9; ++k) {
        std::string& m = st.settings.CWMacros(c, k + 1);
        // The fields do not carry the prefix, so it is copied before the old text is overwritten.
        std::string prefix = m.substr(0, std::min(m.size(), RadioPlayPrefixLength));
        m = prefix + TrimBlanks(f.body[static_cast<std::size_t>(k)]);
        st.settings.CWMacroLabels(c, k + 1) = TrimBlanks(f.display[static_cast<std::size_t>(k)]);
    }
    // Slots 10 and 11 are replaced whole, with no prefix kept.
    for (int j = 0; j < 2; ++j) st.settings.CWMacros(c, 10 + j) = TrimBlanks(f.exchange[static_cast<std::size_t>(j)]);
    st.settings.CWMacros(c, 12) = TrimBlanks(f.dupe);
}

std::string MessageEditorKeyCaption(int row) {
    return "F" + std::to_string(ViewMacKeyNumber(row));
}

}  // namespace zob
