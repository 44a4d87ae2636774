// The entry box over the real commit: what the hints of a typed call say about its multipliers is what
// Enter then stores and counts.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "CommitFixture.h"
#include "entry/EntryKeys.h"
#include "sending/KeyedCall.h"
#include "refdata/CountryFile.h"
#include "support/DeliveredCty.h"

#include <filesystem>
#include <sstream>

namespace zob::test {
namespace {

class HintsAndEnter : public CommitFixture {
  protected:
    // A key pressed in a field; a character key's character goes in at the end of the field when the
    // handlers let it through, as the control inserts it at the caret.
    void Key(EntryField field, int key, char ch = 0) {
        if (InData_KeyDown(box, field, key, 0) != key || !ch) return;
        if (const int typed = InData_KeyPress(box, field, ch))
            view.text[field == EntryField::Call ? 0 : 1] += static_cast<char>(typed);
    }
    void TypeCall(const std::string& call) {
        for (char ch : call)
            Key(EntryField::Call, ch == '/' ? 191 : std::toupper(static_cast<unsigned char>(ch)), ch);
    }
    std::string LastCountryRow() const {
        for (auto it = views.calls.rbegin(); it != views.calls.rend(); ++it)
            if (it->starts_with("CountryRow")) return *it;
        return "";
    }

    HintsAndEnter() {
        box.commit = [this](Int16 index, Int16 s) { CommitEntry(f.app, seams, index, s); };
    }

