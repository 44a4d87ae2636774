// The exchange the operator is about to receive, guessed when the exchange field is entered: from
// the latest QSO with the station in this log, or from the InstaMatch list of earlier logs.
#pragma once

#include <string>

#include "entry/EntryBoxContext.h"

namespace zob {

// Writes a guessed exchange into the exchange field with the caret at its start: what the operator
// types goes in front of the guess (a serial number or zone before the guess's leading blank).
void ShowExchangeGuess(EntryBoxContext& c, const std::string& guess);

// From the QSO in PrevQSOIndex, by contest (Sweepstakes and WPX: nothing).
void FillExchangeFromLog(EntryBoxContext& c);
// From the InstaMatch entry of CurCall, when its contest tag belongs to this contest.
void FillExchangeFromInstaMatch(EntryBoxContext& c);

}  // namespace zob
