// The edit dialog judges a corrected QSO as Enter judges it: the QSOs are logged through the real commit
// into a real log, corrected through the dialog's model, and the log is read again as the silent reload
// after an edit reads it. Expected points and scores are hand counts by the contests' rules.
#include <gtest/gtest.h>

#include "CommitFixture.h"
#include "logfile/LogCopy.h"
#include "mainwindow/EditLog.h"
#include "refdata/SCPList.h"

namespace zob::test {
namespace {

class EditJudge : public CommitFixture {
  protected:
    void Start(const ContestChoice& c, Int16 bandMode) {
        NewLog(c, bandMode);
        Reopen();
        St().radio.CurBand = St().radio.Radio1Band = bandMode;
    }
    void Log(const std::string& call, const std::string& exchange) {
        const int before = St().log.QSONr;
        ASSERT_TRUE(Enter(call, exchange, 1)) << call;
        ASSERT_EQ(St().log.QSONr, before + 1);
    }
    // The dialog on QSO n.
    EditLogModel& Open(int n) {
        St().log.EditLastEntry = false;
        St().win.ViewTopEntry = static_cast<Int16>(n);
        St().win.ViewSelRow = 1;
        m = EditLogModel();
        m.Fill(St(), f.app.profile.DateCodeDecade);
        return m;
    }
    // Types over a box as the operator does (the box's text selected) and leaves it.
    bool TypeOver(const char* box, const std::string& text) {
        m.Box(box)->caption = text;
        return m.LostFocus(box, St(), f.fake.prompt);
    }
    // OK, then the silent reload the Edit menu and the log browser run after an edit.
    void OKAndReload() {
        ASSERT_TRUE(m.OK(f.app)) << (f.fake.prompt.shown.empty() ? "" : f.fake.prompt.shown.back().text);
        Reopen();
    }
    Int32 Score() { return St().score.Score; }
    // QSO 1, JA1XYZ, stored with the multiplier `mult` that Enter gave it: the multiplier box refuses a
    // number typed into it, on leaving the box and at OK straight from it, with its box and nothing
    // stored; the multiplier itself is taken.
    void ExpectTheMultiplierBoxTakesOnly(const std::string& mult) {
        ASSERT_EQ(FileRecord(1).Mult.Trimmed(), mult);
        Open(1);
        const std::string refusal = "Not a legal multiplier.  The multiplier of JA1XYZ is " + mult + ", as Enter logs it.";
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(TypeOver("Text8", "24"));
        ASSERT_FALSE(f.fake.prompt.shown.empty());
        EXPECT_EQ(f.fake.prompt.shown.back().text, refusal);
        EXPECT_EQ(f.fake.prompt.shown.back().title, "Illegal Multiplier");
        EXPECT_EQ(m.Focus, "Text8");
        const std::size_t boxes = f.fake.prompt.shown.size();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(m.OK(f.app));
        ASSERT_EQ(f.fake.prompt.shown.size(), boxes + 1);
        EXPECT_EQ(f.fake.prompt.shown.back().text, refusal);
        EXPECT_EQ(FileRecord(1).Mult.Trimmed(), mult);
        EXPECT_EQ(LoggedQSO(St(), 1).Mult.Trimmed(), mult);
        EXPECT_TRUE(TypeOver("Text8", mult));
        OKAndReload();
        EXPECT_EQ(FileRecord(1).Mult.Trimmed(), mult);
    }
    std::string Points(int n) { return FileRecord(n).Points.Str(); }

