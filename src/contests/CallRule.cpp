#include "contests/CallRule.h"

#include <algorithm>
#include <vector>

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "refdata/CallDesignators.h"
#include "refdata/CallForm.h"
#include "refdata/CountryLookup.h"
#include "refdata/SCPList.h"

namespace zob {

namespace {

// The call as judged: capitals, no blanks around it, no "." or "?".
std::string Cleaned(std::string_view call) {
    return KeepOnly(UpperCase(TrimBlanks(call)), [](char c) { return c != '.' && c != '?'; });
}

// What may follow the home call's "/": an area digit, a prefix or an operating designator.
bool IsArea(std::string_view s) {
    return (s.size() == 1 && IsDigit(s[0])) || IsOperatingDesignator(s) || IsCallPrefix(s);
}

// The parts of a call without empty ones: home call first or second, the rest designators.
CallFault JudgeParts(const std::vector<std::string_view>& p) {
    const std::size_t n = p.size();
    if (n > 3) return CallFault::Area;
    // A whole call as the place of operation ("OE1A/W1AB", "K1AB/VK9N/P") is taken as it stands.
    if (n >= 2 && IsHomeCall(p[0]) && IsHomeCall(p[1]))
        return n == 2 || IsOperatingDesignator(p[2]) || IsLicenceMark(p[2]) ? CallFault::None
                                                                            : CallFault::Area;
    if (IsHomeCall(p[0])) {
        if (n >= 2 && !IsArea(p[1])) return CallFault::Area;
        if (n == 3 && !IsOperatingDesignator(p[2]) && !IsLicenceMark(p[2])) return CallFault::Area;
        return CallFault::None;
    }
    if (n >= 2 && IsCallPrefix(p[0]) && IsHomeCall(p[1])) {
        if (n == 3 && !IsArea(p[2])) return CallFault::Area;
        return CallFault::None;
    }
    return n == 1 ? CallFault::Form : (HasLetter(p[0]) && HasDigit(p[0]) ? CallFault::Area : CallFault::Form);
}

// Whether `s` is a call of the form once its written prefix, which the country file holds as it stands,
// is read as a prefix: the forms know prefixes of one or two letters, a digit and a letter, or ending
// in a digit; the file also holds others ("3DA", "23C"). The prefix's part is judged as "F", a prefix
// of the form that is no designator, licence mark or word.
bool IsCallWithListedPrefix(std::string_view s, const WrittenPrefix& written) {
    if (!written.listed || written.text.empty()) return false;
    std::vector<std::string_view> parts = SlashParts(s);
    const auto at = std::find(parts.begin(), parts.end(), written.text);
    if (at == parts.end()) return false;
    *at = "F";
    std::string asPrefix;
    for (std::string_view part : parts) asPrefix += (asPrefix.empty() ? "" : "/") + std::string(part);
    return JudgeCall(asPrefix) == CallFault::None;
}

using IsCallTest = std::function<bool(std::string_view)>;

// How many digits follow an operating designator or licence mark as the last part ("K1ABC/QRP14": 2),
// where the call without them is a call by `isCall`; else 0.
std::size_t DigitsAfterDesignator(std::string_view call, const IsCallTest& isCall) {
    const std::size_t slash = call.rfind('/');
    if (slash == std::string_view::npos) return 0;
    const std::string_view last = call.substr(slash + 1);
    const std::size_t digits = last.size() - std::min(last.size(), last.find_last_not_of("0123456789") + 1);
    if (digits == 0 || digits == last.size()) return 0;
    const std::string_view word = last.substr(0, last.size() - digits);
    if (!IsOperatingDesignator(word) && !IsLicenceMark(word)) return 0;
    return isCall(call.substr(0, call.size() - digits)) ? digits : 0;
}

// DigitsAfterCall with `isCall` judging what is left.
std::size_t DigitsAfterCallBy(std::string_view call, const IsCallTest& isCall) {
    if (const std::size_t n = DigitsAfterDesignator(call, isCall)) return n;
    if (isCall(call)) return 0;
    for (std::size_t n = 1; n < call.size() && IsDigit(call[call.size() - n]); ++n)
        if (isCall(call.substr(0, call.size() - n))) return n;
    return 0;
}

// A call of the form, also where a prefix it is written with is of no prefix's form but the country file
// holds it as it stands ("3DA/K1AB", "K1A/3DA/P").
IsCallTest IsCallWithFilePrefixes(const KnownPlace& place) {
    return [&place](std::string_view s) {
        return IsCall(s) || (s.find('/') != std::string_view::npos && IsCallWithListedPrefix(s, place(s)));
    };
}

// The digits after the call read with the prefixes the country file holds: "3DA/K1AB14" is 3DA/K1AB and
// 14 as "VK/K1AB14" is VK/K1AB and 14.
std::size_t DigitsAfterCallWithPlaces(std::string_view call, const KnownPlace& place) {
    return DigitsAfterCallBy(call, IsCallWithFilePrefixes(place));
}

// The written prefix of `s` as the country file knows it; nothing without a country file.
WrittenPrefix WrittenPrefixInFile(const ReferenceTables& ref, std::string_view s) {
    // Without a country file no place is known: the form alone judges.
    if (ref.CountryCount < 1) return {};
    PlaceReading place = PlaceOfCall(ref, s);
    if (place.form != PlaceForm::Prefix) return {};
    const bool listed = CountryFileHasPrefix(ref, place.text);
    const bool namesCountry = listed || CountryOfWrittenPrefix(ref, place.text) != 0;
    return {std::move(place.text), listed, namesCountry};
}

KnownPlace PlaceInFile(const ReferenceTables& ref) {
    return [&ref](std::string_view s) { return WrittenPrefixInFile(ref, s); };
}

}  // namespace

CallFault JudgeCall(std::string_view call) {
    const std::string s = Cleaned(call);
    if (s.empty()) return CallFault::Empty;
    if (s.find(' ') != std::string::npos) return CallFault::Blank;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '/'; }))
        return CallFault::Character;
    if (s.front() == '/') return CallFault::LeadingSlash;
    if (s.back() == '/' || s.find("//") != std::string::npos) return CallFault::Slash;
    // The letters of designators and licence marks at the end are no letters of a call ("12/P", "2/6/N").
    if (!HasLetter(WithoutDesignatorsAndMarks(s))) return CallFault::NoLetter;
    if (!HasDigit(s)) return CallFault::NoDigit;
    return JudgeParts(SlashParts(s));
}

