/*
 * Keeps one constant row per contest that tells the post-contest sheets what to print, and answers
 * two questions from it. ContestSheetRowFor picks the row by contest code, and RateHourLabel turns
 * a rate-sheet row number into a clock hour with the label runs stored in that row. The exchange
 * texts are small functions in the rows, so they are put together from the settings only when
 * called. Nothing here changes after the rows are built.
 */
#include "contests/ContestSheets.h"

#include "state/ProgramState.h"

namespace zob {

namespace {

// The trailing blank lets a caller append the rest of the exchange directly.
std::string Rst(bool cw) { return cw ? "599 " : "59 "; }

const char* const kCountries = "    Band    Raw QSOs  Valid QSOs  QSO Pts   Pts/Q    Countries";
const char* const kMultsDX = "    Band    Raw QSOs  Valid QSOs  QSO Pts   Pts/Q     Mults   ";
const char* const kZones = "    Band    Raw QSOs  Valid QSOs  QSO Pts   Pts/Q    Cties  Zones";
const char* const kMults = "    Band    Raw QSOs  Valid QSOs  QSO Pts   Pts/Q    Mults";
const char* const kSections = "    Band    Raw QSOs  Valid QSOs  QSO Pts   Pts/Q    Sections";
const char* const kPrefixes = "    Band    Raw QSOs  Valid QSOs  QSO Pts   Pts/Q    Prefixes";
const char* const kCWSSB = "    Band      CW/SSB    Total   CW/SSB    Total    Mults";
const char* const kTen = "   Mode    QSOs  Points   W/VE Mults  DX Mults  Total Mults";

// Hour labels of the contests that start at 0000 UTC and of the evening starts.
constexpr HourLabelRun kMidnight[3] = {{24, -1}, {48, -25}, {0, 0}};
// Rows 1 to 8 print hours 16 to 23, and rows 9 to 30 print 0 to 21. The closing {0, 0} matches no
// row from 1 up.
constexpr HourLabelRun kParty[3] = {{8, 15}, {30, -9}, {0, 0}};
// The only contest here that needs all three runs: rows 1 to 3 print 21 to 23, rows 4 to 27 print
// 0 to 23, and rows 28 to 30 print 0 to 2.
constexpr HourLabelRun kSS[3] = {{3, 20}, {27, -4}, {30, -28}};
// Rows 1 to 6 print 18 to 23, and rows 7 to 12 print 0 to 5.
constexpr HourLabelRun kNAQP[3] = {{6, 17}, {12, -7}, {0, 0}};
// Rows 1 to 4 print 20 to 23, and rows 5 to 28 print 0 to 23.
constexpr HourLabelRun kNEQP[3] = {{4, 19}, {28, -5}, {0, 0}};
// No row from 1 up falls into these runs, so RateHourLabel goes by the session or returns the row
// number itself.
constexpr HourLabelRun kNone[3] = {{0, 0}, {0, 0}, {0, 0}};


// An array member cannot be initialized from a named array, so the rows leave labels as {} and the
// runs are copied in here one by one.
ContestSheetRow Make(ContestSheetRow r, const HourLabelRun (&labels)[3]) {
    for (int i = 0; i < 3; ++i) r.labels[i] = labels[i];
    return r;
}

const ContestSheetRow* Rows() {
    using S = SettingsData;
    // The values are positional and must follow the field order of ContestSheetRow. The rows must
    // also stay in contest code order, because ContestSheetRowFor indexes them by code minus 1. A
    // band range of 0 to -1 is empty: those contests use the Ten or Generic table instead of rows
    // per band.
    static const ContestSheetRow rows[] = {
        Make({ARRLDX, "ARRL DX Contest", false, [](const S& s, bool cw) { return Rst(cw) + s.ExchangeARRLMult; },
              SummaryTable::Standard, kCountries, kMultsDX, 1, 6, false, false, false, RateGroup::A, 48, {},
              false, false, RateAppendix::None, DupeSheetKind::PerBandMode},
             kMidnight),
        Make({ZOB, "Marovia QSO Party", false, [](const S& s, bool) { return "# " + s.ExchangeZOBMult; },
              SummaryTable::CWSSB, kCWSSB, nullptr, 1, 8, false, true, false, RateGroup::P, 30, {}, false,
              true, RateAppendix::Multipliers, DupeSheetKind::PerBandMode},
             kParty),
        Make({CQWW, "CQ WW DX Contest ", false, [](const S& s, bool cw) { return Rst(cw) + s.ExchangeCQWWMult; },
              SummaryTable::Standard, kZones, nullptr, 1, 6, true, false, false, RateGroup::A, 48, {}, false,
              false, RateAppendix::None, DupeSheetKind::PerBandMode},
             kMidnight),
        Make({Sprint, "NCJ Sprint", false,
              [](const S& s, bool) { return "# " + s.ExchangeSprintName + " " + s.ExchangeSprintMult; },
              SummaryTable::Standard, kMults, nullptr, 3, 5, false, false, false, RateGroup::A, 4, {}, false,
              false, RateAppendix::None, DupeSheetKind::PerBandMode},
             kMidnight),
        Make({Sweepstakes, "ARRL Sweepstakes", false,
              [](const S& s, bool) {
                  // With "A", "N0CALL", "72" and "CT" in the settings this gives "# A N0CALL 72
                  // CT". An empty setting leaves two blanks in a row.
                  return "# " + s.ExchangeSSPrec + " " + s.ExchangeSSCall + " " + s.ExchangeSSCheck + " " +
                         s.ExchangeSSSection;
              },
              SummaryTable::Standard, kSections, nullptr, 1, 6, false, false, false, RateGroup::A, 30, {},
              false, false, RateAppendix::Sections, DupeSheetKind::WholeLog},
             kSS),
        Make({WPX, "WPX Contest", false, [](const S&, bool cw) { return std::string(cw ? "599 #" : "59 #"); },
              SummaryTable::Standard, kPrefixes, nullptr, 1, 6, false, false, false, RateGroup::W, 48, {},
              false, false, RateAppendix::Continents, DupeSheetKind::PerBandModeAndPrefixes},
             kMidnight),
        Make({AllAsian, "JARL All Asian Contest", false,
              [](const S& s, bool cw) { return Rst(cw) + s.ExchangeAAMult; }, SummaryTable::Standard, kPrefixes,
              nullptr, 1, 6, false, false, false, RateGroup::A, 48, {}, false, false, RateAppendix::None,
              DupeSheetKind::PerBandMode},
             kMidnight),
        Make({PAQP, "Pennsylvania QSO Party", false, [](const S& s, bool) { return "# " + s.ExchangePAQPMult; },
              SummaryTable::CWSSB, kCWSSB, nullptr, 1, 8, false, true, true, RateGroup::P, 30, {}, false,
              true, RateAppendix::None, DupeSheetKind::PerBandMode},
             kParty),
        Make({NAQP, "North American QSO Party (NAQP)", false,
              [](const S& s, bool) { return s.ExchangeNAQPName + " " + s.ExchangeNAQPMult; },
              SummaryTable::Standard, kMults, nullptr, 1, 6, false, false, false, RateGroup::A, 12, {}, false,
              false, RateAppendix::None, DupeSheetKind::PerBandMode},
             kNAQP),
        Make({ARRL10, "ARRL Ten Meter Contest", false,
              [](const S& s, bool) { return "59(9) " + s.ExchangeARRLMult; }, SummaryTable::Ten, kTen, nullptr, 0,
              -1, false, true, false, RateGroup::T, 48, {}, false, false, RateAppendix::None,
              DupeSheetKind::PerBandMode},
             kMidnight),
        Make({NEQP, "New England QSO Party", false, [](const S& s, bool) { return "59(9) " + s.ExchangeNEQPMult; },
              SummaryTable::CWSSB, kCWSSB, nullptr, 1, 8, false, true, false, RateGroup::P, 28, {}, false,
              false, RateAppendix::None, DupeSheetKind::None},
             kNEQP),
        Make({GenericLog, "Generic Log", false, [](const S& s, bool) { return "59(9) " + s.ExchangeGeneric; },
              SummaryTable::Generic, nullptr, nullptr, 0, -1, false, true, false, RateGroup::None, 0, {},
              false, false, RateAppendix::None, DupeSheetKind::None},
             kNone),
        Make({CWOpen, "CW Ops CW Open ", true, [](const S& s, bool) { return s.ExchangeCWOName; },
              SummaryTable::Standard, kMults, nullptr, 1, 6, false, false, false, RateGroup::A, 4, {}, true,
              false, RateAppendix::None, DupeSheetKind::PerBandMode},
             kNone),
    };
    // The array is static, so references into it stay valid after the call.
    return rows;
}

}  // namespace

const ContestSheetRow& ContestSheetRowFor(Int16 contestType) {
    // Code 3 reads index 2. Codes such as 0 or 14 fall back to GenericLog, so the index never
    // leaves the array.
    const int i = contestType >= 1 && contestType <= 13 ? contestType : static_cast<int>(GenericLog);
    return Rows()[i - 1];
}

int RateHourLabel(const ContestSheetRow& row, int r, Int16 cwoSession) {
    // Tested before the runs because the session decides the start hour: row 1 prints 12 for
    // session 1200, 20 for session 2000 and 0 for any other value.
    if (row.labelsBySession) return r + (cwoSession == 1200 ? 11 : cwoSession == 2000 ? 19 : -1);
    // The first run that reaches r wins, so the lastRow values in use must ascend. In the
    // Sweepstakes row, r = 28 passes the runs ending at 3 and 27 and takes the third: 28 - 28 = 0.
    for (const HourLabelRun& run : row.labels)
        if (r <= run.lastRow) return r + run.offset;
    // A row beyond the last run keeps its own number as label.
    return r;
}

}  // namespace zob
