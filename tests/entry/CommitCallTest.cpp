// What the commit stores as a call: text typed behind the call after Space jumped back from the
// exchange field, a number or a slash in the call field, a call of a rare form, a call over ten
// characters, and the frequency of a radio that does not answer or stands outside the contest's bands.
#include "entry/CommitEntry.h"

#include "CommitFixture.h"
#include "contests/CallRule.h"
#include "entry/TextAfterReturn.h"
#include "refdata/CountryFile.h"
#include "refdata/SCPList.h"

namespace zob::test {

namespace {

const ContestChoice kWPX{WPX, true, false, false, false, "EU"};
const ContestChoice kTen{ARRL10, true, false, false, false, "EU"};
const ContestChoice kAA{AllAsian, true, false, false, false, "EU"};
const ContestChoice kARRLFromW{ARRLDX, true, false, true, false, "NA", true};
const ContestChoice kCQWW{CQWW, true, false, false, false, "EU"};

}  // namespace

class CommitCall : public CommitFixture {
  protected:
    // The call typed, Space, the exchange typed, Space back to the call field, and `behind` typed there;
    // `edited` replaces the call field instead when the operator corrected it after the jump.
    bool EnterAfterReturn(const std::string& call, const std::string& exchange, const std::string& behind,
                          const char* edited = nullptr) {
        view.text[0] = call;
        view.text[1] = exchange;
        NoteReturnToCall(St(), view.text[0]);
        view.text[0] = edited ? edited : call + behind;
        return CommitEntry(f.app, seams, 0, 0);
    }
};

// Each row is logged as the call typed with the exchange heard, or refused with the stray text named and
// selected; never stored with exchange text in its call.
TEST_F(CommitCall, TextTypedBehindTheCallAfterSpaceIsTheExchangeOrACompletion) {
    const struct {
        const char* why;
        ContestChoice contest;
        Int16 bandMode;
        const char* call;
        const char* exchange;
        const char* behind;
        const char* edited;
        const char* logged;  // nullptr: refused
        Int16 hisNr;
        const char* mult;
    } rows[] = {
        {"10 m 599 CT", kTen, 1, "W1AW", "599", "CT", nullptr, "W1AW", 0, "CT"},
        {"10 m 599 ON", kTen, 1, "VE3ABC", "599", "ON", nullptr, "VE3ABC", 0, "ON"},
        {"10 m portable 599 GA", kTen, 1, "W1AW/4", "599", "GA", nullptr, "W1AW/4", 0, "GA"},
        {"10 m CT 599", kTen, 1, "K5ABC", "CT", "599", nullptr, "K5ABC", 0, "CT"},
        {"10 m DX 599 14", kTen, 1, "DL1ABC", "599", "14", nullptr, "DL1ABC", 14, nullptr},
        {"WPX 59 14 after a portable", kWPX, 3, "DL2XYZ/4", "59", "14", nullptr, "DL2XYZ/4", 14, nullptr},
        {"WPX 5NN 3 after a portable", kWPX, 3, "EA8ABC/1", "5NN", "3", nullptr, "EA8ABC/1", 3, nullptr},
        {"ARRL DX 599 100", kARRLFromW, 3, "JA1AB/1", "599", "100", nullptr, "JA1AB/1", 100, nullptr},
        {"All Asian 59 45", kAA, 3, "JA4ABC", "59", "45", nullptr, "JA4ABC", 45, nullptr},
        // The call completed or corrected after the exchange.
        {"10 m K1X NH Y", kTen, 1, "K1X", "NH", "Y", nullptr, "K1XY", 0, "NH"},
        {"10 m W1AW CT, BackSpace X", kTen, 1, "W1AW", "CT", "", "W1AX", "W1AX", 0, "CT"},
        {"WPX call completed after the serial", kWPX, 3, "DL1", "5", "ABC", nullptr, "DL1ABC", 5, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        NewLog(r.contest, r.bandMode);
        f.fake.prompt.shown.clear();
        ASSERT_TRUE(EnterAfterReturn(r.call, r.exchange, r.behind, r.edited)) << f.fake.prompt.shown.size();
        EXPECT_TRUE(f.fake.prompt.shown.empty());
        EXPECT_EQ(FileRecord(1).Call.RTrimmed(), r.logged);
        EXPECT_EQ(FileRecord(1).HisNr, r.hisNr);
        if (r.mult) {
            EXPECT_EQ(FileRecord(1).Mult.Trimmed(), r.mult);
        }
    }
}

TEST_F(CommitCall, TextBehindTheCallThatIsNeitherCallNorExchangeIsRefusedAndNamed) {
    const struct {
        const char* why;
        ContestChoice contest;
        const char* call;
        const char* exchange;
        const char* behind;
    } rows[] = {
        {"All Asian 45 JR", kAA, "JA4ABC", "45", "JR"},
        {"WPX two serials", kWPX, "K1ABC", "14", "5"},
        {"10 m a state and a serial", kTen, "W1AW", "CT", "14"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        NewLog(r.contest);
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(EnterAfterReturn(r.call, r.exchange, r.behind));
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(
            f.fake.prompt.shown[0].text.rfind(std::string(r.behind) + " stands after the call " + r.call, 0),
            0u)
            << f.fake.prompt.shown[0].text;
        const int at = static_cast<int>(std::string(r.call).size());
        EXPECT_EQ(view.selection,
                  (FieldSelection{EntryField::Call, at, static_cast<int>(std::string(r.behind).size())}));
        EXPECT_EQ(view.focus, EntryField::Call);
        EXPECT_EQ(St().log.QSONr, 1);
        EXPECT_EQ(FileSize(), 26);
    }
}

// CQ WW from the USA scores a portable call by the place it works from, not by its WPX prefix: M/K1ABC
// is England (3 points, where its WPX prefix K1 would make it the USA's 0), VE3/K2ABC Canada (2),
// K3ABC/P the USA (0).
TEST_F(CommitCall, CQWWFromTheUSAScoresAPortableCallByItsPlace) {
    // The places the prefixes in front name: a prefix that names no country would be asked about.
    ASSERT_TRUE(ParseCountryText(
        St(), std::string(kCommitCty) +
                  "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
                  "    G,M;\n"
                  "Scotland:                 14:  27:  EU:   56.82:     4.18:     0.0:  GM:\n"
                  "    GM,MM;\n"));
    NewLog({CQWW, true, false, true, false, "NA"});
    const struct {
        const char* call;
        const char* zone;
        const char* points;
    } rows[] = {{"M/K1ABC", "14", "3"}, {"MM/K4ABC", "14", "3"}, {"VE3/K2ABC", "4", "2"}, {"K3ABC/P", "5", "0"}};
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.call);
        ASSERT_TRUE(Enter(r.call, r.zone));
        EXPECT_EQ(FileRecord(++n).Points.Str(), r.points);
    }
}

// ARRL 10 m, W/VE side: a serial typed behind a portable's area, Space, "599", Space, "CT": the call field
// then holds K1ABC/15CT, no call and no exchange. It is refused as Enter refuses K1ABC/15 alone, one box
// and no question about a rare form, and nothing is logged.
TEST_F(CommitCall, TextJoinedBehindANumberAfterTheCallIsRefusedNotAskedAbout) {
    NewLog({ARRL10, true, false, false, true, "NA", false}, 1);
    f.fake.prompt.Answer(MsgResult::Yes);  // a question answered Yes would log it
    EXPECT_FALSE(EnterAfterReturn("k1abc/15", "599", "ct"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, "Invalid Callsign");
    EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "5 stands after the call K1ABC/1: a number is no part of a callsign.  Type it in the exchange field.");
    EXPECT_EQ(view.focus, EntryField::Call);
    EXPECT_EQ(St().log.QSONr, 1);
    EXPECT_EQ(FileSize(), 26);
    // A call completed behind a text that was none yet stands: "W", Space, "CT", Space, "1AW".
    f.fake.prompt.shown.clear();
    ASSERT_TRUE(EnterAfterReturn("W", "CT", "1AW"));
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_EQ(FileRecord(1).Call.RTrimmed(), "W1AW");
}

// WPX: a serial typed straight after the call is split off before the call is measured, also after a
// portable's area.
TEST_F(CommitCall, WPXSplitsASerialTypedAfterTheCall) {
    const struct {
        const char* typed;
        const char* call;
        Int16 serial;
    } rows[] = {{"PA3ABCD1234", "PA3ABCD", 1234}, {"DL2XYZ/414", "DL2XYZ/4", 14}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        NewLog(kWPX);
        ASSERT_TRUE(Enter(r.typed, ""));
        EXPECT_TRUE(f.fake.prompt.shown.empty());
        EXPECT_EQ(FileRecord(1).Call.RTrimmed(), r.call);
        EXPECT_EQ(FileRecord(1).HisNr, r.serial);
    }
}

// What is no call is refused with a message and nothing is written.
TEST_F(CommitCall, NumbersSlashesBlanksAndDigitsAfterACallAreNoCalls) {
    const struct {
        ContestChoice contest;
        const char* typed;
        const char* exchange;
        const char* message;  // the beginning of the message
    } rows[] = {
        {kCQWW, "4000.1", "14", "4000.1 kHz is in no band of this contest"},
        {kWPX, "14350.1", "5", "14350.1 kHz is in no band of this contest"},
        {kCQWW, "5000", "14", "5000 kHz is in no band of this contest"},
        {kCQWW, "abcd", "14", "ABCD is no callsign: a callsign holds at least one letter and one digit."},
        {kCQWW, "/k1abc", "5", "/K1ABC is no callsign: a callsign cannot begin with \"/\"."},
        {kARRLFromW, "/oh2bh", "100", "/OH2BH is no callsign: a callsign cannot begin with \"/\"."},
        {kCQWW, "vk100anzac/", "30", "VK100ANZAC/ is no callsign: a \"/\" stands between"},
        {kCQWW, "k1abc//p", "5", "K1ABC//P is no callsign: a \"/\" stands between"},
        {kCQWW, "k1ab c", "5", "A callsign cannot contain a blank."},
        {kCQWW, "vk100-anzac", "30", "VK100-ANZAC is no callsign: a callsign holds only letters, digits"},
        {kTen, "k5abc599", "CT",
         "599 stands after the call K5ABC: a number is no part of a callsign.  Type it in the exchange field."},
        {kTen, "dl2xyz/414", "CT", "14 stands after the call DL2XYZ/4: a number is no part of a callsign."},
        {{GenericLog, true}, "R", "", "R is no callsign"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        NewLog(r.contest);
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(Enter(r.typed, r.exchange));
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].text.rfind(r.message, 0), 0u) << f.fake.prompt.shown[0].text;
        EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(view.focus, EntryField::Call);
        EXPECT_EQ(St().log.QSONr, 1);
        EXPECT_EQ(FileSize(), 26);
    }
}

