// The logs of the golden Cabrillo and ADIF files (tests/fixtures/postcontest/golden/README.md): each
// case's records, sent exchange, the dialog's choices and the same choices as zob-export options.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "postcontest/PostFixture.h"

namespace zob::test {

// One row drives two routes to the same golden file: choose sets the dialog's boxes, and args
// gives the same choices as options. A change to one needs the same change in the other, or the
// two routes no longer describe one file.
struct FileCase {
    const char* golden;
    const char* header;  // ContestID
    char digit;
    int length;
    std::vector<RawQso> qsos;
    std::function<void(SettingsData&)> exchange;
    std::function<void(PostContest&)> choose;  // the dialog's boxes and lists
    // The claimed score expected for the log. The ADIF rows and the empty log have 0.
    Int32 score;
    const char* args;  // the same choices as zob-export's options
    // A row that ends before this member gets the default name, as the Cabrillo rows do. The ADIF
    // rows name their own log.
    const char* log = "test.zob";
};

// Takes the record by value, fills in the fields that Q does not take and returns the copy, so
// calls can be nested inside an initializer list. The default of 14025 is used whatever the
// record's band code is; in the rows that tick CheckExactFrequency, the records that are not void
// therefore pass their own frequency.
inline RawQso N(RawQso q, Int16 myNr, const std::string& name = "", const std::string& freq = "14025") {
    q.myNr = myNr;
    q.name = name;
    q.freq = freq;
    return q;
}

// The two values differ by 10000, which turns the leading 1 into 11 and leaves the remaining
// digits alike.
constexpr Int16 kJan25 = 1253, kNov25 = 11253;

// CQ WW SSB ("WW SB"): W1AW logged on radio 2 at 3790 kHz on 80 m, then edited to 40 m; the record
// keeps the radio's frequency. DL1ABC on 20 m at 14250.5 kHz.
inline std::vector<RawQso> EditedBandLog() {
    // The mismatch is made here: code 12 is the band after the edit, while the frequency stays at
    // 3790. The radio is set separately because N has no argument for it.
    RawQso edited = N(Q(1200, 12, "W1AW", "K", 5, "3", kNov25), 1, "", "3790");
    edited.radio = "2";
    return {edited, N(Q(1201, 11, "DL1ABC", "DL", 14, "3", kNov25), 2, "", "14250.5")};
}

inline std::vector<FileCase> CabrilloCases() {
    // Captures nothing and is copied into the lambdas that use it. A capture by reference would
    // dangle, because the rows are called after this function has returned.
    auto cabrillo = [](PostContest& d) { d.CheckElectronicFiles.value = 1; };
    return {
        {"cqww-cw.LOG", "WW CW", '2', 60,
         {N(Q(0, 4, "K1AA", "K", 5, "1", kJan25), 1, "", "7025.3"), N(Q(5, 3, "VE3AA", "VE", 4, "2", kJan25), 2, "", "0"),
          N(Q(10, 3, " void ", "", 0, "0", kJan25), 3), N(Q(100, 2, "OE1X", "OE", 15, "3", kJan25), 4, "", "21025")},
         [](SettingsData& x) { x.ExchangeCQWWMult = "5"; },
         [cabrillo](PostContest& d) {
             cabrillo(d);
             d.CheckExactFrequency.value = 1;
             d.ComboClass.Choose("SINGLE-OP-ASSISTED");
             d.ComboOverlay.Choose("CLASSIC");
         },
         36, "--cabrillo --exact-frequency --category SINGLE-OP-ASSISTED,CLASSIC"},
        {"zob-in.LOG", "ZOBIN", ' ', 60,
         {N(Q(1600, 8, "W1A", " 12", 7, "3", kJan25), 1, "", "144200"),
          N(Q(1610, 15, "K1B", " 1", 3, "2", kJan25), 2, "", "50125.5")},
         [](SettingsData& x) { x.ExchangeZOBMult = "CUYAHOGACOUNTY"; },
         [cabrillo](PostContest& d) {
             // Matches the options in this row's args: --cabrillo, --exact-frequency and
             // --category CHECKLOG. The in-state choice needs no line here, since the dialog takes
             // it from the IN of the header's ZOBIN.
             cabrillo(d);
             d.CheckExactFrequency.value = 1;
             d.ComboClass.Choose("CHECKLOG");
         },
         10, "--cabrillo --exact-frequency --in-state y --category CHECKLOG"},
        {"ss-cw.LOG", "SS9CW", ' ', 60,
         {N(Q(2100, 3, "W1AW", "A72EM", 5, "2", kNov25), 1), N(Q(2105, 4, "K2X", "B99CT", 17, "2", kNov25), 2)},
         [](SettingsData& x) {
             // Sweepstakes sends four parts besides the number, so four settings must be filled;
             // the dialog shows them in this order, as in "# A K8ZZ 72 OH".
             x.ExchangeSSPrec = "A";
             x.ExchangeSSCall = "K8ZZ";
             x.ExchangeSSCheck = "72";
             x.ExchangeSSSection = "OH";
         },
         cabrillo, 8, "--cabrillo"},
        {"sprint-cw.LOG", "SP CW", ' ', 36,
         {N(Q(0, 3, "W1AW", "5", 10, "1", kJan25), 1, "BOB"), N(Q(1, 4, "K6XX", "12", 11, "1", kJan25), 2, "AL")},
         [](SettingsData& x) {
             x.ExchangeSprintName = "JOE";
             x.ExchangeSprintMult = "OH";
         },
         cabrillo, 4, "--cabrillo"},
        {"arrldx-dx.LOG", "ARLCW", '2', 60,
         {N(Q(0, 3, "W1AW", "CT", 0, "3", kJan25), 1), N(Q(1, 2, "VE3AA", "ON", 0, "3", kJan25), 2)},
         [](SettingsData& x) { x.ExchangeARRLMult = "100"; }, cabrillo, 12, "--cabrillo"},
        {"generic.LOG", "GEN  ", ' ', 60,
         {N(Q(1200, 3, "W1AW", "CT", 0, "2", kJan25), 12, "BOB"), N(Q(1201, 18, "DL1AB", "", 0, "1", kJan25), 13, "HANS")},
         [](SettingsData& x) { x.ExchangeGeneric = "599 #"; },
         [cabrillo](PostContest& d) {
             // The generic log also asks the CWT question. That is answered through the prompt and
             // not by a box, so --cwt n in args has no counterpart among these lines.
             cabrillo(d);
             d.CheckRST.value = 1;
         },
         0, "--cabrillo --show-rst --cwt n"},
        {"cwopen.LOG", "CWOCW", '1', 60,
         {N(Q(1200, 3, "W1AW", "", 5, "1", kJan25), 1, "ANN"), N(Q(1201, 4, "K1ZZ", "", 9, "1", kJan25), 2, "JIM")},
         [](SettingsData& x) { x.ExchangeCWOName = "BOB"; }, cabrillo, 4, "--cabrillo"},
        {"empty.LOG", "WW CW", '2', 60, {}, [](SettingsData& x) { x.ExchangeCQWWMult = "5"; }, cabrillo, 0, "--cabrillo"},
    };
}

// The ADIF cases; the log names are those the files' notes name.
inline std::vector<FileCase> AdifCases() {
    auto adif = [](bool omit) {
        // omit is captured by value, because the returned function outlives this call.
        return [omit](PostContest& d) {
            d.CheckExport.value = 1;
            // The click enables the two omit boxes and, on an unticked export box, clears them.
            // Their values are therefore set after it.
            d.CheckExport_Click();
            d.CheckW.value = d.CheckJA.value = omit ? 1 : 0;
        };
    };
    // Fourteen calls, numbered 1 to 14, that probe where the two omit choices draw their borders:
    // plain W and JA calls, neighbours such as JD1, KH6, KL7, AL7 and KG4, the single letter "J",
    // and portable calls with the slash part in front or behind. Which of them stay in is fixed by
    // the golden file.
    std::vector<RawQso> calls;
    Int16 nr = 1;
    for (const char* call : {"JD1ABC", "J", "JA1XX", "JS3YY", "W1AW", "K1ZZ", "AA1K", "KH6YY", "KL7XX", "KG4AA",
                             "AL7XX", "VE3XX", "M/K1ABC", "K1ABC/6"})
        calls.push_back(N(Q(1200, 3, call, "K", 5, "1", kJan25), nr++));
    return {
        {"cqww-omit.adi", "WW CW", '2', 60, calls, [](SettingsData&) {}, adif(true), 0, "--adif --omit-w --omit-ja", "omit.zob"},
        {"generic.adi", "GEN  ", ' ', 60,
         {N(Q(1200, 3, "W1AW", "CT", 0, "2", kJan25), 12, "BOB"), N(Q(1201, 18, "DL1AB", "", 0, "1", kJan25), 13, "HANS")},
         [](SettingsData&) {}, adif(false), 0, "--adif --cwt n", "generic.zob"},
        {"empty.adi", "WW CW", '2', 60, {}, [](SettingsData&) {}, adif(false), 0, "--adif", "empty.zob"},
    };
}

}  // namespace zob::test
