#include "views/PaintedWindow.h"

#include <utility>

namespace zob {

PaintedWindow::PaintedWindow(const char* name, std::string designedCaption, TwipRect designed)
    : name_(name), designedCaption_(std::move(designedCaption)), designed_(designed) {
    caption_ = designedCaption_;
    geometry_ = designed_;
}

void PaintedWindow::Load() {
    if (loaded_) return;
    loaded_ = true;
    Changed();
}

void PaintedWindow::Unload() {
    loaded_ = false;
    visible_ = false;
    ResetToDesign();
    Changed();
}

void PaintedWindow::ResetToDesign() {
    caption_ = designedCaption_;
    canvas_.Cls();
    canvas_.SetFixedFont();
    canvas_.SetForeColor(colors::Black);
}

void PaintedWindow::Show() {
    loaded_ = true;
    visible_ = true;
    Changed();
}

void PaintedWindow::Hide() {
    visible_ = false;
    Changed();
}

void PaintedWindow::SetGeometry(const TwipRect& r) {
    loaded_ = true;
    geometry_ = r;
    // Nothing saved yet: the designed size.
    if (geometry_.width <= 0) geometry_.width = designed_.width;
    if (geometry_.height <= 0) geometry_.height = designed_.height;
    Changed();
}

void PaintedWindow::SetCaption(const std::string& caption) {
    loaded_ = true;
    caption_ = caption;
    Changed();
}

void PaintedWindow::SetWidth(int twips) {
    loaded_ = true;
    geometry_.width = twips;
    Changed();
}

void PaintedWindow::SetHeight(int twips) {
    loaded_ = true;
    geometry_.height = twips;
    Changed();
}

void PaintedWindow::Painted() {
    loaded_ = true;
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
    scroll_.value = value;
    Changed();
    if (onScrollChange) onScrollChange();
}

}  // namespace zob