class CommitRareCall : public CommitCall {
  protected:
    // The fixture's countries with Russia and Australia, two exact calls among them, and a check-partial
    // list: the reference files the rule asks about a rare form.
    void SetUp() override {
        ASSERT_TRUE(ParseCountryText(St(), std::string(kCommitCty) +
                                               "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
                                               "    R,U,=RAEM(18)[31];\n"
                                               "Australia:                30:  59:  OC:  -23.70:  -132.33:   -10.0:  VK:\n"
                                               "    AX,VH,VI,VK,VZ,=VI90ANZAC(29)[58];\n"));
        ParseSCPText(St(), "DL17UBOOT\nPA30SPARC\nW1AW\n");
    }
};

// Calls the reference files know are logged as they stand; any other rare form is asked about once,
// No (the default) logging nothing with the call selected, Yes logging it with the country its prefix
// gives.
TEST_F(CommitRareCall, AKnownCallIsLoggedAndARareFormIsAskedAbout) {
    for (const char* call : {"DL17UBOOT", "PA30SPARC", "RAEM", "VI90ANZAC"}) {
        SCOPED_TRACE(call);
        NewLog(kCQWW);
        f.fake.prompt.shown.clear();
        ASSERT_TRUE(Enter(call, "16"));
        EXPECT_TRUE(f.fake.prompt.shown.empty());
        EXPECT_EQ(FileRecord(1).Call.RTrimmed(), call);
    }

    NewLog(kCQWW);
    f.fake.prompt.shown.clear();
    f.fake.prompt.Answer(MsgResult::No);
    view.text[0] = " VK100ANZAC";
    view.text[1] = "30";
    EXPECT_FALSE(CommitEntry(f.app, seams, 0, 0));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, "VK100ANZAC is not the usual form of a callsign.  Log it as it stands?");
    EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.fake.prompt.shown[0].defaultButton, MsgResult::No);
    EXPECT_EQ(view.selection, (FieldSelection{EntryField::Call, 0, 11}));
    EXPECT_EQ(view.focus, EntryField::Call);
    EXPECT_EQ(St().log.QSONr, 1);
    EXPECT_EQ(FileSize(), 26);

    f.fake.prompt.Answer(MsgResult::Yes);
    ASSERT_TRUE(CommitEntry(f.app, seams, 0, 0));
    ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
    EXPECT_EQ(FileRecord(1).Call.RTrimmed(), "VK100ANZAC");
    EXPECT_EQ(FileRecord(1).Mult.Trimmed(), "VK") << "a new country: Australia";

    // A refused exchange comes first and alone: the question is put once the QSO would be logged.
    for (const char* call : {"TX9", "K1ABC/LGT"}) {
        SCOPED_TRACE(call);
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(Enter(call, "99"));
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Invalid Zone");
        f.fake.prompt.Answer(MsgResult::Yes);
        ASSERT_TRUE(Enter(call, "5"));
        ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
        EXPECT_EQ(f.fake.prompt.shown[1].title, kUnusualCallTitle);
    }
    EXPECT_EQ(FileRecord(2).Call.RTrimmed(), "TX9");
    EXPECT_EQ(FileRecord(3).Call.RTrimmed(), "K1ABC/LGT");

    // A call this log holds is taken: on another band it is not asked about again.
    f.fake.prompt.shown.clear();
    St().radio.CurBand = St().radio.Radio1Band = 2;
    ASSERT_TRUE(Enter("VK100ANZAC", "30"));
    EXPECT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown[0].text;
    EXPECT_EQ(FileRecord(4).Call.RTrimmed(), "VK100ANZAC");
    EXPECT_EQ(FileRecord(4).BandModeIndex, 2);
}

