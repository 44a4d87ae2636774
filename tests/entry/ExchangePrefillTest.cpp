// The exchange guessed on entering the exchange field: from the latest QSO with the station, or from
// the InstaMatch list of earlier logs, by contest; and the Insert key's messages.
#include "EntryBoxFixture.h"
#include "entry/CommitExchange.h"
#include "entry/ExchangePrefill.h"
#include "base/TextRoutines.h"
#include "refdata/InstaMatch.h"

namespace zob::test {
namespace {

class Prefill : public EntryBoxFixture {
  protected:
    // The operator typed the call and moves to the exchange field.
    std::string Enter(const std::string& call, const std::string& exchange = "") {
        view.focus = EntryField::Call;
        Type(call, exchange);
        view.FocusField(EntryField::Exchange);
        return view.text[1];
    }
    void Insta(const std::string& call, const std::string& info) {
        st->ref.InstaMatchUseFormerLogs = true;
        Int16 at = 0;
        FindOrInsertInstaMatchCall(st->ref, call, 0, at, info);
    }
};

TEST_F(Prefill, FromTheLogByContest) {
    struct Row {
        Int16 contest;
        bool wve;
        const char* mult;
        Int16 hisNr;
        const char* name;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {CQWW, false, "", 14, "", " 14"},
        {AllAsian, false, "", 45, "", " 45"},
        {ARRLDX, true, "", 100, "", " 100"},
        {ARRLDX, false, "MA", 0, "", " MA"},
        {Sprint, false, "MA", 0, "BOB", " BOB MA"},
        {NAQP, false, "MA", 0, "BOB", "BOB MA"},
        {ZOB, false, " 2", 0, "", " Second County"},  // a row number stands for its row
        {ZOB, false, "XX", 0, "", " XX"},
        {PAQP, false, "3", 0, "", " Third PA"},
        {ARRL10, false, "MA", 0, "", " MA"},
        {GenericLog, false, "12345", 0, "NOTES", " NOTES12345"},
        {CWOpen, false, "", 0, "ANN", " ANN"},
        {Sweepstakes, false, "A72CT", 0, "", "kept"},
        {WPX, false, "", 5, "", "kept"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.contest);
        EntryBoxRig b;
        b.st->contest.ContestType = r.contest;
        b.st->contest.ARRLSideWVE = r.wve;
        b.st->ref.ZOBMults(2, 1) = "Second County";
        b.st->ref.PAQPMults(3, 1) = "Third PA";
        b.st->ref.TenMults(4, 0) = "MA";
        b.st->ref.ARRLMults(4, 0) = "MA";
        b.Log("K1ABC", 4, r.mult, r.hisNr, r.name);
        b.view.focus = EntryField::Call;
        b.Type("K1ABC", "kept");
        b.view.FocusField(EntryField::Exchange);
        EXPECT_EQ(b.view.text[1], r.expected);
    }
}

TEST_F(Prefill, CQWWOverwritesEvenATypedNumber) {
    Log("DL1ABC", 4, "", 14);
    EXPECT_EQ(Enter("DL1ABC", "15"), " 14");
    Contest(Sprint);
    EXPECT_EQ(Enter("DL1ABC", "15"), "15");
}

TEST_F(Prefill, NeededOnLineFromTheLog) {
    Contest(NAQP);
    st->ref.NAQPMults(7, 0) = "MA";
    st->ref.NAQPMults(7, 4) = "N";
    Log("K1ABC", 3, " 7", 0, "BOB");
    EXPECT_EQ(Enter("K1ABC"), "BOB MA");
    EXPECT_EQ(form.LabelNeededOn.caption, "MA needed on   40m");
    EXPECT_TRUE(form.LabelNeededOn.visible);

    Contest(ARRLDX);
    st->ref.ARRLMults(2, 0) = "ON";
    st->ref.ARRLMults(2, 3) = "N";
    Log("VE3XYZ", 3, "ON");
    form.LabelNeededOn.visible = false;
    EXPECT_EQ(Enter("VE3XYZ"), " ON");
    EXPECT_EQ(form.LabelNeededOn.caption, " ON needed on   [20m]");
    EXPECT_TRUE(form.LabelNeededOn.visible);
}

TEST_F(Prefill, FromTheInstaMatchListByTag) {
    struct Row {
        Int16 contest;
        const char* info;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {ARRLDX, "AR100", " 100"},
        {ARRLDX, "WW14", "kept"},  // another contest's tag fills nothing
        {CQWW, "WW14", " 14"},
        {AllAsian, "AA45", " 45"},
        {ZOB, "ZO2", " second county"},
        {PAQP, "PAALL", " all"},
        {NEQP, "NE99", " 99"},  // beyond the table: taken as it stands
        {ARRL10, "TEMA", " ma"},
        {ARRL10, "TEZZ", "kept"},
        {GenericLog, "GEHELLO", " hello"},
        {Sprint, "SPBOBMA", "  bob ma"},
        {NAQP, "NABOB 7", "bob ma"},
        {Sweepstakes, "SSA72CT", " a 72 connecticut"},
        {CWOpen, "XXANN", "  ann"},
        {WPX, "WP001", "kept"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.info);
        EntryBoxRig b;
        b.st->contest.ContestType = r.contest;
        b.st->contest.ARRLSideWVE = true;
        b.st->ref.ZOBMults(2, 1) = "Second County";
        b.st->ref.TenMults(1, 0) = "MA";
        b.st->ref.NAQPMults(7, 0) = "MA";
        b.st->ref.SSShortForms[9] = "CT";
        b.st->ref.SSMults(9, 1) = "Connecticut";
        b.st->ref.InstaMatchUseFormerLogs = true;
        Int16 at = 0;
        FindOrInsertInstaMatchCall(b.st->ref, "K1ABC", 0, at, r.info);
        FindOrInsertInstaMatchCall(b.st->ref, "K1ABCD", 0, at, "WW05");
        b.view.focus = EntryField::Call;
        b.Type("K1ABC", "kept");
        b.view.FocusField(EntryField::Exchange);
        EXPECT_EQ(b.view.text[1], r.expected);
    }
}

TEST_F(Prefill, OnlyTheCallItselfIsTakenFromTheList) {
    Insta("K1ABCD", "WW05");
    EXPECT_EQ(Enter("K1ABC", "x"), "x");
    // With the list switched off nothing is taken either.
    Insta("K1ABC", "WW04");
    st->ref.InstaMatchUseFormerLogs = false;
    EXPECT_EQ(Enter("K1ABC", "x"), "x");
}

TEST_F(Prefill, NAQPFromTheListShowsTheNeededOnLine) {
    Contest(NAQP);
    st->ref.NAQPMults(7, 0) = "MA";
    st->ref.NAQPMults(7, 3) = "N";
    Insta("K1ABC", "NABOB 7");
    Enter("K1ABC");
    EXPECT_EQ(form.LabelNeededOn.caption, "MA needed on   [20m]");
    Insta("W1XYZ", "NAANNCT");  // the state as text: no bands
    Enter("W1XYZ");
    EXPECT_EQ(view.text[1], "ann ct");
    EXPECT_EQ(form.LabelNeededOn.caption, "CT needed on  ");
    EXPECT_TRUE(form.LabelNeededOn.visible);
}

// What the commit's exchange step takes from a field typed over the guess: the fields typed in front
// replace the guess's in order, the guess fills only those not typed. Each row: the station as
// logged on 40 m (or its InstaMatch entry), the call typed on 20 m, Space, the keys heard typed where
// the caret stands, Enter; then the field as parsed and the received fields the record gets.
class TypedOverGuess {
  public:
    struct Row {
        const char* what;
        Int16 contest;
        const char* mult;
        Int16 hisNr;
        const char* name;
        const char* insta;  // from the InstaMatch list instead of the log
        const char* call;
        const char* typed;
        const char* field;     // after the exchange step (as typed, before it)
        const char* received;  // the parser's fields, "|" between
    };

