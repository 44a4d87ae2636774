// The post-contest rules of each contest, one class per contest and one registry keyed by ContestType:
// what the post-contest dialog shows for a log of that contest (name, sent exchange, category lists),
// and how the load-and-tally pass counts its QSOs (multipliers, point classes, per-hour tables, clock,
// totals and score). This is the third group of per-contest rules beside the commit's and the load
// rebuild's (contests/ContestScoring.h); where the pass shares a value with the load (the off-time
// threshold, the points of a digit, the second-day start, the last contest day) it asks the load's
// rule, so the value is kept once.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "state/PostContestState.h"
#include "state/ProgramState.h"

namespace zob {

class CountryByPrefix;

// How the dialog sets LogHasCW and LogHasPhone.
enum class PostModeFlags {
    BySuffix,   // the ContestID's last two characters "CW": CW only, anything else phone only
    Both,       // both modes
    ZOBInState  // both modes; the suffix "IN"/"OS" (or a question) tells whether the station is in-state
};

// What the header's CategoryDigit (or the third code character) tells the dialog.
enum class PostHeaderRule { None, ARRLSide, WPXLocation, SSYear, CWOSession, GenericCWT };

enum class PostOverlayList { NoneOnly, CQWW, WPX };

// The category lists the dialog enables and the items it chooses (empty: left at item 0).
struct PostCategoryDefaults {
    bool band = false;     // label 2 and ComboBand enabled
    bool overlay = false;  // label 1 and ComboOverlay enabled
    bool mode = false;     // label 3 and ComboMode enabled ("MIXED" chosen)
    std::string bandItem{}, modeItem{}, powerItem{}, stationItem{};
    bool modeAndStationDisabled = false;  // CW Open: fixed mode and station
};

// One row of the contest clock.
struct PostClockRow {
    int startOffset = 0;  // minutes from 0000 UTC of the first day to the first contest hour
    int highestHour = 48;
    int lengthHours = 48;  // for the off time after the last QSO
    bool hourOneOnly = false;  // no hour is computed: every QSO is in hour 1
};

// What the rules of one QSO read and change.
struct PostQSOContext {
    ProgramState& s;
    PostContestState& p;
    const CountryByPrefix& countries;
    std::unordered_set<std::string>& distinctCalls;  // CW Open and CWT calls, as stored in CWOCalls
};

class PostContestRules {
  public:
    explicit PostContestRules(Int16 contest) : contest_(contest) {}
    virtual ~PostContestRules() = default;
    Int16 Contest() const { return contest_; }

    // --- The dialog ---
    virtual const char* Name() const = 0;
    // Whether Label3 follows the name with " CW" or " SSB".
    virtual bool ShowsModeText() const { return true; }
    virtual PostModeFlags ModeFlags() const { return PostModeFlags::BySuffix; }
    virtual PostHeaderRule HeaderRule() const { return PostHeaderRule::None; }
    virtual PostOverlayList Overlays() const { return PostOverlayList::NoneOnly; }
    virtual PostCategoryDefaults Categories() const { return {}; }
    // LabelExchange: the sent exchange from the settings.
    virtual std::string LabelExchange(const SettingsData& set, bool logHasCW) const = 0;
    // True when a settings variable of the sent exchange is empty.
    virtual bool ExchangeIncomplete(const SettingsData&) const { return false; }

    // --- The load-and-tally pass ---
    // bmi of a stored band-mode: outside 1..16 counts as 6 m CW (7).
    virtual Int16 PassBandMode(Int16 stored) const;
    // The band 1..8 of a bmi; 0 for a band-mode that counts on no band.
    virtual int PassBand(Int16 bmi) const;
    // Marks the multiplier of a QSO that is not VOID and counts what is new.
    virtual void Multiplier(PostQSOContext& c, const LogEntry26& e, Int16 bmi, int band) const = 0;
    // Whether the contest keeps the band point tallies (PointsPerBandMode by band and the average).
    virtual bool BandTallies() const { return true; }
    virtual void PointClass(PostContestState&, int /*pts*/) const {}
    // The per-hour band tables of one QSO.
    virtual void HourTable(PostContestState& p, int band, int hour, int pts) const;
    virtual PostClockRow Clock(const ContestData&) const { return {}; }
    virtual Int16 TotalMults(const ProgramState& s, const PostContestState& p) const;
    virtual Int32 Score(Int32 qsoPoints, Int16 totalMults) const { return qsoPoints * totalMults; }

  private:
    Int16 contest_;
};

// The rules of a contest; nullptr for a code outside 1..13 (the dialog refuses such a log).
const PostContestRules* PostRulesFor(Int16 contestType);

// The continent class of a WPX prefix or a call counted in the nine tables at `index`: the fixed
// prefix lists first, the country file's continent when they do not decide. `country`, when known
// (0 for none), spares a second look-up of the text.
void CountContinentClass(ProgramState& s, PostContestState& p, const std::string& text, int index,
                         std::optional<Int16> country = std::nullopt);

}  // namespace zob
