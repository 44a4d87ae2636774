// The radio details dialog and the communications test window as windows: their controls, what a
// click changes, and the traffic shown.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "mainwindow/qt/RadioLabels.h"
#include "radio/qt/RigForm.h"
#include "radio/qt/RigTest.h"
#include "support/RadioFixture.h"
#include "windows/ProgramWindows.h"

namespace zob::test {
namespace {

// Opens the same radio entry twice over one program state. The first form is changed and
// cancelled, the second changed and confirmed, so the checks in the inner block read what Cancel
// left and the last ones what OK wrote.
TEST(RigFormWindow, ShowsTheTypeAndStoresOnOKOnly) {
    auto st = MakeProgramState();
    FakePlatform fake;
    // A reference into the settings, not a copy, so the later checks on rs see whatever the form
    // has stored.
    RadioSettings& rs = st->settings.RadioUserSettings[7];
    // The baud rate 600 and the lower-case address are chosen because OK stores them differently,
    // as 4800 and "5C". A store that happened too early would therefore show.
    rs = {"Icom Generic-A", "5c", 600, 8, "N", 1, false, false};
    st->settings.UseDTRtoKey[2] = DTRKeysF9;
    {
        // The 2 is the radio, which picks UseDTRtoKey[2], and the 7 is the entry in
        // RadioUserSettings. Both must match the values seeded above.
        RigForm form(*st, fake.prompt, 2, 7);
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
        EXPECT_EQ(form.windowTitle(), "Radio Details");
        EXPECT_EQ(form.Frame1->title(), " Radio:  Icom Generic-A ");
        EXPECT_EQ(form.ComboBaudRate->currentText(), "4800");
        EXPECT_TRUE(form.TextAddress->isEnabled());
        EXPECT_TRUE(form.CheckDTRKeys->isChecked());
        EXPECT_TRUE(form.OptionDTRKeys[2]->isChecked());
        // DTR can key the transmitter or be held high, not both: while one box is checked the
        // other is greyed.
        EXPECT_FALSE(form.CheckDTRHigh->isEnabled());
        SavePng(form, "rigform-icom.png");
        // Cancel takes nothing.
        QTest::mouseClick(form.CheckDTRKeys, Qt::LeftButton);
        EXPECT_TRUE(form.CheckDTRHigh->isEnabled());
        EXPECT_FALSE(form.OptionDTRKeys[0]->isEnabled());
        QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
        // The form showed 4800 for the stored 600, yet the setting is still 600, so the
        // replacement lived in the form alone.
        EXPECT_EQ(rs.BaudRate, 600);
        EXPECT_EQ(st->settings.UseDTRtoKey[2], DTRKeysF9);
    }
    RigForm form(*st, fake.prompt, 2, 7);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    // The keying box must be cleared first. It is checked again in this new form, and CheckDTRHigh
    // is greyed and ignores clicks until it is off.
    QTest::mouseClick(form.CheckDTRKeys, Qt::LeftButton);
    QTest::mouseClick(form.CheckDTRHigh, Qt::LeftButton);
    EXPECT_FALSE(form.CheckDTRKeys->isEnabled());
    form.ComboParity->setCurrentIndex(1);
    QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(rs.BaudRate, 4800);
    EXPECT_EQ(rs.Address, "5C");
    EXPECT_EQ(rs.Parity.Trimmed(), "E");
    EXPECT_TRUE(rs.DTRHigh);
    EXPECT_EQ(st->settings.UseDTRtoKey[2], DTRKeysNone);
}

TEST(RigFormWindow, ABadAddressKeepsTheDialogOpenWithTheFocusInTheBox) {
    auto st = MakeProgramState();
    FakePlatform fake;
    st->settings.RadioUserSettings[3] = {"Icom 756 Pro-A", "5C", 9600, 8, "N", 1, false, false};
    RigForm form(*st, fake.prompt, 1, 3);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    form.TextAddress->clear();
    // "XY" holds no hexadecimal digit. The box is cleared first because keyClicks adds to the text
    // already there.
    QTest::keyClicks(form.TextAddress, "XY");
    // The answer is queued before the click, because the message box is raised and answered while
    // the click is still being handled.
    fake.prompt.Answer(MsgResult::OK);
    QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
    ASSERT_EQ(fake.prompt.shown.size(), 1u);
    EXPECT_EQ(fake.prompt.shown[0].title, "Radio Details");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.TextAddress->hasFocus());
    EXPECT_EQ(st->settings.RadioUserSettings[3].Address, "5C");

