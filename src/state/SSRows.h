// The rows of the Sweepstakes section tables.
#pragma once

namespace zob {

// The start-up data file holds SSDataRows sections. A row of it that stands for several sections
// (NB, NS and PE, once one section) keeps its first in its place; the others follow the data file's
// rows, up to SSMaxRows (refdata/SSSections.h).
constexpr int SSDataRows = 83;
constexpr int SSMaxRows = 85;

}  // namespace zob
