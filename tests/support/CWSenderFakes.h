// Stand-ins around the CW sender: an entry box that says where the focus is, a station that gives the
// other radio's frequency and names its CAT commands, and a main window that shows nothing.
#pragma once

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
    std::string otherFreq;
};

class QuietCWWindow : public CWSenderWindow {
  public:
    void ShowCWSpeed(Int16) override {}
    std::string TimingDisplayCaption() const override { return {}; }
    void ShowTimingDisplay(const std::string&) override {}
    void HideTimingDisplay() override {}
};

}  // namespace zob