    // A Kenwood has no address to give.
    RigForm kenwood(*st, fake.prompt, 1, 9);
    EXPECT_FALSE(kenwood.TextAddress->isEnabled());
    kenwood.show();
    (void)QTest::qWaitForWindowExposed(&kenwood);
    SavePng(kenwood, "rigform-kenwood.png");
}

TEST(RigTestWindow, ShowsBothRadiosTrafficWhileTheDisplayIsOn) {
    RadioFixture f;
    BuildCIVFraming(*f.st);
    f.Radio(1, "Kenwood Generic", "Com03");
    f.Radio(2, "Icom Generic-A", "Com04");
    // Both links run before the window opens, so each radio can be asked in turn by changing only
    // the option button.
    f.Link().MenuStart(1);
    f.Link().MenuStart(2);
    RigTest window(*f.st, f.profile, f.Link());
    window.ShowFromMenu();
    (void)QTest::qWaitForWindowExposed(&window);
    EXPECT_EQ(window.windowTitle(), "Communications Test");
    EXPECT_FALSE(window.CheckDisplayOn->isChecked());
    EXPECT_TRUE(window.OptionR1->isChecked());
    EXPECT_TRUE(window.OptionDisplay[0]->isChecked());
    QTest::mouseClick(window.CheckDisplayOn, Qt::LeftButton);
    EXPECT_TRUE(f.st->radio.RigTestDisplayOn);
    QTest::mouseClick(window.ButtonFReq, Qt::LeftButton);
    // The window lists bytes in hexadecimal: the request "IF;" appears as 49 46 3B, and this reply
    // begins 49 46 30 30 30 31 on the next line.
    f.Port(1).Receive("IF00014025000     +000000 0003000001 ;");
    QTest::mouseClick(window.OptionR2, Qt::LeftButton);
    QTest::mouseClick(window.ButtonFReq, Qt::LeftButton);
    // The length 11 is needed because the frame holds zero bytes; without it the string would end
    // after the fifth byte, 03. The digits run lowest pair first: 00 50 02 14 00 reads backwards
    // as 0014025000, the same 14.025 MHz as the Kenwood's reply.
    f.Port(2).Receive(std::string("\xFE\xFE\xE0\x5C\x03\x00\x50\x02\x14\x00\xFD", 11));
    QTest::mouseClick(window.ButtonIcom, Qt::LeftButton);
    const QString text = window.Text1->toPlainText();
    EXPECT_TRUE(text.startsWith("49 46 3B\n49 46 30 30 30 31 34 30 32 35")) << text.toStdString();
    // The order matters here: the request to radio 2, its reply, then the frame sent by
    // ButtonIcom, each on a line of its own.
    EXPECT_TRUE(text.contains("FE FE 5C E0 03 FD\nFE FE E0 5C 03 00 50 02 14 00 FD\nFE FE 64 E0 15 15 FD\n"))
        << text.toStdString();
    SavePng(window, "rigtest-traffic.png");
    // The close box switches the display off; the next opening starts afresh.
    window.close();
    EXPECT_FALSE(f.st->radio.RigTestDisplayOn);
    window.ShowFromMenu();
    EXPECT_TRUE(window.Text1->toPlainText().isEmpty());
}

TEST(RadioSelectionWindow, SelectingRadio2OnPhoneShowsItInRedWithTheVoiceKeyerRow) {
    ProgramWindows<> w;
    w.logForm.resize(640, 240);
    w.logForm.show();
    (void)QTest::qWaitForWindowExposed(&w.logForm);
    ProgramState& st = *w.state;
    FillBandNames(st);
    st.settings.DVKSendCallEnabled = true;
    st.settings.DVKCallExchMode = 1;
    st.radio.CurBand = 11;  // 20 m phone
    RadioLabels labels(w.logForm, st);
    labels.ShowSelectedRadio(2);
    // The model is held by reference, so the checks after the second ShowSelectedRadio read the
    // new values.
    const LogFormModel& m = w.logForm.Model();
    EXPECT_EQ(m.ActiveTXRadioLabel.caption, "TX R2");
    EXPECT_EQ(m.ActiveLogLabel.caption, "Log R2");
    EXPECT_EQ(m.QSONrLabel.foreColor, 0xFF0000);
    EXPECT_EQ(m.lblCWPC.caption, "DVK:");
    EXPECT_EQ(m.lblCWPC.top, 1750);
    EXPECT_EQ(m.lblCWPC.width, 500);
    EXPECT_FALSE(m.ScrollCWPC.visible);
    EXPECT_FALSE(m.ScrollCWPC.enabled);
    EXPECT_FALSE(m.lblSpeedCW.enabled);
    EXPECT_FALSE(m.lblCWWK.visible);
    EXPECT_TRUE(m.CheckCall.visible);
    EXPECT_TRUE(m.CheckCall.checked);
    EXPECT_EQ(m.DVKSpeedLabel.caption, "Normal");
    SavePng(w.logForm, "mainwindow-radio2-phone.png");
    // Back to radio 1 on CW: the speed bar and the keyer's labels in their places.
    st.radio.CurBand = 3;
    // The same labels object goes back to CW, so whatever the phone layout hid, moved or disabled
    // must be restored explicitly by this call.
    labels.ShowSelectedRadio(1);
    EXPECT_EQ(m.ActiveTXRadioLabel.caption, "TX R1");
    EXPECT_EQ(m.lblCWPC.caption, "CW-PC:");
    EXPECT_TRUE(m.ScrollCWPC.visible && m.ScrollCWPC.enabled);
    EXPECT_EQ(m.ScrollCWPC.left, 3200);
    EXPECT_TRUE(m.lblCWWK.visible);
    EXPECT_FALSE(m.CheckCall.visible);
}

}  // namespace
}  // namespace zob::test