    static std::string Received(const EntryBoxRig& b, const CallSplit& split) {
        const EntryState& e = b.st->entry;
        switch (b.st->contest.ContestType) {
            case Sprint:
                return std::to_string(e.RcvSprintNr) + "|" + e.RcvSprintName + "|" + e.RcvSprintMult;
            case NAQP:
                return e.RcvNAQPName + "|" + e.RcvNAQPMult;
            case ZOB:
            case PAQP:
            case NEQP:
                return std::to_string(e.RcvQPNr) + "|" + e.RcvQPMult;
            case CWOpen:
                return std::to_string(e.RcvCWONr) + "|" + e.RcvCWOName;
            case ARRL10:
                return e.RcvTenMult.empty() ? std::to_string(e.RcvTenNr) : e.RcvTenMult;
            case CQWW:
                return split.CQWWZone;
            default:  // ARRL DX and All Asian log the field itself
                return b.view.text[1];
        }
    }

    // The station logged on 40 m (or its InstaMatch entry), the call typed on 20 m, Space, the keys
    // typed where the caret stands.
    static void TypeOver(EntryBoxRig& b, const Row& r, bool wve = false) {
        b.Contest(r.contest);
        b.st->contest.ARRLSideWVE = wve;
        auto& ref = b.st->ref;
        ref.ZOBMults(1, 1) = "CORV";
        ref.ZOBMults(2, 1) = "BENT";
        ref.PAQPMults(1, 1) = "ALLE";
        ref.PAQPMults(2, 1) = "BUCK";
        ref.NEQPMults(1, 1) = "FAICT";
        ref.NEQPMults(2, 1) = "HARCT";
        ref.TenMults(1, 0) = "MA";
        ref.TenMults(2, 0) = "CT";
        ref.ARRLMults(1, 0) = "MA";
        ref.ARRLMults(2, 0) = "CT";
        if (r.insta) {
            ref.InstaMatchUseFormerLogs = true;
            Int16 at = 0;
            FindOrInsertInstaMatchCall(ref, r.call, 0, at, r.insta);
        } else {
            b.Log(r.call, 4, r.mult, r.hisNr, r.name);
        }
        b.TypeKeys(r.call);
        b.Key(vk::Space, 0, EntryField::Call, ' ');
        ASSERT_EQ(b.view.focus, EntryField::Exchange);
        b.TypeKeys(r.typed, EntryField::Exchange);
    }

