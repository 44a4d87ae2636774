// What the rebuild after a load does per contest: how an entry's stored Mult marks its multiplier,
// how its stored points digit counts in the tallies, which contest day its first QSO falls on, and
// how the totals and the score labels come out. One class per contest, one registry.
//
// These are the loader's rules: they read back what the commit stored. Where they deliberately differ
// from the commit's rules for a new QSO, the difference is named at the rule (look for "unlike the
// commit").
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ProgramState.h"

namespace zob {

// The country table searched by a stored prefix: the first country whose trimmed prefix, without a
// leading "*", equals the text. Built once per rebuild.
class CountryByPrefix {
  public:
    explicit CountryByPrefix(const ReferenceTables& ref);
    // 0 when no country has that prefix.
    Int16 Find(std::string_view prefix) const;

  private:
    std::unordered_map<std::string, Int16> first_;
};

class ContestLoadRules {
  public:
    virtual ~ContestLoadRules() = default;
    virtual Int16 Contest() const = 0;

    // Marks the multiplier of a non-void entry on band-mode bm (1..24) and counts new ones.
    virtual void RebuildMultiplier(ProgramState& s, const LogEntry26& e, Int16 bm,
                                   const CountryByPrefix& countries) const = 0;
    // The entry's points as counted: the stored digit, 0 when it is not a digit.
    virtual int PointsValue(const FixedText<1>& points) const;
    // The per-contest tallies of one entry's points.
    virtual void TallyPoints(ProgramState& s, Int16 bm, int points) const = 0;
    // The first QSO of the log is on the second contest day when logged before this time (hhmm);
    // 0 for contests that start at midnight.
    virtual Int16 SecondDayBefore() const { return 0; }
    // The highest contest day a 60-byte log counts to.
    virtual Int16 LastContestDay() const { return 2; }

    virtual Int16 TotalMults(const ProgramState& s) const = 0;
    virtual Int32 Score(const ProgramState& s) const;
    // Writes the captions of the score and multiplier labels (and the generic log's country counts).
    virtual void ScoreLabels(ProgramState& s, std::string& scoreLabel, std::string& multsLabel) const;
};

// The rules of a contest; nullptr for a code outside 1..13.
const ContestLoadRules* LoadRulesFor(Int16 contestType);

// The score with "," thousands separators when it has 4 to 7 digits.
std::string ScoreText(Int32 score);

// Adds to a 16-bit counter, held at the ends of its range instead of wrapping round.
void AddHeld(Int16& counter, long long amount);

}  // namespace zob
