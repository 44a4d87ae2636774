// The command bytes of each radio family and the decoding of their replies.
#include <gtest/gtest.h>

#include <random>

#include "radio/CatFamily.h"
#include "radio/RigCommands.h"
#include "state/ProgramState.h"

namespace zob {
namespace {

// Upper-case pairs with one space between them, so the result compares directly with the tables
// below; an empty string stays empty. The loop variable is unsigned because a byte such as FE held
// in a signed char would be negative and index outside the digit string.
std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// The reverse of Hex. Spaces are stepped over one at a time and digits are taken in pairs, so "FE
// FD" gives two bytes. A lone digit at the end is dropped by the loop's condition, and a pair that
// does not begin with a hex digit makes stoi throw.
std::string Bytes(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') { ++i; continue; }
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

// GoogleTest builds a new fixture for each test, so the state in st does not carry from one test
// to the next. Within a test it does: Type overwrites the name and address of the one radio and
// leaves the rest as it was.
class RigCommandsTest : public ::testing::Test {
  protected:
    // The default address is the 5C that stands as third byte in the expected Icom frames;
    // changing it means changing those rows.
    void Type(int radio, const std::string& name, const std::string& address = "5C") {
        st->settings.Radio[radio].Name = name;
        st->settings.Radio[radio].Address = address;
    }
    std::unique_ptr<ProgramState> st = MakeProgramState();
};

// Each row's op is a verb, then after the first space its argument. An empty expected string means
// that no command is to be built, because the type has none or the argument is refused.
TEST_F(RigCommandsTest, CommandBytesOfEachFamily) {
    struct Case {
        const char* type;
        const char* op;
        std::string expected;  // hex, or text in quotes
    };
    // Both BCD forms send the lowest digit pair first. For 14025.5 kHz the Icom row takes ten
    // digits of hertz, 0014025500, sent as 00 55 02 14 00; the Yaesu row takes eight digits of 10
    // Hz units, 01402550, sent as 50 25 40 01 before the 0A. Kenwood and Elecraft send eleven
    // digits of hertz as text, highest first.
    const Case cases[] = {
        {"Icom 756 Pro-A", "setfreq 3795", "FE FE 5C E0 05 00 50 79 03 00 FD"},
        {"Icom Generic-B", "setfreq 14025.5", "FE FE 5C E0 05 00 55 02 14 00 FD"},
        {"Icom Generic-B", "setfreq 144200", "FE FE 5C E0 05 00 00 20 44 01 FD"},
        {"Icom Generic-A", "setmode 1", "FE FE 5C E0 06 01 FD"},
        {"Icom Generic-A", "setmode 3", "FE FE 5C E0 06 03 FD"},
        {"Icom Generic-A", "readfreq", "FE FE 5C E0 03 FD"},
        {"Icom Generic-A", "readmode", "FE FE 5C E0 04 FD"},
        {"Icom Generic-A", "ptt 5", "FE FE 5C E0 1C 00 01 FD"},
        {"Icom Generic-A", "ptt 6", "FE FE 5C E0 1C 00 00 FD"},
        {"Icom Generic-A", "rit", ""},
        {"Yaesu FT-1000", "setfreq 28500", "00 00 85 02 0A"},
        {"Yaesu FT-1000", "setfreq 3795", "00 95 37 00 0A"},
        {"Yaesu FT-990", "setfreq 7025", "00 25 70 00 0A"},
        {"Yaesu Generic", "setfreq 14025.5", "50 25 40 01 0A"},
        {"Yaesu Generic", "readfreq", "00 00 00 02 10"},
        {"Yaesu Generic", "setmode 0", "00 00 00 00 0C"},
        {"Yaesu Generic", "ptt 5", "00 00 00 01 0F"},
        {"Yaesu FT-817", "readfreq", "00 00 00 00 03"},
        {"Yaesu FT-817", "readmode", "00 00 00 00 03"},
        {"Yaesu FT-817", "setfreq 7025", ""},
        {"Yaesu FT-817", "setmode 3", ""},
        {"Yaesu FT-817", "ptt 5", ""},
        {"Kenwood TS-570", "setmode 0", "\"MD1;\""},
        {"Kenwood TS-570", "setmode 1", "\"MD2;\""},
        {"Kenwood TS-570", "setmode 3", "\"MD3;\""},
        {"Kenwood Generic", "setfreq 14025.5", "\"FA00014025500;\""},
        {"Elecraft K3", "setfreq 1830", "\"FA00001830000;\""},
        {"Elecraft K3", "readfreq", "\"IF;\""},
        {"Elecraft K3", "rit", "\"RC;\""},
        {"Elecraft K3", "ptt 5", "\"TX;\""},
        {"Elecraft K3", "ptt 7", ""},
        {"Elecraft K3", "power  50 ", "\"PC50;\""},
        {"Elecraft K3", "power 5", "\"PC5;\""},
        {"Elecraft K3", "power 1000", ""},
        {"Elecraft K3", "power 5;TX", ""},
        {"Elecraft Generic", "readpower", "\"PC;\""},
        {"Kenwood Generic", "power 50", ""},
        {"Kenwood Generic", "readpower", ""},
        {"[none]", "readfreq", ""},
        {"Kenwood", "readfreq", ""},  // not a type name: compared exactly
        // Set-frequency outside what a command can carry.
        {"Elecraft K3", "setfreq 999", ""},
        {"Elecraft K3", "setfreq 1000000", ""},
        {"Icom Generic-A", "setfreq nan", ""},
    };
    // All rows share radio 1 of one state, so the type is set anew before each command is built. A
    // new verb needs its own branch below: an op that matches none leaves got empty, which reads
    // the same as a refused command.
    for (const Case& c : cases) {
        Type(1, c.type);
        const std::string op = c.op;
        const std::string arg = op.find(' ') == std::string::npos ? "" : op.substr(op.find(' ') + 1);
        std::string got;
        if (op.starts_with("setfreq")) got = RigSetFreqCommand(*st, 1, arg == "nan" ? NAN : std::stof(arg));
        else if (op == "readfreq") got = RigReadFreqCommand(*st, 1);
        else if (op == "readmode") got = RigReadModeCommand(*st, 1);
        else if (op.starts_with("setmode")) got = RigSetModeCommand(*st, 1, static_cast<Int16>(std::stoi(arg)));
        else if (op.starts_with("ptt")) got = RigPTTCommand(*st, 1, static_cast<Int16>(std::stoi(arg)));
        else if (op == "rit") { Int16 r = 1; got = RigClearRITCommand(*st, r); }
        else if (op == "readpower") got = RigReadPowerCommand(*st, 1);
        else if (op.starts_with("power")) got = RigSetPowerCommand(*st, 1, op.substr(6));
        // A leading quote marks an expected text, compared raw without its two quotes; anything
        // else is compared as hex. The empty string goes the hex way, where no bytes give no text.
        const std::string expected = c.expected;
        if (expected.starts_with("\"")) EXPECT_EQ(got, expected.substr(1, expected.size() - 2)) << c.type << " " << op;
        else EXPECT_EQ(Hex(got), expected) << c.type << " " << op;
    }
}

// The radio number is passed by reference and corrected in the caller's variable. Only radio 1 is
// given a type here, so the command also shows that the type is looked up under the corrected
// number.
TEST_F(RigCommandsTest, ClearRITTurnsRadioZeroIntoOne) {
    Type(1, "Elecraft K3");
    Int16 radio = 0;
    EXPECT_EQ(RigClearRITCommand(*st, radio), "RC;");
    EXPECT_EQ(radio, 1);
}

// One or two hex digits are taken, "7" becoming the byte 07. An empty address, a non-hex digit, a
// third digit or a leading space yields no command at all, not a frame to some other address.
TEST_F(RigCommandsTest, IcomAddressIsReadInEitherCaseAndANonHexOneBuildsNothing) {
    Type(2, "Icom Generic-A", "5c");
    EXPECT_EQ(Hex(RigReadFreqCommand(*st, 2)), "FE FE 5C E0 03 FD");
    Type(2, "Icom Generic-A", "7");
    EXPECT_EQ(Hex(RigReadFreqCommand(*st, 2)), "FE FE 07 E0 03 FD");
    for (const char* bad : {"", "5G", "15C", " 5C"}) {
        Type(2, "Icom Generic-A", bad);
        EXPECT_EQ(RigReadFreqCommand(*st, 2), "") << bad;
    }
}

// HexToLong takes upper-case digits only: "5c" gives -1 here, while CivAddressOf reads the same
// text as 5C in a test below. An empty string gives 0, not -1. FormatFreq pads a frequency's text
// to two decimals, also after a bare point.
TEST(RigTextHelpers, HexToLongAndFormatFreq) {
    EXPECT_EQ(HexToLong("1A"), 26);
    EXPECT_EQ(HexToLong(""), 0);
    EXPECT_EQ(HexToLong("5c"), -1);
    EXPECT_EQ(FormatFreq("14025"), "14025.00");
    EXPECT_EQ(FormatFreq("14025.5"), "14025.50");
    EXPECT_EQ(FormatFreq("14025."), "14025.00");
    EXPECT_EQ(FormatFreq("14025.55"), "14025.55");
}

// ---- Decoders ----

struct Decoded {
    // What DecodeAll gathers over all pieces. The replies are collected in the first field; result
    // carries only transmitEnded and power, and its own list of replies stays empty. The last
    // field is what the decoder left in the buffer.
    std::vector<RadioReply> replies;
    DecodeResult result;
    std::string left;
};

// Plays each piece as one read from the port, with the buffer kept between reads so that a reply
// may be split. The radios are passed by value: a wait flag set by one piece holds for the next,
// but the caller's list is unchanged. The type must be one that FamilyOfType knows, as the pointer
// is used unchecked.
Decoded DecodeAll(const char* type, const std::vector<std::string>& pieces, std::vector<PortRadio> radios) {
    const CatFamily* f = FamilyOfType(type);
    Decoded d;
    std::string buf;
    for (const std::string& piece : pieces) {
        buf += piece;
        // A fresh result for each piece; one kept over the loop would have its earlier replies
        // appended again.
        DecodeResult r;
        f->Decode(buf, radios, r);
        d.replies.insert(d.replies.end(), r.replies.begin(), r.replies.end());
        // Once seen, the end of transmission stays set, whereas a later power reading replaces an
        // earlier one.
        if (r.transmitEnded) d.result.transmitEnded = true;
        if (r.power) d.result.power = r.power;
    }
    d.left = buf;
    return d;
}

// Two radios on one port, told apart by address alone: number, address, wait flag. The families
// without addresses are given -1 in the tests below.
std::vector<PortRadio> Icoms() {
    return {PortRadio{1, 0x5C, false}, PortRadio{2, 0x6E, false}};
}

// With eleven digits the reply is 2 + 11 + 16 + 1 + 8 = 38 characters, the mode being the
// thirtieth. Nothing here checks the digits, so a test can pass ten or twelve to build a reply of
// the wrong length.
std::string KenwoodIF(const std::string& elevenDigits, char mode) {
    std::string s = "IF" + elevenDigits + std::string(16, '0') + mode + "0000000;";
    return s;
}

TEST(ReplyDecoding, IcomFramesByTheirSourceAddress) {
    // Echo of our poll, then radio 2's and radio 1's replies in one read, all five bytes decoded.
    const Decoded d = DecodeAll("Icom Generic-A",
                                {Bytes("FE FE 5C E0 03 FD FE FE E0 6E 03 00 00 20 44 01 FD FE FE E0 5C 04 03 01 FD")},
                                Icoms());
    // Three frames but two replies: the echo carries the radio's address as destination and E0 as
    // source, so it is no reply. The others come in order of arrival, radio 2 first, its bytes 00
    // 00 20 44 01 read backwards as 0144200000 Hz.
    ASSERT_EQ(d.replies.size(), 2u);
    EXPECT_EQ(d.replies[0].radio, 2);
    EXPECT_FLOAT_EQ(*d.replies[0].freqKHz, 144200.0f);
    EXPECT_EQ(d.replies[1].radio, 1);
    EXPECT_EQ(*d.replies[1].mode, "CW");
    EXPECT_EQ(d.left, "");
}

TEST(ReplyDecoding, IcomReplyInTwoPiecesAndResynchronisation) {
    // The first piece ends after three of the five frequency bytes. The frame must wait in the
    // buffer until its FD arrives, and then give one reply, not two.
    Decoded d = DecodeAll("Icom Generic-A", {Bytes("FE FE E0 5C 03 00 55 02"), Bytes("14 00 FD")}, Icoms());
    ASSERT_EQ(d.replies.size(), 1u);
    EXPECT_FLOAT_EQ(*d.replies[0].freqKHz, 14025.5f);
    // A frame cut short by a new preamble, junk before it, a BCD nibble above 9, an unknown source.
    d = DecodeAll("Icom Generic-A",
                  {Bytes("13 37 FE FE E0 5C 03 00 55 FE FE E0 5C 03 00 5A 02 14 00 FD FE FE E0 77 03 00 00 25 70 "
                         "00 FD FE FE E0 5C FB FD FE FE E0 5C")},
                  Icoms());
    // The one reply left is the FB frame, an acknowledgement without a frequency. The bad frames
    // before it must be passed over without taking it along, and the frame begun at the end must
    // stay in the buffer for the next read.
    ASSERT_EQ(d.replies.size(), 1u);
    EXPECT_TRUE(d.replies[0].acknowledged);
    EXPECT_EQ(Hex(d.left), "FE FE E0 5C");
}

TEST(ReplyDecoding, IcomAddressInLowerCaseServesTheRadio) {
    ASSERT_EQ(CivAddressOf("5c"), 0x5C);
    EXPECT_EQ(CivAddressOf("5G"), std::nullopt);
}

TEST(ReplyDecoding, YaesuStatusBlockAndTheWaitFlag) {
    std::vector<PortRadio> one{PortRadio{1, -1, false}};
    // 1 402 550 units of 10 Hz = 0x1566B6, mode CW (02).
    const std::string block = Bytes("00 15 66 B6 00 00 00 02 00 00 00 00 00 00 00 00");
    // The cut falls between the frequency in the second to fourth bytes and the mode in the
    // eighth, so a decoder that did not wait for all sixteen bytes would miss the mode.
    Decoded d = DecodeAll("Yaesu FT-1000", {block.substr(0, 7), block.substr(7)}, one);
    ASSERT_EQ(d.replies.size(), 1u);
    EXPECT_FLOAT_EQ(*d.replies[0].freqKHz, 14025.5f);
    EXPECT_EQ(*d.replies[0].mode, "CW");
    // The flag set by that reply drops what follows until the next poll clears it.
    std::vector<PortRadio> waiting{PortRadio{1, -1, true}};
    // The flag is set by hand because DecodeAll works on a copy of the list. The block must also
    // leave the buffer, or it would be taken for the answer to the next poll.
    d = DecodeAll("Yaesu FT-1000", {block}, waiting);
    EXPECT_TRUE(d.replies.empty());
    EXPECT_EQ(d.left, "");
    // 99 999 units (five digits) is no frequency: the block's mode (USB) is not taken either, though
    // the block counts as the reply.
    std::vector<PortRadio> fresh{PortRadio{1, -1, false}};
    d = DecodeAll("Yaesu FT-1000", {Bytes("00 01 86 9F 00 00 00 01 00 00 00 00 00 00 00 00")}, fresh);
    ASSERT_EQ(d.replies.size(), 1u);
    EXPECT_FALSE(d.replies[0].freqKHz);
    EXPECT_FALSE(d.replies[0].mode);
}

// Here the highest digit pair comes first, unlike in the set commands: 00 70 25 00 is 00702500
// units of 10 Hz, or 7025 kHz. The fifth byte is the mode; one that is not known still gives the
// frequency, with an empty mode text.
TEST(ReplyDecoding, FT817FiveByteReply) {
    const struct {
        const char* bytes;
        Single freq;
        const char* mode;
    } cases[] = {
        {"00 70 25 00 03", 7025.0f, "CW"},
        {"01 42 50 00 01", 14250.0f, "USB"},
        {"00 37 95 00 00", 3795.0f, "LSB"},
        {"00 70 25 00 02", 7025.0f, "CW"},
        {"00 70 25 00 08", 7025.0f, ""},
    };
    for (const auto& c : cases) {
        const Decoded d = DecodeAll("Yaesu FT-817", {Bytes(c.bytes)}, {PortRadio{2, -1, false}});
        ASSERT_EQ(d.replies.size(), 1u) << c.bytes;
        EXPECT_FLOAT_EQ(*d.replies[0].freqKHz, c.freq);
        EXPECT_EQ(*d.replies[0].mode, c.mode);
    }
    // The nibble A is no decimal digit, so the whole reply is dropped, mode included. The FT-1000
    // block above differs: it counts as a reply even without a usable frequency.
    EXPECT_TRUE(DecodeAll("Yaesu FT-817", {Bytes("00 7A 25 00 03")}, {PortRadio{2, -1, false}}).replies.empty());
}

TEST(ReplyDecoding, KenwoodTakesTheFirstCompleteIFAndPicksOutShortReplies) {
    std::vector<PortRadio> one{PortRadio{1, -1, false}};
    const std::string reply = KenwoodIF("00014025500", '3');
    ASSERT_EQ(reply.size(), 38u);
    // The 38 characters are cut after 20, so the IF reply is whole only in the second read, while
    // the short replies before it end in the first. The power is kept as the text sent, leading
    // zero included, and the begun "IF0" waits in the buffer.
    const Decoded d = DecodeAll("Elecraft K3", {"?;PC050;TQ0;" + reply.substr(0, 20), reply.substr(20) + "IF0"}, one);
    ASSERT_EQ(d.replies.size(), 1u);
    EXPECT_FLOAT_EQ(*d.replies[0].freqKHz, 14025.5f);
    EXPECT_EQ(*d.replies[0].mode, "CW");
    EXPECT_TRUE(d.result.transmitEnded);
    EXPECT_EQ(*d.result.power, "050");
    EXPECT_EQ(d.left, "IF0");
}

TEST(ReplyDecoding, KenwoodDropsMalformedReplies) {
    // A reply is refused for a non-digit in the frequency or for a length other than 38: ten
    // digits make 37 characters, twelve make 39. TQ1 is well formed but must not count as the end
    // of a transmission.
    const struct {
        std::string text;
        bool decoded;
        const char* mode;
    } cases[] = {
        {KenwoodIF("00007025000", '5'), true, ""},  // mode unknown: frequency only
        {KenwoodIF("0000702X000", '3'), false, ""},
        {KenwoodIF("0000702500", '3'), false, ""},    // one digit short
        {KenwoodIF("000070250001", '3'), false, ""},  // one too many
        {"TQ1;", false, ""},
    };
    for (const auto& c : cases) {
        std::vector<PortRadio> one{PortRadio{1, -1, false}};
        const Decoded d = DecodeAll("Kenwood Generic", {c.text}, one);
        EXPECT_EQ(d.replies.size(), c.decoded ? 1u : 0u) << c.text;
        if (c.decoded) { EXPECT_EQ(*d.replies[0].mode, c.mode); }
        EXPECT_FALSE(d.result.transmitEnded);
    }
    // A TQ0 still counts while the wait flag blocks the IF replies.
    std::vector<PortRadio> waiting{PortRadio{1, -1, true}};
    const Decoded d = DecodeAll("Elecraft K3", {KenwoodIF("00014025500", '3') + "TQ0;"}, waiting);
    EXPECT_TRUE(d.replies.empty());
    EXPECT_TRUE(d.result.transmitEnded);
}

// Every family survives mutated replies: no crash, and a frequency only where the reply was whole.
TEST(ReplyDecoding, SeededMutatorOverReplyBytes) {
    // The fixed seed lets a failing round come back when the same build is run again. The families
    // share the generator, so an added family or draw changes the mutations of those after it.
    std::mt19937 rng(4711);
    const struct {
        const char* type;
        std::string reply;
        Single freq;
    } families[] = {
        {"Icom Generic-A", Bytes("FE FE E0 5C 03 00 50 02 14 00 FD FE FE E0 5C 04 03 01 FD"), 14025.0f},
        {"Yaesu FT-1000", Bytes("00 15 66 B6 00 00 00 02 00 00 00 00 00 00 00 00"), 14025.5f},
        {"Yaesu FT-817", Bytes("01 40 25 00 03"), 14025.0f},
        {"Elecraft K3", KenwoodIF("00014025000", '3'), 14025.0f},
    };
    for (const auto& fam : families) {
        const CatFamily* f = FamilyOfType(fam.type);
        // The buffer lives through all 4000 rounds, so the remains of a damaged reply stand before
        // the next one and the decoder has to find its place again.
        std::string buf;
        std::vector<PortRadio> radios{PortRadio{1, 0x5C, false}};
        // Only untouched replies are counted, about a quarter of the rounds. With 1000 of them,
        // more than 800 must give the right frequency.
        int clean = 0, cleanRight = 0;
        for (int i = 0; i < 4000; ++i) {
            std::string piece = fam.reply;
            // Kind 0 leaves the reply whole; 1 overwrites one byte; 2 inserts 1 to 40 copies of
            // one byte; 3 cuts the end off, possibly leaving nothing.
            const int kind = static_cast<int>(rng() % 4);
            if (kind == 1) piece[rng() % piece.size()] = static_cast<char>(rng() % 256);
            if (kind == 2) piece.insert(rng() % piece.size(), std::string(1 + rng() % 40, static_cast<char>(rng())));
            if (kind == 3) piece = piece.substr(0, rng() % piece.size());
            // As the poll does: the wait flag cleared, a Yaesu buffer emptied.
            radios[0].waitFlag = false;
            if (f->PollEmptiesBuffer()) buf.clear();
            buf += piece;
            DecodeResult r;
            f->Decode(buf, radios, r);
            // As the link does: a decoder keeps a reply that has not ended, however long; the link
            // keeps the buffer within its limit (MutatedRepliesTest checks that through the link).
            if (buf.size() > kReplyBufferLimit) buf.erase(0, buf.size() - kReplyBufferLimit);
            for (const RadioReply& reply : r.replies) {
                if (!reply.freqKHz) continue;
                // Only the range is checked: a changed digit can still form a valid but different
                // frequency, which no decoder could tell from a true one.
                ASSERT_TRUE(std::isfinite(*reply.freqKHz) && *reply.freqKHz >= 0 && *reply.freqKHz < 100000000)
                    << fam.type;
            }
            if (kind == 0) {
                ++clean;
                // Any reply of the round may match, since leftovers can be decoded ahead of the
                // new one. The break counts a round once at most, which keeps cleanRight from
                // exceeding clean.
                for (const RadioReply& reply : r.replies)
                    if (reply.freqKHz && *reply.freqKHz == fam.freq) {
                        ++cleanRight;
                        break;
                    }
            }
        }
        // Junk left by earlier mutations never costs more than an occasional whole reply.
        EXPECT_GT(cleanRight, clean * 8 / 10) << fam.type;
    }
}

}  // namespace
}  // namespace zob
