#include "refdata/CallContinent.h"

#include <span>

namespace zob {

namespace {

// A list entry is one text ("VP2") or a range "X..Y": every text of its length from X to Y by byte
// order, so "AA..AG" holds AA to AG and nothing with a digit in second place.
bool Matches(std::string_view entry, std::string_view text) {
    const std::size_t dots = entry.find("..");
    if (dots == std::string_view::npos) return entry == text;
    const std::string_view low = entry.substr(0, dots), high = entry.substr(dots + 2);
    return text.size() == low.size() && text >= low && text <= high;
}

bool InList(std::span<const std::string_view> list, std::string_view text) {
    for (std::string_view e : list)
        if (Matches(e, text)) return true;
    return false;
}

struct ClassRow {
    const char* cls;
    std::span<const std::string_view> list;
};

// Two-character prefixes.
constexpr std::string_view kTwoNA[] = {"C6", "J3", "J6..J8", "V2..V4"};
constexpr std::string_view kTwoEU[] = {"S5"};
constexpr std::string_view kTwoAS[] = {"C4", "E2", "H2", "P3"};

// Three or more characters: by the first three.
constexpr std::string_view kP3NA[] = {"PJ5..PJ8", "VP2", "VP5", "VP9"};
constexpr std::string_view kP3AS[] = {"9M2"};
constexpr std::string_view kP3OC[] = {"9M6", "9M8"};
constexpr std::string_view kP3AF[] = {"CQ3", "CR3", "CS3", "CT3", "CQ9", "CR9", "CS9", "CT9", "EA8", "EA9"};
constexpr ClassRow kByP3[] = {{"NA", kP3NA}, {"AS", kP3AS}, {"OC", kP3OC}, {"AF", kP3AF}};

// By the first two, in this order.
constexpr std::string_view kP2US[] = {"AA..AG", "AI..AK"};
constexpr std::string_view kP2NA[] = {"6D..6J", "6Y", "8P", "C6", "CM", "CO", "FG", "FJ", "FM", "FP", "FS",
                                      "HH", "HI", "HO", "HP", "HQ", "HR", "OX", "TG", "TD", "TI", "TE",
                                      "XA..XI", "YN", "YS", "ZF", "KP", "NP", "WP", "AL", "KL", "NL", "WL",
                                      "J3", "J6..J8", "V2..V4", "HT", "HU"};
constexpr std::string_view kP2VE[] = {"CF..CK", "CY", "CZ", "VA..VG", "VO", "VX", "VY", "XJ..XO"};
constexpr std::string_view kP2JA[] = {"JA..JS", "7J..7N", "8K..8N"};
constexpr std::string_view kP2EU[] = {
    "3Z", "4N", "4O", "5P", "7S", "8S", "9A", "AM..AO", "CQ..CU", "DA..DR", "EA..EI", "EM..EO", "ER", "ES",
    "EU..EW", "GA..GZ", "HA", "HB", "HG", "LA", "LX..LZ", "OE", "OF..OJ", "OK", "OL", "OM", "ON..OT", "OY",
    "OZ", "PA..PI", "S5", "SA..SM", "SN..SR", "SV", "TF", "TM", "T9", "U5", "UR..UZ", "YL", "YO", "YT", "YU",
    "YZ", "Z3"};
constexpr std::string_view kP2AS[] = {"5B", "4X", "4Z", "9V", "BY", "BV", "DS..DT", "E4", "HL",
                                      "HM", "HS", "HZ", "JY", "OD", "UJ..UQ", "VU"};
constexpr std::string_view kP2OC[] = {"4D..4I", "DU..DZ", "AH", "KH", "NH", "WH", "FO",
                                      "P2",     "VK",     "YB..YH", "ZK..ZM"};
constexpr std::string_view kP2SA[] = {"CE", "CP", "CV..CX", "FY", "HC", "HK", "L2..L9", "LO..LW", "OA", "P4",
                                      "PJ", "PP..PZ", "XQ", "YV..YY", "ZP", "ZV..ZZ"};
constexpr std::string_view kP2AF[] = {"3V", "5N", "5V", "6V", "6W", "9G", "CN", "SU", "ZR..ZU"};
constexpr ClassRow kByP2[] = {{"US", kP2US}, {"NA", kP2NA}, {"VE", kP2VE}, {"JA", kP2JA}, {"EU", kP2EU},
                              {"AS", kP2AS}, {"OC", kP2OC}, {"SA", kP2SA}, {"AF", kP2AF}};

const char* ByRows(std::span<const ClassRow> rows, std::string_view text) {
    for (const ClassRow& r : rows)
        if (InList(r.list, text)) return r.cls;
    return nullptr;
}

}  // namespace

std::string GetCallContinent(std::string_view prefix) {
    const std::size_t len = prefix.size();
    if (len < 2) return "NONE";
    const char p1 = prefix[0];
    if (len == 2) {
        if (p1 == 'K' || p1 == 'W' || p1 == 'N') return "US";
        if (p1 == 'F' || p1 == 'G' || p1 == 'I' || p1 == 'M') return "EU";
        if (p1 == 'B') return "AS";
        if (InList(kTwoNA, prefix)) return "NA";
        if (InList(kTwoEU, prefix)) return "EU";
        if (InList(kTwoAS, prefix)) return "AS";
        return "NONE";
    }
    if (const char* c = ByRows(kByP3, prefix.substr(0, 3))) return c;
    if (const char* c = ByRows(kByP2, prefix.substr(0, 2))) return c;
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
        return c3 >= '1' && c3 <= '6' ? "EU" : "AS";
    }
    default:
        return "NONE";
    }
}

}  // namespace zob
