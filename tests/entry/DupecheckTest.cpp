/*
 * Fills a log through the fixture, runs Dupecheck on a call as the entry box would, and reads the
 * outcome from three places: the flags and indexes in st->calls and st->entry, the previous-QSO
 * boxes in the view, and the messages the prompt recorded. The contest, the logged QSOs and
 * CurBand have to be set before a check, since the verdict depends on them. State lasts through a
 * test, so a second check starts with what the first one left.
 */
#include "entry/Dupecheck.h"

#include "EntryFixture.h"

namespace zob::test {

class DupecheckTest : public EntryFixture {
  protected:
    // Checks a call as the entry box does: through CurCall.
    void Check(const std::string& call) {
        // CurCall itself is handed over, not the argument, because the check may rewrite the call
        // it is given.
        st->calls.CurCall = call;
        Dupecheck(ctx, st->calls.CurCall);
    }
    // Looks a box up by its number, not its position, since some contests start at a later box.
    // The display must have been shown; a box that is absent throws and so fails the test.
    const PrevQSOBox& Box(int index) {
        for (const auto& b : view.prevQSODisplay->boxes)
            if (b.index == index) return b;
        throw std::out_of_range("no box " + std::to_string(index));
    }
};

TEST_F(DupecheckTest, AnEmptyLogFindsNothingAndShowsNothing) {
    Contest(ARRLDX);
    // A marker value: an index of 42 afterwards proves that a check without a dupe leaves
    // DupeIndex alone.
    st->calls.DupeIndex = 42;
    Check("Q1ABC");
    EXPECT_FALSE(st->calls.DupeFound);
    EXPECT_FALSE(st->calls.PrevWkdFound);
    EXPECT_FALSE(st->entry.WorkedThisBandMode);
    EXPECT_FALSE(st->entry.OtherFormFound);
    EXPECT_EQ(st->entry.PrevQSOIndex, 0);
    EXPECT_EQ(st->calls.DupeIndex, 42);
    EXPECT_EQ(view.prevQSOHides, 1);
    EXPECT_FALSE(view.prevQSODisplay.has_value());
    EXPECT_TRUE(view.callMatchLinesShown) << "the call-match lines keep their captions";
}

TEST_F(DupecheckTest, DotsAndQuestionMarksLeaveTheCallerCallToo) {
    Contest(ARRLDX);
    st->radio.CurBand = 3;
    Log("Q1ABC", 3);
    // The dot and the question mark are dropped wherever they stand, and the cleaned call is
    // written back to CurCall before it is matched.
    Check("Q1AB?C.");
    EXPECT_EQ(st->calls.CurCall, "Q1ABC");
    EXPECT_TRUE(st->calls.DupeFound);
}

TEST_F(DupecheckTest, SameBandModeIsADupeOtherBandsShowTheirNumbers) {
    Contest(ARRLDX);
    Log("Q1ZZZ", 3);
    // The two indexes part here: DupeIndex must name this QSO, the one on the band-mode in use,
    // while PrevQSOIndex names the latest QSO with the station on any band-mode.
    const int on20 = Log("Q1ABC", 3, 11);     // 20 m CW
    Log("Q1ABC", 4, 12);                      // 40 m CW
    const int latest = Log("Q1ABC", 11, 13);  // 20 m phone: a band-mode of its own

    st->radio.CurBand = 3;
    Check("Q1ABC");
    EXPECT_TRUE(st->calls.DupeFound);
    EXPECT_TRUE(st->entry.WorkedThisBandMode);
    EXPECT_EQ(st->calls.DupeIndex, on20);
    EXPECT_EQ(st->entry.PrevQSOIndex, latest);

    st->calls.DupeIndex = 42;
    st->radio.CurBand = 2;  // 15 m CW
    st->radio.Radio1Band = 2;
    // Radio 2 is on 40 m phone, yet it colours the 40 m box of the CW display: the colour goes by
    // band, blue for radio 1 and red for radio 2. The numbers go by mode, so phone QSO 13 on 20 m
    // stays out of the box that shows 11.
    st->radio.Radio2Band = 12;  // 40 m phone
    Check("Q1ABC");
    EXPECT_FALSE(st->calls.DupeFound);
    EXPECT_TRUE(st->calls.PrevWkdFound);
    EXPECT_FALSE(st->entry.WorkedThisBandMode);
    EXPECT_EQ(st->calls.DupeIndex, 42) << "kept when nothing qualifies";
    EXPECT_FALSE(view.callMatchLinesShown);
    ASSERT_TRUE(view.prevQSODisplay.has_value());
    EXPECT_EQ(view.prevQSODisplay->modeCaption, " CW:");
    EXPECT_EQ(view.prevQSODisplay->modeColour, kConsoleBlack);
    const PrevQSOBox expected[] = {
        {1, 720, "10m\n  --", kConsoleBlack},  {2, 1320, "15m\n  --", kConsoleLightBlue},
        {3, 1920, "20m\n 11", kConsoleBlack},  {4, 2520, "40m\n 12", kConsoleLightRed},
        {5, 3120, "80m\n  --", kConsoleBlack}, {6, 3720, "160\n  --", kConsoleBlack},
    };
    ASSERT_EQ(view.prevQSODisplay->boxes.size(), 6u);
    for (const auto& b : expected) EXPECT_EQ(Box(b.index), b) << b.index;
}

TEST_F(DupecheckTest, PhoneLogShowsPhoneNumbers) {
    Contest(CQWW);
    st->contest.ModeAllowed[2] = false;
    Log("Q1ABC", 3, 5);   // CW
    Log("Q1ABC", 11, 6);  // 20 m phone
    // Phone band-modes 9 to 16 lie 8 above their CW partners, so the QSO on 11 belongs to box 3.
    // Its number 6 is shown there, and the CW number 5 is not.
    st->radio.CurBand = 9;
    Check("Q1ABC");
    EXPECT_FALSE(st->calls.DupeFound);
    EXPECT_EQ(view.prevQSODisplay->modeCaption, "SSB:");
    EXPECT_EQ(Box(3).caption, "20m\n 6");
}

TEST_F(DupecheckTest, SweepstakesIsOncePerContest) {
    Contest(Sweepstakes);
    Log("Q1ABC", 4);
    const int latest = Log("Q1ABC", 3);
    Log("Q1ABD", 5);
    // The station was worked on 4 and 3 but not on 5, so this is a dupe by the contest's rule
    // alone and WorkedThisBandMode stays false. The QSO on 5 is another station's.
    st->radio.CurBand = 5;
    st->calls.DupeIndex = 42;
    Check("Q1ABC");
    EXPECT_TRUE(st->calls.DupeFound);
    EXPECT_FALSE(st->entry.WorkedThisBandMode);
    EXPECT_EQ(st->calls.DupeIndex, latest) << "the latest QSO on any band";
    EXPECT_EQ(view.prevQSODisplay->modeCaption, " CW:");
    EXPECT_TRUE(view.prevQSODisplay->boxes.empty());
}

TEST_F(DupecheckTest, APortableCallMatchesItsHomeCall) {
    Contest(ARRLDX);
    Log("Q1ABC", 3);

    st->radio.CurBand = 3;
    Check("Q1ABC/3");
    EXPECT_TRUE(st->calls.DupeFound);
    EXPECT_TRUE(st->entry.OtherFormFound);
    EXPECT_TRUE(prompt.shown.empty()) << "a dupe asks nothing";

    st->radio.CurBand = 4;
    // The answer is queued before the check, because the message is shown and answered inside it.
    // Band-mode 4 is new for this station, so it is no dupe and the message about the other form
    // appears.
    prompt.Answer(MsgResult::OK);
    Check("Q1ABC/3");
    EXPECT_FALSE(st->calls.DupeFound);
    EXPECT_TRUE(st->entry.OtherFormFound) << "left set for the entry box's focus handler";
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "This station is also in the log\nas a nonportable:  Q1ABC");
    EXPECT_EQ(prompt.shown[0].title, "Portable Station?");
    EXPECT_EQ(prompt.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(view.focus, EntryField::Exchange);

    // A prefix in front: the longer part is the home call.
    prompt.Answer(MsgResult::OK);
    Check("Q3/Q1ABC");
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text, "This station is also in the log\nas a nonportable:  Q1ABC");
}

