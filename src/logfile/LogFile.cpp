/*
 * Converts between LogEntry60 values in memory and fixed-length records on disk. The header goes
 * through the 26-byte form, whereas QSOs use the form the caller names, which must match the file
 * because offsets are multiples of its length. Single QSOs are written in place through
 * RewriteQso; whole logs are built in memory and replaced through WriteFileAtomically. ChangeLog
 * joins the two readers and WriteLog, and a failed step ends the operation with its IoResult.
 */
#include "logfile/LogFile.h"

#include <fcntl.h>

#include <algorithm>
#include <array>

#include "base/AtomicFile.h"
#include "logfile/ContestCodes.h"
#include "base/PosixFile.h"
#include "base/TextRoutines.h"
#include "state/ProgramState.h"

namespace zob {

namespace {

// EncodeRecord takes a LogEntry60, so the header travels in its LogEntry26 part and just that form
// is encoded.
void EncodeHeader(const LogHeader& h, unsigned char* out) {
    LogEntry60 e;
    static_cast<LogEntry26&>(e) = h.ToRecord();
    EncodeRecord(e, RecordForm::Short26, out);
}

// QSO numbers below 1 would land on the header.
IoResult CheckQsoNr(const std::string& path, int qsoNr) {
    // QSO 0 would give byte offset 0 and a negative number an offset before the file's start.
    if (qsoNr >= 1) return IoResult::Ok();
    return IoResult::Fail(
        FileError{0, path, "write", "QSO number " + std::to_string(qsoNr) + " is not in the log"});
}

}  // namespace

RecordForm LogRecordForm(const LogHeader& h) {
    // The flag is tested first, so ContestID has no say in a 60-byte log.
    if (h.FormatFlag == 1) return RecordForm::Full60;
    return OlderRecordForm(FindContestType(h.ContestID));
}

RecordForm OlderRecordForm(Int16 contestType) {
    switch (contestType) {
        case Sprint:
        case NAQP:
        case GenericLog:
            return RecordForm::Named36;
        default:
            return RecordForm::Short26;
    }
}

int LogRecordCount(long long fileSize, int recordLength) {
    long long n = fileSize / recordLength;
    const long long rest = fileSize % recordLength;
    // Doubling the rest compares it with half a record without fractions. With 26-byte records, 91
    // bytes are 3 records and 13 bytes, an exact half on an odd count, so 4; 65 bytes are 2 and a
    // half and stay 2.
    if (2 * rest > recordLength || (2 * rest == recordLength && n % 2 == 1)) ++n;
    if (n == 0 && fileSize >= LogHeaderLength) n = 1;
    return static_cast<int>(n);
}

IoResult CreateLog(const std::string& path, const LogHeader& header, FileWriter& writer, FileLock* lock) {
    // With an empty QSO list WriteLog writes the header alone, so the form given here does not
    // affect the bytes.
    return WriteLog(path, header, RecordForm::Full60, {}, writer, nullptr, lock);
}

IoResult ReadLogHeader(const std::string& path, LogHeader& header) {
    PosixFile f;
    if (IoResult r = f.Open(path, O_RDONLY); !r) return r;
    std::array<unsigned char, LogHeaderLength> buf{};
    std::size_t got = 0;
    if (IoResult r = f.ReadAt(0, buf.data(), buf.size(), got); !r) return r;
    // A read that meets the end of the file can succeed with fewer bytes, so the count has to be
    // checked as well as the result.
    if (got < buf.size())
        return IoResult::Fail(
            FileError{0, path, "read",
                      "it is " + std::to_string(got) + " bytes long, shorter than the 26-byte log header"});
    header = LogHeader::FromRecord(DecodeRecord(buf.data(), RecordForm::Short26));
    return f.Close();
}

IoResult ReadLogQsos(const std::string& path, RecordForm form, std::vector<LogEntry60>& qsos,
                     CutRecord* cut) {
    PosixFile f;
    long long size = 0;
    if (IoResult r = f.Open(path, O_RDONLY); !r) return r;
    if (IoResult r = f.Size(size); !r) return r;
    const int length = RecordLength(form);
    const int count = LogRecordCount(size, length);
    // The count includes the header record, so 0 and 1 both mean no QSOs.
    const std::size_t qsoCount = count > 1 ? static_cast<std::size_t>(count - 1) : 0;
    // Zero-filled, so that a last record the file cuts short reads 0 and blanks where bytes are missing.
    std::vector<unsigned char> buf(qsoCount * length, 0);
    std::size_t got = 0;
    // Starts one record length in, which skips the header and any padding after it. A short read
    // is accepted here, as the buffer is already zeroed.
    if (IoResult r = f.ReadAt(length, buf.data(), buf.size(), got); !r) return r;
    // Emptied only after the read has succeeded, so a failure up to here leaves the caller's list
    // as it was.
    qsos.clear();
    qsos.reserve(qsoCount);
    for (std::size_t i = 0; i < qsoCount; ++i) qsos.push_back(DecodeRecord(buf.data() + i * length, form));
    if (cut) {
        *cut = CutRecord{};
        // The bytes past the last whole record, after a whole header: a QSO the file cuts short, read
        // above when more than half of it is there, else left out by the count.
        const long long whole = size / length;
        const int rest = static_cast<int>(size % length);
        // With 60-byte records, 200 bytes are 3 whole records and 20 bytes: the cut one is QSO 3,
        // and the count of 3 leaves it out. With 220 bytes the rest is 40, the count is 4 and the
        // QSO was loaded. The number equals `whole` because the header takes one record.
        if (whole >= 1 && rest > 0) {
            std::array<unsigned char, RecordLength(RecordForm::Full60)> part{};
            std::size_t partGot = 0;
            if (IoResult r = f.ReadAt(whole * length, part.data(), static_cast<std::size_t>(rest), partGot);
                !r)
                return r;
            // How many bytes of the call field the file really holds: none if it ends before the
            // field, at most the field's width. The decoded call is cut to this, so that zero
            // filling is not taken for part of it.
            const int held = std::clamp(static_cast<int>(partGot) - RecordCallOffset, 0, RecordCallWidth);
            const std::string call =
                DecodeRecord(part.data(), form).Call.Str().substr(0, static_cast<std::size_t>(held));
            cut->qsoNr = static_cast<int>(whole);
            cut->loaded = count > whole;
            cut->call = TrimBlanks(call);
            // A call is padded with blanks, so a blank after it shows where it ends.
            cut->wholeCall = held == RecordCallWidth || (!cut->call.empty() && call.back() == ' ');
        }
    }
    return f.Close();
}

IoResult AppendQso(const std::string& path, int qsoNr, const LogEntry60& qso, FileWriter& writer) {
    return RewriteQso(path, RecordForm::Full60, qsoNr, qso, writer);
}

IoResult RewriteQso(const std::string& path, RecordForm form, int qsoNr, const LogEntry60& qso,
                    FileWriter& writer) {
    if (IoResult r = CheckQsoNr(path, qsoNr); !r) return r;
    std::array<unsigned char, RecordLength(RecordForm::Full60)> buf{};
    EncodeRecord(qso, form, buf.data());
    const int length = RecordLength(form);
    // No 1 is added, since the header takes record place 0: QSO 5 of a 36-byte log lies at byte
    // 180. The number is widened before multiplying so that the product is not limited to int.
    return WriteInPlace(path, static_cast<long long>(qsoNr) * length,
                        std::string_view(reinterpret_cast<const char*>(buf.data()), static_cast<std::size_t>(length)),
                        writer);
}

IoResult CopyLog(const std::string& from, const std::string& to, FileWriter& writer, FileLock* lock) {
    std::string bytes;
    // The source is read to its end before the target is touched, so a failed read leaves `to`
    // alone.
    if (IoResult r = ReadWholeFile(from, bytes); !r) return r;
    return WriteFileAtomically(to, bytes, writer, nullptr, lock);
}

IoResult WriteLog(const std::string& path, const LogHeader& header, RecordForm form,
                  const std::vector<LogEntry60>& qsos, FileWriter& writer, bool* replaced, FileLock* lock) {
    const std::size_t length = static_cast<std::size_t>(RecordLength(form));
    // The bytes between the header and QSO 1 are never written by an append; here they stay zero, as
    // the hole an append leaves reads.
    std::string bytes(qsos.empty() ? LogHeaderLength : (qsos.size() + 1) * length, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    EncodeHeader(header, out);
    for (std::size_t i = 0; i < qsos.size(); ++i) EncodeRecord(qsos[i], form, out + (i + 1) * length);
    return WriteFileAtomically(path, bytes, writer, replaced, lock);
}

IoResult ChangeLog(const std::string& path, RecordForm form,
                   const std::function<void(std::vector<LogEntry60>&)>& change, FileWriter& writer,
                   bool* replaced, FileLock* lock) {
    // Cleared at once because a failed read returns before WriteLog gets the pointer.
    if (replaced) *replaced = false;
    LogHeader header;
    if (IoResult r = ReadLogHeader(path, header); !r) return r;
    std::vector<LogEntry60> qsos;
    if (IoResult r = ReadLogQsos(path, form, qsos); !r) return r;
    // Works on the list in memory; QSOs added or removed here change the length of the file and
    // the numbers of those after them.
    change(qsos);
    return WriteLog(path, header, form, qsos, writer, replaced, lock);
}

}  // namespace zob
