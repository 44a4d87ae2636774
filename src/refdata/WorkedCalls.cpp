/*
 * Keeps the sorted index of worked calls and the list that pairs portable calls with their home
 * calls. An index entry is a call with two band-mode digits at its end, and the search compares
 * without those digits, so a bare call finds an entry on whichever band-mode it was logged.
 */
#include "refdata/WorkedCalls.h"

#include <algorithm>
#include <string_view>

namespace zob {

std::string WorkedCallKey(const std::string& call, Int16 bandModeIndex) {
    std::string k = call;
    while (!k.empty() && k.back() == ' ') k.pop_back();
    // Band-mode 7 turns "K1ABC" into "K1ABC07"; the leading zero keeps the digits at two, which
    // the search relies on when it cuts them off.
    k.push_back(static_cast<char>('0' + (bandModeIndex / 10) % 10));
    k.push_back(static_cast<char>('0' + bandModeIndex % 10));
    return k;
}

void NotePortableCall(PortableCallRows& rows, Int16& count, const std::string& call) {
    const std::size_t slash = call.find('/');
    if (slash == std::string::npos) return;
    const int used = std::clamp<int>(count, 0, PortableCallRows::RowHigh);
    for (int n = 1; n <= used; ++n)
        if (rows(n, 1) == call) return;
    if (count >= PortableCallRows::RowHigh) return;
    const int n = ++count;
    rows(n, 1) = call;
    const std::size_t before = slash, after = call.size() - slash - 1;
    rows(n, 2) = before >= after ? call.substr(0, slash) : call.substr(slash + 1);
}

std::pair<std::string, bool> OtherFormOf(const PortableCallRows& rows, Int16 count, const std::string& call) {
    const std::size_t slash = call.find('/');
    if (slash != std::string::npos) {
        const std::size_t before = slash, after = call.size() - slash - 1;
        return {before < after ? call.substr(slash + 1) : call.substr(0, slash), false};
    }
    const int used = std::clamp<int>(count, 0, PortableCallRows::RowHigh);
    // The earliest row wins when a home call was logged under several portable forms.
    for (int r = 1; r <= used; ++r)
        if (rows(r, 2) == call) return {rows(r, 1), true};
    return {std::string(), false};
}

bool FindOrInsertWorkedCall(CallIndexData& calls, const std::string& key, Int16 mode, Int16& index) {
    auto& w = calls.WorkedCalls;
    int lo = 1, hi = calls.WorkedCallCount, mid = 0;
    for (;;) {
        mid = (lo + hi) / 2;
        if (hi < lo) break;
        const std::string& entry = w[mid];
        std::string_view s(entry.data(), entry.size() >= 2 ? entry.size() - 2 : 0);
        if (s == key) {
            index = static_cast<Int16>(mid);
            return true;
        }
        // A new key "K1ABC07" is greater than the bare "K1ABC" of an entry, so it goes behind that
        // entry.
        if (std::string_view(key) < s)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    index = static_cast<Int16>(mid + 1);
    // True does not mean found here: the caller must look at the entry at index to tell.
    if (mode == 1) return true;
    if (calls.WorkedCallCount >= MaxQSOs) return false;
    w.Insert(mid + 1, calls.WorkedCallCount, key);
    ++calls.WorkedCallCount;
    return true;
}

void InsertWorkedCalls(CallIndexData& calls, const std::vector<std::string>& keys) {
    Int16 index = 0;
    // The result is not tested, so keys that come after the index is full are not entered.
    for (const std::string& key : keys) FindOrInsertWorkedCall(calls, key, 0, index);
}

}  // namespace zob
