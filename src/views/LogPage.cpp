#include "views/LogPage.h"

#include <cstdio>
#include <cstdlib>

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

namespace {

FontSpec PageFont() { return FontSpec{"DejaVu Sans", 8.25, true}; }

void PrintRow(const ProgramState& s, int entry, int row, Rgb colour, int dateCodeDecade, DisplayList& list) {
    const std::vector<LogRowField> fields = FormatLogRow(s, entry, dateCodeDecade);
    const std::vector<int> pos = LogFieldPositions(fields);
    const int y = (row - 1) * kLogLineHeight;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string text = TrimBlanks(fields[i].text);
        if (text.empty()) continue;
        // Right-aligned fields keep their leading blanks' room.
        const std::size_t lead = fields[i].text.find_first_not_of(' ');
        list.Text((pos[i] + static_cast<int>(lead)) * kLogCharWidth, y, text, PageFont(), colour);
    }
}

}  // namespace

void DrawLogPage(const ProgramState& s, const LogPagePlace& place, bool SelectedRowOnly, Rgb colour,
                 int dateCodeDecade, DisplayList& list) {
    const int top = s.win.ViewTopEntry;
    if (SelectedRowOnly) {
        const int entry = top + s.win.ViewSelRow - 1;
        if (s.win.ViewSelRow >= 1 && entry >= 1 && entry <= s.log.QSONr - 1)
            PrintRow(s, entry, s.win.ViewSelRow, colour, dateCodeDecade, list);
        return;
    }
    list.Clear();
    list.SetBackground(colors::White);
    const int last = std::min(top + place.pageRows, static_cast<int>(s.log.QSONr)) - 1;
    for (int entry = std::max(top, 1); entry <= last; ++entry)
        PrintRow(s, entry, entry - top + 1, colour, dateCodeDecade, list);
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
