// The radio labels of the main window as band tracking sets them.
#pragma once

#include "radio/BandTracking.h"
#include "radio/TwoRadio.h"

namespace zob {

class LogForm;
class KeyLines;
struct ProgramState;

class RadioLabels : public RadioView, public RadioSelectionSeams {
  public:
    RadioLabels(LogForm& form, const ProgramState& st) : form_(form), st_(st) {}
    void ShowFreqLabel(int radio, const std::string& caption, bool grey) override;
    void ShowQSONrLabel() override;
    void ShowSendingRow(bool phone) override;
    void ActivateWindow() override;
    void ShowCallHintsForBand() override;
    // "TX Rn" and "Log Rn" and the QSO number in the radio's colour (blue radio 1, red radio 2); "TX"
    // names the radio a message holds keyed while it is on the air.
    void ShowSelectedRadio(Int16 radio) override;
    // "TX Rn" of the radio transmitting now: called as a message ends.
    void ShowTransmittingRadio();
    void AfterSelection(bool recheck) override;
    // The two-radio switch line "F9" through the keying lines, which are made after the labels.
    void SetKeyLines(KeyLines* lines) { lines_ = lines; }
    bool OpenF9Port() override;
    void F9LineOn() override;
    void F9LineOff() override;

  private:
    void SetTransmitLabel(Int16 radio);

    LogForm& form_;
    const ProgramState& st_;
    KeyLines* lines_ = nullptr;
};

}  // namespace zob
