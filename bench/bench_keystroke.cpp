// One key press in the call field, to every hint refreshed: partial check over the log, the
// InstaMatch list and the real MASTER.SCP, call-match lines, country look-up in the real cty.dat,
// country box, the multiplier window's country and zone lines painted and replayed offscreen, and
// the CQ WW zone guess. The log holds 9000 QSOs.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "support/FieldsInMemory.h"
#include "support/QuietStationActions.h"
#include "OffscreenApp.h"
#include <QImage>
#include <QPainter>

#include "BenchCalls.h"

#include <filesystem>
#include <random>
#include <string>

#include "logfile/CallCodeSum.h"
#include "refdata/CountryFile.h"
#include "state/FixedTables.h"
#include "entry/EntryKeys.h"
#include "refdata/InstaMatch.h"
#include "refdata/SCPList.h"
#include "refdata/WorkedCalls.h"
#include "mainwindow/LogFormEntryView.h"
#include "state/LogFormModel.h"
#include "support/FakePlatform.h"
#include "views/MultViews.h"
#include "views/PartialCheck.h"
#include "views/qt/DisplayListView.h"

namespace zob {
namespace {

const char* const kRefDir = "/usr/share/hamradio-files";

QApplication& App() {
    return bench::OffscreenApp();
}

// The partial-check window without its widgets: the search fills the model it would render. The
// multiplier painters write their models.
class PartialOnly : public MultLogViews {
  public:
    PartialOnly(ProgramState& st, MultViews& mult) : MultLogViews(mult), st_(st) { model.visible = true; }
    void ShowPartialMatches(const std::string& fragment) override {
        zob::ShowPartialMatches(st_, model, fragment);
        benchmark::DoNotOptimize(model.Match[0].caption.data());
    }
    void ClearPartialMatches(bool) override {}
    void ShowLogEnd(Int16) override {}
    PartialCheckModel model;

  private:
    ProgramState& st_;
};

using bench::RandomCall;

struct Station {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    LogFormModel form;
    FieldsInMemory view{form};
    ScriptedPrompt prompt;
    QuietStationActions station;
    ViewMultModel viewMult;
    PaintedWindow mvcty{"MVCTY", ""}, usve{"ViewARRLUSVEMults", ""};
    ZnCtyModel znCty;
    MultViews mult{*st, viewMult, mvcty, znCty, usve};
    PartialOnly views{*st, mult};
    // ViewMult's pixels as the window repaints them at 96 dpi.
    QImage screen{371, 180, QImage::Format_RGB32};
    EntryBoxContext box{*st, form, view, prompt, station, views, {}};
    bool ok = false;

    Station() {
        ProgramState& s = *st;
        s.log.AppDir = std::string(kRefDir) + "/";
        LoadCountryFile(s, prompt);
        LoadSCPFile(s, prompt);
        if (!prompt.shown.empty() || !s.ref.SCPLoaded) return;
        FillBandNames(s);
        s.contest.ContestType = CQWW;
        s.contest.ModeAllowed[2] = true;
        s.radio.LogRadio = 1;
        s.radio.CurBand = 3;
        s.settings.SCPEnabled = true;
        s.settings.SCPSelection = "ALL";
        s.ref.InstaMatchUseCurrentLog = true;
        s.ref.InstaMatchUseFormerLogs = true;
        // A 9000-QSO log of calls shaped like real ones.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> band(1, 6);
        s.log.QSONr = 1;
        s.log.NewFormat = true;
        for (int n = 1; n <= MaxQSOs; ++n) {
            const std::string call = RandomCall(rng);
            const Int16 bm = static_cast<Int16>(band(rng));
            s.log.Log60[n].Call = call;
            s.log.Log60[n].BandModeIndex = bm;
            s.calls.CallText[n] = call;
            s.calls.CallSum[n] = CallCodeSum(call);
            Int16 at = 0;
            FindOrInsertWorkedCall(s.calls, WorkedCallKey(call, bm), 0, at);
            ++s.log.QSONr;
        }
        bench::FillInstaMatchFromSCP(s.ref, 10000);
        view.focus = EntryField::Call;
        ok = true;
    }

    // One key of the call field as the window delivers it: the key handler, then the character.
    void Press(int key) {
        const int received = InData_KeyDown(box, EntryField::Call, key, 0);
        std::string& t = view.text[0];
        if (key == vk::Backspace) {
            if (!t.empty()) t.pop_back();
        } else if (received == key) {
            if (int c = InData_KeyPress(box, EntryField::Call, key)) t.push_back(static_cast<char>(c));
        }
        view.caret[0] = static_cast<int>(t.size());
    }

    // The multiplier window's repaint after the key.
    void Repaint() {
        screen.fill(Qt::white);
        QPainter p(&screen);
        DisplayListView::Replay(p, viewMult.List(), 96.0);
    }
};

// Types a call and takes it back key by key, one key per iteration.
void Keys(benchmark::State& state, const std::string& call) {
    if (!std::filesystem::exists(std::string(kRefDir) + "/MASTER.SCP")) {
        state.SkipWithError("hamradio-files is not installed");
        return;
    }
    App();
    Station s;
    if (!s.ok) {
        state.SkipWithError("cty.dat or MASTER.SCP did not load");
        return;
    }
    std::vector<int> keys;
    for (char c : call) keys.push_back(c);
    keys.insert(keys.end(), call.size(), vk::Backspace);
    std::size_t k = 0;
    for (auto _ : state) {
        s.Press(keys[k]);
        s.Repaint();
        k = (k + 1) % keys.size();
    }
    state.counters["scp_calls"] = static_cast<double>(s.st->ref.SCPCount);
    state.counters["log_qsos"] = s.st->log.QSONr - 1;
    state.counters["instamatch"] = s.st->ref.InstaMatchCount;
}

// A call as typed in a contest: early keys stop each scan at its limit, later ones read it whole.
void BM_KeystrokeHints(benchmark::State& state) {
    Keys(state, "DL1ABC");
}
BENCHMARK(BM_KeystrokeHints)->Unit(benchmark::kMicrosecond);

// The slowest case: a call that is nowhere, so every key scans the log, the InstaMatch list and the
// whole of MASTER.SCP.
void BM_KeystrokeHints_NoMatch(benchmark::State& state) {
    Keys(state, "QQ9QQQ");
}
BENCHMARK(BM_KeystrokeHints_NoMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zob
