// The main window's own variables of the entry: the verdict and received fields of the exchange
// parsers, read by the commit, and the dupe check's window-level results. One instance per main
// window; it starts afresh when the window is rebuilt.
#pragma once

#include <string>

#include "core/Types.h"

namespace zob {

struct EntryFormState {
    // Verdict of the last exchange parse. The selection is in the exchange field, 0-based.
    bool ExchangeError = false;
    Int16 ErrorSelStart = 0;
    Int16 ErrorSelLength = 0;

    // Received fields. A refusal leaves them as the last accepted exchange set them, so the
    // commit reads them only after an accepted parse.
    Int16 RcvQPNr = 0;               // QSO parties: serial (0 in New England: none)
    std::string RcvQPMult;           // QSO parties: multiplier as typed
    bool TrailingSlashFlag = false;  // QSO parties: the exchange ended with "/"
    Int16 RcvTenNr = 0;              // ARRL 10 m: serial, 0 for a multiplier
    std::string RcvTenMult;          // ARRL 10 m: W/VE multiplier, empty for a serial
    Int16 RcvSprintNr = 0;
    std::string RcvSprintName;  // at most 10 characters
    std::string RcvSprintMult;  // at most 5 characters
    std::string RcvNAQPName;    // at most 10 characters
    std::string RcvNAQPMult;
    Int16 RcvCWONr = 0;
    std::string RcvCWOName;  // at most 10 characters
    Int16 RcvSSNr = 0;
    std::string RcvSSPrec;     // one of A, B, M, Q, S, U
    std::string RcvSSCheck;    // two characters
    std::string RcvSSSection;  // as typed; one of the spellings of SSMults

    // Dupe check results kept on the window.
    bool WorkedThisBandMode = false;  // a matching QSO is on the current band-mode
    Int16 PrevQSOIndex = 0;           // latest matching QSO on any band-mode, 0 when none
    // The station was matched through its other (portable or home) form. Left set after the
    // check: together with DupeFound False it tells the entry box's focus handler that the
    // portable-station question has just been asked, so the check is not run again.
    bool OtherFormFound = false;
};

}  // namespace zob
