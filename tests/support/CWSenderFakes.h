// Stand-ins around the CW sender: an entry box that says where the focus is, a station that gives the
// other radio's frequency and names its CAT commands, and a main window that shows nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sending/CWSender.h"
#include "support/RecordingEntryView.h"
#include "support/RecordingStationActions.h"

namespace zob {

class CWEntryView : public RecordingEntryView {
  public:
    std::optional<EntryField> FocusedField() const override { return focus; }
    bool MainWindowActive() const override { return active; }
    bool active = true;
};

class CWRadios : public RecordingStationActions {
  public:
    using RecordingStationActions::RecordingStationActions;
    std::string OtherRadioFreqKHz() override { return otherFreq; }
    std::string RigPTTCommand(Int16 radio, Int16 code) override {
        return (code == 5 ? "TX" : "RX") + std::to_string(radio) + ";";
    }
    std::string RigClearRITCommand(Int16) override { return "RC;"; }
    void SendRigCommand(Int16 radio, const std::string& command, Int16 purpose) override {
        RecordingStationActions::SendRigCommand(radio, command, purpose);
        if (onCommand) onCommand(command);
    }
    std::string otherFreq;
    std::function<void(const std::string&)> onCommand;  // as a command leaves for the radio
};

class QuietCWWindow : public CWSenderWindow {
  public:
    void ShowCWSpeed(Int16) override {}
    std::string TimingDisplayCaption() const override { return {}; }
    void ShowTimingDisplay(const std::string&) override {}
    void HideTimingDisplay() override {}
};

}  // namespace zob