    EntryBoxContext box{St(), f.logForm.model, view, f.fake.prompt, station, views, {}};
};

// CQ WW from Europe. A station at sea counts its zone and no country: its hints show no country box
// (not even the one its first letters, a mobile's call, showed), the zone line alone and the zone of
// its look-up as the guess; Enter on the guess stores no country and counts the zone alone. The plain
// calls after it find their countries still needed.
TEST_F(HintsAndEnter, CQWWHintsShowWhatEnterCounts) {
    NewLog({CQWW, true, false, false, false, "EU"});
    const struct {
        const char* call;
        const char* box;          // the country box
        const char* callRow;      // the multiplier window's line while the call is typed
        const char* guess;        // the zone guessed into the exchange field
        const char* exchangeRow;  // the line as the zone's last digit is typed again
        const char* mult;         // the country prefix the record stores
        int totalMults;
    } rows[] = {
        {"k1abc/mm", "", "CountryRow [K1ABC/MM] 0 5 0", " 05", "CountryRow [] 0 5 0", "     ", 1},
        {"w1xyz", "Country Ck\n      K\n NEEDED", "CountryRow [W1XYZ] 1 5 0", " 05", "CountryRow [] 1 5 0",
         "K    ", 2},
        {"dl1abc/mm", "", "CountryRow [DL1ABC/MM] 0 14 0", " 14", "CountryRow [] 0 14 0", "     ", 3},
        {"dl2qq", "Country Ck\n     DL\n NEEDED", "CountryRow [DL2QQ] 5 14 0", " 14", "CountryRow [] 5 14 0",
         "DL   ", 4},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.call);
        ++n;
        ASSERT_EQ(view.text[0] + view.text[1], "");
        TypeCall(r.call);
        EXPECT_EQ(f.logForm.model.NeedPfxLabel.caption, r.box);
        EXPECT_EQ(LastCountryRow(), r.callRow);
        ASSERT_EQ(view.text[1], r.guess);

        view.text[1].pop_back();
        views.calls.clear();
        Key(EntryField::Exchange, r.guess[2], r.guess[2]);
        ASSERT_EQ(view.text[1], r.guess);
        EXPECT_EQ(LastCountryRow(), r.exchangeRow);

        Key(EntryField::Call, vk::Enter);
        ASSERT_EQ(St().log.QSONr, n + 1);
        EXPECT_EQ(RawRecord(n).substr(20, 5), r.mult);
        EXPECT_EQ(FileRecord(n).HisNr, std::stoi(r.guess));
        EXPECT_EQ(St().score.TotalMults, r.totalMults);
    }
}

// CQ WW: a zone typed straight after the call, also after a portable's area, is the zone the hints
// show and guess and Enter stores, with the country of the call it leaves (DL1ABC/1, not "DL1ABC/123").
TEST_F(HintsAndEnter, CQWWZoneTypedAfterTheCallIsTheOneHintedAndStored) {
    NewLog({CQWW, true, false, false, false, "EU"});
    const struct {
        const char* typed;
        const char* box;      // nullptr: not checked (a country worked already)
        const char* callRow;  // the multiplier window's line as the last digit is typed
        const char* guess;
        const char* call;     // as stored
        Int16 zone;
        const char* mult;
    } rows[] = {
        {"dl1abc/123", "Country Ck\n     DL\n NEEDED", "CountryRow [DL1ABC/1] 5 23 0", " 23", "DL1ABC/1", 23,
         "DL   "},
        {"k2abc/15", "Country Ck\n      K\n NEEDED", "CountryRow [K2ABC/1] 1 5 0", " 05", "K2ABC/1", 5, "K    "},
        {"dl5ab9", nullptr, "CountryRow [DL5AB] 5 9 0", " 09", "DL5AB", 9, "DL   "},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        ++n;
        ASSERT_EQ(view.text[0] + view.text[1], "");
        TypeCall(r.typed);
        if (r.box) {
            EXPECT_EQ(f.logForm.model.NeedPfxLabel.caption, r.box);
        }
        EXPECT_EQ(LastCountryRow(), r.callRow);
        EXPECT_EQ(view.text[1], r.guess);
        Key(EntryField::Call, vk::Enter);
        ASSERT_EQ(St().log.QSONr, n + 1) << (f.fake.prompt.shown.empty() ? "" : f.fake.prompt.shown[0].text);
        EXPECT_EQ(FileRecord(n).Call.RTrimmed(), r.call);
        EXPECT_EQ(FileRecord(n).HisNr, r.zone);
        EXPECT_EQ(RawRecord(n).substr(20, 5), r.mult);
    }
}

// ARRL DX from the USA counts the country of a station at sea's home call: hint and record name it.
TEST_F(HintsAndEnter, ARRLDXCountsTheHomeCountryOfAStationAtSea) {
    NewLog({ARRLDX, true, false, true, false, "NA", true});
    TypeCall("dl1abc/mm");
    EXPECT_EQ(f.logForm.model.NeedPfxLabel.caption, "Country Ck\n     DL\n NEEDED");
    EXPECT_EQ(LastCountryRow(), "CountryRow [DL1ABC/MM] 5 14 0");
    view.text[1] = "100";
    Key(EntryField::Call, vk::Enter);
    ASSERT_EQ(St().log.QSONr, 2);
    EXPECT_EQ(RawRecord(1).substr(20, 5), "DL   ");
}

// JA1XYZ worked on 40 m, typed on 20 m, and the band then moved back to 40 m with the call still
// typed (the radio's dial, or the band keys): the hints follow the band: the country box no longer
// says NEEDED, the worked-before line names this band, and the call shows as a dupe, as Enter would
// then count it.
TEST_F(HintsAndEnter, TheHintsOfATypedCallFollowABandChange) {
    NewLog({CQWW, true, false, false, false, "EU"});
    for (int slot = 1; slot <= 6; ++slot) St().contest.BandEnabled[slot] = true;
    St().ref.InstaMatchUseCurrentLog = true;
    St().radio.CurBand = 4;  // 40 m CW
    TypeCall("ja1xyz");
    view.text[1] = " 25";
    Key(EntryField::Call, vk::Enter);
    ASSERT_EQ(St().log.QSONr, 2);
    const LogFormModel& m = f.logForm.model;
    const struct {
        const char* how;
        std::function<void()> back;
    } ways[] = {
        {"the radio's dial", [&] {
             St().radio.CurBand = 4;
             RefreshCallHintsForBand(box);
         }},
        {"Ctrl+Down", [&] { InData_KeyDown(box, EntryField::Call, vk::Down, shift::Ctrl); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        St().radio.CurBand = 3;  // 20 m CW
        view.text[0] = view.text[1] = "";
        TypeCall("ja1xyz");
        EXPECT_EQ(m.NeedPfxLabel.caption, "Country Ck\n     JA\n NEEDED");
        EXPECT_EQ(m.CallMatchLabel1.caption, "");
        EXPECT_EQ(m.CallMatchLabel2.caption, "Other bands: JA1XYZ ");
        const std::string guess = view.text[1];
        view.dupeBanner.reset();
        view.callColour = kCallColourNormal;
        w.back();
        ASSERT_EQ(St().radio.CurBand, 4);
        EXPECT_EQ(m.NeedPfxLabel.caption, "Country Ck\n     JA\n Worked");
        EXPECT_EQ(view.callColour, kCallColourDupe);
        EXPECT_TRUE(view.dupeBanner.has_value());
        EXPECT_EQ(m.CallMatchLabel1.caption, "This band: JA1XYZ ");
        EXPECT_EQ(m.CallMatchLabel2.caption, "");
        EXPECT_EQ(view.text[0], "JA1XYZ");
        EXPECT_EQ(view.text[1], guess);
    }
}

// The same on the delivered cty.dat.
class HintsAndEnterOnDeliveredCty : public HintsAndEnter {
  protected:
    void SetUp() override {
        LOAD_DELIVERED_CTY(St());
        NewLog({CQWW, true, false, false, false, "EU"});
        for (int slot = 1; slot <= 6; ++slot) St().contest.BandEnabled[slot] = true;
        St().radio.Radio1BandFreq[2] = 21025;
    }
    // The call typed and Space to the exchange field, as the window moves the focus.
    void TypeCallAndSpace(const std::string& call) {
        TypeCall(call);
        view.focus = EntryField::Exchange;
        InData_GotFocus(box, EntryField::Exchange);
    }
};

// CQ WW: the zone guessed for a station comes from a QSO with it from the same place. DL1ABC after
// OH/DL1ABC (Finland, zone 15) gets Germany's zone 14 by the look-up, and K1ABC after M/K1ABC (England,
// zone 14) the zone 5 of the USA; K1ABC/P after K1ABC logged in zone 4 works from the same place (the
// USA, zone 5 by the look-up) and gets that 4. The portable question is asked all the same.
TEST_F(HintsAndEnterOnDeliveredCty, TheZoneGuessComesFromAQSOOfTheSamePlace) {
    const struct {
        const char* first;
        const char* firstZone;
        const char* then;
        const char* guess;  // in the zone field after Space
        Int16 stored;       // the zone Enter then stores
    } rows[] = {
        {"oh/dl1abc", " 15", "dl1abc", " 14", 14},
        {"m/k1abc", " 14", "k1abc", " 05", 5},
        {"k1xyz", " 4", "k1xyz/p", " 4", 4},
        // The same country from another place: K2ABC/6 in the USA's zone 3 (K6(3)); K2ABC is in K2's 5.
        {"k2abc/6", " 3", "k2abc", " 05", 5},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.then);
        St().radio.CurBand = 3;  // 20 m CW
        TypeCall(r.first);
        view.text[1] = r.firstZone;
        Key(EntryField::Call, vk::Enter);
        ASSERT_EQ(St().log.QSONr, ++n + 1);

        St().radio.CurBand = 2;  // 15 m CW
        const std::size_t boxes = f.fake.prompt.shown.size();
        f.fake.prompt.Answer(MsgResult::OK);
        TypeCallAndSpace(r.then);
        ASSERT_EQ(f.fake.prompt.shown.size(), boxes + 1);
        EXPECT_EQ(f.fake.prompt.shown.back().title, "Portable Station?");
        EXPECT_EQ(view.text[1], r.guess);
        f.fake.prompt.Answer(MsgResult::OK);  // should the commit's dupe check ask again
        view.focus = EntryField::Call;
        Key(EntryField::Call, vk::Enter);
        ASSERT_EQ(St().log.QSONr, ++n + 1);
        EXPECT_EQ(FileRecord(n).HisNr, r.stored);
    }
}

// CQ WW: one reading of a call with digits behind it, for the hints, the question, the record and the
// keyer. TX9 is a call cty.dat names exactly, so TX932 is TX9 in zone 32, logged with no question; DC6
// is a call of no usual form, asked about by that name; Q111111 would leave Q1111, which would be read
// again as Q11 in zone 11, so it is read whole: no zone from it, and with one in the exchange it is the
// call asked about and stored.
TEST_F(HintsAndEnterOnDeliveredCty, ACallWithDigitsBehindItIsReadOneWayByHintsQuestionRecordAndKeyer) {
    const struct {
        const char* typed;
        const char* exchange;  // typed into the zone field over the guess
        const char* guess;     // the zone guessed as the call is typed
        const char* keyed;     // the call field as CW keys it
        const char* question;  // "" for none
        const char* stored;
        Int16 zone;
    } rows[] = {
        {"tx932", nullptr, " 32", "TX9", "", "TX9", 32},
        {"dc607", nullptr, " 07", "DC6", "DC6 is not the usual form of a callsign.  Log it as it stands?", "DC6", 7},
        {"q111111", " 14", nullptr, "Q111111", "Q111111 is not the usual form of a callsign.  Log it as it stands?",
         "Q111111", 14},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        view.text[0] = view.text[1] = "";
        TypeCall(r.typed);
        if (r.guess) {
            EXPECT_EQ(view.text[1], r.guess);
        }
        if (r.exchange) view.text[1] = r.exchange;
        EXPECT_EQ(CallAsKeyed(St(), view.text[0]), r.keyed);
        const std::size_t boxes = f.fake.prompt.shown.size();
        if (*r.question) f.fake.prompt.Answer(MsgResult::Yes);
        Key(EntryField::Call, vk::Enter);
        ASSERT_EQ(f.fake.prompt.shown.size(), boxes + (*r.question ? 1 : 0));
        if (*r.question) {
            EXPECT_EQ(f.fake.prompt.shown.back().text, r.question);
        }
        ASSERT_EQ(St().log.QSONr, ++n + 1);
        EXPECT_EQ(FileRecord(n).Call.RTrimmed(), r.stored);
        EXPECT_EQ(FileRecord(n).HisNr, r.zone);
    }
}

// CQ WW: a number behind the call that is no zone is guessed as none, the multiplier window shows no
// zone for it, and Enter refuses it: as the zone for K1ABC/1 with 55 or 2345 behind it, as digits
// after the call for W1AW with 1234 behind it.
TEST_F(HintsAndEnterOnDeliveredCty, TheHintsGuessNoZoneThatEnterRefuses) {
    const struct {
        const char* typed;
        const char* rowCall;  // the call of the multiplier window's line
        const char* refusal;  // Enter's message
    } rows[] = {
        {"k1abc/155", "K1ABC/1", "Enter zone between 1 and 40."},
        {"k1abc/12345", "K1ABC/1", "Enter zone between 1 and 40."},
        {"w1aw1234", "W1AW1234",
         "1234 stands after the call W1AW: a number is no part of a callsign.  Type it in the exchange field."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        view.text[0] = view.text[1] = "";
        TypeCall(r.typed);
        EXPECT_EQ(view.text[1], "");
        const std::string row = LastCountryRow();  // "CountryRow [call] country zone 0"
        ASSERT_TRUE(row.starts_with("CountryRow [" + std::string(r.rowCall) + "] ")) << row;
        std::istringstream fields(row.substr(row.find(']') + 1));
        int country = 0, zone = 0;
        fields >> country >> zone;
        EXPECT_TRUE(zone < 1 || zone > 40) << row;
        const std::size_t boxes = f.fake.prompt.shown.size();
        f.fake.prompt.Answer(MsgResult::OK);
        Key(EntryField::Call, vk::Enter);
        ASSERT_EQ(f.fake.prompt.shown.size(), boxes + 1);
        EXPECT_EQ(f.fake.prompt.shown.back().text, r.refusal);
        EXPECT_EQ(St().log.QSONr, 1);
    }
}

}  // namespace
}  // namespace zob::test
