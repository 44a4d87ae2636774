/*
 * Keeps the per-contest differences as one constant table and builds the log captions from it.
 * Contests with the same screen arrangement share an entry layout through small constexpr
 * builders. A caption starts from the contest code in ContestData, finds its row with
 * FindContestFace, then joins the row's name with a mode text where the row's flag asks for one.
 * Nothing here changes state, so calls may come in any order.
 */
#include "contests/ContestFaces.h"

#include <array>

#include "state/ProgramState.h"

namespace zob {

namespace {

// All three values stay -1, so Set() returns false for it.
constexpr TwipBox kNoBox{};
constexpr TwipBox kPfxHigh{1000, 100, 400};
// Used where a second box stands above: the one at 920 with height 200 ends at 1120, clear of 1200
// but not of kPfxHigh's 1000.
constexpr TwipBox kPfxLow{1200, 100, 400};

// Entry layouts shared by several contests.
constexpr EntryLayout kDXEntry(const char* heading, TwipBox pfx = kPfxHigh, TwipBox wpx = kNoBox,
                               const char* dxSide = nullptr) {
    // Values go in by position, so they must follow EntryLayout's field order. The two -1 are
    // callWidth and exchangeWidth, which keep their designed size.
    return EntryLayout{1800, 3840, 1200, -1, 3840, -1, heading, dxSide, pfx, wpx};
}
constexpr EntryLayout kPartyEntry(const char* heading) {
    // Unlike the DX layout this one sets the exchange width: the box runs from 3030 to 5030.
    return EntryLayout{1180, 3540, 580, -1, 3030, 2000, heading, nullptr, kNoBox, kNoBox};
}
// The call starts further left than in the other layouts (180), which leaves room for an exchange
// box from 2430 to 5460.
constexpr EntryLayout kLongExchangeEntry{780, 3340, 180, -1, 2430, 3030, "Exchange", nullptr, kNoBox, kNoBox};

using VR = ViewMenuRule;

// clang-format off
const std::array<ContestFace, ContestCount> kFaces{{
    // type        load name       new name      save-as name   loadSfx menuSfx both  alwaysCW SSYear bands  view rule      county usve  zones  multsOff noMults entry                                                  boxes frameH windowH onlyTen
    {ARRLDX,      "ARRL DX",     "ARRL DX",    "ARRL DX",     true,  true,  false, false, 0,  1, 6,  VR::ByMode,    false, true,  false, false, false, kDXEntry("Power", kPfxHigh, kNoBox, "St/Prov"), 6, 2460, 4060, false},
    {ZOB,         "ZOB",         "ZOB",        "ZOB",         false, false, true,  false, 0,  1, 8,  VR::BothModes, true,  false, false, false, false, kPartyEntry("Exchange"),                         8, 3135, 4060, false},
    {CQWW,        "CQWW DX",     "CQWW DX",    "CQWW DX",     true,  true,  false, false, 0,  1, 6,  VR::ByMode,    false, false, true,  false, false, kDXEntry("  Zone"),                                6, 2460, 4060, false},
    {Sprint,      "Sprint ",     "Sprint ",    "Sprint ",     true,  true,  false, false, 0,  3, 5,  VR::ByMode,    false, false, false, false, false, kLongExchangeEntry,                               6, 2460, 4060, false},
    {Sweepstakes, "SS ",         "SS ",        "SS ",         true,  true,  false, false, 97, 1, 6,  VR::ByMode,    false, false, false, false, false, kLongExchangeEntry,                               6, 2460, 4060, false},
    {WPX,         "WPX",         "WPX",        "WPX",         true,  true,  false, false, 0,  1, 6,  VR::ByMode,    false, false, false, false, false,
        EntryLayout{1680, 3840, 1080, -1, 3840, -1, nullptr, nullptr, kPfxHigh, TwipBox{820, 100, 200}},                                                                                            6, 2460, 4060, false},
    {AllAsian,    "AA ",         "AA ",        "AA ",         true,  true,  false, false, 0,  1, 6,  VR::ByMode,    false, false, false, true,  true,  kDXEntry("   Age"),                               6, 2460, 4060, false},
    {PAQP,        "PAQP",        "PAQP",       "PAQP",        false, false, true,  false, 0,  1, 8,  VR::BothModes, false, false, false, false, false, kPartyEntry("Exchange"),                         6, 2460, 4060, false},
    {NAQP,        "NAQP",        "NAQP ",      "NA ",         true,  true,  false, false, 0,  1, 6,  VR::ByMode,    false, false, false, false, false, kLongExchangeEntry,                               6, 2460, 4060, false},
    {ARRL10,      "ARRL 10m",    "ARRL 10m",   "ARRL 10m",    false, false, true,  false, 0,  1, 1,  VR::TenMeter,  false, false, false, false, false, kDXEntry(" Exch", kPfxLow, TwipBox{920, 100, 200}), 6, 2460, 4060, true},
    {NEQP,        "NEQP",        "NEQP",       "NEQP",        true,  false, true,  false, 0,  1, 8,  VR::BothModes, false, false, false, false, false, kPartyEntry("County"),                           8, 3135, 4060, false},
    {GenericLog,  "Generic Log", "[Generic]",  "[Generic]",   false, false, true,  false, 0,  1, 11, VR::BothModes, false, false, false, false, false,
        EntryLayout{1800, 3840, 1200, 1800, 3200, 2000, " Notes", nullptr, kPfxLow, TwipBox{920, 100, 200}},                                                                                        11, 4215, 5130, false},
    {CWOpen,      "CWO",         "CWO",        "CWO",         true,  true,  false, true,  0,  1, 6,  VR::ByMode,    false, false, false, false, true,  kLongExchangeEntry,                               6, 2460, 4060, false},
}};
// clang-format on

std::string ModeText(const ContestData& c) {
    // Element 2 alone decides: with both modes allowed the text is CW, with neither it is SSB. The
    // leading blank parts it from the contest name.
    return c.ModeAllowed[2] ? " CW" : " SSB";
}

}  // namespace

std::span<const ContestFace> ContestFaceTable() {
    // The span views the table itself, which lives as long as the program, so a caller may keep
    // it.
    return kFaces;
}

const ContestFace* FindContestFace(Int16 contestType) {
    // Matches on the stored code, not on the position, so this search does not depend on the row
    // order. The pointer leads into the constant table and must not be freed.
    for (const auto& f : kFaces)
        if (f.ContestType == contestType) return &f;
    return nullptr;
}

std::string LoadCaptionContest(const ContestData& c) {
    const ContestFace* f = FindContestFace(c.ContestType);
    if (!f) return ModeText(c);  // no name, but the mode text of "every other contest"
    return std::string(f->LoadName) + (f->LoadModeSuffix ? ModeText(c) : "");
}

std::string MenuCaptionContestNew(const ContestData& c) {
    const ContestFace* f = FindContestFace(c.ContestType);
    if (!f) return ModeText(c);
    // NEQP shows why loader and menu have separate flags: in CW the loader writes "NEQP CW", this
    // function just "NEQP".
    return std::string(f->NewName) + (f->MenuModeSuffix ? ModeText(c) : "");
}

std::string MenuCaptionContestSaveAs(const ContestData& c) {
    const ContestFace* f = FindContestFace(c.ContestType);
    if (!f) return ModeText(c);
    // Shares MenuModeSuffix with File/New, so changing that flag alters both captions.
    return std::string(f->SaveAsName) + (f->MenuModeSuffix ? ModeText(c) : "");
}

}  // namespace zob
