// What a call may be: the one rule by which the commit, a paste into the entry box and the QSO edit
// dialog judge the text they are about to store as a call, so that no road into the record stores
// exchange text, a number, a stray "/" or a call cut away from its country.
//
// A call is a home call, optionally with a prefix in front ("VE3/K1ABC", "F/K1ABC") or an area or
// operating designator after it ("K1ABC/4", "K1ABC/KH6", "K1ABC/P", "K1ABC/P/QRP"):
//   - the home call is a prefix of one to three letters and digits holding a letter, a digit or a run
//     of digits, and a suffix of one to four letters ("W1AW", "4U1ITU", "2E0ABC", "OL80GOLD"): it
//     holds at least one letter and one digit and ends in a letter;
//   - a prefix (in front or after the call) is one or two letters ("F", "EA"), a digit and a letter
//     ("4X"), or letters and digits ending in a digit ("KH6", "VE3", "3D2"), four characters at most;
//   - after the call's "/" stands one digit, a prefix, or an operating designator (P, M, MM, AM, A,
//     QRP, QRPP); after a second "/" only an operating designator or a licence mark (J, N, T:
//     "K1ABC/6/N").
// The entry of a voided QSO ("VOID") is no call; the edit dialog that voids one says so itself.
//
// The stations on the air are more than this form: special-event calls with long suffixes
// ("VK100ANZAC"), calls without a digit ("RAEM") or ending in one ("TX9"). What is to be stored as a
// call (JudgeCallToStore) is therefore taken when it has the form above or when cty.dat names it
// exactly or MASTER.SCP holds it; other letters and digits, at least one of each, are asked about;
// anything else is refused. The letters of operating designators and licence marks at the end count
// for none: "12/P" or "2/6/N" holds no letter of a call, as "12" holds none. A prefix written in front
// of the call or after it must name a country of cty.dat, since the call's country is read from it:
// "K1ABC/T5" (Somalia) and "K1ABC/M0" (England) are places; "K1ABC/QRP5" is the designator QRP with the
// digits 5 after the call; "K1ABC/QQ5" is asked about.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Prompt.h"

