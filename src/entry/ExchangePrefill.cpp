#include "entry/ExchangePrefill.h"

#include "contests/Contest.h"
#include "logfile/CallCodeSum.h"
#include "logfile/LogCopy.h"
#include "refdata/CountryLookup.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "base/ExchangeText.h"
#include <algorithm>
#include <vector>
#include "entry/CallHints.h"
#include "refdata/InstaMatch.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

// The pre-fill the contest worked out: the exchange, and the needed-on line in LabelNeededOn.
void Apply(EntryBoxContext& c, const std::optional<Prefill>& p) {
    if (!p) return;
    ShowExchangeGuess(c, p->exchange);
    if (!p->neededLine) return;
    c.form.LabelNeededOn.caption = NeededOnText(c.st, p->neededMult, p->neededRow);
    if (p->showNeeded) c.form.LabelNeededOn.visible = true;
}

}  // namespace

void ShowExchangeGuess(EntryBoxContext& c, const std::string& guess) {
    c.view.SetFieldText(EntryField::Exchange, guess);
    c.view.SetCaretPosition(EntryField::Exchange, 0);
    c.st.entry.ExchangeGuess = guess;
    c.st.entry.ExchangeGuessEntry = c.st.entry.EntriesCleared;
}

namespace {

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t end = s.find(' ', i);
        if (end == std::string_view::npos) end = s.size();
        if (end > i) words.emplace_back(s.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

std::optional<std::string> ExchangeTypedOverGuess(std::string_view field, std::string_view guess,
                                                  int fields) {
    if (fields <= 0 || field.size() <= guess.size()) return std::nullopt;
    const std::size_t typedLength = field.size() - guess.size();
    // A guess from the InstaMatch list is in lower case; shown in capitals, it is the same guess.
    if (UpperCase(field.substr(typedLength)) != UpperCase(guess)) return std::nullopt;
    const std::vector<std::string> typed = Words(field.substr(0, typedLength));
    const std::vector<std::string> guessed = Words(guess);
    if (typed.empty() || guessed.empty() || guessed.size() > static_cast<std::size_t>(fields))
        return std::nullopt;
    // The guess's words are its last fields; a field before them is the operator's to type.
    const std::size_t firstGuessed = static_cast<std::size_t>(fields) - guessed.size();
    std::string heard;
    for (std::size_t i = 0; i < std::max(typed.size(), static_cast<std::size_t>(fields)); ++i) {
        const std::string* word = i < typed.size()    ? &typed[i]
                                  : i >= firstGuessed ? &guessed[i - firstGuessed]
                                                      : nullptr;
        if (!word) continue;
        if (!heard.empty()) heard += ' ';
        heard += *word;
    }
    return heard;
}

void TakeExchangeTypedOverGuess(EntryContext& ctx, int fields) {
    const EntryState& e = ctx.st.entry;
    if (e.ExchangeGuessEntry != e.EntriesCleared) return;
    if (const auto heard =
            ExchangeTypedOverGuess(ctx.view.FieldText(EntryField::Exchange), e.ExchangeGuess, fields))
        ctx.view.SetFieldText(EntryField::Exchange, *heard);
}

namespace {

// Whether two calls of one station work from one place: the same country and zone by the look-up.
bool SamePlace(ProgramState& st, std::string_view a, std::string_view b) {
    const CountryAliases aliases = RunningContest(st).CountryAliasesUsed();
    const Int16 hinted = st.calls.LastCQZone;  // the typed call's, which the zone guess reads
    const CountryZone pa = CountryAndZoneOfCall(st, a, aliases);
    const CountryZone pb = CountryAndZoneOfCall(st, b, aliases);
    st.calls.LastCQZone = hinted;
    return pa.country == pb.country && pa.zone == pb.zone;
}

// The latest QSO with the station (Dupecheck's PrevQSOIndex) when it worked from the place the typed call
// names; else the latest one under the typed call itself; 0 when the log holds none. A QSO under the
// station's other form from another place (OH/DL1ABC for DL1ABC) guesses nothing: its zone or state is
// not this one's.
Int16 LatestQSOFromThisPlace(ProgramState& st, const std::string& call) {
    const Int16 latest = st.entry.PrevQSOIndex;
    if (latest < 1 || latest > MaxQSOs || latest >= st.log.QSONr) return 0;
    const std::string logged = LoggedEntry(st, latest).Call.RTrimmed();
    if (logged == call || SamePlace(st, logged, call)) return latest;
    const Int16 key = CallCodeSum(call);
    for (Int16 i = latest - 1; i >= 1; --i)
        if (st.calls.CallSum[i] == key && LoggedEntry(st, i).Call.RTrimmed() == call) return i;
    return 0;
}

}  // namespace

bool FillExchangeFromLog(EntryBoxContext& c) {
    ProgramState& st = c.st;
    const Int16 n = LatestQSOFromThisPlace(st, TrimBlanks(st.calls.CurCall));
    if (n == 0) return false;
    Apply(c, RunningContest(st).PrefillFromLog(st, LoggedQSO(st, n)));
    return true;
}

void FillExchangeFromInstaMatch(EntryBoxContext& c) {
    ProgramState& st = c.st;
    const ReferenceTables& ref = st.ref;
    const std::string call = TrimBlanks(st.calls.CurCall);
    Int16 at = 0;
    FindOrInsertInstaMatchCall(st.ref, call, 1, at, "");
    if (at < 1 || at > ref.InstaMatchCount || TrimBlanks(ref.InstaMatchCalls(at, 1)) != call) return;
    Apply(c, RunningContest(st).PrefillFromInstaMatch(st, TrimBlanks(ref.InstaMatchCalls(at, 2))));
}

}  // namespace zob
