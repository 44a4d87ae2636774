// The radio details dialog's logic: what it shows of a type's settings, the two boxes that exclude
// each other, the factory settings, and what OK stores.
#include <gtest/gtest.h>

#include "radio/RigFormModel.h"
#include "state/ProgramState.h"
#include "support/FakePlatform.h"

namespace zob::test {
namespace {

// Builds a program state in memory, opens a RigFormModel on it with Load, changes the model as an
// operator would, then calls OK and reads the stored settings back. Load takes a radio number and
// a radio type: the port settings are kept by type, the DTR function by radio number, so the tests
// look in both places. Load has to come before OK, which takes neither number and so writes to the
// pair loaded last. The fake prompt records message boxes and supplies their answers.
constexpr int kK3 = 1, kIcomA = 7, kTS570 = 9;

// The user and factory settings differ in each port value, such as 9600 against 19200 baud and N
// against E, so a test can tell which set the model read. The user address is lower case with
// spaces around it, to show where trimming and upper-casing happen.
struct RigFormFixture {
    RigFormFixture() {
        for (int t = 1; t <= RadioTypeCount; ++t) {
            RadioSettings& rs = st->settings.RadioUserSettings[t];
            rs.Name = std::string(RadioTypeNames[static_cast<std::size_t>(t - 1)]);
            rs.Address = " 5c ";
            rs.BaudRate = 9600;
            rs.WordLen = 8;
            rs.Parity = "N";
            rs.StopBits = 1;
            RadioSettings& d = st->settings.RadioDefaultSettings[t];
            d = rs;
            d.Address = "64";
            d.BaudRate = 19200;
            d.Parity = "E";
            d.WordLen = 7;
            d.StopBits = 2;
            d.DTRHigh = true;
            d.RTSHigh = true;
        }
    }
    std::unique_ptr<ProgramState> st = MakeProgramState();
    FakePlatform fake;
    RigFormModel m;
};

// Values without a list entry of their own fall back to a fixed one: a word length of 5 shows as
// index 0 (8 bits), and 3 or 0 stop bits show as index 0 too. A rate of 300 or 600 shows as index
// 2, so OK stores 4800 even though the operator changed nothing.
TEST(RigForm, LoadShowsTheTypesSettingsWithTheListRules) {
    struct Case {
        Int16 baud, wordLen;
        const char* parity;
        Int16 stopBits;
        int baudIndex, parityIndex, wordIndex, stopIndex;
        Int16 savedBaud;
    } cases[] = {
        {19200, 8, "N", 1, 0, 0, 0, 0, 19200}, {9600, 7, "E", 2, 1, 1, 1, 1, 9600},
        {4800, 6, "O", 1, 2, 2, 2, 0, 4800},   {2400, 5, "M", 3, 3, 0, 0, 0, 2400},
        {1200, 8, " ", 0, 4, 0, 0, 0, 1200},   {300, 8, "N", 1, 2, 0, 0, 0, 4800},
        {600, 8, "N", 1, 2, 0, 0, 0, 4800},
    };
    for (const Case& c : cases) {
        RigFormFixture f;
        RadioSettings& rs = f.st->settings.RadioUserSettings[kIcomA];
        rs.BaudRate = c.baud;
        rs.WordLen = c.wordLen;
        rs.Parity = c.parity;
        rs.StopBits = c.stopBits;
        f.m.Load(*f.st, 2, kIcomA);
        EXPECT_EQ(f.m.Frame1, " Radio:  Icom Generic-A ");
        EXPECT_EQ(f.m.TextAddress, "5c");
        EXPECT_EQ(f.m.ComboBaudRate, c.baudIndex) << c.baud;
        EXPECT_EQ(f.m.ComboParity, c.parityIndex) << c.parity;
        EXPECT_EQ(f.m.ComboWordLen, c.wordIndex) << c.wordLen;
        EXPECT_EQ(f.m.ComboStopBits, c.stopIndex) << c.stopBits;
        ASSERT_TRUE(f.m.OK(*f.st, f.fake.prompt));
        EXPECT_EQ(rs.BaudRate, c.savedBaud) << c.baud;
        EXPECT_EQ(rs.Address, "5C");  // trimmed, upper case
    }
}

TEST(RigForm, TheAddressIsOnlyForIcoms) {
    for (auto [type, enabled] : {std::pair{kIcomA, true}, {kTS570, false}, {kK3, false}, {14, false}, {3, true}}) {
        RigFormFixture f;
        f.m.Load(*f.st, 1, type);
        EXPECT_EQ(f.m.TextAddressEnabled, enabled) << type;
    }
}

TEST(RigForm, DTRHighAndUseDTRForExcludeEachOther) {
    RigFormFixture f;
    f.st->settings.UseDTRtoKey[1] = DTRKeysF9;
    f.m.Load(*f.st, 1, kK3);
    EXPECT_TRUE(f.m.CheckDTRKeys);
    EXPECT_EQ(f.m.OptionDTRKeys, 2);
    EXPECT_TRUE(f.m.OptionDTRKeysEnabled);
    EXPECT_FALSE(f.m.CheckDTRHighEnabled);

    f.m.SetDTRKeys(false);
    EXPECT_TRUE(f.m.CheckDTRHighEnabled);
    EXPECT_FALSE(f.m.OptionDTRKeysEnabled);
    f.m.SetDTRHigh(true);
    EXPECT_FALSE(f.m.CheckDTRKeysEnabled);
    EXPECT_FALSE(f.m.CheckDTRKeys);
    EXPECT_FALSE(f.m.OptionDTRKeysEnabled);
    // Unticking DTR High enables the option group as well as the box, although the box was last
    // left unticked.
    f.m.SetDTRHigh(false);
    EXPECT_TRUE(f.m.CheckDTRKeysEnabled);
    EXPECT_TRUE(f.m.OptionDTRKeysEnabled);
    // With DTR High ticked OK stores no DTR function, whatever option was chosen.
    f.m.SetDTRKeys(true);
    f.m.SetDTRHigh(true);
    ASSERT_TRUE(f.m.OK(*f.st, f.fake.prompt));
    EXPECT_EQ(f.st->settings.UseDTRtoKey[1], DTRKeysNone);
    EXPECT_TRUE(f.st->settings.RadioUserSettings[kK3].DTRHigh);

    // A stored pair that contradicts itself leaves the box the load ticked last within reach.
    f.st->settings.RadioUserSettings[kK3].DTRHigh = true;
    f.st->settings.UseDTRtoKey[1] = DTRKeysPTT;
    // The DTR function wins over DTR High when both are stored.
    f.m.Load(*f.st, 1, kK3);
    EXPECT_TRUE(f.m.CheckDTRKeys);
    EXPECT_TRUE(f.m.CheckDTRKeysEnabled);
    EXPECT_FALSE(f.m.CheckDTRHigh);
}

TEST(RigForm, OKStoresTheTypeAndTheRadiosDTRFunctionOnly) {
    RigFormFixture f;
    f.st->settings.Radio[2] = f.st->settings.RadioUserSettings[kTS570];
    const RadioSettings active = f.st->settings.Radio[2];
    // Radio 1's function is a marker: it must not show when radio 2 is loaded, nor change when
    // radio 2 is stored.
    f.st->settings.UseDTRtoKey[1] = DTRKeysCW;
    f.m.Load(*f.st, 2, kTS570);
    EXPECT_FALSE(f.m.CheckDTRKeys);
    // These are list positions, not values: 4 is 1200 baud, 2 is parity O, 2 is 6 bits and 1 is 2
    // stop bits.
    f.m.ComboBaudRate = 4;
    f.m.ComboParity = 2;
    f.m.ComboWordLen = 2;
    f.m.ComboStopBits = 1;
    f.m.CheckRTSHigh = true;
    f.m.SetDTRKeys(true);
    f.m.OptionDTRKeys = 3;
    f.m.TextAddress = " zz ";  // not an Icom: kept as typed, trimmed
    ASSERT_TRUE(f.m.OK(*f.st, f.fake.prompt));
    const RadioSettings& rs = f.st->settings.RadioUserSettings[kTS570];
    EXPECT_EQ(rs.BaudRate, 1200);
    EXPECT_EQ(rs.Parity.Trimmed(), "O");
    EXPECT_EQ(rs.WordLen, 6);
    EXPECT_EQ(rs.StopBits, 2);
    EXPECT_TRUE(rs.RTSHigh);
    EXPECT_EQ(rs.Address, "zz");
    EXPECT_EQ(f.st->settings.UseDTRtoKey[2], DTRKeysDVKMicSwitch);
    EXPECT_EQ(f.st->settings.UseDTRtoKey[1], DTRKeysCW);
    EXPECT_EQ(f.st->settings.Radio[2], active);  // the preferences' OK copies it, not this one
    EXPECT_TRUE(f.fake.prompt.shown.empty());

    // "Use DTR For" without an option chosen stores none.
    f.m.Load(*f.st, 2, kTS570);
    // The load ticked the box again from the function stored above, so only the option is missing
    // here.
    f.m.OptionDTRKeys = -1;
    ASSERT_TRUE(f.m.OK(*f.st, f.fake.prompt));
    EXPECT_EQ(f.st->settings.UseDTRtoKey[2], DTRKeysNone);
}

TEST(RigForm, DefaultsFillTheFactorySettingsAndLeaveTheDTRFunction) {
    RigFormFixture f;
    f.st->settings.UseDTRtoKey[1] = DTRKeysPTT;
    f.m.Load(*f.st, 1, kIcomA);
    // Ticking and unticking both fill in the factory values. The baud rate is moved to index 4
    // first, so the second pass cannot succeed on what the first one left.
    for (bool tick : {true, false}) {
        f.m.ComboBaudRate = 4;
        f.m.SetDefaults(tick);
        EXPECT_EQ(f.m.TextAddress, "64");
        EXPECT_EQ(f.m.ComboBaudRate, 0);
        EXPECT_EQ(f.m.ComboParity, 1);
        EXPECT_EQ(f.m.ComboWordLen, 1);
        EXPECT_EQ(f.m.ComboStopBits, 1);
        EXPECT_TRUE(f.m.CheckDTRHigh);
        EXPECT_TRUE(f.m.CheckRTSHigh);
        EXPECT_FALSE(f.m.CheckDTRKeys);  // DTR High's rule
    }
    // OK was not called, so clearing the box in the model leaves the stored function alone.
    EXPECT_EQ(f.st->settings.UseDTRtoKey[1], DTRKeysPTT);
    EXPECT_EQ(f.st->settings.RadioDefaultSettings[kIcomA].Address, "64");
}

TEST(RigForm, AnIcomAddressMustBeOneOrTwoHexDigits) {
    for (const char* bad : {"", "5G", "123", "-1", "0x"}) {
        RigFormFixture f;
        f.m.Load(*f.st, 1, kIcomA);
        const RadioSettings before = f.st->settings.RadioUserSettings[kIcomA];
        // Set after Load and followed by a ticked DTR High, which a successful OK would store as
        // no function. That this value and the whole settings record survive the refusal shows
        // that a bad address stops OK with nothing written.
        f.st->settings.UseDTRtoKey[1] = DTRKeysCW;
        f.m.SetDTRHigh(true);
        f.m.TextAddress = bad;
        f.fake.prompt.Answer(MsgResult::OK);
        EXPECT_FALSE(f.m.OK(*f.st, f.fake.prompt)) << bad;
        ASSERT_EQ(f.fake.prompt.shown.size(), 1u);
        EXPECT_EQ(f.fake.prompt.shown[0].text,
                  "The CI-V address must be one or two hexadecimal digits, for example 5C.");
        EXPECT_EQ(f.fake.prompt.shown[0].title, "Radio Details");
        EXPECT_EQ(f.fake.prompt.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(f.m.focus, "TextAddress");
        EXPECT_EQ(f.st->settings.RadioUserSettings[kIcomA], before);
        EXPECT_EQ(f.st->settings.UseDTRtoKey[1], DTRKeysCW);
    }
    // A single digit is enough and gets no leading zero: a is stored as A.
    for (auto [typed, stored] : {std::pair{"a", "A"}, {" 7c", "7C"}, {"5C", "5C"}}) {
        RigFormFixture f;
        f.m.Load(*f.st, 1, 3);
        f.m.TextAddress = typed;
        ASSERT_TRUE(f.m.OK(*f.st, f.fake.prompt));
        EXPECT_EQ(f.st->settings.RadioUserSettings[3].Address, stored);
    }
}

}  // namespace
}  // namespace zob::test
