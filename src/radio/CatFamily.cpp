/*
 * Builds the bytes of CAT commands and turns bytes from a serial port into radio replies, with a
 * subclass of CatFamily for each protocol. The caller finds a family by type name in kTypes, sends
 * what a builder returns, and gathers what comes back in a buffer that it hands to Decode. Decode
 * takes what it has dealt with off the front of that buffer and adds well-formed replies to
 * DecodeResult. The family objects hold no data of their own: the buffer and the wait flags belong
 * to the caller, so one object can serve both radios. An empty command means that there is nothing
 * to send.
 */
#include "radio/CatFamily.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace zob {

namespace {

// CI-V framing: preamble, the controller's own address, end of message.
constexpr unsigned char kPre = 0xFE, kController = 0xE0, kEnd = 0xFD;
constexpr unsigned char kAck = 0xFB, kNak = 0xFA;

char Byte(int v) {
    return static_cast<char>(static_cast<unsigned char>(v));
}
// Plain char may be signed, so 0xFE could read as -2 and not match kPre; going through unsigned
// char gives 254.
unsigned U(char c) {
    return static_cast<unsigned char>(c);
}
// The packed-BCD byte of 0..99.
char Bcd(std::int64_t pair) {
    // The tens go to the high nibble: 55 gives 5 * 16 + 5 = 0x55. The callers reduce the value
    // modulo 100 first, so it fits two digits.
    return Byte(static_cast<int>((pair / 10) * 16 + pair % 10));
}
// The value of a packed-BCD byte; nothing when a nibble is above 9.
std::optional<int> FromBcd(char c) {
    const unsigned b = U(c);
    // 0x25 passes and gives 25; 0x2A is refused, since its low nibble is 10.
    if ((b >> 4) > 9 || (b & 15) > 9) return std::nullopt;
    return static_cast<int>((b >> 4) * 10 + (b & 15));
}
// Whole hertz in kHz to 10 Hz, as the labels show it.
Single KHzOf10Hz(std::int64_t tensOfHz) {
    // 1402550 tens of hertz become 14025.5 kHz.
    return static_cast<Single>(static_cast<double>(tensOfHz) / 100.0);
}
// The codes are passed in because the families number CW differently: 3 in an Icom reply, 2 in the
// Yaesu status block. Any other code gives an empty text, on which RadioLink leaves the band
// alone.
std::string ModeOf(unsigned code, std::array<int, 3> lsbUsbCw) {
    if (static_cast<int>(code) == lsbUsbCw[0]) return "LSB";
    if (static_cast<int>(code) == lsbUsbCw[1]) return "USB";
    if (static_cast<int>(code) == lsbUsbCw[2]) return "CW";
    return "";
}
// CW is 3 in both the Icom and the Yaesu commands, although the Yaesu status block reports it as
// 2, so this numbering does not serve for decoding there.
int ModeByte(Int16 mode) {
    return mode == kModeCW ? 3 : mode == kModeLSB ? 0 : 1;
}
PortRadio* FirstRadio(std::vector<PortRadio>& radios) {
    return radios.empty() ? nullptr : &radios.front();
}

// Icom CI-V: FE FE to from command data FD; every frame on the bus is echoed back to the sender.
class IcomFamily : public CatFamily {
  public:
    std::string_view Key() const override { return "icom"; }
    std::string SetFreq(int a, Single kHz) const override {
        // Digit pairs by successive divisions of the hertz in single precision, fractions dropped.
        float h = kHz * 1000.0f;
        // p[0] is the lowest digit pair, so the loop below sends the least significant byte first.
        // For 14025.5 kHz, h is 14025500: p[3] is 14, the remaining 25500 gives 2, 55 and 0, and
        // the data is 00 55 02 14 00.
        std::array<std::int64_t, 5> p{};
        p[4] = static_cast<std::int64_t>(std::floor(h / 100000000.0f));
        h -= static_cast<float>(p[4]) * 100000000.0f;
        p[3] = static_cast<std::int64_t>(std::floor(h / 1000000.0f));
        h -= static_cast<float>(p[3]) * 1000000.0f;
        std::int64_t rest = static_cast<std::int64_t>(std::floor(h));
        p[2] = rest / 10000;
        p[1] = rest / 100 % 100;
        p[0] = rest % 100;
        std::string data;
        for (std::int64_t v : p) data += Bcd(v % 100);
        return Frame(a, 0x05, data);
    }
    std::string ReadFreq(int a) const override { return Frame(a, 0x03, ""); }
    std::string SetMode(int a, Int16 mode) const override { return Frame(a, 0x06, std::string(1, Byte(ModeByte(mode)))); }
    std::string ReadMode(int a) const override { return Frame(a, 0x04, ""); }
    std::string PTT(int a, Int16 code) const override {
        if (code == kRigTransmit) return Frame(a, 0x1C, std::string{Byte(0), Byte(1)});
        if (code == kRigReceive) return Frame(a, 0x1C, std::string{Byte(0), Byte(0)});
        return {};
    }
    // Frequency and mode come in separate replies here, so the poll needs a second request for the
    // mode.
    bool QueuesModePoll() const override { return true; }
    bool SharesPort() const override { return true; }