    EditLogModel m;
};

// From the USA: DL and JA 3 points, VE 2; a country and a zone per band.
TEST_F(EditJudge, CQWWCallTypedIntoADupeAndBackScoresByTheRulesAndJudgesTheOthersAgain) {
    Start({CQWW, true, false, true, false, "NA"}, 3);
    Log("DL1XYZ", "14");
    Log("JA1AAA", "25");
    Log("DL1XYZ", "14");  // a dupe: 0 points
    Log("VE3ABC", "4");
    ASSERT_EQ(Score(), 8 * 6);

    // QSO 1 becomes OH2ABC of zone 15: the later DL1XYZ is no dupe any more and scores its 3 points.
    Open(1);
    ASSERT_TRUE(TypeOver("Text5", "OH2ABC"));
    ASSERT_TRUE(TypeOver("Text7", "15"));
    EXPECT_EQ(m.Text9.caption, "3");
    EXPECT_EQ(m.Text8.caption, "OH") << "the country of the new call";
    OKAndReload();
    EXPECT_EQ(FileRecord(1).Mult.Trimmed(), "OH");
    EXPECT_EQ(Points(3), "3");
    EXPECT_EQ(FileRecord(3).Mult.Trimmed(), "DL");
    EXPECT_EQ(Score(), (3 + 3 + 3 + 2) * (4 + 4));

    // JA1AAA typed over as DL1XYZ: QSO 2 is the first DL1XYZ now, and QSO 3 a dupe again.
    Open(2);
    ASSERT_TRUE(TypeOver("Text5", "DL1XYZ"));
    EXPECT_EQ(m.Text9.caption, "3");
    EXPECT_EQ(m.Text8.caption, "DL");
    OKAndReload();
    EXPECT_EQ(Points(3), "0");
    EXPECT_EQ(Score(), (3 + 3 + 0 + 2) * (3 + 3)) << "OH, DL, VE and zones 15, 25, 4";

    // QSO 4 typed over as the DL station: a dupe before OK, the operator may still overwrite the box.
    Open(4);
    ASSERT_TRUE(TypeOver("Text5", "DL1XYZ"));
    EXPECT_EQ(m.Text9.caption, "0");
    EXPECT_EQ(m.Text8.caption, "DL");
    // Back to its own call, the points are judged again.
    ASSERT_TRUE(TypeOver("Text5", "VE3ABC"));
    EXPECT_EQ(m.Text9.caption, "2");
    OKAndReload();
    EXPECT_EQ(Score(), (3 + 3 + 0 + 2) * (3 + 3));
}

// CQ WW from Europe: DL1ABC of zone 14 typed over as JA1ABC is JA, 3 points, its zone 14 kept, and DL is
// no longer counted: before, DL and OH of Europe at 1 point, zones 14 and 15 (2 x 4); after, JA and OH,
// the same zones (4 x 4).
TEST_F(EditJudge, CQWWEditedCallTakesItsOwnCountryAndPointsAndKeepsItsZone) {
    Start({CQWW, true, false, false, false, "EU", false}, 3);
    Log("DL1ABC", "14");
    Log("OH2ABC", "15");
    ASSERT_EQ(Score(), 2 * 4);
    Open(1);
    ASSERT_TRUE(TypeOver("Text5", "JA1ABC"));
    OKAndReload();
    const LogEntry60 q = FileRecord(1);
    EXPECT_EQ(q.Mult.Trimmed(), "JA");
    EXPECT_EQ(q.HisNr, 14);
    EXPECT_EQ(q.Points.Str(), "3");
    EXPECT_EQ(St().score.TotalMults, 4);
    EXPECT_EQ(Score(), 4 * 4);
}

// OK pressed straight from the call box judges what was not judged on leaving a box.
TEST_F(EditJudge, OKStraightFromTheCallBoxJudgesTheQSO) {
    Start({Sweepstakes, true}, 3);
    const std::string sec = St().ref.SSMults(1, 1);
    Log("K1ABC", "1 A 72 " + sec);
    Log("K3LR", "2 A 72 " + sec);
    ASSERT_EQ(St().score.QSOPoints, 4);
    Open(2);
    m.Text5.caption = "K1ABC";
    OKAndReload();
    EXPECT_EQ(Points(2), "0") << "K1ABC worked before: a dupe";
    EXPECT_EQ(St().score.QSOPoints, 2);
    EXPECT_EQ(St().score.TotalMults, 1);
}

// A mode changed scores the other mode's points: PA 1.5 on CW, 1 on phone (tenths in the tallies).
TEST_F(EditJudge, PAQSOChangedFromCWToSSBScoresPhonePoints) {
    Start({PAQP, true}, 3);
    const std::string county = St().ref.PAQPMults(1, 1);
    Log("K3ABC", "5 " + county);
    Log("W3XYZ", "7 " + county);
    ASSERT_EQ(St().score.QSOPoints, 30);
    Open(2);
    m.ModeIndex = 1;
    ASSERT_TRUE(m.Judge(St(), f.fake.prompt));
    EXPECT_EQ(m.Text9.caption, "1");
    OKAndReload();
    EXPECT_EQ(FileRecord(2).BandModeIndex, 11);
    EXPECT_EQ(Points(2), "1");
    EXPECT_EQ(St().score.QSOPoints, 25);
}

// The dialog refuses what the entry refuses, with the entry's message, and writes nothing.
TEST_F(EditJudge, TheEntrysRefusalsHoldInTheDialog) {
    Start({CQWW, true, false, true, false, "NA"}, 3);
    Log("DL1XYZ", "14");
    const std::string before = ReadFileBytes(LogPath());
    Open(1);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(TypeOver("Text7", "99"));
    ASSERT_FALSE(f.fake.prompt.shown.empty());
    EXPECT_EQ(f.fake.prompt.shown.back().title, "Invalid Zone");
    EXPECT_EQ(m.Focus, "Text7");
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(m.OK(f.app));
    m.Text7.caption = "14";
    m.Text4.caption = "1275";
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(m.OK(f.app)) << "minutes above 59";
    EXPECT_EQ(f.fake.prompt.shown.back().title, "Time Format Error!");
    m.Text4.caption = "1259";
    m.Text5.caption = "DL1ABC D";
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(m.OK(f.app));
    EXPECT_EQ(f.fake.prompt.shown.back().text, "A callsign cannot contain a blank.  Correct the call field.");
    EXPECT_EQ(m.Focus, "Text5");
    // What the entry refuses as no call, the dialog refuses too.
    for (const char* notACall : {"/DL1ABC", "4000", "ABCD", "DL1ABC/414"}) {
        m.Text5.caption = notACall;
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(m.OK(f.app)) << notACall;
        EXPECT_EQ(f.fake.prompt.shown.back().title, "Invalid Callsign") << notACall;
    }
    EXPECT_EQ(ReadFileBytes(LogPath()), before);
    // A voided entry stays one.
    m.Text5.caption = "void";
    EXPECT_TRUE(m.OK(f.app));
}

// All Asian: the number box holds the age, 00 to 99, taken on leaving the box as OK takes it.
TEST_F(EditJudge, AllAsianAgeZeroZeroIsTakenOnLeavingAndAtOK) {
    Start({AllAsian, true}, 3);
    Log("JA1ABC", "35");
    Open(1);
    f.fake.prompt.shown.clear();
    EXPECT_TRUE(TypeOver("Text7", "00"));
    EXPECT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown.back().text;
    OKAndReload();
    EXPECT_EQ(FileRecord(1).HisNr, 0);
    Open(1);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(TypeOver("Text7", "100"));
    ASSERT_FALSE(f.fake.prompt.shown.empty());
    EXPECT_EQ(f.fake.prompt.shown.back().title, "Must Enter Received Age");
    EXPECT_EQ(m.Focus, "Text7");
}

// A refusal names the box at fault once: moving to another box and back, or changing another box, does
// not bring it back while that box holds the same text; a changed text is judged again, and OK always
// says why it refuses.
TEST_F(EditJudge, ARefusalComesBackOnlyWhenItsBoxChangedOrAtOK) {
    Start({PAQP, true}, 3);
    Log("K3ABC", "5 ALL");
    Open(1);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(TypeOver("Text8", "ZZZZ"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, "Multiplier is Invalid.");
    EXPECT_EQ(m.Focus, "Text8");
    EXPECT_TRUE(m.LostFocus("Text8", St(), f.fake.prompt)) << "the county box left unchanged";
    EXPECT_TRUE(TypeOver("Text7", "6")) << "another box changed";
    EXPECT_TRUE(m.LostFocus("Text5", St(), f.fake.prompt));
    EXPECT_EQ(f.fake.prompt.shown.size(), 1u);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(TypeOver("Text8", "ZZZY"));
    EXPECT_EQ(f.fake.prompt.shown.size(), 2u) << "a new text in the box at fault";
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(m.OK(f.app));
    ASSERT_EQ(f.fake.prompt.shown.size(), 3u) << "OK refuses aloud";
    EXPECT_EQ(f.fake.prompt.shown[2].text, "Multiplier is Invalid.");
    EXPECT_EQ(m.Focus, "Text8");
    m.Text8.caption = "ARM";
    OKAndReload();
    EXPECT_EQ(FileRecord(1).Mult.Trimmed(), "3") << "Armstrong, the table's third county";
    EXPECT_EQ(FileRecord(1).HisNr, 6);
}

// Sweepstakes: a section the table lacks is refused by the section box's own check alone, once, whether
// the box is left or OK is pressed from it.
TEST_F(EditJudge, SweepstakesSectionRefusedWithOneBox) {
    Start({Sweepstakes, true}, 3);
    Log("K1ABC", "1 A 72 CT");
    Open(1);
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(TypeOver("Text12", "XX"));
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(m.OK(f.app));
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    for (const auto& shown : f.fake.prompt.shown) {
        EXPECT_EQ(shown.title, "Illegal Multiplier");
        EXPECT_EQ(shown.text, "Not a legal multiplier.  Mults must match one of those displayed in Multiplier window.");
    }
    EXPECT_EQ(m.Focus, "Text12");
}

// Sweepstakes: the section box takes every spelling Enter takes and stores the short form Enter stores
// for it: NT is the territories' TR, GTA the Golden Horseshoe's GH, NF Newfoundland's NL (never
// Northern Florida's NF), with no box on leaving it or at OK.
TEST_F(EditJudge, SweepstakesSectionBoxTakesEverySpellingEnterTakes) {
    Start({Sweepstakes, true}, 3);
    Log("K1ABC", "1 A 72 CT");
    const struct {
        const char* call;
        const char* section;
        const char* stored;
    } rows[] = {{"VE8ABC", "NT", "A11TR"}, {"VE3ABC", "GTA", "A11GH"}, {"VO1ABC", "NF", "A11NL"}};
    int n = 1;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.section);
        Log(r.call, std::string("1 A 11 ") + r.section);
        EXPECT_EQ(FileRecord(++n).Mult.Str(), r.stored) << "Enter";
        Open(1);
        m.Text11.caption = "11";
        EXPECT_TRUE(TypeOver("Text12", r.section));
        OKAndReload();
        EXPECT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown.front().text;
        EXPECT_EQ(FileRecord(1).Mult.Str(), r.stored) << "the edit dialog";
    }
}

// A call of a rare form is asked about at OK, with No as the default: No keeps the dialog on the call box
// and writes nothing, Yes stores it with its prefix's country. A call the check-partial list holds is
// stored with no question.
TEST_F(EditJudge, ARareCallIsAskedAboutAtOKAndAKnownOneIsNot) {
    Start({CQWW, true, false, true, false, "NA"}, 3);
    ParseSCPText(St(), "DL17UBOOT\n");
    Log("DL1XYZ", "14");
    Log("JA1AAA", "25");

    Open(1);
    f.fake.prompt.shown.clear();
    ASSERT_TRUE(TypeOver("Text5", "DL17UBOOT"));
    OKAndReload();
    EXPECT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown.back().text;
    EXPECT_EQ(FileRecord(1).Call.RTrimmed(), "DL17UBOOT");

    Open(2);
    ASSERT_TRUE(TypeOver("Text5", "OH100ABCDE"));
    EXPECT_EQ(m.Text8.caption, "OH") << "judged on leaving the box, as a call";
    const std::string before = ReadFileBytes(LogPath());
    f.fake.prompt.Answer(MsgResult::No);
    EXPECT_FALSE(m.OK(f.app));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, "OH100ABCDE is not the usual form of a callsign.  Log it as it stands?");
    EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.fake.prompt.shown[0].defaultButton, MsgResult::No);
    EXPECT_EQ(m.Focus, "Text5");
    EXPECT_EQ(ReadFileBytes(LogPath()), before);

    f.fake.prompt.Answer(MsgResult::Yes);
    OKAndReload();
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(FileRecord(2).Call.RTrimmed(), "OH100ABCDE");
    EXPECT_EQ(FileRecord(2).Mult.Trimmed(), "OH");
    EXPECT_EQ(Score(), (3 + 3) * (2 + 2)) << "DL and OH, zones 14 and 25";

    // The log holds it now: another QSO typed over as the same call is stored with no question.
    Open(1);
    f.fake.prompt.shown.clear();
    ASSERT_TRUE(TypeOver("Text5", "OH100ABCDE"));
    OKAndReload();
    EXPECT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown.back().text;
    EXPECT_EQ(FileRecord(1).Call.RTrimmed(), "OH100ABCDE");
}

