// The parts of a Sweepstakes exchange: number, precedence, the call as copied, check and section.
// The exchange parser and the call finder of the CW sender both read an exchange this way; they
// differ only in what they do when a part is missing or wrong.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace zob {

// The first part found wrong, in the order they are read.
enum class SSExchangeFault {
    None,
    NoNumber,        // the exchange does not begin with a digit
    NumberOnly,      // nothing after the number
    Precedence,      // not one of A, B, M, Q, S, U
    TooShort,        // fewer than four characters after the precedence
    DigitInSection,  // a digit second-last in the section
    UnknownSection,  // the section is no spelling of SSMults
    CheckTooShort,   // fewer than two characters in front of the section
    LetterInCheck,   // a letter in the check
};

struct SSExchangeSplit {
    SSExchangeFault fault = SSExchangeFault::None;
    int fieldLength = 0;  // the field's text as typed, blanks included
    std::string number;   // up to four digits (and "/")
    char precedence = 0;
    // The call as copied: what stands between precedence and check, without a check and section typed
    // there before the last ones, when it is shaped like a call; else empty.
    std::string call;
    std::string check;
    std::string section;
    int checkLetterDistance = 0;  // LetterInCheck: 0 the check's last character, 1 its first
};

// Reads the exchange field's text. Letters and digits are kept, and a "/" only where it can stand
// inside a call (not in the first two or the last five characters); everything else is dropped.
SSExchangeSplit SplitSSExchange(const ReferenceTables& ref, const std::string& exchangeField);

}  // namespace zob
