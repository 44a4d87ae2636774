// The entry box over a fresh state: the main window's model with its fields in memory, a scripted
// prompt, and recorders of the station and of the tool windows that write every call as one line
// ("SendCWMessage(NW 40?)"), so tests compare what a key did with a list of lines.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/FieldsInMemory.h"
#include "logfile/CallCodeSum.h"
#include "state/FixedTables.h"
#include "entry/EntryKeys.h"
#include "radio/BandTracking.h"
#include "refdata/WorkedCalls.h"
#include "mainwindow/LogFormEntryView.h"
#include "state/LogFormModel.h"
#include "support/FakePlatform.h"
#include "support/QuietStationActions.h"

namespace zob::test {

using Lines = std::vector<std::string>;

class RecordingStation : public QuietStationActions {
  public:
    explicit RecordingStation(Lines& out, ProgramState& st) : out_(out), st_(st) {}
    void SendFunctionKeyMessage(int key, int otherRadio) override {
        Say("SendFunctionKeyMessage(" + std::to_string(key) + "," + std::to_string(otherRadio) + ")");
    }
    Int16 FreqToBandIndex(Single f) override { return zob::FreqToBandIndex(st_, f); }
    QSYResult QSYRadio(Int16 radio, bool checkBand, Single f) override {
        Say("QSYRadio(" + std::to_string(radio) + "," + (checkBand ? "T" : "F") + "," +
            std::to_string(static_cast<int>(f)) + ")");
        return QSYResult::Tuned;
    }
    void SelectRadio(Int16 radio, bool recheck) override {
        Say("SelectRadio(" + std::to_string(radio) + "," + (recheck ? "T" : "F") + ")");
    }
    void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) override {
        Say("SendRigCommand(" + std::to_string(radio) + "," + command + "," + std::to_string(purpose) + ")");
    }
    void SetRadioPolling(bool on) override { Say(on ? "PollingOn" : "PollingOff"); }
    void Pause(int ms) override { Say("Pause(" + std::to_string(ms) + ")"); }
    void SendCWMessage(const std::string& text, bool twoRadio) override {
        Say("SendCWMessage(" + text + (twoRadio ? ",T" : "") + ")");
        if (whileSending) whileSending();
    }
    void ChangeCWSpeed(int step) override {
        st_.keyer.CWSpeed = static_cast<Int16>(st_.keyer.CWSpeed + step);
        Say("ChangeCWSpeed(" + std::to_string(step) + ")");
    }
    void WinkeySpeedSource() override { Say("WinkeySpeedSource"); }
    void SwapRadioFrequencies() override { Say("SwapRadioFrequencies"); }
    void PlayDVKMessage(const std::string& macro, int callLength) override {
        Say("PlayDVKMessage(" + macro + "," + std::to_string(callLength) + ")");
        if (whileSending) whileSending();
    }
    bool CancelButtonClick() override {
        Say("CancelButtonClick");
        return sending;
    }
    std::string RigSetModeCommand(Int16, Int16 mode) override { return "MD" + std::to_string(mode) + ";"; }

    // What the operator does while a message goes out (the sender lets window events through).
    std::function<void()> whileSending;
    // Something is being sent: the cancel stops it instead of clearing the entry.
    bool sending = true;

  private:
    void Say(const std::string& s) { out_.push_back(s); }
    Lines& out_;
    ProgramState& st_;
};

class RecordingViews : public LogViewSeams {
  public:
    explicit RecordingViews(Lines& out) : out_(out) {}
    void ClearMultWindow() override { Say("ClearMultWindow"); }
    void ShowMultHeader() override { Say("ShowMultHeader"); }
    Int16 ShowCountryRow(const std::string& text, Int16 c, Int16 zone, Int16 flag) override {
        Say("ShowCountryRow(" + text + "," + std::to_string(c) + "," + std::to_string(zone) + "," +
            std::to_string(flag) + ")");
        return zone;
    }
    void ShowCountryStatus(Int16 c) override { Say("ShowCountryStatus(" + std::to_string(c) + ")"); }
    void ZnCtyHeader() override { Say("ZnCtyHeader"); }
    void ShowZnCty(const std::string& text) override { Say("ShowZnCty(" + text + ")"); }
    void WriteMultCell(const MultCell&, Int16) override { Say("WriteMultCell"); }
    void ShowARRLUSVEMults() override { Say("ShowARRLUSVEMults"); }
    void ShowPrefixPage(Int16 i) override { Say("ShowPrefixPage(" + std::to_string(i) + ")"); }
    void ShowNAQPMap(Int16 bm) override { Say("ShowNAQPMap(" + std::to_string(bm) + ")"); }
    void ShowARRLMults(Int16 bm) override { Say("ShowARRLMults(" + std::to_string(bm) + ")"); }
    void ShowLogEnd(Int16 n) override { Say("ShowLogEnd(" + std::to_string(n) + ")"); }
    void ClearPartialMatches(bool onlyWhenVisible) override {
        Say(onlyWhenVisible ? "ClearPartialMatches(visible)" : "ClearPartialMatches");
    }
    PrefixScrollRange* PrefixScroll() override { return nullptr; }
    void Show10mMults(Int16 mode) override { Say("Show10mMults(" + std::to_string(mode) + ")"); }
    void ShowPartialMatches(const std::string& fragment) override {
        Say("ShowPartialMatches(" + fragment + ")");
    }

