// The alias list of cty.dat as FindCountry reads it, and an index over it so that a look-up costs a
// few hash probes instead of a scan of 27,000 aliases per keystroke.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Types.h"

namespace zob {

// One alias of cty.dat: its text as in the file (exact-call "=" and zone marks kept) and its country
// as a number. The number is stored, never read back from text, so no alias text can name another
// table entry.
struct PrefixEntry {
    std::string Alias;
    Int16 CountryIndex = 0;
    bool operator==(const PrefixEntry&) const = default;
};

// An alias taken apart by the marks that FindCountry interprets.
struct ParsedAlias {
    std::string_view Match;  // the text compared with the call
    Int16 CQZone = 0;        // zone of a "(nn)" mark, else 0
    bool Exact = false;      // "=": matches only the whole call
};
ParsedAlias ParseAlias(std::string_view alias);

// Built from PrefixList 1..PrefixCount and the countries' primary prefixes. For every match text it
// keeps the first entry in list order, and the first entry whose country counts in ARRL DX (primary
// prefix without a leading "*"), so that the look-up gives exactly the linear scan's answer. A primary
// prefix is kept apart from the aliases (Own): cty.dat's look-up of a call reads the aliases alone, but
// a prefix written in a call names the country whose own prefix it is ("VK9N", "CE0Y").
//
// Every distinct match text is one key, kept end to end in one string; the keys stand in one array
// and an open-addressed table of key numbers finds them: a build makes three allocations, not one per
// alias, and a look-up probes one table for the whole call and for each of its heads.
class PrefixLookupIndex {
  public:
    struct Hit {
        Int32 Entry = 0;  // 0: none
        Int16 Country = 0;
        Int16 Zone = 0;
    };
    struct Slot {
        Hit Any;       // first entry with this text
        Hit DXCCOnly;  // first entry of a country that counts in ARRL DX
    };

    // ownPrefixes[c] is country c's primary prefix without a leading "*" (element 0 unused, "" for
    // none); countryStarred(c) tells whether that prefix begins with "*".
    void Build(const std::vector<PrefixEntry>& list, Int32 count, const std::vector<std::string>& ownPrefixes,
               const std::function<bool(Int16)>& countryStarred);
    void Clear();
    // Whether the index was built for this list and count (a changed list must be rebuilt).
    bool BuiltFor(const std::vector<PrefixEntry>& list, Int32 count) const {
        return built_ && count == count_ && list.size() == listSize_ && list.data() == listData_;
    }

    // A whole-call match: any alias, exact or not, whose text equals the call.
    const Slot* Whole(std::string_view call) const {
        const Key* k = Find(call);
        return k ? &k->whole : nullptr;
    }
    // A prefix match: a non-exact alias whose text equals `head`.
    const Slot* Prefix(std::string_view head) const {
        const Key* k = Find(head);
        return k && k->prefix.Any.Entry ? &k->prefix : nullptr;
    }
    // The country whose primary prefix is `text` (Hit.Entry is then that country's number).
    const Slot* Own(std::string_view text) const {
        const Key* k = Find(text);
        return k && k->own != 0 ? &own_[k->own - 1] : nullptr;
    }
    // Whether an exact alias ("=") names this whole call.
    bool NamesExactly(std::string_view call) const {
        const Key* k = Find(call);
        return k && k->exact;
    }
    std::size_t MaxPrefixLength() const { return maxPrefix_; }
    // Whether a prefix alias (not an exact call) of country c carries a zone mark: the file then
    // tells the zones of the country's call areas itself.
    bool CountryHasZoneMarks(Int16 c) const {
        return c >= 0 && static_cast<std::size_t>(c) < zoneMarked_.size() && zoneMarked_[static_cast<std::size_t>(c)];
    }

  private:
    struct Key {
        std::uint32_t offset = 0;  // in text_
        std::uint32_t length = 0;
        Slot whole;   // every alias with this text
        Slot prefix;  // the non-exact ones; Any.Entry 0 when there is none
        // The countries with this primary prefix: own_[own - 1], 0 when there is none. A few hundred
        // keys of tens of thousands have one, so the key holds a number in what was its padding, and
        // stays as small as it was: the keys are written once at each start, every page of them new.
        std::uint16_t own = 0;
        bool exact = false;  // an exact alias has this text
    };
    static std::uint64_t HashOf(std::string_view s) {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h ^ (h >> 29);
    }
    std::string_view TextOf(const Key& k) const { return std::string_view(text_).substr(k.offset, k.length); }
    // Where `text` stands in table_, or the free place where it would go. The table is not empty.
    std::size_t PlaceOf(std::string_view text) const;
    const Key* Find(std::string_view text) const;
    // The key of `text`, added when new; text_ has room for it.
    Key& KeyOf(std::string_view text, std::size_t& used);

    std::string text_;                  // the keys' texts end to end
    std::vector<Key> keys_;
    std::vector<Slot> own_;             // the keys' own slots (Key::own)
    std::vector<std::uint32_t> table_;  // key number + 1, 0 for a free place; a power of two long
    std::size_t maxPrefix_ = 0;
    std::vector<bool> zoneMarked_;      // by country number
    bool built_ = false;
    Int32 count_ = 0;
    std::size_t listSize_ = 0;
    const PrefixEntry* listData_ = nullptr;
};

}  // namespace zob
