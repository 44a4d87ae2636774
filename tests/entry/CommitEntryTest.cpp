// The commit of a QSO in each contest, read back from the log file byte by byte; the refusals before
// anything changes; the write that fails and is made good later; a log of an older record form.
#include "entry/CommitEntry.h"

#include <sys/stat.h>

#include "CommitFixture.h"
#include "logfile/DateCode.h"
#include "logfile/QSOWrite.h"

namespace zob::test {

namespace {

// What one QSO must leave on the disk and in the score.
struct ContestCase {
    const char* why;
    ContestChoice contest;
    Int16 bandMode;
    const char* call;
    const char* exchange;
    Int16 hisNr;
    const char* points;
    const char* mult;  // the 5 bytes as stored
    const char* name;  // the 10 bytes as stored
    const char* freq;  // the 10 bytes as stored
    Int16 totalMults;
    Int32 qsoPoints;
    const char* scoreLabel;
    const char* multsLabel;
};

const ContestCase kContests[] = {
    {"ARRL DX, W/VE side: a country", {ARRLDX, true, false, true, false, "NA", true}, 3, "DL1ABC", "100", 100,
     "3", "DL   ", "          ", "14025.5   ", 1, 3, "Score: 3", "Mults:   1"},
    {"ARRL DX, DX side: a state", {ARRLDX, true, false, false, false, "EU", false}, 3, "K1ABC", "ma", 0, "3",
     "MA   ", "          ", "14025.5   ", 1, 3, "Score: 3", "Mults:   1"},
    {"home contest from outside: a county row", {ZOB, true, false, true, false, "NA", false}, 3, "K1ABC",
     "123 ALDN", 123, "3", " 1   ", "          ", "14025.5   ", 1, 3, "Score: 3", "Mults:   1"},
    {"CQ WW: a new country and a new zone", {CQWW, true, false, false, false, "EU", false}, 3, "JA1ABC", "25",
     25, "3", "JA   ", "          ", "14025.5   ", 2, 3, "Score: 6", "Mults:   2"},
    {"Sprint: name and a state row", {Sprint, true}, 3, "K1ABC", "123 BOB OH", 123, "1", " 39  ",
     "BOB       ", "14025.5   ", 1, 1, "Score: 1", "Mults:   1"},
    {"Sweepstakes: precedence, check, section", {Sweepstakes, true}, 3, "K1ABC", "123 A 73 OH", 123, "2",
     "A73OH", "          ", "14025.5   ", 1, 2, "Score: 2", "Mults:   1"},
    {"WPX: a prefix from another continent", {WPX, true, false, false, false, "EU", false}, 3, "JA1ABC", "5",
     5, "3", "JA1  ", "          ", "14025.5   ", 1, 3, "Score: 3", "Mults:   1"},
    {"All Asian: an Asian station on 20 m", {AllAsian, true, false, false, false, "EU", false}, 3, "JA1ABC",
     "35", 35, "1", "JA1  ", "          ", "14025.5   ", 1, 1, "Score: 1", "Mults:   1"},
    {"PA QSO Party: 1.5 points in tenths", {PAQP, true}, 3, "K1ABC", "7 ALL", 7, "3", " 2   ", "          ",
     "14025.5   ", 1, 15, "Score: 2", "Mults:   1"},
    {"NAQP: name and a state row", {NAQP, true}, 3, "K1ABC", "BOB OH", 0, "1", " 39  ", "BOB       ",
     "14025.5   ", 1, 1, "Score: 1", "Mults:   1"},
    {"ARRL 10 m: a state on CW", {ARRL10, true, false, false, true, "NA", false}, 1, "K1ABC", "MA", 0, "4",
     "MA   ", "          ", "28025     ", 1, 4, "Score: 4", "Mults:   1"},
    {"New England QSO Party: a county row", {NEQP, true}, 3, "K1ABC", "FAICT", 0, "2", " 1   ",
     "          ", "14025.5   ", 1, 2, "Score: 2", "Mults:   1"},
    {"generic log: notes split into name and multiplier", {GenericLog, true}, 3, "JA1ABC",
     "notes about this", 0, "2", "T THI", "NOTES ABOU", "14025.5   ", 0, 2, " CW Cties: 1", "SSB Cties: 0"},
    {"CW Open: number and name", {CWOpen, true}, 3, "K1ABC", "5 BOB", 5, "1", "     ", "BOB       ",
     "14025.5   ", 1, 1, "Score: 1", "Mults:   1"},
};

}  // namespace

class CommitContests : public CommitFixture, public ::testing::WithParamInterface<ContestCase> {};

TEST_P(CommitContests, TheRecordOnTheDiskTheScoreAndADupe) {
    const ContestCase& c = GetParam();
    NewLog(c.contest, c.bandMode);
    ProgramState& st = St();

    ASSERT_TRUE(Enter(c.call, c.exchange));
    ASSERT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown[0].text;
    EXPECT_EQ(st.log.QSONr, 2);
    EXPECT_EQ(FileSize(), 120);  // header record and QSO 1, 60 bytes each

    const std::string raw = RawRecord(1);
    ASSERT_EQ(raw.size(), 60u);
    const LogEntry60 q = FileRecord(1);
    EXPECT_EQ(q.QSODate, GetGMTDate(f.fake.clock.now, 0));
    EXPECT_EQ(q.QSOTime, 1405);
    EXPECT_EQ(q.BandModeIndex, c.bandMode);
    EXPECT_EQ(raw.substr(6, 10), std::string(c.call) + std::string(10 - std::string(c.call).size(), ' '));
    EXPECT_EQ(q.MyNr, 1);
    EXPECT_EQ(q.HisNr, c.hisNr);
    EXPECT_EQ(raw.substr(20, 5), c.mult);
    EXPECT_EQ(raw.substr(25, 1), c.points);
    EXPECT_EQ(raw.substr(26, 10), c.name);
    EXPECT_EQ(raw.substr(36, 10), c.freq);
    EXPECT_EQ(raw.substr(46, 2), "1 ");
    EXPECT_EQ(raw.substr(48, 12), std::string(12, ' '));
    EXPECT_EQ(st.log.Log60[1], q);  // memory and disk agree

    EXPECT_EQ(st.score.TotalMults, c.totalMults);
    EXPECT_EQ(st.score.QSOPoints, c.qsoPoints);
    EXPECT_EQ(f.logForm.model.ScoreLabel.caption, c.scoreLabel);
    EXPECT_EQ(f.logForm.model.MultsLabel.caption, c.multsLabel);
    EXPECT_EQ(f.logForm.model.QSONrLabel.caption.substr(0, 13), "QSO Nr  2    ");
    EXPECT_EQ(view.text[0], "");
    EXPECT_EQ(view.text[1], "");
    EXPECT_EQ(view.focus, EntryField::Call);

    // The same station again on the same band-mode: a dupe, logged with 0 points and no multiplier.
    ASSERT_TRUE(Enter(c.call, c.exchange));
    EXPECT_TRUE(st.calls.DupeFound);
    EXPECT_EQ(RawRecord(2).substr(25, 1), "0");
    EXPECT_EQ(FileRecord(2).MyNr, 2);
    EXPECT_EQ(st.score.TotalMults, c.totalMults);
    EXPECT_EQ(st.score.QSOPoints, c.qsoPoints);
    EXPECT_EQ(st.log.QSONr, 3);
    EXPECT_EQ(FileSize(), 180);
}

INSTANTIATE_TEST_SUITE_P(AllContests, CommitContests, ::testing::ValuesIn(kContests),
                         [](const auto& info) { return "Contest" + std::to_string(info.index + 1); });

// A serial or zone typed straight after the call is split off by the parser: the call that is logged is
// the one checked for a dupe, in every contest whose call field may carry the exchange.
struct NumberInCallCase {
    const char* why;
    ContestChoice contest;
    const char* firstCall;
    const char* firstExchange;
    const char* againCall;
    Int16 againIndex;  // the field Enter is pressed in
};

const NumberInCallCase kNumberInCall[] = {
    {"WPX: both serials after the call", {WPX, true, false, false, false, "EU", false}, "K1ABC12", "", "K1ABC6", 0},
    {"WPX: the first serial in its field", {WPX, true, false, false, false, "EU", false}, "K1ABC", "12", "K1ABC6",
     0},
    {"WPX: Enter in the empty exchange field", {WPX, true, false, false, false, "EU", false}, "K1ABC12", "",
     "K1ABC6", 1},
    {"CQ WW: the zone after the call", {CQWW, true, false, false, false, "EU", false}, "K1ABC5", "", "K1ABC5", 0},
    {"CQ WW: a two-digit zone, first in its field", {CQWW, true, false, false, false, "EU", false}, "JA1ABC", "25",
     "JA1ABC25", 0},
};

class NumberInCall : public CommitFixture, public ::testing::WithParamInterface<NumberInCallCase> {};

TEST_P(NumberInCall, TheStationAgainIsADupeOfNoPoints) {
    const NumberInCallCase& c = GetParam();
    NewLog(c.contest, 3);
    ProgramState& st = St();
    ASSERT_TRUE(Enter(c.firstCall, c.firstExchange));
    const LogEntry60 first = FileRecord(1);
    const Int32 points = st.score.QSOPoints;
    const Int16 mults = st.score.TotalMults;
    ASSERT_GT(points, 0);

    // The check made when the exchange field took the focus, on the call field's text, found nothing.
    st.calls.CurCall = c.againCall;
    st.calls.DupeFound = false;
    ASSERT_TRUE(Enter(c.againCall, "", c.againIndex));
    const LogEntry60 again = FileRecord(2);
    EXPECT_EQ(again.Call, first.Call);
    EXPECT_TRUE(st.calls.DupeFound);
    EXPECT_EQ(again.Points.Str(), "0");
    EXPECT_EQ(st.score.QSOPoints, points);
    EXPECT_EQ(st.score.TotalMults, mults);
}

INSTANTIATE_TEST_SUITE_P(SplitCalls, NumberInCall, ::testing::ValuesIn(kNumberInCall),
                         [](const auto& info) { return "Case" + std::to_string(info.index + 1); });

}  // namespace zob::test
