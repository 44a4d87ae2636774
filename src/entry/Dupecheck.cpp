#include "entry/Dupecheck.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "logfile/CallCodeSum.h"
#include "logfile/LogCopy.h"
#include "contests/EntryContestRules.h"
#include "entry/DupeRule.h"
#include "base/ExchangeText.h"
#include "base/TextRoutines.h"
#include "refdata/WorkedCalls.h"

namespace zob {

namespace {

// Own numbers of the latest matching QSO per band-mode.
struct OwnNumbers {
    std::array<Int16, BandModeCount + 1> nr{};
    std::array<bool, BandModeCount + 1> worked{};
};

std::string_view WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string WithoutDotsAndQuestionMarks(std::string call) {
    std::erase_if(call, [](char c) { return c == '.' || c == '?'; });
    return call;
}

// Calls visit(i) for every QSO 1..count whose key is key1 or key2, in log order. The keys are
// compared a block at a time without branches, so the compiler can compare many per instruction;
// only a block holding a hit is looked at one by one.
template <typename Visit>
void ForEachKeyHit(const Int16* sums, int count, Int16 key1, Int16 key2, Visit visit) {
    constexpr int kBlock = 64;
    for (int base = 0; base < count; base += kBlock) {
        const int end = std::min(base + kBlock, count);
        // 16-bit masks rather than bools: the compiler vectorises this form.
        Int16 any = 0;
        for (int j = base; j < end; ++j) any |= static_cast<Int16>(-(sums[j] == key1) | -(sums[j] == key2));
        if (!any) continue;
        for (int j = base; j < end; ++j)
            if (sums[j] == key1 || sums[j] == key2) visit(j + 1);
    }
}

std::string OwnNumberText(const OwnNumbers& own, int bm, const char* none) {
    if (bm < 1 || bm > BandModeCount || !own.worked[bm]) return none;
    Int16 nr = own.nr[bm];
    return NumberText(nr);
}

int BoxColour(const RadioState& radio, int band) {
    if (radio.Radio1Band == band || radio.Radio1Band == band + 8) return kConsoleLightBlue;
    if (radio.Radio2Band == band || radio.Radio2Band == band + 8) return kConsoleLightRed;
    return kConsoleBlack;
}

// Bands of the generic log in box order: band slot, CW band-mode, phone band-mode.
struct GenericBand {
    int slot, cw, phone;
};
constexpr GenericBand kGenericBands[] = {
    {1, 1, 9},  {2, 2, 10}, {3, 3, 11},  {4, 4, 12},   {5, 5, 13},   {6, 6, 14},
    {7, 7, 15}, {8, 8, 16}, {9, 21, 17}, {10, 22, 18}, {11, 23, 19},
};

PrevQSODisplay BuildPrevQSODisplay(const ProgramState& st, const EntryContestRules& rules,
                                   const OwnNumbers& own) {
    constexpr const char* kNone = "  --";
    const bool cwLog = st.contest.ModeAllowed[2];
    PrevQSODisplay d;
    d.modeColour = kConsoleBlack;
    d.modeCaption = rules.modeCaption == ModeCaption::CWAndSSB ? " CW:\nSSB:" : (cwLog ? " CW:" : "SSB:");

    int running = 120;
    auto place = [&](int index, std::string caption, std::optional<int> colour) {
        d.boxes.push_back({index, running + 600, std::move(caption), colour});
        running += 600;
    };
    const auto& names = st.ref.BandNames;
    switch (rules.prevBoxes) {
        case PrevQSOBoxes::None:
            break;
        case PrevQSOBoxes::BothModes:
            for (int i = rules.firstBox; i <= rules.lastBox; ++i)
                place(
                    i,
                    names[i] + "\n" + OwnNumberText(own, i, kNone) + "\n" + OwnNumberText(own, i + 8, kNone),
                    BoxColour(st.radio, i));
            break;
        case PrevQSOBoxes::LogMode:
            for (int i = rules.firstBox; i <= rules.lastBox; ++i)
                place(i, names[i] + "\n" + OwnNumberText(own, cwLog ? i : i + 8, kNone),
                      BoxColour(st.radio, i));
            break;
        case PrevQSOBoxes::WorkedBands: {
            int index = 0;
            for (const auto& b : kGenericBands) {
                if (index == 8) break;
                if (!own.worked[b.cw] && !own.worked[b.phone]) continue;
                place(++index,
                      names[b.slot] + "\n" + OwnNumberText(own, b.cw, "") + "\n" +
                          OwnNumberText(own, b.phone, ""),
                      std::nullopt);
            }
            break;
        }
    }
    return d;
}

void AskAboutOtherForm(EntryContext& ctx, const std::string& call, const std::string& other) {
    const bool portable = call.find('/') != std::string::npos;
    ctx.prompt.ShowMsgBox("This station is also in the log\n" +
                              std::string(portable ? "as a nonportable:  " : "as a portable:  ") + other,
                          MsgButtons::OK, MsgIcon::Information, "Portable Station?");
    ctx.view.FocusField(EntryField::Exchange);
}

}  // namespace

void Dupecheck(EntryContext& ctx, std::string& Callsn) {
    ProgramState& st = ctx.st;
    CallIndexData& calls = st.calls;
    EntryState& form = st.entry;
    const EntryContestRules& rules = EntryRulesFor(st.contest.ContestType);
    const bool wholeContest = rules.dupeScope == DupeScope::WholeContest;

    form.CheckedFor = {Callsn, st.log.QSONr, st.radio.CurBand};
    Callsn = WithoutDotsAndQuestionMarks(std::move(Callsn));
    ctx.view.HidePrevQSODisplay();

    // Not a structured binding: the lambdas below capture `other`, which clang before 16 refuses.
    const auto otherForm = OtherFormOf(calls.PortableCalls, calls.PortableCallCount, Callsn);
    const std::string& other = otherForm.first;
    form.OtherFormFound = otherForm.second;
    const bool hasOther = !other.empty();

    OwnNumbers own;
    calls.PrevWkdFound = false;
    form.WorkedThisBandMode = false;
    calls.DupeFound = false;
    form.PrevQSOIndex = 0;

    const Int16 key = CallCodeSum(Callsn);
    const Int16 otherKey = hasOther ? CallCodeSum(other) : key;
    const int count = std::clamp<int>(st.log.QSONr - 1, 0, MaxQSOs);
    const Int16 curBand = st.radio.CurBand;

    ForEachKeyHit(st.calls.CallSum.begin(), count, key, otherKey, [&](int i) {
        const LogEntry26& q = LoggedEntry(st, i);
        std::string_view logged = WithoutTrailingBlanks(q.Call.View());
        bool matched = logged == Callsn;
        if (!matched && hasOther && logged == other) {
            matched = true;
            form.OtherFormFound = true;
        }
        if (!matched) return;
        calls.PrevWkdFound = true;
        form.PrevQSOIndex = static_cast<Int16>(i);
        if (wholeContest) calls.DupeIndex = static_cast<Int16>(i);
        if (q.BandModeIndex == curBand) {
            form.WorkedThisBandMode = true;
            if (!wholeContest) calls.DupeIndex = static_cast<Int16>(i);
        }
        // A damaged record's band-mode outside 1..24 is matched but has no box to show in.
        if (q.BandModeIndex >= 1 && q.BandModeIndex <= BandModeCount) {
            own.nr[q.BandModeIndex] = q.MyNr;
            own.worked[q.BandModeIndex] = true;
        }
    });

    if (!calls.PrevWkdFound) {
        // Nothing matched, so nothing was asked: left set, the flag would make the focus handler skip
        // the dupe check of the next call (a portable row without its QSO, after an abandoned commit).
        form.OtherFormFound = false;
        return;
    }
    // The verdict is the dupe rule's, the one Enter logs by: in the home contest the station logged again
    // right after its "/" QSO is no dupe although it is in the log on this band-mode.
    BringDupeLedgerLevel(st);
    calls.DupeFound = DupeVerdict(calls.Dupes, Callsn, curBand);

    ctx.view.HideCallMatchLines();
    ctx.view.ShowPrevQSODisplay(BuildPrevQSODisplay(st, rules, own));

    if (!calls.DupeFound && form.OtherFormFound) AskAboutOtherForm(ctx, Callsn, other);
}

}  // namespace zob
