// The ADIF export of the processed log, OutputBaseName + ".adi", for other logging programs.
#pragma once

#include <string>
#include <string_view>

#include "postcontest/PostQSOs.h"
#include "postcontest/PostWriters.h"

namespace zob {

// True when a call's place (refdata/CallForm.h: "K6" of K1ABC/6, "VK" of VK/K1ABC, the call itself
// without a "/") or a prefix belongs to one of the 48 US states (not Alaska, Hawaii or the possessions).
bool IsUSCall(std::string_view prefix);

// The file's bytes (Windows-1252, CR LF).
std::string AdifBytes(const ProgramState& s, const PostQSOList& qsos, bool omitW, bool omitJA);

// The writer of the dialog's table: a log without one QSO of a valid date and time gets no file.
void PostAdifFile(PostRun& run);

}  // namespace zob
