/*
 * Turns collected QSOs into tagged ADIF text, one record for each QSO that the two omit filters
 * let through. PostAdifFile hands WriteQSOFile a function that calls AdifBytes, which tests a call
 * first and then builds its record from Field calls. Texts from the log or the path go through
 * AdifString before Field counts them, so the count matches the bytes written.
 */
#include "postcontest/AdifFile.h"

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "refdata/CountryLookup.h"
#include "refdata/WPXPrefix.h"

namespace zob {

namespace {

// Indexed by slot, which does not follow wavelength: slot 6 is 160m, 7 is 6m and 9 is 12m. Entry 0
// is empty, as the slots count from 1.
constexpr const char* kAdifBandNames[PostSlotCount + 1] = {"",    "10m", "15m", "20m", "40m", "80m",
                                                           "160m", "6m", "2m",  "12m", "17m", "30m"};

// Appends "<name:n>value", n the count of bytes that follow.
void Field(std::string& out, const char* name, std::string_view value) {
    // The count is taken here, so the value must already be in its final form: "20m" is announced
    // with 3.
    out += '<';
    out += name;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
}

// JA..JS go, except JD (Ogasawara and Minami-Torishima).
bool IsJACall(const std::string& call) {
    // Both bounds belong to the range: JS6ABC matches, JT1ABC does not. A call shorter than two
    // characters falls outside it.
    const std::string two = call.substr(0, 2);
    return two != "JD" && two >= "JA" && two <= "JS";
}

// A String field holds printable ASCII only, and a "<" would be read as the start of a tag in the
// header: any other byte (a file name in UTF-8, a control character) becomes "_".
std::string AdifString(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || c == '<') c = '_';
    }
    return out;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return AdifString(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

bool IsUSCall(std::string_view prefix) {
    const std::size_t n = prefix.size();
    if (n < 2) return false;
    const char c1 = prefix[0];
    const bool knw = c1 == 'K' || c1 == 'N' || c1 == 'W';
    if (n == 2) return knw;
    const std::string c12(prefix.substr(0, 2));
    if ((c12 >= "AA" && c12 <= "AG") || (c12 >= "AI" && c12 <= "AK")) return true;
    // KH6 and KL7 begin with K and would pass the letter test below, so these pairs are ruled out
    // before it.
    for (const char* other : {"KP", "NP", "WP", "AL", "KL", "NL", "WL", "AH", "KH", "NH", "WH"})
        if (c12 == other) return false;
    return knw;
}

bool WorksFromUSA(ProgramState& s, std::string_view call) {
    const Int16 c = CountryOfCall(s, call, CountryAliases::All);
    if (c > 0) return c == s.ref.CountryIndexK;
    return IsUSCall(GetWPXPrefix(s.ref, call));
}

std::string AdifBytes(ProgramState& s, const PostQSOList& list, bool omitW, bool omitJA) {
    const std::string fileName = FileNameOf(s.log.LogFilePath);
    const bool generic = RunningContest(s).PostGeneralFiles();
    std::string out = "ADIF Export from " + fileName + " <eoh>\r\n";
    out.reserve(out.size() + list.qsos.size() * (120 + fileName.size()));
    for (const PostQSO& q : list.qsos) {
        const std::string call = q.e.Call.Trimmed();
        // Both filters stand before the first Field, so an omitted QSO leaves no part of a record
        // behind.
        if (omitJA && IsJACall(call)) continue;
        if (omitW && WorksFromUSA(s, call)) continue;
        const char* rst = q.cw ? "599" : "59";
        Field(out, "qso_date", DateText(q.date, false));
        Field(out, "time_on", ZeroPadded(q.e.QSOTime, 4));
        Field(out, "band", kAdifBandNames[q.slot]);
        Field(out, "mode", q.cw ? "CW" : "SSB");
        Field(out, "call", AdifString(call));
        Field(out, "rst_sent", rst);
        Field(out, "rst_rcvd", rst);
        // Name and multiplier are joined with no blank between them, and only the joined text is
        // trimmed.
        Field(out, "notes", generic ? AdifString(TrimBlanks(q.e.Name.Str() + q.e.Mult.Str())) : fileName);
        out += "<eor>\r\n";
    }
    return out;
}

void PostAdifFile(PostRun& run) {
    WriteQSOFile(run, ".adi", "ADIF File", [&run](const PostQSOList& list) { return AdifBytes(run.s, list, run.omitW, run.omitJA); });
}

}  // namespace zob
