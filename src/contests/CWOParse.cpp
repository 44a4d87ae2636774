/*
 * Splits a received exchange into the number in front and a name, and stores both in the entry. An
 * exchange that is refused leaves both fields as they were.
 */
#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"

namespace zob {

void CWOParse(EntryContext& ctx) {
    std::optional<NumberFirstExchange> split = SplitNumberFirstExchange(ctx);
    if (!split) return;
    const std::string& text = split->text;
    const std::size_t L = text.size(), nrLen = split->nrLength;
    const int L0 = split->typedLength;
    // With "12", nrLen and L are both 2 and 3 > 2 refuses it: something must follow the number.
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
