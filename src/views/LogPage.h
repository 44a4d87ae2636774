// The log browser's page: one text row per logged QSO, its fields at fixed character columns, and the
// highlight bar of the selected row, painted into a display list.
#pragma once

#include <string>
#include <vector>

#include "base/Types.h"
#include "contests/Contest.h"
#include "views/DisplayList.h"

namespace zob {

struct ProgramState;

// Row height and average character width of the page font, in twips; the replay font matches them.
inline constexpr int kLogLineHeight = 195;
inline constexpr int kLogCharWidth = 90;
// The highlight bar stops this far short of the window's right edge (the scroll bar's room).
inline constexpr int kLogBarMargin = 650;

inline constexpr Rgb kLogTextColour = colors::DarkBlue;

// A field of the row: its column (1 is the left edge) and its text; the contest gives the fields
// after the serial sent.
using LogRowField = RowField;

// The date column of a date code; a code without the decade offset shows the last digit of
// `dateCodeDecade`'s decade ("2" for 2020, "9" for 1990) before its year digit.
std::string LogDateText(Int16 code, int dateCodeDecade);

// The fields of entry n of the open log, in its own record form, for the open contest.
std::vector<LogRowField> FormatLogRow(const ProgramState& s, int n, int dateCodeDecade);

// Where each field starts, in characters from the left edge: at its column, or one blank after the
// previous field when that one ran long.
std::vector<int> LogFieldPositions(const std::vector<LogRowField>& fields);

// The row as one line of text, each field at its position (for tests and the plain view of a row).
std::string LogRowText(const std::vector<LogRowField>& fields);

// The page at the browser's present position (ViewTopEntry, PageRows), and the widths of its font as
// the window draws it (none: every character as wide as the average the columns count in).
struct LogPagePlace {
    int pageRows = 0;
    int windowWidth = 8000;  // twips
    TextMeasure textWidth;
};

// The font of the page's rows.
FontSpec LogPageFont();

// Paints the whole page (cleared first) or only the selected row, in `colour`.
void DrawLogPage(const ProgramState& s, const LogPagePlace& place, bool SelectedRowOnly, Rgb colour,
                 int dateCodeDecade, DisplayList& list);

// Selects row r (lowered to the number of logged QSOs) and paints it white on a dark-blue bar; the
// old bar is left as it is.
void HighlightRow(ProgramState& s, const LogPagePlace& place, int r, int dateCodeDecade, DisplayList& list);

// Fills the bar of `row` in `fill`, as the mouse's two-row repaint does.
void FillRowBar(const LogPagePlace& place, int row, Rgb fill, DisplayList& list);

}  // namespace zob
