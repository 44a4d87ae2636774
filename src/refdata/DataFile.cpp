/*
 * Fills the reference tables and both radios' band frequencies from a text of bracketed headers,
 * each followed by a fixed number of values. LoadDataFile reads the whole text and passes it to
 * ParseDataText, which looks for a known header, then has FieldReader take that section's values
 * from the same LineReader, so header search and value reading share one position. Number fields
 * are checked before Store puts them away. The row of a section in Sections is also its case
 * number in Store, so the two must be changed together. A fault anywhere leads to a message box
 * and the end of the program.
 */
#include "refdata/DataFile.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/FolderLookup.h"
#include "base/TextFile.h"
#include "base/NumericValue.h"

namespace zob {

const char* const DataFileErrorText =
    "Can't find or read startup file zobwin126.dat, and can't proceed without it. "
    "Make sure it is in the same drive/directory used to start program.";

namespace {

// clang-format off
const DataSection Sections[] = {
    {"[ZOB State/Province Mults]", 58, DataValueKind::Text},
    {"[ZOB Mar County Mults]",     58, DataValueKind::Text},
    {"[SS Mults]",                 SSDataRows, DataValueKind::Text},
    {"[SS Short Forms]",           SSDataRows, DataValueKind::Text},
    {"[Sprint Mults]",             72, DataValueKind::Text},
    {"[PAQP Mults]",               67, DataValueKind::Text},
    {"[NEQP Mults]",               67, DataValueKind::Text},
    {"[NAQP Mults]",               72, DataValueKind::Text},
    {"[10M Mults]",                65, DataValueKind::Text},
    {"[ARRL Mults]",               63, DataValueKind::Text},
    {"[ZOB X Coordinates]",        72, DataValueKind::Whole},
    {"[ZOB Y Coordinates]",        72, DataValueKind::Whole},
    {"[SS X Coordinates]",         SSDataRows, DataValueKind::Whole},
    {"[SS Y Coordinates]",         SSDataRows, DataValueKind::Whole},
    {"[ARRL USVEMultOrder]",       63, DataValueKind::Whole},
    {"[10M X Coordinates]",        65, DataValueKind::Whole},
    {"[10M Y Coordinates]",        65, DataValueKind::Whole},
    {"[ARRL X Coordinates]",       63, DataValueKind::Whole},
    {"[ARRL Y Coordinates]",       63, DataValueKind::Whole},
    {"[CW Characters]",            42, DataValueKind::Text},
    {"[Band Frequencies]",         24, DataValueKind::Real},
};
// clang-format on
constexpr int SectionCount = sizeof(Sections) / sizeof(Sections[0]);

// Stores value i (1-based) of section s.
void Store(ReferenceTables& ref, RadioState& radio, int s, int i, const std::string& text, double number) {
    // The cast is in range only because ParseDataText has already rounded the number and refused
    // whatever does not fit an Int16.
    auto whole = [number] { return static_cast<Int16>(number); };
    switch (s) {
        case 0:
            ref.MultNames[i] = text;
            break;
        case 1:
            // Three sections share MultNames end to end: the first fills 1 to 58, this one 59 to
            // 116, and the next starts at 117. A changed count in Sections therefore means changed
            // offsets here.
            ref.MultNames[58 + i] = text;
            break;
        case 2:
            ref.MultNames[116 + i] = text;
            break;
        case 3:
            ref.SSShortForms[i] = text;
            break;
        case 4:
            ref.SprintMults(i, 1) = text;
            break;
        case 5:
            ref.PAQPNames[i] = text;
            ref.PAQPMults(i, 1) = text;
            break;
        case 6:
            ref.NEQPMults(i, 3) = text;
            break;
        case 7:
            ref.NAQPMults(i, 0) = text;
            break;
        case 8:
            ref.TenMults(i, 0) = text;
            break;
        case 9:
            ref.ARRLMults(i, 0) = text;
            break;
        case 10:
            ref.ZOBMapX[i] = whole();
            break;
        case 11:
            ref.ZOBMapY[i] = whole();
            break;
        case 12:
            ref.SSMapX[i] = whole();
            break;
        case 13:
            ref.SSMapY[i] = whole();
            break;
        case 14:
            // Column 1 gets the row's own number and column 2 the value read, so each pair still
            // tells its row if the rows are later reordered.
            ref.ARRLUSVEMultOrder(i, 1) = static_cast<Int16>(i);
            ref.ARRLUSVEMultOrder(i, 2) = whole();
            break;
        case 15:
            ref.TenMapX[i] = whole();
            break;
        case 16:
            ref.TenMapY[i] = whole();
            break;
        case 17:
            ref.ARRLMapX[i] = whole();
            break;
        case 18:
            ref.ARRLMapY[i] = whole();
            break;
        case 19:
            ref.CWCharacters[i] = text;
            break;
        case 20:
            radio.Radio1BandFreq[i] = static_cast<Single>(number);
            radio.Radio2BandFreq[i] = static_cast<Single>(number);
            break;
    }
}

// Delimited fields across lines: a field ends at a comma or at the end of its line; blanks before it
// are skipped; a field that begins with a double quote runs to the next one and may hold commas.
class FieldReader {
  public:
    explicit FieldReader(LineReader& lines) : lines_(lines) {}

