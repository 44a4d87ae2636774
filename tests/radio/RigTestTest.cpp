// The communications test window's logic: the byte formats, the buttons, and the echo of both
// radios' traffic through the link.
#include <gtest/gtest.h>

#include "radio/CatFamily.h"
#include "radio/RigTest.h"
#include "support/RadioFixture.h"

namespace zob::test {
namespace {

// Checks the text made from raw radio bytes, then drives the window's model against two fake
// serial ports. What a button sends goes through the link, whose onSent and onReceived hooks hand
// the bytes to Echo; Echo adds formatted text only while the display is on and the window visible.
// The display switch and the format are kept in the program state and Load resets them, so a test
// sets them after loading.
TEST(FormatRigBytes, EachFormat) {
    // Formats 1, 2 and 3 are hex, three-digit decimal and characters, with a dot for bytes that do
    // not print. A semicolon ends the line, as FD does in the hex cases, and the line break
    // replaces the trailing space. One literal is split before its letter a because \x7Fa would be
    // read as a single escape.
    struct Case {
        std::string bytes;
        Int16 format;
        std::string shown;
    } cases[] = {
        {"\xFE\xFE\x5C\xE0\x03\xFD", 1, "FE FE 5C E0 03 FD\r\n"},
        {"IF;", 2, "073 070 059\r\n"},
        {"IF;", 3, "I F ;\r\n"},
        {"\x0A\x7F" "a", 3, ". . a "},
        {"\x0A;\xFD", 1, "0A 3B\r\nFD\r\n"},
        {"\xFF", 2, "255 "},
    };
    for (Case& c : cases) EXPECT_EQ(FormatRigBytes(c.bytes, c.format), c.shown) << c.shown;
    std::string empty;
    EXPECT_EQ(FormatRigBytes(empty, 1), "00 ");
    EXPECT_EQ(empty, std::string(1, '\0'));  // the caller's text too
}

struct RigTestFixture : RadioFixture {
    explicit RigTestFixture(const BuildProfile& p = BuildProfile::Current()) : RadioFixture(p) {
        BuildCIVFraming(*st);
        Radio(1, "Kenwood Generic", "Com03");
        Radio(2, "Elecraft K3", "Com04");
        Link().MenuStart(1);
        Link().MenuStart(2);
        // Hooked up after both starts, so what MenuStart sends while it runs is not echoed. Both
        // radios feed one text, and the radio number is dropped.
        Link().onSent = [this](int, const std::string& c) { model.Echo(c); };
        Link().onReceived = [this](int, const std::string& b) { model.Echo(b); };
        model.Load();
        model.visible = true;
    }
    RigTestModel model{*st, profile, Link()};
};

TEST(RigTestWindow, FreqOnAKenwoodInDecimalShowsTheCommandThenTheReply) {
    RigTestFixture f;
    f.model.SetDisplayOn(true);
    f.model.ChooseDisplay(1);
    EXPECT_EQ(f.st->radio.RigTestDisplayFormat, 2);
    f.model.ButtonFReq();
    ASSERT_FALSE(f.Port(1).writes.empty());
    EXPECT_EQ(f.Port(1).writes.back(), "IF;");
    EXPECT_EQ(f.model.Text1(), "073 070 059\r\n");
    f.Port(1).Receive("IF00014025000;");
    EXPECT_EQ(f.model.Text1(), "073 070 059\r\n073 070 048 048 048 049 052 048 050 053 048 048 048 059\r\n");
    // An empty command shows as one byte 0.
    f.model.ChooseDisplay(0);
    f.Link().SendRigCommand(1, "", kRigSetFreq);
    EXPECT_TRUE(f.model.Text1().ends_with("\r\n00 "));
}

TEST(RigTestWindow, TheButtonsSendToTheChosenRadioAndICAlwaysToRadio2) {
    RigTestFixture f;
    f.model.OptionR1 = false;
    f.st->radio.Radio2KenwoodReply = true;
    f.model.ButtonFReq();  // an Elecraft's wait flag is cleared as its poll clears it
    EXPECT_FALSE(f.st->radio.Radio2KenwoodReply);
    f.model.ButtonMode();
    f.model.ButtonTX();
    f.model.ButtonRX();
    // The Freq and Mode buttons send an Elecraft the same query, so IF; appears twice.
    EXPECT_EQ(f.Port(2).writes, (std::vector<std::string>{"IF;", "IF;", "TX;", "RX;"}));
    f.model.OptionR1 = true;
    f.model.ButtonIcom();
    ASSERT_FALSE(f.Port(2).writes.empty());
    // The bytes go out even though radio 2 is set up as a K3 here.
    EXPECT_EQ(f.Port(2).writes.back(), "\xFE\xFE\x64\xE0\x15\x15\xFD");
    EXPECT_TRUE(f.Port(1).writes.empty());
    EXPECT_TRUE(f.model.Text1().empty());  // the display was off

    RigTestFixture older(BuildProfile::Older());
    EXPECT_FALSE(older.model.HasIcomButton());
    older.model.ButtonIcom();
    EXPECT_TRUE(older.Port(2).writes.empty());
}

TEST(RigTestWindow, EachLoadResetsAndClosingOrHidingStopsTheEcho) {
    RigTestFixture f;
    f.model.SetDisplayOn(true);
    f.model.ChooseDisplay(2);
    f.model.OptionR1 = false;
    f.model.ButtonTX();
    EXPECT_EQ(f.model.Text1(), "T X ;\r\n");
    f.model.Load();
    EXPECT_FALSE(f.model.CheckDisplayOn);
    EXPECT_FALSE(f.st->radio.RigTestDisplayOn);
    EXPECT_EQ(f.st->radio.RigTestDisplayFormat, 1);
    EXPECT_TRUE(f.model.OptionR1);
    EXPECT_TRUE(f.model.Text1().empty());

    f.model.SetDisplayOn(true);
    f.model.visible = false;  // minimised: nothing is added
    f.model.ButtonRX();
    EXPECT_TRUE(f.model.Text1().empty());
    // Made visible again before Close, so the text below stays empty because the display was
    // turned off, not because the window is hidden.
    f.model.visible = true;
    f.model.Close();
    EXPECT_FALSE(f.st->radio.RigTestDisplayOn);
    f.Port(1).Receive("IF;");
    EXPECT_TRUE(f.model.Text1().empty());
}

TEST(RigTestWindow, TheBoxKeepsItsLastLines) {
    RigTestFixture f;
    for (int i = 0; i < kRigTestMaxLines + 2; ++i) f.model.AppendRigTestText(std::to_string(i) + "\r\n");
    EXPECT_TRUE(f.model.Text1().starts_with("2\r\n"));
    EXPECT_TRUE(f.model.Text1().ends_with(std::to_string(kRigTestMaxLines + 1) + "\r\n"));
    f.model.ButtonClear();
    EXPECT_TRUE(f.model.Text1().empty());
}

}  // namespace
}  // namespace zob::test
