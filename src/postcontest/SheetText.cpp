/*
 * Builds a sheet as one string of bytes: text collects on an open line, and ending that line moves
 * it, with CR LF, to the finished part. The layout methods return the sheet itself, so a row is
 * written as a chain of calls from left to right, and Take hands over the bytes and leaves the
 * object empty. The free functions turn counts, rates, times and date codes into cell text and
 * keep no state.
 */
#include "postcontest/SheetText.h"

#include <cmath>
#include <cstdlib>

#include "base/TextRoutines.h"
#include "logfile/DateDecode.h"

namespace zob {

SheetText& SheetText::At(int col, std::string_view item) {
    const std::size_t start = col < 1 ? 0 : static_cast<std::size_t>(col - 1);
    // A line of 9 characters still takes an item at column 10, because start is 9; with 10
    // characters on it the line ends and the item follows nine blanks on the next one.
    if (line_.size() > start) End();
    line_.append(start - line_.size(), ' ');
    line_.append(item);
    return *this;
}

SheetText& SheetText::Put(std::string_view item) {
    line_.append(item);
    return *this;
}

SheetText& SheetText::Number(long long value) {
    line_ += value < 0 ? "-" : " ";
    line_ += std::to_string(value < 0 ? -value : value);
    line_ += ' ';
    return *this;
}

SheetText& SheetText::NumberAt(int col, long long value) {
    At(col, "");
    return Number(value);
}

SheetText& SheetText::End() {
    done_ += line_;
    done_ += "\r\n";
    line_.clear();
    return *this;
}

SheetText& SheetText::Line(std::string_view text) {
    line_.append(text);
    return End();
}

SheetText& SheetText::EmptyLines(int n) {
    for (int i = 0; i < n; ++i) Line();
    return *this;
}

std::string SheetText::Take() {
    if (!line_.empty()) End();
    std::string out;
    out.swap(done_);
    return out;
}

std::string CountCell(long long n) { return n == 0 ? "--" : std::to_string(n); }

std::string TenthsText(long long tenths) {
    std::string t = std::to_string(tenths / 10);
    if (tenths % 10 != 0) t += "." + std::to_string(std::llabs(tenths % 10));
    return t;
}

std::string AverageCell(float value) {
    const std::string t = FormatRate(value);
    return t == "0.00" ? "----" : t;
}

std::string ShowFormat(const std::string& t) { return t == "0" ? "   --" : PadLeft(t, 5); }

// 125 minutes are 2 hours and 5 minutes, "2:05".
std::string OperatingTimeText(long long minutes) {
    const long long h = minutes / 60;
    const long long m = minutes - 60 * h;
    std::string s = h == 0 ? "" : std::to_string(h);
    s += ':';
    if (m < 10) s += '0';
    return s + std::to_string(m);
}

std::string RateText(double count, double minutes) {
    // Hours above 0.01 are minutes above 0.6. The rate is figured exactly: 3 QSOs in 2 minutes are 90
    // an hour, not the 89 that a single-precision hour would give.
    if (!(static_cast<float>(minutes) > 0.6f)) return "--";
    // Rounded down: 10 QSOs in 7 minutes are 85.7 an hour and show as 85.
    const std::string t = std::to_string(static_cast<long long>(std::floor(count * 60.0 / minutes)));
    return t.size() > 3 ? "999" : t;
}

std::string CountedText(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string SheetDateText(Int16 code, bool record60, int dateCodeDecade) {
    const std::optional<CivilDate> d = DecodeDateCode(code, DateCodeReading{record60, dateCodeDecade});
    if (!d) return "";
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return two(d->month) + "/" + two(d->day) + "/" + two(d->year % 100);
}

}  // namespace zob
