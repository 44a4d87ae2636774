/*
 * Builds the sent and received exchange columns of a Cabrillo QSO line for each contest. A table
 * holds one row per contest with pointers to two formatters; CabrilloRowFor picks the row by
 * contest code, and the formatters then run on a CabrilloQSO. The sent side reads the operator's
 * settings and the entry's own serial, the received side the log entry. Where a multiplier may be
 * stored as a table row number, the received side turns it back into text through the reference
 * tables. All of this only reads the state it is given.
 */
#include "contests/CabrilloRows.h"

#include <iterator>

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/SSSections.h"

namespace zob {

namespace {

// L(s, n) and R(s, n): padded to n columns; a longer value is written whole.
std::string L(std::string_view s, std::size_t n) { return PadRight(s, n); }
std::string R(std::string_view s, std::size_t n) { return PadLeft(s, n); }
std::string Nr4(Int16 n) { return PadLeft(std::to_string(n), 4); }
// The number a stored multiplier text reads as (a table row).
int TableValue(const FixedText<5>& mult) { return ToInt16(NumericValue(mult.Str())); }
std::string Mult(const CabrilloQSO& q) { return q.e.Mult.Trimmed(); }
const SettingsData& Set(const CabrilloQSO& q) { return q.s.settings; }

std::string ArrlSent(const CabrilloQSO& q) { return q.rst + L(Set(q).ExchangeARRLMult, 6); }

// The flag is post-contest state, not part of the entry: it decides whether the number or the
// multiplier fills the five columns.
std::string ArrlDxReceived(const CabrilloQSO& q) {
    return q.rst + R(q.p.ARRLDXSideWVE ? std::to_string(q.e.HisNr) : Mult(q), 5);
}

// L pads but never cuts, so Left limits the text first; a longer setting would push the columns
// behind it to the right.
std::string ZobSent(const CabrilloQSO& q) { return Nr4(q.e.MyNr) + " " + L(Left(Set(q).ExchangeZOBMult, 10), 10); }
std::string ZobReceived(const CabrilloQSO& q) {
    const int v = TableValue(q.e.Mult);
    // Only a text without letters that reads as 1 to 58 is taken as a table row; anything else is
    // written as stored.
    const bool row = HasNoLetters(q.e.Mult.RTrimmed()) && v >= 1 && v <= 58;
    return Nr4(q.e.HisNr) + " " + L(row ? q.s.ref.ZOBMults(v, 1) : Mult(q), 10);
}

std::string CqwwSent(const CabrilloQSO& q) { return q.rst + L(Set(q).ExchangeCQWWMult, 6); }
// Shared by the CQWW, WPX and AllAsian rows: what they receive is a plain number in HisNr, so no
// table is needed.
std::string RstAndHisNr(const CabrilloQSO& q) { return q.rst + Nr4(q.e.HisNr); }

std::string SprintSent(const CabrilloQSO& q) {
    return Nr4(q.e.MyNr) + " " + L(Set(q).ExchangeSprintName, 10) + " " + L(Left(Set(q).ExchangeSprintMult, 3), 3);
}
std::string SprintReceived(const CabrilloQSO& q) {
    const int v = TableValue(q.e.Mult);
    // 11 is left out of the range, so a stored "11" is written as it stands instead of being
    // looked up.
    const bool row = v >= 1 && v <= 72 && v != 11;
    return Nr4(q.e.HisNr) + " " + q.e.Name.Str() + " " + L(row ? q.s.ref.SprintMults(v, 1) : Mult(q), 6);
}

// Brings a two-letter section to three columns: "CT" becomes "CT ".
std::string TwoColumnSection(std::string s) {
    if (s.size() == 2) s += ' ';
    return s;
}
std::string SsSent(const CabrilloQSO& q) {
    return Nr4(q.e.MyNr) + " " + Set(q).ExchangeSSPrec + " " + Set(q).ExchangeSSCheck + " " +
           TwoColumnSection(Set(q).ExchangeSSSection);
}
// Mult packs three values into five characters: "A72CT" gives "A", "72" and the short key "CT",
// which is looked up for the section to write.
std::string SsReceived(const CabrilloQSO& q) {
    const std::string m = q.e.Mult.Str();
    const std::string key = m.substr(3, 2);
    const std::string section = SSSectionOfShortForm(q.s.ref, key);
    return Nr4(q.e.HisNr) + " " + m.substr(0, 1) + " " + m.substr(1, 2) + " " + TwoColumnSection(section);
}

std::string WpxSent(const CabrilloQSO& q) { return q.rst + Nr4(q.e.MyNr); }
std::string AaSent(const CabrilloQSO& q) { return q.rst + L(Set(q).ExchangeAAMult, 2); }

std::string PaqpSent(const CabrilloQSO& q) { return Nr4(q.e.MyNr) + " " + L(Left(Set(q).ExchangePAQPMult, 10), 10); }
std::string PaqpReceived(const CabrilloQSO& q) {
    const int v = TableValue(q.e.Mult);
    return Nr4(q.e.HisNr) + " " + L(v >= 1 && v <= 67 ? q.s.ref.PAQPMults(v, 1) : Mult(q), 10);
}

std::string NaqpSent(const CabrilloQSO& q) {
    return L(Set(q).ExchangeNAQPName, 10) + " " + L(Left(Set(q).ExchangeNAQPMult, 3), 3);
}
std::string NaqpReceived(const CabrilloQSO& q) {
    const int v = TableValue(q.e.Mult);
    // This lookup takes index 0 where the others here take 1. Text that is no row number is cut to
    // three characters.
    return q.e.Name.Str() + " " + L(v >= 1 && v <= 72 ? q.s.ref.NAQPMults(v, 0) : Left(Mult(q), 3), 3);
}

// A HisNr of 0 means that no number was received, so the multiplier takes its place.
std::string Arrl10Received(const CabrilloQSO& q) {
    return q.rst + R(q.e.HisNr == 0 ? Mult(q) : std::to_string(q.e.HisNr), 5);
}

// Cut to five but padded to six, so a blank always ends the column.
std::string NeqpSent(const CabrilloQSO& q) { return q.rst + L(Left(Set(q).ExchangeNEQPMult, 5), 6); }
std::string NeqpReceived(const CabrilloQSO& q) {
    const int v = TableValue(q.e.Mult);
    return q.rst + L(v >= 1 && v <= 67 ? q.s.ref.NEQPMults(v, 1) : Mult(q), 10);
}

// The generic exchange with its first "#" replaced by the serial sent.
std::string GenericSent(const CabrilloQSO& q) {
    std::string g = Set(q).ExchangeGeneric;
    // With serial 7, "A#B" becomes "A    7 B": four columns for the number and a blank on each
    // side. A second "#" stays as typed.
    if (const std::size_t at = g.find('#'); at != std::string::npos)
        g = g.substr(0, at) + " " + Nr4(q.e.MyNr) + " " + g.substr(at + 1);
    return q.rst + g + "   ";
}
// The two fields are joined before trimming, so blanks between them stay and only the outer ones
// go.
std::string GenericReceived(const CabrilloQSO& q) { return q.rst + TrimBlanks(q.e.Name.Str() + q.e.Mult.Str()); }

std::string CwoSent(const CabrilloQSO& q) { return Nr4(q.e.MyNr) + "  " + L(Set(q).ExchangeCWOName, 10); }
std::string CwoReceived(const CabrilloQSO& q) { return Nr4(q.e.HisNr) + "  " + q.e.Name.Str(); }

// Indexed by ContestType - 1.
constexpr CabrilloRow kRows[] = {
    {ARRLDX, "ARRL-DX-", true, true, false, true, false, ArrlSent, ArrlDxReceived},
    {ZOB, "TARN-ZOB", false, false, true, false, false, ZobSent, ZobReceived},
    {CQWW, "CQ-WW-", true, false, false, true, false, CqwwSent, RstAndHisNr},
    {Sprint, "NA-SPRINT-", true, false, false, false, false, SprintSent, SprintReceived},
    {Sweepstakes, "ARRL-SS-", true, true, false, false, false, SsSent, SsReceived},
    {WPX, "CQ-WPX-", true, false, false, true, false, WpxSent, RstAndHisNr},
    {AllAsian, "JARL-AA-", true, false, false, false, false, AaSent, RstAndHisNr},
    {PAQP, "PA-QSO-PARTY", false, false, true, false, false, PaqpSent, PaqpReceived},
    {NAQP, "NAQP-", true, false, false, false, false, NaqpSent, NaqpReceived},
    {ARRL10, "ARRL-10", false, true, true, false, true, ArrlSent, Arrl10Received},
    {NEQP, "NEQP", false, false, true, false, true, NeqpSent, NeqpReceived},
    {GenericLog, "GENERIC", false, false, true, false, true, GenericSent, GenericReceived},
    {CWOpen, "CWOPEN", false, false, false, false, false, CwoSent, CwoReceived},
};

}  // namespace

const CabrilloRow& CabrilloRowFor(Int16 contestType) {
    // The row is found by position alone and its contest field is not compared, so the order of
    // kRows must follow the contest codes: code 1 reads kRows[0]. Zero, negative and too large
    // codes get the generic row.
    if (contestType >= 1 && contestType <= static_cast<Int16>(std::size(kRows))) return kRows[contestType - 1];
    return kRows[GenericLog - 1];
}

}  // namespace zob
