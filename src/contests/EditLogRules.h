// The QSO edit dialog's boxes as a contest lays them out, fills them from a stored QSO and reads them
// back on OK, and the pieces the contests share for it.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/LogFormModel.h"
#include "state/LogRecord.h"

namespace zob {

struct EditBox : ControlState {
    int tabIndex = 0;
};

// The dialog's controls, named as the dialog names them; the text of a box is its caption. Geometry in
// twips.
struct EditForm {
    EditBox Label1, Text1, BandBox, ModeBox, Text4, Label2, Text5, Text6, Text7, Text8, Text9, Text10, Text11,
        Text12, CmdOK, CmdCancel;
    int Width = 6150;     // window width in twips
    int SectionIndex = 0;  // Sweepstakes: the row of the section box, 0 none
    // The home contest: the QSO was logged with "/" (the same station again for its next county), which
    // its record keeps only as 0 points without being a dupe; judged again, its exchange keeps the "/".
    bool StationAgain = false;
};

// OK refused: the message, its title, and the box that takes the focus.
struct EditRefusal {
    std::string message;
    const char* title;
    const char* box;
};

// The values the points box may hold, and the message refusing any other.
struct EditPointsRule {
    std::vector<int> allowed;
    const char* message;
};

namespace edit_form {

inline constexpr int kRow2 = 1320;  // top of the exchange row
inline constexpr const char* kDesignedCaption =
    "Callsign           My #        His #     Multiplier     Points";
inline constexpr const char* kStateProvCaption =
    "Callsign           My #                    State/Prov     Points";
inline constexpr const char* kIllegalMult = "Illegal Multiplier";
inline constexpr const char* kInvalidEntry = "Invalid Entry";
inline constexpr const char* kNotLegalMult =
    "Not a legal multiplier.  Mults must match one of those displayed in Multiplier window.";

void Hide(EditBox& b);
void Show(EditBox& b);
void Place(EditBox& b, int left, int top, int width, int tabIndex);
std::string PadTo(std::string s, std::size_t n);

// The numeric value of a text rounded to a whole number, halves to the even one; a value too large for
// any box stays large, so range checks refuse it.
double WholeValue(std::string_view text);
bool InRange(std::string_view text, double low, double high);
// The table row a stored multiplier names (its whole value in 1..rows), else 0.
int StoredRow(const std::string& mult, int rows);

// The last and the first row i of 1..rows for which matches(i) holds; 0 for none.
template <class Matches>
int LastRow(int rows, const Matches& matches) {
    int found = 0;
    for (int i = 1; i <= rows; ++i)
        if (matches(i)) found = i;
    return found;
}
template <class Matches>
int FirstRow(int rows, const Matches& matches) {
    for (int i = 1; i <= rows; ++i)
        if (matches(i)) return i;
    return 0;
}

// The trimmed texts of the boxes, one blank between them, empty ones left out.
std::string JoinedBoxes(std::initializer_list<const EditBox*> boxes);

// A caption whose words start at their places: each word after as many blanks as bring it to its place,
// one at least; `width` measures a text in the unit of the places.
std::string CaptionAt(const std::vector<std::pair<std::string, int>>& words,
                      const std::function<int(const std::string&)>& width);

// The exchange row with a name, a multiplier and the points (Sprint and NAQP); the received number
// greyed where the contest keeps none.
void LayoutNameAndMult(EditForm& f, bool numberEditable);
// A state or province in the multiplier box and no received number.
void LayoutStateProv(EditForm& f);

}  // namespace edit_form
}  // namespace zob
