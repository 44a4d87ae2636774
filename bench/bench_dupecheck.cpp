// The dupe check runs between the operator's keystrokes: one check against a full log.
#include <benchmark/benchmark.h>

#include "BenchCalls.h"

#include <random>
#include <string>

#include "logfile/CallCodeSum.h"
#include "entry/Dupecheck.h"
#include "support/FakePlatform.h"

namespace zob {
namespace {

// A window that shows nothing: only the check's own work is measured.
class NullEntryView : public EntryView {
  public:
    std::string FieldText(EntryField) const override { return {}; }
    void SetFieldText(EntryField, const std::string&) override {}
    void SetCallFieldColour(Int32) override {}
    void SelectInField(EntryField, int, int) override {}
    void FocusField(EntryField) override {}
    void ShowDupeBanner(const std::string&) override {}
    void HidePrevQSODisplay() override {}
    void ShowPrevQSODisplay(const PrevQSODisplay& d) override { benchmark::DoNotOptimize(d.boxes.data()); }
    void HideCallMatchLines() override {}
    void PrintLastQSOLine(const std::string&) override {}
    int CaretPosition(EntryField) const override { return 0; }
    void SetCaretPosition(EntryField, int) override {}
    std::optional<EntryField> FocusedField() const override { return std::nullopt; }
    bool MainWindowActive() const override { return true; }
    void ActivateWindow() override {}
};

using bench::RandomCall;

void BM_Dupecheck9000(benchmark::State& state) {
    auto st = MakeProgramState();
    const char* names[] = {"10m", "15m", "20m", "40m", "80m", "160", "6m ", "2m ", "12m", "17m", "30m", " "};
    for (int i = 1; i <= 12; ++i) st->ref.BandNames[i] = names[i - 1];
    st->contest.ContestType = CQWW;
    st->contest.ModeAllowed[2] = true;
    st->radio.CurBand = 3;
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> band(1, 6);
    for (int n = 1; n <= MaxQSOs; ++n) {
        std::string call = n == 4500 ? "Q1ABC" : RandomCall(rng);
        st->log.Log60[n].Call = call;
        st->log.Log60[n].BandModeIndex = static_cast<Int16>(n == 4500 ? 3 : band(rng));
        st->log.Log60[n].MyNr = static_cast<Int16>(n);
        st->calls.CallSum[n] = CallCodeSum(call);
    }
    st->log.QSONr = MaxQSOs + 1;
    st->log.NewFormat = true;

    NullEntryView view;
    ScriptedPrompt prompt;
    EntryContext ctx{*st, view, prompt};
    // A station in the log on the current band: the check finds it, marks the dupe and builds the
    // previous-QSO boxes.
    const std::string typed = "Q1ABC";
    for (auto _ : state) {
        std::string call = typed;
        Dupecheck(ctx, call);
        benchmark::DoNotOptimize(st->calls.DupeFound);
    }
    if (!st->calls.DupeFound || st->calls.DupeIndex != 4500) state.SkipWithError("the dupe was not found");
}
BENCHMARK(BM_Dupecheck9000);

}  // namespace
}  // namespace zob
