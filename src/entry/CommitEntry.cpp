#include "entry/CommitEntry.h"

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/CallRule.h"
#include "contests/Contest.h"
#include "contests/ContestPieces.h"
#include "contests/EntryContestRules.h"
#include "entry/CommitExchange.h"
#include "entry/DupeBanner.h"
#include "entry/DupeRule.h"
#include "entry/Dupecheck.h"
#include "entry/LastQSOLine.h"
#include "entry/OperatingTime.h"
#include "entry/QSOJudge.h"
#include "entry/TextAfterReturn.h"
#include "entry/TextCommands.h"
#include "logfile/CallCodeSum.h"
#include "logfile/DateCode.h"
#include "logfile/QSOFrequency.h"
#include "logfile/QSOWrite.h"
#include "refdata/WorkedCalls.h"
#include "state/AppContext.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

struct Commit {
    AppContext& app;
    EntrySeams& seams;
    ProgramState& st;
    EntryContext ctx;
    const Contest& scoring;
    Int16 index;
    Int16 shift;
    QSOWork work;
    std::string unusualCall;  // a call of a form the rule does not know, to be confirmed

    Commit(AppContext& a, EntrySeams& s, Int16 i, Int16 sh)
        : app(a),
          seams(s),
          st(a.state),
          ctx{a.state, s.view, a.platform.prompt},
          scoring(RunningContest(a.state)),
          index(i),
          shift(sh) {}

    std::string CallField() const { return seams.view.FieldText(EntryField::Call); }
    std::string ExchangeField() const { return seams.view.FieldText(EntryField::Exchange); }
};

// A text command runs instead of a QSO. True: stop.
bool RunTextCommandIfAny(Commit& c) {
    Int16 code = 0;
    Single freq = 0;
    ParseTextCommand(c.st, c.CallField(), c.seams.station, code, freq);
    if (!IsTextCommand(c.st, code)) return false;
    RunTextCommand(c.app, c.seams, code, freq);
    return true;
}

// A call field that holds only a number is a frequency the text commands took for no band of the contest.
bool RefuseNumberAsCall(Commit& c) {
    const std::string typed = TrimBlanks(c.CallField());
    if (!NumericValueOfWholeText(typed)) return false;
    c.app.platform.prompt.ShowMsgBox(typed +
                                         " kHz is in no band of this contest, and a number is no callsign.  "
                                         "Nothing is logged.",
                                     MsgButtons::OK, MsgIcon::Critical, "No Band");
    c.seams.view.SelectInField(EntryField::Call, 0, static_cast<int>(c.CallField().size()));
    c.seams.view.FocusField(EntryField::Call);
    return true;
}

// What the call field holds judged by the call rule: digits after a call are refused with those digits
// selected (where a contest takes a serial or zone there, its parser splits them off and what it leaves
// is judged: "K2ABC/15" in CQ WW is K2ABC/1 in zone 5), any other fault with the whole field selected.
// `digits` gets the count of digits split off; `unusual` tells that the call has a form the rule does not
// know, which the operator is asked about once the call is cut to the record. True: go on.
bool JudgeCallField(Commit& c, const std::string& call, std::size_t& digits, bool& unusual) {
    // Split as the hints and the parser split it: the call judged and asked about is the one stored.
    digits = NumberDigitsAfterCall(call, c.scoring, c.st.ref);
    const CallJudgement judged = JudgeCallToStore(call.substr(0, call.size() - digits), c.st.ref);
    unusual = judged.standing == CallStanding::Unusual;
    if (judged.standing != CallStanding::NoCall) return true;
    const std::size_t after = judged.fault == CallFault::Digits ? DigitsAfterCall(call, c.st.ref) : 0;
    // Digits after the call with a number in the exchange too: the exchange step refuses them with its
    // own message, the digits selected (entry/CommitExchange.h); the call is measured without them, so
    // that no question about its length comes first.
    const bool numberInExchange = c.ExchangeField().find_first_of("0123456789") != std::string::npos;
    if (after > 0 && c.scoring.RefusesDigitsAfterCall() && numberInExchange) {
        digits = after;
        return true;
    }
    if (RefuseNumberAsCall(c)) return false;
    const std::string field = c.CallField();
    const std::size_t lead = field.find_first_not_of(' ');
    if (after > 0) {
        c.app.platform.prompt.ShowMsgBox(CallFaultMessageAtEnter(call, judged.fault, c.st.ref),
                                         MsgButtons::OK, MsgIcon::Critical, kInvalidCallTitle);
        c.seams.view.SelectInField(EntryField::Call, static_cast<int>(lead + call.size() - after),
                                   static_cast<int>(after));
    } else {
        c.app.platform.prompt.ShowMsgBox(CallFaultMessage(call, judged.fault, c.st.ref), MsgButtons::OK,
                                         MsgIcon::Critical, kInvalidCallTitle);
        c.seams.view.SelectInField(EntryField::Call, 0, static_cast<int>(field.size()));
    }
    c.seams.view.FocusField(EntryField::Call);
    return false;
}

