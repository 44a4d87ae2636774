// The country file cty.dat. LoadCountryFile reads it once at start into Countries and
// PrefixList; FindCountry (refdata/CountryLookup.h) searches them.
#pragma once

#include <string>
#include <string_view>

#include "state/ProgramState.h"
#include "platform/Prompt.h"

namespace zob {

inline constexpr const char* CountryFileName = "cty.dat";
inline constexpr const char* CountryFileErrorTitle = "Error Reading Initiation Files";
extern const char* const CountryFileErrorText;

// Reads cty.dat from st.log.AppDir (any letter case). A missing or unreadable file, a country line
// too short, or more than 350 countries is reported in a message box; the start goes on.
void LoadCountryFile(ProgramState& st, Prompt& prompt);

// The same on text already in memory (tests and benchmarks); false when the text is faulty, with the
// tables left as a failed load leaves them. No message.
bool ParseCountryText(ProgramState& st, std::string_view text);

}  // namespace zob
