#include "mainwindow/qt/PartialLogViews.h"

#include "state/EntryView.h"
#include "mainwindow/qt/EntryBox.h"
#include "mainwindow/qt/LogForm.h"

namespace zob {

void ConnectPartialWindow(Partial& partial, LogForm& logForm, ProgramState& st) {
    partial.onPick = [&logForm](const std::string& call) {
        if (QtEntryBox* box = logForm.EntryBox()) box->SetFieldText(EntryField::Call, call);
    };
    partial.onClosedByUser = [&logForm, &st] {
        logForm.Model().mnuviewCheckPartial.checked = false;
        st.settings.SCPEnabled = false;
        logForm.Render();
    };
}

}  // namespace zob
