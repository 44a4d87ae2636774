#include "refdata/SCPList.h"

#include "base/FolderLookup.h"
#include "base/TextFile.h"

namespace zob {

const char* const SCPErrorText =
    "Can't find or read Super Check Partial file master.scp.  "
    "To use this feature,make sure it is in the same drive/directory "
    "used to start program and restart. "
    "The program will work without this file, but the View Partial window "
    "will only show matches in current log and InstaMatch files.";

char SCPClassMark(std::string_view line) {
    std::string_view p2 = line.substr(0, 2);
    auto in = [p2](std::string_view lo, std::string_view hi) { return p2 >= lo && p2 <= hi; };
    auto is = [p2](std::initializer_list<std::string_view> l) {
        for (auto x : l)
            if (p2 == x) return true;
        return false;
    };
    if (in("AA", "AG") || in("AI", "AK") || in("CF", "CK") || is({"CY", "CZ", "VO", "VX", "VY"}) ||
        in("VA", "VG") || in("XJ", "XO"))
        return '*';
    if (is({"KP", "NP", "WP", "AL", "KL", "NL", "WL", "AH", "KH", "NH", "WH"})) return '+';
    char p1 = line.empty() ? 0 : line[0];
    if (p1 == 'K' || p1 == 'N' || p1 == 'W') return '*';
    return 0;
}

void ParseSCPText(ProgramState& st, std::string_view text) {
    auto& calls = st.ref.SCPCalls;
    calls.assign(1, FixedText<11>{});
    calls.reserve(text.size() / 6 + 1);
    LineReader lines(text);
    std::string_view line;
    char entry[12];
    while (lines.Next(line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        // The line is not trimmed: a leading blank gets no mark and stays in the entry.
        std::size_t n = 0;
        if (char mark = SCPClassMark(line)) entry[n++] = mark;
        for (std::size_t i = 0; i < line.size() && n < 11; ++i) entry[n++] = line[i];
        calls.emplace_back(std::string_view(entry, n));
    }
    st.ref.SCPCount = static_cast<Int32>(calls.size() - 1);
    st.ref.SCPLoaded = true;
}

void LoadSCPFile(ProgramState& st, Prompt& prompt) {
    int err = 0;
    auto text = ReadWholeFile(PathInFolder(st.log.AppDir, SCPFileName), err);
    if (!text) {
        st.ref.SCPLoaded = false;
        prompt.ShowMsgBox(SCPErrorText, MsgButtons::OK, MsgIcon::Information, SCPErrorTitle);
        return;
    }
    ParseSCPText(st, *text);
}

}  // namespace zob
