#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"
#include "contests/Contest.h"
#include "contests/RebuildTables.h"
#include "refdata/CountryLookup.h"

namespace zob {

namespace {

// A station outside W/VE counts its country whatever it sends in place of a number, and the log keeps
// the country's prefix where a state would stand (the edit dialog shows it there): from such a station a
// country's prefix is taken as a state is.
bool IsCountryFromOutsideWVE(EntryContext& ctx, const std::string& exchange) {
    if (CountryByPrefix(ctx.st.ref).Find(exchange) == 0) return false;
    const Int16 c = CountryOfCall(ctx.st, TrimBlanks(ctx.view.FieldText(EntryField::Call)),
                                  RunningContest(ctx.st).CountryAliasesUsed());
    return !SendsStateOrProvince(ctx.st.ref, c);
}

}  // namespace

void TenParse(EntryContext& ctx) {
    BeginExchangeParse(ctx);
    std::string exchange = TrimmedUpperExchange(ctx);
    if (exchange.empty()) {
        RefuseExchange(ctx, "No Exchange", 0, 0);
        return;
    }
    std::string text = KeepOnly(exchange, [](char c) { return IsLetter(c) || IsDigit(c); });
    bool allDigits = true, allLetters = true;
    for (char c : text) {
        allDigits = allDigits && IsDigit(c);
        allLetters = allLetters && IsLetter(c);
    }
    if (allDigits) {
        // Only the first four digits count, and only they are stored: 10000 reads as 1000. A longer
        // number is still refused when its whole value is past the 16-bit range, as the ARRL DX power
        // is (RecordHoldsNumber), so that six digits are not logged as their first four.
        double nr = NumericValue(Left(text, 4));
        if (nr < 1 || nr > 9999 || !RecordHoldsNumber(text)) {
            RefuseExchange(ctx, "Number must be between 1 and 9999.", 0, ExchangeFieldLength(ctx),
                           "Invalid Serial Number");
            return;
        }
        ctx.st.entry.RcvTenNr = ToInt16(nr);
        ctx.st.entry.RcvTenMult.clear();
        return;
    }
    bool state = false;
    if (allLetters)
        for (int row = 1; row <= 65 && !state; ++row) state = ctx.st.ref.TenMults(row, 0) == text;
    if (state || IsCountryFromOutsideWVE(ctx, exchange)) {
        ctx.st.entry.RcvTenMult = state ? text : exchange;
        ctx.st.entry.RcvTenNr = 0;
        return;
    }
    if (allLetters) {
        RefuseExchange(ctx, "W/VE Multiplier is Invalid.", 0, 0);
        return;
    }
    // Letters and digits mixed: the box shows only its title.
    RefuseExchange(ctx, "", 0, 0);
}

}  // namespace zob
