#include "refdata/CountryLookup.h"

#include "base/NumericValue.h"
#include "refdata/CallForm.h"

namespace zob {

namespace {

struct PassResult {
    Int16 country = 0;
    Int16 zone = 0;
    bool whole = false;  // ended on a whole-call match
};

bool CountryStarred(const ReferenceTables& ref, Int16 c) {
    return c >= 1 && c <= MaxCountries && ref.Countries[c].Prefix[0] == '*';
}

Int32 UsableCount(const ReferenceTables& ref) {
    Int32 n = ref.PrefixCount;
    Int32 have = static_cast<Int32>(ref.PrefixList.size()) - 1;
    return n < have ? n : have;
}

// How a pass reads the text it is given: as a call (a whole-call match first, exact calls included), or
// as a prefix written in a call, which only the file's prefixes match, the longest that begins it.
enum class Search { Call, Prefix };

// Country c's own prefix as a call writes it: without the blanks round it and the mark of a country
// off the DXCC list. The index and the plain scan read it alike.
std::string_view OwnPrefix(const ReferenceTables& ref, Int16 c) {
    std::string_view own = ref.Countries[c].Prefix.View();
    const std::size_t first = own.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    own = own.substr(first, own.find_last_not_of(' ') + 1 - first);
    if (own[0] == '*') own.remove_prefix(1);
    return own;
}

// The country whose primary prefix a prefix written in a call is, read from the table itself.
PassResult OwnPrefixScan(const ReferenceTables& ref, std::string_view text, bool dxccOnly) {
    for (Int16 c = 1; c <= ref.CountryCount && c <= MaxCountries; ++c) {
        if (dxccOnly && CountryStarred(ref, c)) continue;
        const std::string_view own = OwnPrefix(ref, c);
        if (!own.empty() && own == text) return PassResult{c, 0, false};
    }
    return PassResult{};
}

// The plain scan: every entry in order, its marks taken apart on the way. A prefix written in a call
// that no alias equals is the country's whose primary prefix it is, before a shorter alias.
PassResult LinearPass(const ReferenceTables& ref, std::string_view call, CountryAliases aliases,
                      Search search) {
    const bool dxccOnly = aliases == CountryAliases::DXCCOnly;
    PassResult best;
    std::size_t bestLen = 0;
    Int32 count = UsableCount(ref);
    for (Int32 i = 1; i <= count; ++i) {
        const PrefixEntry& entry = ref.PrefixList[static_cast<std::size_t>(i)];
        Int16 c = entry.CountryIndex;
        if (dxccOnly && CountryStarred(ref, c)) continue;
        ParsedAlias a = ParseAlias(entry.Alias);
        std::size_t n = a.Match.size();
        if (n > call.size()) continue;
        if (n == call.size() && search == Search::Call) {
            if (a.Match == call) return PassResult{c, a.CQZone, true};
            continue;
        }
        if (!a.Exact && n > bestLen && call.substr(0, n) == a.Match) {
            bestLen = n;
            best.country = c;
            best.zone = a.CQZone;
        }
    }
    if (search == Search::Prefix && bestLen < call.size())
        if (const PassResult own = OwnPrefixScan(ref, call, dxccOnly); own.country != 0) return own;
    return best;
}

// The same answer from the index: the whole call first, then its heads from the longest down.
PassResult IndexedPass(const ReferenceTables& ref, std::string_view call, CountryAliases aliases,
                       Search search) {
    const PrefixLookupIndex& idx = ref.PrefixIndex;
    const bool dxccOnly = aliases == CountryAliases::DXCCOnly;
    auto pick = [dxccOnly](const PrefixLookupIndex::Slot* s) -> const PrefixLookupIndex::Hit* {
        if (!s) return nullptr;
        const auto& h = dxccOnly ? s->DXCCOnly : s->Any;
        return h.Entry ? &h : nullptr;
    };
    if (search == Search::Call)
        if (auto h = pick(idx.Whole(call))) return PassResult{h->Country, h->Zone, true};
    if (search == Search::Prefix && !pick(idx.Prefix(call)))
        if (auto h = pick(idx.Own(call))) return PassResult{h->Country, 0, false};
    std::size_t n = search == Search::Prefix || call.empty() ? call.size() : call.size() - 1;
    if (n > idx.MaxPrefixLength()) n = idx.MaxPrefixLength();
    for (; n >= 1; --n)
        if (auto h = pick(idx.Prefix(call.substr(0, n)))) return PassResult{h->Country, h->Zone, false};
    return PassResult{};
}

template <typename Pass>
void FindCountryWith(ProgramState& st, std::string& call, Int16& countryIndex, CountryAliases aliases, Pass pass) {
    bool hasSlash = call.find('/') != std::string::npos;
    countryIndex = 0;
    st.calls.LastCQZone = 0;
    PassResult r = pass(st.ref, call, aliases, Search::Call);
    bool written = false;  // the place is a prefix written in the call
    if (!r.whole && hasSlash) {
        // The place the call's form names, as cty.dat writes it: its WPX prefix adds a "0" to a
        // prefix without a digit, and "VK0" or "OH0" is another country than "VK" or "OH".
        PlaceReading place = PlaceOfCall(st.ref, call);
        if (place.form != PlaceForm::None) {
            written = place.form == PlaceForm::Prefix;
            const bool asPrefix = written || place.form == PlaceForm::Area;
            call = std::move(place.text);
            r = pass(st.ref, call, aliases, asPrefix ? Search::Prefix : Search::Call);
        }
    }
    countryIndex = r.country;
    st.calls.LastCQZone = r.zone;
    // The rule for KG4 calls reads a station's call or its prefix with an area digit ("KG4AA/4" works
    // from the USA's fourth area), never a prefix as written: "KG4/K1ABC" is Guantanamo Bay.
    if (written) return;
    if (call.size() >= 3 && call.compare(0, 3, "KG4") == 0) {
        if (call.size() == 5) {
            st.calls.LastCQZone = 8;
        } else {
            countryIndex = st.ref.CountryIndexK;
            st.calls.LastCQZone = 5;
        }
    }
}

}  // namespace

void RebuildPrefixIndex(ReferenceTables& ref) {
    std::vector<std::string> own(1);
    for (Int16 c = 1; c <= ref.CountryCount && c <= MaxCountries; ++c) own.emplace_back(OwnPrefix(ref, c));
    ref.PrefixIndex.Build(ref.PrefixList, UsableCount(ref), own,
                          [&ref](Int16 c) { return CountryStarred(ref, c); });
}

void FindCountry(ProgramState& st, std::string& call, Int16& countryIndex, CountryAliases aliases) {
    ReferenceTables& ref = st.ref;
    if (!ref.PrefixIndex.BuiltFor(ref.PrefixList, UsableCount(ref))) RebuildPrefixIndex(ref);
    FindCountryWith(st, call, countryIndex, aliases, IndexedPass);
}

void FindCountryLinear(ProgramState& st, std::string& call, Int16& countryIndex, CountryAliases aliases) {
    FindCountryWith(st, call, countryIndex, aliases, LinearPass);
}

bool CountryFileNamesCall(const ReferenceTables& ref, std::string_view call) {
    const Int32 count = UsableCount(ref);
    if (ref.PrefixIndex.BuiltFor(ref.PrefixList, count)) return ref.PrefixIndex.NamesExactly(call);
    for (Int32 i = 1; i <= count; ++i) {
        const ParsedAlias a = ParseAlias(ref.PrefixList[static_cast<std::size_t>(i)].Alias);
        if (a.Exact && a.Match == call) return true;
    }
    return false;
}

bool CountryFileHasPrefix(const ReferenceTables& ref, std::string_view text) {
    if (text.empty()) return false;
    const Int32 count = UsableCount(ref);
    if (ref.PrefixIndex.BuiltFor(ref.PrefixList, count))
        return ref.PrefixIndex.Prefix(text) != nullptr || ref.PrefixIndex.Own(text) != nullptr;
    for (Int32 i = 1; i <= count; ++i) {
        const ParsedAlias a = ParseAlias(ref.PrefixList[static_cast<std::size_t>(i)].Alias);
        if (!a.Exact && a.Match == text) return true;
    }
    return OwnPrefixScan(ref, text, false).country != 0;
}

Int16 CountryOfWrittenPrefix(const ReferenceTables& ref, std::string_view text) {
    const bool indexed = ref.PrefixIndex.BuiltFor(ref.PrefixList, UsableCount(ref));
    return (indexed ? IndexedPass : LinearPass)(ref, text, CountryAliases::All, Search::Prefix).country;
}

PlaceReading PlaceOfCall(const ReferenceTables& ref, std::string_view call) {
    return ReadCallPlace(call, [&ref](std::string_view s) { return CountryFileHasPrefix(ref, s); });
}

bool SendsStateOrProvince(const ReferenceTables& ref, Int16 c) {
    return c > 0 && (c == ref.CountryIndexK || c == ref.CountryIndexVE || c == ref.CountryIndexKL ||
                     c == ref.CountryIndexKH6);
}

Int16 CountryOfCall(ProgramState& st, std::string_view call, CountryAliases aliases) {
    std::string copy(call);
    Int16 c = 0;
    FindCountry(st, copy, c, aliases);
    return c;
}

CountryZone CountryAndZoneOfCall(ProgramState& st, std::string_view call, CountryAliases aliases) {
    std::string matched(call);
    CountryZone r;
    FindCountry(st, matched, r.country, aliases);
    const ReferenceTables& ref = st.ref;
    if (r.country < 1 || r.country > MaxCountries) {
        r.country = 0;
        r.zone = USVECQZone(call);
        return r;
    }
    if (st.calls.LastCQZone > 0) {
        r.zone = st.calls.LastCQZone;
        return r;
    }
    const bool usOrCanada = r.country == ref.CountryIndexK || r.country == ref.CountryIndexVE;
    if (usOrCanada && !ref.PrefixIndex.CountryHasZoneMarks(r.country)) r.zone = USVECQZone(matched);
    if (r.zone == 0) r.zone = ToInt16(NumericValue(ref.Countries[r.country].CQZone.Trimmed()));
    return r;
}

Int16 USVECQZone(std::string_view call) {
    enum class Side { Neither, USA, Canada } side = Side::Neither;
    std::size_t len = call.size();
    if (len == 2) {
        char c1 = call[0];
        if (c1 == 'K' || c1 == 'N' || c1 == 'W') side = Side::USA;
    } else if (len > 2) {
        std::string_view p2 = call.substr(0, 2);
        auto in = [p2](std::string_view lo, std::string_view hi) { return p2 >= lo && p2 <= hi; };
        auto is = [p2](std::initializer_list<std::string_view> l) {
            for (auto x : l)
                if (p2 == x) return true;
            return false;
        };
        char c1 = call[0];
        if (in("AA", "AG") || in("AI", "AK"))
            side = Side::USA;
        else if (is({"KP", "NP", "WP", "AL", "KL", "NL", "WL", "AH", "KH", "NH", "WH"}))
            side = Side::Neither;
        else if (in("CF", "CK") || is({"CY", "CZ", "VO", "VX", "VY"}) || in("VA", "VG") || in("XJ", "XO"))
            side = Side::Canada;
        else if (c1 == 'K' || c1 == 'N' || c1 == 'W')
            side = Side::USA;
    }
    if (side == Side::Neither) return 0;
    auto dpos = call.find_first_of("0123456789");
    if (dpos == std::string_view::npos) return 0;
    char d = call[dpos];
    if (side == Side::USA) {
        if (d >= '1' && d <= '4') return 5;
        if (d == '6' || d == '7') return 3;
        return 4;  // 5, 8, 9, 0
    }
    Int16 zone = 0;
    switch (d) {
        case '1':
        case '2':
        case '9':
            zone = 5;
            break;
        case '3':
        case '4':
        case '5':
        case '6':
            zone = 4;
            break;
        case '0':
        case '7':
            zone = 3;
            break;
        case '8':
            zone = 1;
            break;
    }
    std::string_view p3 = call.substr(0, 3);
    if (p3 == "VY1" || p3 == "VE8")
        zone = 1;
    else if (p3 == "VO2" || p3 == "VY2")
        zone = 2;
    return zone;
}

}  // namespace zob
