/*
 * Moves calls between files and the sorted call table in the program state. Both loaders collect
 * what they accept in a CallBatch and commit it once at the end, so the table does not change
 * while a file is being read, and they return problems in a CallListLoad without showing anything.
 * SelectCallFile picks the loader by the file's ending and turns that result into messages;
 * SaveCallFile writes the text that CallListText builds. The merge relies on the table already
 * being sorted by call, in the byte order of std::string.
 */
#include "preferences/CallLists.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_set>

#include "base/AtomicFile.h"
#include "base/TextFile.h"
#include "logfile/LogFile.h"
#include "platform/Prompt.h"
#include "state/ProgramState.h"

namespace zob {
namespace {

std::string Trimmed(std::string_view text) {
    return std::string(TrimBlanks(text));
}

// Takes the last three characters in capitals without looking for a dot: "calls.zb2" gives "ZB2",
// and a shorter path comes back whole. std::toupper needs the unsigned char, as a negative value
// is undefined for it.
std::string Upper3(const std::string& path) {
    std::string tail = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail;
}

// Accepts 1 to 10 ASCII letters, digits or slashes. Small letters pass and stay small. Only
// call-list files are held to this; calls from a log are not.
bool ValidListCall(const std::string& call) {
    if (call.empty() || call.size() > 10) return false;
    return std::all_of(call.begin(), call.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
    });
}

// The unsigned conversion matters: where char is signed, a byte above 127 would be negative and
// count as a control byte. A tab does count, so a line with a tab is left out.
bool HasControlByte(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 32 || u == 127;
    });
}

// Calls added as a batch: the same list, stop point and first-seen second fields as inserting them one
// at a time into the sorted table, without shifting the table for every call.
class CallBatch {
  public:
    explicit CallBatch(ProgramState& s) : s_(s) {
        for (int i = 1; i <= s.ref.InstaMatchCount; ++i) seen_.insert(s.ref.InstaMatchCalls(i, 1));
    }
    // The table's calls plus those still waiting, so the fill limit holds before anything is
    // merged: 9,990 in the table and 8 waiting make 9,998.
    int Count() const { return s_.ref.InstaMatchCount + static_cast<int>(added_.size()); }
    // Calls are compared exactly, so "k1abc" and "K1ABC" are two entries. The limit is not tested
    // here; the loaders test Count() before each call.
    void Add(const std::string& call, const std::string& info) {
        if (seen_.insert(call).second) added_.emplace_back(call, info);
    }
    // Commit empties the waiting list and brings this back to 0, so the loaders read it first.
    int Added() const { return static_cast<int>(added_.size()); }
    // Merges the new calls into the table in their sorted places.
    void Commit() {
        if (added_.empty()) return;
        // Calls in the batch are unique, so the call alone decides the order and the second field
        // never does.
        std::sort(added_.begin(), added_.end());
        auto& t = s_.ref.InstaMatchCalls;
        std::vector<std::pair<std::string, std::string>> merged;
        merged.reserve(static_cast<std::size_t>(Count()));
        std::size_t k = 0;
        for (int i = 1; i <= s_.ref.InstaMatchCount; ++i) {
            while (k < added_.size() && added_[k].first < t(i, 1)) merged.push_back(std::move(added_[k++]));
            // Table rows are moved into a separate vector because writing in place would overwrite
            // rows not yet read. With A and C in the table and B and D waiting, B goes in before
            // C, and D follows in the loop after this one.
            merged.emplace_back(std::move(t(i, 1)), std::move(t(i, 2)));
        }
        while (k < added_.size()) merged.push_back(std::move(added_[k++]));
        for (std::size_t i = 0; i < merged.size(); ++i) {
            t(static_cast<int>(i) + 1, 1) = std::move(merged[i].first);
            t(static_cast<int>(i) + 1, 2) = std::move(merged[i].second);
        }
        // The count is set after the rows are filled. The loaders add nothing from 9,998 calls on,
        // so the number fits the narrower type.
        s_.ref.InstaMatchCount = static_cast<Int16>(merged.size());
        added_.clear();
    }

  private:
    ProgramState& s_;
    std::unordered_set<std::string> seen_;
    std::vector<std::pair<std::string, std::string>> added_;
};

std::string WithLeadingZero(const std::string& text) {
    return text.size() == 1 ? "0" + text : text;
}

std::string FullListMessage(int next) {
    return "The maximum allowable number of unique callsigns (10000) has been reached at log entry number " +
           (" " + std::to_string(next)) + "  of the latest log file. The InstaMatch file is now full.";
}

std::string SkippedMessage(const std::string& path, const std::vector<int>& lines) {
    std::string first;
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i) first += (i ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > 5) first += ", ...";
    return std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") + " of " + path +
           " gave no call and " + (lines.size() == 1 ? "was" : "were") + " left out (" + first + ").";
}

}  // namespace

