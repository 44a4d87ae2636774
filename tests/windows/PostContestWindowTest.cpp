// The post-contest dialog's window over its model: a CQ WW log and another station's Cabrillo log,
// with PNGs of both for a reviewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/TwipScale.h"
#include "postcontest/PostFixture.h"
#include "postcontest/qt/PostContestDialog.h"
#include "postcontest/qt/UserInfoWindow.h"

namespace zob::test {
namespace {

struct DialogRig {
    DialogRig() {
        LoadReferenceTables(s);
        s.settings.ExchangeCQWWMult = "5";
    }
    void Save(PostContestDialog& d, const char* name) {
        d.show();
        QApplication::processEvents();
        d.grab().save(QString::fromStdString((TestOutputDir() / name).string()));
    }
    // The log `name` written with `bytes`, a model that has loaded it and the dialog over the model;
    // false when the model does not take the log.
    bool Open(const char* name, const std::string& bytes) {
        s.log.LogFilePath = dir.File(name);
        WriteFileBytes(s.log.LogFilePath, bytes);
        model = std::make_unique<PostContest>(s, p, prompt, writers, PostContestSeams{});
        if (!model->Form_Load()) return false;
        dialog = std::make_unique<PostContestDialog>(*model);
        return true;
    }
    std::unique_ptr<ProgramState> state = MakeProgramState();
    ProgramState& s = *state;
    PostContestState p;
    ScriptedPrompt prompt;
    RecordingWriters writers;
    TempDir dir;
    std::unique_ptr<PostContest> model;
    std::unique_ptr<PostContestDialog> dialog;
};

TEST(PostContestWindowTest, CQWWLogShowsItsContestAndRunsOK) {
    DialogRig r;
    RawQso q;
    q.call = "K1AA";
    q.mult = "K";
    q.hisNr = 5;
    ASSERT_TRUE(r.Open("cqww.zob", LogFileBytes(HeaderBytes(1, "WW CW", '2'), {q}, 60)));
    PostContestDialog& d = *r.dialog;
    EXPECT_EQ(d.Label3->text(), " Contest: CQWW DX CW");
    EXPECT_EQ(d.LabelExchange->text(), "599 5");
    EXPECT_EQ(d.ComboOverlay->count(), 3);
    EXPECT_TRUE(d.ComboOverlay->isEnabled());
    EXPECT_FALSE(d.CheckJA->isEnabled());
    d.CheckExport->setChecked(true);
    EXPECT_TRUE(d.CheckJA->isEnabled());
    d.ComboClass->setCurrentIndex(1);
    r.Save(d, "postcontest-cqww.png");
    // A click on the caption ticks the box.
    QTest::mouseClick(d.Label5, Qt::LeftButton);
    EXPECT_TRUE(d.CheckNormalFiles->isChecked());
    QTest::mouseClick(d.CmdOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(r.p.CategoryClass.Trimmed(), "SINGLE-OP-ASSISTED");
    EXPECT_EQ(r.writers.order, (std::vector<std::string>{"Summary", "RateSheet", "Listing", "Dupes", "Adif"}));
    EXPECT_EQ(r.s.score.Score, 2);  // one QSO of 1 point, a country and a zone
}

// A mouse event of `type` at the middle of the widget, as the window system delivers it.
void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(PostContestWindowTest, TheNormalFilesCaptionTogglesItsBoxOncePerLeftClick) {
    DialogRig r;
    ASSERT_TRUE(r.Open("cqww.zob", LogFileBytes(HeaderBytes(1, "WW CW", '2'), {}, 60)));
    PostContestDialog& d = *r.dialog;
    d.show();
    QWidget* caption = d.Label5;
    ASSERT_FALSE(d.CheckNormalFiles->isChecked());
    // The right button: nothing.
    Mouse(caption, QEvent::MouseButtonPress, Qt::RightButton);
    Mouse(caption, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_FALSE(d.CheckNormalFiles->isChecked());
    // A double-click is one click: the box is ticked, not ticked and unticked again.
    Mouse(caption, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(caption, QEvent::MouseButtonRelease, Qt::LeftButton);
    Mouse(caption, QEvent::MouseButtonDblClick, Qt::LeftButton);
    Mouse(caption, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(d.CheckNormalFiles->isChecked());
    // Two clicks leave the box as it was.
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_FALSE(d.CheckNormalFiles->isChecked());
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(d.CheckNormalFiles->isChecked());
    EXPECT_EQ(r.model->CheckNormalFiles.value, 1);
}

// While the sent-exchange editor is open the dialog's Cancel is disabled, and Esc and the close box,
// which stand for it, do nothing; once the editor is left they close the dialog.
TEST(PostContestWindowTest, GenericShowRSTAndTheEditorHoldsTheDialogOpen) {
    DialogRig r;
    r.s.settings.ExchangeGeneric = "5NN MA";
    ASSERT_TRUE(r.Open("generic.zob", LogFileBytes(HeaderBytes(1, "GEN  ", ' '), {}, 60)));
    PostContestDialog& d = *r.dialog;
    d.show();
    const TwipScale sc = TwipScale::For(&d);
    EXPECT_TRUE(d.CheckRST->isVisible());
    EXPECT_EQ(d.CheckRST->geometry(), QRect(sc.Px(900), sc.Px(950), sc.Px(1200), sc.Px(255)));
    r.Save(d, "postcontest-generic.png");

    QTest::mouseClick(d.CmdEdit, Qt::LeftButton);
    ASSERT_TRUE(d.CmdEditCancel->isVisible());
    EXPECT_FALSE(d.CmdCancel->isEnabled());
    QTest::keyClick(d.Text[0], Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(r.model->Editing);
    r.Save(d, "postcontest-generic-editing.png");

    QTest::mouseClick(d.CmdEditCancel, Qt::LeftButton);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(r.writers.order.empty());
}

// The Cabrillo file of a profile without a call: OK shows the user information with the call of
// Preferences in the Callsign box, marked as proposed; Cancel there leaves the profile without it, so
// the dialog refuses with its message, writes nothing and stays open; the next OK takes the proposal.
TEST(PostContestWindowTest, AnEmptyOwnCallIsProposedFromPreferencesAndRefused) {
    DialogRig r;
    r.s.settings.YourCall = "N1ZZ";
    r.s.settings.UserProfile[1].ProfileName = "Home";
    r.s.settings.CurrentUserProfileName = "Home";
    r.s.log.LogFilePath = r.dir.File("cqww.zob");
    WriteFileBytes(r.s.log.LogFilePath, LogFileBytes(HeaderBytes(1, "WW CW", '2'), {}, 60));
    bool acceptProposal = false;
    std::vector<std::string> shownCalls;
    PostContestSeams seams;
    seams.showUserInfo = [&] {
        UserInfo info(r.s, r.prompt, nullptr);
        UserInfoWindow window(info);
        QTimer::singleShot(0, [&] {
            shownCalls.push_back(window.Textinfo[0]->text().toStdString());
            EXPECT_TRUE(window.LabelCallsignProposed->isVisible());
            // The note stands beside the box, whole, inside the window.
            QLabel* note = window.LabelCallsignProposed;
            EXPECT_EQ(note->text(), "from Preferences");
            EXPECT_GT(note->x(), window.Textinfo[0]->geometry().right());
            EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
            EXPECT_LE(note->geometry().right(), window.width());
            if (!acceptProposal)
                window.grab().save(
                    QString::fromStdString((TestOutputDir() / "userinfo-proposed-call.png").string()));
            QTest::mouseClick(acceptProposal ? window.CmdOK : window.CmdCancel, Qt::LeftButton);
        });
        window.exec();
    };
    r.model = std::make_unique<PostContest>(r.s, r.p, r.prompt, r.writers, seams);
    ASSERT_TRUE(r.model->Form_Load());
    r.dialog = std::make_unique<PostContestDialog>(*r.model);
    PostContestDialog& d = *r.dialog;
    d.show();
    d.CheckElectronicFiles->setChecked(true);
    r.prompt.Answer(MsgResult::OK);
    QTest::mouseClick(d.CmdOK, Qt::LeftButton);
    EXPECT_EQ(shownCalls, std::vector<std::string>{"N1ZZ"});
    ASSERT_EQ(r.prompt.shown.size(), 1u);
    EXPECT_EQ(r.prompt.shown[0].title, "Callsign Error");
    EXPECT_NE(r.prompt.shown[0].text.find("Callsign Used"), std::string::npos);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(r.writers.order.empty());
    EXPECT_EQ(r.s.settings.UserProfile[1].Callsign.Trimmed(), "");
    r.Save(d, "postcontest-callsign-refused.png");

    acceptProposal = true;
    QTest::mouseClick(d.CmdOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(r.s.settings.UserProfile[1].Callsign.Trimmed(), "N1ZZ");
    EXPECT_EQ(r.writers.order, std::vector<std::string>{"Cabrillo"});
}

// A profile whose call is not the one Preferences now holds: the box proposes Preferences' call and names
// the profile's beside it, whole and inside the window; F2 takes the profile's and F2 again Preferences'
// back; a call typed in lower case is stored upper case by OK.
TEST(PostContestWindowTest, TheUserInformationProposesPreferencesCallAndNamesTheProfiles) {
    std::unique_ptr<ProgramState> s = MakeProgramState();
    s->settings.YourCall = "DL7NEW";
    s->settings.UserProfile[1].ProfileName = "Home";
    s->settings.UserProfile[1].Callsign = "K1AA";
    s->settings.CurrentUserProfileName = "Home";
    ScriptedPrompt prompt;
    UserInfo info(*s, prompt, nullptr);
    UserInfoWindow window(info);
    window.show();
    window.activateWindow();  // F2 is the window's key
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLabel* note = window.LabelCallsignProposed;
    QLineEdit* call = window.Textinfo[0];
    EXPECT_EQ(call->text().toStdString(), "DL7NEW");
    EXPECT_TRUE(note->isVisible());
    const struct {
        const char* note;
        const char* png;
    } steps[] = {{"Profile: K1AA (F2)", "userinfo-profile-call.png"},
                 {"Preferences: DL7NEW (F2)", "userinfo-preferences-call.png"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.note);
        EXPECT_EQ(note->text().toStdString(), step.note);
        EXPECT_GT(note->x(), call->geometry().right());
        EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
        EXPECT_LE(note->geometry().right(), window.width());
        window.grab().save(QString::fromStdString((TestOutputDir() / step.png).string()));
        QTest::keyClick(window.Textinfo[3], Qt::Key_F2);  // from any box
    }
    EXPECT_EQ(call->text().toStdString(), "DL7NEW");
    QTest::keyClick(call, Qt::Key_F2);
    EXPECT_EQ(call->text().toStdString(), "K1AA");
    call->selectAll();
    QTest::keyClicks(call, "dl7new");
    EXPECT_EQ(note->text().toStdString(), "Profile: K1AA (F2)");
    QTest::mouseClick(window.CmdOK, Qt::LeftButton);
    EXPECT_EQ(s->settings.UserProfile[1].Callsign.Trimmed(), "DL7NEW");
}

TEST(PostContestWindowTest, CabrilloInputShowsRateSheetOnly) {
    DialogRig r;
    ASSERT_TRUE(r.Open("rival.LOG", "START-OF-LOG: 3.0\r\nCONTEST: CQ-WW-CW\r\nEND-OF-LOG:\r\n"));
    PostContestDialog& d = *r.dialog;
    r.Save(d, "postcontest-ratesheet.png");
    EXPECT_EQ(d.Label5->text(), " Rate Sheet Only");
    EXPECT_TRUE(d.Label5->isVisible());
    EXPECT_FALSE(d.FrameFiles->isVisible());
    QTest::mouseClick(d.CmdCancel, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(r.writers.order.empty());
}

}  // namespace
}  // namespace zob::test