TEST_F(DupecheckTest, AHomeCallMatchesItsPortableFormThroughThePortableList) {
    Contest(CQWW);
    Log("Q1ABC/3", 3);
    // Logging a call with a slash also adds it to the portable list. The check of the bare home
    // call finds the QSO by way of that list.
    ASSERT_EQ(st->calls.PortableCallCount, 1);
    st->radio.CurBand = 4;
    prompt.Answer(MsgResult::OK);
    Check("Q1ABC");
    EXPECT_TRUE(st->calls.PrevWkdFound);
    EXPECT_FALSE(st->calls.DupeFound);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "This station is also in the log\nas a portable:  Q1ABC/3");

    // Back on the band-mode of the portable QSO, the home call is a dupe of it, and DupeIndex
    // names the record stored as Q1ABC/3.
    st->radio.CurBand = 3;
    Check("Q1ABC");
    EXPECT_TRUE(st->calls.DupeFound);
    EXPECT_EQ(st->calls.DupeIndex, 1);
}

TEST_F(DupecheckTest, APortableListRowWithoutAnyMatchingQSOAsksNothingAndLeavesNoFlag) {
    Contest(CQWW);
    Log("Q1ABC/3", 3);
    st->log.Log60[1].Call = "Q9XYZ";  // edited afterwards; the portable list still names it
    // The key is changed along with the call, so that the record agrees with itself and only the
    // portable list is out of date.
    st->calls.CallSum[1] = CallCodeSum("Q9XYZ");
    Check("Q1ABC");
    EXPECT_FALSE(st->calls.PrevWkdFound);
    EXPECT_FALSE(st->entry.OtherFormFound) << "the focus handler must not skip the next check";
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DupecheckTest, EqualKeysAreToldApartByTheCall) {
    Contest(ARRLDX);
    Log("AB", 3);
    // The key does not depend on the order of the letters, so AB and BA share one. A match on the
    // key must therefore be confirmed by comparing the calls.
    ASSERT_EQ(st->calls.CallSum[1], CallCodeSum("BA"));
    st->radio.CurBand = 3;
    Check("BA");
    EXPECT_FALSE(st->calls.PrevWkdFound);
    EXPECT_FALSE(st->calls.DupeFound);
}

