// The readers of the files that a user edits or downloads, each run on any bytes put in a program
// folder as that file: the settings file of either build, the start-up data file, cty.dat, master.scp
// and callmtch.dat. Shared by the seeded mutators of the suite and the libFuzzer targets under tools/.
// Every box is answered (OK, or the answer that changes nothing) and recorded; a program end is caught.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/ProgramState.h"
#include "support/FakePlatform.h"

namespace zob {

enum class UserFile { Settings130, Settings127, DataFile, CountryFile, SCPFile, CallMatchFile };

// Every user file, for loops over them.
inline constexpr UserFile kUserFiles[] = {UserFile::Settings130, UserFile::Settings127, UserFile::DataFile,
                                          UserFile::CountryFile, UserFile::SCPFile,     UserFile::CallMatchFile};

const char* UserFileName(UserFile file);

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
    std::unique_ptr<ProgramState> state_ = MakeProgramState();
};

}  // namespace zob
