/*
 * Puts arbitrary bytes on disk under the name a reader looks for, or is handed through a file
 * dialog, and runs that reader on a copied program state. UserFileReaders::Read empties its
 * folder, picks the start state, writes the file and dispatches on the kind; the log comparison
 * and the voice panel have helpers of their own. A scripted prompt feeds paths to the file dialogs
 * and collects the message boxes, which Read hands back in the ReaderRun. Paths have to be queued
 * before the click or call that asks for them.
 */
#include "support/UserFileReaders.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sstream>

#include "base/AtomicFile.h"
#include "platform/SilentPrompt.h"
#include "postcontest/CompareLogs.h"
#include "postcontest/PostContest.h"
#include "preferences/CallLists.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "refdata/SCPList.h"
#include "sending/AudioModel.h"
#include "sending/RecordedCalls.h"
#include "state/BuildProfile.h"
#include "settings/SettingsFile.h"
#include "support/FakeTimers.h"

namespace zob {

namespace {

// Records every box and answers it with OK, or with the answer that changes nothing.
class AnsweringPrompt : public Prompt {
  public:
    std::vector<ShownBox> shown;
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override {
        shown.push_back({text, buttons, icon, title});
        return AnswerThatChangesNothing(buttons);
    }
    // The file dialogs take these paths in turn; Cancel when none is left.
    std::vector<std::string> files;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return NextFile(); }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return NextFile(); }
    std::optional<std::string> InputBox(const InputBoxRequest&) override { return std::nullopt; }

  private:
    // Open and save dialogs draw from the same list, front first, so the list must follow the
    // order in which the code under test asks.
    std::optional<std::string> NextFile() {
        if (files.empty()) return std::nullopt;
        std::string path = std::move(files.front());
        files.erase(files.begin());
        return path;
    }
};

// The settings reader rewrites a file whose profiles lack names; a flush per input would be all the
// time a run takes, and the folder is thrown away anyway.
class UnflushedFileWriter : public PosixFileWriter {
  public:
    IoResult Sync() override { return IoResult::Ok(); }
    IoResult SyncFolder(const std::string&) override { return IoResult::Ok(); }
};

// Only Settings127 selects the older build; every other value gives the current one, though Read
// asks only for the two settings files.
const BuildProfile& ProfileOf(UserFile file) {
    return file == UserFile::Settings127 ? BuildProfile::Older() : BuildProfile::Current();
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The other log of a comparison: a good CQ WW log with QSOs on every band.
constexpr const char* kOtherCQWWLog =
    "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\nCALLSIGN: K1ZZ\r\n"
    "QSO: 28025 CW 2026-11-28 0000 K1ZZ 599 05 PY1AA 599 11\r\n"
    "QSO: 21025 CW 2026-11-28 0001 K1ZZ 599 05 JA1AA 599 25\r\n"
    "QSO: 14025 CW 2026-11-28 0002 K1ZZ 599 05 DL1ABC 599 14\r\n"
    "QSO:  7025 CW 2026-11-28 0003 K1ZZ 599 05 OE1XYZ 599 15\r\n"
    "QSO:  3525 CW 2026-11-28 0004 K1ZZ 599 05 VE3ABC 599 04\r\n"
    "QSO:  1825 CW 2026-11-28 0005 K1ZZ 599 05 KL7AA 599 01\r\n"
    "END-OF-LOG:\r\n";

// Another station's log: the comparison, with the log as Log 1 and as Log 2 on two bands each, then
// the post-contest run that makes its rate sheet.
void ReadCabrilloLog(ProgramState& s, const std::string& folder, const std::string& path, AnsweringPrompt& prompt,
                     ReaderRun& run) {
    const std::string other = folder + "other.LOG";
    // The temporary stream closes at the end of this statement, so the log is complete on disk
    // before a window opens it.
    std::ofstream(other, std::ios::binary) << kOtherCQWWLog;
    UnflushedFileWriter writer;
    for (const bool asBase : {true, false}) {
        CompareLogs window(s, prompt, nullptr, &writer);
        // Log 1 comes first, then Log 2: the first pass puts the file under test as Log 1, the
        // second as Log 2.
        prompt.files = {asBase ? path : other, asBase ? other : path};
        window.cmdReadLog1_Click();
        window.cmdSelectLog2_Click();
        for (const int band : {2, 3}) {
            // Each comparison saves under its own name: cmp12.txt and cmp13.txt with the file as
            // Log 1, then cmp02.txt and cmp03.txt. Assigning the whole list also drops a path that
            // an earlier step left unused.
            prompt.files = {folder + "cmp" + std::to_string(asBase) + std::to_string(band) + ".txt"};
            window.bandIndex = band;
            window.cmdCompare_Click();
        }
    }
    s.log.LogFilePath = path;
    PostContestState p;
    PostContestSeams seams;
    seams.resetLogState = [] {};
    seams.writer = &writer;
    PostContest dialog(s, p, prompt, DefaultPostWriters(), seams);
    // Only a refusal by Form_Load counts as refused; what the comparisons above complain of shows
    // in the recorded boxes alone.
    if (dialog.Form_Load())
        dialog.CmdOK_Click();
    else
        run.refused = true;
}

// A voice panel's set-up file opened, then saved again.
void ReadDVKSetupFile(ProgramState& s, const std::string& folder, const std::string& path, AnsweringPrompt& prompt) {
    // The timers and the writer are declared before the panel because it is given references to
    // them; locals are destroyed in reverse order, so both outlive it.
    VirtualTimers timers;
    UnflushedFileWriter writer;
    AudioSeams seams{s, prompt, "ZOBWIN130", timers};
    seams.files = &writer;
    AudioModel panel(std::move(seams));
    panel.Load();
    // The first path answers the open, the second the save, which therefore does not overwrite the
    // input.
    prompt.files = {path, folder + "saved.DVK"};
    panel.MenuOpenItem_Click();
    panel.MenuSaveItem_Click();
}

}  // namespace

