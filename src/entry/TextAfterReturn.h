// In the contests whose exchange has no blanks, Space in the exchange field jumps back to the call
// field, and what is typed then lands behind the call: a completion of the call ("K1X", Space "NH",
// Space "Y": K1XY with NH) or the rest of the exchange heard after a blank ("W1AW", Space "599",
// Space "CT": W1AW with 599 CT). The commit settles which one it is before the call is judged, so that
// exchange text is never stored as part of a call.
#pragma once

#include <string>

#include "state/EntryContext.h"

namespace zob {

// Space has given the focus back to the call field: the call field's text is noted for this entry.
void NoteReturnToCall(ProgramState& st, const std::string& callField);

// The text typed behind the noted call, settled for the commit:
//   - the noted text is no call yet (contests/CallRule.h: neither a call nor a rare form of one): the
//     operator is completing it, the call field stands; but where the text behind it would make only a
//     rare form of a call ("K1ABC/15", Space, "599 CT": K1ABC/15CT), the QSO is refused with the
//     commit's message about the noted text, and nothing is asked;
//   - the exchange with the text behind it is one word of exchange of the contest (signal reports left
//     out):
//     the call field gets the noted call, the exchange field that exchange;
//   - else the call with the text behind it is a call of the usual form or one the reference files
//     know (a completion): it stands;
//   - else the QSO is refused with a message that names the text, selected in the call field.
// True: go on; false: refused, nothing is logged.
bool SettleTextAfterReturn(EntryContext& ctx);

// The call that Enter would judge in a call field holding `callField` beside `exchangeField`, for the
// hints while the call is typed: the noted call where the text behind it is exchange text or would be
// refused ("W1AW/4" with "GA" behind it), the call without the serial or zone typed straight after it
// where the contest takes one there ("PA3ABCD1234": "PA3ABCD"), else the call field as it stands.
std::string CallAsEnterJudgesIt(ProgramState& st, const std::string& callField, const std::string& exchangeField);

// The same with the serial or zone split off behind the call ("F5AB9" in CQ WW: "F5AB" and "9"), "" for
// none, so that the hints show the zone Enter stores.
struct EnterReading {
    std::string call, number;
};
EnterReading ReadAsEnterDoes(ProgramState& st, const std::string& callField, const std::string& exchangeField);

}  // namespace zob
