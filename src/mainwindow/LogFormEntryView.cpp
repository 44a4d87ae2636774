/*
 * Turns the entry logic's calls into captions, colours and visibility in the window's model. No
 * method here calls Render, so the changes wait until the window is rendered. Console colour
 * numbers become RGB values on the way.
 */
#include "mainwindow/LogFormEntryView.h"

#include "state/LogFormModel.h"

namespace zob {

int ConsoleColourRGB(int c) {
    static constexpr int kColours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // A number outside the table gives black instead of reading past its end; 12 gives 0xFF0000.
    return c >= 0 && c < 16 ? kColours[c] : 0x000000;
}

void LogFormEntryView::SetCallFieldColour(Int32 colour) {
    // The dupe colour is pure red (255 as the system writes a colour: blue, green, red bytes).
    model_.InData[0].foreColor = colour == kCallColourDupe ? 0xFF0000 : 0x000000;
}

void LogFormEntryView::ShowDupeBanner(const std::string& caption) {
    model_.lblDupe.caption = caption;
    model_.lblDupe.visible = true;
    // The banner replaces both headings, and no method of this class shows them again.
    model_.lblCallsign.visible = false;
    model_.lblExchange.visible = false;
}

void LogFormEntryView::HidePrevQSODisplay() {
    model_.Modelabel.visible = false;
    for (int k = 1; k <= 8; ++k) model_.PrevQSO[k].visible = false;
    model_.LabelNeededOn.visible = false;
}

void LogFormEntryView::ShowPrevQSODisplay(const PrevQSODisplay& d) {
    model_.Modelabel.caption = d.modeCaption;
    model_.Modelabel.foreColor = ConsoleColourRGB(d.modeColour);
    model_.Modelabel.visible = true;
    // All eight are hidden first, so a box from the previous call that is missing from this list
    // does not stay up.
    for (int k = 1; k <= 8; ++k) model_.PrevQSO[k].visible = false;
    for (const PrevQSOBox& b : d.boxes) {
        // An index outside 1 to 8 is skipped.
        if (b.index < 1 || b.index > 8) continue;
        ControlState& box = model_.PrevQSO[b.index];
        box.caption = b.caption;
        box.left = b.left;
        // Without a colour the box keeps the one it last had.
        if (b.colour) box.foreColor = ConsoleColourRGB(*b.colour);
        box.visible = true;
    }
}

void LogFormEntryView::HideCallMatchLines() {
    model_.CallMatchLabel1.visible = false;
    model_.CallMatchLabel2.visible = false;
    model_.OldCallMatchLabel.visible = false;
}

void LogFormEntryView::PrintLastQSOLine(const std::string& line) {
    model_.PrintLastQSOLine(line);
}

}  // namespace zob
