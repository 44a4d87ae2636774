// Any bytes as a radio's replies: a link on a fake port takes them in pieces, with polls between
// them, and the run reports what a fault would show. Shared by the seeded mutator of the suite
// (tests/radio/MutatedRepliesTest.cpp) and the libFuzzer target (tools/fuzz-radioreply.cpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "radio/CatFamily.h"
#include "support/RadioFixture.h"

namespace zob::test {

struct ReplyFamily {
    const char* key;
    const char* type;
};
inline constexpr ReplyFamily kReplyFamilies[] = {
    {"icom", "Icom Generic-A"}, {"yaesu", "Yaesu FT-1000"}, {"ft817", "Yaesu FT-817"}, {"kenwood", "Elecraft K3"}};

struct ReplyRun {
    std::size_t maxBuffer = 0;  // the longest reply buffer seen
    int freqChanges = 0;
    // A frequency taken that no well-formed reply in the bytes carries; "" when none.
    std::string wrongFreq;
};

// Whether the bytes hold a well-formed frequency reply of the family that gives f: every place a
// reply could sit is read as the radio's manual lays the reply out.
inline bool CarriesFrequency(std::string_view family, std::string_view bytes, Single f) {
    auto u = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    auto bcd = [&](std::size_t i, long long& v) {
        if ((u(i) >> 4) > 9 || (u(i) & 15) > 9) return false;
        v = (u(i) >> 4) * 10 + (u(i) & 15);
        return true;
    };
    auto same = [&](long long tensOfHz) { return static_cast<Single>(static_cast<double>(tensOfHz) / 100.0) == f; };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (family == "icom") {
            // E0 5C 03, four or five BCD bytes of Hz (low byte first), FD.
            if (bytes.substr(i, 3) != std::string_view("\xE0\x5C\x03", 3)) continue;
            for (std::size_t n : {4u, 5u}) {
                if (i + 3 + n >= bytes.size() || u(i + 3 + n) != 0xFD) continue;
                long long hz = 0, weight = 1, v = 0;
                bool ok = true;
                for (std::size_t k = 0; k < n && ok; ++k, weight *= 100) {
                    ok = bcd(i + 3 + k, v);
                    hz += v * weight;
                }
                if (ok && same(hz / 10)) return true;
            }
        } else if (family == "yaesu") {
            if (i + 3 <= bytes.size() && same(static_cast<long long>(u(i)) << 16 | u(i + 1) << 8 | u(i + 2))) return true;
        } else if (family == "ft817") {
            long long n = 0, v = 0;
            bool ok = i + 4 <= bytes.size();
            for (std::size_t k = 0; k < 4 && ok; ++k) {
                ok = bcd(i + k, v);
                n = n * 100 + v;
            }
            if (ok && same(n)) return true;
        } else {
            if (bytes.substr(i, 2) != "IF" || i + 13 > bytes.size()) continue;
            const std::string digits(bytes.substr(i + 2, 11));
            if (digits.find_first_not_of("0123456789") == std::string::npos && same(std::stoll(digits) / 10))
                return true;
        }
    }
    return false;
}

// Feeds the bytes to radio 1 of the family in pieces of 1 to 40 bytes, a poll before about every
// fourth piece; the split follows the seed.
inline ReplyRun RunReplies(const ReplyFamily& family, std::string_view bytes, unsigned splitSeed) {
    std::minstd_rand split(splitSeed + 1);
    RadioFixture f;
    f.Radio(1, family.type, "Com03");
    f.Link().MenuStart(1);
    ReplyRun run;
    Single last = f.st->radio.RadioFreq[1];
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t len = 1 + split() % 40;
        if (split() % 4 == 0) f.Link().PollRadio(1);
        f.Port(1).Receive(std::string(bytes.substr(at, len)));
        at += len;
        run.maxBuffer = std::max(run.maxBuffer, f.Link().ReplyBuffer(1).size());
        const Single now = f.st->radio.RadioFreq[1];
        if (now != last) {
            ++run.freqChanges;
            if (!std::isfinite(now) || !CarriesFrequency(family.key, bytes, now))
                run.wrongFreq = std::to_string(now);
            last = now;
        }
        f.Port(1).ClearWritten();
    }
    return run;
}

}  // namespace zob::test