namespace zob {

class Contest;
struct ReferenceTables;

enum class CallFault {
    None,
    Empty,         // nothing but blanks
    Blank,         // a blank inside
    Character,     // a character that no call holds (only letters, digits and "/")
    LeadingSlash,  // "/K1ABC"
    Slash,         // a "/" at the end or two in a row
    NoLetter,      // "4000", "14350", also with a designator or licence mark after it ("12/P", "2/6/N")
    NoDigit,       // "ABCD"
    Area,          // what follows "/" is no digit, prefix or operating designator ("W1AW/4GA", "DL2XYZ/414")
    Form,          // letters and digits in no call's order ("K5ABC599", "JA4ABCJR")
    Digits,        // digits after a complete call ("K5ABC599", "DL2XYZ/414", "K1ABC/QRP14"): only
                   // JudgeCallToStore
    Place,         // the prefix written in front of the call or after it names no country of cty.dat
                   // ("K1ABC/QQ5", "Q/K1ABC"): only JudgeCallToStore
};

// The verdict on a call as it would be stored: without the blanks around it and every "." and "?"
// (partial-call marks), in any letter case. Its length is not judged: the record's ten characters are
// the commit's truncation question (CallCutToFit).
CallFault JudgeCall(std::string_view call);
inline bool IsCall(std::string_view call) {
    return JudgeCall(call) == CallFault::None;
}

// The message that refuses `call` for `fault`, naming what is wrong ("" for CallFault::None); digits
// after the call are counted as DigitsAfterCall reads them with the prefixes of `ref`.
std::string CallFaultMessage(std::string_view call, CallFault fault, const ReferenceTables& ref);
// The same as Enter says it: digits after a call are to be typed in the exchange field.
std::string CallFaultMessageAtEnter(std::string_view call, CallFault fault, const ReferenceTables& ref);
// The title of that message box.
inline constexpr const char* kInvalidCallTitle = "Invalid Callsign";

// How a text about to be stored as a call stands.
enum class CallStanding {
    Call,     // the form above, or a call the reference files know: stored as it stands
    Unusual,  // letters and digits, at least one of each, in a form the rule does not know ("VK100ANZAC",
              // "TX9", "K1ABC/LGT"): stored only when the operator says so (ConfirmUnusualCall)
    NoCall,   // refused with CallFaultMessage(call, fault)
};
struct CallJudgement {
    CallStanding standing = CallStanding::Call;
    CallFault fault = CallFault::None;  // the form's fault; Digits where digits follow a complete call
    bool operator==(const CallJudgement&) const = default;
};

// Whether the reference files know a text as a station's call; the text in capitals, as judged.
using KnownCall = std::function<bool(std::string_view)>;
// The prefix written in a call with a "/" that the call is read to work from ("" where its place is no
// prefix written in it), as the country file knows it: whether the file holds it as it stands (an alias
// or a country's own prefix: "3DA", "23C", "VK9N") and whether it names a country (also by an alias that
// begins it: "T5", "M0").
struct WrittenPrefix {
    std::string text;
    bool listed = false;
    bool namesCountry = false;
};
// The call's written prefix; asked only of a call with a "/", in capitals, as judged.
using KnownPlace = std::function<WrittenPrefix(std::string_view)>;

// The judgement of every road into the record (the commit, and so a paste, and the edit dialog): the
// form first; a text the form refuses is looked up only when it could be a call (letters and digits),
// so that a usual call costs no look-up. Digits after a complete call ("K5ABC599") and a text without
// a digit ("ABCD") are no call unless known; a blank, a stray "/", another character or a number never
// are. A call of the form whose written prefix names no country is no call unless known: digits after
// a designator or licence mark ("K1ABC/QRP5", "K1ABC/P05") are digits after the call, anything else
// ("K1ABC/QQ5") is asked about; behind a call whose place is written in front, such digits are digits
// after the call whatever they make with the designator ("F/K1AB/P14", "DL/K1AB/P5"). A prefix that the
// country file holds as it stands is a place whatever its form: a call that has the form once that part
// is read as a prefix is a call ("K1ABC/3DA", "3DA/K1ABC", "23C/A4A"), and digits after such a call are
// digits after the call ("3DA/K1AB14", "K1A/3DA/P5").
CallJudgement JudgeCallToStore(std::string_view call, const KnownCall& known, const KnownPlace& place);
// The same with the calls cty.dat names exactly and the lines of MASTER.SCP, as loaded into `ref`, and
// the call's place as the country look-up reads it (refdata/CountryLookup.h PlaceOfCall).
CallJudgement JudgeCallToStore(std::string_view call, const ReferenceTables& ref);

// Whether that judgement refuses `call` for digits after a complete call (CallFault::Digits, "W1AW1234"),
// the reference files asked only where such digits stand: the call field's hints ask it on every key,
// where a partial call ("DL", "DL1") would otherwise be looked up in MASTER.SCP each time.
bool RefusedForDigitsAfterCall(std::string_view call, const ReferenceTables& ref);

// The question for a call of the Unusual standing, its title, and the question put with No as the
// default: true when the operator answers Yes.
std::string UnusualCallQuestion(std::string_view call);
inline constexpr const char* kUnusualCallTitle = "Unusual Callsign";
bool ConfirmUnusualCall(Prompt& prompt, std::string_view call);

// How many digits stand after a complete call: the digits after an operating designator or licence
// mark behind the last "/" ("K1ABC/QRP14": 2, "K1ABC/P5": 1, which cty.dat may still know as a place:
// JudgeCallToStore weighs that); else the shortest run of digits at the end whose removal leaves a call
// ("PA3ABC12": 2, "W1AW5": 1, "DL2XYZ/414": 2, since "/4" is the area and "14" follows it); 0 for a
// call as it stands ("W1AW/4") and for a text that no removal of digits makes a call. The call in
// capitals, without blanks.
std::size_t DigitsAfterCall(std::string_view call);
// The same with the prefixes of the country file in `ref` that have no prefix's form read as prefixes
// where the call is written with them ("3DA/K1AB14": 2, "23C/A4A05": 2, "K1A/3DA/P5": 1): the count the
// call rule, its messages and the contests' number after the call take.
std::size_t DigitsAfterCall(std::string_view call, const ReferenceTables& ref);

// How many digits at the end of the call field's text are the serial or zone typed straight after the
// call, as the contest takes one there (Contest::DigitsOfNumberAfterCall): the one reading of that text
// which the hints, the commit and its question, the contest's parser and the CW keyer all take. The
// contest's count stands only where what it leaves stays that call when read again: a text the
// reference files know whole is the call ("TX9"); one whose digits leave no call, or a text that would be
// split again ("Q1111" of "Q111111"), is read whole ("TX932" is TX9 and 32, "DC607" DC6 and 07). The
// text in any case, blanks around it allowed; "." and "?" are not judged but keep their place.
std::size_t NumberDigitsAfterCall(std::string_view text, const Contest& contest, const ReferenceTables& ref);

// The characters the record keeps of a call.
inline constexpr std::size_t kMaxCallLength = 10;
// The title of the boxes about a text too long for its field.
inline constexpr const char* kEntryTooLong = "Entry Too Long";
// The message refusing a call over `width` characters that no cut keeps the same station's call
// (CallCutToFit gives ""), without the sentence saying where to correct it.
std::string CallCannotBeCutMessage(std::string_view call, std::size_t width);

// A call over `width` characters cut to fit as a call: operating designators at the end are dropped
// first ("K1ABC/P/QRP" to "K1ABC/P"), and a plain cut to `width` is taken only when what it leaves is
// still a call. "" when no cut keeps a call. A call of `width` characters or less is returned whole.
std::string CallCutToFit(std::string_view call, std::size_t width);

}  // namespace zob
