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
#include "entry/TextAfterReturn.h"
#include "mainwindow/EditLog.h"
#include "support/DeliveredCty.h"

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

// A contest's log and what is typed in it.
struct ContestStart {
    const char* name;
    ContestChoice contest;
    Int16 bandMode;
    const char* exchange;  // typed with each text
    const char* first;     // a QSO logged with it and `firstExchange` goes to the dialog
    const char* firstExchange;
};
struct ContestRow : ContestStart {
    AtEnter expected[5];  // for kTexts in order
};

void PrintTo(const ContestRow& r, std::ostream* os) {
    *os << r.name;
}

const ContestRow kRows[] = {
    // The zone after the area (1..40), the call with its area: K2ABC/1 in zone 5, DL1ABC/1 in zone 23
    // counted as DL; a zone out of range is refused as the exchange field's is.
    {{"CQWW",
     {CQWW, true, false, false, false, "EU", false},
     3,
     "",
     "JA1ABC",
     "25"},
     {{"K2ABC/1", 5, nullptr},
      {"K3ABC/1", 23, nullptr},
      Refused("Invalid Zone"),
      {"DL1ABC/1", 23, nullptr},
      {"F5AB", 9, nullptr}}},
    // The serial after the area (1..9999).
    {{"WPX",
     {WPX, true, false, false, false, "EU", false},
     3,
     "",
     "JA1ABC",
     "5"},
     {{"K2ABC/1", 5, nullptr},
      {"K3ABC/1", 23, nullptr},
      {"K1ABC/1", 2345, nullptr},
      {"DL1ABC/1", 23, nullptr},
      {"F5AB", 9, nullptr}}},
    // A number in the exchange field as well: the digits and the exchange's number are refused together.
    {{"AllAsian",
     {AllAsian, true, false, false, false, "EU", false},
     3,
     "35",
     "JA1ABC",
     "35"},
     {Refused("Digits After Call"), Refused("Digits After Call"), Refused("Digits After Call"),
      Refused("Digits After Call"), Refused("Digits After Call")}},
    {{"ARRLDXFromDX",
     {ARRLDX, true, false, false, false, "EU", false},
     3,
     "ma",
     "K1ABC",
     "ma"},
     {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"ZOBOutside",
     {ZOB, true, false, true, false, "NA", false},
     3,
     "123 ALDN",
     "K1ABC",
     "123 ALDN"},
     {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"Sprint", {Sprint, true}, 3, "123 BOB OH", "K1ABC", "123 BOB OH"}, {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"Sweepstakes", {Sweepstakes, true}, 3, "123 A 73 OH", "K1ABC", "123 A 73 OH"},
     {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"PAQP", {PAQP, true}, 3, "7 ALL", "K1ABC", "7 ALL"}, {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"NAQP", {NAQP, true}, 3, "BOB OH", "K1ABC", "BOB OH"}, {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"TenMeter",
     {ARRL10, true, false, false, true, "NA", false},
     1,
     "MA",
     "K1ABC",
     "MA"},
     {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"NEQP", {NEQP, true}, 3, "FAICT", "K1ABC", "FAICT"}, {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"Generic", {GenericLog, true}, 3, "notes", "K1ABC", "notes"}, {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
    {{"CWOpen", {CWOpen, true}, 3, "5 BOB", "K1ABC", "5 BOB"}, {kNoCall, kNoCall, kNoCall, kNoCall, kNoCall}},
};

class TextsTypedAfterACall : public CommitFixture {
  protected:
    TextsTypedAfterACall() {
        box.commit = [this](Int16 index, Int16 s) { CommitEntry(f.app, seams, index, s); };
    }

    // A new log of the contest with one QSO, which the edit dialog is opened on.
    void Start(const ContestChoice& contest, Int16 bandMode, const char* first, const char* firstExchange) {
        NewLog(contest, bandMode);
        Reopen();
        St().radio.CurBand = St().radio.Radio1Band = bandMode;
        ASSERT_TRUE(Enter(first, firstExchange))
            << (f.fake.prompt.shown.empty() ? "" : f.fake.prompt.shown[0].text);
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
    // The edit dialog on the first QSO with `text` typed in its call box and OK pressed: refused with
    // `message`, nothing written.
    void ExpectEditRefused(const char* text, const char* message) {
        const std::string before = ReadFileBytes(LogPath());
        St().log.EditLastEntry = false;
        St().win.ViewTopEntry = 1;
        St().win.ViewSelRow = 1;
        EditLogModel m;
        m.Fill(St(), f.app.profile.DateCodeDecade);
        m.Text5.caption = text;
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(m.OK(f.app));
        ASSERT_FALSE(f.fake.prompt.shown.empty());
        EXPECT_EQ(f.fake.prompt.shown.back().title, "Invalid Callsign");
        EXPECT_EQ(f.fake.prompt.shown.back().text, message);
        EXPECT_EQ(m.Focus, "Text5");
        EXPECT_EQ(ReadFileBytes(LogPath()), before);
    }

    EntryBoxContext box{St(), f.logForm.model, view, f.fake.prompt, station, views, {}};
};

class DigitsAfterCall : public TextsTypedAfterACall, public ::testing::WithParamInterface<ContestRow> {};

TEST_P(DigitsAfterCall, AreTheContestsNumberOrRefusedAtEnterAtAPasteAndInTheEditDialog) {
    const ContestRow& r = GetParam();
    Start(r.contest, r.bandMode, r.first, r.firstExchange);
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
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(std::string("edited ") + kTexts[i]);
        ExpectEditRefused(kTexts[i], kNoPartOfACall[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryContest, DigitsAfterCall, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// On the delivered cty.dat, digits typed behind a designator that names no country with them, and
// prefixes that name one. The first five texts are a designator and digits (the zone, the serial, or
// digits refused as no part of the call); T5 (Somalia) and VK9N (Norfolk Island's own prefix, no alias
// of it) are places; QQ5 names no country and is asked about, typed and pasted on two bands.
constexpr const char* kPlaceTexts[] = {"k1abc/qrp14",  "k2abc/qrp05", "k3abc/qrp5", "k4abc/p05",
                                       "k5abc/qrpp05", "k6abc/t5",    "k3na/vk9n",  "k7abc/qq5"};
constexpr std::size_t kDesignatorTexts = 5;
constexpr const char* kDesignatorDigits[kDesignatorTexts] = {
    "14 stands after the call K1ABC/QRP: a number is no part of a callsign.",
    "05 stands after the call K2ABC/QRP: a number is no part of a callsign.",
    "5 stands after the call K3ABC/QRP: a number is no part of a callsign.",
    "05 stands after the call K4ABC/P: a number is no part of a callsign.",
    "05 stands after the call K5ABC/QRPP: a number is no part of a callsign.",
};
constexpr const char* kQQ5Question = "K7ABC/QQ5 is not the usual form of a callsign.  Log it as it stands?";

struct PlaceRow {
    const char* name;
    ContestChoice contest;
    const char* firstExchange;  // of JA1ABC, the QSO the edit dialog is opened on
    const char* exchanges[8];   // typed with each text
    AtEnter expected[8];
    const char* vk9nMult;  // the multiplier the record stores for the first QSO with Norfolk Island
};

void PrintTo(const PlaceRow& r, std::ostream* os) {
    *os << r.name;
}

const PlaceRow kPlaceRows[] = {
    // From Europe: the zone after the designator; the places with their zone in the exchange (the one the
    // hints guess as a pasted call goes in).
    {"CQWW",
     {CQWW, true, false, false, false, "EU", false},
     "25",
     {"", "", "", "", "", "37", "32", "3"},
     {{"K1ABC/QRP", 14, nullptr},
      {"K2ABC/QRP", 5, nullptr},
      {"K3ABC/QRP", 5, nullptr},
      {"K4ABC/P", 5, nullptr},
      {"K5ABC/QRPP", 5, nullptr},
      {"K6ABC/T5", 37, nullptr},
      {"K3NA/VK9N", 32, nullptr},
      {"K7ABC/QQ5", 3, nullptr}},
     "VK9N"},
    // The serial after the designator.
    {"WPX",
     {WPX, true, false, false, false, "EU", false},
     "6",
     {"", "", "", "", "", "7", "8", "9"},
     {{"K1ABC/QRP", 14, nullptr},
      {"K2ABC/QRP", 5, nullptr},
      {"K3ABC/QRP", 5, nullptr},
      {"K4ABC/P", 5, nullptr},
      {"K5ABC/QRPP", 5, nullptr},
      {"K6ABC/T5", 7, nullptr},
      {"K3NA/VK9N", 8, nullptr},
      {"K7ABC/QQ5", 9, nullptr}},
     "VK9N"},
    // No number after the call: the digits are refused.
    {"Generic",
     {GenericLog, true},
     "notes",
     {"notes", "notes", "notes", "notes", "notes", "notes", "notes", "notes"},
     {kNoCall,
      kNoCall,
      kNoCall,
      kNoCall,
      kNoCall,
      {"K6ABC/T5", 0, nullptr},
      {"K3NA/VK9N", 0, nullptr},
      {"K7ABC/QQ5", 0, nullptr}},
     nullptr},
};

class DigitsAfterADesignator : public TextsTypedAfterACall, public ::testing::WithParamInterface<PlaceRow> {};

TEST_P(DigitsAfterADesignator, AreTheNumberOrRefusedAndAPrefixOfTheDeliveredCtyDatIsAPlace) {
    const PlaceRow& r = GetParam();
    LOAD_DELIVERED_CTY(St());
    Start(r.contest, 3, "JA1ABC", r.firstExchange);
    int n = 2;
    long long size = FileSize();
    const std::size_t texts = std::size(kPlaceTexts);
    for (int road = 0; road < 2; ++road) {
        // Typed on 20 m, pasted on 40 m, so that no QSO is a dupe of a typed one.
        St().radio.CurBand = St().radio.Radio1Band = road == 0 ? 3 : 4;
        for (std::size_t i = 0; i < texts; ++i) {
            SCOPED_TRACE(std::string(road == 0 ? "typed " : "pasted ") + kPlaceTexts[i]);
            f.fake.prompt.shown.clear();
            // Asked once: a call the log holds is not asked about again.
            const bool asked = road == 0 && i == texts - 1;
            if (asked) f.fake.prompt.Answer(MsgResult::Yes);
            if (!r.expected[i].call) f.fake.prompt.Answer(MsgResult::OK);
            const int qso = n;
            const bool logged = road == 0 ? Enter(UpperCase(kPlaceTexts[i]), r.exchanges[i])
                                          : PasteAndEnter(kPlaceTexts[i], r.exchanges[i]);
            if (asked) {
                // The question, answered Yes, and nothing else.
                ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
                EXPECT_EQ(f.fake.prompt.shown[0].text, kQQ5Question);
                f.fake.prompt.shown.clear();
            }
            ExpectAtEnter(logged, r.expected[i], i < kDesignatorTexts ? kDesignatorDigits[i] : "", n, size);
            if (road == 0 && i == 6 && r.vk9nMult) {
                EXPECT_EQ(FileRecord(qso).Mult.Trimmed(), r.vk9nMult);
                EXPECT_EQ(FileRecord(qso).Points.Trimmed(), "3");  // Europe to Oceania
            }
        }
    }
    EXPECT_TRUE(f.fake.prompt.AllAnswersUsed());
    // The edit dialog refuses the designator's digits in every contest.
    for (std::size_t i = 0; i < kDesignatorTexts; ++i) {
        SCOPED_TRACE(std::string("edited ") + kPlaceTexts[i]);
        ExpectEditRefused(kPlaceTexts[i], kDesignatorDigits[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeContests, DigitsAfterADesignator, ::testing::ValuesIn(kPlaceRows),
                         [](const auto& info) { return std::string(info.param.name); });

// On the delivered cty.dat, from the USA: digits typed straight behind a call written with a prefix of the
// file in front (also one of no prefix's form: Eswatini's own 3DA, Kuwait's alias NLD, England's alias
// 23C) or behind it before a designator, and behind a designator after a call whose place is written in
// front. CQ WW takes them as the zone and WPX as the serial, read off before the call's length is judged,
// the call's country and WPX prefix those of the call without them (by hand from the file and the rule:
// a prefix ending in a letter with no digit before its last gets "0"); ARRL 10 m and the generic log
// refuse them as digits after the call. Typed, pasted and in the hints alike; the edit dialog refuses them
// in every contest.
constexpr const char* kPrefixTexts[] = {"3da/k1ab14",  "nld/k1abc5",  "23c/a4a05",    "k1a/3da/p5", "f/k1ab/p14",
                                        "dl/k1ab/p5", "f/k1abc/p14", "3da/k1abc14", "k1abc/3da/p14"};
const struct {
    const char* call;  // the call without the digits
    Int16 number;
    const char* country;  // CQ WW's multiplier: the country's primary prefix
    const char* wpx;
} kPrefixCalls[] = {
    {"3DA/K1AB", 14, "3DA", "3DA0"}, {"NLD/K1ABC", 5, "9K", "NLD0"}, {"23C/A4A", 5, "G", "23C"},
    {"K1A/3DA/P", 5, "3DA", "3DA0"}, {"F/K1AB/P", 14, "F", "F0"},     {"DL/K1AB/P", 5, "DL", "DL0"},
    {"F/K1ABC/P", 14, "F", "F0"},    {"3DA/K1ABC", 14, "3DA", "3DA0"},
    // Eleven characters without the zone: cut to ten as any such call is, the zone kept.
    {"K1ABC/3DA/P", 14, "3DA", "3DA0"},
};
constexpr const char* kCutTo = "K1ABC/3DA";

struct PrefixRow : ContestStart {
    bool takesNumber;
};

void PrintTo(const PrefixRow& r, std::ostream* os) {
    *os << r.name;
}

const PrefixRow kPrefixRows[] = {
    {{"CQWW", {CQWW, true, false, true, false, "NA", false}, 3, "", "JA1ABC", "25"}, true},
    {{"WPX", {WPX, true, false, true, false, "NA", false}, 3, "", "JA1ABC", "5"}, true},
    {{"TenMeter", {ARRL10, true, false, false, true, "NA", false}, 1, "MA", "K1ABC", "MA"}, false},
    {{"Generic", {GenericLog, true}, 3, "notes", "K1ABC", "notes"}, false},
};

class DigitsBehindAPrefixedCall : public TextsTypedAfterACall, public ::testing::WithParamInterface<PrefixRow> {};

TEST_P(DigitsBehindAPrefixedCall, AreTheNumberOrRefusedWhateverPrefixIsWrittenAndWhateverDesignatorStandsBehind) {
    const PrefixRow& r = GetParam();
    LOAD_DELIVERED_CTY(St());
    Start(r.contest, r.bandMode, r.first, r.firstExchange);
    int n = 2;
    long long size = FileSize();
    const std::size_t texts = std::size(kPrefixTexts);
    for (int road = 0; road < 2; ++road) {
        // Typed on one band, pasted on another where the contest has it, so that no QSO is a dupe.
        if (road == 1 && r.bandMode == 3) St().radio.CurBand = St().radio.Radio1Band = 4;
        for (std::size_t i = 0; i < texts; ++i) {
            const std::string text = kPrefixTexts[i];
            const auto& want = kPrefixCalls[i];
            SCOPED_TRACE((road == 0 ? "typed " : "pasted ") + text);
            const std::string digits = text.substr(std::string(want.call).size());
            // The hints read the call as Enter does.
            const EnterReading hints = ReadAsEnterDoes(St(), UpperCase(text), r.exchange);
            EXPECT_EQ(hints.call, r.takesNumber ? want.call : UpperCase(text));
            EXPECT_EQ(hints.number, r.takesNumber ? digits : "");
            f.fake.prompt.shown.clear();
            const bool cut = r.takesNumber && i == texts - 1;
            if (cut) f.fake.prompt.Answer(MsgResult::Yes);
            if (!r.takesNumber) f.fake.prompt.Answer(MsgResult::OK);
            const int qso = n;
            const bool logged = road == 0 ? Enter(UpperCase(text), r.exchange) : PasteAndEnter(text, r.exchange);
            if (!r.takesNumber) {
                ExpectAtEnter(logged, kNoCall,
                              (digits + " stands after the call " + want.call + ": a number is no part of a callsign.")
                                  .c_str(),
                              n, size);
                continue;
            }
            if (cut) {
                ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
                EXPECT_EQ(f.fake.prompt.shown[0].text,
                          "Only 10 characters allowed for Callsign.  Truncate entry to " + std::string(kCutTo) + "?");
                f.fake.prompt.shown.clear();
            }
            ExpectAtEnter(logged, {cut ? kCutTo : want.call, want.number, nullptr}, "", n, size);
            const LogEntry60 q = FileRecord(qso);
            EXPECT_EQ(q.Mult.Trimmed(), r.contest.contest == CQWW ? want.country : want.wpx);
            // Another continent: 3 points, in WPX twice that on 40 m.
            EXPECT_EQ(q.Points.Trimmed(), r.contest.contest == WPX && road == 1 ? "6" : "3");
        }
    }
    EXPECT_TRUE(f.fake.prompt.AllAnswersUsed());
    if (r.takesNumber) {
        // K1ABC/3DA with 14 behind it would read as K1ABC/3DA1 and 4: the zone goes to the exchange field,
        // and where the operator typed an exchange there, nothing is cut and nothing is logged.
        SCOPED_TRACE("cut with an exchange typed");
        f.fake.prompt.shown.clear();
        f.fake.prompt.Answer(MsgResult::OK);
        const bool logged = Enter("K1ABC/3DA/P14", "14");
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Entry Too Long");
        EXPECT_EQ(f.fake.prompt.shown[0].text,
                  "Only 10 characters allowed for Callsign.  K1ABC/3DA/P is cut to K1ABC/3DA, and 14 behind it "
                  "would be read as part of the call.  Type K1ABC/3DA in the call field and 14 in the exchange "
                  "field.");
        ExpectAtEnter(logged, Refused("Entry Too Long"), "", n, size);
        EXPECT_EQ(view.text[0], "K1ABC/3DA/P14");
    }
    // The edit dialog refuses the digits in every contest.
    for (std::size_t i = 0; i < texts; ++i) {
        SCOPED_TRACE(std::string("edited ") + kPrefixTexts[i]);
        const std::string call = kPrefixCalls[i].call;
        const std::string digits = std::string(kPrefixTexts[i]).substr(call.size());
        ExpectEditRefused(kPrefixTexts[i],
                          (digits + " stands after the call " + call + ": a number is no part of a callsign.").c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(FromTheUSA, DigitsBehindAPrefixedCall, ::testing::ValuesIn(kPrefixRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zob::test
