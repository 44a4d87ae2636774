// The two radios' roles and frequencies: QSY of the logging radio, the selection of the radio that
// transmits and logs (with the two-radio switch line "F9"), the swap of the two radios' frequencies
// and modes, and the other radio's frequency for the CW message's "%".
#pragma once

#include <functional>
#include <string>

#include "base/Types.h"
#include "entry/StationActions.h"

namespace zob {

struct ProgramState;
struct BuildProfile;
class RadioLink;
class RadioView;
class LogViewSeams;
class EventWait;

// The mode code of a band-mode for a set-mode command: CW for the CW indexes, LSB on 40, 80 and
// 160 m phone, USB on the other phone bands.
Int16 ModeCodeOfBand(Int16 bandMode);

// What selecting a radio changes outside the state: the F9 line and the main window.
class RadioSelectionSeams {
  public:
    virtual ~RadioSelectionSeams() = default;
    // The F9 keying line: its port opened first (false: the operator cancelled at its prompt).
    virtual bool OpenF9Port() = 0;
    virtual void F9LineOn() = 0;
    virtual void F9LineOff() = 0;
    // The radio labels, the QSO number's colour and band, and the sending controls of CurBand.
    virtual void ShowSelectedRadio(Int16 radio) = 0;
    // The 10 m map, then the call field's dupe check again when asked.
    virtual void AfterSelection(bool recheck) = 0;
};

class TwoRadio {
  public:
    TwoRadio(ProgramState& st, const BuildProfile& profile, RadioLink& link, RadioView& view,
             LogViewSeams& views, RadioSelectionSeams& selection, EventWait* wait)
        : st_(st), profile_(profile), link_(link), view_(view), views_(views), selection_(selection),
          wait_(wait) {}

    QSYResult QSYRadio(Int16 radio, bool checkBand, Single freqKHz);
    // Mode 0 toggles, 1 radio 1, 2 (and anything else) radio 2; 3 and 4 move only the F9 line.
    void SelectRadio(Int16 mode, bool recheck);
    void SwapRadioFrequencies();
    // The frequency of the radio that is not transmitting as a kHz text, from its label's caption.
    std::string OtherRadioFreqKHz(const std::string& label1, const std::string& label2) const;
    bool Swapping() const { return swapping_; }

  private:
    // "Radio n was not tuned to <f> kHz, and the entry stays on <band>": a QSY that changed nothing.
    std::string NotTunedText(Int16 radio, Single f) const;
    bool SelectOne(Int16 radio);
    void RigDelay();

    ProgramState& st_;
    const BuildProfile& profile_;
    RadioLink& link_;
    RadioView& view_;
    LogViewSeams& views_;
    RadioSelectionSeams& selection_;
    EventWait* wait_;
    bool swapping_ = false;
};

// The kHz text of a frequency label's caption ("R2 14025.50 CW" gives " 14025.5"); "" for a label
// without a frequency.
std::string FreqTextOfLabel(const std::string& caption);

}  // namespace zob
