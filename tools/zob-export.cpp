// zob-export [--data-dir DIR] [options] LOG: the post-contest run without a window.
//   --tally          print the pass's results as key=value lines
//   --ss-year 96|95  answer the pre-1997 Sweepstakes question
//   --in-state y|n   answer the ZOB station-location question
//   --cwt y|n        answer the generic log's CWT question
//   --summary, --rate, --listing, --dupes   the summary sheet, rate sheet, listing and dupe sheets;
//                    --normal makes all of them (the dialog's "Normal Summary, Log and Dupe Files").
//                    A ".LOG" input (another station's Cabrillo log) with --rate gives its rate sheet.
// zob-export [--data-dir DIR] --compare BASE.LOG OTHER.LOG --band 40 -o FILE.txt: the zones and
//                    countries of OTHER on the band that BASE lacks (two CQ WW Cabrillo logs).
// DIR is the program folder (the start-up data file, cty.dat and the settings file, which is only
// read); by default the program's own. The headers come from the profile that the settings file
// names as current; --profile N takes profile N instead; --cabrillo with a profile that has no call
// makes no file at all. The input log is never changed: a log of an earlier version is converted in a
// temporary copy. A question without its answer refuses the log and prints it.
// Exit status: 0 done, 1 input refused, 2 an output not written.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <algorithm>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FolderLookup.h"
#include "contests/Contest.h"
#include "logfile/LogFile.h"
#include "logfile/OldLogConversion.h"
#include "postcontest/PostContest.h"
#include "postcontest/PostWriters.h"
#include "postcontest/CompareLogs.h"
#include "postcontest/SheetText.h"
#include "postcontest/SheetWriters.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "settings/AppDir.h"
#include "state/BuildProfile.h"
#include "settings/SettingsFile.h"
#include "state/FixedTables.h"
#include "state/ProgramState.h"

namespace {

using namespace zob;

struct Options {
    std::string dataDir;
    std::string log;
    bool tally = false;
    std::optional<bool> ss96, inState, cwt;
    bool cabrillo = false, exactFrequency = false, showRST = false;
    std::vector<std::string> categories;  // class, overlay, band, mode, power, station
    int profile = 0;
    bool adif = false, omitW = false, omitJA = false;
    std::set<PostWriterKind> sheets;
    std::string compareBase, compareOther, compareBand, compareOut;
};

// Answers the dialog's questions from the command line; a question without an answer is printed and
// refuses the run.
class ToolPrompt : public Prompt {
  public:
    explicit ToolPrompt(const Options& o) : o_(o) {}
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon, const std::string& title) override {
        if (buttons != MsgButtons::YesNo) {
            std::cerr << title << ": " << text << "\n";
            return MsgResult::OK;
        }
        std::optional<bool> answer;
        std::string option;
        if (title.find("Pre-1997 SS") != std::string::npos) answer = o_.ss96, option = "--ss-year 96|95";
        if (title.find("Station Location") != std::string::npos) answer = o_.inState, option = "--in-state y|n";
        if (title.find("CWT") != std::string::npos) answer = o_.cwt, option = "--cwt y|n";
        if (!answer) {
            std::cerr << "zob-export: the log needs an answer (" << option << "): " << title << ": " << text << "\n";
            unanswered = true;
            return MsgResult::No;
        }
        return *answer ? MsgResult::Yes : MsgResult::No;
    }
    // The comparison's file dialogs take the paths of the command line in turn.
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override {
        if (opens.empty()) return {};
        std::string path = opens.front();
        opens.erase(opens.begin());
        return path;
    }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override {
        if (save.empty()) return {};
        return save;
    }
    std::vector<std::string> opens;
    std::string save;
    std::optional<std::string> InputBox(const InputBoxRequest&) override { return {}; }
    bool unanswered = false;

  private:
    const Options& o_;
};

// Runs only the sheets asked for; every other writer as the dialog asks.
class ChosenWriters : public PostWriters {
  public:
    ChosenWriters(PostWriters& inner, const std::set<PostWriterKind>& chosen) : inner_(inner), chosen_(chosen) {}
    void Run(PostWriterKind k, PostRun& run) override {
        if (!IsSheetWriter(k) || chosen_.count(k)) inner_.Run(k, run);
    }

