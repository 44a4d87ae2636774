#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"

namespace zob {

namespace {

bool AllOf(const std::string& s, bool (*pred)(char)) {
    for (char c : s)
        if (!pred(c)) return false;
    return true;
}

bool IsLetterOrDigit(char c) {
    return IsLetter(c) || IsDigit(c);
}

void CheckPower(EntryContext& ctx, const std::string& text) {
    if (text == "KW" || text == "K" || text == "0") {
        ctx.view.SetFieldText(EntryField::Exchange, "1000");
        return;
    }
    if (!AllOf(text, [](char c) { return IsDigit(c); })) {
        RefuseExchange(ctx, "Enter a power between 1 and 1500.", 0, ExchangeFieldLength(ctx));
        return;
    }
    // Only the first four digits are judged: 15000 reads as 1500. The whole number must still fit
    // the record: 100100 would be stored as another power.
    double power = NumericValue(Left(text, 4));
    if (power < 1 || power > 1500 || !RecordHoldsNumber(text))
        RefuseExchange(ctx, "Power must be between 1 and 1500.", 0, ExchangeFieldLength(ctx));
}

void CheckStateOrProvince(EntryContext& ctx, const std::string& text) {
    if (!AllOf(text, [](char c) { return IsLetter(c); })) {
        RefuseExchange(ctx, "Enter a valid State or Province abbreviation.", 0, ExchangeFieldLength(ctx));
        return;
    }
    const auto& mults = ctx.st.ref.ARRLMults;
    // Nothing left after the filter is no abbreviation, even where the table has unused rows.
    if (!text.empty())
        for (int row = 1; row <= 63; ++row)
            if (mults(row, 0) == text) return;
    RefuseExchange(ctx, "W/VE Multiplier is Invalid.  Use only the abbreviations in the Multiplier table.", 0,
                   0);
}

}  // namespace

std::string ARRLReceivedText(std::string_view exchange) {
    return KeepOnly(UpperCase(TrimBlanks(exchange)), IsLetterOrDigit);
}

Int16 ARRLReceivedPower(std::string_view exchange) {
    return ToInt16(NumericValue(KeepOnly(exchange, IsDigit)));
}

void ARRLParse(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimmedUpperExchange(ctx);
    if (exchange.empty()) {
        RefuseExchange(ctx, "No Exchange", 0, 0);
        return;
    }
    const std::string text = ARRLReceivedText(exchange);
    if (ctx.st.contest.ARRLSideWVE)
        CheckPower(ctx, text);
    else
        CheckStateOrProvince(ctx, text);
}

}  // namespace zob