// An empty call field sends F1 (not with Shift alone); what is no call is refused; a call over ten
// characters is cut on request, the question offering the call as it would be stored, cut so that it
// keeps its country; a call of a form the rule does not know is noted for its question. A serial or
// zone typed after the call is not counted. True: go on.
bool CheckCallLength(Commit& c) {
    const std::string field = c.CallField();
    // A field of blanks alone holds no call either: it would log a QSO without one.
    if (TrimBlanks(field).empty()) {
        if (c.st.settings.SendF1Enabled && c.shift != 1) c.seams.station.SendFunctionKeyMessage(kKeyF1, 0);
        c.seams.view.FocusField(EntryField::Call);
        return false;
    }
    // The call as the record would store it: without the blanks around it, "." and "?".
    const std::string call = UpperCase(contest_pieces::WithoutDotsAndQuestionMarks(field));
    std::size_t digits = 0;
    bool unusual = false;
    if (!JudgeCallField(c, call, digits, unusual)) return false;
    std::string own = call.substr(0, call.size() - digits);
    if (own.size() > kMaxCallLength) {
        const std::string cut = CallCutToFit(own, kMaxCallLength);
        if (cut.empty()) {
            c.app.platform.prompt.ShowMsgBox(CallCannotBeCutMessage(own, kMaxCallLength) + "  Correct the call field.",
                                             MsgButtons::OK, MsgIcon::Critical, kEntryTooLong);
            c.seams.view.FocusField(EntryField::Call);
            return false;
        }
        // The number typed behind the call stays behind the cut where the parser reads it off again; where
        // the two would read as another call ("K1ABC/3DA" and "14" as K1ABC/3DA1 and 4), it goes to the
        // exchange field, which must then hold nothing the operator typed.
        const std::string number = call.substr(own.size());
        const bool numberStays =
            number.empty() || NumberDigitsAfterCall(cut + number, c.scoring, c.st.ref) == number.size();
        const EntryState& e = c.st.entry;
        const std::string exchange = c.ExchangeField();
        const bool exchangeFree = TrimBlanks(exchange).empty() ||
                                  (e.ExchangeGuessEntry == e.EntriesCleared && exchange == e.ExchangeGuess);
        if (!numberStays && !exchangeFree) {
            c.app.platform.prompt.ShowMsgBox(
                "Only 10 characters allowed for Callsign.  " + own + " is cut to " + cut + ", and " + number +
                    " behind it would be read as part of the call.  " + "Type " + cut +
                    " in the call field and " + number + " in the exchange field.",
                MsgButtons::OK, MsgIcon::Critical, kEntryTooLong);
            c.seams.view.FocusField(EntryField::Call);
            return false;
        }
        const MsgResult r = c.app.platform.prompt.ShowMsgBox(
            "Only 10 characters allowed for Callsign.  Truncate entry to " + cut + "?", MsgButtons::YesNo,
            MsgIcon::Question, kEntryTooLong);
        if (r != MsgResult::Yes) {
            c.seams.view.FocusField(EntryField::Call);
            return false;
        }
        c.seams.view.SetFieldText(EntryField::Call, numberStays ? cut + number : cut);
        if (!numberStays) c.seams.view.SetFieldText(EntryField::Exchange, number);
        unusual = JudgeCallToStore(cut, c.st.ref).standing == CallStanding::Unusual;
        own = cut;
    }
    if (unusual) c.unusualCall = own;
    return true;
}

