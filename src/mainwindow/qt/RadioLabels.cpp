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

void RadioLabels::ActivateWindow() {
    if (form_.isVisible() && form_.isEnabled()) form_.Activate();
}

}  // namespace zob
