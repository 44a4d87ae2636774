/*
 * Keeps the dupe verdicts of a log in a hash set of call and band-mode keys, filled in log order.
 * EnterDupeLedger takes the verdict from DupeVerdict and only then adds the QSO's own key, so a
 * QSO is judged against earlier ones alone. BringDupeLedgerLevel catches the open log's ledger up
 * before a verdict is asked for, going through StartDupeLedger when it cannot continue.
 */
#include "entry/DupeRule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <string>

#include "contests/Contest.h"
#include "contests/EntryContestRules.h"
#include "logfile/LogCopy.h"
#include "refdata/WorkedCalls.h"

namespace zob {

namespace {

using Key = DupeLedger::Key;

// A band-mode outside 1..24 counts as 2 m phone, as the load repairs it.
constexpr Int16 kRepairedBandMode = 16;

Int16 CountedBandMode(Int16 bm) {
    return bm >= 1 && bm <= BandModeCount ? bm : kRepairedBandMode;
}

// Records hold at most ten characters of a call, so ten bytes tell two calls apart.
Key KeyOf(std::string_view call, Int16 bandMode) {
    // The blank padding gives even an empty call a key unlike Key{}, which marks a free slot in
    // the table.
    char text[16];
    std::memset(text, ' ', sizeof text);
    std::memcpy(text, call.data(), std::min<std::size_t>(call.size(), 10));
    Key k;
    std::memcpy(&k.lo, text, 8);
    std::uint16_t tail = 0;
    std::memcpy(&tail, text + 8, 2);
    // Characters 9 and 10 fill the low 16 bits and the band-mode the bits above: a short call on
    // band-mode 16 gives 0x102020.
    k.hi = tail | (static_cast<std::uint64_t>(static_cast<std::uint16_t>(bandMode)) << 16);
    return k;
}

Key ScopeKey(const DupeLedger& l, std::string_view call, Int16 bandMode) {
    // Where the whole contest counts, band-mode 0 stands for every band-mode, so a call has one
    // key.
    return KeyOf(call, l.wholeContest ? Int16{0} : bandMode);
}

std::size_t SlotOf(const DupeLedger& l, const Key& k) {
    std::uint64_t h = k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    // The mask works as a remainder only because MakeRoom keeps the table size a power of two.
    return static_cast<std::size_t>(h) & (l.table.size() - 1);
}

bool Contains(const DupeLedger& l, const Key& k) {
    // A ledger started for no QSOs has no table until the first key is entered, and SlotOf needs
    // one.
    if (l.table.empty()) return false;
    for (std::size_t i = SlotOf(l, k);; i = (i + 1) & (l.table.size() - 1)) {
        if (l.table[i] == k) return true;
        if (l.table[i] == Key{}) return false;
    }
}

void Place(DupeLedger& l, const Key& k) {
    for (std::size_t i = SlotOf(l, k);; i = (i + 1) & (l.table.size() - 1)) {
        if (l.table[i] == k) return;
        if (l.table[i] == Key{}) {
            l.table[i] = k;
            ++l.used;
            return;
        }
    }
}

// At most half full, so that a probe ends soon.
void MakeRoom(DupeLedger& l, int keys) {
    if (static_cast<std::size_t>(keys) * 2 <= l.table.size()) return;
    // Up to 512 keys get 1024 slots; the 513th needs 1026, rounded up to 2048. Slots depend on the
    // size, so the old keys are placed anew.
    const std::size_t wanted = std::bit_ceil(static_cast<std::size_t>(std::max(keys, 512)) * 2);
    if (wanted <= l.table.size()) return;
    std::vector<Key> old = std::move(l.table);
    l.table.assign(wanted, Key{});
    l.used = 0;
    for (const Key& k : old)
        if (!(k == Key{})) Place(l, k);
}

std::string_view WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view TrimmedView(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return WithoutTrailingBlanks(s);
}

// The call as the dupe check compares it: blanks around it and every "." and "?" left out; cut at the
// buffer's size, far more than a record holds.
std::string_view CheckedCall(std::string_view call, std::array<char, 32>& buffer) {
    std::size_t n = 0;
    for (const char c : TrimmedView(call))
        if (c != '.' && c != '?' && n < buffer.size()) buffer[n++] = c;
    // The view points into the caller's buffer and must not outlive it.
    return {buffer.data(), n};
}

}  // namespace

bool IsVoidCall(std::string_view call) {
    constexpr std::string_view kVoid = "VOID";
    const std::string_view t = TrimmedView(call);
    return std::equal(t.begin(), t.end(), kVoid.begin(), kVoid.end(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

void StartDupeLedger(DupeLedger& l, Int16 contestType, int expectedQSOs) {
    const Contest& contest = ContestFor(contestType);
    l.contestType = contestType;
    l.wholeContest = contest.Entry().dupeScope == DupeScope::WholeContest;
    l.repeatsStation = contest.StationRepeats();
    l.count = 0;
    l.table.clear();
    l.used = 0;
    MakeRoom(l, expectedQSOs);
    // Element 0 is a filler, so that dupe[n] is the verdict of QSO n.
    l.dupe.assign(1, false);
    l.dupe.reserve(static_cast<std::size_t>(std::max(expectedQSOs, 0)) + 1);
    l.portableCount = 0;
    l.last = Key{};
    l.lastRepeatable = false;
}

bool DupeVerdict(const DupeLedger& l, std::string_view call, Int16 bandMode) {
    const Int16 bm = CountedBandMode(bandMode);
    // This must precede the table look-up, which would find the station just logged. The key holds
    // the real band-mode even where the whole contest counts.
    if (l.repeatsStation && l.lastRepeatable && l.last == KeyOf(WithoutTrailingBlanks(call), bm))
        return false;
    std::array<char, 32> buffer;
    const std::string_view checked = CheckedCall(call, buffer);
    if (Contains(l, ScopeKey(l, checked, bm))) return true;
    // Only a call with "/", or a home call while portable calls are logged, has another form.
    if (l.portableCount == 0 && checked.find('/') == std::string_view::npos) return false;
    const std::string other = OtherFormOf(l.portable, l.portableCount, std::string(checked)).first;
    return !other.empty() && Contains(l, ScopeKey(l, other, bm));
}

bool EnterDupeLedger(DupeLedger& l, std::string_view call, Int16 bandMode, int points, bool isVoid) {
    ++l.count;
    // A VOID entry still takes its place in the count and verdicts, but leaves the last station as
    // it was.
    if (isVoid) {
        l.dupe.push_back(false);
        return false;
    }
    const Int16 bm = CountedBandMode(bandMode);
    const bool dupe = DupeVerdict(l, call, bm);
    const std::string_view logged = WithoutTrailingBlanks(call);
    MakeRoom(l, l.used + 1);
    Place(l, ScopeKey(l, logged, bm));
    if (logged.find('/') != std::string_view::npos)
        NotePortableCall(l.portable, l.portableCount, std::string(logged));
    l.last = KeyOf(logged, bm);
    l.lastRepeatable = !dupe && points == 0;
    l.dupe.push_back(dupe);
    return dupe;
}

void BringDupeLedgerLevel(ProgramState& st) {
    DupeLedger& l = st.calls.Dupes;
    const int logged = std::clamp<int>(st.log.QSONr - 1, 0, MaxQSOs);
    if (l.contestType != st.contest.ContestType || l.count > logged)
        StartDupeLedger(l, st.contest.ContestType, logged);
    const Contest& contest = RunningContest(st);
    // Only the QSOs not yet entered are read: with 10 entered and 12 logged, 11 and 12.
    for (int i = l.count + 1; i <= logged; ++i) {
        const LogEntry26& e = LoggedEntry(st, i);
        EnterDupeLedger(l, e.Call.View(), e.BandModeIndex, contest.TallyPoints(e.Points.Str()),
                        IsVoidCall(e.Call.View()));
    }
}

}  // namespace zob