    // The next field; false at the end of the file.
    bool Next(std::string& field) {
        // A position of size() + 1 marks a line as used up. The line is fetched only when a field
        // is asked for, so nothing past a section's last value line is consumed.
        while (!haveLine_ || (pos_ > line_.size())) {
            if (!lines_.Next(line_)) return false;
            // A line with nothing on it holds no field.
            if (TrimBlanks(line_).empty()) continue;
            haveLine_ = true;
            pos_ = 0;
        }
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
        if (pos_ < line_.size() && line_[pos_] == '"') {
            // A quote that is never closed runs to the end of its line, not into the next one.
            std::size_t close = line_.find('"', pos_ + 1);
            if (close == std::string_view::npos) close = line_.size();
            // Quoted text keeps its inner blanks, unlike a plain field, which is trimmed.
            field.assign(line_.substr(pos_ + 1, close - pos_ - 1));
            // Whatever stands between the closing quote and the next comma is passed over.
            std::size_t comma = line_.find(',', close);
            pos_ = comma == std::string_view::npos ? line_.size() + 1 : comma + 1;
            if (pos_ <= line_.size() && TrimBlanks(line_.substr(pos_)).empty()) pos_ = line_.size() + 1;
            return true;
        }
        std::size_t comma = line_.find(',', pos_);
        std::size_t end = comma == std::string_view::npos ? line_.size() : comma;
        field.assign(TrimBlanks(line_.substr(pos_, end - pos_)));
        // With "AB,,CD" the calls give "AB", an empty field and "CD"; with "AB," they give "AB"
        // and then go on to the next line.
        pos_ = comma == std::string_view::npos ? line_.size() + 1 : comma + 1;
        // A comma that ends its line only ends the field before it, so a list may run on over
        // lines that end in commas.
        if (pos_ <= line_.size() && TrimBlanks(line_.substr(pos_)).empty()) pos_ = line_.size() + 1;
        return true;
    }

    // Reading goes on with the line after the last value's field.
    void DropRestOfLine() { haveLine_ = false; }

  private:
    LineReader& lines_;
    // A view, not a copy: the text behind the LineReader must outlive the reader.
    std::string_view line_;
    bool haveLine_ = false;
    std::size_t pos_ = 0;
};

// A number field must hold a number and nothing else.
bool ParseNumberField(const std::string& field, double& value) {
    // Accepts an optional sign, digits with at most one point, and an optional exponent. "5.",
    // ".5" and "-1E3" pass; an empty field, ".", "1E" and "12 kHz" do not.
    std::size_t i = 0, n = field.size();
    if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
    bool digits = false;
    while (i < n && field[i] >= '0' && field[i] <= '9') ++i, digits = true;
    if (i < n && field[i] == '.') {
        ++i;
        while (i < n && field[i] >= '0' && field[i] <= '9') ++i, digits = true;
    }
    if (!digits) return false;
    if (i < n && (field[i] == 'E' || field[i] == 'e')) {
        ++i;
        if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
        bool expDigits = false;
        while (i < n && field[i] >= '0' && field[i] <= '9') ++i, expDigits = true;
        if (!expDigits) return false;
    }
    if (i != n) return false;
    value = NumericValue(field);
    // A well-formed number can still be too large for a double, so an infinite result is refused
    // too.
    return std::isfinite(value);
}

}  // namespace

const DataSection* DataSections(int& count) {
    count = SectionCount;
    return Sections;
}

// Sections may come in any order, and a repeated one overwrites the earlier values. Values are
// stored as they are read, so a false result leaves those before the fault in the tables.
bool ParseDataText(ProgramState& st, std::string_view text) {
    LineReader lines(text);
    std::string_view raw;
    std::string field;
    while (lines.Next(raw)) {
        std::string_view line = TrimBlanks(raw);
        if (line.empty()) continue;
        // The header must match the whole trimmed line, capitals included.
        int s = 0;
        while (s < SectionCount && line != Sections[s].Header) ++s;
        if (s == SectionCount) continue;  // not a header: ignored
        const DataSection& sec = Sections[s];
        FieldReader fields(lines);
        // Only the count ends a section. A list that is one value short takes the next line that
        // holds text as its value, even if that line is a header.
        for (int i = 1; i <= sec.Count; ++i) {
            if (!fields.Next(field)) return false;  // the file ends inside the section
            double number = 0;
            if (sec.Kind != DataValueKind::Text) {
                if (!ParseNumberField(field, number)) return false;
                if (sec.Kind == DataValueKind::Whole) {
                    number = std::nearbyint(number);  // halves go to the even neighbour
                    // The test follows the rounding, so 32767.4 becomes 32767 and passes, while
                    // 32767.5 becomes 32768 and fails.
                    if (number < std::numeric_limits<Int16>::min() ||
                        number > std::numeric_limits<Int16>::max())
                        return false;
                }
            }
            Store(st.ref, st.radio, s, i, field, number);
        }
        fields.DropRestOfLine();
    }
    return true;
}

void LoadDataFile(ProgramState& st, Platform& platform) {
    int err = 0;
    auto text = ReadWholeFile(PathInFolder(st.log.AppDir, DataFileName), err);
    // Text is tested first, so the parser never sees a file that could not be read.
    if (text && ParseDataText(st, *text)) return;
    platform.prompt.ShowMsgBox(DataFileErrorText, MsgButtons::OK, MsgIcon::Critical, DataFileErrorTitle);
    platform.end.EndProgram(1);
}

}  // namespace zob