// For the country, SCP and call match files this text is also the name on disk: Read falls back on
// it in its default case, so rewording one of them moves the file away from its reader.
const char* UserFileName(UserFile file) {
    switch (file) {
        case UserFile::Settings130:
        case UserFile::Settings127:
            return "settings file";
        case UserFile::DataFile:
            return "start-up data file";
        case UserFile::CountryFile:
            return CountryFileName;
        case UserFile::SCPFile:
            return SCPFileName;
        case UserFile::CallMatchFile:
            return CallMatchFileName;
        case UserFile::CabrilloLog:
            return "Cabrillo log";
        case UserFile::DVKSetupFile:
            return "voice set-up file";
        case UserFile::CallListFile:
            return "call list";
        case UserFile::FormerLog:
            return "former log";
    }
    // Reached only by a value outside the enumeration, as every enumerator returns above.
    return "";
}

bool BoxesCarryTitles(UserFile file) { return file != UserFile::CabrilloLog && file != UserFile::CallListFile &&
                                              file != UserFile::FormerLog; }

UserFileReaders::UserFileReaders() {
    // mkdtemp replaces the X's in this string, which must therefore be writable. The slash added
    // afterwards lets file names be appended directly. If it fails, folder_ stays empty, and the
    // destructor tests for that.
    std::string pattern = (std::filesystem::temp_directory_path() / "zob-readers.XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern + "/";
}

UserFileReaders::~UserFileReaders() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

ReaderRun UserFileReaders::Read(UserFile file, std::string_view bytes) {
    std::error_code ec;
    // Clears what the previous run wrote, saved copies included, so that no reader picks up a file
    // from an earlier input.
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) std::filesystem::remove_all(e.path(), ec);
    const bool afterStart = file == UserFile::CabrilloLog || file == UserFile::DVKSetupFile ||
                            file == UserFile::CallListFile || file == UserFile::FormerLog;
    // Built at the first file that needs it and kept; later runs only copy it.
    if (afterStart && !started_) {
        started_ = std::make_unique<ProgramState>(*pristine_);
        ParseDataText(*started_, ReadAll(ZOB_SOURCE_DIR "/data/zobwin126.dat"));
        ParseCountryText(*started_, ReadAll(ZOB_SOURCE_DIR "/tests/fixtures/refdata/small_cty.dat"));
    }
    *state_ = afterStart ? *started_ : *pristine_;
    ProgramState& s = *state_;
    // Has to follow the copy above, which overwrites the whole state including this folder.
    s.log.AppDir = folder_;

    // The settings and reference files need the names their loaders look for in AppDir. The log,
    // panel and list names are free, since those paths are passed on explicitly.
    std::string name;
    switch (file) {
        case UserFile::Settings130:
        case UserFile::Settings127:
            name = ProfileOf(file).SettingsFileName;
            break;
        case UserFile::DataFile:
            name = "ZOBWIN126.DAT";
            break;
        case UserFile::CabrilloLog:
            name = "rival.LOG";
            break;
        case UserFile::DVKSetupFile:
            name = "panel.DVK";
            break;
        case UserFile::CallListFile:
            name = "calls.zb2";
            break;
        case UserFile::FormerLog:
            name = "former.ZOB";
            break;
        default:
            name = UserFileName(file);
    }
    // Written by length, not as a C string, so NUL bytes inside the input reach the file.
    std::ofstream(folder_ + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // Lives outside the try block so that boxes shown before a program end are still there to be
    // returned.
    AnsweringPrompt prompt;
    FakeClock clock;
    FakeProgramEnd end;
    Platform platform{prompt, clock, end, nullptr};
    ReaderRun run;
    try {
        switch (file) {
            case UserFile::Settings130:
            case UserFile::Settings127: {
                UnflushedFileWriter writer;
                SettingsIo io{prompt, writer, nullptr};
                run.refused = !LoadSettings(s, folder_, ProfileOf(file), io).io.ok;
                break;
            }
            case UserFile::DataFile:
                // Sets no refusal here; for this file one shows only as a program end, caught
                // below.
                LoadDataFile(s, platform);
                break;
            case UserFile::CountryFile:
                LoadCountryFile(s, prompt);
                // Any box at all counts as a refusal here, whereas the SCP file is judged by its
                // loaded flag and the call match file is never marked refused.
                run.refused = !prompt.shown.empty();
                break;
            case UserFile::SCPFile:
                LoadSCPFile(s, prompt);
                run.refused = !s.ref.SCPLoaded;
                break;
            case UserFile::CallMatchFile:
                LoadCallMatchFile(s);
                break;
            case UserFile::CabrilloLog:
                ReadCabrilloLog(s, folder_, folder_ + name, prompt, run);
                break;
            case UserFile::DVKSetupFile:
                ReadDVKSetupFile(s, folder_, folder_ + name, prompt);
                break;
            case UserFile::CallListFile:
            case UserFile::FormerLog: {
                // Read into the list, which is then saved as a call list.
                prompt.files = {folder_ + name, folder_ + "saved.zb2"};
                SelectCallFile(s, prompt);
                // Looks at the boxes before the save runs, so a message from saving cannot count
                // as a refusal to read.
                for (const ShownBox& b : prompt.shown) run.refused = run.refused || b.title == "Call List Not Read";
                UnflushedFileWriter writer;
                SaveCallFile(s, prompt, &writer);
                break;
            }
        }
    } catch (const ProgramEndRequested&) {
        run.endedProgram = run.refused = true;
    }
    run.boxes = std::move(prompt.shown);
    return run;
}

}  // namespace zob
