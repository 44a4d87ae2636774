// The partial-check window's search and what it shows: the calls of the log, the InstaMatch list and
// master.scp that contain the fragment typed so far, each label with its colour. The window renders
// this model; the search is plain C++ over the program state.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "state/ProgramState.h"

namespace zob {

// Text colours of the result labels (0xRRGGBB); every filled label has a white background.
inline constexpr int kPartialRed = 0xFF0000;      // log match on the current band-mode (Sweepstakes: all)
inline constexpr int kPartialBlue = 0x0000FF;     // log match elsewhere; master.scp call that is a log match
inline constexpr int kPartialBlack = 0x000000;    // InstaMatch match; other master.scp call
inline constexpr int kPartialMagenta = 0xFF00FF;  // "[None]"
inline constexpr int kPartialWhite = 0xFFFFFF;

inline constexpr int kPartialMatchLabels = 15;  // Match(0..14): log, then InstaMatch
inline constexpr int kPartialSCPLabels = 20;    // lblSCP(0..19): master.scp
inline constexpr const char* kPartialNone = "[None]";

struct PartialLabel {
    std::string caption;
    int foreColor = kPartialBlack;
    int backColor = -1;  // -1 the window's own until the label is first filled
    bool operator==(const PartialLabel&) const = default;
};

struct PartialCheckModel {
    std::array<PartialLabel, kPartialMatchLabels> Match;
    std::array<PartialLabel, kPartialSCPLabels> lblSCP;
    bool visible = false;  // the window is shown
};

// The layout of the window (twips) and its captions.
inline constexpr const char* kPartialCaption = "Partial Search";
inline constexpr int kPartialWidth = 5900, kPartialHeight = 3000;
inline constexpr int kPartialLabelWidth = 1200, kPartialLabelHeight = 255;
inline constexpr int MatchLeft(int i) { return (i % 5) * 1200; }
inline constexpr int MatchTop(int i) { return 300 + (i / 5) * 240; }
inline constexpr int SCPTop(int i) { return 1400 + (i / 5) * 240; }

// The search for the fragment the call field will hold. Does nothing when the window is hidden and
// SCPEnabled is off; blanks every label for an empty fragment; otherwise fills the labels and sets
// visible (the window is to be shown). Uses PartialMatches of the state as its working rows.
void ShowPartialMatches(ProgramState& st, PartialCheckModel& m, std::string_view fragment);

// Empties the captions of the 35 result labels (colours stay).
void ClearPartialMatches(PartialCheckModel& m);

// A click on a result label: the call to put into the call field, or empty for a blank label.
std::string PartialLabelClick(const PartialLabel& label);

}  // namespace zob
