// Keys typed faster than the program handles them: File/New, the contest dialog answered with Enter,
// and at once QSO after QSO, the whole burst queued before the first key is handled (PostTyped). The
// keys behind Enter are still the dialog's when they are handled, those after it land in the new log's
// first layout, Space moves the focus and fills the exchange guess while the next keys wait: every QSO
// is logged once, every field as typed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>

#include <string>
#include <vector>

#include "program/ProgramDesk.h"
#include "state/ProgramState.h"

namespace zob::test {
namespace {

// One QSO as the record holds it: the call, the received number and the multiplier field, the name
// ("*": not looked at).
struct Logged {
    std::string call;
    int received;
    std::string mult, name;
};

std::vector<Logged> LoggedQSOs(const ProgramState& s) {
    std::vector<Logged> v;
    for (int n = 1; n < s.log.QSONr; ++n) {
        const LogEntry60& q = s.log.Log60[n];
        v.push_back({q.Call.Trimmed(), q.HisNr, q.Mult.Trimmed(), q.Name.Trimmed()});
    }
    return v;
}

void ExpectLogged(const ProgramState& s, const std::vector<Logged>& want, const std::string& what) {
    const std::vector<Logged> got = LoggedQSOs(s);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(what + ", QSO " + std::to_string(i + 1));
        EXPECT_EQ(got[i].call, want[i].call);
        EXPECT_EQ(got[i].received, want[i].received);
        if (want[i].mult != "*") { EXPECT_EQ(got[i].mult, want[i].mult); }
        if (want[i].name != "*") { EXPECT_EQ(got[i].name, want[i].name); }
    }
}

TEST(TypedBurst, QSOsTypedAtOnceAfterFileNewAreLoggedAsTyped) {
    // Each new log: the first QSOs follow the dialog's Enter in its burst, the others come in a second
    // burst into the new log's window. NAQP: call, Space, name, Space, state, Enter; its multiplier field
    // holds the state's row in the NAQP list (MA 2, NH 4, HI 28, IL 41, ON 54). CQ WW over it (not
    // saved): call, Space, the zone typed in front of the one guessed, Enter.
    struct Row {
        const char* contest;
        Int16 type;
        const char* withEnter;
        const char* after;
        std::vector<Logged> logged;
    };
    const Row rows[] = {
        {"NAQP", NAQP, "k1abc bob ma\nw9xyz ann il\n", "nm1o pat nh\nve3abc jo on\nkh6zz al hi\n",
         {{"K1ABC", 0, "2", "BOB"},
          {"W9XYZ", 0, "41", "ANN"},
          {"NM1O", 0, "4", "PAT"},
          {"VE3ABC", 0, "54", "JO"},
          {"KH6ZZ", 0, "28", "AL"}}},
        {kCQWW, CQWW, "dl1abc 14\nja1xyz 25\n", "w1aw 5\ng3abc 14\npy2zz 11\n",
         {{"DL1ABC", 14, "*", "*"},
          {"JA1XYZ", 25, "*", "*"},
          {"W1AW", 5, "*", "*"},
          {"G3ABC", 14, "*", "*"},
          {"PY2ZZ", 11, "*", "*"}}},
    };
    Desk d(BuildProfile::Current());
    d.Run([&](RunningProgram& p) {
        std::size_t dialogs = 0;
        for (const Row& row : rows) {
            if (dialogs > 0) {
                d.AnswerBox(QMessageBox::No);  // the open log is not saved
                ++dialogs;
            }
            d.AnswerContest(row.contest, kCW, row.withEnter);
            d.Do("mnuFileNewLog");
            ++dialogs;
            ASSERT_EQ(d.State().contest.ContestType, row.type) << d.Dialogs();
            PostTyped(p.logForm.windowHandle(), row.after);
            QCoreApplication::processEvents();
            ExpectLogged(d.State(), row.logged, row.contest);
            EXPECT_EQ(d.DialogCount(), dialogs) << d.Dialogs();
        }
    });
}

}  // namespace
}  // namespace zob::test
