/*
 * Ties the tool windows' callbacks to the main window so that its View menu ticks follow what the
 * user closes or a search shows. Each handler that changes a tick writes it to the model first and
 * then calls Render, which carries it to the menu. The callbacks hold references, so the windows,
 * the main window and the program state must outlive them.
 */
#include "mainwindow/qt/PartialLogViews.h"

#include "state/EntryView.h"
#include "mainwindow/qt/EntryBox.h"
#include "mainwindow/qt/LogForm.h"
#include "views/qt/DisplayListView.h"
#include "views/qt/MultWindows.h"
#include "views/qt/PaintedToolWindow.h"

namespace zob {

void ConnectPartialWindow(Partial& partial, LogForm& logForm, ProgramState& st) {
    partial.onPick = [&logForm](const std::string& call) {
        // Looked up at each click, so wiring may precede the entry box; without one the click does
        // nothing.
        if (QtEntryBox* box = logForm.EntryBox()) box->SetFieldText(EntryField::Call, call);
    };
    partial.onClosedByUser = [&logForm, &st] {
        logForm.Model().mnuviewCheckPartial.checked = false;
        st.settings.SCPEnabled = false;
        logForm.Render();
    };
    partial.onShownBySearch = [&logForm] {
        logForm.Model().mnuviewCheckPartial.checked = true;
        logForm.Render();
    };
}

namespace {

// The callback keeps the bare menuItem pointer, so pass a string literal or other lasting text.
void ConnectViewItem(PaintedToolWindow& window, LogForm& logForm, const char* menuItem) {
    window.onClosedByUser = [&logForm, menuItem] {
        if (ControlState* item = logForm.Model().Find(menuItem)) item->checked = false;
        logForm.Render();
    };
}

void ConnectCountyWindow(PaintedToolWindow& mvcty, LogForm& logForm) {
    ConnectViewItem(mvcty, logForm, "mnuViewMVCounties");
    // Captures only the function's reference parameters, so the copies held by both mouse
    // callbacks stay usable after it returns.
    auto putAway = [&mvcty, &logForm] {
        mvcty.Hide();
        if (ControlState* item = logForm.Model().Find("mnuViewMVCounties")) item->checked = false;
        logForm.Render();
        logForm.Activate();
    };
    mvcty.Canvas()->onMouseDown = [putAway](int, int, Qt::MouseButton) { putAway(); };
    mvcty.Canvas()->onDoubleClick = [putAway](int, int) { putAway(); };
}

}  // namespace

void ConnectMultWindows(MultWindows& windows, LogForm& logForm) {
    ConnectViewItem(windows.viewMult, logForm, "mnuViewMults");
    ConnectViewItem(windows.viewZnCty, logForm, "mnuViewZnCty");
    ConnectViewItem(windows.usve, logForm, "mnuViewARRLUSVEMults");
    ConnectCountyWindow(windows.mvcty, logForm);
}

}  // namespace zob
