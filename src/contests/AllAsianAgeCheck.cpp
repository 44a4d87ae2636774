#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"

namespace zob {

void AllAsianAgeCheck(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimBlanks(ctx.view.FieldText(EntryField::Exchange));
    double age = NumericValue(exchange);
    // An age is digits only: "4O" (the letter O for a zero) would be read as 4.
    const bool digitsOnly = KeepOnly(exchange, IsDigit).size() == exchange.size();
    if (exchange.empty() || !digitsOnly || age < 0 || age > 99)
        RefuseExchange(ctx, "Enter two-digit age between 00 and 99.", 0, ExchangeFieldLength(ctx),
                       "Must Enter Received Age");
}

}  // namespace zob
