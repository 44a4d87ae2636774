#include "refdata/CountryFile.h"

#include <algorithm>
#include <filesystem>

#include "base/FolderLookup.h"
#include "base/NumericValue.h"
#include "base/TextFile.h"
#include "refdata/CountryLookup.h"

namespace zob {

const char* const CountryFileErrorText =
    "Can't find or read country file cty.dat.  This is not a fatal error unless you are using "
    "a contest that requires it.  Make sure it is in the same drive/directory used to start program.";

namespace {

std::string ToUpperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

// Walks the ":"-ended fields of a country line. Each Take returns the text before the next ":" and
// moves past it; a missing ":" is a fault of the line.
class FieldCursor {
  public:
    explicit FieldCursor(std::string_view rest) : rest_(rest) {}
    bool Take(std::string_view& field) {
        auto p = rest_.find(':');
        if (p == std::string_view::npos) return false;
        field = rest_.substr(0, p);
        rest_ = rest_.substr(p + 1);
        return true;
    }
    // The two characters just before the next ":" (a one-digit zone keeps its blank).
    bool TakeTwo(std::string_view& two) {
        std::string_view f;
        if (!Take(f) || f.size() < 2) return false;
        two = f.substr(f.size() - 2);
        return true;
    }

  private:
    std::string_view rest_;
};

bool ParseCountryLine(std::string_view line, CountryRec& rec) {
    FieldCursor cur(line);
    std::string_view name, zone, itu, continent, lat, lon, offset, prefix;
    if (!cur.Take(name)) return false;
    if (!cur.TakeTwo(zone) || !cur.TakeTwo(itu) || !cur.TakeTwo(continent)) return false;
    if (!cur.Take(lat) || !cur.Take(lon) || !cur.Take(offset) || !cur.Take(prefix)) return false;
    rec = CountryRec{};
    rec.Name = TrimBlanks(name).substr(0, 25);
    rec.CQZone = zone;
    rec.Continent = continent;
    rec.Latitude = static_cast<Single>(NumericValue(lat));
    rec.Longitude = static_cast<Single>(-NumericValue(lon));  // the file gives west positive
    rec.Prefix = ToUpperAscii(TrimBlanks(prefix).substr(0, 5));
    return true;
}

// One alias line of a country: a line ending in "," adds one entry per comma, one ending in ";" one more.
void AddAliasLine(std::string_view w, Int16 country, std::vector<PrefixEntry>& list) {
    bool hasEndMark = !w.empty() && (w.back() == ';' || w.back() == ',');
    for (;;) {
        auto comma = w.find(',');
        if (comma == std::string_view::npos) break;
        list.push_back({std::string(TrimBlanks(w.substr(0, comma))), country});
        w = w.substr(comma + 1);
    }
    // Without an end mark the last alias is whole; with one, its last character (";") goes.
    if (!hasEndMark) {
        list.push_back({std::string(TrimBlanks(w)), country});
    } else if (!w.empty()) {
        list.push_back({std::string(TrimBlanks(w.substr(0, w.size() - 1))), country});
    }
}

}  // namespace

bool ParseCountryText(ProgramState& st, std::string_view text) {
    ReferenceTables& ref = st.ref;
    ref.CountryCount = 0;
    ref.PrefixList.assign(1, PrefixEntry{});
    ref.PrefixList.reserve(text.size() / 10);
    bool ok = true;
    LineReader lines(text);
    std::string_view raw;
    while (lines.Next(raw)) {
        std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == '\'') continue;
        if (line.back() == ':') {
            // More than 350 countries: the table is full; the count stays at 350.
            if (ref.CountryCount >= MaxCountries) {
                ok = false;
                break;
            }
            CountryRec rec;
            Int16 index = static_cast<Int16>(ref.CountryCount + 1);
            ref.CountryCount = index;
            if (!ParseCountryLine(line, rec)) {
                ok = false;
                break;
            }
            ref.Countries[index] = rec;
        } else if (ref.CountryCount > 0) {
            AddAliasLine(line, ref.CountryCount, ref.PrefixList);
        }
        // Alias lines before the first country line belong to no country: dropped.
    }
    if (!ok) return false;

    ref.PrefixCount = static_cast<Int32>(ref.PrefixList.size() - 1);
    ref.CountryIndexK = ref.CountryIndexVE = ref.CountryIndexKH6 = ref.CountryIndexKL = 0;
    for (Int16 i = 1; i <= ref.CountryCount; ++i) {
        std::string p = ref.Countries[i].Prefix.Trimmed();
        if (p == "K")
            ref.CountryIndexK = i;
        else if (p == "VE")
            ref.CountryIndexVE = i;
        else if (p == "KH6")
            ref.CountryIndexKH6 = i;
        else if (p == "KL")
            ref.CountryIndexKL = i;
    }
    RebuildPrefixIndex(ref);
    return true;
}

void LoadCountryFile(ProgramState& st, Prompt& prompt) {
    ReferenceTables& ref = st.ref;
    // A failed load keeps the alias count and the four indexes as they were (0 at start), so that
    // no alias of a half-read file can be found.
    Int32 oldPrefixCount = ref.PrefixCount;
    Int16 oldK = ref.CountryIndexK, oldVE = ref.CountryIndexVE, oldKH6 = ref.CountryIndexKH6,
          oldKL = ref.CountryIndexKL;
    int err = 0;
    auto text = ReadWholeFile(PathInFolder(st.log.AppDir, CountryFileName), err);
    bool ok = text && ParseCountryText(st, *text);
    if (!ok) {
        ref.PrefixCount = oldPrefixCount;
        ref.CountryIndexK = oldK;
        ref.CountryIndexVE = oldVE;
        ref.CountryIndexKH6 = oldKH6;
        ref.CountryIndexKL = oldKL;
        ref.PrefixIndex.Clear();
        prompt.ShowMsgBox(CountryFileErrorText, MsgButtons::OK, MsgIcon::Exclamation, CountryFileErrorTitle);
    }
}

}  // namespace zob