  private:
    void Say(const std::string& s) { out_.push_back(s); }
    Lines& out_;
};

// One entry box with its recorders; a test fixture or a row of a table builds its own.
struct EntryBoxRig {
    EntryBoxRig() {
        FillBandNames(*st);
        st->log.LogState = LogInWorkingFile;  // the box takes keys only while a log is open
        st->log.QSONr = 1;
        st->radio.LogRadio = 1;
        st->radio.CurBand = 3;  // 20 m CW
        st->contest.ContestType = CQWW;
        st->contest.ModeAllowed[1] = st->contest.ModeAllowed[2] = true;
        for (int s = 1; s <= 11; ++s) st->contest.BandEnabled[s] = true;
        view.focus = EntryField::Call;
        view.onFocus = [this](EntryField f, bool in) {
            if (in)
                InData_GotFocus(box, f);
            else
                InData_LostFocus(box, f);
        };
        box.commit = [this](Int16 index, Int16 s) {
            actions.push_back("CommitEntry(" + std::to_string(index) + "," + std::to_string(s) + ")");
        };
    }

    void Contest(Int16 type) { st->contest.ContestType = type; }
    void Type(const std::string& call, const std::string& exchange = "") {
        view.SetFieldText(EntryField::Call, call);
        view.SetFieldText(EntryField::Exchange, exchange);
    }
    // A key pressed in a field: the key handler, then the character handler for a character key,
    // whose character the field then inserts at the caret. Returns the key the field receives.
    int Key(int key, int shiftState = 0, EntryField field = EntryField::Call, char ch = 0) {
        int received = InData_KeyDown(box, field, key, shiftState);
        if (received != key || !ch) return received;
        int c = InData_KeyPress(box, field, ch);
        if (c) {
            std::string& t = view.text[field == EntryField::Call ? 0 : 1];
            int& p = view.caret[field == EntryField::Call ? 0 : 1];
            t.insert(static_cast<std::size_t>(p), 1, static_cast<char>(c));
            ++p;
        }
        return received;
    }
    // Types a text into a field key by key, as the operator does.
    void TypeKeys(const std::string& text, EntryField field = EntryField::Call) {
        for (char ch : text) {
            int key = (ch >= 'a' && ch <= 'z') ? ch - 32 : ch;
            if (ch == '/') key = 191;
            Key(key, 0, field, ch);
        }
    }
    // Logs a QSO as the commit keeps it for the dupe check and the hints.
    int Log(const std::string& call, Int16 bandMode, const std::string& mult = "", Int16 hisNr = 0,
            const std::string& name = "") {
        int n = st->log.QSONr;
        st->log.NewFormat = true;  // the commit's log is of the 60-byte form
        LogEntry60& q = st->log.Log60[n];
        q.Call = call;
        q.BandModeIndex = bandMode;
        q.MyNr = static_cast<Int16>(n);
        q.HisNr = hisNr;
        q.Mult = mult;
        q.Name = name;
        st->calls.CallSum[n] = CallCodeSum(call);
        st->calls.CallText[n] = call;
        Int16 at = 0;
        FindOrInsertWorkedCall(st->calls, WorkedCallKey(call, bandMode), 0, at);
        NotePortableCall(st->calls.PortableCalls, st->calls.PortableCallCount, call);
        ++st->log.QSONr;
        return n;
    }

    std::unique_ptr<ProgramState> st = MakeProgramState();
    LogFormModel form;
    FieldsInMemory view{form};
    ScriptedPrompt prompt;
    Lines actions;
    RecordingStation station{actions, *st};
    RecordingViews views{actions};
    EntryBoxContext box{*st, form, view, prompt, station, views, {}};
};

class EntryBoxFixture : public ::testing::Test, public EntryBoxRig {};

}  // namespace zob::test
