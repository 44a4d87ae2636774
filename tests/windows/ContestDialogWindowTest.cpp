// The contest dialog as drawn: every option's caption whole at the dialog's font, for every contest.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

#include "mainwindow/ContestChoice.h"
#include "mainwindow/qt/ChCoForm.h"
#include "windows/ProgramWindows.h"

namespace zob {
namespace {

TEST(ContestDialogWindow, EveryOptionShowsItsWholeCaptionInsideItsFrame) {
    auto state = MakeProgramState();
    ChCoForm dialog(*state);
    // Children of an unshown window report isVisible() as false, so without this the loop would
    // skip every button and the test would pass having checked nothing.
    dialog.show();
    const int rows = static_cast<int>(ContestChoiceList().size());
    for (int row = 0; row < rows; ++row) {
        dialog.List1->setCurrentRow(row);
        for (QRadioButton* b : dialog.findChildren<QRadioButton*>()) {
            if (!b->isVisible() || b->text().isEmpty()) continue;
            SCOPED_TRACE(dialog.List1->item(row)->text().toStdString() + ": " + b->text().toStdString());
            // The size hint has room for the indicator and the caption, so a narrower button would
            // cut its text.
            EXPECT_GE(b->width(), b->sizeHint().width());
            const auto* frame = qobject_cast<QGroupBox*>(b->parentWidget());
            ASSERT_NE(frame, nullptr);
            // Both sides are in the frame's coordinates. right() is x + width - 1: a button at 10,
            // 90 wide, ends at 99.
            EXPECT_LE(b->geometry().right(), frame->contentsRect().right());
        }
        if (dialog.List1->item(row)->text().startsWith("ZOB")) test::SavePng(dialog, "contest-dialog-home.png");
    }
}

}  // namespace
}  // namespace zob
