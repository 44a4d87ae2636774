// A program with a real log file in a temporary folder, the delivered start-up data and a small country
// file, recording seams for the entry box, the station and the tool windows, and helpers that type an
// entry, press Enter and read the records back from the disk.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/LogLoader.h"
#include "logfile/ContestCodes.h"
#include "postcontest/PostTally.h"
#include "state/PostContestState.h"
#include "contests/ContestSetup.h"
#include "refdata/CountryFile.h"
#include "refdata/DataFile.h"
#include "logfile/LogFile.h"
#include "entry/CommitEntry.h"
#include "support/RecordingEntryView.h"
#include "support/RecordingStationActions.h"
#include "support/FakeWindows.h"

namespace zob::test {

// Countries on three continents, the four W/VE countries, a "*" country and one whose prefix reads as
// a US state.
inline constexpr const char* kCommitCty =
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    AA,K,N,W;\n"
    "Canada:                    5:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    VA,VE,VO,VY;\n"
    "Alaska:                   01:  01:  NA:   61.40:   148.87:     9.0:  KL:\n"
    "    AL,KL,NL,WL;\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    AH6,KH6,NH6,WH6;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DL;\n"
    "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\n"
    "    JA,JH;\n"
    "Mexico:                   06:  10:  NA:   21.32:   100.23:     6.0:  XE:\n"
    "    XE;\n"
    "Vienna Intl Ctr:          15:  28:  EU:   48.20:   -16.30:    -1.0:  *4U1V:\n"
    "    4U1V;\n"
    "Finland:                  15:  18:  EU:   63.78:   -27.08:    -2.0:  OH:\n"
    "    OH;\n";

struct ContestChoice {
    Int16 contest = 0;
    bool cw = true;
    bool inState = false;
    bool ownIsW = false;
    bool ownIsVE = false;
    const char* continent = "NA";
    bool arrlSideWVE = false;
};

class CommitFixture : public ::testing::Test {
  protected:
    CommitFixture() {
        ProgramState& st = *f.state;
        EXPECT_TRUE(ParseDataText(st, ReadFileBytes(std::string(ZOB_DATA_DIR) + "/zobwin126.dat")));
        EXPECT_TRUE(ParseCountryText(st, kCommitCty));
        st.settings.IsGMTFlag = "True";
        f.fake.clock.now = LocalDateTime{2026, 11, 28, 14, 5, 0};
        st.radio.LogRadio = 1;
        st.radio.TXRadio = 1;
        st.radio.RadioActive[1] = true;
        st.radio.Radio1BandFreq[1] = 28025;
        st.radio.Radio1BandFreq[3] = 14025.5f;
        st.radio.Radio1BandFreq[4] = 7025;
        st.radio.Radio1BandFreq[11] = 14250;
        st.win.CharWidth = 120;
        st.win.CharHeight = 195;
    }

    ProgramState& St() { return *f.state; }
    std::string LogPath() const { return f.dir.Path().string() + "/TEST.ZOB"; }

    // A new, empty 60-byte log of the contest, as the loader leaves it.
    void NewLog(const ContestChoice& c, Int16 bandMode = 3) {
        ProgramState& st = St();
        st.contest.ContestType = c.contest;
        st.contest.ModeAllowed[2] = c.cw;
        st.contest.ModeAllowed[1] = !c.cw;
        st.contest.InState = c.inState;
        st.contest.OwnIsW = c.ownIsW;
        st.contest.OwnIsVE = c.ownIsVE;
        st.contest.OwnContinent = c.continent;
        st.contest.ARRLSideWVE = c.arrlSideWVE;
        SetupContestOnLoad(st);
        st.contest.OffTimeThreshold = ContestSetupRuleFor(c.contest).OffTimeThreshold;
        ContestOptions o;
        o.ContestType = c.contest;
        o.CW = c.cw;
        o.InState = c.inState;
        o.OwnIsW = c.ownIsW;
        o.OwnIsVE = c.ownIsVE;
        o.OwnContinent = c.continent;
        o.ARRLSideWVE = c.arrlSideWVE;
        const LogHeader header = NewLogHeader(o);
        ASSERT_TRUE(CreateLog(LogPath(), header));
        st.log.LogFilePath = LogPath();
        st.log.LogState = LogInNamedFile;
        st.log.CurLogHeader = header.ToRecord();
        st.log.NewFormat = true;
        st.log.QSONr = 1;
        st.contest.ContestDay = 1;
        st.radio.CurBand = bandMode;
        st.radio.Radio1Band = bandMode;
    }

    // Types the entry and presses Enter in the field; true when a QSO was logged.
    bool Enter(const std::string& call, const std::string& exchange, Int16 index = 0, Int16 shift = 0) {
        view.text[0] = call;
        view.text[1] = exchange;
        return CommitEntry(f.app, seams, index, shift);
    }

    // The raw 60 bytes of QSO n in the file; empty when the file does not reach it.
    std::string RawRecord(int n) const {
        const std::string bytes = ReadFileBytes(LogPath());
        if (bytes.size() < static_cast<std::size_t>(n + 1) * 60) return "";
        return bytes.substr(static_cast<std::size_t>(n) * 60, 60);
    }
    LogEntry60 FileRecord(int n) const {
        const std::string raw = RawRecord(n);
        if (raw.size() != 60) return {};
        return DecodeRecord(reinterpret_cast<const unsigned char*>(raw.data()), RecordForm::Full60);
    }
    long long FileSize() const { return static_cast<long long>(ReadFileBytes(LogPath()).size()); }

    // The open log reloaded from its file as a silent reload does, every phase for real.
    void Reopen() {
        f.services.realLoad = true;
        St().log.ReloadingLog = true;
        Int16 none = 0;
        LoadLog(f.app, none);
        ASSERT_FALSE(St().log.LogChoiceCancelled);
    }
    // The post-contest pass over the open log as the dialog runs it: the contest's table reset first.
    void RunPostTally(PostContestState& p) {
        ProgramState& st = St();
        if (auto reset = ContestSetupRuleFor(st.contest.ContestType).ResetMultTable) reset(st);
        p.ARRLDXSideWVE = st.contest.ARRLSideWVE;
        PostTallyQSOs(st, p, nullptr);
    }

    AppFixture f;
    RecordingEntryView view;
    RecordingStationActions station{*f.state};
    RecordingLogViews views;
    EntrySeams seams{view, station, views};
};

}  // namespace zob::test
