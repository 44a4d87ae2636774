// How each contest treats the entry: its exchange parser and what the commit does when it refuses,
// its dupe rule, what the dupe check shows of earlier QSOs, the dupe banner's numbers and the
// columns of the last-QSO line. One row per contest; nothing else asks which contest runs.
#pragma once

#include "base/Types.h"
#include "state/EntryContext.h"
#include "contests/ExchangeParsers.h"

namespace zob {

// What the commit does after a refusal.
enum class RefusalRule {
    Standard,       // select the parser's range in the exchange field
    WholeExchange,  // select the whole exchange field
    WPXNumber,      // "Number must be between 1 and 9999.", then the bad digits of the call or the exchange
};

enum class DupeScope {
    BandMode,      // once per band-mode (the band-mode tells CW from phone)
    WholeContest,  // once in the whole contest
};

// Caption of Modelabel: " CW:" and "SSB:" on two lines, or the one of the log's mode.
enum class ModeCaption { CWAndSSB, LogMode };

enum class PrevQSOBoxes {
    None,
    BothModes,    // per band: CW number and phone number
    LogMode,      // per band: the number of the log's mode
    WorkedBands,  // only worked bands, packed from box 1, no colours
};

// The dupe banner: own number only, or received and own number.
enum class BannerNumbers { Mine, HisAndMine };

enum class LastExchangeColumn {
    AsIs,
    PadTo5,
    PadTo15,
    SprintNameThenPadTo5,
    NAQPNameThenPadTo5,
    SSPrecCheckSection,
    CWOName,
};
enum class LastHisNumber { Shown, TwoBlanksWhenZero, ThreeBlanks, ThreeBlanksWhenZero, Omitted };
enum class LastPoints { Shown, ThreeAsOneAndAHalf, Omitted };

using ExchangeParseFn = void (*)(EntryContext&, CallSplit&);

struct EntryContestRules {
    Int16 contest = 0;
    ExchangeParseFn parse = nullptr;  // none: any exchange is accepted
    RefusalRule refusal = RefusalRule::Standard;
    DupeScope dupeScope = DupeScope::BandMode;
    ModeCaption modeCaption = ModeCaption::LogMode;
    PrevQSOBoxes prevBoxes = PrevQSOBoxes::None;
    int firstBox = 0, lastBox = 0;  // band slots (and PrevQSO indexes) of the boxes
    BannerNumbers banner = BannerNumbers::Mine;
    LastExchangeColumn lastExchange = LastExchangeColumn::AsIs;
    LastHisNumber lastHisNumber = LastHisNumber::Shown;
    LastPoints lastPoints = LastPoints::Shown;
    // The fields of the exchange as the operator types it (Sprint: number, name, multiplier): the
    // fields typed in front of the guess replace the guess's, the guess fills the rest. 0: no guess
    // is taken that way.
    int exchangeFields = 0;
};

// The row of a ContestType; an unknown code gets a row that parses nothing and shows nothing.
const EntryContestRules& EntryRulesFor(Int16 contestType);

}  // namespace zob
