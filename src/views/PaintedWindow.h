// A painted tool window as plain data: caption, place and size, shown or not, and the text canvas the
// painters write. The painters change only the model; a Qt window (views/qt) that hosts the model
// follows each change and replays the canvas, and tests read the model directly. Unloading empties
// and hides the window in place: the next log paints into the same model.
#pragma once

#include <functional>
#include <string>

#include "state/LogWindows.h"
#include "views/TextCanvas.h"

namespace zob {

// What a window showing a model is told when the model changes.
class PaintedWindowHost {
  public:
    virtual ~PaintedWindowHost() = default;
    // Caption, geometry, visibility or controls changed.
    virtual void ModelChanged() = 0;
    // Only the canvas changed: a repaint is enough.
    virtual void CanvasChanged() = 0;
};

class PaintedWindow : public ToolWindow {
  public:
    PaintedWindow(const char* name, std::string designedCaption, TwipRect designed = {});

    // ToolWindow.
    const char* Name() const override { return name_; }
    bool Loaded() const override { return loaded_; }
    void Load() override;
    void Unload() override;
    void Show() override;
    void Hide() override;
    bool Visible() const override { return visible_; }
    void SetGeometry(const TwipRect& r) override;
    TwipRect Geometry() const override { return geometry_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetWidth(int twips);
    void SetHeight(int twips);

    TextCanvas& Canvas() { return canvas_; }
    const TextCanvas& Canvas() const { return canvas_; }
    const DisplayList& List() const { return canvas_.List(); }
    // Painters call this when they have written to the canvas.
    void Painted();

    void SetHost(PaintedWindowHost* host) { host_ = host; }
    // The host's own changes (the user moved, sized, closed the window), taken without telling it.
    void HostMoved(const TwipRect& r);
    void HostHid() { visible_ = false; }

  protected:
    // Back to the designed state: the window as a fresh load creates it.
    virtual void ResetToDesign();
    // What the window does when it is created, and when its size changes.
    virtual void OnLoad() {}
    virtual void OnResize() {}
    void Changed();
    void EnsureLoaded();
    void SetGeometryQuietly(const TwipRect& r) { geometry_ = r; }
    // A new geometry; a changed size raises OnResize.
    void Resize(const TwipRect& r);

  private:
    const char* name_;
    std::string designedCaption_;
    TwipRect designed_;
    std::string caption_;
    TwipRect geometry_;
    TextCanvas canvas_;
    bool loaded_ = false;
    bool visible_ = false;
    PaintedWindowHost* host_ = nullptr;
};

// A vertical scroll bar as the window's code sets it; setting the value runs the change handler
// when the value really changes, as an operator's move would.
struct ScrollBarModel {
    bool visible = true;
    int left = 0, top = 0, width = 0, height = 0;
    int min = 0, max = 32767, value = 0;
    int smallChange = 1, largeChange = 1;
};

// ViewMult: the multiplier window with its one control, the prefix scroll bar VScroll1.
class ViewMultModel : public PaintedWindow {
  public:
    ViewMultModel();
    const ScrollBarModel& VScroll1() const { return scroll_; }
    // The scroll bar's properties; changing the value this way raises the change handler.
    void SetScrollVisible(bool visible);
    void SetScrollPlace(int left, int top, int width, int height);
    void SetScrollRange(int min, int max, int smallChange, int largeChange);
    void SetScrollMax(int max);
    void SetScrollValue(int value);
    // ViewMult_VScroll1_Change.
    std::function<void()> onScrollChange;

  protected:
    void ResetToDesign() override;

  private:
    ScrollBarModel scroll_;
};

// The captions of the zones-and-countries window's tabs, in order.
inline constexpr const char* kZnCtyTabs[] = {"Zn", "AF", "AS", "EU", "NA", "OC", "SA"};
inline constexpr int kZnCtyTabCount = 7;

// ViewZnCty: the zones-and-countries window with its tab strip TabStripZnCty, the label LabelRadio
// and the option buttons OptionR1 and OptionR2, placed for the window's height. The height is kept
// within 4400..10700 twips; the first resize after the window's creation puts a saved height outside
// that range back to 4400. The tab, the radio choice and that rule last as long as the window.
class ZnCtyModel : public PaintedWindow {
  public:
    ZnCtyModel();
    int SelectedTab() const { return tab_; }
    const char* SelectedCaption() const { return kZnCtyTabs[tab_]; }
    bool OptionR1() const { return optionR1_; }
    bool FirstResize() const { return firstResize_; }
    TwipRect TabStripPlace() const { return {100, Geometry().height - 1200, 4000, 315}; }
    TwipRect LabelRadioPlace() const { return {200, Geometry().height - 800, 1400, 255}; }
    TwipRect OptionR1Place() const { return {1600, Geometry().height - 850, 600, 315}; }
    TwipRect OptionR2Place() const { return {2200, Geometry().height - 850, 600, 315}; }

    // The operator's clicks; each repaints.
    void TabStripZnCty_Click(int tab);
    void OptionR1_Click();
    void OptionR2_Click();
    // ShowZnCty, run by every repaint the window makes itself.
    std::function<void()> onRepaint;

  protected:
    void OnLoad() override;
    void OnResize() override;

  private:
    void Repaint();
    int tab_ = 0;
    bool optionR1_ = true;
    bool firstResize_ = false;
};

}  // namespace zob