// Digits behind letters alone are no zone or serial: what is left would be no call. The text is the call,
// so the empty exchange is refused; with the number typed there, the call is asked about as it stands.
TEST_F(CommitRareCall, DigitsBehindLettersAloneAreNoZoneOrSerial) {
    const struct {
        ContestChoice contest;
        const char* typed;
        const char* refusal;
    } rows[] = {{kCQWW, "ABC14", "Invalid Zone"}, {kCQWW, "RAEM14", "Invalid Zone"}, {kWPX, "ABC14", "Invalid Entry"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        NewLog(r.contest);
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(Enter(r.typed, ""));
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].title, r.refusal);
        EXPECT_EQ(FileSize(), 26);
        f.fake.prompt.Answer(MsgResult::Yes);
        ASSERT_TRUE(Enter(r.typed, "5"));
        ASSERT_EQ(f.fake.prompt.shown.size(), 2u);
        EXPECT_EQ(f.fake.prompt.shown[1].text, std::string(r.typed) + " is not the usual form of a callsign.  Log it as it stands?");
        EXPECT_EQ(FileRecord(1).Call.RTrimmed(), r.typed);
        EXPECT_EQ(FileRecord(1).HisNr, 5);
    }
}

// A "/" at the end is refused at Enter also where the check-partial list holds the text with it (a typo of
// the delivered MASTER.SCP): the list makes a rare form known, never one the rule refuses.
TEST_F(CommitRareCall, ATrailingSlashIsRefusedThoughTheCheckPartialListHoldsIt) {
    NewLog(kCQWW);
    ParseSCPText(St(), "K2UA/\nW1AW\n");
    f.fake.prompt.shown.clear();
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("k2ua/", "5"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, kInvalidCallTitle);
    EXPECT_EQ(St().log.QSONr, 1);
    EXPECT_EQ(FileSize(), 26);
}

