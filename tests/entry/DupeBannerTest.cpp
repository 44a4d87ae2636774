/*
 * Logs QSOs through the entry fixture, points DupeIndex at one of them and compares the text that
 * DupeLabelShow leaves in view.dupeBanner with the whole expected string. The contest, the log
 * record and DupeIndex must be set before the call, because the banner is built from all three.
 */
#include "entry/DupeBanner.h"

#include "EntryFixture.h"
#include "logfile/DateCode.h"

namespace zob::test {

class DupeBannerTest : public EntryFixture {
  protected:
    // Log takes neither date nor time, so both are written into the stored record afterwards. The
    // index returned is the one DupeIndex expects.
    int LogAt(CivilDate date, Int16 time, Int16 myNr, Int16 hisNr) {
        int n = Log("Q1ABC", 3, myNr, hisNr);
        st->log.Log60[n].QSODate = EncodeDateCode(date);
        st->log.Log60[n].QSOTime = time;
        return n;
    }
};

TEST_F(DupeBannerTest, NumbersByContest) {
    // The two numbers differ so that a swap would show. The first six contests print his number
    // and mine, the other seven only mine.
    LogAt({2020, 11, 7}, 2131, 345, 12);
    st->calls.DupeIndex = 1;
    const struct {
        Int16 contest;
        const char* banner;
    } cases[] = {
        {Sweepstakes, "DUPE - 11/07/20  2131Z  His #12    My #345 "},
        {ZOB, "DUPE - 11/07/20  2131Z  His #12    My #345 "},
        {Sprint, "DUPE - 11/07/20  2131Z  His #12    My #345 "},
        {WPX, "DUPE - 11/07/20  2131Z  His #12    My #345 "},
        {PAQP, "DUPE - 11/07/20  2131Z  His #12    My #345 "},
        {CWOpen, "DUPE - 11/07/20  2131Z  His #12    My #345 "},
        {CQWW, "DUPE - 11/07/20  2131Z  My #345 "},
        {ARRLDX, "DUPE - 11/07/20  2131Z  My #345 "},
        {AllAsian, "DUPE - 11/07/20  2131Z  My #345 "},
        {NAQP, "DUPE - 11/07/20  2131Z  My #345 "},
        {ARRL10, "DUPE - 11/07/20  2131Z  My #345 "},
        {NEQP, "DUPE - 11/07/20  2131Z  My #345 "},
        {GenericLog, "DUPE - 11/07/20  2131Z  My #345 "},
    };
    for (const auto& c : cases) {
        Contest(c.contest);
        // Cleared each round, or the text left by the previous contest could pass for this one's.
        view.dupeBanner.reset();
        DupeLabelShow(ctx);
        ASSERT_TRUE(view.dupeBanner.has_value()) << c.contest;
        EXPECT_EQ(*view.dupeBanner, c.banner) << c.contest;
        EXPECT_FALSE(view.headingsShown);
    }
    EXPECT_EQ(st->log.QSO60, st->log.Log60[1]) << "the earlier QSO is copied into the work record";
}

TEST_F(DupeBannerTest, EarlyTimesAndWideNumbers) {
    // Time 5 is padded to 0005Z. Numbers are left-aligned in four columns, so 7 gets three blanks,
    // while 10000 is printed whole and pushes the rest along.
    LogAt({2014, 9, 5}, 5, 7, 10000);
    st->calls.DupeIndex = 1;
    Contest(Sweepstakes);
    DupeLabelShow(ctx);
    EXPECT_EQ(*view.dupeBanner, "DUPE - 09/05/14  0005Z  His #10000  My #7   ");
}

TEST_F(DupeBannerTest, AnIndexThatNamesNoQSOShowsNothing) {
    Contest(CQWW);
    LogAt({2020, 11, 7}, 2131, 1, 1);
    // Only QSO 1 exists: 0 and 2 lie just outside it, the others far below or above.
    for (Int16 index : {Int16(0), Int16(2), Int16(-1), Int16(9001), Int16(32767)}) {
        st->calls.DupeIndex = index;
        EXPECT_NO_THROW(DupeLabelShow(ctx)) << index;
        EXPECT_FALSE(view.dupeBanner.has_value()) << index;
    }
}

TEST_F(DupeBannerTest, ADamagedDateStillShowsTheBanner) {
    Contest(CQWW);
    LogAt({2020, 11, 7}, 2131, 3, 1);
    // With a date code of 0 only the date turns to dashes; time and number are still printed.
    st->log.Log60[1].QSODate = 0;
    st->calls.DupeIndex = 1;
    DupeLabelShow(ctx);
    EXPECT_EQ(*view.dupeBanner, "DUPE - --/--/--  2131Z  My #3   ");
}

}  // namespace zob::test
