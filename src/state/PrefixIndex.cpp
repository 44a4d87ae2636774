#include "state/PrefixIndex.h"

#include "base/NumericValue.h"

namespace zob {

ParsedAlias ParseAlias(std::string_view e) {
    ParsedAlias a;
    if (auto p = e.find('['); p != std::string_view::npos) e = e.substr(0, p);
    if (auto p = e.find('('); p != std::string_view::npos) {
        a.CQZone = static_cast<Int16>(NumericValue(e.substr(p + 1, 2)));
        e = e.substr(0, p);
    }
    if (auto p = e.find('='); p != std::string_view::npos) {
        e = e.substr(p + 1);
        a.Exact = true;
    }
    a.Match = e;
    return a;
}

void PrefixLookupIndex::Clear() {
    whole_.clear();
    prefix_.clear();
    maxPrefix_ = 0;
    built_ = false;
    count_ = 0;
    listSize_ = 0;
    listData_ = nullptr;
}

void PrefixLookupIndex::Add(Map& m, std::string_view key, const Hit& hit, bool dxcc) {
    auto it = m.find(key);
    if (it == m.end()) it = m.emplace(std::string(key), Slot{}).first;
    // Entries arrive in list order: the first one stays.
    if (it->second.Any.Entry == 0) it->second.Any = hit;
    if (dxcc && it->second.DXCCOnly.Entry == 0) it->second.DXCCOnly = hit;
}

void PrefixLookupIndex::Build(const std::vector<PrefixEntry>& list, Int32 count,
                              const std::function<bool(Int16)>& countryStarred) {
    Clear();
    whole_.reserve(static_cast<std::size_t>(count) + 1);
    prefix_.reserve(static_cast<std::size_t>(count) / 4 + 1);
    for (Int32 i = 1; i <= count && static_cast<std::size_t>(i) < list.size(); ++i) {
        const PrefixEntry& entry = list[static_cast<std::size_t>(i)];
        ParsedAlias a = ParseAlias(entry.Alias);
        Hit hit{i, entry.CountryIndex, a.CQZone};
        bool dxcc = !countryStarred(entry.CountryIndex);
        Add(whole_, a.Match, hit, dxcc);
        if (!a.Exact && !a.Match.empty()) {
            Add(prefix_, a.Match, hit, dxcc);
            if (a.Match.size() > maxPrefix_) maxPrefix_ = a.Match.size();
        }
    }
    built_ = true;
    count_ = count;
    listSize_ = list.size();
    listData_ = list.data();
}

}  // namespace zob
