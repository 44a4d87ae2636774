// The settings file: read once at start into the program state, rewritten whole after every change.
// Windows-1252 text, one item per line, CR LF; sections of "key=value" lines and sections whose
// lines are items by position (messages, display forms, window positions).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"
#include "state/BuildProfile.h"
#include "base/FileError.h"
#include "state/ProgramState.h"
#include "platform/Prompt.h"

namespace zob {

// Present geometry of a window, in twips; the window layer converts from its own units.
struct WindowGeometry {
    double Left = 0;
    double Top = 0;
    double Height = 0;
    double Width = 0;
};

// Where a save with window capture takes the geometry of the current contest's windows from. The
// main window implements it; until there is one, saves capture nothing.
class WindowGeometrySource {
  public:
    virtual ~WindowGeometrySource() = default;
    // A window that does not exist yet is created for this and gives its initial geometry; a hidden
    // window gives the geometry it had when it was hidden.
    virtual WindowGeometry Geometry(SavedWindow window) = 0;
};

// What reading and writing the file need besides the state, the folder and the build.
struct SettingsIo {
    Prompt& prompt;
    FileWriter& writer;
    WindowGeometrySource* windows = nullptr;
};

struct SettingsLoadResult {
    // The file could not be read; nothing was changed. The start procedure reports it and ends.
    IoResult io;
    // Lines whose content could not be taken as it stands, one sentence each saying what was made of it
    // (the value used, or the earlier one kept); shown to the operator once.
    std::vector<std::string> problems;
    // Profiles without a name were named, and the file rewritten.
    bool profilesNamed = false;
};

std::string SettingsPath(const std::string& folder, const BuildProfile& build);

// Reads the build's settings file in `folder` into the state. Problems with single lines are told to
// the operator in one box, so that no setting is lost or changed by the next save without a word.
SettingsLoadResult LoadSettings(ProgramState& st, const std::string& folder, const BuildProfile& build,
                                SettingsIo& io);

// Rewrites the whole file from the state, first taking the current contest's window geometry when
// CaptureWindows is True. The file is replaced in one step: a failure at any point leaves the previous
// file as it was and is put to the operator once, through the file-error prompt (Retry tries again).
IoResult SaveSettings(ProgramState& st, bool CaptureWindows, const std::string& folder,
                      const BuildProfile& build, SettingsIo& io);

// Splits "key = value" at the first "=", both parts without blanks at either end. A line without "="
// leaves Key and Value as they were.
void SplitKeyValue(const std::string& Line, std::string& Key, std::string& Value);

// The steps of LoadSettings and SaveSettings, each usable alone.
// Stores the file's text into the state; `folder` completes an empty "OpenFilePath".
void ReadSettingsText(ProgramState& st, std::string_view text, const std::string& folder,
                      const BuildProfile& build, std::vector<std::string>& problems);
// Names every profile without a name "Custom Profile n"; true when it named one.
bool CompleteProfileNames(ProgramState& st);
// CurrentUserProfile becomes the profile that CurrentUserProfileName names; unchanged when none does.
void SelectProfileByName(ProgramState& st);
// The file's bytes as SaveSettings writes them. A CurrentUserProfile outside 1..4 becomes 1.
std::string SettingsText(ProgramState& st, const BuildProfile& build);
// Copies the current contest's window geometry into WindowInfo (nothing when no log has been opened).
void CaptureWindowGeometry(ProgramState& st, WindowGeometrySource& windows);

// One window line: name, state, Top, Left, Height, Width separated by blanks. False when the line has
// fewer than six fields or a number outside -32768..32767: the record then takes the name and state
// the line has and keeps its place.
bool ReadWindowLine(std::string_view line, WindowInformation& window);
std::string WindowLine(const WindowInformation& window);

}  // namespace zob
