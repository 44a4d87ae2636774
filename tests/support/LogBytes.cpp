/*
 * Builds log images in memory from little-endian 16-bit integers and blank-padded text.
 * LogFileBytes takes a finished header, usually from HeaderBytes, and appends one QsoBytes record
 * per QSO. A separate loader fills a ProgramState from two data files and throws if either fails
 * to parse.
 */
#include "support/LogBytes.h"

#include <stdexcept>

#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "support/TestSupport.h"

namespace zob::test {

namespace {

void PutInt(std::string& out, Int16 v) {
    // Unsigned first, so a negative value shifts in zeros; 0x4C21 goes out as 21 4C.
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
}

void PutText(std::string& out, const std::string& text, std::size_t width) {
    // Longer text is cut at the width, so later fields keep their offsets.
    for (std::size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? text[i] : ' ');
}

}  // namespace

std::string HeaderBytes(Int16 formatFlag, const std::string& contestID, char digit, Int16 dosMarker) {
    std::string out;
    PutInt(out, 0);
    PutInt(out, 0);
    PutInt(out, formatFlag);
    PutText(out, "", 10);
    PutInt(out, dosMarker);
    PutInt(out, 0);
    PutText(out, contestID, 5);
    out.push_back(digit);
    return out;
}

// The common fields take 26 bytes, the name makes 36, and the last three texts (10 + 2 + 12) make
// 60.
std::string QsoBytes(const RawQso& q, int length) {
    std::string out;
    PutInt(out, q.date);
    PutInt(out, q.time);
    PutInt(out, q.bandMode);
    PutText(out, q.call, 10);
    PutInt(out, q.myNr);
    PutInt(out, q.hisNr);
    PutText(out, q.mult, 5);
    PutText(out, q.points, 1);
    if (length >= 36) PutText(out, q.name, 10);
    if (length >= 60) {
        PutText(out, q.freq, 10);
        PutText(out, q.radio, 2);
        PutText(out, "", 12);
    }
    return out;
}

std::string LogFileBytes(const std::string& header, const std::vector<RawQso>& qsos, int length) {
    std::string out = header;
    // Without QSOs the header stays unpadded, 26 bytes from HeaderBytes whatever the length.
    if (qsos.empty()) return out;
    out.resize(static_cast<std::size_t>(length), '\0');
    for (const RawQso& q : qsos) out += QsoBytes(q, length);
    return out;
}

void LoadReferenceTables(ProgramState& s) {
    if (!ParseDataText(s, ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat")))
        throw std::runtime_error("the delivered start-up data file does not parse");
    if (!ParseCountryText(s, ReadFileBytes(FixturePath("refdata/small_cty.dat"))))
        throw std::runtime_error("small_cty.dat does not parse");
}

}  // namespace zob::test
