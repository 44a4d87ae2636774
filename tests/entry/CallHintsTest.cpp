// The live hints while a call or an exchange is typed: call-match lines, the prefix and country box,
// the needed-on lines, the CQ WW zone guess, and the text the field will hold after the key.
#include <algorithm>
#include <functional>

#include "EntryBoxFixture.h"
#include "entry/CallHints.h"
#include "refdata/CountryFile.h"
#include "refdata/InstaMatch.h"
#include "refdata/WorkedPrefixes.h"

namespace zob::test {
namespace {

// Japan and Korea in Asia, the United States elsewhere.
constexpr const char* kAsiaAndUSA =
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    AA,K,N,W;\n"
    "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\n"
    "    JA,JH;\n"
    "South Korea:              25:  44:  AS:   37.23:  -127.03:    -9.0:  HL:\n"
    "    HL,DS;\n";

class Hints : public EntryBoxFixture {
  protected:
    HintContext h{*st, form, views};
    void Insta(const std::string& call, const std::string& info = "") {
        Int16 at = 0;
        FindOrInsertInstaMatchCall(st->ref, call, 0, at, info);
    }
    void Country(Int16 index, const char* prefix, const char* name, const char* zone = "14") {
        st->ref.Countries[index].Prefix = prefix;
        st->ref.Countries[index].Name = name;
        st->ref.Countries[index].CQZone = zone;
    }
};

TEST_F(Hints, CallMatchLinesSplitThisBandFromOtherBands) {
    st->ref.InstaMatchUseCurrentLog = true;
    Contest(Sprint);
    Log("Q1ABC", 3);
    Log("Q1ABC", 4);
    Log("K2XYZ", 3);
    ShowCallMatches(h, "Q1");
    EXPECT_EQ(form.CallMatchLabel1.caption, "This band: Q1ABC ");
    EXPECT_EQ(form.CallMatchLabel2.caption, "Other bands: Q1ABC ");
    EXPECT_TRUE(form.CallMatchLabel1.visible && form.CallMatchLabel2.visible);
    EXPECT_EQ(form.CallMatchLabel2.foreColor, kHintBlack);

    Contest(ZOB);
    ShowCallMatches(h, "Q1");
    EXPECT_EQ(form.CallMatchLabel1.caption, "This bd/md: Q1ABC ");
    EXPECT_EQ(form.CallMatchLabel2.caption, "Other bd/mds: Q1ABC ");
    Contest(ARRL10);
    ShowCallMatches(h, "Q1");
    EXPECT_EQ(form.CallMatchLabel1.caption, "This mode: Q1ABC ");
    Contest(Sweepstakes);  // any earlier QSO is a dupe there
    ShowCallMatches(h, "K2");
    EXPECT_EQ(form.CallMatchLabel1.caption, "This band: K2XYZ ");
    EXPECT_EQ(form.CallMatchLabel2.caption, "");
    EXPECT_EQ(form.CallMatchLabel2.foreColor, kHintPureRed);
}

TEST_F(Hints, CallMatchesLookOnlyNearThePlaceOfTheTypedText) {
    st->ref.InstaMatchUseCurrentLog = true;
    for (int i = 0; i < 120; ++i) Log("K1A" + std::to_string(100 + i), 3);
    ShowCallMatches(h, "K1A");
    // Keys from the look-up position up to 100 places on: 101 of the 120.
    const std::string& line = form.CallMatchLabel1.caption;
    EXPECT_NE(line.find("K1A100 "), std::string::npos);
    EXPECT_NE(line.find("K1A200 "), std::string::npos);
    EXPECT_EQ(line.find("K1A201 "), std::string::npos);
}

TEST_F(Hints, CurrentLogSwitchOffLeavesTheLinesAlone) {
    Log("Q1ABC", 3);
    form.CallMatchLabel1.caption = "as before";
    form.CallMatchLabel1.visible = false;
    ShowCallMatches(h, "Q1");
    EXPECT_EQ(form.CallMatchLabel1.caption, "as before");
    EXPECT_FALSE(form.CallMatchLabel1.visible);
}

TEST_F(Hints, OldLogsLineExaminesSevenEntriesFromThePlaceFound) {
    st->ref.InstaMatchUseFormerLogs = true;
    for (const char* c : {"K1AA", "K1AB", "K1AC", "K1AD", "K1AE", "K1AF", "K1AG", "K1AH", "W1AW"}) Insta(c);
    ShowCallMatches(h, "K1A");
    EXPECT_EQ(form.OldCallMatchLabel.caption, "Old logs: K1AA K1AB K1AC K1AD K1AE K1AF K1AG ");
    ShowCallMatches(h, "Z9");
    EXPECT_EQ(form.OldCallMatchLabel.caption, "");
}

TEST_F(Hints, CountryBoxCentresThePrefix) {
    Country(5, "*TA1", "European Turkey");
    ShowCountryCheck(h, 5);
    EXPECT_EQ(form.NeedPfxLabel.caption, "Country Ck\n    TA1\n NEEDED");
    EXPECT_EQ(form.NeedPfxLabel.foreColor, kHintNeeded);
    EXPECT_TRUE(form.NeedPfxLabel.visible && form.NeedPfxLabel.enabled);
    st->score.CountriesWorked(5, st->radio.CurBand) = 1;
    ShowCountryCheck(h, 5);
    EXPECT_EQ(form.NeedPfxLabel.caption, "Country Ck\n    TA1\n Worked");
    EXPECT_EQ(form.NeedPfxLabel.foreColor, kHintWorked);
    // A half goes to the even number of blanks: 12 - 3 = 9 -> 4, 12 - 5 = 7 -> 4, 12 - 1 = 11 -> 6.
    EXPECT_EQ(CheckBoxCaption("Prefix Ck", "OH0AB", true), "Prefix Ck\n    OH0AB\n NEEDED");
    EXPECT_EQ(CheckBoxCaption("Prefix Ck", "K", false), "Prefix Ck\n      K\n Worked");
    form.NeedPfxLabel.caption = "kept";
    ShowCountryCheck(h, 0);
    EXPECT_EQ(form.NeedPfxLabel.caption, "kept");
}

TEST_F(Hints, TenMeterAndGenericPrefixBoxesByMode) {
    Contest(ARRL10);
    st->ref.CountryIndexK = 1;
    Country(7, "DL", "Germany");
    st->score.CountriesWorked(7, 1) = 2;
    ShowPrefixCheck(h, 7);
    EXPECT_EQ(form.NeedPfxLabel.caption, "CW - Wkd\nPH - NEED");
    EXPECT_EQ(form.NeedPfxLabel.foreColor, kHintNeeded);
    form.LblWpxCountry.caption = "United States";
    ShowPrefixCheck(h, 1);  // a US call: both labels blank
    EXPECT_EQ(form.NeedPfxLabel.caption, "");
    EXPECT_EQ(form.LblWpxCountry.caption, "");

    Contest(GenericLog);
    st->score.CWQSOsByCountry[7] = 1;
    st->score.SSBQSOsByCountry[7] = 1;
    ShowPrefixCheck(h, 7);
    EXPECT_EQ(form.NeedPfxLabel.caption, "CW - Wkd\nPH - Wkd");
    EXPECT_EQ(form.NeedPfxLabel.foreColor, kHintWorked);
    ShowPrefixCheck(h, 1);  // only Hawaii blanks in the generic log
    EXPECT_EQ(form.NeedPfxLabel.caption, "CW - NEED\nPH - NEED");
}

TEST_F(Hints, WPXPrefixBoxAndPage) {
    Contest(WPX);
    Int16 at = 0;
    for (const char* p : {"DL1", "K1", "OH2"}) FindOrInsertPrefix(*st, p, 0, at, nullptr);
    CheckWPXPrefix(h, "K1ABC");
    EXPECT_FALSE(st->calls.PrefixIsNew);
    EXPECT_EQ(form.NeedPfxLabel.caption, "Prefix Ck\n     K1\n Worked");
    CheckWPXPrefix(h, "ZZ9ZZ");  // past the last prefix: the page of the last one
    EXPECT_TRUE(st->calls.PrefixIsNew);
    EXPECT_FALSE(st->win.PrefixScrollEnabled);
    EXPECT_EQ(actions, (Lines{"ShowPrefixPage(2)", "ShowPrefixPage(3)"}));
    for (const char* number : {"4", "4000.1", "14025"}) {  // a frequency typed into the call field
        CheckWPXPrefix(h, number);
        EXPECT_FALSE(st->calls.PrefixIsNew) << number;
        EXPECT_EQ(form.NeedPfxLabel.caption, "") << number;
    }
    Contest(CQWW);
    actions.clear();
    CheckWPXPrefix(h, "K1ABC");
    EXPECT_TRUE(actions.empty());
}

// A text Enter refuses as no call, with no WPX prefix, shows no prefix box, whatever the box showed for
// the text typed before its last key ("1/QR" is asked about at Enter, and has the prefix QR0).
TEST_F(Hints, ATextWithNoPrefixShowsNoPrefixBox) {
    Contest(WPX);
    for (const char* text : {"1/qrp", "12/qrp", "0/1/qrp", "0/1/qrpp"}) {
        SCOPED_TRACE(text);
        view.text[0].clear();
        view.caret[0] = 0;
        TypeKeys(text);
        EXPECT_EQ(form.NeedPfxLabel.caption, "");
        EXPECT_FALSE(st->calls.PrefixIsNew);
    }
}

TEST_F(Hints, AllAsianPrefixAgainstTheBandModesList) {
    ASSERT_TRUE(ParseCountryText(*st, kAsiaAndUSA));
    Contest(AllAsian);
    st->score.AAPrefixes(3, 3) = "JA1";
    CheckAAPrefix(h, " JA1XYZ ");
    EXPECT_FALSE(st->calls.PrefixIsNew);
    st->radio.CurBand = 4;
    CheckAAPrefix(h, "JA1XYZ");
    EXPECT_TRUE(st->calls.PrefixIsNew);
    EXPECT_EQ(form.NeedPfxLabel.caption, "Prefix Ck\n    JA1\n NEEDED");
}

// A station outside Asia, or of no known country, scores nothing and brings no prefix: the box never
// says "NEEDED" for it, though its prefix is worked nowhere.
TEST_F(Hints, AllAsianNeedsNoPrefixOfAStationOutsideAsia) {
    ASSERT_TRUE(ParseCountryText(*st, kAsiaAndUSA));
    Contest(AllAsian);
    st->radio.CurBand = 3;
    // Each call typed into the empty field that the QSO before leaves.
    auto retype = [&](const std::string& call) {
        view.SetFieldText(EntryField::Call, "");
        TypeKeys(call);
        EXPECT_EQ(view.text[0], call);
    };
    for (const char* call : {"W1AW", "Q1ABC"}) {
        SCOPED_TRACE(call);
        retype(call);
        EXPECT_FALSE(st->calls.PrefixIsNew);
        EXPECT_EQ(form.NeedPfxLabel.caption, "");
    }
    retype("HL1AA");
    EXPECT_TRUE(st->calls.PrefixIsNew);
    EXPECT_EQ(form.NeedPfxLabel.caption, "Prefix Ck\n    HL1\n NEEDED");
}

TEST_F(Hints, NeededOnLines) {
    Contest(NAQP);
    st->contest.ModeAllowed[2] = false;  // a phone log
    st->radio.CurBand = 12;              // 40 m phone
    st->ref.NAQPMults(5, 0) = "MA";
    st->ref.NAQPMults(5, 11) = "N";
    st->ref.NAQPMults(5, 12) = "N";
    st->ref.NAQPMults(5, 3) = "N";  // a CW column: not this log's mode
    ShowNAQPMultNeeded(h, "BOB MA");
    EXPECT_EQ(form.LabelNeededOn.caption, "MA needed on   20m [40m]");
    EXPECT_TRUE(form.LabelNeededOn.visible);
    form.LabelNeededOn.caption = "kept";
    ShowNAQPMultNeeded(h, "BOB");   // no blank
    ShowNAQPMultNeeded(h, "BOB XX");  // not a multiplier
    EXPECT_EQ(form.LabelNeededOn.caption, "kept");

    Contest(ARRLDX);
    st->contest.ModeAllowed[2] = true;
    st->radio.CurBand = 3;
    st->ref.ARRLMults(9, 0) = "MA";
    for (int k = 1; k <= 8; ++k) form.PrevQSO[k].visible = true;
    ARRLFindMult(h, "M");  // a single letter leaves everything
    EXPECT_TRUE(form.PrevQSO[1].visible);
    ARRLFindMult(h, "MA");
    EXPECT_EQ(form.Modelabel.caption, "MA needed on  ");
    EXPECT_TRUE(form.Modelabel.visible);
    EXPECT_FALSE(form.PrevQSO[1].visible || form.LabelNeededOn.visible);
    form.Modelabel.visible = false;
    for (int k = 1; k <= 8; ++k) form.PrevQSO[k].visible = true;
    ARRLFindMult(h, "ZZ");  // not in the table: the boxes still go
    EXPECT_FALSE(form.Modelabel.visible || form.PrevQSO[8].visible);
}

TEST_F(Hints, PredictFieldText) {
    struct Row {
        const char* text;
        int caret, key;
        const char* expected;
    };
    for (Row r : {Row{"K1AB", 0, vk::Backspace, "K1AB"}, Row{"K1AB", 4, vk::Backspace, "K1A"},
                  Row{"K1AB", 2, vk::Backspace, "KAB"}, Row{"K1AB", 4, vk::Delete, "K1AB"},
                  Row{"K1AB", 0, vk::Delete, "1AB"}, Row{"K1AB", 2, vk::Delete, "K1B"},
                  Row{"K1AB", 4, 'C', "K1ABC"}, Row{"K1AB", 0, '9', "9K1AB"}, Row{"", 0, 'W', "W"},
                  Row{" K1AB ", 6, 'C', "K1ABC"}}) {
        Type(r.text);
        view.caret[0] = r.caret;
        EXPECT_EQ(PredictFieldText(box, EntryField::Call, r.key), r.expected) << r.text << " " << r.caret;
    }
}

TEST_F(Hints, TypingACallRefreshesPartialCheckAndHints) {
    Contest(WPX);
    st->ref.InstaMatchUseCurrentLog = true;
    Log("K1ABC", 3);
    TypeKeys("k1/");
    // "/" is no key of the hints: the partial check follows only the handled keys. With no prefix
    // worked yet the prefix page stays at the list's start.
    EXPECT_EQ(actions, (Lines{"ShowPartialMatches(K)", "ShowPrefixPage(0)", "ShowPartialMatches(K1)",
                              "ShowPrefixPage(0)"}));
    EXPECT_EQ(view.text[0], "K1/");
    EXPECT_EQ(form.CallMatchLabel1.caption, "This band: K1ABC ");
    EXPECT_TRUE(st->entry.KeepMatchLines);
    InData_LostFocus(box, EntryField::Call);  // the prefix hint keeps the lines once
    EXPECT_TRUE(form.CallMatchLabel1.visible);
    InData_LostFocus(box, EntryField::Call);
    EXPECT_FALSE(form.CallMatchLabel1.visible);

    // Deleting the last character empties the three lines.
    Type("K");
    form.OldCallMatchLabel.caption = "Old logs: K1ZZ ";
    Key(vk::Backspace);
    EXPECT_EQ(form.CallMatchLabel1.caption + form.CallMatchLabel2.caption + form.OldCallMatchLabel.caption, "");
}

TEST_F(Hints, CQWWTypingGuessesTheZone) {
    Contest(CQWW);
    Country(3, "K", "United States", "05");
    st->ref.CountryCount = 3;
    // Without cty.dat aliases no country is found: the country line's zone (call area) is the guess.
    Type("W6", "599");
    Key('X', 0, EntryField::Call, 'x');
    EXPECT_EQ(view.text[1], " 03");
    EXPECT_EQ(actions, (Lines{"ShowPartialMatches(W6X)", "ClearMultWindow", "ShowMultHeader",
                              "ShowCountryRow(W6X,0,3,0)"}));
    // Insert then sends the CQ-mode exchange: the guess begins with a blank.
    st->settings.CWMacros(CQWW, 10) = "5NN 14";
    actions.clear();
    Key(vk::Insert);
    EXPECT_EQ(actions, (Lines{"SendCWMessage(5NN 14)"}));
    // A zone typed in the exchange field shows the zone line.
    actions.clear();
    view.FocusField(EntryField::Exchange);
    Type("W6X", "1");
    Key('4', 0, EntryField::Exchange, '4');
    EXPECT_EQ(actions, (Lines{"ClearMultWindow", "ShowMultHeader", "ShowCountryRow(,0,14,0)"}));
    actions.clear();
    Key('5', 0, EntryField::Exchange, '5');  // 145: 45 is no zone
    EXPECT_TRUE(actions.empty());
}

// The USA without zone marks on its areas, Hawaii, Canada with a marked area, the Philippines.
constexpr const char* kZonesCty =
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    AA,K,N,W;\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    AH6,KH6,NH6,WH6;\n"
    "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    VA,VE,VE8(1);\n"
    "Philippines:              27:  50:  OC:   13.00:  -122.00:    -8.0:  DU:\n"
    "    DU,4G;\n";

// CQ WW: the zone guessed and shown on the zone line is the zone of the country the call's look-up
// found, for every form of call: K4XYZ/KH6 is in Hawaii's 31, never the home call's area 4 (zone 5).
TEST_F(Hints, CQWWGuessesTheZoneOfTheCountryFound) {
    ASSERT_TRUE(ParseCountryText(*st, kZonesCty));
    Contest(CQWW);
    const struct {
        const char* call;
        const char* guess;
        const char* row;  // the country line: call, country, zone
    } rows[] = {
        {"K4XYZ/KH6", " 31", "K4XYZ/KH6,2,31"},  {"KH6/K4XYZ", " 31", "KH6/K4XYZ,2,31"},
        {"K1ABC/6", " 03", "K1ABC/6,1,3"},       {"W6XYZ", " 03", "W6XYZ,1,3"},
        {"W6XYZ/P", " 03", "W6XYZ/P,1,3"},       {"K4XYZ/M", " 05", "K4XYZ/M,1,5"},
        {"W6XYZ/QRP", " 03", "W6XYZ/QRP,1,3"},   {"K1ABC/VE8", "  1", "K1ABC/VE8,3,1"},
        {"VE3ABC", " 05", "VE3ABC,3,5"},         // Canada marks its areas: its own zone
        {"DU1ABC/KH6", " 31", "DU1ABC/KH6,2,31"},
        // A licence mark behind the area or the prefix leaves the place as written.
        {"K1ABC/6/N", " 03", "K1ABC/6/N,1,3"},  {"K1ABC/VE8/N", "  1", "K1ABC/VE8/N,3,1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.call);
        const std::string call = r.call;
        Type(call.substr(0, call.size() - 1), "");
        actions.clear();
        Key(call.back() == '/' ? 191 : call.back(), 0, EntryField::Call, call.back());
        EXPECT_EQ(view.text[1], r.guess);
        EXPECT_NE(std::find(actions.begin(), actions.end(), "ShowCountryRow(" + std::string(r.row) + ",0)"),
                  actions.end())
            << ::testing::PrintToString(actions);
    }
}

// The hints judge the call field as Enter would: text typed behind the call after Space went back
// that Enter takes as exchange, and a serial typed straight after the call, are no part of the call.
TEST_F(Hints, TheHintsShowTheCallEnterWouldLog) {
    ASSERT_TRUE(ParseCountryText(*st, kZonesCty));
    Contest(ARRL10);
    TypeKeys("w1aw/4");
    Key(vk::Space, 0, EntryField::Call, ' ');
    ASSERT_EQ(view.focus, EntryField::Exchange);
    TypeKeys("599", EntryField::Exchange);
    Key(vk::Space, 0, EntryField::Exchange, ' ');
    ASSERT_EQ(view.focus, EntryField::Call);
    // "W1AW/4G" is a call of the Philippines as Enter would log it; with "GA" the state is the
    // exchange and the call is W1AW/4's, of the USA, whose box and country line stay blank.
    TypeKeys("g");
    EXPECT_EQ(form.LblWpxCountry.caption, "Philippines");
    TypeKeys("a");
    ASSERT_EQ(view.text[0], "W1AW/4GA");
    EXPECT_EQ(form.LblWpxCountry.caption, "");
    EXPECT_EQ(form.NeedPfxLabel.caption, "");

    Contest(WPX);
    view.SetFieldText(EntryField::Call, "");
    view.SetFieldText(EntryField::Exchange, "");
    ++st->entry.EntriesCleared;
    TypeKeys("pa3abcd1234");
    EXPECT_EQ(form.NeedPfxLabel.caption, "Prefix Ck\n    PA3\n NEEDED");
}

// ARRL 10 m with W1AW/4 in the log: "ga" typed behind the call after Space went back is the state, so the
// call matches look for W1AW/4 and name it, as they do for the call typed alone.
TEST_F(Hints, TheCallMatchesOfTextBehindTheCallNameTheLoggedCall) {
    ASSERT_TRUE(ParseCountryText(*st, kZonesCty));
    st->ref.InstaMatchUseCurrentLog = true;
    Contest(ARRL10);
    st->radio.CurBand = 1;  // 10 m CW
    Log("W1AW/4", 9);       // worked on phone
    TypeKeys("w1aw/4");
    ASSERT_EQ(form.CallMatchLabel2.caption, "Other mode: W1AW/4 ");
    Key(vk::Space, 0, EntryField::Call, ' ');
    TypeKeys("599", EntryField::Exchange);
    Key(vk::Space, 0, EntryField::Exchange, ' ');
    ASSERT_EQ(view.focus, EntryField::Call);
    TypeKeys("ga");
    ASSERT_EQ(view.text[0], "W1AW/4GA");
    EXPECT_EQ(form.CallMatchLabel2.caption, "Other mode: W1AW/4 ");
}

// A call field emptied, by keys or by recalling a blank memory slot, shows no hints of the call that
// stood there: no country box, the multiplier window's header alone, no zone guess.
TEST_F(Hints, AnEmptiedCallFieldClearsTheCallsHints) {
    ASSERT_TRUE(ParseCountryText(*st, kZonesCty));
    Contest(CQWW);
    const struct {
        const char* how;
        std::function<void()> empty;
    } ways[] = {
        // The last character deleted (the field applies the key after the handler).
        {"Backspace",
         [&] {
             view.SetFieldText(EntryField::Call, "K");
             Key(vk::Backspace);
             view.SetFieldText(EntryField::Call, "");
         }},
        {"a blank memory slot", [&] { Key(vk::Down, shift::Alt); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        view.SetFieldText(EntryField::Call, "");
        view.SetFieldText(EntryField::Exchange, "");
        ++st->entry.EntriesCleared;
        TypeKeys("k4xyz/kh6");
        ASSERT_EQ(view.text[1], " 31");
        ASSERT_TRUE(form.NeedPfxLabel.visible);
        actions.clear();
        w.empty();
        EXPECT_EQ(view.text[0], "");
        EXPECT_EQ(view.text[1], "");
        EXPECT_FALSE(form.NeedPfxLabel.visible);
        EXPECT_EQ(form.CallMatchLabel1.caption + form.CallMatchLabel2.caption + form.OldCallMatchLabel.caption, "");
        ASSERT_GE(actions.size(), 2u);
        EXPECT_EQ(Lines(actions.end() - 2, actions.end()), (Lines{"ClearMultWindow", "ShowMultHeader"}));
    }
    // A zone typed in front of the guess is the operator's: it stays.
    TypeKeys("k4xyz/kh6");
    view.SetFieldText(EntryField::Exchange, "31 31");
    Key(vk::Down, shift::Alt);
    EXPECT_EQ(view.text[1], "31 31");
}

TEST_F(Hints, LastCQZoneWinsAsTheGuess) {
    Contest(CQWW);
    st->calls.LastCQZone = 14;
    // The look-up sets LastCQZone anew: with no alias it is 0, so the country line's zone is used.
    Type("DL");
    Key('1', 0, EntryField::Call, '1');
    EXPECT_EQ(view.text[1], " " + st->ref.Countries[0].CQZone.Str());
}

TEST_F(Hints, ExchangeFieldHintsByContest) {
    Contest(ARRLDX);
    st->contest.ARRLSideWVE = false;
    st->ref.ARRLMults(9, 0) = "MA";
    Type("K1ABC", "M");
    view.focus = EntryField::Exchange;
    Key('A', 0, EntryField::Exchange, 'a');
    EXPECT_TRUE(form.Modelabel.visible);
    st->contest.ARRLSideWVE = true;  // inside the USA or Canada: no multiplier hint
    form.Modelabel.visible = false;
    Type("K1ABC", "M");
    Key('A', 0, EntryField::Exchange, 'a');
    EXPECT_FALSE(form.Modelabel.visible);
}

}  // namespace
}  // namespace zob::test
