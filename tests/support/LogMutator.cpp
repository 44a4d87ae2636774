/*
 * Generates a well-formed log from random choices, then damages its bytes up to five times. Every
 * choice draws on the one generator seeded in the constructor, so each log depends on the draws
 * before it, and adding or removing a draw changes all that follows.
 */
#include "support/LogMutator.h"

#include <vector>

#include "support/LogBytes.h"

namespace zob::test {

std::string LogMutator::Next() {
    static const char* ids[] = {"ARLCW", "ZOBIN", "ZOB  ", "WW CW", "SP CW", "SS9CW", "SS CW", "WPXCW",
                                "AA SB", "PAQOS", "NA CW", "TEN  ", "NEQIN", "GEN  ", "CWOCW", "XX CW"};
    static const char* mults[] = {"K", "OE", " 12", " 5", "A73CT", "A7311", "DL1", "MA", "", "ZZZZZ", " 67", "4U1V"};
    // Portable forms whose place is a prefix as written ("VK", "OH", "M"), not its WPX prefix.
    static const char* calls[] = {"K1ABC",   "OE1XYZ",    "VOID",   "DL/K1ABC",  "K1ABC/P", "JA1A",      "",
                                  "W1AW",    "VK/K1ABC",  "M/G4AB", "OH/DL1ABC", "6/K1ABC", "VK9X/W1AB"};
    // Each length comes up about a third of the time.
    const int length = Pick(3) == 0 ? 26 : Pick(2) ? 36 : 60;
    std::vector<RawQso> qsos(static_cast<std::size_t>(Pick(40)));
    for (RawQso& q : qsos) {
        q.call = calls[Pick(13)];
        // Runs from -2 to 27, so negative indexes occur too.
        q.bandMode = static_cast<Int16>(Pick(30) - 2);
        q.mult = mults[Pick(12)];
        // The last two of the twelve characters are ':' and ';', which are not digits.
        q.points = std::string(1, static_cast<char>('0' + Pick(12)));
        q.hisNr = static_cast<Int16>(Pick(50) - 5);
        q.time = static_cast<Int16>(Pick(2400));
        q.date = static_cast<Int16>(Pick(3));
    }
    // 60-byte records always get FormatFlag 1; shorter ones get 0, 1 or 2, so flag and length may
    // disagree.
    std::string bytes = LogFileBytes(HeaderBytes(length == 60 ? 1 : static_cast<Int16>(Pick(3)), ids[Pick(16)],
                                                 static_cast<char>("0123456789 x"[Pick(12)]), Pick(25) == 0 ? 1 : 0),
                                     qsos, length);
    // Zero rounds leave the log whole. A cut can empty it, and the loop must then stop because
    // Pick(0) would divide by zero.
    for (int k = Pick(6); k > 0 && !bytes.empty(); --k) {
        switch (Pick(4)) {
            case 0:  // a byte of anything anywhere
                bytes[static_cast<std::size_t>(Pick(static_cast<int>(bytes.size())))] = static_cast<char>(rng_());
                break;
            case 1:  // cut short
                bytes.resize(static_cast<std::size_t>(Pick(static_cast<int>(bytes.size()) + 1)));
                break;
            case 2:  // garbage appended
                for (int n = Pick(90); n > 0; --n) bytes.push_back(static_cast<char>(rng_()));
                break;
            default:  // an extreme integer in a record's band-mode, zone or time
                if (bytes.size() > 30) {
                    // Any offset may be hit, even across two fields; the - 2 keeps at + 1 inside
                    // the log.
                    const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(bytes.size()) - 2));
                    bytes[at] = static_cast<char>(Pick(2) ? 0xFF : 0x80);
                    // The high byte decides the sign: FF 7F reads as 32767, 80 80 as -32640.
                    bytes[at + 1] = static_cast<char>(Pick(2) ? 0x7F : 0x80);
                }
        }
    }
    return bytes;
}

}  // namespace zob::test
