// The CW message editor's fields, without Qt: the running contest's nine message bodies (without
// their radio-and-repeat prefix) with their display forms, the two exchange messages and the dupe
// message. Store writes them back trimmed, each prefix as it stands then.
#pragma once

#include <array>
#include <string>

namespace zob {

struct ProgramState;

struct MessageEditorFields {
    std::array<std::string, 9> body;     // FullMacro
    std::array<std::string, 9> display;  // ShMacro
    std::array<std::string, 2> exchange;
    std::string dupe;
};

// The running contest's messages (empty fields outside a contest).
MessageEditorFields LoadMessageEditor(const ProgramState& st);
// OK: every field trimmed of leading and trailing blanks into the table; the prefixes are kept.
void StoreMessageEditor(ProgramState& st, const MessageEditorFields& f);
// The key caption of row k: F1-F7, F11, F12.
std::string MessageEditorKeyCaption(int row);

}  // namespace zob
