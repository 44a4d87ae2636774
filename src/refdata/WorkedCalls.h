// The worked-call index, one key per logged QSO (call and two-digit band-mode), sorted.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "state/ProgramState.h"

namespace zob {

// The key of a QSO: the call trimmed on the right and its band-mode as two digits.
std::string WorkedCallKey(const std::string& call, Int16 bandModeIndex);

// Mode 1 looks up a bare call; any other value inserts a key when not found (every key is inserted,
// since a key with its band-mode digits never equals an entry's call part). Index: the position
// found, or where the key is (or would be) inserted. Returns false only when an insertion finds the
// index full (9000 keys, one per QSO of a full log); nothing changes then.
bool FindOrInsertWorkedCall(CallIndexData& calls, const std::string& key, Int16 mode, Int16& index);

// Calls logged with "/": (n, 1) the call as logged, (n, 2) its home call; at most 80 rows.
using PortableCallRows = decltype(CallIndexData::PortableCalls);

// A call holding "/" entered once in rows 1..count with its home call: the longer part of it, the part
// before the "/" on a tie. With all 80 rows taken, further calls are not entered. The commit and the
// loader keep the open log's list so; the dupe check reads it for the other form of a call.
void NotePortableCall(PortableCallRows& rows, Int16& count, const std::string& call);

// The other form of a call: for a call with "/", the longer part of it (a tie takes the part before
// the "/"); for a home call, the portable call it was logged under in rows 1..count. The bool tells
// that the rows gave it. Empty when there is none.
std::pair<std::string, bool> OtherFormOf(const PortableCallRows& rows, Int16 count, const std::string& call);

// Inserts every key in turn with FindOrInsertWorkedCall(key, 0): the loader adds one key per QSO of
// a whole log at once.
void InsertWorkedCalls(CallIndexData& calls, const std::vector<std::string>& keys);

}  // namespace zob
