// The live hints of the main window while a call or an exchange is typed: the call-match lines (who
// with a call like this is in the log or in earlier logs), the prefix/country box and the needed-on
// line of a multiplier. Each writes the labels of the main window's model.
#pragma once

#include <string>

#include "state/ProgramState.h"
#include "contests/Contest.h"

namespace zob {

class LogFormModel;
class LogViewSeams;

// Text colours of the hint labels (0xRRGGBB).
inline constexpr int kHintWorked = 0x0000FF;  // console colour 9, light blue
inline constexpr int kHintNeeded = 0xFF0000;  // console colour 12, light red
inline constexpr int kHintPureRed = 0xFF0000;
inline constexpr int kHintBlack = 0x000000;

struct HintContext {
    ProgramState& st;
    LogFormModel& form;
    LogViewSeams& views;
};

// "This band: " / "Other bands: " lines from the worked-call index, "Old logs: " from the InstaMatch
// list; the wording of the first two follows the contest.
void ShowCallMatches(HintContext& h, const std::string& text);
// The three-line box "Country Ck" for a country index (0: nothing).
void ShowCountryCheck(HintContext& h, Int16 country);
// The box shown empty: the call brings no multiplier to check, and no box of an earlier key stays.
void ShowEmptyCheckBox(HintContext& h);
// The prefix box: per-mode worked lines in ARRL 10 m and the generic log, else "Prefix Ck" with
// HintPrefix and PrefixIsNew.
void ShowPrefixCheck(HintContext& h, Int16 country);
// WPX: the prefix of the call, new or worked, and the prefix page moved to it.
void CheckWPXPrefix(HintContext& h, const std::string& call);
// All Asian: the prefix of the call against the prefixes worked on the current band-mode; the box is
// left empty for a call whose QSO brings no prefix (a station outside Asia or of no known country).
void CheckAAPrefix(HintContext& h, const std::string& call);
// ARRL DX from outside the USA and Canada: the needed-on line of a state or province in Modelabel.
void ARRLFindMult(HintContext& h, const std::string& temp);
// NAQP: the needed-on line of the multiplier after the name in LabelNeededOn.
void ShowNAQPMultNeeded(HintContext& h, const std::string& text);

// The needed-on line: the multiplier, " needed on  ", then every band-mode of the log's mode that
// column j (1..14) of the table row still marks "N", the current one in brackets. row: columns 0..14
// of the row in the multiplier table; nullptr lists no bands.
std::string NeededOnText(const ProgramState& st, const std::string& mult, const std::string* row);
// Row (1-based) of a multiplier in column 0 of the NAQP table; 0 when not there. The ARRL DX table's
// is the contest's (ARRLMultRow).
int NAQPMultRow(const ProgramState& st, const std::string& mult);

// The three-line box caption: title, the prefix centred by leading blanks, the verdict.
std::string CheckBoxCaption(const char* title, const std::string& prefix, bool needed);

}  // namespace zob
