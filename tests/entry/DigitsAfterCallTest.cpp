// Digits typed behind a call, also behind a portable's "/", in every contest and by every road into the
// record: typed and Enter, pasted and Enter, and typed into the edit dialog's call box. Where the
// contest takes a number straight after the call (CQ WW its zone, WPX its serial), the digits after the
// call's area are that number; elsewhere, and always in the edit dialog, they are refused as no part of
// the call. Never are they stored as part of a call, nor cut into one.
#include <gtest/gtest.h>

#include <string>

#include "CommitFixture.h"
#include "base/ExchangeText.h"
#include "entry/EntryKeys.h"
#include "mainwindow/EditLog.h"

namespace zob::test {
namespace {

// The five texts typed in each contest.
constexpr const char* kTexts[] = {"k2abc/15", "k3abc/123", "k1abc/12345", "dl1abc/123", "f5ab9"};
// The edit dialog's refusal of each: the digits after the complete call named.
constexpr const char* kNoPartOfACall[] = {
    "5 stands after the call K2ABC/1: a number is no part of a callsign.",
    "23 stands after the call K3ABC/1: a number is no part of a callsign.",
    "2345 stands after the call K1ABC/1: a number is no part of a callsign.",
    "23 stands after the call DL1ABC/1: a number is no part of a callsign.",
    "9 stands after the call F5AB: a number is no part of a callsign.",
};

// What Enter makes of one text: stored as `call` with `number` received, or refused by a box titled
// `refusal`.
struct AtEnter {
    const char* call;
    Int16 number;
    const char* refusal;
};
constexpr AtEnter Refused(const char* title) {
    return {nullptr, 0, title};
}
constexpr AtEnter kNoCall = Refused("Invalid Callsign");

struct ContestRow {
    const char* name;
    ContestChoice contest;
    Int16 bandMode;
    const char* exchange;  // typed with each text
    const char* first;     // a QSO logged with it and `firstExchange` goes to the dialog
    const char* firstExchange;
    AtEnter expected[5];  // for kTexts in order
};

void PrintTo(const ContestRow& r, std::ostream* os) {
    *os << r.name;
}

const ContestRow kRows[] = {
    // The zone after the area (1..40), the call with its area: K2ABC/1 in zone 5, DL1ABC/1 in zone 23
    // counted as DL; a zone out of range is refused as the exchange field's is.
    {"CQWW",
     {CQWW, true, false, false, false, "EU", false},
     3,
     "",
     "JA1ABC",
     "25",
     {{"K2ABC/1", 5, nullptr},
      {"K3ABC/1", 23, nullptr},
      Refused("Invalid Zone"),
      {"DL1ABC/1", 23, nullptr},
      {"F5AB", 9, nullptr}}},
    // The serial after the area (1..9999).
    {"WPX",
     {WPX, true, false, false, false, "EU", false},
     3,
     "",
     "JA1ABC",
     "5",
     {{"K2ABC/1", 5, nullptr},
      {"K3ABC/1", 23, nullptr},
      {"K1ABC/1", 2345, nullptr},
      {"DL1ABC/1", 23, nullptr},
      {"F5AB", 9, nullptr}}},
    // A number in the exchange field as well: the digits and the exchange's number are refused together.
    {"AllAsian",
     {AllAsian, true, false, false, false, "EU", false},
     3,
     "35",
     "JA1ABC",
     "35",
     {Refused("Digits After Call"), Refused("Digits After Call"), Refused("Digits After Call"),
      Refused("Digits After Call"), Refused("Digits After Call")}},
    {"ARRLDXFromDX",
     {ARRLDX, true, false, false, false, "EU", false},
     3,
     "ma",
     "K1ABC",
     "ma",
     {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"ZOBOutside",
     {ZOB, true, false, true, false, "NA", false},
     3,
     "123 ALDN",
     "K1ABC",
     "123 ALDN",
     {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"Sprint", {Sprint, true}, 3, "123 BOB OH", "K1ABC", "123 BOB OH", {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"Sweepstakes", {Sweepstakes, true}, 3, "123 A 73 OH", "K1ABC", "123 A 73 OH", {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"PAQP", {PAQP, true}, 3, "7 ALL", "K1ABC", "7 ALL", {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"NAQP", {NAQP, true}, 3, "BOB OH", "K1ABC", "BOB OH", {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"TenMeter",
     {ARRL10, true, false, false, true, "NA", false},
     1,
     "MA",
     "K1ABC",
     "MA",
     {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"NEQP", {NEQP, true}, 3, "FAICT", "K1ABC", "FAICT", {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"Generic", {GenericLog, true}, 3, "notes", "K1ABC", "notes", {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {"CWOpen", {CWOpen, true}, 3, "5 BOB", "K1ABC", "5 BOB", {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
};

class DigitsAfterCall : public CommitFixture, public ::testing::WithParamInterface<ContestRow> {
  protected:
    DigitsAfterCall() { box.commit = [this](Int16 index, Int16 s) { CommitEntry(f.app, seams, index, s); }; }

    void Start(const ContestRow& r) {
        NewLog(r.contest, r.bandMode);
        Reopen();
        St().radio.CurBand = St().radio.Radio1Band = r.bandMode;
        ASSERT_TRUE(Enter(r.first, r.firstExchange)) << (f.fake.prompt.shown.empty() ? "" : f.fake.prompt.shown[0].text);
    }
    // The text pasted into the empty call field, the exchange typed, Enter; true when logged.
    bool PasteAndEnter(const std::string& text, const std::string& exchange) {
        view.text[0].clear();
        view.text[1] = exchange;
        InData_Paste(box, EntryField::Call, text, [this](EntryField field, char ch) {
            view.text[field == EntryField::Call ? 0 : 1] += ch;
        });
        return CommitEntry(f.app, seams, 0, 0);
    }
    // What Enter did with QSO n to come: stored as expected, or refused with nothing written.
    void ExpectAtEnter(bool logged, const AtEnter& e, const char* noPart, int& n, long long& size) {
        if (e.call) {
            ASSERT_TRUE(logged) << (f.fake.prompt.shown.empty() ? "" : f.fake.prompt.shown.back().text);
            EXPECT_TRUE(f.fake.prompt.shown.empty()) << f.fake.prompt.shown.back().text;
            EXPECT_EQ(FileRecord(n).Call.RTrimmed(), e.call);
            EXPECT_EQ(FileRecord(n).HisNr, e.number);
            ++n;
            size = FileSize();
            return;
        }
        EXPECT_FALSE(logged);
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].title, e.refusal);
        EXPECT_EQ(f.fake.prompt.shown[0].buttons, MsgButtons::OK);
        if (std::string(e.refusal) == "Invalid Callsign") {
            EXPECT_EQ(f.fake.prompt.shown[0].text, std::string(noPart) + "  Type it in the exchange field.");
        }
        EXPECT_EQ(St().log.QSONr, n);
        EXPECT_EQ(FileSize(), size);
    }

    EntryBoxContext box{St(), f.logForm.model, view, f.fake.prompt, station, views, {}};
};

TEST_P(DigitsAfterCall, AreTheContestsNumberOrRefusedAtEnterAtAPasteAndInTheEditDialog) {
    const ContestRow& r = GetParam();
    Start(r);
    int n = 2;
    long long size = FileSize();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(std::string("typed ") + kTexts[i]);
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        // The call field holds what is typed in capitals.
        ExpectAtEnter(Enter(UpperCase(kTexts[i]), r.exchange), r.expected[i], kNoPartOfACall[i], n, size);
    }
    // Pasted, on 40 m where the contest has it, so that no QSO is a dupe of a typed one.
    if (r.bandMode == 3) St().radio.CurBand = St().radio.Radio1Band = 4;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(std::string("pasted ") + kTexts[i]);
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        ExpectAtEnter(PasteAndEnter(kTexts[i], r.exchange), r.expected[i], kNoPartOfACall[i], n, size);
    }
    // The edit dialog on the first QSO refuses each text, in every contest.
    const std::string before = ReadFileBytes(LogPath());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(std::string("edited ") + kTexts[i]);
        St().log.EditLastEntry = false;
        St().win.ViewTopEntry = 1;
        St().win.ViewSelRow = 1;
        EditLogModel m;
        m.Fill(St(), f.app.profile.DateCodeDecade);
        m.Text5.caption = kTexts[i];
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(m.OK(f.app));
        ASSERT_FALSE(f.fake.prompt.shown.empty());
        EXPECT_EQ(f.fake.prompt.shown.back().title, "Invalid Callsign");
        EXPECT_EQ(f.fake.prompt.shown.back().text, kNoPartOfACall[i]);
        EXPECT_EQ(m.Focus, "Text5");
    }
    EXPECT_EQ(ReadFileBytes(LogPath()), before);
}

INSTANTIATE_TEST_SUITE_P(EveryContest, DigitsAfterCall, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zob::test
