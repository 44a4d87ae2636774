/*
 * Splits a NAQP exchange into a name and a multiplier, refusing anything but two words before it
 * stores either.
 */
#include <algorithm>

#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"

namespace zob {

void ParseNAQPExchange(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimmedUpperExchange(ctx);
    if (exchange.empty()) {
        RefuseExchange(ctx, "No Exchange", 0, 0);
        return;
    }
    std::size_t blank = exchange.find(' ');
    if (blank == std::string::npos) {
        RefuseExchange(ctx, "Incomplete Exchange", 0, 0);
        return;
    }
    // The exchange is already trimmed, so text must follow the blank and the rest cannot be empty.
    std::string rest = TrimLeadingBlanks(std::string_view(exchange).substr(blank));
    if (rest.find(' ') != std::string::npos) {  // three words
        RefuseExchange(ctx, "Exchange Error", 0, 0);
        return;
    }
    // Names are cut to ten characters.
    ctx.st.entry.RcvNAQPName = Left(exchange, std::min<std::size_t>(blank, 10));
    ctx.st.entry.RcvNAQPMult = TrimBlanks(rest);
}

}  // namespace zob
