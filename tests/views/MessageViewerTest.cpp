/*
 * Checks how stored message texts, which carry a bracketed radio digit and play digit before the
 * body, become captions and colours in the viewer, and how popup items and the editor change them.
 * A test fills numbered slots of a fresh program state, calls the view functions on it, and
 * compares what they return with what the slots then hold. Slots count from 1, while viewer lines
 * and the editor's arrays count from 0.
 */
#include <gtest/gtest.h>

#include "state/ProgramState.h"
#include "views/MessageEditor.h"
#include "views/MessageViewer.h"

namespace zob {
namespace {

// The contest type set here matches the first index 3 in both accessors, so the tests fill the
// slots of the current contest. Both accessors return references, so one call serves for writing
// and for reading back.
struct Table {
    std::unique_ptr<ProgramState> st = MakeProgramState();
    Table() {
        st->contest.ContestType = 3;
        st->settings.YourCall = "Q9ZZ";
    }
    std::string& Message(int n) { return st->settings.CWMacros(3, n); }
    std::string& Display(int n) { return st->settings.CWMacroLabels(3, n); }
};

TEST(MessageViewer, LinesShowKeyMarkDisplayFormAndRadioColour) {
    struct Case {
        int line;
        std::string message, display, caption;
        Rgb colour;
    } cases[] = {
        {0, "[RADIO0][PLAY1]CQ TEST $", "CQ $", "F1-CQ Q9ZZ", maccolors::NoRadio},
        {1, "[RADIO1][PLAY3]5NN", "EXCH", "F2-[3]EXCH", maccolors::Radio1},
        {2, "[RADIO2][PLAY6]TU", "TU $ $", "F3-[6]TU Q9ZZ Q9ZZ", maccolors::Radio2},
        {3, "[RADIO3][PLAY1]AGN", "AGN", "F4-AGN", maccolors::NonLog},
        {4, "[RADIO7][PLAY2]X", "X", "F5-[2]X", maccolors::NoRadio},  // hand-edited digits
        {7, "[RADIO0][PLAY1]QRL", "QRL", "F11-QRL", maccolors::NoRadio},
        {8, "", "", "F12-", maccolors::NoRadio},
    };
    for (const Case& c : cases) {
        Table t;
        t.Message(c.line + 1) = c.message;
        t.Display(c.line + 1) = c.display;
        const MacLine l = ViewMacLine(*t.st, c.line);
        EXPECT_EQ(l.caption, c.caption) << c.line;
        EXPECT_EQ(l.colour, c.colour) << c.line;
    }
}

// The ticks are worked out from the line's colour and caption alone. A mark with no item of its
// own, such as [2], ticks Play1.
TEST(MessageViewer, PopupTicksFollowColourAndMark) {
    EXPECT_EQ(TickedRadioItem(maccolors::Radio1), MacRadioItem::Radio1);
    EXPECT_EQ(TickedRadioItem(maccolors::Radio2), MacRadioItem::Radio2);
    EXPECT_EQ(TickedRadioItem(maccolors::NonLog), MacRadioItem::NonLog);
    EXPECT_EQ(TickedRadioItem(Rgb{0, 192, 0}), MacRadioItem::None);  // the legend's green is no radio
    EXPECT_EQ(TickedPlayItem("F2-[3]EXCH"), MacPlayItem::Play3);
    EXPECT_EQ(TickedPlayItem("F2-[6]EXCH"), MacPlayItem::Play6);
    EXPECT_EQ(TickedPlayItem("F2-[2]EXCH"), MacPlayItem::Play1);
}

// The caption passed in and the stored message are changed separately, so they need not agree
// beforehand. A message without a prefix gains one with radio 0. The mark goes after the first
// dash, which leaves the dash in A-B alone.
TEST(MessageViewer, PlayItemsChangeMarkAndPlayDigit) {
    struct Case {
        std::string message, caption;
        MacPlayItem item;
        std::string newCaption, newMessage;
    } cases[] = {
        {"[RADIO1][PLAY1]CQ", "F1-CQ Q9ZZ", MacPlayItem::Play6, "F1-[6]CQ Q9ZZ", "[RADIO1][PLAY6]CQ"},
        {"[RADIO1][PLAY3]CQ", "F1-[3]CQ", MacPlayItem::Play6, "F1-[6]CQ", "[RADIO1][PLAY6]CQ"},
        {"[RADIO1][PLAY3]CQ", "F1-[3]CQ", MacPlayItem::Play1, "F1-CQ", "[RADIO1][PLAY1]CQ"},
        {"[RADIO1][PLAY1]CQ", "F1-CQ", MacPlayItem::Play1, "F1-CQ", "[RADIO1][PLAY1]CQ"},
        {"[RADIO1][PLAY2]CQ", "F1-[2]CQ", MacPlayItem::Play3, "F1-[3]CQ", "[RADIO1][PLAY3]CQ"},
        {"[RADIO1][PLAY2]CQ", "F1-[2]CQ", MacPlayItem::Play1, "F1-CQ", "[RADIO1][PLAY1]CQ"},
        {"CQ", "F1-A-B", MacPlayItem::Play3, "F1-[3]A-B", "[RADIO0][PLAY3]CQ"},
    };
    for (const Case& c : cases) {
        Table t;
        t.Message(1) = c.message;
        EXPECT_EQ(ApplyPlayItem(*t.st, 0, c.caption, c.item), c.newCaption) << c.caption;
        EXPECT_EQ(t.Message(1), c.newMessage) << c.caption;
    }
}

TEST(MessageViewer, RadioItemsOnF12ChangeMessageNine) {
    Table t;
    t.Message(9) = "[RADIO0][PLAY3]TEST";
    EXPECT_EQ(ApplyRadioItem(*t.st, 8, MacRadioItem::NonLog), maccolors::NonLog);
    EXPECT_EQ(t.Message(9), "[RADIO3][PLAY3]TEST");
    EXPECT_EQ(ApplyRadioItem(*t.st, 8, MacRadioItem::None), maccolors::NoRadio);
    EXPECT_EQ(t.Message(9), "[RADIO0][PLAY3]TEST");
    EXPECT_EQ(t.Message(8), "");
}

// The editor shows bodies without prefixes and puts each stored prefix back on saving. Only outer
// blanks go, so the double blank inside CQ  CQ stays. The exchanges begin at slot 10 and the dupe
// text is slot 12.
TEST(MessageEditor, StoreTrimsKeepsPrefixesAndLeavesClearedBodyAsPrefix) {
    Table t;
    t.Message(1) = "[RADIO2][PLAY3]CQ TEST";
    t.Message(2) = "[RADIO1][PLAY6]5NN";
    t.Message(10) = "5NN 14";
    MessageEditorFields f = LoadMessageEditor(*t.st);
    EXPECT_EQ(f.body[0], "CQ TEST");
    EXPECT_EQ(f.exchange[0], "5NN 14");
    f.body[0] = "  CQ  CQ TEST ";
    f.body[1] = "";
    f.display[0] = " CQ $ ";
    f.exchange[1] = " TU 5NN 14 ";
    f.dupe = " QSO B4 ";
    StoreMessageEditor(*t.st, f);
    EXPECT_EQ(t.Message(1), "[RADIO2][PLAY3]CQ  CQ TEST");
    EXPECT_EQ(t.Message(2), "[RADIO1][PLAY6]");
    EXPECT_EQ(t.Display(1), "CQ $");
    EXPECT_EQ(t.Message(11), "TU 5NN 14");
    EXPECT_EQ(t.Message(12), "QSO B4");
    EXPECT_EQ(MessageEditorKeyCaption(7), "F11");
}

// In [RADIO0][PLAY3] the play digit is character 14. A text too short to have one, or a letter in
// its place, counts as 0.
TEST(MessagePlayCount, TheFourteenthCharacterCountsAndShorterTextsSendNothing) {
    EXPECT_EQ(MessagePlayCount("[RADIO0][PLAY3]CQ"), 3);
    EXPECT_EQ(MessagePlayCount("[RADIO0][PLAY1]"), 1);
    EXPECT_EQ(MessagePlayCount(""), 0);
    EXPECT_EQ(MessagePlayCount("[RADIO0][PLAYx]"), 0);
}

}  // namespace
}  // namespace zob
