// A fresh state, the entry variables, a recording entry view and a scripted prompt, with helpers
// to log QSOs and type into the entry box.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "logfile/CallCodeSum.h"
#include "state/EntryContext.h"
#include "support/FakePlatform.h"
#include "support/RecordingEntryView.h"

namespace zob::test {

class EntryFixture : public ::testing::Test {
  protected:
    EntryFixture() {
        const char* names[] = {"10m", "15m", "20m", "40m", "80m", "160",
                               "6m ", "2m ", "12m", "17m", "30m", " "};
        const char* shortNames[] = {"10 ", "15 ", "20 ", "40 ", "80 ", "160",
                                    "6m ", "2m ", "12 ", "17 ", "30 ", " "};
        for (int i = 1; i <= 12; ++i) {
            st->ref.BandNames[i] = names[i - 1];
            st->ref.BandNamesShort[i] = shortNames[i - 1];
        }
        st->log.QSONr = 1;
        st->radio.LogRadio = 1;
        st->contest.ModeAllowed[2] = true;
    }

    void Contest(Int16 type) { st->contest.ContestType = type; }
    void Type(const std::string& call, const std::string& exchange) {
        view.text[0] = call;
        view.text[1] = exchange;
    }
    // Logs a QSO as the commit keeps it for the dupe check; returns its number.
    int Log(const std::string& call, Int16 bandMode, Int16 myNr = 0, Int16 hisNr = 0) {
        int n = st->log.QSONr;
        st->log.NewFormat = true;  // the commit's log is of the 60-byte form
        LogEntry60& q = st->log.Log60[n];
        q.Call = call;
        q.BandModeIndex = bandMode;
        q.MyNr = myNr ? myNr : static_cast<Int16>(n);
        q.HisNr = hisNr;
        st->calls.CallSum[n] = CallCodeSum(call);
        st->calls.CallText[n] = call;
        if (call.find('/') != std::string::npos) {
            int r = ++st->calls.PortableCallCount;
            std::size_t p = call.find('/');
            std::string before = call.substr(0, p), after = call.substr(p + 1);
            st->calls.PortableCalls(r, 1) = call;
            st->calls.PortableCalls(r, 2) = before.size() >= after.size() ? before : after;
        }
        ++st->log.QSONr;
        return n;
    }

    std::unique_ptr<ProgramState> st = MakeProgramState();
    RecordingEntryView view;
    ScriptedPrompt prompt;
    EntryContext ctx{*st, view, prompt};
};

// What a refusal must show and select; an empty message pointer means the exchange is accepted.
struct Verdict {
    const char* message = nullptr;
    const char* title = "Exchange Error";
    int selStart = 0;
    int selLength = 0;
};

inline Verdict Accepted() {
    return {};
}
inline Verdict Refused(const char* message, int start, int length, const char* title = "Exchange Error") {
    return {message, title, start, length};
}

// Checks the verdict of the parse just run against the prompt's record (cleared afterwards).
inline void ExpectVerdict(const Verdict& v, const EntryState& form, ScriptedPrompt& prompt,
                          const std::string& why) {
    SCOPED_TRACE(why);
    if (!v.message) {
        EXPECT_FALSE(form.ExchangeError);
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().text;
    } else {
        EXPECT_TRUE(form.ExchangeError);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, v.message);
        EXPECT_EQ(prompt.shown[0].title, v.title);
        EXPECT_EQ(prompt.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(prompt.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(form.ErrorSelStart, v.selStart);
        EXPECT_EQ(form.ErrorSelLength, v.selLength);
    }
    prompt.shown.clear();
}

}  // namespace zob::test
