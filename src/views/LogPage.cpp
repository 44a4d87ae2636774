#include "views/LogPage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "logfile/DateDecode.h"
#include "logfile/LogCopy.h"
#include "logfile/QSOFrequency.h"
#include "state/ProgramState.h"

namespace zob {

std::string LogDateText(Int16 code, int dateCodeDecade) {
    std::string text = DateCodeText(code, dateCodeDecade);
    // A code of no known shape shows its digits.
    return text.empty() ? std::to_string(code) : text;
}

std::vector<LogRowField> FormatLogRow(const ProgramState& s, int n, int dateCodeDecade) {
    const LogEntry26& q = LoggedEntry(s, n);
    // The fields the log's own record form has: an older-form log held in the 60-byte table shows no
    // frequency or radio.
    const RecordForm form = OpenLogRecordForm(s);
    const LogEntry60 full = LoggedQSO(s, n);
    std::vector<LogRowField> f;
    f.push_back({1, LogDateText(q.QSODate, dateCodeDecade)});

    int bm = q.BandModeIndex;
    if (bm < 1 || bm > 24) bm = 7;
    const bool phone = bm >= 9 && bm <= 20;
    const int slot = phone ? bm - 8 : (bm > 20 ? bm - 12 : bm);
    std::string band = TrimBlanks(s.ref.BandNamesShort[slot]);
    f.push_back({12, PadLeft(band, 3)});
    f.push_back({17, phone ? "SSB" : "CW "});

    std::string freq(5, ' '), radio(2, ' ');
    if (form == RecordForm::Full60) {
        freq = ListedFrequency(full.Freq.View(), slot);
        const std::string r = TrimBlanks(full.Radio.View());
        if (r == "1" || r == "2") radio = "R" + r;
    }
    f.push_back({22, freq});
    f.push_back({29, radio});
    char time[16];
    std::snprintf(time, sizeof time, "%04d", static_cast<int>(q.QSOTime));
    f.push_back({33, time});
    f.push_back({39, TrimBlanks(q.Call.View())});
    f.push_back({55, PadLeft(std::to_string(q.MyNr), 4)});

    // The rest is the contest's.
    const std::string name = form == RecordForm::Short26 ? "" : TrimBlanks(full.Name.View());
    for (RowField& field : RunningContest(s).BrowserFields(s, q, full, name)) f.push_back(std::move(field));
    return f;
}

std::vector<int> LogFieldPositions(const std::vector<LogRowField>& fields) {
    std::vector<int> pos;
    int end = 0;  // characters used so far
    for (const LogRowField& f : fields) {
        int at = f.column - 1;
        if (!pos.empty() && at <= end) at = end + 1;
        pos.push_back(at);
        // A field's trailing blanks do not push the next one.
        std::size_t used = f.text.find_last_not_of(' ');
        end = used == std::string::npos ? at : at + static_cast<int>(used) + 1;
    }
    return pos;
}

std::string LogRowText(const std::vector<LogRowField>& fields) {
    const std::vector<int> pos = LogFieldPositions(fields);
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (static_cast<int>(line.size()) < pos[i]) line.resize(static_cast<std::size_t>(pos[i]), ' ');
        line.replace(static_cast<std::size_t>(pos[i]), std::string::npos, fields[i].text);
    }
    const std::size_t last = line.find_last_not_of(' ');
    return last == std::string::npos ? "" : line.substr(0, last + 1);
}

FontSpec LogPageFont() { return FontSpec{"DejaVu Sans", 8.25, true}; }

