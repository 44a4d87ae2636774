// The exchange the operator is about to receive, guessed when the exchange field is entered: from
// the latest QSO with the station in this log, or from the InstaMatch list of earlier logs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entry/EntryBoxContext.h"
#include "state/EntryContext.h"

namespace zob {

// Writes a guessed exchange into the exchange field with the caret at its start: what the operator
// types goes in front of the guess (a serial number or zone before the guess's leading blank).
// The guess is remembered until the entry box is emptied.
void ShowExchangeGuess(EntryBoxContext& c, const std::string& guess);

// The exchange heard, from a field in which the operator typed in front of a guess that still stands
// whole behind what was typed: the words typed fill the exchange's `fields` in order and the guess,
// whose words are its last fields, fills only those not typed ("9" over " JOE NC" gives "9 JOE NC",
// "9 BOB" gives "9 BOB NC"; "46" over " 45" gives "46"). None when nothing was typed in front, the
// guess was edited, or the contest has no such fields (0).
std::optional<std::string> ExchangeTypedOverGuess(std::string_view field, std::string_view guess,
                                                  int fields);
// Puts that exchange into the exchange field, when the guess written for this entry gives one.
void TakeExchangeTypedOverGuess(EntryContext& ctx, int fields);

// From the latest QSO with the station from the place the typed call names (PrevQSOIndex, unless that is
// the station's other form from another place), by contest (Sweepstakes and WPX: nothing). False when
// the log holds no such QSO: the station is as good as new here.
bool FillExchangeFromLog(EntryBoxContext& c);
// From the InstaMatch entry of CurCall, when its contest tag belongs to this contest.
void FillExchangeFromInstaMatch(EntryBoxContext& c);

}  // namespace zob
