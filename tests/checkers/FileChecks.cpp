/*
 * Reads Cabrillo and ADIF text and collects every departure it notices as a line of text instead
 * of stopping at the first. ReadCabrillo splits the text into numbered lines, sorts them into tags
 * and QSO token lists, and checks the QSO lines last, when the contest is known. ReadAdif walks
 * the text by byte position, trusting each field's stated length, and then checks the finished
 * records. Both share the digit, date and time checks, which test the shape of a text before
 * converting it, and the constant tables at the top of each part.
 */
#include "checkers/FileChecks.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace zob::check {
namespace {

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    // A text of blanks only has no first character to cut from, so it ends here. Tabs are not
    // blanks and stay.
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// An empty text is not a number. Callers rely on this before std::stoi and its kin, which throw on
// a text without digits.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ValidDate(int y, int m, int d) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be tested before it indexes kDays. The table allows 29 days in February; the
    // lines below take the 29th back outside leap years, so 2000-02-29 passes and 2100-02-29 does
    // not.
    if (y < 1930 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m != 2 || d <= 28 || leap;
}

bool ValidHHMM(const std::string& t) {
    // The order of the tests keeps std::stoi on two digits each time: 2359 passes, 2400 and 1260
    // fail.
    return t.size() == 4 && AllDigits(t) && std::stoi(t.substr(0, 2)) < 24 && std::stoi(t.substr(2)) < 60;
}

// --- Cabrillo 3.0 ---

const std::map<std::string, std::set<std::string>>& CategoryValues() {
    // The keys serve a second purpose: KnownTag accepts each of them, so a category added here
    // becomes a known tag as well.
    static const std::map<std::string, std::set<std::string>> v = {
        {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
        {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
        {"CATEGORY-BAND", {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "4M", "2M", "222", "432", "902",
                           "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G",
                           "LIGHT", "VHF-3-BAND", "VHF-FM-ONLY"}},
        {"CATEGORY-MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
        {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
        {"CATEGORY-STATION", {"DISTRIBUTED", "FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED",
                              "ROVER-UNLIMITED", "EXPEDITION", "HQ", "SCHOOL", "EXPLORER"}},
        {"CATEGORY-TIME", {"6-HOURS", "8-HOURS", "12-HOURS", "24-HOURS"}},
        {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
        {"CATEGORY-OVERLAY", {"CLASSIC", "ROOKIE", "TB-WIRES", "YOUTH", "NOVICE-TECH", "OVER-50"}},
    };
    return v;
}

bool KnownTag(const std::string& tag) {
    static const std::set<std::string> tags = {
        "START-OF-LOG", "END-OF-LOG", "CALLSIGN", "CONTEST", "CERTIFICATE", "CLAIMED-SCORE", "CLUB",
        "CREATED-BY", "EMAIL", "GRID-LOCATOR", "LOCATION", "NAME", "ADDRESS", "ADDRESS-CITY",
        "ADDRESS-STATE-PROVINCE", "ADDRESS-POSTALCODE", "ADDRESS-COUNTRY", "OPERATORS", "OFFTIME", "SOAPBOX",
        "QSO", "X-QSO", "DEBUG"};
    // The last test accepts whatever begins with "X-", so private tags pass without being listed.
    return tags.count(tag) || CategoryValues().count(tag) || tag.rfind("X-", 0) == 0;
}

// A QSO line's frequency: kHz from 1800 up on HF, or a band designator of 50 MHz and up.
bool ValidFrequency(const std::string& f) {
    static const std::set<std::string> bands = {"50", "70", "144", "222", "432", "902", "1.2G", "2.3G", "3.4G",
                                                "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G", "LIGHT"};
    // Designators go first, because "144" or "50" would fail the kHz test below.
    if (bands.count(Upper(f))) return true;
    // Nine digits at most keep std::stol within a 32-bit long. 14025 passes, 1799 does not.
    return AllDigits(f) && f.size() <= 9 && std::stol(f) >= 1800;
}

struct ContestColumns {
    const char* prefix;  // CONTEST value or its start before the mode word
    int tokens;          // after "QSO:"; 0 = at least the worked call and one received token
    int call;            // the worked call's token
};

// The QSO line of each contest: frequency, mode, date, time, own call, the sent exchange, the worked
// call and the received exchange, every field one token.
const ContestColumns kColumns[] = {
    {"CQ-WW-", 10, 8},      {"CQ-WPX-", 10, 8}, {"ARRL-DX-", 10, 8},    {"JARL-AA-", 10, 8},
    {"ARRL-10", 10, 8},     {"NEQP", 10, 8},    {"PA-QSO-PARTY", 10, 8}, {"TARN-ZOB", 10, 8},
    {"NAQP-", 10, 8},       {"CWOPEN", 10, 8},  {"NA-SPRINT-", 12, 9},   {"ARRL-SS-", 14, 10},
};

// The first row whose prefix begins the contest name wins, so a prefix that begins another must
// stand after it. A name that fits no row, the empty one included, gives null, and the callers
// then leave out the checks by column.
const ContestColumns* ColumnsOf(const std::string& contest) {
    for (const ContestColumns& c : kColumns)
        if (contest.rfind(c.prefix, 0) == 0) return &c;
    return nullptr;
}

void CheckQsoLine(const std::vector<std::string>& t, const std::string& contest, int line,
                  std::vector<std::string>& problems) {
    auto bad = [&](const std::string& what) { problems.push_back("line " + std::to_string(line) + ": " + what); };
    const ContestColumns* c = ColumnsOf(contest);
    if (c && static_cast<int>(t.size()) != c->tokens)
        bad(std::to_string(t.size()) + " tokens, " + contest + " has " + std::to_string(c->tokens));
    // The fields below are read by index, so a short line must end here. In a contest with a row
    // in the table it has then been reported twice, once for its count.
    if (t.size() < 7) {
        bad("too few tokens");
        return;
    }
    if (!ValidFrequency(t[0])) bad("frequency \"" + t[0] + "\"");
    if (t[1] != "CW" && t[1] != "PH") bad("mode \"" + t[1] + "\"");
    const std::string& d = t[2];
    // Length and dashes come first, then the digits, then the conversion, so std::stoi sees digits
    // only. 2024-02-30 has the right shape and fails in ValidDate.
    if (d.size() != 10 || d[4] != '-' || d[7] != '-' || !AllDigits(d.substr(0, 4) + d.substr(5, 2) + d.substr(8)) ||
        !ValidDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)), std::stoi(d.substr(8))))
        bad("date \"" + d + "\"");
    if (!ValidHHMM(t[3])) bad("time \"" + t[3] + "\"");
    // The size is tested again because a wrong token count was only reported, not refused. Columns
    // count from 1: for CQ-WW-CW the call is token 8, which is t[7].
    if (c && static_cast<int>(t.size()) >= c->call) {
        const std::string& call = t[c->call - 1];
        const bool letters = std::any_of(call.begin(), call.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
        const bool digit = std::any_of(call.begin(), call.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
        // A letter is required in any case, a digit only from two characters up: "R" passes,
        // "ABCD" and "4000" do not.
        if (!letters || (!digit && call.size() > 1)) bad("worked call \"" + call + "\"");
    }
}

}  // namespace

int WorkedCallToken(const std::string& contest) {
    const ContestColumns* c = ColumnsOf(contest);
    return c ? c->call : 0;
}

CabrilloLog ReadCabrillo(const std::string& text) {
    CabrilloLog log;
    auto& problems = log.problems;
    std::vector<std::pair<int, std::string>> lines;
    std::size_t pos = 0;
    int n = 0;
    // A text that ends in a line feed leaves pos at its size, so no empty line is added after the
    // last one.
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        std::string l = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        ++n;
        // A last line without a line feed gets this message alone, not the CR LF one too.
        if (end == std::string::npos) problems.push_back("line " + std::to_string(n) + ": no line end");
        else if (l.empty() || l.back() != '\r') problems.push_back("line " + std::to_string(n) + ": not ended by CR LF");
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.emplace_back(n, l);
        pos = end == std::string::npos ? text.size() : end + 1;
    }
    if (lines.empty() || lines.front().second.rfind("START-OF-LOG: 3.0", 0) != 0)
        problems.push_back("the first line is not START-OF-LOG: 3.0");
    if (lines.empty() || Trim(lines.back().second) != "END-OF-LOG:") problems.push_back("the last line is not END-OF-LOG:");
    // Tokens wait here with their line numbers until the whole text is read, since the check needs
    // CONTEST, which may stand anywhere.
    std::vector<std::pair<int, std::vector<std::string>>> qsoLines;
    for (const auto& [num, l] : lines) {
        const auto colon = l.find(':');
        // An empty line has no colon either and is reported here.
        if (colon == std::string::npos) {
            problems.push_back("line " + std::to_string(num) + ": no tag");
            continue;
        }
        const std::string tag = l.substr(0, colon);
        const std::string value = Trim(l.substr(colon + 1));
        if (!KnownTag(tag)) problems.push_back("line " + std::to_string(num) + ": unknown tag " + tag);
        // A tag with nothing after the colon is allowed; only a value joined to the colon is
        // reported.
        if (colon + 1 < l.size() && l[colon + 1] != ' ')
            problems.push_back("line " + std::to_string(num) + ": no blank after " + tag + ":");
        if ((tag == "START-OF-LOG" && num != 1) || (tag == "END-OF-LOG" && num != lines.back().first))
            problems.push_back("line " + std::to_string(num) + ": " + tag + " out of place");
        if (tag == "QSO") {
            std::istringstream in(value);
            std::vector<std::string> tokens;
            // Reading by >> splits at runs of white space, so the padding that lines up the
            // columns makes no empty tokens.
            for (std::string t; in >> t;) tokens.push_back(t);
            qsoLines.emplace_back(num, tokens);
            log.qsos.push_back(tokens);
            // QSO lines never enter the tags, so a caller finds them only in qsos.
            continue;
        }
        log.tags[tag].push_back(value);
        // The value is compared in capitals, but the tag must match exactly. An empty value is in
        // none of the lists and is reported.
        if (const auto v = CategoryValues().find(tag); v != CategoryValues().end() && !v->second.count(Upper(value)))
            problems.push_back("line " + std::to_string(num) + ": " + tag + " \"" + value + "\" is not one of its values");
    }
    for (const char* once : {"CALLSIGN", "CONTEST", "CLAIMED-SCORE", "CREATED-BY"}) {
        const auto t = log.tags.find(once);
        if (t == log.tags.end() || t->second.size() != 1) problems.push_back(std::string(once) + " not given once");
    }
    // Digits only: a sign, a decimal point or a thousands comma is refused.
    if (const auto s = log.tags.find("CLAIMED-SCORE"); s != log.tags.end() && !s->second.empty() && !AllDigits(s->second[0]))
        problems.push_back("CLAIMED-SCORE \"" + s->second[0] + "\" is not a number");
    // The count is asked first because operator[] would add an empty CONTEST entry to the tags
    // handed back. Where CONTEST is repeated, the first one decides.
    const std::string contest = log.tags.count("CONTEST") ? log.tags["CONTEST"].front() : "";
    for (const auto& [num, tokens] : qsoLines) CheckQsoLine(tokens, contest, num, problems);
    return log;
}

// --- ADIF 3 ---

namespace {

bool ValidBand(const std::string& b) {
    static const std::set<std::string> bands = {
        "2190m", "630m", "560m", "160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "8m", "6m",
        "5m", "4m", "2m", "1.25m", "70cm", "33cm", "23cm", "13cm", "9cm", "6cm", "3cm", "1.25cm", "6mm", "4mm",
        "2.5mm", "2mm", "1mm", "submm"};
    // Bands are folded to small letters and modes to capitals, as their tables are spelled; a new
    // entry must keep to that case or it is never found.
    return bands.count(Lower(b)) > 0;
}

bool ValidMode(const std::string& m) {
    static const std::set<std::string> modes = {
        "AM", "ARDOP", "ATV", "CHIP", "CLO", "CONTESTI", "CW", "DIGITALVOICE", "DOMINO", "DYNAMIC", "FAX", "FM",
        "FSK441", "FT8", "HELL", "ISCAT", "JT4", "JT6M", "JT9", "JT44", "JT65", "MFSK", "MSK144", "MT63", "OLIVIA",
        "OPERA", "PAC", "PAX", "PKT", "PSK", "PSK2K", "Q15", "QRA64", "ROS", "RTTY", "RTTYM", "SSB", "SSTV", "T10",
        "THOR", "THRB", "TOR", "V4", "VOI", "WINMOR", "WSPR"};
    return modes.count(Upper(m)) > 0;
}

}  // namespace

AdifFile ReadAdif(const std::string& text) {
    AdifFile file;
    auto& problems = file.problems;
    std::size_t pos = 0;
    // A text that opens with "<" has no header and its fields are read from the first byte.
    bool inHeader = !text.empty() && text[0] != '<';
    if (inHeader) {
        // Folding the case changes no length, so the position found in the copy holds for the
        // original text; 5 is the length of "<eoh>".
        const std::size_t eoh = Lower(text).find("<eoh>");
        if (eoh == std::string::npos) {
            problems.push_back("a header without <eoh>");
            return file;
        }
        file.headerText = text.substr(0, eoh);
        pos = eoh + 5;
        inHeader = false;
    }
    AdifRecord rec;
    bool open = false;
    while (true) {
        const std::size_t lt = text.find('<', pos);
        // Only line ends and blanks stand between fields here: other bytes there mean that a length
        // did not count its value.
        const std::string between = text.substr(pos, lt == std::string::npos ? std::string::npos : lt - pos);
        if (between.find_first_not_of(" \t\r\n") != std::string::npos)
            problems.push_back("stray text \"" + between + "\" at byte " + std::to_string(pos));
        if (lt == std::string::npos) break;
        const std::size_t gt = text.find('>', lt);
        if (gt == std::string::npos) {
            problems.push_back("an unclosed field at byte " + std::to_string(lt));
            break;
        }
        const std::string spec = text.substr(lt + 1, gt - lt - 1);
        const std::string lspec = Lower(spec);
        pos = gt + 1;
        // Also reached when the text opened with "<" and holds an <eoh> later, since no header was
        // taken then.
        if (lspec == "eoh") {
            problems.push_back("<eoh> after the header");
            continue;
        }
        if (lspec == "eor") {
            if (!open) problems.push_back("an empty record at byte " + std::to_string(lt));
            // An empty record is kept too, so record numbers and the count follow the <eor> marks;
            // it then fails the checks of its fields below.
            file.records.push_back(rec);
            rec = {};
            open = false;
            continue;
        }
        const std::size_t c1 = spec.find(':');
        if (c1 == std::string::npos) {
            problems.push_back("field <" + spec + "> has no length");
            // Reading goes on just behind the ">", so a value after such a field shows up as stray
            // text in the next round.
            continue;
        }
        const std::size_t c2 = spec.find(':', c1 + 1);
        // A second colon starts a type, as in <freq:6:N>: the length is what lies between the
        // colons, "6", and the type is not checked.
        const std::string len = spec.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
        if (!AllDigits(len)) {
            problems.push_back("field <" + spec + "> has no length");
            continue;
        }
        const std::size_t n = std::stoul(len);
        // substr would quietly shorten the value, so the overrun is reported and reading ends, as
        // no later field can be located.
        if (pos + n > text.size()) {
            problems.push_back("field <" + spec + "> runs past the end");
            break;
        }
        // <call:4>W1AW takes four bytes and leaves pos behind them. With <call:3> the value would
        // be W1A, and the W would be reported as stray text.
        const std::string value = text.substr(pos, n);
        pos += n;
        // Both brackets are required, so a value with a lone "<" passes, while a length so great
        // that it swallows <band:3> is caught.
        if (value.find('<') != std::string::npos && value.find('>') != std::string::npos)
            problems.push_back("field <" + spec + "> takes in another field: \"" + value + "\"");
        // Names are stored in small letters, the spelling the lookups below use. A field repeated
        // within a record keeps its last value.
        rec.fields[Lower(spec.substr(0, c1))] = value;
        open = true;
    }
    // Such a record was never added to the list, so this is the only complaint about its missing
    // end, and its fields are not checked.
    if (open) problems.push_back("the last record has no <eor>");
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        const auto& f = file.records[i].fields;
        auto bad = [&](const std::string& what) { problems.push_back("record " + std::to_string(i + 1) + ": " + what); };
        // A missing field reads as empty text, so it fails the same check as a malformed one.
        auto get = [&](const char* k) { const auto it = f.find(k); return it == f.end() ? std::string() : it->second; };
        const std::string d = get("qso_date"), t = get("time_on");
        if (d.size() != 8 || !AllDigits(d) || !ValidDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6))))
            bad("qso_date \"" + d + "\"");
        // Four or six digits are taken. ValidHHMM judges the first four and the rest are seconds:
        // 235959 passes, 235960 does not.
        if (!((t.size() == 4 && ValidHHMM(t)) || (t.size() == 6 && ValidHHMM(t.substr(0, 4)) && AllDigits(t) && std::stoi(t.substr(4)) < 60)))
            bad("time_on \"" + t + "\"");
        if (!ValidBand(get("band"))) bad("band \"" + get("band") + "\"");
        if (!ValidMode(get("mode"))) bad("mode \"" + get("mode") + "\"");
        if (get("call").empty()) bad("no call");
    }
    return file;
}

}  // namespace zob::check
