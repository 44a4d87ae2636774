// The object of each contest class, for the registry. Only the contest classes and the registry
// include this; everything else asks ContestFor or RunningContest.
#pragma once

#include "contests/Contest.h"

namespace zob {

const Contest& ArrlDxContestRules();
const Contest& ZobContestRules();
const Contest& CqWwContestRules();
const Contest& SprintContestRules();
const Contest& SweepstakesContestRules();
const Contest& WpxContestRules();
const Contest& AllAsianContestRules();
const Contest& PaqpContestRules();
const Contest& NaqpContestRules();
const Contest& Arrl10ContestRules();
const Contest& NeqpContestRules();
const Contest& GenericLogContestRules();
const Contest& CwOpenContestRules();

}  // namespace zob
