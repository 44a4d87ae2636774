// The CW message window's lines and its popup menu, without Qt: one line per function-key message of
// the running contest (key, repeat mark, display form with the own call for "$"), coloured by the
// message's radio; the popup's ticks and what its radio and play items do to the line and the table.
#pragma once

#include <array>
#include <string>

#include "views/DisplayList.h"

namespace zob {

struct ProgramState;

inline constexpr int kViewMacLines = 9;
// The window never stays lower than this, in twips.
inline constexpr int kViewMacMinHeight = 3255;

namespace maccolors {
inline constexpr Rgb Radio1{0, 0, 255};
inline constexpr Rgb Radio2{255, 0, 0};
inline constexpr Rgb NonLog{0, 255, 0};
inline constexpr Rgb NoRadio{0, 0, 0};
}  // namespace maccolors

struct MacLine {
    std::string caption;
    Rgb colour;
};

// The key number of line k: 1-7, then 11 and 12.
int ViewMacKeyNumber(int line);
// The colour of a radio digit: '1' blue, '2' red, '3' green, anything else black.
Rgb ViewMacRadioColour(char radioDigit);
// Line k of the running contest, as a rebuild makes it.
MacLine ViewMacLine(const ProgramState& st, int line);
std::array<MacLine, kViewMacLines> ViewMacLines(const ProgramState& st);

// The popup's items, in menu order.
enum class MacRadioItem { Radio1, Radio2, NonLog, None };
enum class MacPlayItem { Play3, Play6, Play1 };

// The ticked radio item of a line of that colour, and the ticked play item of that caption.
MacRadioItem TickedRadioItem(const Rgb& colour);
MacPlayItem TickedPlayItem(const std::string& caption);

// A radio item: the message's radio digit changes; returns the line's new colour.
Rgb ApplyRadioItem(ProgramState& st, int line, MacRadioItem item);
// A play item: the message's play digit changes; returns the line's new caption. The mark after the
// caption's first "-" is replaced, inserted or removed; a mark of any other digit counts as a mark.
std::string ApplyPlayItem(ProgramState& st, int line, const std::string& caption, MacPlayItem item);

}  // namespace zob
