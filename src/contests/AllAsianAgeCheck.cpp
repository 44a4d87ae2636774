#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"

namespace zob {

void AllAsianAgeCheck(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimBlanks(ctx.view.FieldText(EntryField::Exchange));
    double age = NumericValue(exchange);
    if (exchange.empty() || age < 0 || age > 99)
        RefuseExchange(ctx, "Enter two-digit age between 00 and 99.", 0, ExchangeFieldLength(ctx),
                       "Must Enter Received Age");
}

}  // namespace zob