// A call of a form the rule does not know is logged as it stands only when the operator says so; asked
// once the exchange is taken, so that a refused exchange does not ask twice, and not again for a call
// this log holds already. No (the default) selects the call. True: go on.
bool ConfirmUnusualCallForm(Commit& c) {
    if (c.unusualCall.empty() || CallInLog(c.st, c.unusualCall) ||
        ConfirmUnusualCall(c.app.platform.prompt, c.unusualCall))
        return true;
    c.seams.view.SelectInField(EntryField::Call, 0, static_cast<int>(c.CallField().size()));
    c.seams.view.FocusField(EntryField::Call);
    return false;
}

// The log's bound: refused before anything changes.
bool CheckRoomInLog(Commit& c) {
    if (c.st.log.QSONr <= MaxQSOs) return true;
    c.app.platform.prompt.ShowMsgBox("The log is full: it holds " + std::to_string(MaxQSOs) +
                                         " QSOs, as many as a log can hold.  Start a new log for further "
                                         "QSOs.",
                                     MsgButtons::OK, MsgIcon::Critical, kLogFullTitle);
    c.seams.view.FocusField(EntryField::Call);
    return false;
}

// The dupe check and its banner, when Enter came from the call field.
void CheckDupe(Commit& c) {
    if (c.index != 0) return;
    c.st.calls.CurCall = TrimBlanks(c.CallField());
    Dupecheck(c.ctx, c.st.calls.CurCall);
    if (c.st.calls.DupeFound && !c.st.entry.InsertHandled) DupeLabelShow(c.ctx);
}

// The call as the record stores it: the parser's call where a serial or zone typed straight after the
// call is split off (WPX, CQ WW), else the call field's text; without "." and "?", at most ten characters.
std::string LoggedCall(const Commit& c) {
    const std::string* parsed = c.scoring.ParsedCall(c.work);
    const std::string call = parsed ? TrimBlanks(*parsed) : TrimBlanks(c.work.callFieldText);
    return KeepOnly(FixedText<10>(call).View(), [](char ch) { return ch != '.' && ch != '?'; });
}

// The verdict of the dupe rule on the call that is logged and the band-mode it is logged on, as the
// load and the post-contest pass give it again; a dupe is logged with 0 points and counts no multiplier.
bool DupeVerdictOfNewQSO(Commit& c) {
    BringDupeLedgerLevel(c.st);
    return DupeVerdict(c.st.calls.Dupes, LoggedCall(c), c.st.radio.CurBand);
}

// Time and date of the new QSO, UTC.
void StampTime(Commit& c) {
    const UtcMoment utc = UtcFromClock(c.app.platform.clock.Now(), c.st.settings.IsGMTFlag,
                                       c.st.settings.TimeCorrection);
    c.st.log.QSO60.QSOTime = static_cast<Int16>(utc.hour * 100 + utc.minute);
    c.st.log.QSO60.QSODate = utc.dateCode;
}

// Band-mode and call of the new record, which starts blank.
void StartRecord(Commit& c) {
    LogEntry60& q = c.st.log.QSO60;
    q.BandModeIndex = c.st.radio.CurBand;
    q.Call = LoggedCall(c);
}

// The dupe keys, the worked-call index, the CW Open calls and the portable calls.
void RegisterCall(Commit& c) {
    ProgramState& st = c.st;
    CallIndexData& calls = st.calls;
    const Int16 n = st.log.QSONr;
    const std::string call = st.log.QSO60.Call.RTrimmed();
    calls.CallSum[n] = CallCodeSum(call);
    calls.CallText[n] = call;
    Int16 position = 0;
    FindOrInsertWorkedCall(calls, WorkedCallKey(call, st.log.QSO60.BandModeIndex), 0, position);

    // A dupe adds no call to a contest whose multipliers are the calls.
    if (!c.work.dupe) c.scoring.RegisterCall(st, call);
    NotePortableCall(calls.PortableCalls, calls.PortableCallCount, call);
}

