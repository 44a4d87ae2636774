// Small text routines of the statistics, the log browser and the post-contest writers.
#pragma once

#include <string>
#include <string_view>

namespace zob {

// True when no capital "A".."Z" stands in the first n characters of text, n being the length of
// the text without its leading and trailing blanks (so trailing characters past n are not looked at).
bool HasNoLetters(const std::string& text);
// Without leading and trailing blanks (tabs and other characters stay).
std::string TrimBlanks(std::string_view s);
// The value to the nearest hundredth with exactly two decimals: 12 -> "12.00".
std::string FormatRate(float value);
// Minutes as "h:mm" ("--" for zero), rounded to whole minutes first so minutes never show 60.
std::string MinutesToHM(float minutes);

}  // namespace zob