    // Walks the buffer frame by frame. pos is where the next search starts and keepFrom the first
    // byte to keep, so a frame still arriving stays for the next call while noise in front of it
    // goes.
    void Decode(std::string& buf, std::vector<PortRadio>& radios, DecodeResult& out) const override {
        std::size_t keepFrom = 0;
        std::size_t pos = 0;
        for (;;) {
            const std::size_t start = buf.find("\xFE\xFE", pos);
            if (start == std::string::npos) {
                // Nothing framed: keep only a last FE that may begin a preamble.
                keepFrom = !buf.empty() && U(buf.back()) == kPre ? buf.size() - 1 : buf.size();
                break;
            }
            // A run of more than two FE counts as one preamble: the body starts at the first byte
            // that is not FE.
            std::size_t body = start + 2;
            while (body < buf.size() && U(buf[body]) == kPre) ++body;
            const std::size_t end = buf.find(static_cast<char>(kEnd), body);
            // A preamble ahead of the end byte means that the earlier frame lost its end. In FE FE
            // 5C E0 03 FE FE E0 5C FB FD the first five bytes are skipped and the FB frame is
            // still read.
            const std::size_t next = buf.find("\xFE\xFE", body);
            if (next != std::string::npos && (end == std::string::npos || next < end)) {
                pos = next;  // a frame cut short by a new preamble: resynchronise on it
                continue;
            }
            if (end == std::string::npos) {
                keepFrom = start;
                break;
            }
            Frame(std::string_view(buf).substr(body, end - body), radios, out);
            pos = end + 1;
            keepFrom = pos;
        }
        buf.erase(0, keepFrom);
    }

  private:
    static std::string Frame(int a, int cmd, const std::string& data) {
        std::string f{Byte(kPre), Byte(kPre), Byte(a), Byte(kController), Byte(cmd)};
        return f + data + Byte(kEnd);
    }
    static void Frame(std::string_view f, std::vector<PortRadio>& radios, DecodeResult& out) {
        // The body is destination, sender, command and data; three bytes are the least that the
        // reads below need.
        if (f.size() < 3 || U(f[0]) != kController) return;  // the bus echo of our own commands
        PortRadio* from = nullptr;
        for (PortRadio& r : radios)
            if (r.civAddress == static_cast<Int16>(U(f[1]))) from = &r;
        if (!from) return;
        const unsigned cmd = U(f[2]);
        const std::string_view data = f.substr(3);
        RadioReply reply;
        reply.radio = from->radio;
        if (cmd == kAck || cmd == kNak) {
            if (!data.empty()) return;
            reply.acknowledged = true;
        } else if (cmd == 0x03 && (data.size() == 5 || data.size() == 4)) {
            // The lowest digit pair comes first, so the weight grows by 100 a byte: 00 55 02 14 00
            // gives 5500 + 20000 + 14000000 = 14025500 Hz. One bad digit drops the whole reply.
            std::int64_t hz = 0, weight = 1;
            for (char c : data) {
                const auto v = FromBcd(c);
                if (!v) return;
                hz += *v * weight;
                weight *= 100;
            }
            reply.freqKHz = KHzOf10Hz(hz / 10);
        } else if (cmd == 0x04 && (data.size() == 1 || data.size() == 2)) {
            if (!FromBcd(data[0])) return;
            reply.mode = ModeOf(U(data[0]), {0, 1, 3});
        } else {
            return;
        }
        out.replies.push_back(reply);
    }
};

// Yaesu FT-990/FT-1000: five-byte commands, a 16-byte status block that carries frequency and mode.
class YaesuFamily : public CatFamily {
  public:
    std::string_view Key() const override { return "yaesu"; }
    std::string SetFreq(int, Single kHz) const override {
        // n counts tens of hertz and goes out lowest pair first: 14025.5 kHz is 1402550, sent as
        // 50 25 40 01 and the command byte 0A.
        const std::int64_t n = static_cast<std::int64_t>(std::nearbyint(kHz * 100.0f));
        const std::int64_t top = n / 1000000;  // 0 below 10 MHz, else the first one or two digits
        return std::string{Bcd(n % 100), Bcd(n / 100 % 100), Bcd(n / 10000 % 100), Bcd(top % 100), Byte(0x0A)};
    }
    std::string ReadFreq(int) const override { return std::string{Byte(0), Byte(0), Byte(0), Byte(2), Byte(0x10)}; }
    std::string SetMode(int, Int16 mode) const override {
        return std::string{Byte(0), Byte(0), Byte(0), Byte(ModeByte(mode)), Byte(0x0C)};
    }
    // The call is virtual, so the FT-817 gets its own status request here as well.
    std::string ReadMode(int a) const override { return ReadFreq(a); }
    std::string PTT(int, Int16 code) const override {
        if (code == kRigTransmit) return std::string{Byte(0), Byte(0), Byte(0), Byte(1), Byte(0x0F)};
        if (code == kRigReceive) return std::string{Byte(0), Byte(0), Byte(0), Byte(0), Byte(0x0F)};
        return {};
    }
    bool HasStatusReply() const override { return true; }
    bool PollEmptiesBuffer() const override { return true; }