// Points and multipliers. Received number, points, then the multiplier; a dupe scores "0" and counts
// no multiplier.
void ScoreQSO(Commit& c) {
    LogEntry60& q = c.st.log.QSO60;
    q.HisNr = c.scoring.ReceivedNumber(c.st, c.work);
    q.Points = c.work.dupe ? std::string("0") : c.scoring.Points(c.st, c.work);
    q.Mult = "";
    q.MyNr = c.st.log.QSONr;
    c.scoring.Multipliers(c.st, c.work);
}

// The logging radio when it is switched on and answers; 0 for none.
Int16 AnsweringLogRadio(const ProgramState& st) {
    const Int16 radio = st.radio.LogRadio;
    if (radio != 1 && radio != 2) return 0;
    return st.radio.RadioActive[radio] && !st.radio.RadioSilent[radio] ? radio : 0;
}

// The answering logging radio's frequency when it lies outside the band of the entry's band-mode, else 0.
// No band (a band-mode out of range) has no edges either: no frequency lies outside it.
Single RadioOffEntryBand(const ProgramState& st) {
    const Int16 radio = AnsweringLogRadio(st);
    const Single f = radio ? st.radio.RadioFreq[radio] : 0;
    if (f <= 0) return 0;
    const std::optional<BandEdges> band = SlotBandEdges(BandSlotOf(st.radio.CurBand));
    return !band || (f >= band->low && f <= band->high) ? 0 : f;
}

// A radio tuned outside the contest's bands leaves the entry on the last contest band: the operator
// says whether the QSO goes into the log on that band. True: go on.
bool ConfirmBandOfRadio(Commit& c) {
    const ProgramState& st = c.st;
    const Single f = RadioOffEntryBand(st);
    if (f <= 0) return true;
    const Int16 bm = st.radio.CurBand;
    const std::string& name = st.ref.BandNames[BandSlotOf(bm)];
    const MsgResult r = c.app.platform.prompt.ShowMsgBox(
        "The radio is on " + SingleText(f) + " kHz, outside the bands of this contest.  Log the QSO on " +
            name + (IsPhoneBandMode(bm) ? " SSB" : " CW") + "?",
        MsgButtons::YesNo, MsgIcon::Question, "Radio Outside the Bands");
    if (r == MsgResult::Yes) return true;
    c.seams.view.FocusField(EntryField::Call);
    return false;
}

// Radio, frequency and name fields.
void CompleteRecord(Commit& c) {
    ProgramState& st = c.st;
    LogEntry60& q = st.log.QSO60;
    const Int16 radio = st.radio.LogRadio;
    q.Radio = radio == 1 ? "1" : radio == 2 ? "2" : "0";
    q.Freq = SingleText(LoggedFrequency(st));
    c.scoring.NameField(st, c.work);
}

// Tallies, minute stamps and operating time of QSO n (stored in Log60).
void Tally(Commit& c) {
    ProgramState& st = c.st;
    ScoreData& s = st.score;
    const Int16 n = st.log.QSONr;
    const LogEntry60& q = st.log.Log60[n];
    const Int16 bm = q.BandModeIndex;
    const bool bandModeKnown = bm >= 1 && bm <= BandModeCount;
    const int pts = c.scoring.TallyPoints(q.Points.Str());
    if (bandModeKnown) ++s.QSOsPerBandMode[bm];
    s.QSOPoints += pts;
    if (c.scoring.CommonMultCount() && s.NewMultFlag) {
        ++s.TotalMults;
        if (bandModeKnown) ++s.MultsByBandMode[bm];
    }
    if (bandModeKnown) {
        c.scoring.TallyByMode(s, pts, bm);
        s.BandModePoints[bm] = static_cast<Int16>(s.BandModePoints[bm] + pts);
    }

    const Int16 t = q.QSOTime;
    s.QSOMinutes[n] = static_cast<Int16>((t / 100) * 60 + t % 100);
    if (n > 1) {
        if (q.QSODate != st.log.Log60[n - 1].QSODate && st.contest.ContestDay < 18) ++st.contest.ContestDay;
        s.QSOMinutes[n] = static_cast<Int16>(s.QSOMinutes[n] + (st.contest.ContestDay - 1) * 1440);
    }
    AddOperatingTime(st, n);
    if (n == 1) {
        s.OnBandMinutes = 0;
    } else {
        const bool sameBandMode = q.BandModeIndex == st.log.Log60[n - 1].BandModeIndex;
        if (!sameBandMode) s.OnBandMinutes = 0;
        const int gap = s.QSOMinutes[n] - s.QSOMinutes[n - 1];
        if (gap > 0 && gap < st.contest.OffTimeThreshold + 1) {
            s.OnTimeMinutes = static_cast<Int16>(s.OnTimeMinutes + gap);
            if (sameBandMode) s.OnBandMinutes = static_cast<Int16>(s.OnBandMinutes + gap);
        }
    }
}

