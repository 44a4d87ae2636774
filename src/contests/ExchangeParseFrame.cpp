/*
 * Holds the steps shared by the exchange parsers: clearing the verdict, refusing with a message
 * and a selection, and cleaning the typed text. A parse has to begin with BeginExchangeParse,
 * since RefuseExchange only ever sets the error and would otherwise leave an earlier one standing.
 * SplitNumberFirstExchange makes that call itself.
 */
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"
#include "base/NumericValue.h"

#include <algorithm>
#include <vector>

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
    // A negative start or length becomes 0, so a caller may pass the result of a subtraction.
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

namespace {

bool IsSignalReport(std::string_view w) {
    // Zero is no tone, so "599", "5NN" and "59" pass but "500" does not. Only a capital N counts;
    // the caller converts first.
    auto tone = [](char c) { return (c >= '1' && c <= '9') || c == 'N'; };
    return (w.size() == 2 || w.size() == 3) && w[0] == '5' && tone(w[1]) && (w.size() == 2 || tone(w[2]));
}

}  // namespace

std::string WithoutSignalReports(std::string_view exchange) {
    std::vector<std::string> words;
    const std::string text = UpperCase(exchange);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        // An empty piece between two blanks is skipped, which leaves single blanks in the result.
        if (end > i) words.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    // Both loops stop at one remaining word: "599 15 5NN" gives "15", and "599 599" keeps one
    // "599".
    std::size_t first = 0, last = words.size();
    while (last - first > 1 && IsSignalReport(words[first])) ++first;
    while (last - first > 1 && IsSignalReport(words[last - 1])) --last;
    std::string out;
    for (std::size_t i = first; i < last; ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

std::optional<NumberFirstExchange> SplitNumberFirstExchange(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimmedUpperExchange(ctx);
    NumberFirstExchange e;
    e.typedLength = static_cast<int>(exchange.size());
    e.text = KeepOnly(exchange, [](char c) { return IsLetter(c) || IsDigit(c) || c == ' '; });
    while (e.nrLength < 4 && e.nrLength < e.text.size() && !IsLetter(e.text[e.nrLength])) ++e.nrLength;
    // "15 BOB" gives 3, as the blank counts, and "1234BOB" gives 4. An empty exchange or a leading
    // letter gives 0 and is refused.
    if (e.nrLength == 0) {
        RefuseExchange(ctx, "Exchange must begin with a number", 0, 1);
        return std::nullopt;
    }
    return e;
}

}  // namespace zob
