// Any text judged as a call and read for its place with the delivered cty.dat: the judgement is the
// same in any letter case, and a call taken with a prefix written in it that the file holds as it
// stands works from that prefix's country, as the country look-up and the WPX prefix read it; digits typed
// straight behind such a call, whose place is not its last part and which ends in its home call or a
// designator, are CQ WW's zone and WPX's serial and refused as digits after the call elsewhere. Shared by the
// seeded mutator (tests/contests/MutatedCallPlaceTest.cpp) and the libFuzzer target
// (tools/fuzz-callplace.cpp).
#pragma once

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "contests/CallRule.h"
#include "contests/Contest.h"
#include "refdata/CallDesignators.h"
#include "refdata/CallForm.h"
#include "refdata/CountryFile.h"
#include "refdata/CountryLookup.h"
#include "refdata/WPXPrefix.h"
#include "state/ProgramState.h"

namespace zob::test {

inline constexpr const char* kDeliveredCtyPath = "/usr/share/hamradio-files/cty.dat";

// The delivered cty.dat parsed into `st`; false where it is missing or refused.
inline bool LoadDeliveredCountryFile(ProgramState& st) {
    std::ifstream in(kDeliveredCtyPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseCountryText(st, text.str());
}

// The WPX rule for a prefix written in a call, in front of it or after it: the prefix, with "0" added
// unless it ends in a digit or its last but one character is a digit; C6A counts C6.
inline std::string ExpectedWPXPrefix(std::string_view prefix) {
    const std::size_t n = prefix.size();
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string p(prefix);
    if (n > 0 && !digit(prefix[n - 1]) && !(n >= 2 && digit(prefix[n - 2]))) p += "0";
    return p == "C6A" ? "C6" : p;
}

// Texts of the forms whose place is easy to read two ways: a country's own prefix or an alias of no
// call prefix's form, in front of the call and after it, two whole calls, designators with digits.
inline const char* const kCallPlaceSeeds[] = {
    "K1ABC/3DA", "3DA/K1ABC",   "G1E/3DA",      "23C/A4A",   "K3NA/VK9N", "VK9N/K3NA",   "W1AW/CE0Y",
    "K1ABC/T5",  "K1ABC/M0",    "K1AB/VK9N/P",  "K3NA/VK0H", "K1ABC/TN",  "K1ABC/IS",    "IS/DL1ABC",
    "4U1I/K1AB", "PW0ZF/K1ABC", "VP2V/K1ABC",   "OE1A/W1AB", "K1ABC/6",   "K1ABC/QRP14", "3T7H/G5C14",
    "KG4/K1ABC", "K1ABC/5NN",   "VK100ANZAC/6", "EF6/K1ABC", "R1FJ/UA1A", "K1ABC/P/QRP", "K1ABC/VE3/N",
    // Digits behind a call with a prefix in front or a prefix and a designator behind.
    "NLD/9K2AB", "3DA/K1AB14",  "NLD/K1ABC5",   "23C/A4A05", "K1A/3DA/P5", "F/K1AB/P14",  "DL/K1AB/P5",
    "F/K1ABC/QRP14", "K1ABC/3DA/P14",
};

// What is wrong with the digits typed behind `call`, a call taken with the written prefix `place` of the
// file ("" where nothing is, or where the rule says nothing of them); `judged` counts the calls it judged.
inline std::string DigitsBehindFault(ProgramState& st, const std::string& call, const std::string& place,
                                     int* judged) {
    const std::string_view last = std::string_view(call).substr(call.rfind('/') + 1);
    if (last == place || !(IsHomeCall(last) || IsOperatingDesignator(last) || IsLicenceMark(last))) return "";
    if (judged) ++*judged;
    for (const std::string digits : {"5", "14"}) {
        const std::string text = call + digits;
        if (CountryFileNamesCall(st.ref, text)) continue;
        // A call in front of a part that the digits, or the first of them, give a prefix's form works from
        // that place, as K1ABC/T5 does ("VK0H/K3A5", "VK0H/K3A1" and 4): the rule reads it so.
        const auto parts = SlashParts(call);
        if (parts.size() == 2 && IsHomeCall(parts[0]) &&
            (IsCallPrefix(std::string(parts[1]) + digits) || IsCallPrefix(std::string(parts[1]) + digits[0])))
            continue;
        if (JudgeCallToStore(text, st.ref) != CallJudgement{CallStanding::NoCall, CallFault::Digits})
            return digits + " behind it not judged digits after the call";
        for (const Int16 type : {CQWW, WPX})
            if (NumberDigitsAfterCall(text, ContestFor(type), st.ref) != digits.size())
                return digits + " behind it not the number of contest " + std::to_string(type);
    }
    return "";
}

// What is wrong with the reading of `text` ("" where nothing is).
// `digitsJudged` counts the calls whose digits behind were judged.
inline std::string CallPlaceFault(ProgramState& st, std::string_view text, int* digitsJudged = nullptr) {
    const CallJudgement judged = JudgeCallToStore(text, st.ref);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (JudgeCallToStore(lower, st.ref) != judged) return "judged otherwise in small letters";
    if (judged.standing != CallStanding::Call || text.find('/') == std::string_view::npos) return "";
    std::string call(text);
    std::transform(call.begin(), call.end(), call.begin(), [](unsigned char c) { return std::toupper(c); });
    call.erase(
        std::remove_if(call.begin(), call.end(), [](char c) { return c == '.' || c == '?' || c == ' '; }),
        call.end());
    if (CountryFileNamesCall(st.ref, call)) return "";  // the file's own call, looked up whole
    const PlaceReading place = PlaceOfCall(st.ref, call);
    if (place.form != PlaceForm::Prefix || !CountryFileHasPrefix(st.ref, place.text)) return "";
    const Int16 written = CountryOfWrittenPrefix(st.ref, place.text);
    if (written == 0) return "the written prefix " + place.text + " names no country";
    const Int16 found = CountryOfCall(st, call, CountryAliases::All);
    if (found != written) return "looked up in another country than its written prefix " + place.text;
    if (GetWPXPrefix(st.ref, call) != ExpectedWPXPrefix(place.text))
        return "WPX prefix not that of the written prefix " + place.text;
    const std::string digits = DigitsBehindFault(st, call, place.text, digitsJudged);
    return digits.empty() ? "" : "the call " + call + ": " + digits;
}

// Damage of the kinds a typing operator makes to a call: a character typed, lost, doubled or swapped,
// a part moved to the other side of the "/", two calls joined. Deterministic for a seed.
class CallTextMutator {
  public:
    explicit CallTextMutator(unsigned seed) : rng_(seed) {}

    std::string Mutate(std::string_view seed, std::string_view other) {
        std::string t(seed);
        for (int k = 1 + Pick(3); k > 0; --k) Damage(t, other);
        return t;
    }

  private:
    int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    void Damage(std::string& t, std::string_view other) {
        static constexpr std::string_view kTyped = "ABCDEKMNPQRTVWZ0123456789/";
        const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(t.size()) + 1));
        switch (Pick(6)) {
            case 0:
                t.insert(at, 1, kTyped[static_cast<std::size_t>(Pick(static_cast<int>(kTyped.size())))]);
                break;
            case 1:
                if (at < t.size()) t.erase(at, 1);
                break;
            case 2:
                if (at < t.size()) t.insert(at, 1, t[at]);
                break;
            case 3:
                if (at + 1 < t.size()) std::swap(t[at], t[at + 1]);
                break;
            case 4:
                if (const std::size_t slash = t.find('/'); slash != std::string::npos)
                    t = t.substr(slash + 1) + "/" + t.substr(0, slash);
                break;
            default:
                t += "/" + std::string(other.substr(0, other.find('/')));
                break;
        }
    }
    std::mt19937 rng_;
};

}  // namespace zob::test
