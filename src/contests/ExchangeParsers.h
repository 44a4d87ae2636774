// The exchange parsers of the contests. The commit calls the one of the current contest (see
// Contest.h, EntryContestRules.h) before anything is stored. A parser reads the entry box itself and either
// leaves the received fields in the state's entry variables (or, for WPX and CQ WW, in the call split) or
// refuses: one message box, ExchangeError True and the part of the exchange field to select.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/EntryContext.h"

namespace zob {

// The commit's work values that WPX and CQ WW fill: a serial or zone may be typed straight after
// the call, and these hold the call without it and the number or zone itself.
struct CallSplit {
    std::string WPXCallsign;
    std::string WPXNr;
    std::string CQWWCallsign;
    std::string CQWWZone;
    // Sweepstakes: a call copied into the exchange that differs from the call field; the commit puts
    // it into the call field and checks it for a dupe.
    std::string SSCopiedCall;
};

inline constexpr const char* kExchangeErrorTitle = "Exchange Error";

// --- The frame every parser shares ---

// Clears the verdict: ExchangeError False, selection 0, 0.
void BeginExchangeParse(EntryContext& ctx);
// Shows the refusal (stop icon, OK) and sets the verdict with the selection given.
void RefuseExchange(EntryContext& ctx, const std::string& message, int selStart, int selLength,
                    const char* title = kExchangeErrorTitle);
// Length of the exchange field's text as the control holds it: "the whole field" selections.
int ExchangeFieldLength(const EntryContext& ctx);
// The exchange field's text without leading and trailing blanks, in capitals.
std::string TrimmedUpperExchange(const EntryContext& ctx);

// True when the whole number the digits give fits a 16-bit number, as the log record's number field
// does. The ARRL DX power is stored whole and must fit; ARRL 10 m stores a serial's first four digits
// and refuses a longer number past that range all the same.
bool RecordHoldsNumber(std::string_view digits);

// The words of an exchange without the signal reports heard with them ("599 CT" is CT, "59 14" is 14,
// "CT 599" is CT): a word of 5 and one or two digits or Ns in front of or behind the others. A report
// alone is kept: a serial of 599 is typed so. Words are separated by single blanks.
std::string WithoutSignalReports(std::string_view exchange);

// An exchange that starts with a number (Sprint, CW Open), kept to its letters, digits and blanks.
struct NumberFirstExchange {
    std::string text;
    int typedLength = 0;       // length of the trimmed exchange as typed, for the "Incomplete" selection
    std::size_t nrLength = 0;  // blanks and digits among the first four characters, up to the first letter
};
// Begins the parse and splits off the number; an exchange without one is refused with "Exchange must
// begin with a number" and gives nothing.
std::optional<NumberFirstExchange> SplitNumberFirstExchange(EntryContext& ctx);

// --- One parser per contest ---

// ARRL DX: the DX station's power (W/VE side) or the W/VE station's state or province (DX side).
void ARRLParse(EntryContext& ctx);
// ARRL DX: the exchange as the parser judges it, its letters and digits in capitals ("tx/" is TX); the
// DX side stores it as the state or province.
std::string ARRLReceivedText(std::string_view exchange);
// ARRL DX from the W/VE side: the power of an accepted exchange as the record stores it, the number
// its digits give (the parser judges the digits alone: "1 0/0" is 100).
Int16 ARRLReceivedPower(std::string_view exchange);
// ARRL 10 m: a serial number or a W/VE multiplier.
void TenParse(EntryContext& ctx);
// WPX: the serial from the exchange field or from the end of the call field. Shows no message:
// the commit reports a refusal (WPXNr then holds the digit count of a bad number typed after the
// call, or the value the caller passed in).
void WPXParse(EntryContext& ctx, std::string& WPXCallsign, std::string& WPXNr);
// How many digits at the end of a call field (without blanks) WPX takes as the serial when the exchange
// field is empty: in a call with a "/" the digits after the complete call (`afterCall`, DigitsAfterCall:
// "DL2XYZ/414": 2, "3DA/K1AB14": 2), else the digits at the end with three characters of call in front
// ("PA3ABCD1234": 4); 0 where it takes none.
std::size_t WPXSerialDigits(std::string_view call, std::size_t afterCall);
// CQ WW: the zone from the exchange field or from the end of the call field.
void CQWWParse(EntryContext& ctx, std::string& CQWWCallsign, std::string& CQWWZone);
// How many digits at the end of a call field (without blanks) CQ WW takes as the zone typed straight
// after the call: in a call with a "/" the digits after the complete call (`afterCall`, DigitsAfterCall:
// "K2ABC/15": 1, "DL1ABC/123": 2, so never a digit of the call; "F/K1AB/P14": 2), else the last one or
// two ("F5AB9": 1); 0 where it takes none.
std::size_t CQWWZoneDigits(std::string_view call, std::size_t afterCall);
// Whether an exchange field's first word is the zone `zone` (digits): "14", "014" or "14 DL" for 14.
bool SameCQWWZone(std::string_view zone, std::string_view exchange);
// CW Open: number and name.
void CWOParse(EntryContext& ctx);
// Home contest, PA and New England QSO parties: number and county/state/province.
void ParseQSOPartyExchange(EntryContext& ctx);
// NAQP: name and multiplier.
void ParseNAQPExchange(EntryContext& ctx);
// NCJ Sprint: number, name and multiplier.
void ParseSprintExchange(EntryContext& ctx);
// Sweepstakes: number, precedence, optionally the call as copied, check and section. A copied call
// (4 characters or more, unlike the call field) is left in split.SSCopiedCall for the entry's dupe
// check (entry/CommitExchange.h).
void ParseSSExchange(EntryContext& ctx, CallSplit& split);
// All Asian: the received age, 00..99. The commit's own check, on the same frame.
void AllAsianAgeCheck(EntryContext& ctx);

}  // namespace zob
