#include "contests/MultWindowRules.h"

#include <array>

#include "state/ProgramState.h"

namespace zob {

namespace {

using F = MultLoadForm;
using L = CountryLineForm;
using S = MultWindowRule::Side;

// clang-format off
const std::array<MultWindowRule, ContestCount> kRules{{
    // contest     side        when true              when false             lines               height county list
    {ARRLDX,      S::WVE,     F::CountryLines,       F::ARRLMap,            L::CountryOnly,     1300,  false},
    {ZOB,         S::InState, F::HomeCallAreaMap,    F::HomeCountyGrid,     L::None,            0,     true},
    {CQWW,        S::None,    F::CountriesAndZones,  F::CountriesAndZones,  L::CountryAndZone,  0,     false},
    {Sprint,      S::None,    F::SprintMap,          F::SprintMap,          L::None,            0,     false},
    {Sweepstakes, S::None,    F::SSMap,              F::SSMap,              L::None,            0,     false},
    {WPX,         S::None,    F::PrefixPages,        F::PrefixPages,        L::None,            0,     false},
    {AllAsian,    S::None,    F::Hidden,             F::Hidden,             L::None,            0,     false},
    {PAQP,        S::InState, F::Untouched,          F::PAQPCountyGrid,     L::None,            0,     false},
    {NAQP,        S::None,    F::NAQPMap,            F::NAQPMap,            L::None,            0,     false},
    {ARRL10,      S::None,    F::TenMeterMap,        F::TenMeterMap,        L::None,            0,     false},
    {NEQP,        S::InState, F::Untouched,          F::NEQPCountyGrid,     L::None,            0,     false},
    {GenericLog,  S::None,    F::CountryLines,       F::CountryLines,       L::PhoneAndCW,      0,     false},
    {CWOpen,      S::None,    F::Hidden,             F::Hidden,             L::None,            0,     false},
}};
// clang-format on

}  // namespace

const MultWindowRule* FindMultWindowRule(Int16 contestType) {
    for (const auto& r : kRules)
        if (r.ContestType == contestType) return &r;
    return nullptr;
}

MultLoadForm MultLoadFormOf(const ContestData& c) {
    const MultWindowRule* r = FindMultWindowRule(c.ContestType);
    if (!r) return MultLoadForm::Untouched;
    switch (r->side) {
        case S::InState:
            return c.InState ? r->whenTrue : r->whenFalse;
        case S::WVE:
            return c.ARRLSideWVE ? r->whenTrue : r->whenFalse;
        case S::None:
            break;
    }
    return r->whenTrue;
}

CountryLineForm CountryLinesOf(const ContestData& c) {
    const MultWindowRule* r = FindMultWindowRule(c.ContestType);
    return r ? r->lines : CountryLineForm::None;
}

}  // namespace zob
