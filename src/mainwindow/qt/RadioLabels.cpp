/*
 * Fills the model's radio captions and colours from the program state and then has the form
 * redraw. Some methods compare first, so an unchanged caption costs no redraw. After a radio
 * selection control also passes to the entry box, which may be absent, and the F9 calls pass to
 * key lines that may not be set yet.
 */
#include "mainwindow/qt/RadioLabels.h"

#include "contests/Contest.h"
#include "entry/SendingControls.h"
#include "mainwindow/qt/EntryBox.h"
#include "mainwindow/qt/LogForm.h"
#include "sending/KeyLines.h"
#include "state/ProgramState.h"

namespace zob {

namespace {
constexpr int kGrey = 0x808080;
}

// The colour is compared only as grey or not grey, so a repeated call with the same caption and
// greyness returns without a redraw. A radio number other than 2 addresses radio 1's label.
void RadioLabels::ShowFreqLabel(int radio, const std::string& caption, bool grey) {
    ControlState& label = radio == 2 ? form_.Model().LabelR2Freq : form_.Model().LabelR1Freq;
    if (label.caption == caption && (label.foreColor == kGrey) == grey) return;
    label.caption = caption;
    label.foreColor = grey ? kGrey : -1;
    form_.Render();
}

void RadioLabels::ShowQSONrLabel() {
    const std::string text = QSONrLabelText(st_);
    if (form_.Model().QSONrLabel.caption == text) return;
    form_.Model().QSONrLabel.caption = text;
    form_.Render();
}

void RadioLabels::ShowSendingRow(bool phone) {
    ShowSendingControls(form_.Model(), st_, phone, SendingRowCaller::BandKeys);
    form_.Render();
}

void RadioLabels::ShowSelectedRadio(Int16 radio) {
    LogFormModel& m = form_.Model();
    const int colour = radio == 1 ? 0x0000FF : 0xFF0000;
    const std::string r = radio == 1 ? "R1" : "R2";
    m.ActiveLogLabel.caption = "Log " + r;
    m.ActiveLogLabel.foreColor = m.QSONrLabel.foreColor = colour;
    // A message on the air keeps its radio's name until it ends (ShowTransmittingRadio).
    const Int16 onAir = TransmittingRadio(st_);
    // Suppose a message is keyed on radio 1 while TXRadio is already 2: onAir is 1, differs from
    // TXRadio, and the label stays TX R1. When the two agree, the radio passed in is named.
    SetTransmitLabel(onAir != st_.radio.TXRadio ? onAir : radio);
    m.QSONrLabel.caption = QSONrLabelText(st_);
    const Int16 b = st_.radio.CurBand;
    ShowSendingControls(m, st_, b >= 9 && b <= 20, SendingRowCaller::RadioSelection);
    form_.Render();
}

void RadioLabels::SetTransmitLabel(Int16 radio) {
    LogFormModel& m = form_.Model();
    m.ActiveTXRadioLabel.caption = radio == 2 ? "TX R2" : "TX R1";
    m.ActiveTXRadioLabel.foreColor = radio == 2 ? 0xFF0000 : 0x0000FF;
}

void RadioLabels::ShowTransmittingRadio() {
    const std::string before = form_.Model().ActiveTXRadioLabel.caption;
    SetTransmitLabel(TransmittingRadio(st_));
    if (form_.Model().ActiveTXRadioLabel.caption != before) form_.Render();
}

// The map step does not depend on recheck; only the call check does. Without an entry box neither
// is done.
void RadioLabels::AfterSelection(bool recheck) {
    QtEntryBox* box = form_.EntryBox();
    // The contest's map for the band the entry is on now (the ARRL 10 m map).
    if (box && RunningContest(st_).ShowMapAfterRadioSelection(box->Views(), st_.radio.CurBand)) ActivateWindow();
    if (!recheck || !box) return;
    // The other radio's band: the typed call's hints and dupe check follow it.
    box->CallForBandChosen();
}

// With no key lines set there is no port to open, and the answer is true.
bool RadioLabels::OpenF9Port() {
    // 2: the operator cancelled at the port's error prompt.
    return !lines_ || lines_->OpenKeyPort("F9") != 2;
}

void RadioLabels::F9LineOn() {
    if (lines_) lines_->KeyLineOn("F9");
}

void RadioLabels::F9LineOff() {
    if (lines_) lines_->KeyLineOff("F9");
}

void RadioLabels::ShowCallHintsForBand() {
    if (QtEntryBox* box = form_.EntryBox()) box->CallHintsForBand();
}

void RadioLabels::ActivateWindow() {
    if (form_.isVisible() && form_.isEnabled()) form_.Activate();
}

}  // namespace zob