// ARRL DX from the W/VE side: "KW" is the 1000 W the entry takes it for; a country the table lacks is
// refused.
TEST_F(EditJudge, ARRLDXPowerKWIsTakenAsTheEntryTakesIt) {
    Start({ARRLDX, true, false, true, false, "NA", true}, 3);
    Log("DL1XYZ", "100");
    Open(1);
    ASSERT_TRUE(TypeOver("Text7", "KW"));
    EXPECT_EQ(m.Text7.caption, "1000");
    m.Text8.caption = "ZZ";
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(m.OK(f.app));
    ASSERT_FALSE(f.fake.prompt.shown.empty());
    EXPECT_EQ(f.fake.prompt.shown.back().title, "Illegal Multiplier");
    m.Text8.caption = "DL";
    OKAndReload();
    EXPECT_EQ(FileRecord(1).HisNr, 1000);
}

// The call and the names are shown without the record's padding, and stored as shown.
TEST_F(EditJudge, BoxesHoldTheTrimmedTextAndOKStoresIt) {
    Start({CQWW, true, false, true, false, "NA"}, 3);
    Log("DL1ABC", "14");
    Open(1);
    EXPECT_EQ(m.Text5.caption, "DL1ABC");
    m.Text5.caption += "D";
    OKAndReload();
    EXPECT_EQ(FileRecord(1).Call.Str(), "DL1ABCD   ");
    Open(1);
    EXPECT_EQ(m.Text5.caption, "DL1ABCD");
}