// Typed behind a rare call after Space went back, the exchange is settled as behind any call; a known call
// completed there stands.
TEST_F(CommitRareCall, TextBehindARareCallIsItsExchangeAndAKnownCallsEndCompletesIt) {
    NewLog(kWPX);
    f.fake.prompt.Answer(MsgResult::Yes);
    ASSERT_TRUE(EnterAfterReturn("VK100ANZAC", "59", "14"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].title, kUnusualCallTitle);
    EXPECT_EQ(f.fake.prompt.shown[0].text.rfind("VK100ANZAC is", 0), 0u) << f.fake.prompt.shown[0].text;
    EXPECT_EQ(FileRecord(1).Call.RTrimmed(), "VK100ANZAC");
    EXPECT_EQ(FileRecord(1).HisNr, 14);

    f.fake.prompt.shown.clear();
    ASSERT_TRUE(EnterAfterReturn("DL17UBOO", "5", "T"));
    EXPECT_TRUE(f.fake.prompt.shown.empty());
    EXPECT_EQ(FileRecord(2).Call.RTrimmed(), "DL17UBOOT");
    EXPECT_EQ(FileRecord(2).HisNr, 5);
}

// ARRL 10 m: a station outside W/VE sends a serial number; a state or prefix in its place is refused
// at Enter, never stored as serial 0.
TEST_F(CommitCall, TenMetresAStationOutsideWVESendsASerial) {
    const struct {
        const char* call;
        const char* exchange;
        const char* behind;  // typed in the call field after Space went back
        const char* refused;  // what the message names; nullptr: logged
        Int16 hisNr;
    } rows[] = {
        {"JA1ABC", "599", "CT", "CT", 0},
        {"JA3ABC", "CT", "", "CT", 0},
        {"DL1ABC", "DL", "", "DL", 0},
        {"JA2ABC", "599", "123", nullptr, 123},
        {"K5ABC", "CT", "", nullptr, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.call);
        NewLog(kTen, 1);
        f.fake.prompt.shown.clear();
        if (r.refused) f.fake.prompt.Answer(MsgResult::OK);
        const bool logged = EnterAfterReturn(r.call, r.exchange, r.behind);
        if (!r.refused) {
            ASSERT_TRUE(logged) << (f.fake.prompt.shown.empty() ? "" : f.fake.prompt.shown[0].text);
            EXPECT_EQ(FileRecord(1).HisNr, r.hisNr);
            continue;
        }
        EXPECT_FALSE(logged);
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].text, std::string(r.call) +
                                                   " is outside W/VE: such a station sends a serial number, not " +
                                                   r.refused + ".  Type the number it sent.");
        EXPECT_EQ(view.focus, EntryField::Exchange);
        EXPECT_EQ(St().log.QSONr, 1);
        EXPECT_EQ(FileSize(), 26);
    }
}

