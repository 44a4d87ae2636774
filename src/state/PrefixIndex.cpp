/*
 * Splits the aliases of a country list into match text, zone and exact mark, and builds one hash
 * table over the texts. Build takes each alias through ParseAlias, finds or adds its key with
 * KeyOf, and records the entry there; the countries' own prefixes then go into the same keys but
 * separate slots. PlaceOf does the probing for both building and look-up. Nothing can be found
 * until Build has filled the table, and each Build starts from Clear.
 */
#include "state/PrefixIndex.h"

#include <algorithm>

#include "base/NumericValue.h"

namespace zob {

ParsedAlias ParseAlias(std::string_view e) {
    // The text ends at the first "["; a "(" before that ends the match and starts the zone; an "="
    // before the match's end starts it. The three marks are found in one pass.
    constexpr std::size_t none = std::string_view::npos;
    // For "=K1ABC(4)[7]" the loop stops at "[", leaving Match "K1ABC", CQZone 4 and Exact true.
    std::size_t end = e.size(), paren = none, equals = none;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        if (c == '[') {
            end = i;
            break;
        }
        if (c == '(' && paren == none)
            paren = i;
        else if (c == '=' && equals == none && paren == none)
            equals = i;
    }
    ParsedAlias a;
    e = e.substr(0, end);
    if (paren != none) {
        // Nearly every zone is one or two digits before the ")": read at once; the rest as the
        // number reader takes them.
        const std::string_view zone = e.substr(paren + 1, 2);
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (zone.size() == 2 && digit(zone[0]) && digit(zone[1]))
            a.CQZone = static_cast<Int16>((zone[0] - '0') * 10 + (zone[1] - '0'));
        else if (zone.size() == 2 && digit(zone[0]) && zone[1] == ')')
            a.CQZone = static_cast<Int16>(zone[0] - '0');
        else
            a.CQZone = static_cast<Int16>(NumericValue(zone));
        e = e.substr(0, paren);
    }
    if (equals != none) {
        e = e.substr(equals + 1);
        a.Exact = true;
    }
    // Match is a view into the caller's alias, so it is valid only while that string lives
    // unchanged.
    a.Match = e;
    return a;
}

void PrefixLookupIndex::Clear() {
    text_.clear();
    keys_.clear();
    own_.clear();
    table_.clear();
    maxPrefix_ = 0;
    zoneMarked_.clear();
    built_ = false;
    count_ = 0;
    listSize_ = 0;
    listData_ = nullptr;
}

// The mask works as a modulo only because the table length is a power of two, and the loop ends
// only because some place is always free.
std::size_t PrefixLookupIndex::PlaceOf(std::string_view text) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t p = HashOf(text) & mask;; p = (p + 1) & mask) {
        const std::uint32_t n = table_[p];
        if (n == 0) return p;
        const Key& k = keys_[n - 1];
        if (k.length == text.size() && TextOf(k) == text) return p;
    }
}

const PrefixLookupIndex::Key* PrefixLookupIndex::Find(std::string_view text) const {
    // With no table the mask would wrap to the largest size and the probe would read out of
    // bounds.
    if (table_.empty()) return nullptr;
    const std::uint32_t n = table_[PlaceOf(text)];
    return n == 0 ? nullptr : &keys_[n - 1];
}

PrefixLookupIndex::Key& PrefixLookupIndex::KeyOf(std::string_view text, std::size_t& used) {
    const std::size_t place = PlaceOf(text);
    if (table_[place] == 0) {
        keys_.push_back(
            Key{static_cast<std::uint32_t>(used), static_cast<std::uint32_t>(text.size()), {}, {}, 0, false});
        std::copy(text.begin(), text.end(), text_.begin() + static_cast<std::ptrdiff_t>(used));
        used += text.size();
        // The size after the push is the new key's index plus one, which keeps 0 for a free place.
        table_[place] = static_cast<std::uint32_t>(keys_.size());
    }
    return keys_[table_[place] - 1];
}

void PrefixLookupIndex::Build(const std::vector<PrefixEntry>& list, Int32 count,
                              const std::vector<std::string>& ownPrefixes,
                              const std::function<bool(Int16)>& countryStarred) {
    Clear();
    // Element 0 is unused, so a count of 5 on a list of 4 elements gives 3.
    const std::size_t last =
        count < 1 || list.empty() ? 0 : std::min(static_cast<std::size_t>(count), list.size() - 1);
    std::size_t chars = 0;
    for (std::size_t i = 1; i <= last; ++i) chars += list[i].Alias.size();
    for (const std::string& p : ownPrefixes) chars += p.size();
    text_.assign(chars, '\0');
    std::size_t used = 0;
    const std::size_t most = last + ownPrefixes.size() + 1;
    keys_.reserve(most);
    // At most half full, so that a probe mostly ends at its first or second place.
    std::size_t places = 16;
    while (places < 2 * most) places *= 2;
    // For 27,000 aliases and 350 prefixes, most is 27,351 and places becomes 65,536.
    table_.assign(places, 0);

    // Entries arrive in list order: the first one for each text stays.
    auto add = [](Slot& s, const Hit& hit, bool dxcc) {
        // If entry 5 is starred and entry 9 with the same text is not, Any keeps 5 and DXCCOnly
        // gets 9.
        if (s.Any.Entry == 0) s.Any = hit;
        if (dxcc && s.DXCCOnly.Entry == 0) s.DXCCOnly = hit;
    };
    Int16 starredCountry = 0;
    bool starred = false, starredKnown = false;
    for (std::size_t i = 1; i <= last; ++i) {
        const PrefixEntry& entry = list[i];
        const ParsedAlias a = ParseAlias(entry.Alias);
        // The aliases of one country stand together: its mark is asked once per run.
        if (!starredKnown || entry.CountryIndex != starredCountry) {
            starredCountry = entry.CountryIndex;
            starred = countryStarred(starredCountry);
            starredKnown = true;
        }
        const Hit hit{static_cast<Int32>(i), entry.CountryIndex, a.CQZone};
        Key* key = &KeyOf(a.Match, used);
        add(key->whole, hit, !starred);
        key->exact = key->exact || a.Exact;
        // An empty text would be a head of any call, so it never becomes a prefix.
        if (!a.Exact && !a.Match.empty()) {
            add(key->prefix, hit, !starred);
            maxPrefix_ = std::max(maxPrefix_, a.Match.size());
            if (a.CQZone > 0 && entry.CountryIndex >= 0) {
                const auto c = static_cast<std::size_t>(entry.CountryIndex);
                if (zoneMarked_.size() <= c) zoneMarked_.resize(c + 1, false);
                zoneMarked_[c] = true;
            }
        }
    }
    own_.reserve(ownPrefixes.size());
    for (std::size_t c = 1; c < ownPrefixes.size(); ++c) {
        if (ownPrefixes[c].empty()) continue;
        const auto country = static_cast<Int16>(c);
        Key& key = KeyOf(ownPrefixes[c], used);
        // Countries sharing a prefix share one slot, where the lowest number stays in Any.
        if (key.own == 0) {
            own_.emplace_back();
            key.own = static_cast<std::uint16_t>(own_.size());
        }
        add(own_[key.own - 1], Hit{country, country, 0}, !countryStarred(country));
    }
    text_.resize(used);
    built_ = true;
    count_ = count;
    listSize_ = list.size();
    // Only the address is kept for BuiltFor, so an entry edited in place goes unnoticed.
    listData_ = list.data();
}

}  // namespace zob