// A middle QSO edited to a later time leaves a gap back in time to the next one: it counts no operating
// time, on the band as in the total. QSOs at 14:05, 14:08 and 14:11; the second moved to 23:00 leaves
// gaps of 535 minutes (off time) and -529.
TEST_F(EditJudge, AQSOEditedToALaterTimeLeavesNoNegativeOperatingTime) {
    Start({CQWW, true, false, true, false, "NA"}, 3);
    Log("DL1XYZ", "14");
    f.fake.clock.now.minute = 8;
    Log("JA1AAA", "25");
    f.fake.clock.now.minute = 11;
    Log("VE3ABC", "4");
    Open(2);
    m.Text4.caption = "2300";
    OKAndReload();
    EXPECT_EQ(St().score.OnTimeMinutes, 0);
    EXPECT_EQ(St().score.OnTimeByBandMode[3], 0);
}

// A one-band contest offers only its band.
TEST_F(EditJudge, ARRL10OffersOnlyTenMetres) {
    Start({ARRL10, true}, 1);
    Log("DL1XYZ", "5");
    Open(1);
    EXPECT_EQ(m.BandItems, std::vector<std::string>{"10"});
    EXPECT_EQ(m.BandIndex, 0);
}

// A station outside W/VE logged without a serial (as a log holds it where its state was taken: its
// country in the state's place, serial 0; Enter refuses that now): the dialog shows that country and takes
// it as the log stores it, and a new call gives the new call's country.
TEST_F(EditJudge, ARRL10DXStationLoggedWithAStateIsEditedAsLogged) {
    Start({ARRL10, true}, 1);
    Log("DL1XYZ", "14");
    LogEntry60 withoutSerial = FileRecord(1);
    withoutSerial.HisNr = 0;
    ASSERT_TRUE(RewriteQso(LogPath(), RecordForm::Full60, 1, withoutSerial).ok);
    Reopen();
    Log("W1AW", "CT");
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("W1XYZ", "DL", 1)) << "a station in W/VE sends its state";
    EXPECT_EQ(St().log.QSONr, 3);
    ASSERT_EQ(FileRecord(1).Mult.Trimmed(), "DL");
    const Int32 score = Score();
    Open(1);
    EXPECT_EQ(m.Text8.caption, "DL");
    OKAndReload();
    EXPECT_EQ(FileRecord(1).Mult.Trimmed(), "DL");
    EXPECT_EQ(Score(), score);

    Open(1);
    ASSERT_TRUE(TypeOver("Text5", "OH2ABC"));
    OKAndReload();
    EXPECT_EQ(FileRecord(1).Call.RTrimmed(), "OH2ABC");
    EXPECT_EQ(FileRecord(1).Mult.Trimmed(), "OH");
    EXPECT_EQ(Score(), score);
}