    // The block has a fixed length and no end mark, so framing rests on the buffer being empty
    // when a poll goes out: the first 16 bytes after it are the reply. The wait flag is then up
    // until the next poll, and bytes that come meanwhile are thrown away.
    void Decode(std::string& buf, std::vector<PortRadio>& radios, DecodeResult& out) const override {
        PortRadio* r = FirstRadio(radios);
        if (!r || r->waitFlag) {
            buf.clear();  // bytes after the status reply wait for no one
            return;
        }
        if (buf.size() < kReply) return;
        r->waitFlag = true;
        RadioReply reply;
        reply.radio = r->radio;
        // Three bytes, highest first, in tens of hertz: 15 66 B6 is 1402550, or 14025.5 kHz.
        const std::int64_t n = (std::int64_t{U(buf[1])} << 16) | (U(buf[2]) << 8) | U(buf[3]);
        // A frequency of fewer than six digits is no reading: the block's mode is not taken either.
        if (n >= 100000) {
            reply.freqKHz = KHzOf10Hz(n);
            reply.mode = ModeOf(U(buf[7]), {0, 1, 2});
        }
        // Added even when it holds neither frequency nor mode: the radio has answered, which
        // resets RadioLink's count of unanswered polls.
        out.replies.push_back(reply);
        buf.clear();
    }

  private:
    static constexpr std::size_t kReply = 16;
};

// FT-817: the status request only; its five-byte reply is the BCD frequency in 10 Hz and the mode.
class FT817Family : public YaesuFamily {
  public:
    std::string_view Key() const override { return "ft817"; }
    std::string SetFreq(int, Single) const override { return {}; }
    std::string ReadFreq(int) const override { return std::string{Byte(0), Byte(0), Byte(0), Byte(0), Byte(3)}; }
    std::string SetMode(int, Int16) const override { return {}; }
    std::string PTT(int, Int16) const override { return {}; }

    void Decode(std::string& buf, std::vector<PortRadio>& radios, DecodeResult& out) const override {
        PortRadio* r = FirstRadio(radios);
        if (!r || r->waitFlag) {
            buf.clear();
            return;
        }
        if (buf.size() < 5) return;
        // Raised before the digits are checked, so after a bad digit decoding resumes only with
        // the next poll.
        r->waitFlag = true;
        std::int64_t n = 0;
        for (int i = 0; i < 4; ++i) {
            const auto v = FromBcd(buf[i]);
            if (!v) {
                buf.clear();
                return;
            }
            // Highest pair first, the reverse of the Icom order: 01 40 25 50 builds up 1, 140,
            // 14025, 1402550.
            n = n * 100 + *v;
        }
        RadioReply reply;
        reply.radio = r->radio;
        reply.freqKHz = KHzOf10Hz(n);
        const unsigned m = U(buf[4]);
        reply.mode = m == 0 ? "LSB" : m == 1 ? "USB" : (m == 2 || m == 3) ? "CW" : "";
        out.replies.push_back(reply);
        buf.clear();
    }
};

// Kenwood and Elecraft: ASCII commands and replies, each ending in ";".
class KenwoodFamily : public CatFamily {
  public:
    std::string_view Key() const override { return "kenwood"; }
    std::string SetFreq(int, Single kHz) const override {
        const std::int64_t hz = static_cast<std::int64_t>(std::nearbyint(kHz * 1000.0f));
        const std::string digits = "0000" + std::to_string(hz);
        // Keeps the last 11 digits of the padded number: 14025500 Hz is padded to 000014025500 and
        // sent as FA00014025500;
        return "FA" + digits.substr(digits.size() - 11) + ";";
    }
    std::string ReadFreq(int) const override { return "IF;"; }
    std::string SetMode(int, Int16 mode) const override {
        return std::string("MD") + (mode == kModeCW ? "3" : mode == kModeLSB ? "1" : "2") + ";";
    }
    std::string ReadMode(int) const override { return "IF;"; }
    std::string PTT(int, Int16 code) const override {
        return code == kRigTransmit ? "TX;" : code == kRigReceive ? "RX;" : "";
    }
    std::string ClearRIT() const override { return "RC;"; }
    std::string ReadPower(bool elecraft) const override { return elecraft ? "PC;" : ""; }
    std::string SetPower(bool elecraft, const std::string& power) const override {
        if (!elecraft) return {};
        const std::size_t a = power.find_first_not_of(' ');
        if (a == std::string::npos) return {};
        const std::string p = power.substr(a, power.find_last_not_of(' ') - a + 1);
        if (p.size() > 3) return {};
        for (char c : p)
            if (c < '0' || c > '9') return {};
        return "PC" + p + ";";
    }
    bool HasStatusReply() const override { return true; }

