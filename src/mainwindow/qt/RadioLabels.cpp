#include "mainwindow/qt/RadioLabels.h"

#include "mainwindow/qt/LogForm.h"
#include "state/ProgramState.h"

namespace zob {

namespace {
constexpr int kGrey = 0x808080;
}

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

void RadioLabels::ShowSelectedRadio(Int16 radio) {
    LogFormModel& m = form_.Model();
    const int colour = radio == 1 ? 0x0000FF : 0xFF0000;
    const std::string r = radio == 1 ? "R1" : "R2";
    m.ActiveTXRadioLabel.caption = "TX " + r;
    m.ActiveLogLabel.caption = "Log " + r;
    m.ActiveTXRadioLabel.foreColor = m.ActiveLogLabel.foreColor = m.QSONrLabel.foreColor = colour;
    m.QSONrLabel.caption = QSONrLabelText(st_);
    form_.Render();
}

void RadioLabels::AfterSelection(bool) {
    ActivateWindow();
}

void RadioLabels::ActivateWindow() {
    if (form_.isVisible() && form_.isEnabled()) form_.Activate();
}

}  // namespace zob
