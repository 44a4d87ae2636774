// Voice-keyer set-up files (*.DVK): the WAV file and the label of each of the voice panel's nine
// buttons (F1-F7, F11, F12), as 18 quoted lines in Windows-1252, each pair a path and a label record
// "[RADIO" r "][PLAY" n "]" + text. The panel keeps its texts in UTF-8 (the paths are Linux paths);
// the file holds them in Windows-1252, so a value with a double quote or a character outside that code
// page could not be read back and is refused before anything is written.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zob {

inline constexpr int kDVKButtons = 9;
// The keys' names, button by button.
inline constexpr std::array<const char*, kDVKButtons> kDVKKeyNames = {"F1", "F2", "F3", "F4", "F5",
                                                                      "F6", "F7", "F11", "F12"};
// The label colours (0xRRGGBB): blue radio 1, red radio 2, green the radio not transmitting, black
// the transmitting radio.
inline constexpr int kDVKBlack = 0x000000;
inline constexpr int kDVKBlue = 0x0000FF;
inline constexpr int kDVKRed = 0xFF0000;
inline constexpr int kDVKGreen = 0x00FF00;
inline constexpr const char* kDVKNoPrefix = "[RADIO0][PLAY1]";

// What a button shows: the caption ("[3]"/"[6]" mark + text) and the colour.
struct DVKFace {
    std::string caption;
    int colour = kDVKBlack;
    bool operator==(const DVKFace&) const = default;
};

// The repeat mark of a caption: "[3]", "[6]" or "".
std::string_view RepeatMark(std::string_view caption);
// The caption without its repeat mark.
std::string_view CaptionText(std::string_view caption);

// The record a button is saved as: radio from the colour (blue 1, red 2, any other 0), play count
// from the caption's mark, then the caption from its fourth character when it begins with "[" (a
// caption "[cq] test" loses "[cq" as well), else the whole caption.
std::string SavedLabelRecord(const DVKFace& face);
// The record the label editor stores: the prefix from colour and mark, then the text typed.
std::string EditedLabelRecord(const DVKFace& face, const std::string& text);
// A record as read: the prefix put in front when it does not begin with "[R"; colour from character 7
// ("1" blue, "2" red, else black), caption from the mark of character 14 and the text from 16 on.
std::string WithPrefix(const std::string& record);
DVKFace FaceOfRecord(const std::string& record);
// The text of a record (from character 16 on; "" when shorter).
std::string RecordText(const std::string& record);

// The values of a set-up file's bytes, in file order and turned into UTF-8: a quoted value runs to its
// closing quote, an unquoted one to the first comma or the line end (leading blanks skipped); lines
// end in CR LF or LF. At most nine pairs are taken.
std::vector<std::string> ReadDVKValues(std::string_view bytes);

struct DVKText {
    std::string bytes;  // the whole file when error is empty
    std::string error;  // the operator's message naming the first value that cannot be kept
};
// The file of nine buttons: paths and label records in UTF-8.
DVKText DVKSetupText(const std::array<std::string, kDVKButtons>& paths,
                     const std::array<std::string, kDVKButtons>& records);

// The folder and the name of a path: split at its last "\" or "/"; without either, no folder.
void SplitWavPath(const std::string& path, std::string& dir, std::string& name);

}  // namespace zob
