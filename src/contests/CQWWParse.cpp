#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/NumericValue.h"
#include "contests/ExchangeParsers.h"
#include "base/ExchangeText.h"
#include "contests/CallRule.h"
#include "contests/Contest.h"

namespace zob {

namespace {

// A number as the shortest text that reads back as it: 14, 5.5.
std::string NumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

std::string ZoneFromExchange(const std::string& exchange) {
    std::size_t blank = exchange.find(' ');
    if (blank == std::string::npos) return exchange;
    // "5 DL": the zone is the number in front of the first blank; "599 14" gives no zone.
    double zone = NumericValue(exchange.substr(0, blank));
    return zone > 0 && zone < 41 ? NumberText(zone) : std::string();
}

std::size_t ZoneDigitsAtTheEnd(std::string_view call) {
    std::size_t len = call.size();
    if (len == 0 || len == 3 || !IsDigit(call[len - 1])) return 0;
    // A one-character call has nothing in front of its digit: no zone from the call then.
    if (len == 1) return 0;
    bool digitBefore = IsDigit(call[len - 2]);
    if (len == 4) return digitBefore ? 0 : 1;
    if (!digitBefore) return 1;
    // Two digits that are the whole call would leave no call, and the QSO would be logged without one:
    // no zone from the call then; "14" stays the call and the zone comes from the exchange.
    return len > 2 ? 2 : 0;
}

}  // namespace

std::size_t CQWWZoneDigits(std::string_view call, std::size_t afterCall) {
    // Behind a portable's area the zone is what follows the area: "K2ABC/15" is K2ABC/1 in zone 5.
    if (call.find('/') != std::string_view::npos) return afterCall;
    // What is left must hold a digit, as a call does: "ABC14" is no call ABC in zone 14.
    const std::size_t n = ZoneDigitsAtTheEnd(call);
    return HasDigit(call.substr(0, call.size() - n)) ? n : 0;
}

bool SameCQWWZone(std::string_view zone, std::string_view exchange) {
    // The zone's place is the exchange's first word, as the parser reads it ("5 DL": 5).
    std::string text = TrimBlanks(exchange);
    text = text.substr(0, text.find(' '));
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); })) return false;
    return NumericValue(text) == NumericValue(std::string(zone));
}

namespace {

// The letters of the exchange's first word, the zone's place ("15A" gives "A"), with where that word
// stands in the field.
struct ZoneWord {
    std::size_t start = 0, length = 0;
    std::string letters;
};

ZoneWord LettersInZoneWord(const std::string& field) {
    ZoneWord w;
    w.start = field.find_first_not_of(' ');
    if (w.start == std::string::npos) return {};
    const std::size_t end = field.find(' ', w.start);
    w.length = (end == std::string::npos ? field.size() : end) - w.start;
    for (const char c : UpperCase(field.substr(w.start, w.length)))
        if (IsLetter(c)) w.letters += c;
    return w;
}

}  // namespace

void CQWWParse(EntryContext& ctx, std::string& CQWWCallsign, std::string& CQWWZone) {
    ctx.st.entry.ExchangeError = false;
    std::string call = TrimBlanks(ctx.view.FieldText(EntryField::Call));
    std::string zone = ZoneFromExchange(TrimBlanks(ctx.view.FieldText(EntryField::Exchange)));
    const std::size_t zoneDigits = NumberDigitsAfterCall(call, RunningContest(ctx.st), ctx.st.ref);
    if (zoneDigits > 0) zone = call.substr(call.size() - zoneDigits);
    // A letter in the zone is no slip to drop in silence: "15A" may be a zone of 15 or of 5.
    const std::string field = ctx.view.FieldText(EntryField::Exchange);
    if (const ZoneWord w = LettersInZoneWord(field); zoneDigits == 0 && !w.letters.empty()) {
        const std::string word = field.substr(w.start, w.length);
        RefuseExchange(ctx,
                       "The zone " + word + " holds " + (w.letters.size() == 1 ? "the letter " : "the letters ") +
                           w.letters + ", which no zone has.  Enter zone between 1 and 40.",
                       static_cast<int>(w.start), static_cast<int>(w.length), "Invalid Zone");
        return;
    }

    double value = NumericValue(zone);
    if (value < 1 || value > 40) {
        RefuseExchange(ctx, "Enter zone between 1 and 40.", ctx.st.entry.ErrorSelStart,
                       ctx.st.entry.ErrorSelLength, "Invalid Zone");
        return;
    }
    CQWWCallsign = call.substr(0, call.size() - zoneDigits);
    CQWWZone = TrimBlanks(zone);
}

}  // namespace zob
