#include "refdata/WorkedCalls.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace zob {

std::string WorkedCallKey(const std::string& call, Int16 bandModeIndex) {
    std::string k = call;
    while (!k.empty() && k.back() == ' ') k.pop_back();
    k.push_back(static_cast<char>('0' + (bandModeIndex / 10) % 10));
    k.push_back(static_cast<char>('0' + bandModeIndex % 10));
    return k;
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
        if (std::string_view(key) < s)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    index = static_cast<Int16>(mid + 1);
    if (mode == 1) return true;
    if (calls.WorkedCallCount >= MaxQSOs) return false;
    w.Insert(mid + 1, calls.WorkedCallCount, key);
    ++calls.WorkedCallCount;
    return true;
}

}  // namespace zob

namespace zob {

void InsertWorkedCalls(CallIndexData& calls, const std::vector<std::string>& keys) {
    // pool: the keys already in the index, then the new ones; order: pool positions in index order.
    std::vector<std::string> pool;
    pool.reserve(static_cast<std::size_t>(calls.WorkedCallCount) + keys.size());
    for (int j = 1; j <= calls.WorkedCallCount; ++j) pool.push_back(calls.WorkedCalls[j]);
    std::vector<std::uint16_t> order;
    order.reserve(MaxQSOs);
    for (std::size_t j = 0; j < pool.size(); ++j) order.push_back(static_cast<std::uint16_t>(j));
    auto callPart = [&](int rank) {
        const std::string& e = pool[order[static_cast<std::size_t>(rank - 1)]];
        return std::string_view(e.data(), e.size() >= 2 ? e.size() - 2 : 0);
    };
    for (const std::string& key : keys) {
        int lo = 1, hi = static_cast<int>(order.size()), mid = 0;
        bool found = false;
        for (;;) {
            mid = (lo + hi) / 2;
            if (hi < lo) break;
            const std::string_view s = callPart(mid);
            if (s == key) {
                found = true;
                break;
            }
            if (std::string_view(key) < s)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        if (found || order.size() >= static_cast<std::size_t>(MaxQSOs)) continue;
        pool.push_back(key);
        order.insert(order.begin() + mid, static_cast<std::uint16_t>(pool.size() - 1));
    }
    calls.WorkedCallCount = static_cast<Int16>(order.size());
    calls.WorkedCalls.Assign(std::move(pool), std::move(order));
}

}  // namespace zob
