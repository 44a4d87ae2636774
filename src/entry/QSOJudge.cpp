/*
 * Scores a QSO on a private copy of the program state, so the contest's rules can fill tables and
 * counters there and the live log keeps its own. Scored does this work, and JudgeQSO, LastLineOf
 * and MultiplierAsEnterGives each take a different result from the finished copy. Dupe questions
 * go through a ledger instead, which must be filled in log order because a verdict rests on the
 * QSOs entered before it. QSOsJudgedAfterEdit joins the two: it compares verdicts before and after
 * an edit and has JudgeQSO score the QSOs that are no longer dupes.
 */
#include "entry/QSOJudge.h"

#include <memory>
#include <vector>

#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/Contest.h"
#include "entry/CommitExchange.h"
#include "entry/DupeRule.h"
#include "entry/LastQSOLine.h"
#include "entry/TrialEntry.h"
#include "logfile/CallCodeSum.h"
#include "logfile/LogCopy.h"
#include "state/EntryContext.h"

namespace zob {

namespace {

int CountedPoints(const ProgramState& s, const LogEntry26& e) {
    return RunningContest(s).TallyPoints(e.Points.Str());
}

}  // namespace

bool CallInLog(const ProgramState& s, std::string_view call) {
    const Int16 sum = CallCodeSum(call);
    // QSONr is one past the last logged QSO. The sums are compared first as a cheap filter; the
    // text decides, since different calls can share a sum.
    for (int i = 1; i < s.log.QSONr; ++i)
        if (s.calls.CallSum[i] == sum && s.calls.CallText[i] == call) return true;
    return false;
}

bool DupeVerdictAt(const ProgramState& s, int n, std::string_view call, Int16 bandMode) {
    if (IsVoidCall(call)) return false;
    DupeLedger ledger;
    StartDupeLedger(ledger, s.contest.ContestType, n - 1);
    for (int i = 1; i < n; ++i) {
        const LogEntry26& e = LoggedEntry(s, i);
        EnterDupeLedger(ledger, e.Call.View(), e.BandModeIndex, CountedPoints(s, e),
                        IsVoidCall(e.Call.View()));
    }
    return DupeVerdict(ledger, call, bandMode);
}

namespace {

// The commit's parse and scoring of one QSO on a copy of the state: the rules mark the worked tables and
// counters as they score.
struct Scoring {
    // Held by pointer, so handing the result out of Scored moves the pointer and not the whole
    // state.
    std::unique_ptr<ProgramState> st;
    QSOWork w;
};

std::optional<Scoring> Scored(const ProgramState& s, const LogEntry60& rec, const std::string& exchange,
                              bool dupe, Prompt& prompt, std::pair<int, int>* refusedPart = nullptr) {
    Scoring r{std::make_unique<ProgramState>(s), {}};
    ProgramState& st = *r.st;
    QSOWork& w = r.w;
    const Contest& contest = RunningContest(st);
    const std::string call = rec.Call.RTrimmed();
    TrialEntryView fields(call, exchange);
    EntryContext ctx{st, fields, prompt};
    st.radio.CurBand = rec.BandModeIndex;
    st.calls.CurCall = call;
    if (const ExchangeParseFn parse = contest.Entry().parse) {
        parse(ctx, w.split);
        if (st.entry.ExchangeError) {
            if (contest.Entry().refusal == RefusalRule::WPXNumber) ShowWPXNumberRefusal(prompt);
            if (refusedPart) *refusedPart = {st.entry.ErrorSelStart, st.entry.ErrorSelLength};
            return std::nullopt;
        }
    }
    // Read back only after the parse, because a parser may rewrite the fields, as the Sweepstakes
    // one does when it finds another call in the exchange.
    w.callFieldText = fields.FieldText(EntryField::Call);
    w.exchangeText = fields.FieldText(EntryField::Exchange);
    w.dupe = dupe;
    contest.PrefixOfCall(st, w, nullptr);
    // The commit's scoring, in its order, over the record as it stands.
    LogEntry60& q = st.log.QSO60;
    // The whole record comes over first, then the judged fields are overwritten. Mult is emptied
    // so that a multiplier stored earlier cannot survive when the rules set none.
    q = rec;
    if (!dupe) contest.RegisterCall(st, call);
    q.HisNr = contest.ReceivedNumber(st, w);
    q.Points = dupe ? std::string("0") : contest.Points(st, w);
    q.Mult = "";
    contest.Multipliers(st, w);
    contest.NameField(st, w);
    return r;
}

}  // namespace

std::optional<LogEntry60> JudgeQSO(const ProgramState& s, const LogEntry60& rec, const std::string& exchange,
                                   bool dupe, Prompt& prompt, std::pair<int, int>* refusedPart) {
    const std::optional<Scoring> r = Scored(s, rec, exchange, dupe, prompt, refusedPart);
    if (!r) return std::nullopt;
    return r->st->log.QSO60;
}

std::optional<std::string> LastLineOf(const ProgramState& s, const LogEntry60& rec,
                                      const std::string& exchange) {
    TrialPrompt quiet;
    const std::optional<Scoring> r = Scored(s, rec, exchange, false, quiet);
    if (!r) return std::nullopt;
    ProgramState& st = *r->st;
    // Scoring has changed the record in the copy; putting `rec` back makes the line show the
    // stored values, while r->w still holds the parsed exchange.
    st.log.QSO60 = rec;
    st.radio.LogRadio = ToInt16(NumericValue(rec.Radio.Str()));
    const Contest& contest = RunningContest(st);
    return BuildLastQSOLine(st, contest.LastLineText(st, r->w), contest.LastLineRow(r->w));
}

std::optional<std::string> MultiplierAsEnterGives(const ProgramState& s, const LogEntry60& rec,
                                                  const std::string& exchange) {
    TrialPrompt quiet;
    const std::optional<Scoring> r = Scored(s, rec, exchange, false, quiet);
    if (!r) return std::nullopt;
    return r->st->log.QSO60.Mult.Trimmed();
}

std::map<int, LogEntry60> QSOsJudgedAfterEdit(const ProgramState& s, int n, const LogEntry60& rec,
                                              const StoredExchange& exchangeOf) {
    const int last = s.log.QSONr - 1;
    // `before` replays the log as stored; `after` replays it with `rec` at n and with each changed
    // QSO as judged.
    DupeLedger before, after;
    StartDupeLedger(before, s.contest.ContestType, last);
    StartDupeLedger(after, s.contest.ContestType, last);
    std::vector<bool> wasDupe(static_cast<std::size_t>(last) + 1, false);
    for (int i = 1; i <= last; ++i) {
        const LogEntry26& e = LoggedEntry(s, i);
        wasDupe[static_cast<std::size_t>(i)] = EnterDupeLedger(
            before, e.Call.View(), e.BandModeIndex, CountedPoints(s, e), IsVoidCall(e.Call.View()));
    }
    std::map<int, LogEntry60> judged;
    TrialPrompt quiet;
    for (int i = 1; i <= last; ++i) {
        // Say QSOs 5 and 9 hold one call on one band-mode and 9 was a dupe. With 5 edited to
        // another call, `after` no longer finds 9 a dupe, so 9 is scored anew. QSO n itself never
        // enters the result.
        LogEntry60 e = i == n ? rec : LoggedQSO(s, i);
        const bool isVoid = IsVoidCall(e.Call.View());
        const bool dupe = !isVoid && DupeVerdict(after, e.Call.View(), e.BandModeIndex);
        if (i != n && !isVoid && dupe != wasDupe[static_cast<std::size_t>(i)]) {
            if (dupe) {
                // Just the points change here; the stored multiplier and the other fields stay.
                e.Points = "0";
            } else if (const std::optional<std::string> exchange = exchangeOf(e)) {
                // Without an exchange, or when the parser refuses it, `e` stays as stored but
                // still goes into the map.
                if (std::optional<LogEntry60> scored = JudgeQSO(s, e, *exchange, false, quiet)) e = *scored;
            }
            judged[i] = e;
        }
        // Entered after its own verdict, so a QSO is not compared with itself, and with its new
        // points, which later verdicts then build on.
        EnterDupeLedger(after, e.Call.View(), e.BandModeIndex, CountedPoints(s, e), isVoid);
    }
    return judged;
}

}  // namespace zob
