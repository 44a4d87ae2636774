// Opening a 9000-QSO CQ WW log: from reading its header to the totals and score labels - the file's
// records read, dupes, worked calls, multipliers, points and operating time rebuilt. The windows are
// the loader's seams (no Qt), no CW calibration; the program folder lies in a fresh temporary
// XDG_DATA_HOME. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/PartlyAttachedServices.h"
#include "BenchCalls.h"
#include "state/AppContext.h"
#include "state/BuildProfile.h"
#include "logfile/ContestCodes.h"
#include "refdata/CountryFile.h"
#include "logfile/LogFile.h"
#include "app/LogLoader.h"
#include "state/LogStateReset.h"
#include "state/LogWindows.h"
#include "state/ProgramServices.h"
#include "state/ProgramState.h"
#include "base/TextFile.h"
#include "refdata/CountryLookup.h"
#include "refdata/WPXPrefix.h"
#include "state/LogFormModel.h"
#include "support/FakePlatform.h"
#include "support/QuietWindows.h"

namespace {

namespace fs = std::filesystem;
using namespace zob;

// Settings are not read or written: the benchmark times the log, not the settings file.
class BenchServices : public test::PartlyAttachedServices {
  public:
    void SaveSettings(ProgramState&, Platform&, bool) override {}
};

struct Program {
    std::unique_ptr<ProgramState> state = MakeProgramState();
    FakePlatform fake;
    Platform platform = fake.Get();
    QuietLogWindows quiet;
    LogWindows& windows = quiet.windows;
    BenchServices services;
    AppContext app{*state, BuildProfile::Current(), platform, windows, services};
    Program() { services.SetWindows(&windows); }
};

// A CQ WW CW weekend of a European station: 9000 QSOs on six bands over two days, calls of many
// countries, each stored with its country's prefix and its zone.
void WriteCQWWLog(ProgramState& s, const std::string& path) {
    static const char* kPrefixes[] = {
        "K",  "W",  "N",  "VE", "DL", "OE", "G",  "F",  "I",  "EA", "JA", "UA", "UA9", "PY", "LU", "VK", "ZL",
        "ZS", "OH", "SM", "LA", "OZ", "SP", "OK", "HA", "YO", "LZ", "SV", "9A", "S5",  "YU", "UR", "EW", "ES",
        "YL", "LY", "ON", "PA", "LX", "HB", "CT", "EI", "GM", "GW", "TF", "4X", "A6",  "VU", "BY", "HL"};
    std::mt19937 rng(9000);
    std::vector<LogEntry60> qsos;
    qsos.reserve(MaxQSOs);
    int minute = 0;
    for (int n = 1; n <= MaxQSOs; ++n) {
        LogEntry60 q;
        std::string call = std::string(kPrefixes[rng() % 50]) + std::to_string(rng() % 10) +
                           static_cast<char>('A' + rng() % 26) + static_cast<char>('A' + rng() % 26) +
                           static_cast<char>('A' + rng() % 26);
        minute += 1 + static_cast<int>(rng() % 2);
        const int day = minute / 1440, m = minute % 1440;
        q.QSODate = static_cast<Int16>(0x4C20 + day);
        q.QSOTime = static_cast<Int16>((m / 60) * 100 + m % 60);
        q.BandModeIndex = static_cast<Int16>(1 + rng() % 6);
        q.Call = call;
        q.MyNr = static_cast<Int16>(n);
        const Int16 c = bench::StoreCountryAndZone(s, q);
        q.Points = c > 0 && s.ref.Countries[c].Continent == "EU" ? "1" : "3";
        q.Freq = "14025";
        q.Radio = "1";
        qsos.push_back(q);
    }
    ContestOptions o;
    o.ContestType = CQWW;
    o.CW = true;
    o.OwnContinent = "EU";
    WriteLog(path, NewLogHeader(o), RecordForm::Full60, qsos);
}

void BM_OpenRebuild9000(benchmark::State& st) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path home = fs::temp_directory_path() / ("zob-bench-open-" + std::to_string(getpid()));
    fs::create_directories(home / "zobwin");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    int err = 0;
    const std::optional<std::string> cty = ReadWholeFile("/usr/share/hamradio-files/cty.dat", err);
    if (!cty) {
        st.SkipWithError("hamradio-files is not installed");
        return;
    }
    Program p;
    ProgramState& s = *p.state;
    s.log.AppDir = (home / "zobwin").string() + "/";
    s.log.BackupFileName = "!temp%!!.zbb";
    ParseCountryText(s, *cty);
    const std::string path = s.log.AppDir + "CQWW9000.ZOB";
    WriteCQWWLog(s, path);
    s.log.LogFilePath = path;
    s.log.LogState = LogInNamedFile;
    ResetLogState(s, &p.windows);
    for (auto _ : st) {
        // A reload of the named log: no dialog, the whole opening from the header on.
        s.log.ReloadingLog = true;
        Int16 none = 0;
        LoadLog(p.app, none);
        benchmark::DoNotOptimize(s.score.Score);
    }
    if (s.log.QSONr != MaxQSOs + 1 || s.score.TotalMults < 100 || !p.fake.prompt.shown.empty())
        st.SkipWithError("the log did not open whole");
    st.counters["QSOs"] = s.log.QSONr - 1;
    st.counters["mults"] = s.score.TotalMults;
    st.SetLabel(p.quiet.logForm.model.ScoreLabel.caption);
    fs::remove_all(home);
}
BENCHMARK(BM_OpenRebuild9000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
