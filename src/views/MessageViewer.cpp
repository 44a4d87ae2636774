/*
 * Builds the caption and colour of each message line from the running contest's message table and
 * carries popup choices back into that table. The Ticked functions work from a drawn line's colour
 * or caption alone, without looking at the table. The Apply functions rewrite the stored message
 * and return the new colour or caption, which the caller has to put on the line.
 */
#include "views/MessageViewer.h"

#include "state/ProgramState.h"

namespace zob {

namespace {

bool ContestInRange(const ProgramState& st) {
    return st.contest.ContestType >= 1 && st.contest.ContestType <= ContestCount;
}

std::string& Message(ProgramState& st, int line) {
    // Lines count from 0 and table columns from 1. Callers check ContestInRange first, since the
    // contest number is used as an index here.
    return st.settings.CWMacros(st.contest.ContestType, line + 1);
}

// "[d]" at `at` of the caption, d any digit.
bool MarkAt(const std::string& caption, std::size_t at) {
    return at + 3 <= caption.size() && caption[at] == '[' && caption[at + 1] >= '0' && caption[at + 1] <= '9' &&
           caption[at + 2] == ']';
}

}  // namespace

int ViewMacKeyNumber(int line) {
    return line < 7 ? line + 1 : line + 4;
}

Rgb ViewMacRadioColour(char radioDigit) {
    switch (radioDigit) {
        case '1':
            return maccolors::Radio1;
        case '2':
            return maccolors::Radio2;
        case '3':
            return maccolors::NonLog;
        default:
            return maccolors::NoRadio;
    }
}

MacLine ViewMacLine(const ProgramState& st, int line) {
    MacLine l{"F" + std::to_string(ViewMacKeyNumber(line)) + "-", maccolors::NoRadio};
    if (!ContestInRange(st)) return l;
    const std::string& message = st.settings.CWMacros(st.contest.ContestType, line + 1);
    std::string text = st.settings.CWMacroLabels(st.contest.ContestType, line + 1);
    // The search resumes behind the inserted call, so a "$" within the call itself is not replaced
    // again.
    for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + st.settings.YourCall.size()))
        text.replace(at, 1, st.settings.YourCall);
    l.colour = ViewMacRadioColour(MessageRadioDigit(message));
    // The play digit is the fourteenth character, hence the length check before index 13 is read.
    // A count of 1 gets no mark.
    if (message.size() >= 14 && MessagePlayCount(message) > 1) l.caption += "[" + std::string(1, message[13]) + "]";
    l.caption += text;
    return l;
}

std::array<MacLine, kViewMacLines> ViewMacLines(const ProgramState& st) {
    std::array<MacLine, kViewMacLines> lines;
    for (int k = 0; k < kViewMacLines; ++k) lines[static_cast<std::size_t>(k)] = ViewMacLine(st, k);
    return lines;
}

MacRadioItem TickedRadioItem(const Rgb& colour) {
    if (colour == maccolors::Radio1) return MacRadioItem::Radio1;
    if (colour == maccolors::Radio2) return MacRadioItem::Radio2;
    if (colour == maccolors::NonLog) return MacRadioItem::NonLog;
    return MacRadioItem::None;
}

MacPlayItem TickedPlayItem(const std::string& caption) {
    if (caption.find("[3]") != std::string::npos) return MacPlayItem::Play3;
    if (caption.find("[6]") != std::string::npos) return MacPlayItem::Play6;
    return MacPlayItem::Play1;
}

Rgb ApplyRadioItem(ProgramState& st, int line, MacRadioItem item) {
    // Indexed by MacRadioItem, so the order must follow the enum; None comes last but writes digit
    // 0.
    static constexpr int kDigit[] = {1, 2, 3, 0};
    const int radio = kDigit[static_cast<int>(item)];
    if (ContestInRange(st)) Message(st, line) = WithMessageRadio(Message(st, line), radio);
    return ViewMacRadioColour(static_cast<char>('0' + radio));
}

std::string ApplyPlayItem(ProgramState& st, int line, const std::string& caption, MacPlayItem item) {
    static constexpr int kCount[] = {3, 6, 1};
    const int count = kCount[static_cast<int>(item)];
    std::string out = caption;
    const std::size_t dash = caption.find('-');
    if (dash != std::string::npos) {
        // From "F1-[3]CQ", Play6 makes "F1-[6]CQ" and Play1 makes "F1-CQ". Without a dash the
        // caption comes back unchanged, while the message is still updated.
        const std::size_t at = dash + 1;
        if (MarkAt(out, at)) out.erase(at, 3);
        if (count > 1) out.insert(at, "[" + std::to_string(count) + "]");
    }
    if (ContestInRange(st)) Message(st, line) = WithMessagePlayCount(Message(st, line), count);
    return out;
}

}  // namespace zob
