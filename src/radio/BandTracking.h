// Frequencies to band-modes, and the entry following the band a radio reports or a QSY chose.
#pragma once

#include <string>

#include "base/Types.h"

namespace zob {

struct ProgramState;
class LogViewSeams;

// What band tracking shows on the main window.
class RadioView {
  public:
    virtual ~RadioView() = default;
    // LabelR1Freq / LabelR2Freq; grey for a radio that does not answer or whose port is lost.
    virtual void ShowFreqLabel(int radio, const std::string& caption, bool grey) = 0;
    // QSONrLabel from QSONr and CurBand.
    virtual void ShowQSONrLabel() = 0;
    // The entry went over to the other mode: the sending row of CurBand's mode (the CW speed and the
    // keyer's pot, or the voice keyer's boxes), laid out as the mode key lays it out.
    virtual void ShowSendingRow(bool phone) = 0;
    // The main window takes the focus back after a map was repainted.
    virtual void ActivateWindow() = 0;
    // The logging radio's report moved the entry to another band: the typed call's hints (dupe, the
    // country box, the worked-before lines) follow it.
    virtual void ShowCallHintsForBand() = 0;
};

// The band-mode of a frequency by the contest's mode rules (CW part up to the band's split when both
// modes count); 0 outside the bands.
Int16 FreqToBandIndex(const ProgramState& st, Single freqKHz);
// The band-mode by the mode a radio reports: "CW" the CW index, any other text the phone index.
Int16 BandIndexFromFreqMode(const ProgramState& st, Single freqKHz, const std::string& mode);
// The band slot (1..12) and caption ("20m CW") of a band-mode.
int BandSlotOf(Int16 bandMode);
std::string BandCaption(const ProgramState& st, Int16 bandMode);

// A band reported by radio r at frequency f: the entry follows it when r logs; nothing for a band
// the contest does not use.
void RadioBandUpdate(ProgramState& st, RadioView& view, LogViewSeams& views, Int16 r, Int16 band, Single f);
// After a QSY of the logging radio from band-mode `before`: CurBand shown (with its mode's sending row
// when the mode changed), f kept in its memory, the map repainted.
void ShowBandChange(ProgramState& st, RadioView& view, LogViewSeams& views, Single f, Int16 before);

}  // namespace zob