TEST_F(DupecheckTest, QSOPartiesShowBothModesOnEightBands) {
    Contest(ZOB);
    Log("Q1ABC", 3, 5);   // 20 m CW
    Log("Q1ABC", 16, 6);  // 2 m phone
    st->radio.CurBand = 4;
    // Band-mode 16 is 2 m phone, so radio 1 colours box 8. Each caption has a CW line and then a
    // phone line, and the box stands at 720 + 7 x 600 = 4920.
    st->radio.Radio1Band = 16;
    Check("Q1ABC");
    ASSERT_TRUE(view.prevQSODisplay.has_value());
    EXPECT_EQ(view.prevQSODisplay->modeCaption, " CW:\nSSB:");
    ASSERT_EQ(view.prevQSODisplay->boxes.size(), 8u);
    EXPECT_EQ(Box(3).caption, "20m\n 5\n  --");
    EXPECT_EQ(Box(8), (PrevQSOBox{8, 4920, "2m \n  --\n 6", kConsoleLightBlue}));
}

TEST_F(DupecheckTest, BoxesPerContest) {
    const struct {
        Int16 contest;
        std::vector<int> boxes;
        int firstLeft;
    } cases[] = {
        {NEQP, {1, 2, 3, 4, 5, 6}, 720},
        {ARRL10, {1}, 720},
        {Sprint, {3, 4, 5}, 720},
        {WPX, {1, 2, 3, 4, 5, 6}, 720},
        {AllAsian, {1, 2, 3, 4, 5, 6}, 720},
        {NAQP, {1, 2, 3, 4, 5, 6}, 720},
        {CWOpen, {1, 2, 3, 4, 5, 6}, 720},
        {PAQP, {1, 2, 3, 4, 5, 6, 7, 8}, 720},
    };
    // One QSO serves every contest, as changing the contest keeps the log. Checked from band-mode
    // 4, it is found each time, and only the choice of boxes differs.
    Log("Q1ABC", 3);
    st->radio.CurBand = 4;
    for (const auto& c : cases) {
        Contest(c.contest);
        Check("Q1ABC");
        ASSERT_TRUE(view.prevQSODisplay.has_value()) << c.contest;
        std::vector<int> shown;
        for (const auto& b : view.prevQSODisplay->boxes) shown.push_back(b.index);
        EXPECT_EQ(shown, c.boxes) << c.contest;
        ASSERT_FALSE(view.prevQSODisplay->boxes.empty());
        // Places are counted from the first box shown, not from box 1: in Sprint box 3 stands at
        // 720, where a contest showing all bands has it at 1920.
        EXPECT_EQ(view.prevQSODisplay->boxes.front().left, c.firstLeft) << c.contest;
    }
}

