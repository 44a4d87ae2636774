// Damaged radio replies: a seeded mutator garbles streams of good replies of each family; the link
// never crashes, keeps its reply buffers within their limit and takes a frequency only from a
// well-formed reply in the bytes. A fixed number of inputs from a fixed seed.
#include <gtest/gtest.h>

#include "support/RadioReplyRun.h"
#include "support/TextMutator.h"

namespace zob::test {
namespace {

// Good replies at 14 025.00, 7 025.50 and 144 200.00 kHz with what else the radios send between them.
std::string SeedOf(std::string_view key) {
    if (key == "icom")
        return B({0xFE, 0xFE, 0x5C, 0xE0, 0x03, 0xFD}) +  // our own poll's echo
               B({0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD}) +
               B({0xFE, 0xFE, 0xE0, 0x5C, 0x04, 0x03, 0x01, 0xFD}) + B({0xFE, 0xFE, 0xE0, 0x5C, 0xFB, 0xFD}) +
               B({0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x55, 0x02, 0x07, 0x00, 0xFD}) +
               B({0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x00, 0x42, 0x44, 0x01, 0xFD});
    if (key == "yaesu")
        return B({0x00, 0x15, 0x66, 0x84, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}) +
               B({0x00, 0x0A, 0xB8, 0x56, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0});
    if (key == "ft817") return B({0x01, 0x40, 0x25, 0x00, 0x03}) + B({0x00, 0x70, 0x25, 0x50, 0x01});
    const auto IF = [](const char* hz11, char mode) {
        return std::string("IF") + hz11 + "     +0000" + "00" + " 00" + "0" + mode + "000001 ;";
    };
    return "?;PC050;" + IF("00014025000", '3') + "TQ0;" + IF("00007025500", '1') + IF("00144200000", '2');
}

class MutatedReplies : public ::testing::TestWithParam<ReplyFamily> {};

TEST_P(MutatedReplies, NeverCrashStayWithinTheBufferAndGiveOnlyCarriedFrequencies) {
    const ReplyFamily family = GetParam();
    const std::string seed = SeedOf(family.key);
    // The good stream itself: every split gives its frequencies, all of them carried.
    for (unsigned split = 0; split < 8; ++split) {
        const ReplyRun good = RunReplies(family, seed, split);
        EXPECT_GT(good.freqChanges, 0) << "split " << split;
        EXPECT_EQ(good.wrongFreq, "");
    }
    TextMutator mutator(20261213u + static_cast<unsigned>(family.key[0]));
    // A fixed count, not a time: the same inputs on every run, however loaded the machine.
    constexpr int kInputs = 30;
    // A stream is cut at 64 times the buffer's limit: the mutator's repeated lines reach megabytes, whose
    // rest meets the buffer in no state that the first 64 kB did not.
    constexpr std::size_t kLongestStream = 64 * kReplyBufferLimit;
    int ran = 0, withFreq = 0;
    for (; ran < kInputs; ++ran) {
        // Several copies so that the damage meets replies in every state of the buffer.
        std::string bytes = mutator.Mutate(seed + seed + seed);
        if (bytes.size() > kLongestStream) bytes.resize(kLongestStream);
        const ReplyRun run = RunReplies(family, bytes, static_cast<unsigned>(ran));
        EXPECT_LE(run.maxBuffer, kReplyBufferLimit) << "input " << ran;
        EXPECT_EQ(run.wrongFreq, "") << "input " << ran;
        if (run.freqChanges > 0) ++withFreq;
    }
    std::printf("[ %s ] %d damaged streams, %d of them still gave a frequency\n", family.key, ran, withFreq);
}

// A radio that sends without end and never closes its reply (an Icom frame without its FD, a Kenwood
// text without its ";"): the decoder waits for the end, the link keeps only the last bytes within
// the limit, and the next whole reply still gives its frequency.
TEST(ReplyBuffer, BytesWithoutAReplyEndStayWithinTheLimit) {
    const struct {
        ReplyFamily family;
        std::string opening;
        char fill;
        std::string reply;
        Single freq;
    } cases[] = {
        {kReplyFamilies[0], B({0xFE, 0xFE, 0xE0, 0x5C, 0x03}), '\x11',
         B({0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD}), 14025.0f},
        {kReplyFamilies[3], "IF", '0', "IF00014025000     +000000 0003000001 ;", 14025.0f},
    };
    for (const auto& c : cases) {
        RadioFixture f;
        f.Radio(1, c.family.type, "Com03");
        f.Link().MenuStart(1);
        f.Port(1).Receive(c.opening);
        std::size_t longest = 0;
        for (std::size_t sent = 0; sent < 4 * kReplyBufferLimit; sent += 40) {
            f.Port(1).Receive(std::string(40, c.fill));
            longest = std::max(longest, f.Link().ReplyBuffer(1).size());
        }
        EXPECT_LE(longest, kReplyBufferLimit) << c.family.key;
        f.Link().PollRadio(1);
        f.Port(1).Receive(c.reply);
        EXPECT_EQ(f.st->radio.RadioFreq[1], c.freq) << c.family.key;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, MutatedReplies, ::testing::ValuesIn(kReplyFamilies),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace zob::test
