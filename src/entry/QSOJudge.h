// A logged QSO judged again by the commit's rules: the edit dialog's QSO as its boxes hold it, and the
// QSOs whose dupe standing an edit changes. The contest's parser, its received number, points,
// multiplier and name are those of the commit; the log and its tallies are left as they are.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Prompt.h"
#include "state/ProgramState.h"

namespace zob {

// Whether `call` is logged in this log. A call of a form the call rule does not know is asked about once:
// logged, it is taken.
bool CallInLog(const ProgramState& s, std::string_view call);

// The dupe verdict of a QSO of `call` on band-mode `bandMode` logged as QSO n: against QSOs 1..n-1.
bool DupeVerdictAt(const ProgramState& s, int n, std::string_view call, Int16 bandMode);

// `rec` (its call, band-mode, date and time) with the exchange `exchange` as the entry box would hold
// it: the running contest's parser judges the exchange, a refusal shown through `prompt` as at Enter,
// and the commit's rules give the received number, the points ("0" for a dupe), the multiplier and the
// name. None when the parser refused; `refusedPart` then holds the part of the exchange it selected (start,
// length), as the entry would select it in the exchange field.
std::optional<LogEntry60> JudgeQSO(const ProgramState& s, const LogEntry60& rec, const std::string& exchange,
                                   bool dupe, Prompt& prompt, std::pair<int, int>* refusedPart = nullptr);

// The "Last: " line of `rec` as Enter prints it for the QSO, its exchange parsed from `exchange`; none
// when the parser refuses it.
std::optional<std::string> LastLineOf(const ProgramState& s, const LogEntry60& rec,
                                      const std::string& exchange);

// The multiplier Enter stores for `rec` with the exchange `exchange` (CQ WW's country prefix, the WPX
// prefix); none when the parser refuses the exchange.
std::optional<std::string> MultiplierAsEnterGives(const ProgramState& s, const LogEntry60& rec,
                                                  const std::string& exchange);

// The exchange of a stored QSO as the entry box would hold it; none where the contest judges none.
using StoredExchange = std::function<std::optional<std::string>(const LogEntry60&)>;

// QSO n of the log stored as `rec`: the other QSOs whose dupe verdict that changes, judged again (a
// new dupe scores "0"; a QSO no longer a dupe is scored as the commit scores it), by their numbers.
// A stored QSO whose exchange the parser refuses keeps its record.
std::map<int, LogEntry60> QSOsJudgedAfterEdit(const ProgramState& s, int n, const LogEntry60& rec,
                                              const StoredExchange& exchangeOf);

}  // namespace zob
