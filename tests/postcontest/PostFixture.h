// A post-contest run on a log written byte by byte: the reference tables, a scripted prompt, writers
// that record their order, and the dialog model over them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "postcontest/PostContest.h"
#include "state/PostContestState.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/LogBytes.h"
#include "support/TestSupport.h"

namespace zob::test {

class RecordingWriters : public PostWriters {
  public:
    bool Built(PostWriterKind) const override { return true; }
    void Run(PostWriterKind k, PostRun&) override { order.push_back(PostWriterName(k)); }
    std::vector<std::string> order;
};

struct PostFixture {
    PostFixture() {
        LoadReferenceTables(s);
        s.log.CRLF = "\r\n";
    }
    // Writes the log (header + QSOs in `length`-byte records) as `name` in the temporary folder.
    std::string WriteLog(const std::string& header, const std::vector<RawQso>& qsos, int length,
                         const std::string& name = "test.zob") {
        const std::string path = dir.File(name);
        WriteFileBytes(path, LogFileBytes(header, qsos, length));
        s.log.LogFilePath = path;
        return path;
    }
    PostContest& Dialog(PostWriters* w = nullptr) {
        PostContestSeams seams;
        seams.resetLogState = [this] { ++resets; };
        seams.showUserInfo = [this] { ++userInfoShown; };
        dialog = std::make_unique<PostContest>(s, p, prompt, w ? *w : writers, seams);
        return *dialog;
    }
    // Load and OK with nothing else asked.
    PostContest& LoadAndRun() {
        PostContest& d = Dialog();
        if (d.Form_Load()) d.CmdOK_Click();
        return d;
    }

    std::unique_ptr<ProgramState> state = MakeProgramState();
    ProgramState& s = *state;
    PostContestState p;
    ScriptedPrompt prompt;
    RecordingWriters writers;
    TempDir dir;
    std::unique_ptr<PostContest> dialog;
    int resets = 0;
    int userInfoShown = 0;
};

}  // namespace zob::test