std::string CallFaultMessage(std::string_view call, CallFault fault, const ReferenceTables& ref) {
    const std::string s = Cleaned(call);
    switch (fault) {
        case CallFault::None:
            return "";
        case CallFault::Empty:
            return "The call field is empty.  Enter a callsign.";
        case CallFault::Blank:
            return "A callsign cannot contain a blank.  Correct the call field.";
        case CallFault::Character:
            return s + " is no callsign: a callsign holds only letters, digits and \"/\".";
        case CallFault::LeadingSlash:
            return s +
                   " is no callsign: a callsign cannot begin with \"/\".  Remove it or type the prefix "
                   "in front of it.";
        case CallFault::Slash:
            return s +
                   " is no callsign: a \"/\" stands between the call and a prefix or area, never at "
                   "the end or twice.";
        case CallFault::NoLetter:
            if (HasLetter(s))
                return s +
                       " is no callsign: a callsign holds at least one letter and one digit, and /P, /M, /QRP or "
                       "/N after it is no part of the call.";
            [[fallthrough]];
        case CallFault::NoDigit:
            return s + " is no callsign: a callsign holds at least one letter and one digit.";
        case CallFault::Area:
            return s +
                   " is no callsign: after \"/\" comes one digit, a prefix (/KH6, /VE3) or /P, /M, "
                   "/QRP.";
        case CallFault::Form:
            return s + " is no callsign: a callsign is a prefix, a digit and at most four letters.";
        case CallFault::Place:
            return s + " is no callsign: the prefix in front of the call or after it names no country.";
        case CallFault::Digits: {
            const std::size_t n = DigitsAfterCall(s, ref);
            return s.substr(s.size() - n) + " stands after the call " + s.substr(0, s.size() - n) +
                   ": a number is no part of a callsign.";
        }
    }
    return "";
}

std::string CallFaultMessageAtEnter(std::string_view call, CallFault fault, const ReferenceTables& ref) {
    const std::string message = CallFaultMessage(call, fault, ref);
    return fault == CallFault::Digits ? message + "  Type it in the exchange field." : message;
}

