#include "contests/SSSections.h"

#include "base/ExchangeText.h"

namespace zob {

namespace {

const std::string NoSpelling = "@";  // as the set-up leaves a column without a spelling
constexpr int SplitStep = 480;       // twips: the "$" and three characters of a worked name

bool IsTwoLetters(const std::string& s) {
    return s.size() == 2 && IsLetter(s[0]) && IsLetter(s[1]);
}

bool IsShortFormOfARow(const ReferenceTables& ref, const std::string& s) {
    for (int r = 1; r <= SSDataRows; ++r)
        if (ref.SSShortForms[r] == s) return true;
    return false;
}

// Several spellings, each of two letters that no row stores as its short form, and a short form that
// is none of them: "NL/NF" (short form NL) and "TER/NT" are one section each.
bool StandsForSeveral(const ReferenceTables& ref, int row) {
    int spellings = 0;
    for (int c = 1; c <= 3; ++c) {
        const std::string& s = ref.SSMults(row, c);
        if (s == NoSpelling) continue;
        if (!IsTwoLetters(s) || IsShortFormOfARow(ref, s)) return false;
        ++spellings;
    }
    return spellings > 1;
}

}  // namespace

void SplitSharedSSRows(ReferenceTables& ref) {
    ref.SSRowCount = SSDataRows;
    for (int row = 1; row <= SSDataRows; ++row) {
        if (!StandsForSeveral(ref, row)) continue;
        int step = 0;
        for (int c = 2; c <= 3 && ref.SSRowCount < SSMaxRows; ++c) {
            std::string& spelling = ref.SSMults(row, c);
            if (spelling == NoSpelling) continue;
            const int n = ++ref.SSRowCount;
            ++step;
            ref.SSMults(n, 1) = spelling;
            ref.SSMults(n, 2) = ref.SSMults(n, 3) = NoSpelling;
            ref.SSShortForms[n] = spelling;
            ref.SSMapX[n] = static_cast<Int16>(ref.SSMapX[row] + step * SplitStep);
            ref.SSMapY[n] = ref.SSMapY[row];
            spelling = NoSpelling;
        }
    }
    for (int n = ref.SSRowCount + 1; n <= SSMaxRows; ++n) {
        for (int c = 1; c <= 4; ++c) ref.SSMults(n, c).clear();
        ref.SSShortForms[n].clear();
    }
}

int SSRowOfShortForm(const ReferenceTables& ref, const std::string& shortForm) {
    for (int r = 1; r <= ref.SSRowCount; ++r)
        if (ref.SSShortForms[r] == shortForm) return r;
    return 0;
}

int SSRowOfSpelling(const ReferenceTables& ref, const std::string& spelling, bool firstColumnOnly) {
    for (int r = 1; r <= ref.SSRowCount; ++r)
        for (int c = 1; c <= (firstColumnOnly ? 1 : 3); ++c)
            if (ref.SSMults(r, c) == spelling) return r;
    return 0;
}

std::string SSSectionOfShortForm(const ReferenceTables& ref, const std::string& shortForm) {
    const int row = SSRowOfShortForm(ref, shortForm);
    return row ? ref.SSMults(row, 1) : shortForm;
}

Int16 SSSectionsWorked(const ReferenceTables& ref) {
    Int16 n = 0;
    for (int r = 1; r <= ref.SSRowCount; ++r)
        if (ref.SSMults(r, 4) == "Y") ++n;
    return n;
}

}  // namespace zob
