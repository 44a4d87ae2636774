// The partial-check search: the log, the InstaMatch list and master.scp, their limits, the order and
// colour of each label, the selection of master.scp calls, and when the window is left alone.
#include <gtest/gtest.h>

#include "logfile/CallCodeSum.h"
#include "refdata/InstaMatch.h"
#include "refdata/SCPList.h"
#include "views/PartialCheck.h"

namespace zob {
namespace {

// Each test starts with an empty log, current band 3, the search switched on and the selection at
// ALL. `st` is built by its own initialiser before the constructor body runs, so the body may
// dereference it.
class PartialCheck : public ::testing::Test {
  protected:
    PartialCheck() {
        st->log.QSONr = 1;
        st->radio.CurBand = 3;
        st->settings.SCPEnabled = true;
        st->settings.SCPSelection = "ALL";
    }
    // QSOs fill from index 1 and QSONr stays one past the last. The call goes into both Log60 and
    // CallText, so the two agree at each index.
    void Log(const std::string& call, Int16 bandMode) {
        int n = st->log.QSONr++;
        st->log.NewFormat = true;
        st->log.Log60[n].Call = call;
        st->log.Log60[n].BandModeIndex = bandMode;
        st->calls.CallText[n] = call;
    }
    // Also turns the list on, so a test that wants it off must clear the flag after its last use
    // of this helper.
    void Insta(const std::string& call) {
        st->ref.InstaMatchUseFormerLogs = true;
        Int16 at = 0;
        FindOrInsertInstaMatchCall(st->ref, call, 0, at, "");
    }
    // Only blanks at the end are dropped. Blanks ahead of a caption stay, so an index in the
    // result is still the label's index.
    std::vector<std::string> Captions(bool scp) const {
        std::vector<std::string> out;
        if (scp)
            for (auto& l : m.lblSCP) out.push_back(l.caption);
        else
            for (auto& l : m.Match) out.push_back(l.caption);
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    void Search(const std::string& fragment) { ShowPartialMatches(*st, m, fragment); }

    std::unique_ptr<ProgramState> st = MakeProgramState();
    PartialCheckModel m;
};

TEST_F(PartialCheck, LogMatchesSortedAndColouredByBandMode) {
    Log("W1XYZ", 3);
    Log("K1ABC", 4);
    Log("DL1XYZ", 5);
    Log("K1ABC", 3);
    // The fixture's current band is 3: the QSO with band-mode 3 comes out red, those with 4 and 5
    // blue.
    Search("1");
    EXPECT_EQ(Captions(false), (std::vector<std::string>{"DL1XYZ", "K1ABC", "K1ABC", "W1XYZ"}));
    EXPECT_EQ(m.Match[0].foreColor, kPartialBlue);
    // The two K1ABC rows keep their band-modes through the sort: one red, one blue.
    EXPECT_NE(m.Match[1].foreColor, m.Match[2].foreColor);
    EXPECT_EQ(m.Match[3].foreColor, kPartialRed);
    EXPECT_EQ(m.Match[3].backColor, kPartialWhite);
    EXPECT_TRUE(m.visible);
    st->contest.ContestType = Sweepstakes;
    Search("1");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m.Match[k].foreColor, kPartialRed);
}

TEST_F(PartialCheck, FifteenLogMatchesLeaveNoRoomForTheList) {
    // K0ZZ to K15ZZ make 16 matches. As text K15ZZ sorts ahead of K1ZZ, so a cut after sorting
    // would keep it and lose K9ZZ; its absence shows that the limit applies in log order.
    for (int i = 0; i < 16; ++i) Log("K" + std::to_string(i) + "ZZ", 3);
    Insta("KZZZ");
    Search("ZZ");
    auto c = Captions(false);
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(std::count(c.begin(), c.end(), "K15ZZ"), 0);  // only the first 15 QSOs are taken
    EXPECT_EQ(std::count(c.begin(), c.end(), "KZZZ"), 0);
}

TEST_F(PartialCheck, FourteenLogMatchesLeaveOnePlaceForTheList) {
    for (int i = 0; i < 14; ++i) Log("K" + std::to_string(i) + "ZZ", 3);
    Insta("AZZ");
    Insta("BZZ");
    Search("ZZ");
    // AZZ sorts ahead of the K calls yet stands last: list calls follow the log results and are
    // not merged into them.
    EXPECT_EQ(m.Match[14].caption, "AZZ");
    EXPECT_EQ(m.Match[14].foreColor, kPartialBlack);
}

TEST_F(PartialCheck, NoMatchShowsNoneInTheMiddle) {
    Insta("W1AW");
    st->ref.InstaMatchUseFormerLogs = false;  // the list is off: its calls do not count
    Search("W1");
    EXPECT_EQ(m.Match[7].caption, kPartialNone);
    EXPECT_EQ(m.Match[7].foreColor, kPartialMagenta);
    // Seven blank labels and the text at index 7.
    EXPECT_EQ(Captions(false).size(), 8u);
}

TEST_F(PartialCheck, MasterSCPBySelectionWithTheLogsCallsInBlue) {
    ParseSCPText(*st, "# comment\nDL1ABC\nK1ABC\nK1ABCD\nKH6AB\nVE3ABC\nZL1ABC\n");
    Log("K1ABC", 4);
    Search("ABC");
    EXPECT_EQ(Captions(true), (std::vector<std::string>{"DL1ABC", "K1ABC", "K1ABCD", "VE3ABC", "ZL1ABC"}));
    EXPECT_EQ(m.lblSCP[1].foreColor, kPartialBlue);   // equals a log result
    EXPECT_EQ(m.lblSCP[2].foreColor, kPartialBlack);  // only resembles one
    EXPECT_EQ(m.lblSCP[4].caption, "ZL1ABC");         // the last call is found like any other
    st->settings.SCPSelection = "US";
    Search("AB");
    // US takes in VE3ABC too, and KH6AB passes both US and DX, so the two selections overlap.
    EXPECT_EQ(Captions(true), (std::vector<std::string>{"K1ABC", "K1ABCD", "KH6AB", "VE3ABC"}));
    st->settings.SCPSelection = "DX";
    Search("AB");
    EXPECT_EQ(Captions(true), (std::vector<std::string>{"DL1ABC", "KH6AB", "ZL1ABC"}));
}

TEST_F(PartialCheck, TwentySCPCallsAtMost) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "DL" + std::to_string(10 + i) + "X\n";
    ParseSCPText(*st, text);
    Search("DL");
    EXPECT_EQ(Captions(true).size(), 20u);
    EXPECT_EQ(m.lblSCP[19].caption, "DL29X");
}

TEST_F(PartialCheck, EmptyFragmentBlanksAndAHiddenSwitchedOffWindowIsLeftAlone) {
    Log("K1ABC", 3);
    Search("K1");
    m.visible = false;
    Search("");
    EXPECT_TRUE(Captions(false).empty());
    EXPECT_FALSE(m.visible);  // not shown again

    Search("K1");
    m.visible = false;
    st->settings.SCPEnabled = false;
    Search("K");
    EXPECT_EQ(m.Match[0].caption, "K1ABC");  // unchanged
    EXPECT_FALSE(m.visible);
    // The setting is still off; visibility alone lets the search run, and the old K1ABC result
    // gives way to the no-match text.
    m.visible = true;  // shown from the View menu: it searches again
    Search("Q");
    EXPECT_EQ(m.Match[7].caption, kPartialNone);
}

TEST_F(PartialCheck, AClickTakesTheCallOfANonBlankLabel) {
    PartialLabel l;
    // Trimming comes before the blank test, so a caption of spaces gives an empty string.
    l.caption = " K1ABC ";
    EXPECT_EQ(PartialLabelClick(l), "K1ABC");
    l.caption = "  ";
    EXPECT_EQ(PartialLabelClick(l), "");
}

}  // namespace
}  // namespace zob
