#include "core/NumericValue.h"
#include "entry/ExchangeParsers.h"
#include "entry/ExchangeText.h"

namespace zob {

void CWOParse(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimmedUpperExchange(ctx);
    const int L0 = static_cast<int>(exchange.size());
    std::string text = KeepOnly(exchange, [](char c) { return IsLetter(c) || IsDigit(c) || c == ' '; });
    const std::size_t L = text.size();

    // The number: blanks and digits among the first four characters, up to the first letter.
    std::size_t nrLen = 0;
    while (nrLen < 4 && nrLen < L && !IsLetter(text[nrLen])) ++nrLen;
    if (nrLen == 0) {
        RefuseExchange(ctx, "Exchange must begin with a number", 0, 1);
        return;
    }
    if (nrLen + 1 > L) {
        RefuseExchange(ctx, "Incomplete Exchange", L0, 0);
        return;
    }
    std::string rest = TrimLeadingBlanks(std::string_view(text).substr(nrLen));
    // "BOB SMITH": the name is the word after the first blank.
    std::size_t blank = rest.find(' ');
    std::string name = blank != std::string::npos && blank + 1 < rest.size()
                           ? TrimLeadingBlanks(std::string_view(rest).substr(blank + 1))
                           : rest;
    ctx.st.entry.RcvCWOName = Left(name, 10);
    ctx.st.entry.RcvCWONr = ToInt16(NumericValue(text.substr(0, nrLen)));
}

}  // namespace zob
