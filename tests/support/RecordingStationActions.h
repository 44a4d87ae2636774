// Recorders of the station and tool-window seams of the entry box: every call is kept as one line of
// text in order, so tests check what was sent, tuned and refreshed.
#pragma once

#include <string>
#include <vector>

#include "entry/StationActions.h"
#include "support/QuietStationActions.h"
#include "radio/BandTracking.h"
#include "radio/RigCommands.h"
#include "state/ProgramState.h"
#include "refdata/WorkedPrefixes.h"

namespace zob {

class RecordingStationActions : public QuietStationActions {
  public:
    // Band indexes and power commands follow the state's contest and radio types.
    explicit RecordingStationActions(const ProgramState& st) : st_(st) {}
    void SendFunctionKeyMessage(int keyCode, int otherRadio) override {
        calls.push_back("F" + std::to_string(keyCode - 111) + (otherRadio ? " other radio" : ""));
    }
    Int16 FreqToBandIndex(Single freqKHz) override { return zob::FreqToBandIndex(st_, freqKHz); }
    std::string RigReadPowerCommand(Int16 radio) override { return zob::RigReadPowerCommand(st_, radio); }
    std::string RigSetPowerCommand(Int16 radio, const std::string& power) override {
        return zob::RigSetPowerCommand(st_, radio, power);
    }
    QSYResult QSYRadio(Int16 radio, bool checkBand, Single freqKHz) override {
        calls.push_back("QSY " + std::to_string(radio) + (checkBand ? " check " : " ") + Num(freqKHz));
        return qsyResult;
    }
    void SelectRadio(Int16 radio, bool recheck) override {
        calls.push_back("Select " + std::to_string(radio) + (recheck ? " recheck" : ""));
    }
    void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) override {
        calls.push_back("Rig " + std::to_string(radio) + " [" + command + "] " + std::to_string(purpose));
    }
    void SetRadioPolling(bool enabled) override { calls.push_back(enabled ? "Poll on" : "Poll off"); }
    void Pause(int milliseconds) override { calls.push_back("Pause " + std::to_string(milliseconds)); }
    // The command goes as a rig command of its purpose (5 transmit, 6 receive); the transmit command of
    // radio `refusedPTT` is written and does not reach its port, for the reason `refusedAs`.
    PttWrite SendPTTCommand(Int16 radio, bool transmit) override {
        const Int16 code = transmit ? 5 : 6;
        SendRigCommand(radio, RigPTTCommand(radio, code), code);
        return transmit && radio == refusedPTT ? refusedAs : PttWrite::Written;
    }
    bool PortLost(Int16 radio) override { return radio == lostPort; }
    void ShowPortLost(Int16 radio, const std::string& what) override {
        calls.push_back("Port lost " + std::to_string(radio) + " [" + what + "]");
    }
    void ShowOtherNotReleased(Int16 radio, const std::string& what) override {
        calls.push_back("Other not released " + std::to_string(radio) + " [" + what + "]");
    }

    bool StartFailed(Int16 radio) override { return radio == failedStart; }
    void ShowStartFailed(Int16 radio, const std::string& what) override {
        calls.push_back("Start failed " + std::to_string(radio) + " [" + what + "]");
    }
    // What a forced end would write: "<radio> <text> <ms>", and "<radio> none" when taken back.
    void WriteAtForcedEnd(Int16 radio, const std::string& text, int forMs) override {
        forcedEnd.push_back(std::to_string(radio) +
                            (text.empty() || forMs <= 0 ? " none" : " " + text + " " + std::to_string(forMs)));
    }

    std::vector<std::string> calls;
    std::vector<std::string> forcedEnd;
    QSYResult qsyResult = QSYResult::Tuned;  // what every QSY reports
    Int16 lostPort = 0;                      // the radio whose port is lost, 0 for none
    Int16 failedStart = 0;                   // the radio whose last start failed, 0 for none
    Int16 refusedPTT = 0;                    // the radio whose transmit command does not reach its port
    PttWrite refusedAs = PttWrite::NotWritten;

  private:
    const ProgramState& st_;
    static std::string Num(Single f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

class RecordingLogViews : public LogViewSeams, public PrefixScrollRange {
  public:
    PrefixScrollRange* PrefixScroll() override { return this; }
    // Not recorded: the suites that read these calls do not look at the 10 m maps or the partial check.
    void Show10mMults(Int16) override {}
    void ShowPartialMatches(const std::string&) override {}
    void SetPrefixScrollMax(int maximum) override { calls.push_back("PrefixMax " + std::to_string(maximum)); }
    void ClearMultWindow() override { calls.push_back("ClearMult"); }
    void ShowMultHeader() override { calls.push_back("Header"); }
    Int16 ShowCountryRow(const std::string& text, Int16 c, Int16 zone, Int16 flag) override {
        calls.push_back("CountryRow [" + text + "] " + std::to_string(c) + " " + std::to_string(zone) + " " +
                        std::to_string(flag));
        return zone;
    }
    void ShowCountryStatus(Int16 c) override { calls.push_back("CountryStatus " + std::to_string(c)); }
    void ZnCtyHeader() override { calls.push_back("ZnCtyHeader"); }
    void ShowZnCty(const std::string& text) override { calls.push_back("ZnCty [" + text + "]"); }
    void WriteMultCell(const MultCell& cell, Int16 colour) override {
        cells.push_back(cell);
        calls.push_back("Cell " + std::to_string(colour));
    }
    void ShowARRLUSVEMults() override { calls.push_back("USVEMults"); }
    void ShowPrefixPage(Int16 index) override { calls.push_back("PrefixPage " + std::to_string(index)); }
    void ShowNAQPMap(Int16 bm) override { calls.push_back("NAQPMap " + std::to_string(bm)); }
    void ShowARRLMults(Int16 bm) override { calls.push_back("ARRLMults " + std::to_string(bm)); }
    void ShowLogEnd(Int16 count) override { calls.push_back("LogEnd " + std::to_string(count)); }
    void ClearPartialMatches(bool onlyWhenVisible) override {
        calls.push_back(onlyWhenVisible ? "ClearPartial if shown" : "ClearPartial");
    }

    std::vector<std::string> calls;
    std::vector<MultCell> cells;
};

}  // namespace zob