TEST_F(DupecheckTest, GenericLogPacksTheFirstEightWorkedBands) {
    Contest(GenericLog);
    st->radio.Radio1Band = 3;
    // Each number is ten times its band-mode, so a caption tells which QSO it came from. These
    // eight bands fill the display, and the ninth below gets no box.
    for (Int16 bm = 1; bm <= 8; ++bm) Log("Q1ABC", bm, static_cast<Int16>(bm * 10));
    Log("Q1ABC", 21, 90);  // 12 m CW: a ninth band
    Log("Q1ABC", 11, 91);  // 20 m phone
    st->radio.CurBand = 22;
    Check("Q1ABC");
    ASSERT_TRUE(view.prevQSODisplay.has_value());
    EXPECT_EQ(view.prevQSODisplay->modeCaption, " CW:\nSSB:");
    const auto& boxes = view.prevQSODisplay->boxes;
    ASSERT_EQ(boxes.size(), 8u);
    // In this contest an unworked mode leaves its line empty instead of showing dashes, and the
    // boxes carry no colour.
    EXPECT_EQ(boxes[0], (PrevQSOBox{1, 720, "10m\n 10\n", std::nullopt}));
    EXPECT_EQ(boxes[2], (PrevQSOBox{3, 1920, "20m\n 30\n 91", std::nullopt}));
    EXPECT_EQ(boxes[7].caption, "2m \n 80\n");

    // Fewer bands: the WARC bands follow, packed.
    Contest(GenericLog);
    // QSONr is the number the next QSO gets, so 1 starts the log again and the older records no
    // longer count.
    st->log.QSONr = 1;
    Log("Q1ABD", 5, 1);
    Log("Q1ABD", 19, 2);  // 30 m phone
    Check("Q1ABD");
    ASSERT_EQ(view.prevQSODisplay->boxes.size(), 2u);
    // The box number is the place in the packed row, not the band: 30 m comes second, at 720 +
    // 600. Its CW line is empty and 2 is the phone number.
    EXPECT_EQ(view.prevQSODisplay->boxes[1], (PrevQSOBox{2, 1320, "30m\n\n 2", std::nullopt}));
}

TEST_F(DupecheckTest, DamagedBandModesAreMatchedWithoutABox) {
    Contest(ARRLDX);
    // Band-modes 0, 99 and -3 name no band. The station still counts as worked before, with QSO 3
    // the latest, but no box shows a number and band-mode 3 is no dupe.
    Log("Q1ABC", 0);
    Log("Q1ABC", 99);
    Log("Q1ABC", -3);
    st->radio.CurBand = 3;
    Check("Q1ABC");
    EXPECT_TRUE(st->calls.PrevWkdFound);
    EXPECT_FALSE(st->calls.DupeFound);
    EXPECT_EQ(st->entry.PrevQSOIndex, 3);
    EXPECT_EQ(Box(1).caption, "10m\n  --");
}

TEST_F(DupecheckTest, AFullLogIsScannedToItsLastQSO) {
    Contest(ARRLDX);
    // Stops one short of MaxQSOs, so that the call looked for takes the very last record.
    for (int i = 1; i < MaxQSOs; ++i) Log("Q1X" + std::to_string(i), 3);
    const int last = Log("Q1ABC", 3);
    ASSERT_EQ(last, MaxQSOs);
    st->radio.CurBand = 3;
    Check("Q1ABC");
    EXPECT_TRUE(st->calls.DupeFound);
    EXPECT_EQ(st->calls.DupeIndex, MaxQSOs);
    st->log.QSONr = 20000;  // a counter past the table does not read beyond it
    Check("Q1ABC");
    EXPECT_EQ(st->calls.DupeIndex, MaxQSOs);
}

}  // namespace zob::test
