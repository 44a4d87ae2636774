// The layout rules every post-contest sheet shares: items at a column, numbers printed with their sign
// blank, right alignment, the "--" and "----" cells; and the bytes of a sheet built line by line with
// CR LF endings. A value wider than its place is always written whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/ExchangeText.h"
#include "base/Types.h"

namespace zob {

class SheetText {
  public:
    // The item starts at column `col` (1-based): blanks fill the line up to it; when the line already
    // reaches that column the line ends first and the item starts at `col` of a new line.
    SheetText& At(int col, std::string_view item);
    // The item follows the line as it stands.
    SheetText& Put(std::string_view item);
    // A number printed as a number: its sign blank (or "-"), its digits and one blank after them.
    SheetText& Number(long long value);
    SheetText& NumberAt(int col, long long value);
    // Ends the line (an empty line when nothing stands on it).
    SheetText& End();
    // `text` as one whole line.
    SheetText& Line(std::string_view text = {});
    SheetText& EmptyLines(int n);
    // Characters on the open line.
    std::size_t Column() const { return line_.size(); }
    // The sheet's bytes; an open line that holds something is ended first.
    std::string Take();

  private:
    std::string done_;
    std::string line_;
};

// The digits of a number; "--" for zero.
std::string CountCell(long long n);
// Points kept in tenths as the shortest decimal text: 215 gives "21.5", 150 gives "15".
std::string TenthsText(long long tenths);
// A rate with two decimals; "----" when it shows "0.00".
std::string AverageCell(float value);
// The five-column cell of the ten-metre and generic tables: "   --" for "0", else right-aligned to 5.
std::string ShowFormat(const std::string& t);
// Minutes as "h:mm" without leading zeros, the hours left out below one hour (":45", ":00").
std::string OperatingTimeText(long long minutes);
// QSOs or points per hour as a whole number: "--" when the hours are not above 0.01 (0.6 minutes),
// "999" for more than three digits.
std::string RateText(double count, double minutes);

// "1 line" or "3 lines": the count and the word that fits it.
std::string CountedText(long long n, const char* one, const char* many);

// The date text of the sheets, "MM/DD/YY", from a stored date code; empty for a code that names no
// date. A negative code is a year of 2010-2019 only in a 60-byte log; codes without a month offset
// are years of `dateCodeDecade`.
std::string SheetDateText(Int16 code, bool record60, int dateCodeDecade);

}  // namespace zob
