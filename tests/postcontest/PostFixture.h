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
    void Run(PostWriterKind k, PostRun&) override { order.push_back(PostWriterName(k)); }
    std::vector<std::string> order;
};

inline RawQso Q(Int16 time, Int16 bm, const std::string& call, const std::string& mult, Int16 hisNr,
         const std::string& pts, Int16 date = 0x4C21) {
    RawQso q;
    q.date = date;
    q.time = time;
    q.bandMode = bm;
    q.call = call;
    q.mult = mult;
    q.hisNr = hisNr;
    q.points = pts;
    return q;
}

// CQ WW CW, 60 bytes. Countries: K = 5, VE = 4, OE = 7, KL = 2 in small_cty.dat.
//  1 0000 20 CW  K    zone 5   1 pt  new country + new zone on 20
//  2 0005 20 CW  VE   zone 4   2 pts new country + new zone on 20
//  3 0010 VOID                       nothing; takes minute 5
//  4 0012 20 SSB K    zone 5   1 pt  band 20 again: nothing new
//  5 0100 15 CW  OE   zone 15  3 pts new country + zone on 15
//  6 0101 17 m (WARC, as 6 m CW) K zone 5, 0 pts: new on band 7, which TotalMults leaves out
//  7 0102 15 CW  KL   zone 41  3 pts new country; zone 41 counts no zone
//  8 0103 15 CW  ZZZ  zone 15  3 pts no country, zone worked
inline std::vector<RawQso> CQWWLog() {
    return {Q(0, 3, "K1AA", "K", 5, "1"),     Q(5, 3, "VE3AA", "VE", 4, "2"), Q(10, 3, "void", "", 0, "0"),
            Q(12, 11, "W1AB", "K", 5, "1"),   Q(100, 2, "OE1X", "OE", 15, "3"), Q(101, 17, "K2X", "K", 5, "0"),
            Q(102, 2, "KL7X", "KL", 41, "3"), Q(103, 2, "ZZ1Z", "ZZZ", 15, "3")};
}

// The profile the golden Cabrillo files name: profile 2 ("Home", K8ZZ), the current one.
inline void FillGoldenProfile(ProgramState& s) {
    UserProfileRecord& u = s.settings.UserProfile[2];
    u.ProfileName = "Home";
    u.Callsign = " K8ZZ ";
    u.Operators = "K8ZZ N8XX";
    u.Location = "OH";
    u.Name = "Joe Smith";
    u.Address = "1 Main St";
    u.City = "Akron OH 44301";
    u.Country = "USA";
    u.Club = "Mad River Radio Club";
    u.Email = "k8zz@example.com";
    s.win.CurrentUserProfile = 2;
}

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
        seams.stamp = stamp;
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
    PostBuildStamp stamp;  // the build's, handed to the dialog
    ScriptedPrompt prompt;
    RecordingWriters writers;
    TempDir dir;
    std::unique_ptr<PostContest> dialog;
    int resets = 0;
    int userInfoShown = 0;
};

}  // namespace zob::test
