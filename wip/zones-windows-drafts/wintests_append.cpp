
// ---- Zones-and-countries, US/VE and county windows ----

TEST(ZnCtyWindow, TabAndRadioClicksRepaintAndASecondLogKeepsThem) {
    MultProgram p;
    ProgramState& s = *p.state;
    // The two radios sit on different band indexes, so one worked mark can read as worked for
    // radio 1 and still needed for radio 2.
    s.radio.Radio1Band = 3;
    s.radio.Radio2Band = 4;
    p.Load(CQWW, false, [](ProgramState& s) {
        // Both marks use band index 3, radio 1's band. Index 4 is left unset, so Austria should
        // turn red once radio 2 is selected.
        s.score.ZonesWorked(15, 3) = 1;
        s.score.CountriesWorked(7, 3) = 1;  // Austria on 20 m CW
    });
    ASSERT_TRUE(p.viewZnCty.isVisible());
    EXPECT_TRUE(p.logForm.Model().mnuViewZnCty.checked);
    EXPECT_EQ(p.znCtyModel.List().Texts().size(), 41u);
    p.SavePng(p.viewZnCty, "zones-zn-r1.png");
    QTest::mouseClick(p.viewZnCty.OptionR2(), Qt::LeftButton);
    EXPECT_FALSE(p.znCtyModel.OptionR1());
    p.SavePng(p.viewZnCty, "zones-zn-r2.png");
    QTabBar* tabs = p.viewZnCty.TabStripZnCty();
    // The tab bar finds the tab from the click position, so the click must land inside that tab's
    // rectangle. Index 3 is the fourth tab, counting from zero.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    EXPECT_EQ(p.znCtyModel.SelectedTab(), 3);
    EXPECT_EQ(tabs->currentIndex(), 3);
    // Starting at false makes the check fail when no text contains "OE", as well as when the
    // colour is wrong.
    bool austria = false;
    for (const TextRun* t : p.znCtyModel.List().Texts())
        if (t->text.find("OE") != std::string::npos) austria = t->color == colors::Red;
    EXPECT_TRUE(austria);  // needed on radio 2's 40 m CW
    p.SavePng(p.viewZnCty, "zones-eu-r2.png");
    QTest::mouseClick(p.viewZnCty.OptionR1(), Qt::LeftButton);
    p.SavePng(p.viewZnCty, "zones-eu-r1.png");
    // Radio 1 was just selected for the picture. Going back to radio 2 lets the checks after the
    // next load tell a kept choice from one reset to radio 1.
    QTest::mouseClick(p.viewZnCty.OptionR2(), Qt::LeftButton);
    // Another CQ WW log in the same run: the window was not unloaded.
    p.Load(CQWW);
    EXPECT_EQ(p.znCtyModel.SelectedTab(), 3);
    EXPECT_FALSE(p.znCtyModel.OptionR1());
    EXPECT_TRUE(p.viewZnCty.OptionR2()->isChecked());
}

TEST(ZnCtyWindow, CloseBoxesHideAndUntick) {
    MultProgram p;
    p.Load(CQWW);
    ASSERT_TRUE(p.viewZnCty.isVisible());
    p.viewZnCty.close();
    EXPECT_FALSE(p.viewZnCty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewZnCty.checked);
    p.Load(ARRLDX, false);
    ASSERT_TRUE(p.usve.isVisible());
    EXPECT_TRUE(p.logForm.Model().mnuViewARRLUSVEMults.checked);
    p.usve.close();
    EXPECT_FALSE(p.usve.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewARRLUSVEMults.checked);
}

TEST(USVEWindow, TheGridAfterAQSO) {
    MultProgram p;
    // Multiplier 9 is marked under both index 3 and index 1, the others under index 3 only.
    p.Load(ARRLDX, false, [](ProgramState& s) {
        for (int m : {1, 9, 30, 40, 63}) s.ref.ARRLMults(m, 3) = "Y";
        s.ref.ARRLMults(9, 1) = "Y";
    });
    p.usve.Show();
    EXPECT_EQ(p.usveModel.List().Texts().size(), 64u);
    p.SavePng(p.usve, "usve-grid.png");
}

TEST(CountyWindow, AClickPutsItAwayAndTheMainWindowTakesTheFocus) {
    MultProgram p;
    p.logForm.Model().Load(*p.state);
    p.logForm.Render();
    // The main window has to be on screen before it can become active at the end of the click
    // step.
    p.logForm.show();
    p.Load(ZOB, true);
    p.logForm.Model().mnuViewMVCounties.checked = true;
    p.mvcty.Show();
    ASSERT_TRUE(p.mvcty.isVisible());
    p.mvcty.activateWindow();
    p.SavePng(p.mvcty, "county-window.png");
    QTest::mouseClick(p.mvcty.Canvas(), Qt::LeftButton);
    EXPECT_FALSE(p.mvcty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewMVCounties.checked);
    // Window activation arrives asynchronously, so this waits for it, and gives false if it times
    // out.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p.logForm));
    // A double-click does the same; so does the close box.
    p.mvcty.Show();
    QTest::mouseDClick(p.mvcty.Canvas(), Qt::LeftButton);
    EXPECT_FALSE(p.mvcty.isVisible());
    p.mvcty.Show();
    // The click already cleared the tick. Setting it again keeps the last check from passing on
    // that old value.
    p.logForm.Model().mnuViewMVCounties.checked = true;
    p.mvcty.close();
    EXPECT_FALSE(p.mvcty.isVisible());
    EXPECT_FALSE(p.logForm.Model().mnuViewMVCounties.checked);
}