// The generic log: 2 points a CW QSO, 1 a phone QSO, a call once per band-mode. An edit into a dupe (the
// call typed over, or the band changed onto one the station was worked on) scores 0, and out of it again
// its points.
TEST_F(EditJudge, GenericLogCallOrBandChangedIntoADupeScoresNothing) {
    Start({GenericLog, true}, 3);
    Log("W1AW", "599 1");
    Log("K1ABC", "599 2");
    ASSERT_EQ(St().score.QSOPoints, 4);

    Open(2);
    ASSERT_TRUE(TypeOver("Text5", "W1AW"));
    OKAndReload();
    EXPECT_EQ(Points(2), "0");
    EXPECT_EQ(St().score.QSOPoints, 2);

    Open(2);
    ASSERT_TRUE(TypeOver("Text5", "K1ABC"));
    OKAndReload();
    EXPECT_EQ(Points(2), "2");
    EXPECT_EQ(St().score.QSOPoints, 4);

    // K1ABC again on 40 m, then moved to 20 m where it was worked.
    St().radio.CurBand = St().radio.Radio1Band = 4;
    Log("K1ABC", "599 3");
    ASSERT_EQ(St().score.QSOPoints, 6);
    Open(3);
    m.BandIndex = 2;  // 20 m
    OKAndReload();
    EXPECT_EQ(FileRecord(3).BandModeIndex, 3);
    EXPECT_EQ(Points(3), "0");
    EXPECT_EQ(St().score.QSOPoints, 4);
    EXPECT_EQ(FileRecord(3).Name.Trimmed(), "599 3") << "the notes stay";
}

// CQ WW: the multiplier of JA1XYZ is its country, Japan's JA; the zone stays in its own box.
TEST_F(EditJudge, CQWWMultiplierBoxTakesOnlyTheCountryOfTheCall) {
    Start({CQWW, true, false, false, false, "EU"}, 3);
    Log("JA1XYZ", "25");
    ExpectTheMultiplierBoxTakesOnly("JA");
}

// WPX: the multiplier of JA1XYZ is its WPX prefix, JA1.
TEST_F(EditJudge, WPXMultiplierBoxTakesOnlyThePrefixOfTheCall) {
    Start({WPX, true, false, false, false, "EU"}, 3);
    Log("JA1XYZ", "1");
    ExpectTheMultiplierBoxTakesOnly("JA1");
}

}  // namespace
}  // namespace zob::test
