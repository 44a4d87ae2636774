// zob-logdump FILE: prints a log file's header and every QSO record, VOID ones included, as stored
// (Windows-1252 bytes, text fields trimmed). It only reads the file: nothing is changed or converted.
#include <cstdio>
#include <string>
#include <vector>

#include "logfile/ContestCodes.h"
#include "logfile/DateDecode.h"
#include "logfile/LogFile.h"

namespace {

using namespace zob;

// Returns 1 so that main can print the reason and leave in one statement; a wrong number of
// arguments gives 2 instead.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "zob-logdump: %s\n", message.c_str());
    return 1;
}

// A code that DecodeDateCode turns down is printed as its plain number, so the record still shows
// what it holds.
std::string DateText(Int16 code) {
    const auto d = DecodeDateCode(code);
    if (!d) return std::to_string(code);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d->year, d->month, d->day);
    return buf;
}

// Joins twelve columns with bars whatever the form. Name stays empty for Short26, and Freq and
// Radio are filled for Full60 alone, so a column keeps its place in every listing.
std::string RecordLine(int n, const LogEntry60& q, RecordForm form) {
    char time[8];
    std::snprintf(time, sizeof time, "%04d", q.QSOTime);
    const bool named = form != RecordForm::Short26;
    const bool full = form == RecordForm::Full60;
    std::string s = std::to_string(n);
    for (const std::string& field :
         {DateText(q.QSODate), std::string(time), std::to_string(q.BandModeIndex), q.Call.Trimmed(),
          std::to_string(q.MyNr), std::to_string(q.HisNr), q.Mult.Trimmed(), q.Points.Trimmed(),
          named ? q.Name.Trimmed() : std::string(), full ? q.Freq.Trimmed() : std::string(),
          full ? q.Radio.Trimmed() : std::string()})
        s += "|" + field;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zob-logdump FILE\n");
        return 2;
    }
    const std::string path = argv[1];

    LogHeader h;
    if (IoResult r = ReadLogHeader(path, h); !r) return Refuse(r.error.Describe());
    if (h.OldDOSMarker > 0) return Refuse(path + ": a log of the old DOS-era format, which is not read");
    // A header with FormatFlag 1 passes without this lookup; with any other flag the contest code
    // must be one that FindContestType knows.
    if (h.FormatFlag != 1 && FindContestType(h.ContestID) == 0)
        return Refuse(path + ": an old-form log whose contest code \"" + h.ContestID.Str() +
                      "\" names no contest");

    const RecordForm form = LogRecordForm(h);
    std::vector<LogEntry60> qsos;
    if (IoResult r = ReadLogQsos(path, form, qsos); !r) return Refuse(r.error.Describe());

    // The listing is gathered whole and written once, so a log refused above leaves standard
    // output empty.
    std::string out = "header id=" + h.ContestID.Str() + " digit=" + h.CategoryDigit.Str() +
                      " format=" + std::to_string(h.FormatFlag) +
                      " reclen=" + std::to_string(RecordLength(form)) +
                      " qsos=" + std::to_string(qsos.size()) + "\n";
    for (std::size_t i = 0; i < qsos.size(); ++i)
        out += RecordLine(static_cast<int>(i + 1), qsos[i], form) + "\n";
    // The flush belongs to the check: fwrite may only fill the stream's buffer, and a full disk
    // then shows first when the buffer is written out.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return Refuse(path + ": could not write the listing");
    return 0;
}
