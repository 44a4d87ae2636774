import re
p='src/views/PaintedWindow.h'
s=open(p).read()
s=s.replace('''  protected:
    // Back to the designed state: the window as a fresh load creates it.
    virtual void ResetToDesign();
    void Changed();
''','''  protected:
    // Back to the designed state: the window as a fresh load creates it.
    virtual void ResetToDesign();
    // The window's Form_Load when it is created, and its Form_Resize when its size changes.
    virtual void OnLoad() {}
    virtual void OnResize() {}
    void Changed();
    void EnsureLoaded();
    void SetGeometryQuietly(const TwipRect& r) { geometry_ = r; }
    // A new geometry; a changed size raises OnResize.
    void Resize(const TwipRect& r);
''')
s=s.replace('''    void HostMoved(const TwipRect& r) { geometry_ = r; }''','''    void HostMoved(const TwipRect& r);''')
s=s.replace('''}  // namespace zob''','''// The captions of the zones-and-countries window's tabs, in order.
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

}  // namespace zob''')
open(p,'w').write(s)

p='src/views/PaintedWindow.cpp'
s=open(p).read()
s=s.replace('''void PaintedWindow::Load() {
    if (loaded_) return;
    loaded_ = true;
    Changed();
}''','''void PaintedWindow::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    OnLoad();
}

void PaintedWindow::Load() {
    if (loaded_) return;
    EnsureLoaded();
    Changed();
}''')
s=s.replace('''void PaintedWindow::Show() {
    loaded_ = true;''','''void PaintedWindow::Show() {
    EnsureLoaded();''')
s=s.replace('''void PaintedWindow::SetGeometry(const TwipRect& r) {
    loaded_ = true;
    geometry_ = r;
    // Nothing saved yet: the designed size.
    if (geometry_.width <= 0) geometry_.width = designed_.width;
    if (geometry_.height <= 0) geometry_.height = designed_.height;
    Changed();
}''','''void PaintedWindow::SetGeometry(const TwipRect& r) {
    EnsureLoaded();
    TwipRect g = r;
    // Nothing saved yet: the designed size.
    if (g.width <= 0) g.width = designed_.width;
    if (g.height <= 0) g.height = designed_.height;
    Resize(g);
}

void PaintedWindow::Resize(const TwipRect& r) {
    const bool sized = r.width != geometry_.width || r.height != geometry_.height;
    geometry_ = r;
    Changed();
    if (sized) OnResize();
}

void PaintedWindow::HostMoved(const TwipRect& r) {
    const bool sized = r.width != geometry_.width || r.height != geometry_.height;
    geometry_ = r;
    if (sized) OnResize();
}''')
s=s.replace('''void PaintedWindow::SetCaption(const std::string& caption) {
    loaded_ = true;''','''void PaintedWindow::SetCaption(const std::string& caption) {
    EnsureLoaded();''')
s=s.replace('''void PaintedWindow::SetWidth(int twips) {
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
    loaded_ = true;''','''void PaintedWindow::SetWidth(int twips) {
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
    EnsureLoaded();''')
s=s.replace('''}  // namespace zob''','''ZnCtyModel::ZnCtyModel() : PaintedWindow("ViewZnCty", "Zones and Countries by Band", TwipRect{0, 0, 6700, 6400}) {}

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

}  // namespace zob''')
open(p,'w').write(s)
