/*
 * Holds each window as plain state and reports changes to the host, if one is set. Most operations
 * on a window load it first through EnsureLoaded, so OnLoad runs once until Unload clears the
 * flag. New geometry set by the program passes through Resize, which stores it, tells the host and
 * then lets OnResize correct it, possibly by resizing again. The zones-and-countries model uses
 * that path to bound its height and ends each resize with a repaint callback.
 */
#include "views/PaintedWindow.h"

#include <utility>

namespace zob {

PaintedWindow::PaintedWindow(const char* name, std::string designedCaption, TwipRect designed)
    : name_(name), designedCaption_(std::move(designedCaption)), designed_(designed) {
    caption_ = designedCaption_;
    geometry_ = designed_;
}

void PaintedWindow::EnsureLoaded() {
    if (loaded_) return;
    // Set before OnLoad runs, so a setter called from there finds the window loaded and does not
    // start the load again.
    loaded_ = true;
    OnLoad();
}

void PaintedWindow::Load() {
    if (loaded_) return;
    EnsureLoaded();
    Changed();
}

void PaintedWindow::Unload() {
    loaded_ = false;
    visible_ = false;
    ResetToDesign();
    Changed();
}

// Geometry is left alone, so an unloaded window keeps its last place and size unless OnLoad sets
// another.
void PaintedWindow::ResetToDesign() {
    caption_ = designedCaption_;
    canvas_.Cls();
    canvas_.SetFixedFont();
    canvas_.SetForeColor(colors::Black);
}

void PaintedWindow::Show() {
    EnsureLoaded();
    visible_ = true;
    Changed();
}

void PaintedWindow::Hide() {
    visible_ = false;
    Changed();
}

void PaintedWindow::SetGeometry(const TwipRect& r) {
    EnsureLoaded();
    TwipRect g = r;
    // Nothing saved yet: the designed size.
    if (g.width <= 0) g.width = designed_.width;
    if (g.height <= 0) g.height = designed_.height;
    Resize(g);
}

void PaintedWindow::Resize(const TwipRect& r) {
    const bool sized = r.width != geometry_.width || r.height != geometry_.height;
    // Stored before OnResize, which reads the new size through Geometry() and may call back into
    // Resize.
    geometry_ = r;
    Changed();
    if (sized) OnResize();
}

// Skips Changed because the host already has this geometry; a correction made in OnResize still
// reaches the host through Resize.
void PaintedWindow::HostMoved(const TwipRect& r) {
    const bool sized = r.width != geometry_.width || r.height != geometry_.height;
    geometry_ = r;
    if (sized) OnResize();
}

void PaintedWindow::SetCaption(const std::string& caption) {
    EnsureLoaded();
    caption_ = caption;
    Changed();
}

void PaintedWindow::SetWidth(int twips) {
    EnsureLoaded();
    TwipRect g = geometry_;
    g.width = twips;
    Resize(g);
}

void PaintedWindow::SetHeight(int twips) {
    EnsureLoaded();
    TwipRect g = geometry_;
    g.height = twips;
    Resize(g);
}

void PaintedWindow::Painted() {
    EnsureLoaded();
    if (host_) host_->CanvasChanged();
}

void PaintedWindow::Changed() {
    if (host_) host_->ModelChanged();
}

ViewMultModel::ViewMultModel() : PaintedWindow("ViewMult", "Multipliers", TwipRect{0, 0, 5560, 1700}) {}

void ViewMultModel::ResetToDesign() {
    PaintedWindow::ResetToDesign();
    scroll_ = ScrollBarModel{};
}

void ViewMultModel::SetScrollVisible(bool visible) {
    scroll_.visible = visible;
    Changed();
}

void ViewMultModel::SetScrollPlace(int left, int top, int width, int height) {
    scroll_.left = left;
    scroll_.top = top;
    scroll_.width = width;
    scroll_.height = height;
    Changed();
}

void ViewMultModel::SetScrollRange(int min, int max, int smallChange, int largeChange) {
    scroll_.min = min;
    scroll_.max = max;
    scroll_.smallChange = smallChange;
    scroll_.largeChange = largeChange;
    Changed();
}

void ViewMultModel::SetScrollMax(int max) {
    scroll_.max = max;
    Changed();
}

void ViewMultModel::SetScrollValue(int value) {
    if (value == scroll_.value) return;
    // Stored before the handler runs, so the handler reads the new value, and setting that same
    // value again inside it ends at the test above.
    scroll_.value = value;
    Changed();
    if (onScrollChange) onScrollChange();
}

ZnCtyModel::ZnCtyModel() : PaintedWindow("ViewZnCty", "Zones and Countries by Band", TwipRect{0, 0, 6700, 6400}) {}

void ZnCtyModel::OnLoad() {
    TwipRect g = Geometry();
    g.width = 6700;
    g.height = 6400;
    SetGeometryQuietly(g);  // the designed size raises no resize
    optionR1_ = true;
    firstResize_ = true;
}

void ZnCtyModel::OnResize() {
    const int h = Geometry().height;
    if (firstResize_) {
        // Cleared before SetHeight, which re-enters this method. A first height of 12000 goes to
        // 4000, and the nested call then lifts it to 4400; a later 12000 stops at 10700.
        firstResize_ = false;
        // The resize this causes raises 4000 to 4400.
        if (h < 4400 || h > 10700) SetHeight(4000);
    } else if (h < 4400) {
        SetHeight(4400);
    } else if (h > 10700) {
        SetHeight(10700);
    }
    Repaint();
}

void ZnCtyModel::Repaint() {
    Changed();
    if (onRepaint) onRepaint();
}

void ZnCtyModel::TabStripZnCty_Click(int tab) {
    // An index outside the tab table keeps the current tab, which protects the lookup in
    // SelectedCaption.
    if (tab >= 0 && tab < kZnCtyTabCount) tab_ = tab;
    Repaint();
}

void ZnCtyModel::OptionR1_Click() {
    optionR1_ = true;
    Repaint();
}

void ZnCtyModel::OptionR2_Click() {
    optionR1_ = false;
    Repaint();
}

}  // namespace zob
