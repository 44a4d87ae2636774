// The sent-exchange editor inside the post-contest window and the user-information window, offscreen,
// with PNGs of the Sweepstakes editor and of rename mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "postcontest/PostFixture.h"
#include "postcontest/qt/PostContestDialog.h"
#include "postcontest/qt/UserInfoWindow.h"

namespace zob::test {
namespace {

// The window may already be on show, and showing it again does no harm. The events are run before
// the grab so that pending layout and painting are in the picture.
void SavePng(QWidget& w, const char* name) {
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromStdString((TestOutputDir() / name).string()));
}

TEST(SentExchangeWindowTest, SweepstakesEditorTakesTheTypedExchange) {
    PostFixture f;
    // Set before Form_Load. The test types only into boxes 1 to 3, and the "A" of the label
    // expected at the end is this precedence.
    f.s.settings.ExchangeSSPrec = "A";
    f.WriteLog(HeaderBytes(1, "SS9CW", ' '), {}, 60);
    int saves = 0;
    PostContestSeams seams;
    seams.saveSettings = [&saves] { ++saves; };
    PostContest model(f.s, f.p, f.prompt, f.writers, seams);
    ASSERT_TRUE(model.Form_Load());
    PostContestDialog d(model);
    d.show();
    QTest::mouseClick(d.CmdEdit, Qt::LeftButton);
    EXPECT_TRUE(d.Text[3]->isVisible());
    EXPECT_FALSE(d.CmdOK->isEnabled());
    EXPECT_EQ(d.Label4->text(), "Prec    Call        Ck      Section");
    // Each word of the caption stands over its box and is shown whole: "Section" ends inside the label.
    const QFontMetrics fm(d.Label4->font());
    // QRect::right() is the last pixel inside, x + width - 1: a label at 10 that is 200 wide gives
    // 209.
    EXPECT_LE(d.Text[3]->x() + fm.horizontalAdvance("Section"), d.Label4->geometry().right());
    EXPECT_LE(d.Label4->x(), d.Text[0]->x());
    EXPECT_LE(d.Label4->geometry().right(), d.CmdEditOK->x());
    d.Text[1]->setText("k8zz");
    d.Text[2]->setText("72");
    d.Text[3]->setText("oh");
    SavePng(d, "postcontest-ss-editor.png");
    QTest::mouseClick(d.CmdEditOK, Qt::LeftButton);
    EXPECT_FALSE(d.Text[0]->isVisible());
    EXPECT_TRUE(d.CmdOK->isEnabled());
    // The call and section were typed in lower case and come back in capitals.
    EXPECT_EQ(d.LabelExchange->text(), "# A K8ZZ 72 OH");
    EXPECT_EQ(saves, 1);
}

TEST(UserInfoWindowTest, RenameModeAndOK) {
    auto state = MakeProgramState();
    ProgramState& s = *state;
    // The names differ because the current profile is kept by name, not by index: "Profile 3" has
    // to lead to entry 3 alone.
    for (int p = 1; p <= 4; ++p) s.settings.UserProfile[p].ProfileName = "Profile " + std::to_string(p);
    s.settings.UserProfile[3].Callsign = "K3ZZ";
    s.settings.CurrentUserProfileName = "Profile 3";
    ScriptedPrompt prompt;
    int saves = 0;
    UserInfo model(s, prompt, [&saves] { ++saves; });
    UserInfoWindow w(model);
    // Shown without exec(), so the test keeps control and can read result() after the click on OK.
    w.show();
    EXPECT_EQ(w.ComboUserProfile->currentText(), "Profile 3");
    EXPECT_EQ(w.Textinfo[0]->text(), "K3ZZ");
    EXPECT_FALSE(w.mnuPostUserPaste->isEnabled());
    w.mnuPostUserRename->trigger();
    EXPECT_TRUE(w.TextRename->isVisible());
    EXPECT_FALSE(w.ComboUserProfile->isVisible());
    EXPECT_EQ(w.LabelUserProfile->text(), "New Name:");
    // OK is off during a rename, and a click on a disabled button does nothing, so the rename is
    // confirmed first.
    EXPECT_FALSE(w.CmdOK->isEnabled());
    SavePng(w, "userinfo-rename.png");
    w.TextRename->setText("Contest");
    QTest::mouseClick(w.CmdRenameOK, Qt::LeftButton);
    EXPECT_EQ(w.ComboUserProfile->currentText(), "Contest");
    w.Textinfo[4]->setText("1 Main St");
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(s.settings.UserProfile[3].Address.Trimmed(), "1 Main St");
    // The rename has to reach this name too, or it would still point to "Profile 3", which no
    // entry bears now.
    EXPECT_EQ(s.settings.CurrentUserProfileName, "Contest");
    // Only the total is checked, over both the rename and the final OK.
    EXPECT_EQ(saves, 2);
}

}  // namespace
}  // namespace zob::test
