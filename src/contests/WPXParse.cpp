#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"
#include "contests/CallRule.h"

namespace zob {

void WPXParse(EntryContext& ctx, std::string& WPXCallsign, std::string& WPXNr) {
    ctx.st.entry.ExchangeError = false;
    std::string call = TrimBlanks(ctx.view.FieldText(EntryField::Call));
    std::string exchange = TrimBlanks(ctx.view.FieldText(EntryField::Exchange));

    if (!exchange.empty()) {
        double nr = NumericValue(exchange);
        if (nr < 1 || nr > 9999) {
            ctx.st.entry.ExchangeError = true;
            return;
        }
        WPXCallsign = call;
        WPXNr = exchange;
        return;
    }

    // No exchange: the serial is expected at the end of the call, with at least three characters of
    // call in front of it; after a portable's area it is what follows the area ("DL2XYZ/414": 14). These
    // refusals leave WPXNr as passed in, so the exchange field is selected.
    const bool portable = call.find('/') != std::string::npos;
    const std::size_t afterArea = portable ? DigitsAfterCall(UpperCase(call)) : 0;
    if (call.size() < 4 || !IsDigit(call.back()) || (portable && afterArea == 0)) {
        ctx.st.entry.ExchangeError = true;
        return;
    }
    std::size_t runStart = call.size() - afterArea;
    if (!portable)
        while (runStart > 0 && IsDigit(call[runStart - 1])) --runStart;
    if (runStart < 3) {
        ctx.st.entry.ExchangeError = true;
        return;
    }
    std::string run = call.substr(runStart);
    double nr = NumericValue(run);
    if (nr < 1 || nr > 9999) {
        // The commit selects this many characters at the end of the call field.
        WPXNr = std::to_string(run.size());
        ctx.st.entry.ExchangeError = true;
        return;
    }
    WPXNr = run;
    WPXCallsign = call.substr(0, runStart);
}

}  // namespace zob