namespace {

// Where the fields of a page's rows are drawn. The columns count in the font's average character, but
// its digits and capitals are wider: each field starts at its column, or a blank column after the
// furthest the fields before it reach on this page in the window's real font. A right-aligned field
// (one padded with blanks in front: the numbers, the band) keeps a common right edge, its box as wide
// as its widest text or as many digits as it has characters. Every row of the page is laid out alike,
// so a field stands in one column down the page.
class PageLayout {
  public:
    PageLayout(const ProgramState& s, const LogPagePlace& place, int dateCodeDecade) : place_(place) {
        const int top = s.win.ViewTopEntry;
        const int last = std::min(top + place.pageRows, static_cast<int>(s.log.QSONr)) - 1;
        for (int entry = std::max(top, 1); entry <= last; ++entry)
            rows_.emplace(entry, FormatLogRow(s, entry, dateCodeDecade));
        std::size_t fields = 0;
        for (const auto& [entry, row] : rows_) fields = std::max(fields, row.size());
        int reach = 0;  // the furthest right any field so far reaches
        for (std::size_t j = 0; j < fields; ++j) {
            Field f;
            std::size_t chars = 0;
            int widest = 0;
            for (const auto& [entry, row] : rows_) {
                if (j >= row.size()) continue;
                f.left = (row[j].column - 1) * kLogCharWidth;
                chars = std::max(chars, row[j].text.size());
                const std::size_t lead = row[j].text.find_first_not_of(' ');
                if (lead == std::string::npos) continue;
                f.rightAligned |= lead > 0;
                widest = std::max(widest, Width(TrimBlanks(row[j].text)));
            }
            if (j > 0 && widest > 0) f.left = std::max(f.left, reach + kLogCharWidth);
            if (f.rightAligned) {
                const int box = std::max({static_cast<int>(chars) * kLogCharWidth, Width(std::string(chars, '0')), widest});
                f.right = f.left + box;
            }
            if (widest > 0) reach = std::max(reach, f.rightAligned ? f.right : f.left + widest);
            fields_.push_back(f);
        }
    }

    // Entry `entry`'s fields drawn on `row`.
    void PrintRow(int entry, int row, Rgb colour, DisplayList& list) const {
        const auto found = rows_.find(entry);
        if (found == rows_.end()) return;
        const std::vector<LogRowField>& fields = found->second;
        const int y = (row - 1) * kLogLineHeight;
        for (std::size_t i = 0; i < fields.size() && i < fields_.size(); ++i) {
            const std::string text = TrimBlanks(fields[i].text);
            if (text.empty()) continue;
            const Field& f = fields_[i];
            list.Text(f.rightAligned ? f.right - Width(text) : f.left, y, text, LogPageFont(), colour);
        }
    }

  private:
    struct Field {
        int left = 0, right = 0;
        bool rightAligned = false;
    };
    int Width(const std::string& text) const {
        return place_.textWidth ? place_.textWidth(text, LogPageFont()) : static_cast<int>(text.size()) * kLogCharWidth;
    }

    const LogPagePlace& place_;
    std::map<int, std::vector<LogRowField>> rows_;
    std::vector<Field> fields_;
};

}  // namespace

void DrawLogPage(const ProgramState& s, const LogPagePlace& place, bool SelectedRowOnly, Rgb colour,
                 int dateCodeDecade, DisplayList& list) {
    const int top = s.win.ViewTopEntry;
    const PageLayout layout(s, place, dateCodeDecade);
    if (SelectedRowOnly) {
        const int entry = top + s.win.ViewSelRow - 1;
        if (s.win.ViewSelRow >= 1 && entry >= 1 && entry <= s.log.QSONr - 1)
            layout.PrintRow(entry, s.win.ViewSelRow, colour, list);
        return;
    }
    list.Clear();
    list.SetBackground(colors::White);
    const int last = std::min(top + place.pageRows, static_cast<int>(s.log.QSONr)) - 1;
    for (int entry = std::max(top, 1); entry <= last; ++entry) layout.PrintRow(entry, entry - top + 1, colour, list);
}

void FillRowBar(const LogPagePlace& place, int row, Rgb fill, DisplayList& list) {
    if (row < 1) return;
    list.FillRect(0, (row - 1) * kLogLineHeight, place.windowWidth - kLogBarMargin, kLogLineHeight, fill);
}

void HighlightRow(ProgramState& s, const LogPagePlace& place, int r, int dateCodeDecade, DisplayList& list) {
    if (r > s.log.QSONr - 1) r = s.log.QSONr - 1;
    s.win.ViewSelRow = static_cast<Int16>(r);
    FillRowBar(place, r, colors::DarkBlue, list);
    DrawLogPage(s, place, true, colors::White, dateCodeDecade, list);
}

}  // namespace zob
