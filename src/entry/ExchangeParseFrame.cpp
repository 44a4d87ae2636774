/*
 * Gives the exchange parsers a common frame: the error state is cleared at the start, the field is
 * read as trimmed capitals, and a refusal shows its message before recording the error and the
 * characters to select.
 */
#include "entry/ExchangeParsers.h"
#include "entry/ExchangeText.h"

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
    // A negative start or length is stored as 0.
    ctx.st.entry.ErrorSelStart = static_cast<Int16>(selStart < 0 ? 0 : selStart);
    ctx.st.entry.ErrorSelLength = static_cast<Int16>(selLength < 0 ? 0 : selLength);
}

int ExchangeFieldLength(const EntryContext& ctx) {
    return static_cast<int>(ctx.view.FieldText(EntryField::Exchange).size());
}

std::string TrimmedUpperExchange(const EntryContext& ctx) {
    return UpperCase(TrimBlanks(ctx.view.FieldText(EntryField::Exchange)));
}

}  // namespace zob
