#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"

namespace zob {

void ParseSprintExchange(EntryContext& ctx) {
    std::optional<NumberFirstExchange> split = SplitNumberFirstExchange(ctx);
    if (!split) return;
    const std::string& text = split->text;
    const std::size_t L = text.size(), nrLen = split->nrLength;
    const int L0 = split->typedLength;
    std::string rest = TrimLeadingBlanks(std::string_view(text).substr(nrLen));
    // Blanks left between dropped characters do not make up a name and multiplier: taken as complete,
    // the empty multiplier would be looked up, and count, as a multiplier.
    if (nrLen + 3 > L || rest.empty()) {
        RefuseExchange(ctx, "Incomplete Exchange", L0, 0);
        return;
    }
    std::string name, mult;
    std::size_t blank = rest.find(' ');
    if (blank != std::string::npos && blank + 1 < rest.size()) {
        name = rest.substr(0, blank);
        mult = TrimLeadingBlanks(std::string_view(rest).substr(blank + 1));
    } else {
        // "BOBMA": the last two characters are the multiplier.
        std::size_t split = rest.size() >= 2 ? rest.size() - 2 : 0;
        name = rest.substr(0, split);
        mult = rest.substr(split);
    }
    // "9 JOE NC JOE NC": words past the multiplier would be logged as a multiplier with a blank
    // inside, cut to "NC JO".
    if (mult.find(' ') != std::string::npos) {
        const int len = static_cast<int>(mult.size());
        RefuseExchange(ctx, "Exchange Error", L0 - len, len);
        return;
    }
    ctx.st.entry.RcvSprintName = Left(name, 10);
    ctx.st.entry.RcvSprintMult = Left(mult, 5);
    ctx.st.entry.RcvSprintNr = ToInt16(NumericValue(text.substr(0, nrLen)));
}

}  // namespace zob
