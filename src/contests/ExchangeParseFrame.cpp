#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"
#include "base/NumericValue.h"

namespace zob {

void BeginExchangeParse(EntryContext& ctx) {
    ctx.st.entry.ExchangeError = false;
    ctx.st.entry.ErrorSelStart = 0;
    ctx.st.entry.ErrorSelLength = 0;
}

void RefuseExchange(EntryContext& ctx, const std::string& message, int selStart, int selLength,
                    const char* title) {
    ctx.prompt.ShowMsgBox(message, MsgButtons::OK, MsgIcon::Critical, title);
    ctx.st.entry.ExchangeError = true;
    ctx.st.entry.ErrorSelStart = static_cast<Int16>(selStart < 0 ? 0 : selStart);
    ctx.st.entry.ErrorSelLength = static_cast<Int16>(selLength < 0 ? 0 : selLength);
}

int ExchangeFieldLength(const EntryContext& ctx) {
    return static_cast<int>(ctx.view.FieldText(EntryField::Exchange).size());
}

std::string TrimmedUpperExchange(const EntryContext& ctx) {
    return UpperCase(TrimBlanks(ctx.view.FieldText(EntryField::Exchange)));
}

bool RecordHoldsNumber(std::string_view digits) {
    return FitsInt16(NumericValue(digits));
}

std::size_t DigitsAfterCall(std::string_view call) {
    std::size_t start = call.size();
    while (start > 0 && IsDigit(call[start - 1])) --start;
    if (start == call.size() || start == 0 || !IsLetter(call[start - 1])) return 0;
    const std::string_view front = call.substr(0, start);
    if (front.find_first_of("0123456789") == std::string_view::npos) return 0;
    return call.size() - start;
}

std::optional<NumberFirstExchange> SplitNumberFirstExchange(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimmedUpperExchange(ctx);
    NumberFirstExchange e;
    e.typedLength = static_cast<int>(exchange.size());
    e.text = KeepOnly(exchange, [](char c) { return IsLetter(c) || IsDigit(c) || c == ' '; });
    while (e.nrLength < 4 && e.nrLength < e.text.size() && !IsLetter(e.text[e.nrLength])) ++e.nrLength;
    if (e.nrLength == 0) {
        RefuseExchange(ctx, "Exchange must begin with a number", 0, 1);
        return std::nullopt;
    }
    return e;
}

}  // namespace zob
