/*
 * Gives one view of the open log whichever of the three tables in ProgramState holds it, and turns
 * that view into the bytes of a log file. The readers and the copy choose the table through
 * OpenLogTableForm, so the table read and the record length written agree. The bytes are built
 * whole in memory before WriteFileAtomically gets them.
 */
#include "logfile/LogCopy.h"

#include <algorithm>

#include "logfile/LogFile.h"
#include "state/ProgramState.h"

namespace zob {

RecordForm OpenLogTableForm(const ProgramState& s) {
    return s.log.NewFormat ? RecordForm::Full60 : OlderRecordForm(s.contest.ContestType);
}

// Works from FormatFlag and ContestID in the kept header, not from NewFormat and ContestType as
// OpenLogTableForm does.
RecordForm OpenLogRecordForm(const ProgramState& s) {
    return LogRecordForm(LogHeader::FromRecord(s.log.CurLogHeader));
}

// Assigns just the base part that the older record has, so the remaining fields keep the values of
// a fresh LogEntry60. The index is not checked here.
LogEntry60 LoggedQSO(const ProgramState& s, int n) {
    LogEntry60 e;
    switch (OpenLogTableForm(s)) {
        case RecordForm::Full60:
            e = s.log.Log60[n];
            break;
        case RecordForm::Named36:
            static_cast<LogEntry36&>(e) = s.log.Log36[n];
            break;
        case RecordForm::Short26:
            static_cast<LogEntry26&>(e) = s.log.Log26[n];
            break;
    }
    return e;
}

// The reference points into the table itself, so it shows later changes to that entry.
const LogEntry26& LoggedEntry(const ProgramState& s, int n) {
    switch (OpenLogTableForm(s)) {
        case RecordForm::Full60:
            return s.log.Log60[n];
        case RecordForm::Named36:
            return s.log.Log36[n];
        case RecordForm::Short26:
            break;
    }
    return s.log.Log26[n];
}

LogEntry26& LoggedEntry(ProgramState& s, int n) {
    return const_cast<LogEntry26&>(LoggedEntry(static_cast<const ProgramState&>(s), n));
}

std::string OpenLogCopyBytes(const ProgramState& s) {
    const RecordForm form = OpenLogTableForm(s);
    const std::size_t length = static_cast<std::size_t>(RecordLength(form));
    const int capacity = form == RecordForm::Named36 ? MaxQSOs36 : MaxQSOs;
    // QSONr is the number of the next QSO: 5 means four are logged, and in the 36-byte form the
    // copy is 5 * 36 = 180 bytes. The clamp keeps the loop below within the table.
    const int qsos = std::clamp(s.log.QSONr - 1, 0, capacity);
    // The header record is the kept copy of record 1 as read; with QSOs it fills a whole record of the
    // form, the bytes past its 26 staying zero.
    std::string bytes(qsos == 0 ? 26 : (static_cast<std::size_t>(qsos) + 1) * length, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    LogEntry60 header;
    static_cast<LogEntry26&>(header) = s.log.CurLogHeader;
    EncodeRecord(header, RecordForm::Short26, out);
    for (int n = 1; n <= qsos; ++n)
        EncodeRecord(LoggedQSO(s, n), form, out + static_cast<std::size_t>(n) * length);
    return bytes;
}

IoResult WriteOpenLogCopy(const ProgramState& s, const std::string& path) {
    return WriteFileAtomically(path, OpenLogCopyBytes(s));
}

IoResult WriteOpenLogCopy(const ProgramState& s, const std::string& path, FileWriter& writer,
                          FileLock* lock) {
    return WriteFileAtomically(path, OpenLogCopyBytes(s), writer, nullptr, lock);
}

}  // namespace zob
