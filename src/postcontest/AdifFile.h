// The ADIF export of the processed log, OutputBaseName + ".adi", for other logging programs.
#pragma once

#include <string>
#include <string_view>

#include "postcontest/PostQSOs.h"
#include "postcontest/PostWriters.h"

namespace zob {

// True when a WPX prefix belongs to one of the 48 US states (not Alaska, Hawaii or the possessions) by
// its letters.
bool IsUSCall(std::string_view prefix);

// Whether a call works from one of the 48 US states, as the one reading of its place says: the
// country the look-up finds is the USA ("M/K1ABC" is England's, "KG4AA" Guantanamo Bay's); only a call
// of no country is judged by its WPX prefix (IsUSCall). The filter of "Omit W/Ks".
bool WorksFromUSA(ProgramState& s, std::string_view call);

// The file's bytes (Windows-1252, CR LF).
std::string AdifBytes(ProgramState& s, const PostQSOList& qsos, bool omitW, bool omitJA);

// The writer of the dialog's table: a log without one QSO of a valid date and time gets no file.
void PostAdifFile(PostRun& run);

}  // namespace zob
