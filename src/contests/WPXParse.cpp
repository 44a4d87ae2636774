#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"
#include "contests/CallRule.h"
#include "contests/Contest.h"

namespace zob {

std::size_t WPXSerialDigits(std::string_view call, std::size_t afterCall) {
    if (call.size() < 4 || !IsDigit(call.back())) return 0;
    // After a portable's area the serial is what follows the area ("DL2XYZ/414": 14).
    if (call.find('/') != std::string_view::npos) return afterCall;
    // Else the digits at the end, with at least three characters of call in front of them, a digit
    // among them as in any call ("ABC14" is no call ABC with serial 14).
    std::size_t runStart = call.size();
    while (runStart > 0 && IsDigit(call[runStart - 1])) --runStart;
    return runStart < 3 || !HasDigit(call.substr(0, runStart)) ? 0 : call.size() - runStart;
}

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

    // No exchange: the serial is expected at the end of the call. These refusals leave WPXNr as passed
    // in, so the exchange field is selected.
    const std::size_t digits = NumberDigitsAfterCall(call, RunningContest(ctx.st), ctx.st.ref);
    if (digits == 0) {
        ctx.st.entry.ExchangeError = true;
        return;
    }
    const std::size_t runStart = call.size() - digits;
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