// The first two characters of the contest ID choose the form, and the parts are joined without a
// separator: "SP" with name "BOB" and mult "5" gives "SPBOB05", and "WW" with HisNr 14 gives
// "WW14".
std::string InstaMatchSecondField(const LogHeader& header, const LogEntry60& q, RecordForm form) {
    const std::string code = header.ContestID.Str().substr(0, 2);
    const std::string number = std::to_string(q.HisNr);
    const std::string mult = Trimmed(q.Mult.View());
    const std::string name = form == RecordForm::Short26 ? std::string() : Trimmed(q.Name.View());
    if (code == "AR") return "AR" + (header.CategoryDigit.Str() == "1" ? number : mult);
    if (code == "ZO" || code == "SS" || code == "PA" || code == "TE" || code == "NE") return code + mult;
    if (code == "WW" || code == "AA") return code + number;
    if (code == "SP" || code == "NA") return code + name + WithLeadingZero(mult);
    if (code == "WP") return "WP";
    if (code == "GE") return "GE" + name + mult;
    if (code == "CW") return "CW" + name;
    // The call is still added to the list, with an empty second field.
    return "";
}

bool SplitCallListLine(const std::string& line, std::string& call, std::string& info) {
    const std::string t = Trimmed(line);
    const auto blank = t.find(' ');
    if (blank == std::string::npos) {
        // A lone word needs three characters or more; for a shorter one call and info stay as they
        // were.
        if (t.size() <= 2) return false;
        call = t;  // a call whose second field was empty when the file was written
        info.clear();
        return true;
    }
    call = t.substr(0, blank);
    // Everything after the first blank is kept, further blanks included: "K1ABC BOB 05" gives
    // "K1ABC" and "BOB 05".
    info = t.substr(blank + 1);
    return !call.empty();
}

std::string CallListText(const ProgramState& s) {
    std::string out;
    for (int i = 1; i <= s.ref.InstaMatchCount; ++i) {
        std::string line = Trimmed(s.ref.InstaMatchCalls(i, 1)) + " " + Trimmed(s.ref.InstaMatchCalls(i, 2));
        // The length is measured without outer blanks, so a bare "K1A" is left out and "K1AB" is
        // written. An entry with an empty second field keeps its trailing blank in the file, and
        // SplitCallListLine reads it back as a lone call.
        if (Trimmed(line).size() <= 3) continue;
        out += line + "\r\n";
    }
    return out;
}

CallListLoad LoadCallListFile(ProgramState& s, const std::string& path) {
    CallListLoad result;
    int errnum = 0;
    std::optional<std::string> text = ReadWholeFile(path, errnum);
    if (!text) {
        result.io = IoResult::FromErrno(errnum, path, "read");
        return result;
    }
    std::size_t pos = 0;
    int lineNr = 0;
    const std::string& t = *text;
    CallBatch batch(s);
    while (pos < t.size()) {
        auto end = t.find('\n', pos);
        if (end == std::string::npos) end = t.size();
        std::string line = t.substr(pos, end - pos);
        pos = end + 1;
        ++lineNr;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the line is looked at, so stoppedAt names the first line not taken, even
        // if that line is blank or a duplicate.
        if (batch.Count() >= InstaMatchFillLimit) {
            result.full = true;
            result.stoppedAt = lineNr;
            break;
        }
        std::string call, info;
        const bool blankLine = Trimmed(line).empty();
        // The order counts: SplitCallListLine fills call before ValidListCall checks it. Blank
        // lines are passed over without being reported, but they still count in the line numbers.
        if (!blankLine && (HasControlByte(line) || !SplitCallListLine(line, call, info) || !ValidListCall(call))) {
            result.skippedLines.push_back(lineNr);
            continue;
        }
        if (blankLine) continue;
        batch.Add(call, info);
    }
    // Covers a list that fills on the file's last line, where the loop ends before its own test.
    // With 9,997 calls and a file of one new call, stoppedAt becomes 2. Without Added(), a list
    // that was full beforehand would be reported here for an empty file too.
    if (!result.full && batch.Count() >= InstaMatchFillLimit && batch.Added() > 0) {
        result.full = true;
        result.stoppedAt = lineNr + 1;
    }
    result.added = batch.Added();
    batch.Commit();
    return result;
}

