/*
 * Classifies a prefix or call by its leading characters against lists fixed at compile time. A
 * two-character text is judged by its first letter and then by short lists of its own. A longer
 * one goes through the three-character rows, then the two-character rows, then a switch on the
 * first letter, and the first hit wins. The narrow tests must therefore stay ahead of the broad
 * ones.
 */
#include "refdata/CallContinent.h"

#include <array>
#include <span>

namespace zob {

namespace {

// A list entry is one text ("VP2") or a range "X..Y": every text of its length from X to Y by byte
// order, so "AA..AG" holds AA to AG and nothing with a digit in second place. The entries are split
// into their two ends once, when the program is built.
struct Range {
    // Both ends are included and must have the same length; a single text has low equal to high.
    // The views point into string literals, so they stay valid for the whole run.
    std::string_view low, high;
};

// For "J6..J8" the dots are found at 2, so low is the first two characters and high starts at 4.
constexpr Range ToRange(std::string_view e) {
    const std::size_t dots = e.find("..");
    return dots == std::string_view::npos ? Range{e, e} : Range{e.substr(0, dots), e.substr(dots + 2)};
}

// N is taken from the list itself, so an entry can be added without changing a count.
template <std::size_t N>
constexpr std::array<Range, N> Ranges(const std::string_view (&list)[N]) {
    std::array<Range, N> r{};
    for (std::size_t i = 0; i < N; ++i) r[i] = ToRange(list[i]);
    return r;
}

// -1, 0 or 1 as a is below, equal to or above b, by unsigned bytes; both of one length.
int CompareBytes(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The length test comes first because CompareBytes reads as many bytes of its second text as the
// first one has. "J7" is in "J6..J8", while "J71" is not.
bool InList(std::span<const Range> list, std::string_view text) {
    for (const Range& r : list)
        if (text.size() == r.low.size() && CompareBytes(text, r.low) >= 0 && CompareBytes(text, r.high) <= 0)
            return true;
    return false;
}

struct ClassRow {
    const char* cls;
    std::span<const Range> list;
};

// Two-character prefixes.
constexpr std::string_view kTwoNARaw[] = {"C6", "J3", "J6..J8", "V2..V4"};
constexpr auto kTwoNA = Ranges(kTwoNARaw);
constexpr std::string_view kTwoEURaw[] = {"S5"};
constexpr auto kTwoEU = Ranges(kTwoEURaw);
constexpr std::string_view kTwoASRaw[] = {"C4", "E2", "H2", "P3"};
constexpr auto kTwoAS = Ranges(kTwoASRaw);

// Three or more characters: by the first three.
constexpr std::string_view kP3NARaw[] = {"PJ5..PJ8", "VP2", "VP5", "VP9"};
constexpr auto kP3NA = Ranges(kP3NARaw);
constexpr std::string_view kP3ASRaw[] = {"9M2"};
constexpr auto kP3AS = Ranges(kP3ASRaw);
constexpr std::string_view kP3OCRaw[] = {"9M6", "9M8"};
constexpr auto kP3OC = Ranges(kP3OCRaw);
constexpr std::string_view kP3AFRaw[] = {"CQ3", "CR3", "CS3", "CT3", "CQ9", "CR9", "CS9", "CT9", "EA8", "EA9"};
constexpr auto kP3AF = Ranges(kP3AFRaw);
// These rows hold the exceptions to the two-character rows: "CT3" is AF here, while "CT1" goes on
// to "CQ..CU" and is EU; "PJ5" is NA, while "PJ2" goes on to "PJ" and is SA.
constexpr ClassRow kByP3[] = {{"NA", kP3NA}, {"AS", kP3AS}, {"OC", kP3OC}, {"AF", kP3AF}};

// By the first two, in this order.
constexpr std::string_view kP2USRaw[] = {"AA..AG", "AI..AK"};
constexpr auto kP2US = Ranges(kP2USRaw);
constexpr std::string_view kP2NARaw[] = {"6D..6J", "6Y", "8P", "C6", "CM", "CO", "FG", "FJ", "FM", "FP", "FS",
                                      "HH", "HI", "HO", "HP", "HQ", "HR", "OX", "TG", "TD", "TI", "TE",
                                      "XA..XI", "YN", "YS", "ZF", "KP", "NP", "WP", "AL", "KL", "NL", "WL",
                                      "J3", "J6..J8", "V2..V4", "HT", "HU"};
constexpr auto kP2NA = Ranges(kP2NARaw);
constexpr std::string_view kP2VERaw[] = {"CF..CK", "CY", "CZ", "VA..VG", "VO", "VX", "VY", "XJ..XO"};
constexpr auto kP2VE = Ranges(kP2VERaw);
constexpr std::string_view kP2JARaw[] = {"JA..JS", "7J..7N", "8K..8N"};
constexpr auto kP2JA = Ranges(kP2JARaw);
constexpr std::string_view kP2EURaw[] = {
    "3Z", "4N", "4O", "5P", "7S", "8S", "9A", "AM..AO", "CQ..CU", "DA..DR", "EA..EI", "EM..EO", "ER", "ES",
    "EU..EW", "GA..GZ", "HA", "HB", "HG", "LA", "LX..LZ", "OE", "OF..OJ", "OK", "OL", "OM", "ON..OT", "OY",
    "OZ", "PA..PI", "S5", "SA..SM", "SN..SR", "SV", "TF", "TM", "T9", "U5", "UR..UZ", "YL", "YO", "YT", "YU",
    "YZ", "Z3"};
constexpr auto kP2EU = Ranges(kP2EURaw);
constexpr std::string_view kP2ASRaw[] = {"5B", "4X", "4Z", "9V", "BY", "BV", "DS..DT", "E4", "HL",
                                      "HM", "HS", "HZ", "JY", "OD", "UJ..UQ", "VU"};
constexpr auto kP2AS = Ranges(kP2ASRaw);
constexpr std::string_view kP2OCRaw[] = {"4D..4I", "DU..DZ", "AH", "KH", "NH", "WH", "FO",
                                      "P2",     "VK",     "YB..YH", "ZK..ZM"};
constexpr auto kP2OC = Ranges(kP2OCRaw);
constexpr std::string_view kP2SARaw[] = {"CE", "CP", "CV..CX", "FY", "HC", "HK", "L2..L9", "LO..LW", "OA", "P4",
                                      "PJ", "PP..PZ", "XQ", "YV..YY", "ZP", "ZV..ZZ"};
constexpr auto kP2SA = Ranges(kP2SARaw);
constexpr std::string_view kP2AFRaw[] = {"3V", "5N", "5V", "6V", "6W", "9G", "CN", "SU", "ZR..ZU"};
constexpr auto kP2AF = Ranges(kP2AFRaw);
constexpr ClassRow kByP2[] = {{"US", kP2US}, {"NA", kP2NA}, {"VE", kP2VE}, {"JA", kP2JA}, {"EU", kP2EU},
                              {"AS", kP2AS}, {"OC", kP2OC}, {"SA", kP2SA}, {"AF", kP2AF}};

// Returns the class of the first row whose list holds the text, or nullptr so that the caller can
// try its next test.
const char* ByRows(std::span<const ClassRow> rows, std::string_view text) {
    for (const ClassRow& r : rows)
        if (InList(r.list, text)) return r.cls;
    return nullptr;
}

}  // namespace

std::string GetCallContinent(std::string_view prefix) {
    const std::size_t len = prefix.size();
    // This also keeps the read of the first character below within the text.
    if (len < 2) return "NONE";
    const char p1 = prefix[0];
    // A text of this length never reaches kByP2: "W1" is US by its letter and "C6" is NA by
    // kTwoNA, but "JA" gives "NONE" where "JA1" gives "JA".
    if (len == 2) {
        if (p1 == 'K' || p1 == 'W' || p1 == 'N') return "US";
        if (p1 == 'F' || p1 == 'G' || p1 == 'I' || p1 == 'M') return "EU";
        if (p1 == 'B') return "AS";
        if (InList(kTwoNA, prefix)) return "NA";
        if (InList(kTwoEU, prefix)) return "EU";
        if (InList(kTwoAS, prefix)) return "AS";
        return "NONE";
    }
    // The text has at least three characters from here on, and no more than three are read, so
    // "EA8" and "EA8ABC" get the same class.
    if (const char* c = ByRows(kByP3, prefix.substr(0, 3))) return c;
    if (const char* c = ByRows(kByP2, prefix.substr(0, 2))) return c;
    // Only what the rows left open arrives here: "KH6" is already OC and "KL7" already NA, so
    // "K1A" falls through to US.
    switch (p1) {
    case 'K':
    case 'N':
    case 'W':
        return "US";
    case 'I':
    case 'M':
    case '2':
        return "EU";
    case 'B':
        return "AS";
    case 'U':
    case 'R': {
        // The call area: the third character as a number (a letter reads as 0).
        const char c3 = prefix[2];
        // "UA3" is EU and "UA9" is AS; areas 0, 7 and 8 are AS too. Texts such as "UR5" and "UN7"
        // were settled by kByP2 before this.
        return c3 >= '1' && c3 <= '6' ? "EU" : "AS";
    }
    default:
        return "NONE";
    }
}

}  // namespace zob
