/*
 * Fills the program state's list of calls recorded whole, which CallHasRecording later searches
 * when it helps decide on the fast recordings.
 */
#include "sending/RecordedCalls.h"

#include "base/FolderLookup.h"
#include "base/TextFile.h"

namespace zob {

void LoadCallMatchFile(ProgramState& st) {
    int err = 0;
    auto text = ReadWholeFile(PathInFolder(st.log.AppDir, CallMatchFileName), err);
    if (!text) return;
    LineReader lines(*text);
    std::string_view line;
    int n = 0;
    while (lines.Next(line)) {
        ++n;
        if (n >= 400) break;  // the 400th line is not stored; the list holds 399
        std::size_t a = 0, b = line.size();
        while (a < b && line[a] == ' ') ++a;
        while (b > a && line[b - 1] == ' ') --b;
        st.ref.RecordedCalls[n] = std::string(line.substr(a, b - a));
    }
}

}  // namespace zob