    static void Run(const Row& r, bool wve = false) {
        SCOPED_TRACE(r.what);
        EntryBoxRig b;
        TypeOver(b, r, wve);
        CallSplit split;  // no box is answered: a refusal fails the test loudly
        EntryContext ctx = b.box.Entry();
        EXPECT_TRUE(ParseExchangeForCommit(ctx, split));
        EXPECT_EQ(b.view.text[1], r.field);
        EXPECT_EQ(Received(b, split), r.received);
    }
};

// The guess leaves the caret at its start, so the serial number or zone the operator types as
// heard goes in front of it: call typed, Space, then the keys typed where the caret stands.
TEST(ExchangeGuess, WhatTheOperatorTypesGoesInFrontOfTheGuess) {
    const std::vector<TypedOverGuess::Row> rows = {
        {"Sprint from the log", Sprint, "MA", 1, "BOB", nullptr, "K1ABC", "7", "7 BOB MA", nullptr},
        {"home contest out of state", ZOB, "CORV", 1, "", nullptr, "K1ABC", "9", "9 CORV", nullptr},
        {"CQ WW from the log", CQWW, "", 14, "", nullptr, "DL1ABC", "15", "15 14", nullptr},
        {"CW Open from the log", CWOpen, "", 0, "ANN", nullptr, "K1ABC", "12", "12 ANN", nullptr},
        {"Sprint from the list", Sprint, "", 0, "", "SPBOBMA", "K1ABC", "7", "7  bob ma", nullptr},
        {"CQ WW from the list", CQWW, "", 0, "", "WW14", "DL1ABC", "15", "15 14", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EntryBoxRig b;
        TypedOverGuess::TypeOver(b, r);
        EXPECT_EQ(b.view.text[1], r.field);
    }
}

// CQ WW's zone guessed from the call as it is typed: the zone heard typed after Space goes in front.
TEST(ExchangeGuess, TheZoneGuessedWhileTypingTheCall) {
    EntryBoxRig b;
    b.Contest(CQWW);
    b.TypeKeys("W6XYZ");
    EXPECT_EQ(b.view.text[1], " 03");  // the call area's zone, without cty.dat
    b.Key(vk::Space, 0, EntryField::Call, ' ');
    b.TypeKeys("4", EntryField::Exchange);
    EXPECT_EQ(b.view.text[1], "4 03");
}

// A call brought back from the memory gets the hints typing it gives: CQ WW's zone guess among them.
TEST(ExchangeGuess, ARecalledCallGetsTheZoneGuessOfTypingIt) {
    EntryBoxRig b;
    b.Contest(CQWW);
    b.TypeKeys("W6XYZ");
    b.Key('M', shift::Ctrl);
    ASSERT_EQ(b.view.text[0] + b.view.text[1], "");
    b.Key(vk::Left, shift::Alt);
    EXPECT_EQ(b.view.text[0], "W6XYZ");
    EXPECT_EQ(b.view.text[1], " 03");
}

TEST(ExchangeGuess, FieldsTypedInFrontReplaceTheGuessesFields) {
    // clang-format off
    const std::vector<TypedOverGuess::Row> rows = {
        // Sprint: number, name, QTH; the guess " JOE NC" holds the last two.
        {"Sprint number", Sprint, "NC", 3, "JOE", nullptr, "W1AW", "9", "9 JOE NC", "9|JOE|NC"},
        {"Sprint number and name", Sprint, "NC", 3, "JOE", nullptr, "W1AW", "9 BOB", "9 BOB NC", "9|BOB|NC"},
        {"Sprint all three", Sprint, "NC", 3, "JOE", nullptr, "W1AW", "9 BOB MA", "9 BOB MA", "9|BOB|MA"},
        {"Sprint the guess as heard", Sprint, "NC", 3, "JOE", nullptr, "W1AW", "9 JOE NC", "9 JOE NC", "9|JOE|NC"},
        {"Sprint another name and QTH", Sprint, "MA", 3, "BOB", nullptr, "W1AW", "8 JOE NH", "8 JOE NH", "8|JOE|NH"},
        {"Sprint QTH of three letters", Sprint, "KH6", 3, "ALOHA", nullptr, "KH6AA", "10 ALOHA", "10 ALOHA KH6", "10|ALOHA|KH6"},
        {"Sprint from the list", Sprint, "", 0, "", "SPBOBMA", "K1ABC", "7", "7 bob ma", "7|BOB|MA"},
        // NAQP: name and multiplier, the guess holds both.
        {"NAQP name", NAQP, "MA", 0, "BOB", nullptr, "K1ABC", "JIM", "JIM MA", "JIM|MA"},
        {"NAQP name and multiplier", NAQP, "MA", 0, "BOB", nullptr, "K1ABC", "JIM CA", "JIM CA", "JIM|CA"},
        // The QSO parties: number and county; New England has the multiplier alone.
        {"home contest number", ZOB, "CORV", 1, "", nullptr, "K1ABC", "9", "9 CORV", "9|CORV"},
        {"home contest the guess as heard", ZOB, "CORV", 1, "", nullptr, "K1ABC", "9 CORV", "9 CORV", "9|CORV"},
        {"home contest another county", ZOB, "CORV", 1, "", nullptr, "K1ABC", "9 BENT", "9 BENT", "9|BENT"},
        {"PA number", PAQP, "ALLE", 1, "", nullptr, "K1ABC", "5", "5 ALLE", "5|ALLE"},
        {"PA another county", PAQP, "ALLE", 1, "", nullptr, "K1ABC", "5 BUCK", "5 BUCK", "5|BUCK"},
        {"New England another county", NEQP, "FAICT", 1, "", nullptr, "K1ABC", "HARCT", "HARCT", "0|HARCT"},
        {"New England the guess as heard", NEQP, "FAICT", 1, "", nullptr, "K1ABC", "FAICT", "FAICT", "0|FAICT"},
        // CW Open: number and name.
        {"CW Open number", CWOpen, "", 0, "ANN", nullptr, "K1ABC", "12", "12 ANN", "12|ANN"},
        {"CW Open number and name", CWOpen, "", 0, "ANN", nullptr, "K1ABC", "12 BOB", "12 BOB", "12|BOB"},
        // One field: what is typed is all of it.
        {"ARRL DX state from DX", ARRLDX, "MA", 0, "", nullptr, "K1ABC", "CT", "CT", "CT"},
        {"ARRL 10 m state", ARRL10, "MA", 0, "", nullptr, "K1ABC", "CT", "CT", "CT"},
        {"ARRL 10 m serial over a state", ARRL10, "MA", 0, "", nullptr, "K1ABC", "15", "15", "15"},
        {"All Asian age", AllAsian, "", 45, "", nullptr, "JA1ABC", "46", "46", "46"},
        {"CQ WW zone from the log", CQWW, "", 14, "", nullptr, "DL1ABC", "15", "15", "15"},
        {"CQ WW zone from the list", CQWW, "", 0, "", "WW14", "DL1ABC", "15", "15", "15"},
    };
    // clang-format on
    for (const auto& r : rows) TypedOverGuess::Run(r);
    // ARRL DX from W/VE: the power.
    TypedOverGuess::Run({"ARRL DX power", ARRLDX, "", 100, "", nullptr, "DL1ABC", "100", "100", "100"}, true);
    TypedOverGuess::Run({"ARRL DX other power", ARRLDX, "", 100, "", nullptr, "DL1ABC", "5", "5", "5"}, true);
}

// The guess stands whole behind what was typed or not at all: a field edited inside the guess, or
// typed after it, is taken as it stands (and "NC X" is no QTH).
TEST(ExchangeGuess, AnEditedGuessIsTakenAsItStands) {
    struct Row {
        const char* what;
        Int16 contest;
        int caret;  // where the operator puts the caret after typing "9", -1: at the end
        const char* then;
        const char* field;
    };
    const std::vector<Row> rows = {
        {"name corrected inside the guess", Sprint, 3, "X", "9 JXOE NC"},
        {"typed after the guess", Sprint, -1, " X", "9 JOE NC X"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EntryBoxRig b;
        b.Contest(r.contest);
        b.Log("W1AW", 4, "NC", 3, "JOE");
        b.TypeKeys("W1AW");
        b.Key(vk::Space, 0, EntryField::Call, ' ');
        b.TypeKeys("9", EntryField::Exchange);
        b.view.caret[1] = r.caret < 0 ? static_cast<int>(b.view.text[1].size()) : r.caret;
        b.TypeKeys(r.then, EntryField::Exchange);
        const std::string before = b.view.text[1];
        b.prompt.Answer(MsgResult::OK);
        CallSplit split;
        EntryContext ctx = b.box.Entry();
        ParseExchangeForCommit(ctx, split);
        EXPECT_EQ(before, r.field);
        EXPECT_EQ(b.view.text[1], r.field);
    }
}

// After the portable-station question the entry goes on in the exchange field and is logged; the
// next call gets a check of its own: a station never worked gets no guess from the log, and the call
// asked about, once logged, is checked again (here a dupe).
TEST(ExchangeGuess, TheNextCallAfterThePortableQuestionGetsItsOwnCheck) {
    struct Row {
        const char* what;
        Int16 contest;
        const char* logged;  // on 20 m, before
        const char* mult;
        Int16 hisNr;
        const char* name;
        const char* asked;  // on 40 m, answered with the guess and logged
        const char* guess;
        const char* next;  // never worked
    };
    const std::vector<Row> rows = {
        {"ARRL DX, W/VE side", ARRLDX, "G3XYZ/P", "", 100, "", "G3XYZ", " 100", "EI1ABC"},
        {"Sprint", Sprint, "KH6ZZ", "KH6", 5, "ALOHA", "KH6ZZ/7", " ALOHA KH6", "K9ABC"},
        {"CW Open", CWOpen, "W1AW/4", "", 5, "JOE", "W1AW", " JOE", "G4ABC"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EntryBoxRig b;
        b.Contest(r.contest);
        b.st->contest.ARRLSideWVE = true;
        b.st->radio.CurBand = 4;
        b.Log(r.logged, 3, r.mult, r.hisNr, r.name);
        b.prompt.Answer(MsgResult::OK);
        b.TypeKeys(r.asked);
        b.Key(vk::Space, 0, EntryField::Call, ' ');
        ASSERT_EQ(b.prompt.shown.size(), 1u);
        EXPECT_EQ(b.prompt.shown[0].title, "Portable Station?");
        EXPECT_EQ(b.view.text[1], r.guess);
        // Enter logs it and clears the entry.
        b.Log(r.asked, 4, r.mult, r.hisNr, r.name);
        b.Type("", "");
        b.view.FocusField(EntryField::Call);

        b.TypeKeys(r.next);
        b.Key(vk::Space, 0, EntryField::Call, ' ');
        EXPECT_EQ(b.view.text[1], "");
        EXPECT_FALSE(b.st->calls.PrevWkdFound);
        EXPECT_EQ(b.st->entry.PrevQSOIndex, 0);
        EXPECT_FALSE(b.st->entry.OtherFormFound);

        b.Type("", "");
        b.view.FocusField(EntryField::Call);
        b.TypeKeys(r.asked);
        b.Key(vk::Space, 0, EntryField::Call, ' ');
        EXPECT_TRUE(b.st->calls.DupeFound);
        EXPECT_EQ(b.st->entry.PrevQSOIndex, 2);
        EXPECT_EQ(b.prompt.shown.size(), 1u) << "a dupe asks nothing";
    }
}

// The check is skipped only for the call the question was just asked about, on the log and band-mode
// it was asked on: the same call entering the exchange field again at once, once it is logged, or
// after the radio took the entry to another band, is checked anew. Both times here it is a dupe: logged
// on 40 m, and as G3XYZ/P on 20 m.
TEST(ExchangeGuess, TheCallAskedAboutIsCheckedAgainAfterItsQSOOrABandChange) {
    struct Row {
        const char* what;
        bool logged;    // Enter logs it on 40 m
        Int16 bandNow;  // the band-mode when it enters the exchange field again
        int prevQSO;    // the QSO its dupe is
    };
    for (const Row& r : {Row{"after its QSO", true, 4, 2}, Row{"after a band change", false, 3, 1}}) {
        SCOPED_TRACE(r.what);
        EntryBoxRig b;
        b.Contest(ARRLDX);
        b.st->contest.ARRLSideWVE = true;
        b.st->radio.CurBand = 4;
        b.Log("G3XYZ/P", 3, "", 100);
        b.prompt.Answer(MsgResult::OK);
        b.TypeKeys("G3XYZ");
        b.Key(vk::Space, 0, EntryField::Call, ' ');
        ASSERT_EQ(b.prompt.shown.size(), 1u);
        ASSERT_EQ(b.prompt.shown[0].title, "Portable Station?");
        ASSERT_FALSE(b.st->calls.DupeFound);
        if (r.logged) {
            b.Log("G3XYZ", 4, "", 100);
            b.Type("G3XYZ", "");  // the same call typed again at once
        }
        b.st->radio.CurBand = r.bandNow;  // band tracking moves the entry with the radio, checking nothing
        b.view.FocusField(EntryField::Call);
        b.Key(vk::Space, 0, EntryField::Call, ' ');
        EXPECT_TRUE(b.st->calls.DupeFound);
        EXPECT_EQ(b.st->entry.PrevQSOIndex, r.prevQSO);
        EXPECT_EQ(b.prompt.shown.size(), 1u) << "a dupe asks nothing";
    }
}

// Insert in the call field asks the question and moves to the exchange field: entering it then
// neither checks nor asks again, and the guess comes from the QSO under the other form.
TEST(ExchangeGuess, ThePortableQuestionIsAskedOnce) {
    EntryBoxRig b;
    b.Contest(ARRLDX);
    b.st->contest.ARRLSideWVE = true;
    b.st->radio.CurBand = 4;
    b.Log("G3XYZ/P", 3, "", 100);
    b.prompt.Answer(MsgResult::OK);
    b.TypeKeys("G3XYZ");
    b.Key(vk::Insert);
    EXPECT_EQ(b.prompt.shown.size(), 1u);
    EXPECT_EQ(b.view.focus, EntryField::Exchange);
    EXPECT_EQ(b.view.text[1], " 100");
    EXPECT_FALSE(b.st->entry.OtherFormFound);
}

TEST_F(Prefill, GotFocusSkipsAfterAnExchangeErrorAndInTheHomeContestAfterASlash) {
    Log("DL1ABC", 4, "", 14);
    st->entry.ExchangeError = true;
    EXPECT_EQ(Enter("DL1ABC", "x"), "x");
    EXPECT_FALSE(st->calls.PrevWkdFound);
    st->entry.ExchangeError = false;
    Contest(ZOB);
    st->entry.TrailingSlashFlag = true;
    Enter("DL1ABC", "x");
    EXPECT_FALSE(st->calls.PrevWkdFound);
}

TEST_F(Prefill, ADupeTurnsTheCallRedAndShowsTheBannerUnlessInsertDidAlready) {
    Log("DL1ABC", 3, "", 14);
    Enter("DL1ABC");
    EXPECT_EQ(form.InData[0].foreColor, 0xFF0000);
    EXPECT_TRUE(form.lblDupe.visible);
    EXPECT_EQ(form.lblDupe.caption.substr(0, 7), "DUPE - ");
    form.lblDupe.visible = false;
    st->entry.InsertHandled = true;
    Enter("DL1ABC");
    EXPECT_FALSE(form.lblDupe.visible);
}

class InsertKey : public EntryBoxFixture {
  protected:
    InsertKey() {
        st->settings.CWMacros(CQWW, 10) = "CQ EXCH";
        st->settings.CWMacros(CQWW, 11) = "SP EXCH";
        st->settings.CWMacros(CQWW, 12) = "DUPE";
    }
};

TEST_F(InsertKey, OnCWTheExchangeFieldChoosesTheMessage) {
    struct Row {
        const char* exchange;
        int shift;
        const char* message;
    };
    for (Row r : {Row{"", 0, "SendCWMessage(CQ EXCH)"}, Row{" 14", 0, "SendCWMessage(CQ EXCH)"},
                  Row{" 14", shift::Shift, "SendCWMessage(SP EXCH)"},
                  Row{" 14", shift::Alt, "SendCWMessage(SP EXCH)"}, Row{"14", 0, "SendCWMessage(SP EXCH)"}}) {
        SCOPED_TRACE(std::string(r.exchange) + "/" + std::to_string(r.shift));
        actions.clear();
        view.focus = EntryField::Call;
        Type("DL1ABC", r.exchange);
        Key(vk::Insert, r.shift);
        EXPECT_EQ(actions, (Lines{r.message}));
        EXPECT_TRUE(st->keyer.InsertKeyUsed);
        EXPECT_EQ(view.focus, EntryField::Exchange);
    }
    actions.clear();
    view.focus = EntryField::Exchange;
    Type("", "");
    Key(vk::Insert);
    EXPECT_EQ(view.focus, EntryField::Call);
}

TEST_F(InsertKey, OnCWADupeSendsTheDupeMessageWhenSetTo) {
    Log("DL1ABC", 3);
    Type("DL1ABC");
    Key(vk::Insert);
    EXPECT_EQ(actions, (Lines{"SendCWMessage(CQ EXCH)"}));
    EXPECT_TRUE(form.lblDupe.visible);
    actions.clear();
    st->settings.DupeSendMsgFlag = true;
    view.focus = EntryField::Call;
    Key(vk::Insert);
    EXPECT_EQ(actions, (Lines{"SendCWMessage(DUPE)", "CancelButtonClick"}));
}

TEST_F(InsertKey, OnPhoneTheVoiceMacro) {
    Contest(ZOB);
    st->radio.CurBand = 11;
    st->log.QSONr = 7;
    st->settings.DVKSendCallEnabled = st->settings.DVKSendExchEnabled = true;
    form.CheckCall.checked = form.CheckGreeting.checked = form.CheckExchange.checked = true;
    Type("K1ABC/M");
    Key(vk::Insert);
    EXPECT_EQ(actions, (Lines{"PlayDVKMessage(@K1ABC*(#07,7)"}));
    EXPECT_EQ(view.focus, EntryField::Exchange);

    actions.clear();
    Contest(NAQP);
    form.CheckCall.checked = false;
    form.CheckThanks.checked = true;
    Type("K1ABC/P", "BOB MA");
    Key(vk::Insert, 0, EntryField::Exchange);
    EXPECT_EQ(actions, (Lines{"PlayDVKMessage()#,0)"}));

    actions.clear();
    st->voice.DVKTestMode = true;
    form.DVKTestBox.caption = "12345";
    form.CheckCall.checked = true;
    Type("K1ABC/P");
    Key(vk::Insert);
    EXPECT_EQ(actions, (Lines{"PlayDVKMessage(@K1ABC/(#1234,7)"}));

    actions.clear();
    st->settings.DVKSendCallEnabled = st->settings.DVKSendExchEnabled = false;
    Key(vk::Insert);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(st->entry.InsertHandled);
}

// On phone no call correction follows the call: the exchange field takes the keyboard as the speech
// starts, so what the operator types while the call is spoken ("ed" of NAQP's name) goes there.
TEST_F(InsertKey, OnPhoneTheExchangeFieldTakesTheKeyboardAsTheCallIsSpoken) {
    Contest(NAQP);
    st->radio.CurBand = 11;  // 20 m phone
    st->settings.DVKSendCallEnabled = st->settings.DVKSendExchEnabled = true;
    form.CheckCall.checked = form.CheckExchange.checked = true;
    TypeKeys("ve3ej");
    station.whileSending = [&] {
        station.whileSending = nullptr;
        ASSERT_TRUE(view.focus.has_value());
        TypeKeys("ed", *view.focus);
    };
    actions.clear();
    Key(vk::Insert);
    ASSERT_FALSE(actions.empty());
    EXPECT_TRUE(actions[0].starts_with("PlayDVKMessage(@VE3EJ")) << actions[0];
    EXPECT_EQ(view.text[0], "VE3EJ");
    EXPECT_EQ(TrimBlanks(view.text[1]), "ED");
    EXPECT_EQ(view.focus, EntryField::Exchange);
}

// CW that goes out through the keyer chip, with the chip closed (it stopped answering and its box was
// closed): Insert, a function key and F8 say so, and nothing is keyed.
TEST_F(InsertKey, OnCWWithTheKeyerChipClosedTheKeysSaySoAndSendNothing) {
    st->settings.CWActivated = st->settings.CWSendbyWinkey = true;
    st->keyer.WinkeyPortOpen = false;
    Type("UA3BB");
    for (const int key : {vk::Insert, vk::F1, vk::F8}) {
        SCOPED_TRACE(key);
        prompt.shown.clear();
        prompt.Answer(MsgResult::OK);
        Key(key);
        EXPECT_TRUE(actions.empty()) << actions.front();
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].title, "Winkeyer Closed");
        EXPECT_EQ(prompt.shown[0].text,
                  "CW goes out through the keyer chip (File/Preferences, CW/DVK[1]), and the chip is closed: "
                  "nothing was sent.  Open it with Radio/WK, Winkey, Open Winkey.");
    }
    EXPECT_FALSE(st->keyer.InsertKeyUsed);
    // The chip open again: Insert keys as before.
    st->keyer.WinkeyPortOpen = true;
    prompt.shown.clear();
    Key(vk::Insert);
    EXPECT_EQ(actions, (Lines{"SendCWMessage(CQ EXCH)"}));
    EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace zob::test
