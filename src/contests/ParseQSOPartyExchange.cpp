#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"

namespace zob {

namespace {

template <typename Table>
bool InTable(const Table& t, int columns, const std::string& mult) {
    for (int row = Table::RowLow; row <= Table::RowHigh; ++row)
        for (int col = 1; col <= columns; ++col)
            if (t(row, col) == mult) return true;
    return false;
}

bool MultiplierValid(const EntryContext& ctx, const std::string& mult) {
    const auto& ref = ctx.st.ref;
    switch (ctx.st.contest.ContestType) {
        case ZOB:
            // A station inside the home state may receive anything, nothing included.
            if (ctx.st.contest.InState) return true;
            return !mult.empty() && InTable(ref.ZOBMults, 3, mult);
        case PAQP:
            return !mult.empty() && InTable(ref.PAQPMults, 3, mult);
        case NEQP:
            return !mult.empty() && InTable(ref.NEQPMults, 2, mult);
        default:
            return false;
    }
}

}  // namespace

void ParseQSOPartyExchange(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimmedUpperExchange(ctx);
    const int L0 = static_cast<int>(exchange.size());
    ctx.st.entry.TrailingSlashFlag = !exchange.empty() && exchange.back() == '/';
    std::string text = KeepOnly(exchange, [](char c) { return IsLetter(c) || IsDigit(c) || c == ' '; });
    const bool newEngland = ctx.st.contest.ContestType == NEQP;

    std::size_t nrLen = 0;
    if (!newEngland) {
        // The number: the digits among the first four characters, up to a letter or blank.
        while (nrLen < 4 && nrLen < text.size() && IsDigit(text[nrLen])) ++nrLen;
        if (nrLen == 0) {
            RefuseExchange(ctx, "Exchange must begin with a number", 0, 0);
            return;
        }
    }
    // New England has no number and keeps the whole text; the others cut it to five characters.
    std::string mult = newEngland ? text : Left(TrimBlanks(std::string_view(text).substr(nrLen)), 5);
    if (!MultiplierValid(ctx, mult)) {
        int len = static_cast<int>(mult.size());
        RefuseExchange(ctx, "Multiplier is Invalid.", L0 - len, len);
        return;
    }
    // A blank inside what follows the number is two words, never one multiplier: cut to five
    // characters, "CORVX EXTRA" would pass as CORVX, and "AB CD" from a station inside the home state
    // would be taken as it stands.
    if (const std::string typed = TrimBlanks(std::string_view(text).substr(nrLen));
        typed.find(' ') != std::string::npos) {
        const int len = static_cast<int>(typed.size());
        RefuseExchange(ctx, "Multiplier is Invalid.", L0 - len, len);
        return;
    }
    ctx.st.entry.RcvQPNr = ToInt16(NumericValue(text.substr(0, nrLen)));
    ctx.st.entry.RcvQPMult = mult;
}

}  // namespace zob
