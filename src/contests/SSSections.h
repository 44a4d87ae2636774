// The Sweepstakes sections as the log stores them: the last two characters of a QSO's Mult field
// hold a section's short form. Rows 1..SSRowCount of SSMults and SSShortForms are in use.
//
// A row of the start-up data file may stand for several sections that were once one: its spellings
// are then two letters each and its short form is none of them (NB/NS/PE under "MR"). The set-up
// keeps the first spelling in that row, under the joint short form that older logs hold, and gives
// each further spelling a row of its own after the data file's rows, stored under its own two
// letters and printed on the map beside the first. A QSO with "MR" is therefore an NB QSO.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace zob {

// Splits the rows that stand for several sections, after the data file's rows 1..SSDataRows have
// their spellings in columns 1..3 ("@" in a column without one). Sets SSRowCount; a spelling for
// which no row is left stays where it was.
void SplitSharedSSRows(ReferenceTables& ref);

// The first row in use whose short form is `shortForm`; 0 when none.
int SSRowOfShortForm(const ReferenceTables& ref, const std::string& shortForm);

// The first row in use that has `spelling` in columns 1..3 (`firstColumnOnly`: in column 1); 0 when none.
int SSRowOfSpelling(const ReferenceTables& ref, const std::string& spelling, bool firstColumnOnly = false);

// The section a stored short form stands for, in its first spelling; the short form itself when no
// row has it.
std::string SSSectionOfShortForm(const ReferenceTables& ref, const std::string& shortForm);

// Rows in use whose column 4 is "Y".
Int16 SSSectionsWorked(const ReferenceTables& ref);

}  // namespace zob