CallJudgement JudgeCallToStore(std::string_view call, const KnownCall& known, const KnownPlace& place) {
    const CallFault fault = JudgeCall(call);
    switch (fault) {
        case CallFault::None: {
            // A call of the form stands by its place; a call without "/" is its own place.
            if (call.find('/') == std::string_view::npos) return {};
            const std::string s = Cleaned(call);
            const WrittenPrefix written = place(s);
            if (written.text.empty()) return {};
            if (written.namesCountry) {
                // Digits after a designator or licence mark behind a call whose place is written in front
                // are digits after the call ("F/K1AB/P14", "DL/K1AB/P5" as "K1ABC/P14"); a place written
                // last stands with its digits ("K1ABC/P5", "K1ABC/M0").
                const bool placeLast = s.size() > written.text.size() && s.ends_with("/" + written.text);
                const auto isCall = [](std::string_view left) { return IsCall(left); };
                if (placeLast || DigitsAfterDesignator(s, isCall) == 0 || known(s)) return {};
                return {CallStanding::NoCall, CallFault::Digits};
            }
            if (known(s)) return {CallStanding::Call, CallFault::Place};
            if (DigitsAfterCallWithPlaces(s, place) > 0) return {CallStanding::NoCall, CallFault::Digits};
            return {CallStanding::Unusual, CallFault::Place};
        }
        case CallFault::NoDigit:
        case CallFault::Area:
        case CallFault::Form:
            break;
        default:
            return {CallStanding::NoCall, fault};
    }
    const std::string s = Cleaned(call);
    if (fault != CallFault::NoDigit && s.find('/') != std::string::npos && IsCallWithListedPrefix(s, place(s)))
        return {};
    if (known(s)) return {CallStanding::Call, fault};
    if (fault == CallFault::NoDigit) return {CallStanding::NoCall, fault};
    if (DigitsAfterCallWithPlaces(s, place) > 0) return {CallStanding::NoCall, CallFault::Digits};
    return {CallStanding::Unusual, fault};
}

CallJudgement JudgeCallToStore(std::string_view call, const ReferenceTables& ref) {
    return JudgeCallToStore(
        call, [&ref](std::string_view s) { return CountryFileNamesCall(ref, s) || SCPHoldsCall(ref, s); },
        PlaceInFile(ref));
}

bool RefusedForDigitsAfterCall(std::string_view call, const ReferenceTables& ref) {
    // The fault is Digits only where removing digits at the end leaves a call.
    return DigitsAfterCall(Cleaned(call), ref) > 0 && JudgeCallToStore(call, ref).fault == CallFault::Digits;
}

std::string UnusualCallQuestion(std::string_view call) {
    return Cleaned(call) + " is not the usual form of a callsign.  Log it as it stands?";
}

bool ConfirmUnusualCall(Prompt& prompt, std::string_view call) {
    return prompt.ShowMsgBox(UnusualCallQuestion(call), MsgButtons::YesNo, MsgIcon::Question, kUnusualCallTitle,
                             MsgResult::No) == MsgResult::Yes;
}

std::size_t DigitsAfterCall(std::string_view call) {
    return DigitsAfterCallBy(call, [](std::string_view s) { return IsCall(s); });
}

std::size_t DigitsAfterCall(std::string_view call, const ReferenceTables& ref) {
    const KnownPlace place = PlaceInFile(ref);
    return DigitsAfterCallWithPlaces(call, place);
}

std::size_t NumberDigitsAfterCall(std::string_view text, const Contest& contest, const ReferenceTables& ref) {
    const std::string typed = TrimBlanks(text);
    const std::string s = Cleaned(typed);
    const std::size_t n = contest.DigitsOfNumberAfterCall(s, DigitsAfterCall(s, ref));
    if (n == 0 || n >= s.size() || n > typed.size()) return 0;
    if (!std::all_of(typed.end() - static_cast<std::ptrdiff_t>(n), typed.end(), [](char c) { return IsDigit(c); }))
        return 0;
    if (JudgeCallToStore(s, ref).standing == CallStanding::Call) return 0;
    const std::string_view left = std::string_view(s).substr(0, s.size() - n);
    if (JudgeCallToStore(left, ref).standing == CallStanding::NoCall) return 0;
    return NumberDigitsAfterCall(left, contest, ref) == 0 ? n : 0;
}

std::string CallCannotBeCutMessage(std::string_view call, std::size_t width) {
    const std::string w = std::to_string(width);
    return "Only " + w + " characters allowed for Callsign.  " + std::string(call) + " cannot be cut to " + w +
           " characters and stay the same station's call.";
}

std::string CallCutToFit(std::string_view call, std::size_t width) {
    std::string s(call);
    // Operating designators at the end go first: the call and its area stay whole.
    while (s.size() > width) {
        const std::size_t slash = s.rfind('/');
        if (slash == std::string::npos || !IsOperatingDesignator(std::string_view(s).substr(slash + 1)))
            break;
        s.erase(slash);
    }
    if (s.size() <= width) return s;
    // A plain cut only into the home call standing last, so that the country its prefix (or the
    // prefix in front) names is kept; never into an area after it.
    const std::vector<std::string_view> parts = SlashParts(s);
    const bool homeLast =
        parts.size() == 1 || (parts.size() == 2 && IsCallPrefix(parts[0]) && IsHomeCall(parts[1]));
    const std::string cut = s.substr(0, width);
    if (homeLast && IsCall(cut)) return cut;
    return "";
}

}  // namespace zob