// Displays after the write: statistics, the new multiplier's cell, the log browser, the entry box, the
// QSO number and the score.
void RefreshDisplays(Commit& c) {
    ProgramState& st = c.st;
    LogViewSeams& views = c.seams.views;
    EntryView& view = c.seams.view;
    LogFormModel& form = c.app.windows.LogForm.Model();

    c.app.services.UpdateQSOStats(st, false);

    if (st.score.NewMultFlag) {
        const int w = ToInt16(st.win.CharWidth), h = ToInt16(st.win.CharHeight);
        if (auto cell = c.scoring.NewMultCell(st, st.score.NewMultIndex, w, h))
            views.WriteMultCell(*cell, st.ref.MapColorWorked);
        c.scoring.AfterNewMult(st, views);
    }

    st.win.ViewlogRefresh = true;
    views.ShowLogEnd(static_cast<Int16>(st.log.QSONr - 1));

    view.HidePrevQSODisplay();
    view.HideCallMatchLines();
    for (ControlState* label : {&form.NeedPfxLabel, &form.LblWpxCountry}) {
        label->enabled = false;
        label->visible = false;
    }
    form.lblDupe.visible = false;
    form.lblExchange.visible = true;
    form.lblCallsign.visible = true;
    view.SetFieldText(EntryField::Call, "");
    view.SetFieldText(EntryField::Exchange, "");
    ++st.entry.EntriesCleared;
    view.FocusField(EntryField::Call);

    form.QSONrLabel.caption = QSONrLabelText(st);
    c.scoring.ScoreLabels(st.score, form.ScoreLabel.caption, form.MultsLabel.caption);
    views.ClearPartialMatches(true);
    c.app.windows.LogForm.Render();
}

// The home contest's "/": the same station again, its number in the exchange field.
bool RepeatStation(Commit& c) {
    if (!c.scoring.RepeatsStation(c.st)) return false;
    const LogEntry60& q = c.st.log.Log60[c.st.log.QSONr - 1];
    const std::string nr = std::to_string(q.HisNr);
    c.seams.view.SetFieldText(EntryField::Call, q.Call.RTrimmed());
    c.seams.view.SetFieldText(EntryField::Exchange, nr);
    c.seams.view.SelectInField(EntryField::Exchange, static_cast<int>(nr.size()), 0);
    c.seams.view.FocusField(EntryField::Exchange);
    return true;
}

// Log and send: F6 after the quote key, else F5 on every F5F6Ratio-th QSO and F6 on the others; only
// when the last message held the station's call and neither Shift alone nor Ctrl alone is held.
void LogAndSend(Commit& c) {
    ProgramState& st = c.st;
    EntryState& e = st.entry;
    const bool held = c.shift == 1 || c.shift == 2;
    if (e.ApostropheLogging) {
        if (st.keyer.LastMsgHadCall && st.settings.LogandSendF6Enabled && !held)
            c.seams.station.SendFunctionKeyMessage(kKeyF6, 0);
        return;
    }
    if (!st.keyer.LastMsgHadCall || !st.settings.LogandSendF5Enabled || held) return;
    if (e.F5F6Ratio < 1 || e.F5F6Ratio > 9) e.F5F6Ratio = 1;
    if (e.F5F6Count < 1 || e.F5F6Count > 9) e.F5F6Count = 1;
    if (e.F5F6Count >= e.F5F6Ratio) {
        c.seams.station.SendFunctionKeyMessage(kKeyF5, 0);
        e.F5F6Count = 1;
    } else {
        c.seams.station.SendFunctionKeyMessage(kKeyF6, 0);
        ++e.F5F6Count;
    }
}

}  // namespace

