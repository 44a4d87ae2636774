/*
 * Maps a contest code to the row of rules that the entry follows for it. The Run functions give
 * parsers with different parameters one common signature, so that a row can hold any of them as a
 * plain function pointer. Most simply drop the CallSplit; those for CQ WW, Sweepstakes and WPX
 * hand it on or take strings from it. EntryRulesFor finds the row, and the caller then reads its
 * columns and calls its parser.
 */
#include "contests/EntryContestRules.h"

#include "base/ExchangeText.h"

namespace zob {

namespace {

void RunArrl(EntryContext& c, CallSplit&) {
    ARRLParse(c);
}
// Shared by the ZOB, PAQP and NEQP rows. The parser receives nothing but the context, so a change
// to it reaches all three contests.
void RunParty(EntryContext& c, CallSplit&) {
    ParseQSOPartyExchange(c);
}
void RunCqWw(EntryContext& c, CallSplit& s) {
    // Replaces whatever the string held, so the parser starts from "0" and not from a zone kept
    // from an earlier entry.
    s.CQWWZone.assign(1, '0');  // the commit passes "0" in
    CQWWParse(c, s.CQWWCallsign, s.CQWWZone);
}
void RunSprint(EntryContext& c, CallSplit&) {
    ParseSprintExchange(c);
}
// Nothing is preset here: SSCopiedCall reaches the parser as the caller left it.
void RunSs(EntryContext& c, CallSplit& s) {
    ParseSSExchange(c, s);
}
void RunWpx(EntryContext& c, CallSplit& s) {
    // A refused parse can leave WPXNr as it was passed in, so this "0" is what the commit then
    // finds instead of an earlier serial.
    s.WPXNr.assign(1, '0');  // the commit passes "0" in
    WPXParse(c, s.WPXCallsign, s.WPXNr);
}
void RunAge(EntryContext& c, CallSplit&) {
    AllAsianAgeCheck(c);
}
void RunNaqp(EntryContext& c, CallSplit&) {
    ParseNAQPExchange(c);
}
void RunTen(EntryContext& c, CallSplit&) {
    TenParse(c);
}
void RunCwo(EntryContext& c, CallSplit&) {
    CWOParse(c);
}

using R = RefusalRule;
using D = DupeScope;
using M = ModeCaption;
using B = PrevQSOBoxes;
using N = BannerNumbers;
using X = LastExchangeColumn;
using H = LastHisNumber;
using P = LastPoints;

// clang-format off
const EntryContestRules kRules[] = {
//   contest      parse   refusal           dupe            mode           boxes           band slots  banner         last exchange            his number               points                  fields
    {ARRLDX,      RunArrl,   R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::Mine,       X::AsIs,                 H::TwoBlanksWhenZero,    P::Shown,               1},
    {ZOB,         RunParty,  R::Standard,      D::BandMode,    M::CWAndSSB,   B::BothModes,   1, 8,       N::HisAndMine, X::PadTo5,               H::Shown,                P::Shown,               2},
    {CQWW,        RunCqWw,   R::WholeExchange, D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::Mine,       X::AsIs,                 H::Shown,                P::Shown,               1},
    {Sprint,      RunSprint, R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     3, 5,       N::HisAndMine, X::SprintNameThenPadTo5, H::Shown,                P::Shown,               3},
    {Sweepstakes, RunSs,     R::Standard,      D::WholeContest,M::LogMode,    B::None,        0, 0,       N::HisAndMine, X::SSPrecCheckSection,   H::Shown,                P::Shown,               0},
    {WPX,         RunWpx,    R::WPXNumber,     D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::HisAndMine, X::PadTo5,               H::Shown,                P::Shown,               0},
    {AllAsian,    RunAge,    R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::Mine,       X::PadTo5,               H::Shown,                P::Shown,               1},
    {PAQP,        RunParty,  R::Standard,      D::BandMode,    M::CWAndSSB,   B::BothModes,   1, 8,       N::HisAndMine, X::PadTo5,               H::Shown,                P::ThreeAsOneAndAHalf,  2},
    {NAQP,        RunNaqp,   R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::Mine,       X::NAQPNameThenPadTo5,   H::Omitted,              P::Shown,               2},
    {ARRL10,      RunTen,    R::Standard,      D::BandMode,    M::CWAndSSB,   B::BothModes,   1, 1,       N::Mine,       X::AsIs,                 H::ThreeBlanksWhenZero,  P::Shown,               1},
    {NEQP,        RunParty,  R::Standard,      D::BandMode,    M::CWAndSSB,   B::BothModes,   1, 6,       N::Mine,       X::PadTo5,               H::ThreeBlanks,          P::Shown,               1},
    {GenericLog,  nullptr,   R::Standard,      D::BandMode,    M::CWAndSSB,   B::WorkedBands, 1, 8,       N::Mine,       X::PadTo15,              H::Omitted,              P::Omitted,             0},
    {CWOpen,      RunCwo,    R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::HisAndMine, X::CWOName,              H::Shown,                P::Shown,               2},
};
// clang-format on

const EntryContestRules kNoContest{};

}  // namespace

// The rows are filled by position, in the member order of EntryContestRules, with the band slots
// taking two places (firstBox, lastBox). A new member belongs at the end, or every row needs a
// value at its place. The first matching row wins, so a second row for the same contest would have
// no effect.
const EntryContestRules& EntryRulesFor(Int16 contestType) {
    for (const auto& row : kRules)
        if (row.contest == contestType) return row;
    // This row keeps the member defaults: its contest is 0 whatever code was asked for, and its
    // parse is null. GenericLog has a null parse too, so a caller must test the pointer before
    // calling it.
    return kNoContest;
}

}  // namespace zob