CallListLoad ImportLogCalls(ProgramState& s, const std::string& path) {
    CallListLoad result;
    LogHeader header;
    if (IoResult r = ReadLogHeader(path, header); !r) {
        result.io = r;
        return result;
    }
    const RecordForm form = LogRecordForm(header);
    std::vector<LogEntry60> qsos;
    if (IoResult r = ReadLogQsos(path, form, qsos); !r) {
        result.io = r;
        return result;
    }
    // A last record the file cuts short would give a call cut short: it is left out and said.
    std::error_code ec;
    const auto size = static_cast<long long>(std::filesystem::file_size(path, ec));
    const int length = RecordLength(form);
    const bool cut = !ec && size > length && size % length != 0;
    // The last entry is dropped only if the record count includes the partial record. With 60-byte
    // records, 330 bytes hold 5 whole ones and 30 bytes over; a count of 6 means the last entry
    // read is the cut one.
    if (cut && LogRecordCount(size, length) > size / length && !qsos.empty()) qsos.pop_back();
    CallBatch batch(s);
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        // The header is record 1, so the first contact, at index 0, is record 2.
        const int record = static_cast<int>(i) + 2;
        if (batch.Count() >= InstaMatchFillLimit) {
            result.full = true;
            result.stoppedAt = record;
            break;
        }
        const std::string call = Trimmed(qsos[i].Call.View());
        if (call.empty() || call == "VOID") continue;
        batch.Add(call, InstaMatchSecondField(header, qsos[i], form));
    }
    if (!result.full && batch.Count() >= InstaMatchFillLimit && batch.Added() > 0) {
        result.full = true;
        result.stoppedAt = static_cast<int>(qsos.size()) + 2;
    }
    result.added = batch.Added();
    batch.Commit();
    // A list that filled up stopped the reading, so that message takes precedence over the cut
    // record. The whole records are committed by now and stay in the list although io reports a
    // failure.
    if (cut && !result.full) {
        const long long record = size / length + 1;
        result.io = IoResult::Fail(FileError{0, path, "read all of",
                                             "record " + std::to_string(record) + " is cut short after " +
                                                 std::to_string(size % length) + " of its " +
                                                 std::to_string(length) + " bytes"});
    }
    return result;
}

void SelectCallFile(ProgramState& s, Prompt& prompt) {
    FileDialogRequest req;
    req.title = "Open Existing Calls File or ZOB Log File";
    req.initialDir = s.settings.OpenFilePath;
    req.filters = {".zob and .zb2 Files (*.zob *.ZOB *.zb2 *.ZB2)", "Callsign Files (*.zb2 *.ZB2)",
                   "ZOB Log files (*.zob *.ZOB)"};
    std::optional<std::string> chosen = prompt.OpenFileDialog(req);
    if (!chosen) return;
    s.voice.DialogFileName = *chosen;
    const std::string ext = Upper3(*chosen);
    if (ext != "ZOB" && ext != "ZB2") return;
    // Taken before loading, because a list that was full already may leave r.full false, for
    // instance when the file can't be read. stoppedAt is then 0 and the message shows 1.
    const bool wasFull = s.ref.InstaMatchCount >= InstaMatchFillLimit;
    CallListLoad r = ext == "ZOB" ? ImportLogCalls(s, *chosen) : LoadCallListFile(s, *chosen);
    if (!r.io) {
        prompt.ShowMsgBox(r.io.error.Describe() + (r.added ? "  The calls read before it stay in the list." : ""),
                          MsgButtons::OK, MsgIcon::Exclamation, "Call List Not Read");
    }
    if (!r.skippedLines.empty())
        prompt.ShowMsgBox(SkippedMessage(*chosen, r.skippedLines), MsgButtons::OK, MsgIcon::Exclamation,
                          "Lines Left Out");
    if (r.full || wasFull) {
        prompt.ShowMsgBox(FullListMessage(r.stoppedAt > 0 ? r.stoppedAt : 1), MsgButtons::OK, MsgIcon::Exclamation,
                          "Maximum Allowable Size of Callsign File Reached");
    }
}

void SaveCallFile(ProgramState& s, Prompt& prompt, FileWriter* writer) {
    FileDialogRequest req;
    req.title = "Save InstaMatch File As";
    req.initialDir = s.settings.OpenFilePath;
    req.filters = {"InstaMatch files (*.zb2)"};
    req.defaultSuffix = "zb2";
    std::optional<std::string> chosen = prompt.SaveFileDialog(req);
    if (!chosen) return;
    s.voice.DialogFileName = *chosen;
    if (Upper3(*chosen) != "ZB2") {
        prompt.ShowMsgBox("Output file must have the extension .zb2", MsgButtons::OK, MsgIcon::Critical, "");
        return;
    }
    std::error_code ec;
    if (std::filesystem::exists(*chosen, ec)) {
        Prompt& ask = prompt;
        const MsgResult answer = ask.ShowMsgBox("The selected output file " + *chosen + " already exists." +
                                                    " OK to overwrite it?",
                                                MsgButtons::OKCancel, MsgIcon::Exclamation, "", MsgResult::Cancel);
        // Any answer but OK leaves the existing file as it is.
        if (answer != MsgResult::OK) return;
    }
    // Written whole beside the old file and renamed over it: the old list survives a failed write.
    const std::string text = CallListText(s);
    IoResult r = writer ? WriteFileAtomically(*chosen, text, *writer) : WriteFileAtomically(*chosen, text);
    if (!r) prompt.ShowMsgBox(r.error.Describe(), MsgButtons::OK, MsgIcon::Critical, "Call List Not Saved");
}

}  // namespace zob
