/*
 * Holds the general answers for the post-contest pass and the count by continent. A stored
 * band-mode is first brought into 1 to 16, then folded to a band that indexes the hourly tables.
 * Contest classes override these where their rules differ.
 */
#include "contests/Contest.h"

#include "contests/RebuildTables.h"
#include "refdata/CallContinent.h"
#include "refdata/CountryLookup.h"

namespace zob {

Int16 Contest::PassBandMode(Int16 stored) const {
    // An index outside the range is counted as 7 rather than dropped.
    return stored >= 1 && stored <= 16 ? stored : Int16{7};
}

int Contest::PassBand(Int16 bmi) const {
    if (bmi >= 1 && bmi <= 8) return bmi;
    // The second eight indexes repeat the bands of the first: 12 gives band 4.
    if (bmi >= 9 && bmi <= 16) return bmi - 8;
    return 0;
}

void Contest::PassHourTable(PostContestState& p, int band, int hour, int) const {
    AddHeld(p.QSOsPerBandHour(band, hour), 1);
}

void CountContinentClass(ProgramState& s, PostContestState& p, const std::string& text, int index,
                         std::optional<Int16> known) {
    std::string cls = GetCallContinent(text);
    if (cls == "NONE") {
        Int16 country = known.value_or(0);
        if (!known) {
            std::string call = text;
            FindCountry(s, call, country, RunningContest(s).CountryAliasesUsed());
        }
        // Country 0 or one past the table gives an empty class, which matches no row and is not
        // counted.
        cls = country >= 1 && country <= MaxCountries ? s.ref.Countries[country].Continent.Str() : "";
    }
    struct Row {
        const char* cls;
        Arr<Int16, 1, 24> PostContestState::*table;
    };
    static constexpr Row kRows[] = {{"AF", &PostContestState::AfQSOs}, {"AS", &PostContestState::AsQSOs},
                                    {"EU", &PostContestState::EuQSOs}, {"NA", &PostContestState::NaQSOs},
                                    {"SA", &PostContestState::SaQSOs}, {"OC", &PostContestState::OcQSOs},
                                    {"US", &PostContestState::UsQSOs}, {"JA", &PostContestState::JaQSOs},
                                    {"VE", &PostContestState::VeQSOs}};
    // The tables hold 24 places, so other indexes are ignored.
    if (index < 1 || index > 24) return;
    for (const Row& r : kRows)
        if (cls == r.cls) {
            AddHeld((p.*r.table)[index], 1);
            return;
        }
}

}  // namespace zob