    // Works through the texts between semicolons. pos stays just behind the last semicolon
    // handled, so an unfinished text is left for the next call.
    void Decode(std::string& buf, std::vector<PortRadio>& radios, DecodeResult& out) const override {
        PortRadio* r = FirstRadio(radios);
        std::size_t pos = 0;
        for (std::size_t semi; (semi = buf.find(';', pos)) != std::string::npos; pos = semi + 1) {
            std::string_view t = std::string_view(buf).substr(pos, semi - pos);
            // A reply cut short runs into the next one: the text from the last "IF" is that reply.
            if (const std::size_t at = t.rfind("IF"); at != std::string_view::npos && at > 0) t = t.substr(at);
            if (t.starts_with("TQ") && t.size() == 3) {
                // transmitEnded stays set once a TQ0 was seen in this call, while transmitOn
                // follows the last TQ: TQ0;TQ1; leaves both true.
                if (t[2] == '0') out.transmitEnded = true;
                if (t[2] == '0' || t[2] == '1') out.transmitOn = t[2] == '1';
            } else if (t.starts_with("PC") && t.size() == 5 && Digits(t.substr(2))) {
                out.power = std::string(t.substr(2, 3));
            } else if (t.starts_with("IF") && t.size() == kIFLength && r && !r->waitFlag) {
                // The loop step still moves pos past the semicolon, so a text with bad digits is
                // dropped while the flag stays down for the next good one.
                if (!Digits(t.substr(2, 11))) continue;
                r->waitFlag = true;
                RadioReply reply;
                reply.radio = r->radio;
                reply.freqKHz = KHzOf10Hz(std::stoll(std::string(t.substr(2, 11))) / 10);
                const char m = t[29];
                reply.mode = m == '1' ? "LSB" : m == '2' ? "USB" : m == '3' ? "CW" : "";
                out.replies.push_back(reply);
            }
            // "?;", unsolicited and unknown texts: dropped.
        }
        buf.erase(0, pos);
    }

  private:
    static constexpr std::size_t kIFLength = 37;  // without its ";"
    static bool Digits(std::string_view s) {
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    }
};

const IcomFamily kIcom;
const YaesuFamily kYaesu;
const FT817Family kFT817;
const KenwoodFamily kKenwood;

struct TypeRow {
    std::string_view name;
    const CatFamily* family;
    bool elecraft;
};

// Names are matched whole and by case; a name that is not listed has no family.
constexpr std::array<TypeRow, 14> kTypes{{
    {"Icom 756 Pro-A", &kIcom, false},
    {"Icom 756 Pro-B", &kIcom, false},
    {"Icom 756 Pro 2-A", &kIcom, false},
    {"Icom 756 Pro 2-B", &kIcom, false},
    {"Icom Generic-A", &kIcom, false},
    {"Icom Generic-B", &kIcom, false},
    {"Yaesu FT-990", &kYaesu, false},
    {"Yaesu FT-1000", &kYaesu, false},
    {"Yaesu Generic", &kYaesu, false},
    {"Yaesu FT-817", &kFT817, false},
    {"Kenwood TS-570", &kKenwood, false},
    {"Kenwood Generic", &kKenwood, false},
    {"Elecraft K3", &kKenwood, true},
    {"Elecraft Generic", &kKenwood, true},
}};

const TypeRow* RowOf(std::string_view name) {
    for (const TypeRow& row : kTypes)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace

const CatFamily* FamilyOfType(std::string_view typeName) {
    const TypeRow* row = RowOf(typeName);
    return row ? row->family : nullptr;
}

bool IsElecraftType(std::string_view typeName) {
    const TypeRow* row = RowOf(typeName);
    return row && row->elecraft;
}

std::optional<int> CivAddressOf(std::string_view text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        // "5C" gives 5, then 5 * 16 + 12 = 92. The limit of two digits keeps the result within one
        // byte.
        v = v * 16 + d;
    }
    return v;
}

}  // namespace zob
