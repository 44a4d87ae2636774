/*
 * Builds the text columns of a log listing line. A contest starts the line with a prefix and ends
 * it with Tail, and for a new multiplier it must call NewMult before Tail, which prints the N set
 * there.
 */
#include "contests/ListingRules.h"

#include "base/ExchangeText.h"

namespace zob {

std::string ListingQSO::Prefix() const {
    return date + " " + band + " " + mode + " " + freq + " " + radio + "  " + time + brk;
}

std::string ListingQSO::BandFirstPrefix() const {
    return band + " " + mode + " " + date + " " + freq + " " + radio + "  " + time + brk;
}

void ListingQSO::NewMult() {
    ++running;
    N = ListCount(running);
}

// The spacer shrinks for a three-digit N, so the points stay in column: "07" plus two blanks,
// "105" plus one.
std::string ListingQSO::Tail() const { return N + (N.size() == 3 ? " " : "  ") + Points(); }

std::string ListNr(long long x) { return PadLeft(std::to_string(x), 4); }
std::string ListNr(const std::string& t) { return PadLeft(t, 4); }
std::string R5(const std::string& t) { return PadLeft(t, 5); }
std::string L5(const std::string& t) { return PadRight(t, 5); }
std::string L6(const std::string& t) { return PadRight(t, 6); }

std::string ListCount(long long n) {
    const std::string t = std::to_string(n);
    return t.size() == 1 ? "0" + t : t;
}

}  // namespace zob
