#include "entry/EntryKeys.h"

#include <cctype>

#include "base/ExchangeText.h"
#include "base/NumericValue.h"
#include "base/TextRoutines.h"
#include "contests/CallRule.h"
#include "entry/BandStepping.h"
#include "entry/CallHints.h"
#include "entry/DupeBanner.h"
#include "entry/Dupecheck.h"
#include "entry/ExchangePrefill.h"
#include "entry/SendingControls.h"
#include "entry/TextAfterReturn.h"
#include "refdata/CountryLookup.h"
#include "state/KeyerSpeedColours.h"
#include "state/LogFormModel.h"

namespace zob {

namespace {

bool IsCtrlOrAlt(int s) {
    return s == shift::Ctrl || s == shift::Alt;
}

bool OnPhone(const ProgramState& st) {
    return IsPhoneBandMode(st.radio.CurBand);
}

std::string Field(EntryBoxContext& c, EntryField f) {
    return c.view.FieldText(f);
}

std::string TrimmedCall(EntryBoxContext& c) {
    return TrimBlanks(Field(c, EntryField::Call));
}

void RunDupecheck(EntryBoxContext& c) {
    EntryContext e = c.Entry();
    Dupecheck(e, c.st.calls.CurCall);
}

void ShowBanner(EntryBoxContext& c) {
    EntryContext e = c.Entry();
    DupeLabelShow(e);
}

int CWSpeedStep(const ProgramState& st) {
    return static_cast<int>(ToInt16(NumericValue(st.settings.CWSpeedIncrement)));
}

void StepCWSpeed(EntryBoxContext& c, bool faster) {
    const int step = CWSpeedStep(c.st);
    c.station.ChangeCWSpeed(faster ? step : -step);
    c.form.lblSpeedCW.caption = std::to_string(c.st.keyer.CWSpeed);
}

// Fast (0) -> normal (1) -> mixed (2) -> fast, skipping sets that are switched off.
void StepVoiceSpeed(EntryBoxContext& c) {
    SettingsData& in = c.st.settings;
    const bool enabled[3] = {in.DVKFastModeEnabled, in.DVKNormalModeEnabled, in.DVKMixedModeEnabled};
    static constexpr const char* kCaptions[3] = {"Fast", "Normal", "Mixed"};
    const int current = in.DVKCallExchMode;
    for (int k = 1; k <= 2; ++k) {
        const int next = (((current + k) % 3) + 3) % 3;
        if (!enabled[next]) continue;
        in.DVKCallExchMode = static_cast<Int16>(next);
        c.form.DVKSpeedLabel.caption = kCaptions[next];
        return;
    }
}

// The hints the dupe check, the clearing and memorising share: previous-QSO boxes, prefix box and
// country line, call-match lines.
void HideEntryHints(EntryBoxContext& c) {
    c.view.HidePrevQSODisplay();
    for (ControlState* s : {&c.form.NeedPfxLabel, &c.form.LblWpxCountry}) {
        s->enabled = false;
        s->visible = false;
    }
    c.view.HideCallMatchLines();
}

// Where the multiplier window shows the typed call's country lines, a cleared entry leaves just the
// header.
void RefreshCountryWindow(EntryBoxContext& c) {
    if (RunningContest(c.st).ShowsCallCountry(c.st)) {
        c.views.ClearMultWindow();
        c.views.ShowMultHeader();
        c.view.FocusField(EntryField::Call);
    }
}

// A red call is the dupe sign of the call in the field: an emptied field shows none, and the next
// call gets its colour from its own check.
void ForgetClearedCall(EntryBoxContext& c) {
    c.view.SetCallFieldColour(kCallColourNormal);
    c.st.calls.DupeFound = false;
}

void MemoriseCall(EntryBoxContext& c) {
    const std::string call = TrimmedCall(c);
    if (call.empty()) return;
    auto& h = c.st.entry.CallHistory;
    for (int k = 5; k >= 2; --k) h[k] = h[k - 1];
    h[1] = call;
    c.view.SetFieldText(EntryField::Call, "");
    c.view.SetFieldText(EntryField::Exchange, "");
    ForgetClearedCall(c);
    ++c.st.entry.EntriesCleared;
    HideEntryHints(c);
    c.view.FocusField(EntryField::Call);
    RefreshCountryWindow(c);
}

void ShowCallFieldHints(EntryBoxContext& c, const std::string& text, bool guessExchange = true);

// The whole call of the chosen slot, without its padding, the caret after it, with the hints typing it
// gives.
void RecallCall(EntryBoxContext& c, int key) {
    Int16& pos = c.st.entry.CallHistoryPos;
    if (key == vk::Left || key == vk::Right) {
        pos = 1;
    } else if (key == vk::Up) {
        pos = (pos < 1 || pos > 5) ? 1 : (pos == 1 ? 5 : static_cast<Int16>(pos - 1));
    } else {
        pos = (pos >= 1 && pos <= 4) ? static_cast<Int16>(pos + 1) : 1;
    }
    const std::string call = c.st.entry.CallHistory[pos].RTrimmed();
    c.view.SetFieldText(EntryField::Call, call);
    c.view.SetCaretPosition(EntryField::Call, static_cast<int>(call.size()));
    ShowCallFieldHints(c, call);
}

// CW goes out through the keyer chip and the chip is closed (it stopped answering and its box was
// closed, or it was never opened): the key says so and nothing is keyed, not even PTT.
bool KeyerChipClosed(EntryBoxContext& c) {
    const SettingsData& in = c.st.settings;
    if (!in.CWActivated || !in.CWSendbyWinkey || c.st.keyer.WinkeyPortOpen) return false;
    c.prompt.ShowMsgBox("CW goes out through the keyer chip (File/Preferences, CW/DVK[1]), and the chip is "
                        "closed: nothing was sent.  Open it with Radio/WK, Winkey, Open Winkey.",
                        MsgButtons::OK, MsgIcon::Exclamation, "Winkeyer Closed");
    return true;
}

void SendF8(EntryBoxContext& c) {
    if (KeyerChipClosed(c)) return;
    std::string text = TrimmedCall(c);
    for (const char* band : {"10", "15", "20", "40", "80", "160"})
        if (text == std::string("Q") + band) {
            text = std::string("NW ") + band + "?";
            break;
        }
    c.station.SendCWMessage(text, false);
}

void F9Key(EntryBoxContext& c, int shiftState) {
    if (IsCtrlOrAlt(shiftState)) {
        c.station.SwapRadioFrequencies();
        c.ActivateMainWindow();
    } else {
        c.station.SelectRadio(0, false);
        if (RunningContest(c.st).ShowBandMap(c.st, c.views, c.st.radio.CurBand)) c.ActivateMainWindow();
    }
    DupeRefresh(c);
}

void WinkeySpeedKey(EntryBoxContext& c) {
    KeyerState& k = c.st.keyer;
    if (!k.WinkeyPortOpen) return;
    if (k.WinkeySpeedMode >= 1 && k.WinkeySpeedMode <= 3) k.WinkeySpeedMode = static_cast<Int16>(k.WinkeySpeedMode % 3 + 1);
    c.station.WinkeySpeedSource();
}

void SpaceKey(EntryBoxContext& c, EntryField index) {
    if (index == EntryField::Call)
        c.view.FocusField(EntryField::Exchange);
    else if (RunningContest(c.st).BlanklessExchange()) {
        NoteReturnToCall(c.st, Field(c, EntryField::Call));
        c.view.FocusField(EntryField::Call);
    }
}

const std::string& ContestMessage(const ProgramState& st, int number) {
    static const std::string kNone;
    const Int16 contest = st.contest.ContestType;
    if (contest < 1 || contest > ContestCount) return kNone;
    return st.settings.CWMacros(contest, number);
}

// The opening of both modes' Insert: the key is handled, the call is checked when typed in the call
// field, and a dupe turns the call red with its banner. True for a dupe.
bool InsertDupecheck(EntryBoxContext& c, EntryField index) {
    ProgramState& st = c.st;
    st.entry.InsertHandled = true;
    if (index == EntryField::Call) {
        st.calls.CurCall = TrimmedCall(c);
        RunDupecheck(c);
    }
    if (!st.calls.DupeFound) return false;
    c.view.SetCallFieldColour(kCallColourDupe);
    ShowBanner(c);
    return true;
}

void InsertOnCW(EntryBoxContext& c, EntryField index, int shiftState) {
    ProgramState& st = c.st;
    if (KeyerChipClosed(c)) {
        st.entry.InsertHandled = true;
        return;
    }
    st.keyer.InsertKeyUsed = true;
    if (InsertDupecheck(c, index) && st.settings.DupeSendMsgFlag) {
        const Int32 entry = st.entry.EntriesCleared;
        c.station.SendCWMessage(ContestMessage(st, 12), false);
        // The dupe's entry is wiped only when it is still the one on screen.
        if (st.entry.EntriesCleared == entry) CancelButton_Click(c);
        return;
    }
    st.calls.CurCall = TrimmedCall(c);
    const std::string exchange = Field(c, EntryField::Exchange);
    const bool cqMode = exchange.empty() ||
                        (exchange[0] == ' ' && shiftState != shift::Shift && shiftState != shift::Alt);
    const Int32 entry = st.entry.EntriesCleared;
    c.station.SendCWMessage(ContestMessage(st, cqMode ? 10 : 11), false);
    // Logged or wiped while it went out: the operator is on the next entry, the focus stays there.
    if (st.entry.EntriesCleared != entry) return;
    const bool bothEmpty = Field(c, EntryField::Call).empty() && Field(c, EntryField::Exchange).empty();
    c.view.FocusField(bothEmpty ? EntryField::Call : EntryField::Exchange);
}

void InsertOnPhone(EntryBoxContext& c, EntryField index) {
    ProgramState& st = c.st;
    if (InsertDupecheck(c, index)) c.view.FocusField(EntryField::Exchange);
    if (!st.settings.DVKSendCallEnabled && !st.settings.DVKSendExchEnabled) return;

    const LogFormModel& f = c.form;
    st.calls.CurCall = TrimmedCall(c);
    int callLength = 0;
    std::string macro;
    const std::string exchange = Field(c, EntryField::Exchange);
    const bool open = exchange.empty() || exchange[0] == ' ';
    if (f.CheckCall.checked && open) {
        const std::string call = st.calls.CurCall.substr(0, 10);
        callLength = static_cast<int>(call.size());
        macro = "@" + call;
        if (call.ends_with("/P")) {
            macro.pop_back();
        } else if (call.ends_with("/M")) {
            macro.resize(macro.size() - 2);
            macro += "*";
        }
    }
    if (f.CheckCall.checked || f.CheckExchange.checked) {
        if (open && f.CheckGreeting.checked) macro += "(";
        if (!open && f.CheckThanks.checked) macro += ")";
    }
    if (f.CheckExchange.checked) {
        std::string number;
        if (st.voice.DVKTestMode)
            number = TrimBlanks(f.DVKTestBox.caption);
        else if (RunningContest(st).VoiceSendsQSONumber())
            number = std::to_string(st.log.QSONr);
        if (number.size() == 1) number = "0" + number;
        if (number.size() > 4) number.resize(4);
        macro += "#" + number;
    }
    // No call correction follows on phone: what is typed while the call is spoken is the exchange.
    c.view.FocusField(EntryField::Exchange);
    c.station.PlayDVKMessage(macro, callLength);
}

// The country box and the country line of the typed call (ARRL DX from W/VE, CQ WW), for the country
// the contest counts it as: a call that counts none shows an empty box and the zone line alone, with
// the zone of its look-up, or `typedZone` (1..40) typed straight after the call; a negative `typedZone`
// (a number there that is no zone) shows no zone line. Returns the zone the country line works out.
Int16 CountryHints(EntryBoxContext& c, HintContext& h, const std::string& text, Int16& country,
                   Int16 typedZone = 0) {
    const Contest& contest = RunningContest(c.st);
    CountryZone place = CountryAndZoneOfCall(c.st, text, contest.CountryAliasesUsed());
    if (typedZone != 0) place.zone = typedZone;
    country = contest.CountedCountry(text, place.country);
    if (country == 0)
        ShowEmptyCheckBox(h);
    else
        ShowCountryCheck(h, country);
    c.views.ClearMultWindow();
    c.views.ShowMultHeader();
    return c.views.ShowCountryRow(text, country, place.zone, 0);
}

void ShowWpxCountry(EntryBoxContext& c, Int16 country) {
    ControlState& l = c.form.LblWpxCountry;
    l.enabled = true;
    l.visible = true;
    l.caption = country >= 0 && country <= MaxCountries ? TrimBlanks(c.st.ref.Countries[country].Name.View()) : "";
}

// An empty call field shows no hints: no call-match lines, no country or prefix box, the multiplier
// window without a country line, and no zone or exchange guessed for a call (a guess the operator
// typed in front of stays).
void ClearCallFieldHints(EntryBoxContext& c) {
    LogFormModel& f = c.form;
    f.CallMatchLabel1.caption.clear();
    f.CallMatchLabel2.caption.clear();
    f.OldCallMatchLabel.caption.clear();
    HideEntryHints(c);
    if (RunningContest(c.st).ShowsCallCountry(c.st)) {
        c.views.ClearMultWindow();
        c.views.ShowMultHeader();
    }
    EntryState& e = c.st.entry;
    if (e.ExchangeGuessEntry == e.EntriesCleared && Field(c, EntryField::Exchange) == e.ExchangeGuess) {
        c.view.SetFieldText(EntryField::Exchange, "");
        e.ExchangeGuessEntry = -1;
    }
}

// The hints of the call field holding `typed`: partial matches, call-match lines, the country, prefix and
// zone boxes, as typing the call shows them, for the call that Enter would judge in it.
void ShowCallFieldHints(EntryBoxContext& c, const std::string& typed, bool guessExchange) {
    ProgramState& st = c.st;
    LogFormModel& f = c.form;
    const EnterReading reading = ReadAsEnterDoes(st, typed, Field(c, EntryField::Exchange));
    const std::string& text = reading.call;
    c.views.ShowPartialMatches(text);
    if (TrimBlanks(text).empty()) {
        ClearCallFieldHints(c);
        return;
    }
    f.CallMatchLabel1.top = 2200;
    f.CallMatchLabel1.left = 237;
    f.CallMatchLabel2.top = 2450;
    f.CallMatchLabel2.left = 50;
    f.OldCallMatchLabel.top = 2680;
    f.OldCallMatchLabel.left = 390;
    HintContext h{st, f, c.views};
    ShowCallMatches(h, text);

    Int16 country = 0;
    switch (RunningContest(st).CallHint(st)) {
        case CallFieldHint::CountryLine:
            CountryHints(c, h, text, country);
            break;
        case CallFieldHint::CountryAndZone: {
            // A zone typed straight after the call is the one Enter stores ("F5AB9": 9).
            const double typedZone = reading.number.empty() ? 0 : NumericValue(reading.number);
            const Int16 inRange = typedZone >= 1 && typedZone <= 40 ? ToInt16(typedZone) : Int16{0};
            // A number that Enter refuses: as the zone, or as digits after the call ("W1AW1234").
            const bool noZone = (!reading.number.empty() && inRange == 0) ||
                                RefusedForDigitsAfterCall(text, st.ref);
            const Int16 zone = CountryHints(c, h, text, country, noZone ? Int16{-1} : inRange);
            std::string guess;
            if (inRange > 0)
                guess = ZeroPadded(inRange, 2).insert(0, 1, ' ');
            else if (noZone)
                ;  // no other zone is guessed
            else if (st.calls.LastCQZone > 0)
                guess = NumberText(st.calls.LastCQZone).insert(0, 1, ' ');
            else if (zone > 0)
                guess = ZeroPadded(zone, 2).insert(0, 1, ' ');
            else
                guess = st.ref.Countries[country].CQZone.Str().insert(0, 1, ' ');
            if (guessExchange) ShowExchangeGuess(c, guess);
            break;
        }
        case CallFieldHint::WPXPrefix:
            country = CountryOfCall(st, text, RunningContest(st).CountryAliasesUsed());
            ShowWpxCountry(c, country);
            st.entry.KeepMatchLines = true;
            CheckWPXPrefix(h, text);
            break;
        case CallFieldHint::AAPrefix:
            st.entry.KeepMatchLines = true;
            CheckAAPrefix(h, text);
            break;
        case CallFieldHint::CountryModes:
            country = CountryOfCall(st, text, RunningContest(st).CountryAliasesUsed());
            ShowWpxCountry(c, country);
            if (country != 0) ShowPrefixCheck(h, country);
            break;
        case CallFieldHint::CountryStatus:
            country = CountryOfCall(st, text, RunningContest(st).CountryAliasesUsed());
            ShowCountryCheck(h, country);
            c.views.ClearMultWindow();
            c.views.ShowMultHeader();
            c.views.ShowCountryStatus(country);
            ShowWpxCountry(c, country);
            if (country != 0) ShowPrefixCheck(h, country);
            break;
        case CallFieldHint::None:
            break;
    }
}

void CallFieldHints(EntryBoxContext& c, int key) {
    ShowCallFieldHints(c, PredictFieldText(c, EntryField::Call, key));
}

void ExchangeFieldHints(EntryBoxContext& c, int key) {
    ProgramState& st = c.st;
    HintContext h{st, c.form, c.views};
    switch (RunningContest(st).ExchangeHint(st)) {
        case ExchangeFieldHint::ARRLMult:
            ARRLFindMult(h, PredictFieldText(c, EntryField::Exchange, key));
            break;
        case ExchangeFieldHint::CQZone: {
            const std::string call = CallAsEnterJudgesIt(st, TrimmedCall(c), Field(c, EntryField::Exchange));
            const Contest& contest = RunningContest(st);
            const Int16 country =
                contest.CountedCountry(call, CountryOfCall(st, call, contest.CountryAliasesUsed()));
            const std::string text = PredictFieldText(c, EntryField::Exchange, key);
            const double zone = NumericValue(text.size() > 2 ? text.substr(text.size() - 2) : text);
            if (zone >= 1 && zone <= 40) {
                c.views.ClearMultWindow();
                c.views.ShowMultHeader();
                c.views.ShowCountryRow("", country, ToInt16(zone), 0);
            }
            break;
        }
        case ExchangeFieldHint::NAQPMult:
            ShowNAQPMultNeeded(h, PredictFieldText(c, EntryField::Exchange, key));
            break;
        case ExchangeFieldHint::None:
            break;
    }
}

bool IsHintKey(int key) {
    return (key >= 47 && key <= 57) || key == vk::Backspace || key == vk::Delete || (key >= 65 && key <= 90);
}

// Key1 turns the key into Insert, Key2 into F9, when the typed character or the plain Up arrow
// matches the mapping.
int Remap(EntryBoxContext& c, int key, int shiftState) {
    EntryState& e = c.st.entry;
    const SettingsData& in = c.st.settings;
    auto matches = [&](const std::string& mapping) {
        const bool all = mapping == "All";
        if ((all || mapping == "backslash") && e.BackslashTyped) {
            e.BackslashTyped = false;
            return true;
        }
        if ((all || mapping == "rightbracket") && e.RightBracketTyped) {
            e.RightBracketTyped = false;
            return true;
        }
        return (all || mapping == "uparrow") && key == vk::Up && shiftState == shift::None;
    };
    if (in.Key1IsMapped && matches(in.Key1Mapping)) key = vk::Insert;
    if (in.Key2IsMapped && matches(in.Key2Mapping)) key = vk::F9;
    return key;
}

bool IsMessageKey(int key) {
    return (key >= vk::F1 && key <= vk::F7) || key == vk::F11 || key == vk::F12;
}

}  // namespace

std::string PredictFieldText(EntryBoxContext& c, EntryField index, int keyCode) {
    const std::string t = TrimBlanks(c.view.FieldText(index));
    const int n = static_cast<int>(t.size());
    const int p = std::clamp(c.view.CaretPosition(index), 0, n);
    if (keyCode == vk::Backspace) {
        if (p == 0) return t;
        return t.substr(0, p - 1) + t.substr(p);
    }
    if (keyCode == vk::Delete) {
        if (p == n) return t;
        return t.substr(0, p) + t.substr(p + 1);
    }
    return t.substr(0, p) + static_cast<char>(keyCode) + t.substr(p);
}

namespace {

// The dupe check of the typed call again: its colour and banner. False with no call typed.
bool DupeCheckCallField(EntryBoxContext& c) {
    ProgramState& st = c.st;
    st.calls.CurCall = TrimmedCall(c);
    if (st.calls.CurCall.empty()) return false;
    RunDupecheck(c);
    if (st.calls.DupeFound) {
        c.view.SetCallFieldColour(kCallColourDupe);
        ShowBanner(c);
    } else {
        c.view.SetCallFieldColour(kCallColourNormal);
        c.form.lblDupe.caption.clear();
    }
    return true;
}

}  // namespace

void DupeRefresh(EntryBoxContext& c) {
    if (DupeCheckCallField(c)) c.ActivateMainWindow();
}

bool RefreshCallHintsForBand(EntryBoxContext& c) {
    const std::string call = Field(c, EntryField::Call);
    if (TrimBlanks(call).empty()) return false;
    const std::string exchange = Field(c, EntryField::Exchange);
    const EntryState& e = c.st.entry;
    const bool guessStands = exchange.empty() ||
                             (e.ExchangeGuessEntry == e.EntriesCleared && exchange == e.ExchangeGuess);
    ShowCallFieldHints(c, call, guessStands);
    return DupeCheckCallField(c);
}

void RefreshCallForBand(EntryBoxContext& c) {
    if (RefreshCallHintsForBand(c))
        c.ActivateMainWindow();
    else
        c.st.calls.CurCall.clear();
}

void SwitchLoggingRadio(EntryBoxContext& c) {
    ProgramState& st = c.st;
    RadioState& r = st.radio;
    LogFormModel& f = c.form;
    const Int16 before = r.CurBand;
    if (r.LogRadio == 1) {
        r.Radio1Band = r.CurBand;
        r.LogRadio = 2;
        r.CurBand = r.Radio2Band;
        f.ActiveLogLabel.caption = "Log R2";
        f.ActiveLogLabel.foreColor = f.QSONrLabel.foreColor = kLabelRed;
    } else {
        r.Radio2Band = r.CurBand;
        r.LogRadio = 1;
        r.CurBand = r.Radio1Band;
        f.ActiveLogLabel.caption = "Log R1";
        f.ActiveLogLabel.foreColor = f.QSONrLabel.foreColor = kLabelBlue;
    }
    f.QSONrLabel.caption = QSONrLabelText(st);
    // The other radio on the other mode: its sending row, as the mode key lays it out.
    const bool phone = IsPhoneBandMode(r.CurBand);
    if (phone != IsPhoneBandMode(before)) ShowSendingControls(f, st, phone, SendingRowCaller::BandKeys);
    if (RunningContest(st).RepaintAfter(BandChange::LoggingRadio, st, c.views)) c.ActivateMainWindow();
}

void CancelButton_Click(EntryBoxContext& c) {
    if (!c.station.CancelButtonClick()) ClearEntry(c);
    c.view.SetCallFieldColour(kCallColourNormal);
}

namespace {

// What every emptying of the entry box does: both fields emptied, the call black, the hints and the
// dupe banner put away, the partial check's matches blanked.
void EmptyBothFields(EntryBoxContext& c) {
    c.view.SetFieldText(EntryField::Call, "");
    c.view.SetFieldText(EntryField::Exchange, "");
    ForgetClearedCall(c);
    ++c.st.entry.EntriesCleared;
    HideEntryHints(c);
    c.form.lblDupe.visible = false;
    c.views.ClearPartialMatches(false);
}

}  // namespace

void ClearEntry(EntryBoxContext& c) {
    LogFormModel& f = c.form;
    EmptyBothFields(c);
    f.lblExchange.visible = true;
    f.lblCallsign.visible = true;
    c.view.FocusField(EntryField::Call);
    RefreshCountryWindow(c);
}

void EmptyEntryBoxForAnotherLog(EntryBoxContext& c) {
    EntryState& e = c.st.entry;
    CallIndexData& calls = c.st.calls;
    EmptyBothFields(c);
    c.form.lblDupe.caption.clear();
    // The verdicts on the last log's entry: an exchange error would keep the next log's first
    // exchange from its pre-fill, a dupe check's results would stand for a call nobody typed here.
    e.ExchangeError = false;
    e.ErrorSelStart = e.ErrorSelLength = 0;
    e.InsertHandled = false;
    e.KeepMatchLines = false;
    e.OtherFormFound = false;
    e.WorkedThisBandMode = false;
    e.PrevQSOIndex = 0;
    e.CheckedFor = {};
    calls.CurCall.clear();
    calls.PrevWkdFound = false;
}

int InData_KeyPress(EntryBoxContext& c, EntryField index, int keyAscii) {
    ProgramState& st = c.st;
    if (!EntryBoxTakesKeys(st)) return 0;
    EntryState& e = st.entry;
    // Calls and exchanges are typed in capitals.
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
    e.RightBracketTyped = false;
    e.BackslashTyped = false;
    // Whatever field it was typed in, the mapped key acts as if pressed in the call field.
    if (keyAscii == ']' || keyAscii == '\\') {
        (keyAscii == ']' ? e.RightBracketTyped : e.BackslashTyped) = true;
        InData_KeyDown(c, EntryField::Call, vk::Neutral, shift::None);
        return 0;
    }
    // The quote keys log the QSO (handled on key down) and type nothing.
    if (keyAscii == '"' || keyAscii == '\'') return 0;
    // "+", "-" and "!" step the speed: the voice speed on phone, the CW speed otherwise.
    if (keyAscii == '+' || keyAscii == '-' || keyAscii == '!') {
        if (OnPhone(st))
            StepVoiceSpeed(c);
        else if (!st.keyer.SendingCW)
            StepCWSpeed(c, keyAscii == '+');
        return 0;
    }
    // A blank moves between fields instead of being typed where the exchange has none.
    if (keyAscii == ' ' && (RunningContest(st).BlanklessExchange() || index == EntryField::Call)) return 0;
    return keyAscii;
}

int InData_KeyDown(EntryBoxContext& c, EntryField index, int key, int s) {
    ProgramState& st = c.st;
    if (!EntryBoxTakesKeys(st)) return vk::Swallowed;
    st.entry.ApostropheLogging = false;
    key = Remap(c, key, s);
    st.entry.InsertHandled = false;

    if (IsMessageKey(key)) {
        if (OnPhone(st)) {
            c.station.SendFunctionKeyMessage(key, s == shift::Shift ? 1 : 0);
        } else if (st.settings.CWActivated && !KeyerChipClosed(c)) {
            c.station.SendFunctionKeyMessage(key, s == shift::Shift ? 1 : 0);
            if (key == vk::F5 || key == vk::F6) st.entry.F5F6Count = 1;
        }
        return vk::Neutral;
    }
    if (key == vk::F8 && !OnPhone(st)) {
        SendF8(c);
        return key;
    }
    if (key == vk::F9) {
        F9Key(c, s);
        return key;
    }
    if (key == vk::F10) {
        SwitchLoggingRadio(c);
        return vk::Neutral;
    }
    if ((key == 'Z' || key == 'X') && IsCtrlOrAlt(s)) {
        ClearEntry(c);
        return vk::Swallowed;
    }
    if (key == 'W' && IsCtrlOrAlt(s)) {
        WinkeySpeedKey(c);
        return vk::Swallowed;
    }
    if (key == 'R' && s == shift::Ctrl) {
        st.keyer.AutoClearRIT = !st.keyer.AutoClearRIT;
        return vk::Swallowed;
    }
    if (key == vk::PageUp || key == vk::PageDown) {
        if (!st.keyer.SendingCW) StepCWSpeed(c, key == vk::PageUp);
        return key;
    }
    if (key == 'M' && IsCtrlOrAlt(s)) {
        MemoriseCall(c);
        return vk::Swallowed;
    }
    if (s == shift::Alt && (key == vk::Left || key == vk::Right || key == vk::Up || key == vk::Down)) {
        RecallCall(c, key);
        return vk::Swallowed;
    }
    if (s == shift::Ctrl && (key == vk::Down || key == vk::Up)) {
        (key == vk::Down ? BandDown : BandUp)(c);
        RefreshCallForBand(c);
        return vk::Swallowed;
    }
    if (s == shift::Ctrl && (key == vk::Left || key == vk::Right)) {
        ToggleMode(c);
        RefreshCallForBand(c);
        return vk::Swallowed;
    }
    if (key == vk::Space) {
        SpaceKey(c, index);
        return key;
    }
    if (key == vk::Tab) return vk::Swallowed;
    if (key == vk::Enter) {
        if (c.commit) c.commit(static_cast<Int16>(index), static_cast<Int16>(s));
        return vk::Swallowed;
    }
    if (key == vk::Quote && st.settings.LogandSendF6Enabled) {
        st.entry.ApostropheLogging = true;
        if (c.commit) c.commit(static_cast<Int16>(index), static_cast<Int16>(s));
        return vk::Swallowed;
    }
    if (key == vk::Insert) {
        if (OnPhone(st))
            InsertOnPhone(c, index);
        else
            InsertOnCW(c, index, s);
        return vk::Swallowed;
    }
    if (IsHintKey(key)) {
        if (index == EntryField::Call)
            CallFieldHints(c, key);
        else
            ExchangeFieldHints(c, key);
    }
    return key;
}

void InData_Paste(EntryBoxContext& c, EntryField index, std::string_view text,
                  const std::function<void(EntryField, char)>& insert) {
    // Blanks and line breaks around a copied text part no words: "K1ABC " pasted into the call field
    // stays there.
    auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= ' ' || ch == 127; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    EntryField field = index;
    for (const char raw : text) {
        int ch = static_cast<unsigned char>(raw);
        if (ch < ' ' || ch == 127) ch = ' ';
        if (ch == ' ') {
            if (InData_KeyPress(c, field, ch)) {
                insert(field, ' ');
            } else {
                SpaceKey(c, field);
                field = field == EntryField::Call ? EntryField::Exchange : EntryField::Call;
            }
            continue;
        }
        if (std::string_view("\"'+-!]\\").find(static_cast<char>(ch)) != std::string_view::npos) continue;
        // The live hints of a typed letter or digit; other characters have no key of theirs here.
        const int upper = ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
        if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))
            InData_KeyDown(c, field, upper, shift::None);
        if (const int typed = InData_KeyPress(c, field, ch)) insert(field, static_cast<char>(typed));
    }
}

