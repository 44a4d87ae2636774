/*
 * Loads master.scp into memory and answers whether a call is in it. LoadSCPFile reads the file and
 * hands its text to ParseSCPText, which stores each usable line as a fixed-width entry with the
 * mark from SCPClassMark in front. Readers must go through SCPEntryCall to get the bare call back,
 * as SCPHoldsCall does.
 */
#include "refdata/SCPList.h"

#include <algorithm>
#include <cstring>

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
    // By the first two letters, one switch: every line of MASTER.SCP passes here at each start.
    if (line.empty()) return 0;
    const char p1 = line[0];
    if (line.size() >= 2) {
        const char c = line[1];
        auto within = [c](char lo, char hi) { return c >= lo && c <= hi; };
        switch (p1) {
            case 'A':
                if (within('A', 'G') || within('I', 'K')) return '*';
                // These two fall outside the ranges above, so "AL7X" and "AH6X" get "+", while
                // "AM1X" matches neither test and gets no mark.
                if (c == 'L' || c == 'H') return '+';
                break;
            case 'C':
                if (within('F', 'K') || c == 'Y' || c == 'Z') return '*';
                break;
            case 'V':
                if (within('A', 'G') || c == 'O' || c == 'X' || c == 'Y') return '*';
                break;
            case 'X':
                if (within('J', 'O')) return '*';
                break;
            case 'K':
            case 'N':
            case 'W':
                if (c == 'P' || c == 'L' || c == 'H') return '+';
                break;
            default:
                break;
        }
    }
    // Reached by K, N and W calls that the switch did not mark, and by one-letter lines: "K1ABC"
    // gives '*', "KH6X" has already returned '+'.
    return p1 == 'K' || p1 == 'N' || p1 == 'W' ? '*' : 0;
}

std::string_view SCPEntryCall(std::string_view entry) {
    if (!entry.empty() && (entry[0] == '*' || entry[0] == '+')) entry.remove_prefix(1);
    return TrimBlanks(entry);
}

void ParseSCPText(ProgramState& st, std::string_view text) {
    auto& calls = st.ref.SCPCalls;
    // Element 0 is a blank placeholder, so entries run from 1 and SCPCount is the vector's size
    // less one.
    calls.assign(1, FixedText<11>{});
    calls.reserve(text.size() / 6 + 1);
    LineReader lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        // The line is not trimmed: a leading blank gets no mark and stays in the entry. The entry
        // starts as a copy of a blank one, which is cheaper than blanking each anew.
        static const FixedText<11> blankEntry;
        FixedText<11>& entry = calls.emplace_back(blankEntry);
        char* out = entry.Data();
        std::size_t n = 0;
        if (char mark = SCPClassMark(line)) out[n++] = mark;
        // The mark takes one of the 11 places: "K1ABC" is stored as "*K1ABC", and a marked line
        // keeps at most its first 10 characters.
        const std::size_t take = std::min(line.size(), FixedText<11>::Width - n);
        std::memcpy(out + n, line.data(), take);
    }
    st.ref.SCPCount = static_cast<Int32>(calls.size() - 1);
    st.ref.SCPLoaded = true;
}

bool SCPHoldsCall(const ReferenceTables& ref, std::string_view call) {
    if (call.empty() || call.size() > FixedText<11>::Width) return false;
    // A negative count is taken as 0, and a count larger than the list is cut to its last entry.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max<Int32>(ref.SCPCount, 0)),
                                                    ref.SCPCalls.size() - 1);
    const FixedText<11>* calls = ref.SCPCalls.data();
    for (std::size_t i = 1; i <= count; ++i) {
        if (SCPEntryCall(calls[i].View()) == call) return true;
    }
    return false;
}

void LoadSCPFile(ProgramState& st, Prompt& prompt) {
    int err = 0;
    auto text = ReadWholeFile(PathInFolder(st.log.AppDir, SCPFileName), err);
    if (!text) {
        // The entries of an earlier load stay in place here; SCPLoaded is what tells that this
        // load failed.
        st.ref.SCPLoaded = false;
        prompt.ShowMsgBox(SCPErrorText, MsgButtons::OK, MsgIcon::Information, SCPErrorTitle);
        return;
    }
    ParseSCPText(st, *text);
}

}  // namespace zob
