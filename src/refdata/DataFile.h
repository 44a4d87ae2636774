// The start-up data file ZOBWIN126.DAT: the multiplier lists, map positions, CW patterns
// and band frequencies that every contest needs. The program cannot run without it.
#pragma once

#include <string>
#include <string_view>

#include "state/ProgramState.h"
#include "platform/Platform.h"

namespace zob {

inline constexpr const char* DataFileName = "ZOBWIN126.DAT";
inline constexpr const char* DataFileErrorTitle = "Error Reading Initiation File";
extern const char* const DataFileErrorText;

enum class DataValueKind { Text, Whole, Real };

struct DataSection {
    const char* Header;
    int Count;
    DataValueKind Kind;
};

// The 21 sections in the order in which the reader tests their headers.
const DataSection* DataSections(int& count);

// Reads ZOBWIN126.DAT from st.log.AppDir (any letter case). When it cannot be read: the message box,
// then platform.end.EndProgram (which does not return).
void LoadDataFile(ProgramState& st, Platform& platform);

// The reading itself on text in memory: false at the first fault (a section cut short, a value that
// is not a number where one is expected), with what was read so far stored.
bool ParseDataText(ProgramState& st, std::string_view text);

}  // namespace zob
