/*
 * Finds what a second CQ WW log worked on one band that a first log did not, and writes those QSOs
 * to a text file. Both logs pass through ReadQSOs, which cuts each QSO line into the shared record
 * s_.win.CabrilloQSO and hands it to a callback: the one in ReadBase sets country and zone marks,
 * the one in cmdCompare_Click tests them. A path of "NOFILE" means no usable log, and the
 * comparison refuses to start while either path holds it. The marks belong to BaseLogPath and are
 * wiped whenever that path is reset.
 */
#include "postcontest/CompareLogs.h"

#include <unistd.h>

#include <cctype>

#include "base/NumericValue.h"
#include "contests/Contest.h"
#include "postcontest/CabrilloReader.h"
#include "postcontest/OutputFile.h"
#include "postcontest/SheetText.h"
#include "refdata/CountryLookup.h"

namespace zob {

namespace {

constexpr int kBands = 6;
constexpr int kZones = 41;  // 0..40
// Row 0 is for calls without a known country, as zone row 0 is for the zone "00".
constexpr int kCountryRows = MaxCountries + 1;

std::string Upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

void Critical(Prompt& prompt, const std::string& text) {
    prompt.ShowMsgBox(text, MsgButtons::OK, MsgIcon::Critical, "");
}

}  // namespace

bool ReadCompareQSO(ProgramState& s, std::string_view work, CabrilloQSORecord& q) {
    // Every line starts from nothing: no token carries over from the line before.
    const std::vector<std::string_view> t = CabrilloFields(work, 11, q);
    if (q.Call.Trimmed().empty()) return false;
    // The zone kept is the field's two characters, so what they hold is checked too, not only the
    // token: "41E-1" is 4.1 as a token but "41" as kept.
    const double token = t.size() >= 11 ? NumericValue(t[10]) : 0;
    // Token 11 is the zone: "14" is kept, while "41", "0" or a missing token becomes "00".
    q.Zone = token > 0 && token < kZones ? std::string(t[10]) : std::string("00");
    const int zone = CompareZone(q);
    if (zone < 1 || zone >= kZones) q.Zone = "00";
    std::string call = q.Call.Trimmed();
    Int16 country = 0;
    FindCountry(s, call, country, RunningContest(s).CountryAliasesUsed());
    // CountryIndex later indexes both s.ref.Countries and the mark table, so a number outside
    // either range becomes 0 here.
    q.CountryIndex = country >= 1 && country <= s.ref.CountryCount && country <= MaxCountries ? country : Int16{0};
    return true;
}

int CompareZone(const CabrilloQSORecord& q) { return ToInt16(NumericValue(q.Zone.Str())); }

CompareLogs::CompareLogs(ProgramState& s, Prompt& prompt, EventWait* wait, FileWriter* writer)
    : s_(s), prompt_(prompt), wait_(wait), writer_(writer) {
    Form_Load();
}

void CompareLogs::Form_Load() {
    // In the order of CabrilloBand's bands 1..6, so that index + 1 is the band: index 3, "40", is
    // band 4.
    bandItems = {"10", "15", "20", "40", "80", "160"};
    bandIndex = 3;
    BaseLogPath = ComparisonLogPath = "NOFILE";
    Label2.clear();
    // One flat row of seven cells per country or zone; column 0 stays unused so that bands index
    // from 1.
    baseCountry_.assign(static_cast<std::size_t>(MaxCountries + 1) * (kBands + 1), 'N');
    baseZone_.assign(static_cast<std::size_t>(kZones) * (kBands + 1), 'N');
}

// The mark of row `index` and band 1..6, or none when either lies outside the table: both come from a
// file.
char* CompareLogs::Cell(std::vector<char>& table, int index, int band, int rows) {
    if (index < 0 || index >= rows || band < 1 || band > kBands) return nullptr;
    // Zone 14 on band 4 is cell 14 * 7 + 4 = 102.
    return &table[static_cast<std::size_t>(index) * (kBands + 1) + static_cast<std::size_t>(band)];
}

// A cell outside the table counts as not worked.
bool CompareLogs::Worked(std::vector<char>& table, int index, int band, int rows) {
    const char* cell = Cell(table, index, band, rows);
    return cell && *cell == 'Y';
}

void CompareLogs::Busy(bool busy) {
    // Progress lets window events through in the middle of a read, so this is false until the work
    // ends: a second read started then would change the marks in use.
    controlsEnabled = !busy;
    if (!busy) Label2.clear();
    if (refresh) refresh();
}

void CompareLogs::Progress(const char* what, long long count) {
    Label2 = std::string(what) + "\r\nQSO " + NumberText(count);
    // The window is refreshed and its events let through every few hundred lines.
    if (count % 250 != 1) return;
    // Reached at counts 1, 251, 501 and so on, so the first QSO line shows at once. The refresh
    // comes before the wait so that the events let through find the new label.
    if (refresh) refresh();
    if (wait_) wait_->Wait(0);
}

bool CompareLogs::ChooseLog(bool base) {
    std::string& path = base ? BaseLogPath : ComparisonLogPath;
    // Reset before the dialog: a cancelled choice or a refused file leaves "NOFILE", not the
    // earlier log. For the base log the marks go too, so they cannot outlive their path.
    path = "NOFILE";
    if (base) {
        std::fill(baseCountry_.begin(), baseCountry_.end(), 'N');
        std::fill(baseZone_.begin(), baseZone_.end(), 'N');
    }
    FileDialogRequest req;
    req.title = base ? "Select First Cabrillo Log File to Process" : "Select Second Cabrillo Log File to Process";
    req.initialName = "*.Log";
    req.filters = {"Cabrillo logs (*.LOG *.log)"};
    req.defaultSuffix = "LOG";
    const std::optional<std::string> chosen = prompt_.OpenFileDialog(req);
    if (!chosen || chosen->empty()) return false;
    bool cabrillo = false, cqww = false;
    CabrilloLineStream in;
    if (in.Open(*chosen)) {
        std::string line;
        bool junk = false;
        // Only the first 20 lines are searched, junk lines included. The search ends at "CQ-WW",
        // so "START-OF-LOG" must stand on that line or before it. A file that cannot be opened
        // leaves both flags false and gets the first message below.
        for (int i = 0; i < 20 && in.Next(line, junk); ++i) {
            if (line.find("END-OF-LOG") != std::string::npos) break;
            if (line.find("START-OF-LOG") != std::string::npos) cabrillo = true;
            if (line.find("CQ-WW") != std::string::npos) {
                cqww = true;
                break;
            }
        }
    }
    if (!cabrillo) {
        Critical(prompt_, "Selected Log file isn't a Cabrillo File");
        return false;
    }
    if (!cqww) {
        Critical(prompt_, "Selected Log file isn't a CQ-WW Cabrillo File");
        return false;
    }
    path = *chosen;
    return true;
}

void CompareLogs::cmdReadLog1_Click() {
    if (!ChooseLog(true)) return;
    if (!ReadBase()) {
        // A read that failed midway has already set some marks; they are taken back with the path,
        // so no comparison runs against half a log.
        BaseLogPath = "NOFILE";
        std::fill(baseCountry_.begin(), baseCountry_.end(), 'N');
        std::fill(baseZone_.begin(), baseZone_.end(), 'N');
    }
}

// Keeps only the path; the log itself is read by cmdCompare_Click. The result can be dropped
// because ComparisonLogPath tells whether the choice succeeded.
void CompareLogs::cmdSelectLog2_Click() { ChooseLog(false); }

IoResult CompareLogs::ReadQSOs(const std::string& path, const char* what, long long& passedOver,
                               const std::function<bool(const CabrilloQSORecord&)>& take) {
    CabrilloLineStream in;
    IoResult r = in.Open(path);
    if (!r) return r;
    long long count = 0;
    // One record serves all lines, so `take` must copy whatever it wants to keep.
    CabrilloQSORecord& q = s_.win.CabrilloQSO;
    std::string line;
    bool junk = false;
    while (in.Next(line, junk)) {
        // Counted before the kind of line is known, so a junk line need not be a QSO line to add
        // to the number.
        if (junk) {
            ++passedOver;
            continue;
        }
        const std::string work = CabrilloWorkText(line);
        if (work.compare(0, 4, "END-") == 0) break;
        if (work.compare(0, 4, "QSO:") != 0) continue;
        // Runs before the record is filled, so window events handled here cannot come between the
        // filling and `take`.
        Progress(what, ++count);
        if (!ReadCompareQSO(s_, work, q)) {
            ++passedOver;
            continue;
        }
        // A stop asked for by `take` is no read error; the empty result lets the caller go on with
        // what it has.
        if (!take(q)) return IoResult{};
    }
    // Next also returns false on a read error, so only the stream's error tells a complete read
    // from a broken one.
    return in.Error();
}

void CompareLogs::PassedOver(const std::string& path, long long n) {
    if (n > 0)
        prompt_.ShowMsgBox(CountedText(n, "line", "lines") + " of " + path +
                               " passed over: QSO lines without a call, lines longer than 4096 characters or "
                               "holding NUL bytes.",
                           MsgButtons::OK, MsgIcon::Exclamation, "");
}

bool CompareLogs::ReadBase() {
    Busy(true);
    long long passedOver = 0;
    const IoResult r = ReadQSOs(BaseLogPath, "Reading", passedOver, [this](const CabrilloQSORecord& q) {
        // Marks go in for all six bands, not just the chosen one, so another band can be compared
        // without reading the base log again.
        const int band = CabrilloBand(q.Freq.Trimmed());
        for (char* cell : {Cell(baseCountry_, q.CountryIndex, band, kCountryRows),
                           Cell(baseZone_, CompareZone(q), band, kZones)})
            if (cell) *cell = 'Y';
        return true;
    });
    Busy(false);
    if (!r) {
        prompt_.ShowMsgBox("The log " + BaseLogPath + " could not be read: " + r.error.Describe(), MsgButtons::OK,
                           MsgIcon::Critical, "");
        return false;
    }
    PassedOver(BaseLogPath, passedOver);
    return true;
}

void CompareLogs::cmdCompare_Click() {
    if (BaseLogPath == "NOFILE") {
        Critical(prompt_, "First you must read in a valid Cabrillo CQ WW file for Log 1.");
        return;
    }
    if (ComparisonLogPath == "NOFILE") {
        Critical(prompt_, "First you must select a valid Cabrillo CQ WW file for Log 2.");
        return;
    }
    const int band = bandIndex + 1;
    const std::size_t slash = BaseLogPath.find_last_of('/');
    FileDialogRequest req;
    req.title = "Save Comparison File As";
    // The dialog starts in the base log's folder: "/logs/a.log" gives "/logs".
    req.initialDir = slash == std::string::npos || slash == 0 ? std::string() : BaseLogPath.substr(0, slash);
    req.filters = {"Text Files (*.txt)"};
    req.defaultSuffix = "txt";
    const std::optional<std::string> chosen = prompt_.SaveFileDialog(req);
    if (!chosen || chosen->empty()) return;
    const std::string& out = *chosen;
    if (out.size() < 3 || Upper(out.substr(out.size() - 3)) != "TXT") {
        Critical(prompt_, "Output file must have the extension .txt");
        return;
    }
    // Tested before the overwrite question, so a log cannot be replaced by agreeing to it.
    if (SameFile(out, BaseLogPath) || SameFile(out, ComparisonLogPath)) {
        Critical(prompt_, "The comparison file cannot be one of the two logs being compared.");
        return;
    }
    if (::access(out.c_str(), F_OK) == 0 &&
        prompt_.ShowMsgBox("The selected comparison output file " + out + " already exists." + " OK to overwrite it?",
                           MsgButtons::OKCancel, MsgIcon::Exclamation, "", MsgResult::Cancel) != MsgResult::OK)
        return;

    Busy(true);
    // Cleared only here: a cancel or refusal above leaves the results of the last comparison
    // standing.
    lines.clear();
    writtenFile.clear();
    long long passedOver = 0;
    bool limited = false;
    const IoResult r = ReadQSOs(ComparisonLogPath, "Comparing", passedOver, [&](const CabrilloQSORecord& q) {
        if (CabrilloBand(q.Freq.Trimmed()) != band) return true;
        // The base marks are not changed by this pass, so every QSO with a missing zone or country
        // is listed, not just the first one.
        const bool zoneNew = !Worked(baseZone_, CompareZone(q), band, kZones);
        const bool countryNew = !Worked(baseCountry_, q.CountryIndex, band, kCountryRows);
        if (!zoneNew && !countryNew) return true;
        // Tested only for a QSO that would be listed: exactly 300 matches give no message, the
        // 301st stops the read.
        if (static_cast<int>(lines.size()) >= MaxLines) {
            limited = true;
            return false;
        }
        std::string t = q.Freq.Str() + "  " + q.Mode.Str() + "  " + q.Date.Str() + "  " + q.Time.Str() + "  " +
                        q.Call.Str() + "  " + (zoneNew ? "*" : " ") + q.Zone.Str() + "  ";
        const CountryRec* c = q.CountryIndex > 0 ? &s_.ref.Countries[q.CountryIndex] : nullptr;
        // The prefix stands only in lines whose country is new; in a line listed for its zone
        // alone the name follows the zone directly.
        if (countryNew) t += (c ? c->Prefix.Str() : std::string("*??   ")) + "  ";
        t += c ? c->Name.Str().substr(0, 15) : std::string("Unknown");
        lines.push_back(std::move(t));
        return true;
    });
    if (!r) {
        Busy(false);
        prompt_.ShowMsgBox("The log " + ComparisonLogPath + " could not be read: " + r.error.Describe() +
                               "  No comparison file was written.",
                           MsgButtons::OK, MsgIcon::Critical, "");
        return;
    }
    // The 300 lines collected are still written after this message.
    if (limited) Critical(prompt_, "Output file is limited to 300 QSOs.");
    SheetText text;
    text.Line(std::string(15, ' ') + "Comparison of two CQWW Logs").Line();
    text.Line("Base Log = " + BaseLogPath).Line("Comparison Log = " + ComparisonLogPath);
    text.Line("Band = " + bandItems[static_cast<std::size_t>(bandIndex)] + " meters").Line();
    text.Line("Here are the zones and countries that are in the Comparison Log but not the Base Log.");
    text.Line("An asterisk (*) indicates a new zone.").Line();
    for (const std::string& l : lines) text.Line(l);
    OutputFile file({BaseLogPath, ComparisonLogPath}, writer_);
    const bool written = file.Write(out, text.Take());
    Busy(false);
    if (!written) {
        prompt_.ShowMsgBox("The comparison file was not written: " + file.Failures().front(), MsgButtons::OK,
                           MsgIcon::Critical, "");
        return;
    }
    // Set only after a successful write, so it stays empty when the read or the write failed.
    writtenFile = out;
    PassedOver(ComparisonLogPath, passedOver);
}

}  // namespace zob
