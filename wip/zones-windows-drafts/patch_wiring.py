p='src/app/qt/AppMain.cpp'
s=open(p).read()
s=s.replace('''    PaintedWindow znCtyModel("ViewZnCty", "Zones and Countries by Band", TwipRect{0, 0, 6700, 6400});''','''    ZnCtyModel znCtyModel;''')
s=s.replace('''    PaintedToolWindow mvcty(mvctyModel, &logForm), viewZnCty(znCtyModel, &logForm), usve(usveModel, &logForm);''','''    PaintedToolWindow mvcty(mvctyModel, &logForm), usve(usveModel, &logForm);
    ViewZnCty viewZnCty(znCtyModel, &logForm);''')
s=s.replace('''    ConnectViewItem(usve, logForm, "mnuViewARRLUSVEMults");''','''    ConnectViewItem(usve, logForm, "mnuViewARRLUSVEMults");
    ConnectCountyWindow(mvcty, logForm);''')
s=s.replace('''#include "views/qt/ViewMult.h"''','''#include "views/qt/ViewMult.h"
#include "views/qt/ViewZnCty.h"''')
open(p,'w').write(s)

p='src/mainwindow/qt/PartialLogViews.h'
s=open(p).read()
s=s.replace('''void ConnectViewItem(PaintedToolWindow& window, LogForm& logForm, const char* menuItem);''','''void ConnectViewItem(PaintedToolWindow& window, LogForm& logForm, const char* menuItem);
// The county window: its close box, and a click or double-click anywhere on it, put it away, untick
// its View item and give the main window the focus.
void ConnectCountyWindow(PaintedToolWindow& mvcty, LogForm& logForm);''')
open(p,'w').write(s)
p='src/mainwindow/qt/PartialLogViews.cpp'
s=open(p).read()
s=s.replace('''}  // namespace zob''','''void ConnectCountyWindow(PaintedToolWindow& mvcty, LogForm& logForm) {
    ConnectViewItem(mvcty, logForm, "mnuViewMVCounties");
    auto putAway = [&mvcty, &logForm] {
        mvcty.Hide();
        if (ControlState* item = logForm.Model().Find("mnuViewMVCounties")) item->checked = false;
        logForm.Render();
        logForm.Activate();
    };
    mvcty.Canvas()->onMouseDown = [putAway](int, int, Qt::MouseButton) { putAway(); };
    mvcty.Canvas()->onDoubleClick = [putAway](int, int) { putAway(); };
}

}  // namespace zob''')
s=s.replace('#include "views/qt/PaintedToolWindow.h"','#include "views/qt/DisplayListView.h"\n#include "views/qt/PaintedToolWindow.h"')
open(p,'w').write(s)

# The painted tool window keeps the model's size when the pixels agree with it.
p='src/views/qt/PaintedToolWindow.cpp'
s=open(p).read()
old='''    model_.HostMoved({s.Twips(x()), s.Twips(y()), g.width > 0 ? s.Twips(width()) : g.width,
                      g.height > 0 ? s.Twips(height()) : g.height});'''
assert old in s
s=s.replace(old,'''    // A size the pixels still show keeps its twips: rounding is no resize.
    const int w = g.width > 0 && s.Px(g.width) != width() ? s.Twips(width()) : g.width;
    const int h = g.height > 0 && s.Px(g.height) != height() ? s.Twips(height()) : g.height;
    model_.HostMoved({s.Twips(x()), s.Twips(y()), w, h});''')
open(p,'w').write(s)

# Tests and benchmarks build the zones window's model.
import glob
for p in ['tests/windows/MultWindowTest.cpp','tests/windows/EntryBoxWindowTest.cpp','tests/views/MultViewsTest.cpp','tests/app/MultLoadStageTest.cpp','bench/bench_keystroke.cpp','bench/bench_multwindow.cpp']:
    s=open(p).read()
    s=s.replace('PaintedWindow znCty{"ViewZnCty", "Zones and Countries by Band"};','ZnCtyModel znCty;')
    s=s.replace('PaintedWindow mvctyModel{"MVCTY", "MV Counties "}, znCtyModel{"ViewZnCty", ""}, usveModel{"ViewARRLUSVEMults", ""};','PaintedWindow mvctyModel{"MVCTY", "MV Counties "}, usveModel{"ViewARRLUSVEMults", ""};\n    ZnCtyModel znCtyModel;')
    s=s.replace('PaintedWindow mvcty{"MVCTY", ""}, znCty{"ViewZnCty", ""}, usve{"ViewARRLUSVEMults", ""};','PaintedWindow mvcty{"MVCTY", ""}, usve{"ViewARRLUSVEMults", ""};\n    ZnCtyModel znCty;')
    s=s.replace('    PaintedWindow znCtyModel{"ViewZnCty", "Zones and Countries by Band", TwipRect{0, 0, 6700, 6400}};\n','    ZnCtyModel znCtyModel;\n')
    s=s.replace('    PaintedToolWindow mvcty{mvctyModel, &logForm}, viewZnCty{znCtyModel, &logForm}, usve{usveModel, &logForm};','    PaintedToolWindow mvcty{mvctyModel, &logForm}, usve{usveModel, &logForm};\n    ViewZnCty viewZnCty{znCtyModel, &logForm};')
    s=s.replace('        ConnectViewItem(mvcty, logForm, "mnuViewMVCounties");','        ConnectCountyWindow(mvcty, logForm);\n        ConnectViewItem(viewZnCty, logForm, "mnuViewZnCty");\n        ConnectViewItem(usve, logForm, "mnuViewARRLUSVEMults");')
    s=s.replace('#include "views/qt/ViewMult.h"','#include "views/qt/ViewMult.h"\n#include "views/qt/ViewZnCty.h"')
    open(p,'w').write(s)
