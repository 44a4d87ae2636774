#include "contests/EntryContestRules.h"

#include "base/NumericValue.h"
#include "base/ExchangeText.h"

namespace zob {

namespace {

void RunArrl(EntryContext& c, CallSplit&) {
    ARRLParse(c);
}
void RunParty(EntryContext& c, CallSplit&) {
    ParseQSOPartyExchange(c);
}
void RunCqWw(EntryContext& c, CallSplit& s) {
    s.CQWWZone.assign(1, '0');  // the commit passes "0" in
    CQWWParse(c, s.CQWWCallsign, s.CQWWZone);
}
void RunSprint(EntryContext& c, CallSplit&) {
    ParseSprintExchange(c);
}
void RunSs(EntryContext& c, CallSplit&) {
    ParseSSExchange(c);
}
void RunWpx(EntryContext& c, CallSplit& s) {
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
//   contest      parse   refusal           dupe            mode           boxes           band slots  banner         last exchange            his number               points
    {ARRLDX,      RunArrl,   R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::Mine,       X::AsIs,                 H::TwoBlanksWhenZero,    P::Shown},
    {ZOB,         RunParty,  R::Standard,      D::BandMode,    M::CWAndSSB,   B::BothModes,   1, 8,       N::HisAndMine, X::PadTo5,               H::Shown,                P::Shown},
    {CQWW,        RunCqWw,   R::WholeExchange, D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::Mine,       X::AsIs,                 H::Shown,                P::Shown},
    {Sprint,      RunSprint, R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     3, 5,       N::HisAndMine, X::SprintNameThenPadTo5, H::Shown,                P::Shown},
    {Sweepstakes, RunSs,     R::Standard,      D::WholeContest,M::LogMode,    B::None,        0, 0,       N::HisAndMine, X::SSPrecCheckSection,   H::Shown,                P::Shown},
    {WPX,         RunWpx,    R::WPXNumber,     D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::HisAndMine, X::PadTo5,               H::Shown,                P::Shown},
    {AllAsian,    RunAge,    R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::Mine,       X::PadTo5,               H::Shown,                P::Shown},
    {PAQP,        RunParty,  R::Standard,      D::BandMode,    M::CWAndSSB,   B::BothModes,   1, 8,       N::HisAndMine, X::PadTo5,               H::Shown,                P::ThreeAsOneAndAHalf},
    {NAQP,        RunNaqp,   R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::Mine,       X::NAQPNameThenPadTo5,   H::Omitted,              P::Shown},
    {ARRL10,      RunTen,    R::Standard,      D::BandMode,    M::CWAndSSB,   B::BothModes,   1, 1,       N::Mine,       X::AsIs,                 H::ThreeBlanksWhenZero,  P::Shown},
    {NEQP,        RunParty,  R::Standard,      D::BandMode,    M::CWAndSSB,   B::BothModes,   1, 6,       N::Mine,       X::PadTo5,               H::ThreeBlanks,          P::Shown},
    {GenericLog,  nullptr,R::Standard,      D::BandMode,    M::CWAndSSB,   B::WorkedBands, 1, 8,       N::Mine,       X::PadTo15,              H::Omitted,              P::Omitted},
    {CWOpen,      RunCwo,    R::Standard,      D::BandMode,    M::LogMode,    B::LogMode,     1, 6,       N::HisAndMine, X::CWOName,              H::Shown,                P::Shown},
};
// clang-format on

const EntryContestRules kNoContest{};

void SelectWholeExchange(EntryContext& ctx) {
    ctx.view.SelectInField(EntryField::Exchange, 0, ExchangeFieldLength(ctx));
    ctx.view.FocusField(EntryField::Exchange);
}

void ReportWPXRefusal(EntryContext& ctx, const CallSplit& split) {
    ctx.prompt.ShowMsgBox("Number must be between 1 and 9999.", MsgButtons::OK, MsgIcon::Critical,
                          "Invalid Entry");
    int n = ToInt16(NumericValue(split.WPXNr));
    int callLength = static_cast<int>(TrimBlanks(ctx.view.FieldText(EntryField::Call)).size());
    if (n > 0 && n <= callLength) {
        // The bad serial was typed at the end of the call: select those digits there.
        ctx.view.SelectInField(EntryField::Call, callLength - n, n);
        ctx.view.FocusField(EntryField::Call);
    } else {
        SelectWholeExchange(ctx);
    }
}

}  // namespace

const EntryContestRules& EntryRulesFor(Int16 contestType) {
    for (const auto& row : kRules)
        if (row.contest == contestType) return row;
    return kNoContest;
}

bool ParseExchangeForCommit(EntryContext& ctx, CallSplit& split) {
    const EntryContestRules& rules = EntryRulesFor(ctx.st.contest.ContestType);
    if (!rules.parse) return true;
    rules.parse(ctx, split);
    if (!ctx.st.entry.ExchangeError) return true;
    switch (rules.refusal) {
        case RefusalRule::Standard:
            ctx.view.SelectInField(EntryField::Exchange, ctx.st.entry.ErrorSelStart,
                                   ctx.st.entry.ErrorSelLength);
            ctx.view.FocusField(EntryField::Exchange);
            ctx.st.entry.ExchangeError = false;
            break;
        case RefusalRule::WholeExchange:
            SelectWholeExchange(ctx);
            ctx.st.entry.ExchangeError = false;
            break;
        case RefusalRule::WPXNumber:
            // ExchangeError stays set here; every parser clears it on entry.
            ReportWPXRefusal(ctx, split);
            break;
    }
    return false;
}

}  // namespace zob