// Cut to ten characters, a call keeps its country: the operating designator goes first.
TEST_F(CommitCall, ACallCutToTenCharactersKeepsItsCountry) {
    NewLog(kCQWW);
    f.fake.prompt.Answer(MsgResult::Yes);
    ASSERT_TRUE(Enter("k1abc/p/qrp", "5"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text, "Only 10 characters allowed for Callsign.  Truncate entry to K1ABC/P?");
    EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(FileRecord(1).Call.RTrimmed(), "K1ABC/P");
    const long long size = FileSize();
    // No cut keeps the area's country: one box says so and asks nothing, and nothing is logged.
    f.fake.prompt.shown.clear();
    f.fake.prompt.Answer(MsgResult::OK);
    EXPECT_FALSE(Enter("wa1abcd/kh6", "31"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown[0].text,
              "Only 10 characters allowed for Callsign.  WA1ABCD/KH6 cannot be cut to 10 characters and stay the "
              "same station's call.  Correct the call field.");
    EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(view.focus, EntryField::Call);
    EXPECT_EQ(St().log.QSONr, 2);
    EXPECT_EQ(FileSize(), size);
}

// The frequency is the logging radio's: none while it does not answer; outside the contest's bands the
// operator says whether the QSO goes on the entry's band, where the radio gives no frequency: none is
// stored, not the band's memory.
TEST_F(CommitCall, AQSOsFrequencyIsTheAnsweringRadiosOrNone) {
    NewLog(kCQWW, 4);
    St().radio.Radio1BandFreq[4] = 7025;
    St().radio.RadioFreq[1] = 7025;
    St().radio.RadioSilent[1] = true;
    ASSERT_TRUE(Enter("OK1ABC", "15"));
    EXPECT_EQ(FileRecord(1).Freq.Trimmed(), "0");
    EXPECT_EQ(FileRecord(1).BandModeIndex, 4);

    St().radio.RadioSilent[1] = false;
    St().radio.RadioFreq[1] = 10110;
    f.fake.prompt.Answer(MsgResult::No);
    EXPECT_FALSE(Enter("DL1ABC", "14"));
    ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fake.prompt.shown.back().text,
              "The radio is on 10110 kHz, outside the bands of this contest.  Log the QSO on 40m CW?");
    EXPECT_EQ(St().log.QSONr, 2);
    f.fake.prompt.Answer(MsgResult::Yes);
    ASSERT_TRUE(Enter("DL1ABC", "14"));
    EXPECT_EQ(FileRecord(2).Freq.Trimmed(), "0");
    EXPECT_EQ(FileRecord(2).BandModeIndex, 4);
    // Back on the band, the radio's frequency is stored again.
    St().radio.RadioFreq[1] = 7025;
    ASSERT_TRUE(Enter("DL2ABC", "14"));
    EXPECT_EQ(FileRecord(3).Freq.Trimmed(), "7025");
}

}  // namespace zob::test
