// The keyer chip's bytes: commands, message text with speed marks, the upload's values and the
// classification of what the chip sends back.
#include <gtest/gtest.h>

#include <string>

#include "sending/WinkeyProtocol.h"
#include "state/Settings.h"
#include "support/WinkeyTestSettings.h"

namespace zob {
namespace {

using test::Bytes;

TEST(WinkeyProtocolTest, CommandForms) {
    struct Case {
        int c, p1, p2;
        std::string bytes;
    };
    // A parameter of 1000 means none and is left out, not held at the end of the range: {2, 0,
    // 1000} gives two bytes, while 400 in the same place becomes FF.
    const Case cases[] = {
        {5, 20, 15, Bytes({0x05, 0x14, 0x0F, 0x00})},  // the pot set-up closes with 00
        {10, 1000, 1000, Bytes({0x0A})},
        {2, 0, 1000, Bytes({0x02, 0x00})},
        {0, 4, 'C', Bytes({0x00, 0x04, 0x43})},
        {4, 2, 4, Bytes({0x04, 0x02, 0x04})},
        // Hand-edited values beyond a byte are held within the command's range.
        {3, 300, 1000, Bytes({0x03, 65})},
        {0x17, 10, 1000, Bytes({0x17, 33})},
        {2, -5, 1000, Bytes({0x02, 0x00})},
        {2, 400, 1000, Bytes({0x02, 0xFF})},
    };
    for (const Case& c : cases) EXPECT_EQ(WinkeyCommandBytes(c.c, c.p1, c.p2), c.bytes) << c.c << " " << c.p1;
}

TEST(WinkeyProtocolTest, SpeedMarksBecomeBufferedSpeedChangesWithinThePotRange) {
    // Marks add up from the starting speed in steps of 5: 28 goes to 33 at "+" and back to 28 at
    // "-". A single 1E closes text that held a mark; "5NN TU" below gets none.
    EXPECT_EQ(WinkeyTextBytes("CQ+TEST-", 28, 20, 35),
              "CQ" + Bytes({0x1C, 33}) + "TEST" + Bytes({0x1C, 28, 0x1E}));
    // A step stops at the end of the pot range: 31 + 5 gives 35, not 36, and 24 - 5 gives 20, not
    // 19.
    EXPECT_EQ(WinkeyTextBytes("+", 31, 20, 35), Bytes({0x1C, 35, 0x1E}));
    EXPECT_EQ(WinkeyTextBytes("-", 24, 20, 35), Bytes({0x1C, 20, 0x1E}));
    EXPECT_EQ(WinkeyTextBytes("5NN TU", 28, 20, 35), "5NN TU");
    EXPECT_EQ(WinkeyEchoLength("CQ+TEST-"), 6);
}

TEST(WinkeyProtocolTest, OnlyKeyableCharactersPassAsText) {
    // 1C is the speed change's own command byte, so left in the text it would take the next
    // character as a speed.
    EXPECT_EQ(WinkeyKeyableText(Bytes({'Q', 0x00, 0x01, '1', 0x1C, 0x7F, 0x80, 0xC0, 'A'})), Bytes({'Q', '1', 0x7F, 'A'}));
}

TEST(WinkeyProtocolTest, UploadValues) {
    // The codes fit 4000 / Hz with the fraction dropped: 600 gives 6.67, so 6. A second argument
    // of 2 adds 0x80, which turns the 5 for 800 Hz into 0x85.
    EXPECT_EQ(WinkeySidetoneCode(600, 1), 6);
    EXPECT_EQ(WinkeySidetoneCode(800, 2), 0x85);
    EXPECT_EQ(WinkeySidetoneCode(400, 0), 10);
    // On the scale that puts 3.0 at 50, 4.5 would be 75 and 1.8 would be 30; they are held at 66
    // and 33.
    EXPECT_EQ(WinkeyRatioByte("4.5"), 66);
    EXPECT_EQ(WinkeyRatioByte("1.8"), 33);
    EXPECT_EQ(WinkeyRatioByte("3.0"), 50);
    EXPECT_EQ(WinkeyRatioByte("three"), std::nullopt);
    EXPECT_EQ(WinkeyWeightingByte(-30), 35);
    EXPECT_EQ(WinkeyWeightingByte(30), 65);
    // 50 - 29 / 2 is 35.5, and the half is dropped.
    EXPECT_EQ(WinkeyWeightingByte(-29), 35);
    EXPECT_EQ(WinkeyWeightingByte(0), 50);
    // Exact halves go to the even number: 2.5 becomes 2, but 3.5 becomes 4.
    EXPECT_EQ(WinkeyTenMs(25), 2);
    EXPECT_EQ(WinkeyTenMs(35), 4);
    EXPECT_EQ(WinkeyModeByte("Iambic B"), 0x05);
    EXPECT_EQ(WinkeyModeByte("Bug"), 0x35);
    // An unknown name gets the same byte as "Iambic A" in the upload test below.
    EXPECT_EQ(WinkeyModeByte("whatever"), 0x15);

    SettingsData st;
    st.CWPTTActivated = true;  // CW PTT on, but not by the chip
    st.WinkeySidetoneOnOff = 1;
    // Under ChosenOutputKept the lowest bit needs both PTT switches on; output 1 contributes 0x04
    // and output 2 contributes 0x08.
    EXPECT_EQ(WinkeyPinConfigByte(st, 2, WinkeyPinRule::ChosenOutputKept), 0x0A);
    st.CWPTTByWinkey = true;
    EXPECT_EQ(WinkeyPinConfigByte(st, 1, WinkeyPinRule::ChosenOutputKept), 0x07);
    st.CWPTTActivated = false;
    EXPECT_EQ(WinkeyPinConfigByte(st, 2, WinkeyPinRule::ChosenOutputKept), 0x0A);
    // PTT by the chip alone, key output 1 whatever was chosen.
    EXPECT_EQ(WinkeyPinConfigByte(st, 2, WinkeyPinRule::KeyOutput1Sent), 0x07);
}

TEST(WinkeyProtocolTest, TheUploadIsSeventeenCommandsAndStopsAtABadRatio) {
    SettingsData st;
    st.WinkeyPotSpeedMin = 20;
    st.WinkeyPotSpeedMax = 35;
    st.WinkeySidetoneFrequency = 800;
    st.WinkeySidetoneOnOff = 2;
    st.WinkeyKeyMode = "Iambic A";
    st.WinkeyLeadTime = 25;
    st.WinkeyTailTime = 35;
    st.WinkeyKeyComp = 5;
    st.WinkeyDashDotRatio = "4.5";
    st.WinkeyWeighting = -30;
    WinkeyUpload u = WinkeyUploadCommands(st, 1, WinkeyPinRule::ChosenOutputKept);
    ASSERT_TRUE(u.complete);
    std::string bytes;
    for (const WinkeyCommandArgs& c : u.commands) bytes += WinkeyCommandBytes(c.command, c.param1, c.param2);
    EXPECT_EQ(u.commands.size(), 17u);
    // The 15 is the width of the pot range, 35 - 20. Nine commands with a 0A between neighbours
    // make the 17.
    EXPECT_EQ(bytes, Bytes({0x05, 20, 15, 0, 0x0A, 0x07, 0x0A, 0x01, 0x85, 0x0A, 0x09, 0x06, 0x0A, 0x0E, 0x15,
                            0x0A, 0x04, 2, 4, 0x0A, 0x11, 5, 0x0A, 0x17, 66, 0x0A, 0x03, 35}));
    st.WinkeyDashDotRatio = "x";
    u = WinkeyUploadCommands(st, 1, WinkeyPinRule::ChosenOutputKept);
    EXPECT_FALSE(u.complete);
    // The list ends before the 0A that leads in the ratio, so the weighting after it is missing
    // too.
    EXPECT_EQ(u.commands.size(), 13u);
}

TEST(WinkeyProtocolTest, BytesFromTheChipAreClassifiedOnAnySplit) {
    const std::string all = Bytes({23, 0xC4, 'C', 'Q', 0x85, 0x00, 0xFF, 0xA0, 0xC0});
    WinkeyBytesRead whole = ClassifyWinkeyBytes(all);
    EXPECT_EQ(whole.version, 23);
    EXPECT_EQ(whole.status, 0xC0);
    EXPECT_EQ(whole.echo, "CQ");
    EXPECT_EQ(whole.potSpeedStep, 5);
    // Each byte must be classified by itself, since a read can end anywhere; the first and last
    // cuts also pass an empty string.
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
        WinkeyBytesRead a = ClassifyWinkeyBytes(all.substr(0, cut)), b = ClassifyWinkeyBytes(all.substr(cut));
        EXPECT_EQ(a.echo + b.echo, "CQ") << cut;
        // The later status wins. C0 is the last byte, so b lacks a status just when the cut falls
        // after it.
        EXPECT_EQ(b.status ? b.status : a.status, 0xC0) << cut;
    }
}

}  // namespace
}  // namespace zob