void InData_GotFocus(EntryBoxContext& c, EntryField index) {
    ProgramState& st = c.st;
    EntryState& e = st.entry;
    if (!EntryBoxTakesKeys(st)) return;
    // No pre-fill for a contest that repeats the station, in the call field, or after an exchange error.
    if (RunningContest(st).RepeatsStation(st) || index == EntryField::Call || e.ExchangeError)
        return;
    // The call as typed; the portable-station question asked just now is not asked again. The check
    // is skipped only for the call it was asked about, with the log and band-mode as they were then:
    // left set by an entry that went on without coming back here, the flag must not keep the next
    // call from its own check (its results would be the previous station's).
    st.calls.CurCall = TrimmedCall(c);
    const EntryState::DupecheckSubject now{st.calls.CurCall, st.log.QSONr, st.radio.CurBand};
    if (e.OtherFormFound && !st.calls.DupeFound && e.CheckedFor == now)
        e.OtherFormFound = false;  // the portable-station question has just been asked
    else
        RunDupecheck(c);
    // A dupe turns the call red and shows the banner.
    if (st.calls.DupeFound) {
        c.view.SetCallFieldColour(kCallColourDupe);
        if (!e.InsertHandled) ShowBanner(c);
    }
    // A typed serial number is never overwritten.
    if (!RunningContest(st).PrefillsOverNumber()) {
        const std::string exchange = TrimBlanks(Field(c, EntryField::Exchange));
        if (!exchange.empty() && IsDigit(exchange[0])) return;
    }
    // The exchange from an earlier QSO with the station, else from the InstaMatch list.
    if (st.calls.PrevWkdFound && FillExchangeFromLog(c)) return;
    if (st.ref.InstaMatchUseFormerLogs) FillExchangeFromInstaMatch(c);
}

void InData_LostFocus(EntryBoxContext& c, EntryField index) {
    if (c.st.entry.KeepMatchLines) {
        c.st.entry.KeepMatchLines = false;
        return;
    }
    if (index == EntryField::Call) c.view.HideCallMatchLines();
}

}  // namespace zob
