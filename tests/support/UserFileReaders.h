// The readers of the files that a user edits, downloads or is sent, each run on any bytes put in a
// folder as that file: the settings file of either build, the start-up data file, cty.dat, master.scp
// and callmtch.dat; another station's Cabrillo log (its rate sheet, and the comparison of two CQ WW
// logs with it as either log), a voice panel's set-up file (opened, then saved again), and the call
// lists and former logs that fill InstaMatch. Shared by the seeded mutators of the suite and the
// libFuzzer targets under tools/. Every box is answered (OK, or the answer that changes nothing) and
// recorded, every file dialog names the file of the run; a program end is caught.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/ProgramState.h"
#include "support/FakePlatform.h"

namespace zob {

enum class UserFile {
    Settings130,
    Settings127,
    DataFile,
    CountryFile,
    SCPFile,
    CallMatchFile,
    CabrilloLog,
    DVKSetupFile,
    CallListFile,
    FormerLog
};

// Every user file, for loops over them.
inline constexpr UserFile kUserFiles[] = {UserFile::Settings130,  UserFile::Settings127,  UserFile::DataFile,
                                          UserFile::CountryFile,  UserFile::SCPFile,      UserFile::CallMatchFile,
                                          UserFile::CabrilloLog,  UserFile::DVKSetupFile, UserFile::CallListFile,
                                          UserFile::FormerLog};

const char* UserFileName(UserFile file);
// The readers of the program's own files give every box a title; the post-contest and call-list
// windows leave some to the program's default title.
bool BoxesCarryTitles(UserFile file);

struct ReaderRun {
    bool refused = false;      // the reader said the file cannot be used (its message was shown)
    bool endedProgram = false;  // the reader ended the program (the start-up data file)
    std::vector<ShownBox> boxes;
};

class UserFileReaders {
  public:
    UserFileReaders();  // a program folder of its own under the system's temporary folder
    ~UserFileReaders();
    UserFileReaders(const UserFileReaders&) = delete;
    UserFileReaders& operator=(const UserFileReaders&) = delete;

    // A fresh program state, `bytes` written as the file, and its reader run over them.
    ReaderRun Read(UserFile file, std::string_view bytes);
    // The state the last run left.
    const ProgramState& State() const { return *state_; }

  private:
    std::string folder_;
    // Each run starts from a copy of a state made once: making one costs far more than copying it.
    std::unique_ptr<ProgramState> pristine_ = MakeProgramState();
    // The same with the delivered start-up data and a small cty.dat, for the files read after start.
    std::unique_ptr<ProgramState> started_;
    std::unique_ptr<ProgramState> state_ = MakeProgramState();
};

}  // namespace zob