Single LoggedFrequency(const ProgramState& st) {
    // A radio that does not answer gives no frequency, not the last one it gave; nor does one outside
    // the band the QSO is logged on, whose band memory is not where the QSO was made.
    const Int16 radio = AnsweringLogRadio(st);
    if (!radio || RadioOffEntryBand(st) > 0) return 0;
    const Int16 bm = st.radio.CurBand;
    if (bm < 1 || bm > BandModeCount) return 0;
    const Single f = radio == 1 ? st.radio.Radio1BandFreq[bm] : st.radio.Radio2BandFreq[bm];
    return f < 1800 || f > 29700 ? 0 : f;
}

bool CommitEntry(AppContext& app, EntrySeams& seams, Int16 Index, Int16 Shift) {
    // With no log open there is nothing to log into: the closed log's file keeps every byte and no tally
    // moves, whatever reached here (a key, the Log button, a text in the hidden box).
    if (app.state.log.LogState == NoLog) return false;
    Commit c(app, seams, Index, Shift);
    ProgramState& st = c.st;
    st.score.NewMultFlag = false;
    // A text command instead of a call, a call too short, a full log: nothing is logged.
    if (RunTextCommandIfAny(c)) return false;
    if (!SettleTextAfterReturn(c.ctx)) return false;
    if (!CheckCallLength(c)) return false;
    if (!CheckRoomInLog(c)) return false;
    // A log of an older record form becomes a 60-byte log first, so that the dupe check and the
    // store see one form; refused, nothing has changed.
    if (!PrepareLogForNewQSO(app)) {
        seams.view.FocusField(EntryField::Call);
        return false;
    }
    // The dupe check and the exchange.
    CheckDupe(c);
    if (!ParseExchangeForCommit(c.ctx, c.work.split)) return false;
    if (!ConfirmUnusualCallForm(c)) return false;
    if (!ConfirmBandOfRadio(c)) return false;
    c.work.callFieldText = c.CallField();
    c.work.exchangeText = c.ExchangeField();
    c.work.dupe = st.calls.DupeFound = DupeVerdictOfNewQSO(c);
    // The call field back in black and the call's prefix.
    seams.view.SetCallFieldColour(kCallColourNormal);
    c.scoring.PrefixOfCall(st, c.work, seams.views.PrefixScroll());
    // A new record starts blank: nothing of the dupe banner's copy carries over.
    st.log.QSO60 = LogEntry60{};
    StampTime(c);
    StartRecord(c);
    RegisterCall(c);
    ScoreQSO(c);
    CompleteRecord(c);
    st.log.Log60[st.log.QSONr] = st.log.QSO60;
    Tally(c);
    c.scoring.ShowCountry(st, c.work, seams.views);
    ShowLastQSOLine(c.ctx, c.scoring.LastLineText(st, c.work), c.scoring.LastLineRow(c.work));
    // The write: QSOs go to the disk in order, an earlier one that failed first.
    const Int16 n = st.log.QSONr;
    st.log.Log60[n] = st.log.QSO60;
    EnterDupeLedger(st.calls.Dupes, st.log.QSO60.Call.View(), st.log.QSO60.BandModeIndex,
                    c.scoring.TallyPoints(st.log.QSO60.Points.Str()), IsVoidCall(st.log.QSO60.Call.View()));
    if (st.log.FirstUnwrittenQSO < 1) st.log.FirstUnwrittenQSO = n;
    ++st.log.QSONr;
    WriteUnwrittenQSOs(app);
    RefreshDisplays(c);
    if (RepeatStation(c)) return true;
    LogAndSend(c);
    return true;
}

}  // namespace zob
