// The alias list of cty.dat as FindCountry reads it, and an index over it so that a look-up costs a
// few hash probes instead of a scan of 27,000 aliases per keystroke.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
// prefix without a leading "*"), so that the look-up gives exactly the linear scan's answer.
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

    // countryStarred(c) tells whether country c's primary prefix begins with "*".
    void Build(const std::vector<PrefixEntry>& list, Int32 count,
               const std::function<bool(Int16)>& countryStarred);
    void Clear();
    // Whether the index was built for this list and count (a changed list must be rebuilt).
    bool BuiltFor(const std::vector<PrefixEntry>& list, Int32 count) const {
        return built_ && count == count_ && list.size() == listSize_ && list.data() == listData_;
    }

    // A whole-call match: any alias, exact or not, whose text equals the call.
    const Slot* Whole(std::string_view call) const { return Find(whole_, call); }
    // A prefix match: a non-exact alias whose text equals `head`.
    const Slot* Prefix(std::string_view head) const { return Find(prefix_, head); }
    std::size_t MaxPrefixLength() const { return maxPrefix_; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Slot, Hash, std::equal_to<>>;
    static const Slot* Find(const Map& m, std::string_view key) {
        auto it = m.find(key);
        return it == m.end() ? nullptr : &it->second;
    }
    static void Add(Map& m, std::string_view key, const Hit& hit, bool dxcc);

    Map whole_;
    Map prefix_;
    std::size_t maxPrefix_ = 0;
    bool built_ = false;
    Int32 count_ = 0;
    std::size_t listSize_ = 0;
    const PrefixEntry* listData_ = nullptr;
};

}  // namespace zob
