/*
 * Checks the text that ShowLastQSOLine builds for the last logged QSO. Each test picks a contest,
 * fills the shared record st->log.QSO60 through Stored, makes the call and compares
 * st->calls.PrevQSOText, blanks included. The received names, precedence and check come from
 * st->entry, not from the record, so the tests that need them set them first.
 */
#include "entry/LastQSOLine.h"

#include "EntryFixture.h"

namespace zob::test {

class LastQSOLineTest : public EntryFixture {
  protected:
    void Stored(Int16 bm, Int16 time, const char* call, Int16 myNr, Int16 hisNr, const char* points) {
        // A reference, so the shared record itself changes; fields not assigned here keep what
        // they held before.
        LogEntry60& q = st->log.QSO60;
        q.BandModeIndex = bm;
        q.QSOTime = time;
        q.Call = call;
        q.MyNr = myNr;
        q.HisNr = hisNr;
        q.Points = points;
    }
};

TEST_F(LastQSOLineTest, FixedColumns) {
    Contest(CQWW);
    Stored(3, 905, "Q1ABC", 12, 599, "3");
    ShowLastQSOLine(ctx, "14", 0);
    const std::string line = "20  CW  0905 Q1ABC        12  599 14 3 1";
    EXPECT_EQ(st->calls.PrevQSOText, line);
    EXPECT_EQ(view.lastQSOLine, "Last: " + line);
    // The call is padded on the right to ten characters, while both numbers are right-aligned in
    // four.
    EXPECT_EQ(line.substr(13, 10), "Q1ABC     ");
    EXPECT_EQ(line.substr(24, 4), "  12");
    EXPECT_EQ(line.substr(29, 4), " 599");
    EXPECT_EQ(line.substr(34, 2), "14");
}

TEST_F(LastQSOLineTest, BandAndModeColumns) {
    Contest(CQWW);
    // Eight characters normally cover band, mode and their blanks. Slot 12's one-character name is
    // not padded, so for band-mode 20 they reach the hour of 1200.
    const struct {
        Int16 bm;
        const char* start;
    } cases[] = {
        {14, "160 SSB "},
        {7, "6m  CW  "},
        {21, "12  CW  "},
        {23, "30  CW  "},
        {17, "12  SSB "},
        {20, "  SSB 12"},  // the table names band slot 12 " "
        // A band-mode that names no band gets a blank band column, not a fault.
        {24, "    SSB "},
        {0, "    SSB "},
    };
    for (const auto& c : cases) {
        Stored(c.bm, 1200, "Q1ABC", 1, 1, "1");
        ShowLastQSOLine(ctx, "5", 0);
        EXPECT_EQ(st->calls.PrevQSOText.substr(0, 8), c.start) << c.bm;
    }
}

TEST_F(LastQSOLineTest, ColumnsByContest) {
    st->entry.RcvSprintName = "BOB";
    st->entry.RcvNAQPName = "JIM";
    st->entry.RcvCWOName = "ANN";
    st->entry.RcvSSPrec = "A";
    st->entry.RcvSSCheck = "72";
    // Row 2 matches the index passed below, so the Sweepstakes line shows EMA.
    st->ref.SSMults(2, 1) = "EMA";
    // Radio 2 ends each expected line.
    st->radio.LogRadio = 2;
    const std::string head = "20  CW  0905 Q1ABC        12 ";
    // The contest decides what follows the own number: PAQP shows 3 points as 1.5 but 2 as 2, NEQP
    // leaves his number 5 blank, and GenericLog leaves the points blank.
    const struct {
        Int16 contest;
        Int16 hisNr;
        const char* exchange;
        const char* points;
        const char* tail;  // after the own number and its blank
    } cases[] = {
        {ARRLDX, 100, "MA", "3", " 100 MA 3 2"},
        {ARRLDX, 0, "MA", "3", "   MA 3 2"},  // two blanks for a missing power
        {ZOB, 5, "CNTA", "3", "   5 CNTA  3 2"},
        {PAQP, 5, "ALG", "3", "   5 ALG   1.5 2"},
        {PAQP, 5, "ALG", "2", "   5 ALG   2 2"},
        {NEQP, 5, "MEAND", "1", "    MEAND 1 2"},
        {CQWW, 599, "14", "3", " 599 14 3 2"},
        {Sprint, 7, "MA", "1", "   7 BOB MA    1 2"},
        {Sweepstakes, 7, "", "2", "   7 A 72 EMA 2 2"},
        {WPX, 7, "7", "1", "   7 7     1 2"},
        {AllAsian, 55, "55", "1", "  55 55    1 2"},
        {NAQP, 0, "MA", "1", " JIM MA    1 2"},
        {ARRL10, 0, "MA", "4", "    MA 4 2"},
        {ARRL10, 17, "", "4", "  17  4 2"},
        {GenericLog, 0, "A NOTE", "1", " A NOTE           2"},
        {CWOpen, 9, "", "1", "   9  ANN  1 2"},
    };
    for (const auto& c : cases) {
        Contest(c.contest);
        Stored(3, 905, "Q1ABC", 12, c.hisNr, c.points);
        ShowLastQSOLine(ctx, c.exchange, 2);
        EXPECT_EQ(st->calls.PrevQSOText, head + c.tail) << c.contest;
    }
}

TEST_F(LastQSOLineTest, ASectionIndexOutsideTheTableShowsNoSection) {
    Contest(Sweepstakes);
    st->entry.RcvSSPrec = "A";
    st->entry.RcvSSCheck = "72";
    Stored(3, 905, "Q1ABC", 12, 7, "2");
    // With no section found, the blanks on both sides of it remain, hence two before the points.
    for (Int16 index : {Int16(0), Int16(84), Int16(-1)}) {
        EXPECT_NO_THROW(ShowLastQSOLine(ctx, "", index));
        EXPECT_EQ(st->calls.PrevQSOText, "20  CW  0905 Q1ABC        12    7 A 72  2 1") << index;
    }
}

}  // namespace zob::test