  private:
    PostWriters& inner_;
    const std::set<PostWriterKind>& chosen_;
};

int Usage() {
    std::cerr << "usage: zob-export [--data-dir DIR] [--tally] [--ss-year 96|95] [--in-state y|n] [--cwt y|n]\n"
                 "                  [--cabrillo [--exact-frequency] [--category CLASS,OVERLAY,BAND,MODE,POWER,STATION]\n"
                 "                  [--profile N] [--show-rst]] [--adif [--omit-w] [--omit-ja]]\n"
                 "                  [--summary] [--rate] [--listing] [--dupes] [--normal] LOG\n"
                 "       zob-export [--data-dir DIR] --compare BASE.LOG OTHER.LOG --band 10|15|20|40|80|160 -o FILE.txt\n";
    return 1;
}

std::optional<bool> YesNo(const std::string& v) {
    if (v == "y" || v == "yes" || v == "96") return true;
    if (v == "n" || v == "no" || v == "95") return false;
    return std::nullopt;
}

std::vector<std::string> SplitCommas(const std::string& v) {
    std::vector<std::string> out(1);
    for (char c : v) {
        if (c == ',') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// The dialog's boxes and lists as the options ask; false for a category its list does not hold.
bool ApplyOptions(PostContest& d, ProgramState& s, const Options& o) {
    d.CheckElectronicFiles.value = o.cabrillo ? 1 : 0;
    d.CheckNormalFiles.value = o.sheets.empty() ? 0 : 1;
    d.CheckExport.value = o.adif ? 1 : 0;
    d.CheckExport_Click();
    d.CheckW.value = o.omitW ? 1 : 0;
    d.CheckJA.value = o.omitJA ? 1 : 0;
    d.CheckExactFrequency.value = o.exactFrequency ? 1 : 0;
    d.CheckRST.value = o.showRST ? 1 : 0;
    if (o.profile) s.win.CurrentUserProfile = static_cast<Int16>(o.profile);
    PostCombo* combos[] = {&d.ComboClass, &d.ComboOverlay, &d.ComboBand, &d.ComboMode, &d.ComboPower, &d.ComboStation};
    for (std::size_t i = 0; i < o.categories.size() && i < std::size(combos); ++i) {
        if (o.categories[i].empty()) continue;
        if (!combos[i]->Choose(o.categories[i])) {
            std::cerr << "zob-export: no category \"" << o.categories[i] << "\" in that list\n";
            return false;
        }
    }
    return true;
}

bool ReadBytes(const std::filesystem::path& p, std::string& bytes) { return static_cast<bool>(ReadWholeFile(p.string(), bytes)); }

bool LoadReference(ProgramState& s, const std::string& dir, Prompt& prompt) {
    s.log.AppDir = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    FillBandNames(s);
    std::string text;
    if (!ReadBytes(PathInFolder(dir, "ZOBWIN126.DAT"), text) || !ParseDataText(s, text)) {
        std::cerr << "zob-export: the start-up data file in " << dir << " cannot be read\n";
        return false;
    }
    LoadCountryFile(s, prompt);
    const BuildProfile& build = BuildProfile::Current();
    std::string settings;
    if (ReadBytes(SettingsPath(s.log.AppDir, build), settings)) {
        std::vector<std::string> problems;
        ReadSettingsText(s, settings, s.log.AppDir, build, problems);
        // The profile in use is the one the file names, as when the program reads it; the file is
        // only read, so the names given to unnamed profiles stay in memory.
        CompleteProfileNames(s);
        SelectProfileByName(s);
    }
    return true;
}

void PrintTable(const char* name, int from, int to, auto value) {
    for (int i = from; i <= to; ++i) {
        const auto v = value(i);
        if (v != 0) std::cout << name << "." << i << "=" << v << "\n";
    }
}

void PrintTally(const ProgramState& s, const PostContestState& p) {
    const ScoreData& sc = s.score;
    // Points as the window shows them: where the tallies keep tenths (the PA QSO Party), 21.5, not 215.
    const bool tenths = RunningContest(s).Sheets().pointsInTenths;
    auto points = [tenths](long long v) { return tenths ? TenthsText(v) : std::to_string(v); };
    std::cout << "contest=" << s.contest.ContestType << "\n"
              << "qsos=" << p.TotalQSOsText << "\n"
              << "points=" << (tenths ? TenthsText(sc.QSOPoints) : p.TotalPointsText) << "\n"
              << "mults=" << p.TotalMultsText << "\n"
              << "score=" << sc.Score << "\n"
              << "ontime=" << sc.OnTimeMinutes << "\n";
    // The CW and phone counts only where the pass counts them: elsewhere they are no count but 0.
    if (RunningContest(s).PassCountsModes())
        std::cout << "cwqsos=" << p.PostCWQSOCount << "\n"
                  << "phoneqsos=" << p.PostPhoneQSOCount << "\n";
    PrintTable("qsos_bm", 1, 24, [&](int i) { return sc.QSOsPerBandMode[i]; });
    PrintTable("mults_band", 1, 11, [&](int i) { return p.MultsPerBand[i]; });
    // Each band's points, its CW and phone band-modes together, as the summary's band rows give them.
    // The pass keeps every contest's points by band-mode; the band tallies only some contests keep (the
    // PA QSO Party none).
    for (int i = 1; i <= 8; ++i)
        if (const long long v = static_cast<long long>(p.PointsPerBmi[i]) + p.PointsPerBmi[i + 8])
            std::cout << "points_band." << i << "=" << points(v) << "\n";
    PrintTable("zero_bm", 0, 24, [&](int i) { return p.ZeroPointQSOs[i]; });
    PrintTable("ontime_bm", 1, 24, [&](int i) { return sc.OnTimeByBandMode[i]; });
    PrintTable("countries_bm", 1, 24, [&](int i) { return sc.CountriesByBandMode[i]; });
    PrintTable("zones_bm", 1, 24, [&](int i) { return sc.ZonesByBandMode[i]; });
    for (int h = 1; h <= PostHourCount; ++h) {
        long long q = 0;
        for (int b = 1; b <= PostBandCount; ++b) q += p.QSOsPerBandHour(b, h) + (h <= 30 ? p.SecondQSOsPerBandHour(b, h) : 0);
        if (q) std::cout << "qsos_hour." << h << "=" << q << "\n";
        if (p.PointsPerHour[h]) std::cout << "points_hour." << h << "=" << points(p.PointsPerHour[h]) << "\n";
        if (p.MultsPerHour[h]) std::cout << "mults_hour." << h << "=" << p.MultsPerHour[h] << "\n";
        if (p.OffMinutesPerHour[h]) std::cout << "off_hour." << h << "=" << p.OffMinutesPerHour[h] << "\n";
    }
    struct C {
        const char* name;
        const Arr<Int16, 1, 24>& t;
    };
    for (const C& c : {C{"af", p.AfQSOs}, C{"as", p.AsQSOs}, C{"eu", p.EuQSOs}, C{"na", p.NaQSOs}, C{"sa", p.SaQSOs},
                       C{"oc", p.OcQSOs}, C{"us", p.UsQSOs}, C{"ja", p.JaQSOs}, C{"ve", p.VeQSOs}})
        PrintTable(c.name, 1, 24, [&](int i) { return c.t[i]; });
}

int Compare(ProgramState& s, ToolPrompt& prompt, const Options& o) {
    CompareLogs window(s, prompt);
    const auto band = std::find(window.bandItems.begin(), window.bandItems.end(), o.compareBand);
    if (band == window.bandItems.end()) return Usage();
    window.bandIndex = static_cast<int>(band - window.bandItems.begin());
    prompt.opens = {o.compareBase, o.compareOther};
    prompt.save = o.compareOut;
    window.cmdReadLog1_Click();
    if (window.BaseLogPath == "NOFILE") return 1;
    window.cmdSelectLog2_Click();
    if (window.ComparisonLogPath == "NOFILE") return 1;
    window.cmdCompare_Click();
    return window.writtenFile.empty() ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (a == "--data-dir") o.dataDir = value();
        else if (a == "--tally") o.tally = true;
        else if (a == "--ss-year") { if (!(o.ss96 = YesNo(value()))) return Usage(); }
        else if (a == "--in-state") { if (!(o.inState = YesNo(value()))) return Usage(); }
        else if (a == "--cwt") { if (!(o.cwt = YesNo(value()))) return Usage(); }
        else if (a == "--cabrillo") o.cabrillo = true;
        else if (a == "--exact-frequency") o.exactFrequency = true;
        else if (a == "--show-rst") o.showRST = true;
        else if (a == "--category") o.categories = SplitCommas(value());
        else if (a == "--profile") { if ((o.profile = std::atoi(value().c_str())) < 1 || o.profile > UserProfileCount) return Usage(); }
        else if (a == "--adif") o.adif = true;
        else if (a == "--omit-w") o.omitW = true;
        else if (a == "--omit-ja") o.omitJA = true;
        else if (a == "--summary") o.sheets.insert({PostWriterKind::Summary, PostWriterKind::SummaryGeneric});
        else if (a == "--rate")
            o.sheets.insert({PostWriterKind::RateSheet, PostWriterKind::CabrilloReader, PostWriterKind::CabrilloRateSheet});
        else if (a == "--listing") o.sheets.insert(PostWriterKind::Listing);
        else if (a == "--dupes") o.sheets.insert(PostWriterKind::Dupes);
        else if (a == "--normal")
            o.sheets.insert({PostWriterKind::Summary, PostWriterKind::SummaryGeneric, PostWriterKind::RateSheet,
                             PostWriterKind::Listing, PostWriterKind::Dupes, PostWriterKind::CabrilloReader,
                             PostWriterKind::CabrilloRateSheet});
        else if (a == "--compare") { o.compareBase = value(); o.compareOther = value(); }
        else if (a == "--band") o.compareBand = value();
        else if (a == "-o") o.compareOut = value();
        else if (!a.empty() && a[0] == '-') return Usage();
        else if (o.log.empty()) o.log = a;
        else return Usage();
    }
    const bool compare = !o.compareBase.empty();
    if (compare ? o.compareOther.empty() || o.compareOut.empty() || !o.log.empty() : o.log.empty()) return Usage();
    if (o.dataDir.empty()) {
        const auto dir = DefaultAppDir();
        SeedAppDir(dir, ProgramDataDir(ExecutableDir()));
        o.dataDir = AppDirText(dir);
    }
    auto state = MakeProgramState();
    ProgramState& s = *state;
    s.log.CRLF = "\r\n";
    ToolPrompt prompt(o);
    if (!LoadReference(s, o.dataDir, prompt)) return 1;
    if (compare) return Compare(s, prompt, o);

    // A log of an earlier version is converted in a temporary copy; the input stays as it was.
    std::filesystem::path tmpDir;
    PostContestSeams seams;
    seams.convertOldLog = [&](ProgramState& st, bool ss, std::string& message) {
        char pattern[] = "/tmp/zob-export-XXXXXX";
        if (!::mkdtemp(pattern)) {
            message = "no temporary folder";
            return false;
        }
        tmpDir = pattern;
        const std::string copy = (tmpDir / std::filesystem::path(st.log.LogFilePath).filename()).string();
        if (IoResult r = CopyLog(st.log.LogFilePath, copy); !r) {
            message = r.error.Describe();
            return false;
        }
        st.log.LogFilePath = copy;
        const ConversionResult c = ss ? ConvertOldSSLog(copy, st.contest.SSYear, st.ref.SSShortForms)
                                      : ConvertOldWPXLog(st.ref, copy);
        if (!c.io) message = c.io.error.Describe();
        return static_cast<bool>(c.io);
    };
    s.log.LogFilePath = o.log;
    PostContestState p;
    ChosenWriters writers(DefaultPostWriters(), o.sheets);
    PostContest dialog(s, p, prompt, writers, seams);
    int status = 0;
    if (!dialog.Form_Load() || prompt.unanswered) {
        status = 1;
    } else if (!ApplyOptions(dialog, s, o)) {
        status = 1;
    } else {
        dialog.CmdOK_Click();
        if (dialog.options.CallsignError)
            std::cerr
                << "zob-export: the profile in use has no call (UserProfile.Callsign in the settings file of "
                << o.dataDir << "); --profile N takes another profile\n";
        if (prompt.unanswered || dialog.passRefused || dialog.options.ExchangeError ||
            dialog.options.CallsignError || p.CabrilloReadFailed)
            status = 1;
        else if (!dialog.failures.empty()) status = 2;
        if (status != 1 && o.tally) PrintTally(s, p);
    }
    if (!tmpDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tmpDir, ec);
    }
    return status;
}
