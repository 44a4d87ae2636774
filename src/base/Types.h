// Basic value types of the program state: fixed-bound arrays that refuse an index outside their
// bounds, and fixed-width text that pads and cuts as the stored records do.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zob {

using Int16 = std::int16_t;
using Int32 = std::int32_t;
using Single = float;

// A table with inclusive bounds Lo..Hi. An index outside the bounds throws instead of touching
// memory that is not the table's: a fault in a caller stays a reported error, never a corruption.
template <typename T, int Lo, int Hi>
class Arr {
    static_assert(Hi >= Lo);

public:
    static constexpr int Low = Lo;
    static constexpr int High = Hi;
    static constexpr int Size = Hi - Lo + 1;

    Arr() : data_(new T[Size]()) {}
    Arr(const Arr& o) : Arr() { std::copy(o.begin(), o.end(), begin()); }
    Arr& operator=(const Arr& o) {
        std::copy(o.begin(), o.end(), begin());
        return *this;
    }

    T& operator[](int i) { return data_[checked(i)]; }
    const T& operator[](int i) const { return data_[checked(i)]; }
    static constexpr bool InBounds(int i) { return i >= Lo && i <= Hi; }
    void Fill(const T& v) { std::fill(begin(), end(), v); }
    T* begin() { return data_.get(); }
    T* end() { return data_.get() + Size; }
    const T* begin() const { return data_.get(); }
    const T* end() const { return data_.get() + Size; }
    bool operator==(const Arr& o) const { return std::equal(begin(), end(), o.begin()); }

private:
    static std::size_t checked(int i) {
        if (i < Lo || i > Hi)
            throw std::out_of_range("table index " + std::to_string(i) + " outside " + std::to_string(Lo) +
                                    ".." + std::to_string(Hi));
        return static_cast<std::size_t>(i - Lo);
    }
    // Heap storage: the log tables are far too large for a stack copy of the state.
    std::unique_ptr<T[]> data_;
};

// A two-dimensional table (rows R0..R1, columns C0..C1), indexed as t(row, column).
template <typename T, int R0, int R1, int C0, int C1>
class Arr2 {
public:
    static constexpr int RowLow = R0, RowHigh = R1, ColLow = C0, ColHigh = C1;
    static constexpr int Rows = R1 - R0 + 1, Cols = C1 - C0 + 1;

    Arr2() : data_(new T[Rows * Cols]()) {}
    Arr2(const Arr2& o) : Arr2() { std::copy(o.data_.get(), o.data_.get() + Rows * Cols, data_.get()); }
    Arr2& operator=(const Arr2& o) {
        std::copy(o.data_.get(), o.data_.get() + Rows * Cols, data_.get());
        return *this;
    }

    T& operator()(int r, int c) { return data_[checked(r, c)]; }
    const T& operator()(int r, int c) const { return data_[checked(r, c)]; }
    static constexpr bool InBounds(int r, int c) { return r >= R0 && r <= R1 && c >= C0 && c <= C1; }
    void Fill(const T& v) { std::fill(data_.get(), data_.get() + Rows * Cols, v); }

private:
    static std::size_t checked(int r, int c) {
        if (r < R0 || r > R1 || c < C0 || c > C1)
            throw std::out_of_range("table index (" + std::to_string(r) + "," + std::to_string(c) +
                                    ") outside bounds");
        return static_cast<std::size_t>((r - R0) * Cols + (c - C0));
    }
    std::unique_ptr<T[]> data_;
};

// Text of exactly N single-byte characters: a shorter text is padded with blanks, a longer one cut.
template <std::size_t N>
class FixedText {
public:
    FixedText() { chars_.fill(' '); }
    FixedText(std::string_view s) { Assign(s); }  // NOLINT: implicit like the stored text it models
    FixedText(const char* s) { Assign(s); }        // NOLINT
    FixedText(const std::string& s) { Assign(s); } // NOLINT

    FixedText& operator=(std::string_view s) { return Assign(s); }
    FixedText& operator=(const char* s) { return Assign(s); }
    FixedText& operator=(const std::string& s) { return Assign(s); }

    static constexpr std::size_t Width = N;
    // The whole field, padding included.
    std::string Str() const { return std::string(chars_.data(), N); }
    std::string_view View() const { return std::string_view(chars_.data(), N); }
    // Without trailing blanks; most readers want this.
    std::string RTrimmed() const {
        std::size_t n = N;
        while (n > 0 && chars_[n - 1] == ' ') --n;
        return std::string(chars_.data(), n);
    }
    // Without leading and trailing blanks.
    std::string Trimmed() const {
        std::size_t a = 0, n = N;
        while (n > 0 && chars_[n - 1] == ' ') --n;
        while (a < n && chars_[a] == ' ') ++a;
        return std::string(chars_.data() + a, n - a);
    }
    char operator[](std::size_t i) const { return chars_.at(i); }
    char* Data() { return chars_.data(); }
    const char* Data() const { return chars_.data(); }
    bool operator==(const FixedText&) const = default;
    bool operator==(std::string_view s) const { return View() == FixedText(s).View(); }
    bool operator==(const char* s) const { return *this == std::string_view(s); }
    bool operator==(const std::string& s) const { return *this == std::string_view(s); }

private:
    FixedText& Assign(std::string_view s) {
        chars_.fill(' ');
        for (std::size_t i = 0; i < N && i < s.size(); ++i) chars_[i] = s[i];
        return *this;
    }
    std::array<char, N> chars_{};
};

}  // namespace zob
