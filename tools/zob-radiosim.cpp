// A simulated radio on a pseudo-terminal, answering CAT commands as a radio of one family would:
//   zob-radiosim --family icom|yaesu|ft817|kenwood|k3 [--addr HEX]... [--freq KHZ] [--mode M]
//                [--baud N] [--delay MS] [--split] [--no-echo] [--unsolicited MS] [--silent]
//                [--garble] [--seed N] [--link PATH] [--memory N=MS]... [--epoch MS]
// Line 1 of its output is the path of the terminal to open; then one line per event:
//   <ms> rx <HEX>   a framed command received      <ms> tx <HEX>   a reply written
//   <ms> set freq=<kHz> mode=<M>                    <ms> ptt on|off
//   <ms> memory N start|stop                        (a k3's voice memory M1..M4)
// A k3 given `--memory N=MS` plays memory N for MS ms on "swt21;", "swt31;", "swt35;" or "swt39;"
// (M1..M4), answers "TQ;" with "TQ1;" while it plays, and stops it early on "swt42;".
// Standard input takes: freq KHZ [ADDR], mode M [ADDR], silent on|off, garble on|off, delay MS, quit,
// and note TEXT, logged as "<ms> note TEXT": what happens beside the radio (a key line's change) in the
// order of the radio's own events, as standard input is read before the terminal's bytes of the same
// turn: a note written before a command is logged before it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The zero of the log's times. It is not const because --epoch moves it, which lets this log share
// a time scale with another process that reads the same steady clock.
Clock::time_point kStart = Clock::now();

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - kStart).count();
}

std::string Hex(const std::string& b) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// Flushed line by line: on a pipe the output would otherwise sit in a buffer, and a program
// waiting for an event would not see it in time.
void Log(const std::string& line) {
    std::printf("%lld %s\n", NowMs(), line.c_str());
    std::fflush(stdout);
}

struct Radio {
    int addr = 0x5C;
    long long hz = 14025000;
    std::string mode = "CW";
};

// Bytes waiting to be written to the terminal. The main loop looks at the front entry alone, so an
// entry that is already due still waits behind an earlier one with a later time, and the bytes
// leave in the order they were queued.
struct Pending {
    long long due;
    std::string bytes;
    bool logged;  // a reply (logged as tx); echoes and junk are not
};

// The radio's state and its command handling, driven from one thread by main. Received gathers
// terminal bytes in `in` and cuts them into commands, the family's handler changes a Radio and
// calls Reply, and Reply fills `out`, which main writes when due.
struct Sim {
    std::string family = "icom";
    std::vector<Radio> radios;
    int delayMs = 0;
    bool split = false, echo = true, silent = false, garble = false, ptt = false;
    int unsolicitedMs = 0;
    long long nextUnsolicited = 0;
    std::mt19937 rng{1};
    int master = -1;
    std::string in;
    std::deque<Pending> out;
    int memoryMs[5] = {0, 0, 0, 0, 0};  // k3 voice memories 1..4; 0: empty
    int playing = 0;                    // the memory playing now, 0 for none
    long long playingUntil = 0;

    bool Icom() const { return family == "icom"; }
    bool Text() const { return family == "kenwood" || family == "k3"; }
    // Needs at least one radio; main sees to that by adding a default address when none was given.
    Radio& First() { return radios.front(); }
    Radio* ByAddr(int a) {
        for (Radio& r : radios)
            if (r.addr == a) return &r;
        return nullptr;
    }

    // Bytes an attentive parser rejects: no digit, no BCD nibble, no framing byte, no ";".
    char Junk() { return static_cast<char>(0x80 + rng() % 0x6A); }

    // Queues an answer and writes nothing itself. `silent` is looked at here, so answers queued
    // before it was switched on still go out. Garbling comes before splitting, so the spoiled byte
    // may land in either half.
    void Reply(std::string bytes) {
        if (silent || bytes.empty()) return;
        long long due = NowMs() + delayMs;
        if (garble) {
            // Yaesu's status block has no check of its own: its frequency bytes are left alone.
            std::size_t pos = rng() % bytes.size();
            // In the 16-byte status block this picks one of the positions 4 to 15. It relies on
            // replies of this family being longer than 4 bytes, as the remainder is taken by the
            // size less 4.
            if (family == "yaesu") pos = 4 + rng() % (bytes.size() - 4);
            bytes[pos] = static_cast<char>(0xAA);
        }
        if (split && bytes.size() > 1) {
            const std::size_t half = bytes.size() / 2;
            out.push_back({due, bytes.substr(0, half), true});
            out.push_back({due + 30, bytes.substr(half), false});
        } else {
            out.push_back({due, bytes, true});
        }
        // One to six stray bytes follow the reply. With a split their time is 31 ms after the
        // reply's, just past the second half's 30, so the queue stays in order of time.
        if (garble) {
            std::string junk;
            for (int i = 1 + static_cast<int>(rng() % 6); i > 0; --i) junk += Junk();
            out.push_back({due + (split ? 31 : 1), junk, false});
        }
    }

    // Packs 0 to 99 into one byte, a decimal digit in each half: 25 gives 2 * 16 + 5, which is
    // 0x25. FromBcd undoes it.
    static std::string Bcd(int v) { return std::string(1, static_cast<char>((v / 10) * 16 + v % 10)); }
    static int FromBcd(unsigned char c) { return (c >> 4) * 10 + (c & 15); }

    void Set(Radio& r) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "set freq=%.2f mode=%s", r.hz / 1000.0, r.mode.c_str());
        Log(buf);
    }
    void Ptt(bool on) {
        ptt = on;
        Log(on ? "ptt on" : "ptt off");
    }

    // ---- Icom ----
    std::string Frame(int to, int from, const std::string& body) {
        // The addresses are appended as single chars, so a zero address stays in the frame instead
        // of ending a C string.
        return std::string("\xFE\xFE") + static_cast<char>(to) + static_cast<char>(from) + body + "\xFD";
    }
    void IcomFrame(const std::string& f) {
        Log("rx " + Hex(f));
        // The echo comes before the address is looked at and does not pass through Reply: it
        // covers frames for other addresses too, and neither `silent` nor the delay holds it back.
        if (echo) out.push_back({NowMs(), f, false});
        // Skips however many FE bytes lead the frame. After them there must be two addresses, at
        // least one command byte and the closing FD, hence the 4; this is what makes body[0] below
        // valid.
        const std::size_t b = f.find_first_not_of('\xFE');
        if (b == std::string::npos || f.size() < b + 4) return;
        const int to = static_cast<unsigned char>(f[b]), from = static_cast<unsigned char>(f[b + 1]);
        Radio* r = ByAddr(to);
        if (!r) return;
        // Drops the two addresses in front and the FD at the end. In FE FE 5C E0 03 FD, b is 2 and
        // the size 6, which leaves one byte, 03.
        const std::string body = f.substr(b + 2, f.size() - b - 3);
        const unsigned cmd = static_cast<unsigned char>(body[0]);
        const std::string data = body.substr(1);
        auto ack = [&](bool ok) { Reply(Frame(from, r->addr, std::string(1, static_cast<char>(ok ? 0xFB : 0xFA)))); };
        if (cmd == 0x03) {
            std::string d;
            long long h = r->hz;
            // Five packed bytes, lowest pair of digits first: 14025000 Hz goes out as 00 50 02 14
            // 00.
            for (int i = 0; i < 5; ++i, h /= 100) d += Bcd(static_cast<int>(h % 100));
            Reply(Frame(from, r->addr, "\x03" + d));
        } else if (cmd == 0x04) {
            // A mode other than LSB or USB is reported as 3, the code for CW, including a word
            // given freely by --mode or on standard input.
            const int m = r->mode == "LSB" ? 0 : r->mode == "USB" ? 1 : 3;
            Reply(Frame(from, r->addr, std::string("\x04") + static_cast<char>(m) + "\x01"));
        } else if (cmd == 0x05 && data.size() == 5) {
            long long h = 0;
            // Reads from the last byte down, as the highest digits arrive last, the reverse of the
            // loop that answers command 03.
            for (int i = 4; i >= 0; --i) h = h * 100 + FromBcd(static_cast<unsigned char>(data[i]));
            r->hz = h;
            Set(*r);
            ack(true);
        } else if (cmd == 0x06 && !data.empty()) {
            const int m = static_cast<unsigned char>(data[0]);
            r->mode = m == 0 ? "LSB" : m == 3 ? "CW" : "USB";
            Set(*r);
            ack(true);
        } else if (cmd == 0x1C && data.size() == 2) {
            Ptt(data[1] == 1);
            ack(true);
        } else {
            // Also reached by a known command with data of the wrong length, such as 05 with four
            // bytes; the radio's state is then unchanged.
            ack(false);
        }
    }

    // ---- Yaesu and FT-817 ----
    void YaesuBlock(const std::string& b) {
        Log("rx " + Hex(b));
        Radio& r = First();
        // The fifth byte of the block is the operation, and the four before it are its parameters.
        // Of the operations here only the status requests are answered; the others show in the log
        // alone.
        const unsigned op = static_cast<unsigned char>(b[4]);
        // Both families count in steps of 10 Hz, so the last digit of the frequency in Hz is lost
        // in what they report.
        const long long tens = r.hz / 10;
        if (family == "yaesu") {
            if (op == 0x10) {
                std::string s(16, '\0');
                // A plain binary number, highest byte first, not packed digits: 14025000 Hz is
                // 1402500 steps, sent as 15 66 84.
                s[1] = static_cast<char>((tens >> 16) & 0xFF);
                s[2] = static_cast<char>((tens >> 8) & 0xFF);
                s[3] = static_cast<char>(tens & 0xFF);
                s[7] = static_cast<char>(r.mode == "LSB" ? 0 : r.mode == "USB" ? 1 : 2);
                Reply(s);
            } else if (op == 0x0A) {
                long long t = 0;
                // Packed digits with the lowest pair first, unlike the ft817 branch below: 00 25
                // 40 01 builds up 1, 140, 14025 and 1402500, which times 10 is 14025000 Hz.
                for (int i = 3; i >= 0; --i) t = t * 100 + FromBcd(static_cast<unsigned char>(b[i]));
                r.hz = t * 10;
                Set(r);
            } else if (op == 0x0C) {
                const int m = b[3];
                // The code that sets CW is 3, whereas the status block above reports CW as 2;
                // codes other than 0 and 3 select USB.
                r.mode = m == 0 ? "LSB" : m == 3 ? "CW" : "USB";
                Set(r);
            } else if (op == 0x0F) {
                Ptt(b[3] == 1);
            }
        } else {
            if (op == 0x03) {
                std::string s;
                long long t = tens;
                std::string digits;
                // Each new pair is put in front of the earlier ones, so the highest digits lead:
                // 14025000 Hz gives 01 40 25 00, with the mode as a fifth byte.
                for (int i = 0; i < 4; ++i, t /= 100) digits = Bcd(static_cast<int>(t % 100)) + digits;
                s = digits + static_cast<char>(r.mode == "LSB" ? 0 : r.mode == "USB" ? 1 : 2);
                Reply(s);
            } else if (op == 0x01) {
                long long t = 0;
                for (int i = 0; i < 4; ++i) t = t * 100 + FromBcd(static_cast<unsigned char>(b[i]));
                r.hz = t * 10;
                Set(r);
            } else if (op == 0x08 || op == 0x88) {
                // Two separate operations key and release the transmitter: 08 is on and 88 is off,
                // and the parameters are not looked at.
                Ptt(op == 0x08);
            }
        }
    }

    // ---- Kenwood and Elecraft ----
    std::string IF() {
        Radio& r = First();
        char f[16];
        std::snprintf(f, sizeof f, "%011lld", r.hz);
        const char m = r.mode == "LSB" ? '1' : r.mode == "USB" ? '2' : '3';
        // The reply has a fixed length of 38 characters and is read by position: the eleven digits
        // start at offset 2, the transmit flag is at 28 and the mode at 29. Changing the filler's
        // width would shift both.
        return std::string("IF") + f + "     +0000" + "00" + " 00" + (ptt ? '1' : '0') + m + "000001 ;";
    }
    void Text(const std::string& t) {
        Log("rx " + Hex(t));
        Radio& r = First();
        // The branches that need a k3 fall through for a plain kenwood, which answers those
        // commands with "?;". An empty branch marks a command that is accepted without any reply.
        const bool k3 = family == "k3";
        if (t == "IF;") Reply(IF());
        else if (t.size() == 14 && t.starts_with("FA")) {
            // The length of 14 is FA, eleven digits and the semicolon. A bare "FA;" does not match
            // and gets "?;".
            r.hz = std::atoll(t.substr(2, 11).c_str());
            Set(r);
        } else if (t.size() == 4 && t.starts_with("MD")) {
            r.mode = t[2] == '1' ? "LSB" : t[2] == '3' ? "CW" : "USB";
            Set(r);
        } else if (t == "TX;" || t == "RX;") Ptt(t == "TX;");
        else if (t == "RC;") {
        } else if (k3 && t == "PC;") Reply("PC050;");
        else if (k3 && t.starts_with("PC") && t.size() >= 4) {
        } else if (k3 && t == "TQ;") Reply(ptt || playing ? "TQ1;" : "TQ0;");
        else if (k3 && (t == "K31;" || Lower(t) == "swh18;")) {
        } else if (k3 && MemoryOf(Lower(t)) > 0) {
            const int m = MemoryOf(Lower(t));
            // The memory that is playing is stopped first, so the log shows its stop before the
            // new start. This also happens when the new memory is empty and nothing starts.
            if (playing) StopMemory();
            if (memoryMs[m] > 0) {
                playing = m;
                playingUntil = NowMs() + memoryMs[m];
                Log("memory " + std::to_string(m) + " start");
            }
        } else if (k3 && Lower(t) == "swt42;") {
            if (playing) StopMemory();
        } else Reply("?;");
    }
    static std::string Lower(std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    }
    // Compares the whole command, semicolon included, with lower-case keys, so the caller passes
    // it through Lower first. Returns 1 to 4, which index memoryMs directly, or 0 for no match.
    static int MemoryOf(const std::string& t) {
        const char* keys[] = {"swt21;", "swt31;", "swt35;", "swt39;"};
        for (int m = 1; m <= 4; ++m)
            if (t == keys[m - 1]) return m;
        return 0;
    }
    // To be called only while a memory plays: the line logged needs its number, which is why
    // `playing` is cleared after it.
    void StopMemory() {
        Log("memory " + std::to_string(playing) + " stop");
        playing = 0;
    }

    // A read may end in the middle of a command or hold several, so the unfinished rest stays in
    // `in` for the next call.
    void Received(const std::string& piece) {
        in += piece;
        if (Icom()) {
            for (;;) {
                const std::size_t s = in.find("\xFE\xFE");
                if (s == std::string::npos) {
                    // The last byte is kept because it may be the first FE of a pair whose second
                    // half has not arrived yet.
                    if (in.size() > 1) in.erase(0, in.size() - 1);
                    return;
                }
                const std::size_t e = in.find('\xFD', s);
                if (e == std::string::npos) {
                    // Drops the noise before the frame's start and keeps the unfinished frame
                    // until its FD comes.
                    in.erase(0, s);
                    return;
                }
                IcomFrame(in.substr(s, e - s + 1));
                in.erase(0, e + 1);
            }
        } else if (Text()) {
            for (std::size_t e; (e = in.find(';')) != std::string::npos;) {
                Text(in.substr(0, e + 1));
                in.erase(0, e + 1);
            }
            // Text that never brings a semicolon is thrown away past 256 bytes, so the buffer
            // cannot grow without end.
            if (in.size() > 256) in.clear();
        } else {
            // These blocks have no start or end mark; they are counted off in fives from the first
            // byte received, and one to four left over wait for more.
            while (in.size() >= 5) {
                YaesuBlock(in.substr(0, 5));
                in.erase(0, 5);
            }
        }
    }

    // Goes through Reply, so `silent`, the delay, splitting and garbling apply here as to an asked
    // reply. The yaesu and ft817 families send nothing.
    void Unsolicited() {
        if (Text()) Reply(IF());
        else if (Icom()) {
            std::string d;
            long long h = First().hz;
            for (int i = 0; i < 5; ++i, h /= 100) d += Bcd(static_cast<int>(h % 100));
            Reply(Frame(0x00, First().addr, "\x00" + d));
        }
    }

    void Command(const std::string& line) {
        // Taken before the words are split, so that TEXT is logged whole, whatever its length and
        // blanks.
        if (line.starts_with("note ")) {
            Log(line);
            return;
        }
        char word[32] = {}, arg[64] = {}, addr[16] = {};
        // The widths leave room for the closing zero in each buffer; longer words are cut.
        const int n = std::sscanf(line.c_str(), "%31s %63s %15s", word, arg, addr);
        if (n < 1) return;
        const std::string w = word, a = arg;
        Radio* r = &First();
        if (n == 3) {
            // The address is hexadecimal. One that matches no radio leaves the first radio as the
            // target.
            if (Radio* x = ByAddr(static_cast<int>(std::strtol(addr, nullptr, 16)))) r = x;
        }
        if (w == "quit") std::exit(0);
        // Rounded, since a decimal kHz value times 1000 can fall just under the whole number of
        // Hz. Changes made here, like turning the radio's own knob, log no "set" line.
        if (w == "freq") r->hz = std::llround(std::atof(arg) * 1000.0);
        else if (w == "mode") r->mode = a;
        else if (w == "silent") silent = a == "on";
        else if (w == "garble") garble = a == "on";
        else if (w == "delay") delayMs = std::atoi(arg);
    }
};

// A rate that is not listed, such as 57600, falls back to 9600 without a message.
speed_t Speed(int baud) {
    switch (baud) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 19200: return B19200;
        case 38400: return B38400;
        default: return B9600;
    }
}

}  // namespace

constexpr const char* kHelp =
    "usage: zob-radiosim --family icom|yaesu|ft817|kenwood|k3 [options]\n"
    "A simulated radio on a pseudo-terminal: prints the terminal's path, then one line per event\n"
    "(<ms> rx|tx <hex>, set freq=<kHz> mode=<M>, ptt on|off, memory N start|stop).\n"
    "  --addr HEX          an Icom's CI-V address (default 5C); given twice, two radios on one line\n"
    "  --freq KHZ          the starting frequency (default 14025)\n"
    "  --mode M            the starting mode (default CW)\n"
    "  --baud N            the line speed (default 9600)\n"
    "  --delay MS          waits that long before each reply\n"
    "  --split             writes each reply in two parts 30 ms apart\n"
    "  --no-echo           an Icom that does not echo the commands it receives\n"
    "  --unsolicited MS    sends its frequency unasked every MS ms (Icom, Kenwood, K3)\n"
    "  --silent            answers nothing\n"
    "  --garble            garbles its replies with junk bytes (--seed N repeats a run)\n"
    "  --link PATH         a symbolic link to the terminal at PATH\n"
    "  --memory N=MS       a k3's voice memory N (1..4) plays for MS ms\n"
    "  --epoch MS          counts its log's times from MS ms of the system's monotonic clock\n"
    "                      (default: its own start)\n"
    "Standard input takes: freq KHZ [ADDR], mode M [ADDR], silent on|off, garble on|off, delay MS, quit,\n"
    "and note TEXT (logged as <ms> note TEXT, before the terminal's bytes of the same moment).\n";

int main(int argc, char** argv) {
    Sim sim;
    double freq = 14025.00;
    std::string mode = "CW", link;
    int baud = 9600;
    std::vector<int> addrs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own i through the reference, so the value is not taken for an option
        // in the next turn.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zob-radiosim: %s wants a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "--family") sim.family = next();
        else if (a == "--addr") addrs.push_back(static_cast<int>(std::strtol(next().c_str(), nullptr, 16)));
        else if (a == "--freq") freq = std::atof(next().c_str());
        else if (a == "--mode") mode = next();
        else if (a == "--baud") baud = std::atoi(next().c_str());
        else if (a == "--delay") sim.delayMs = std::atoi(next().c_str());
        else if (a == "--split") sim.split = true;
        else if (a == "--no-echo") sim.echo = false;
        else if (a == "--unsolicited") sim.unsolicitedMs = std::atoi(next().c_str());
        else if (a == "--silent") sim.silent = true;
        else if (a == "--garble") sim.garble = true;
        else if (a == "--seed") sim.rng.seed(static_cast<unsigned>(std::atoi(next().c_str())));
        else if (a == "--link") link = next();
        else if (a == "--epoch") {
            const std::string v = next();
            char* end = nullptr;
            const long long ms = std::strtoll(v.c_str(), &end, 10);
            // Both tests are needed: "12x" stops at the x, while an empty value leaves `end` at
            // the closing zero and would pass for 0.
            if (v.empty() || *end) {
                std::fprintf(stderr, "zob-radiosim: --epoch wants a number of ms\n");
                return 2;
            }
            // Takes MS as a point on the steady clock itself: with --epoch 5000, an event when
            // that clock stands at 7500 ms is logged at 2500.
            kStart = Clock::time_point(std::chrono::milliseconds(ms));
        }
        else if (a == "--memory") {
            const std::string v = next();
            const int m = std::atoi(v.c_str());
            const std::size_t eq = v.find('=');
            // For "2=1500", atoi stops at the equals sign and gives 2, and the number after it
            // gives 1500. The range check also keeps the index inside memoryMs.
            if (m < 1 || m > 4 || eq == std::string::npos || std::atoi(v.c_str() + eq + 1) <= 0) {
                std::fprintf(stderr, "zob-radiosim: --memory wants N=MS with N 1..4\n");
                return 2;
            }
            sim.memoryMs[m] = std::atoi(v.c_str() + eq + 1);
        } else {
            std::fprintf(stderr, "zob-radiosim: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    const std::string f = sim.family;
    if (f != "icom" && f != "yaesu" && f != "ft817" && f != "kenwood" && f != "k3") {
        std::fprintf(stderr, "zob-radiosim: unknown family %s\n", f.c_str());
        return 2;
    }
    if (addrs.empty()) addrs.push_back(0x5C);
    // Built after all options are read, so --freq and --mode reach every radio wherever they stand
    // on the command line.
    for (int a : addrs) {
        Radio r;
        r.addr = a;
        r.hz = std::llround(freq * 1000.0);
        r.mode = mode;
        sim.radios.push_back(r);
    }

    int slave = -1;
    char name[256];
    if (openpty(&sim.master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("zob-radiosim: openpty");
        return 1;
    }
    termios t{};
    tcgetattr(slave, &t);
    // Raw mode keeps the terminal from echoing input and translating line ends or control
    // characters, which would spoil binary frames.
    cfmakeraw(&t);
    cfsetspeed(&t, Speed(baud));
    tcsetattr(slave, TCSANOW, &t);
    // The slave stays open here too, so the terminal lives while a client closes and reopens it.
    if (!link.empty()) {
        ::unlink(link.c_str());
        if (::symlink(name, link.c_str()) != 0) std::perror("zob-radiosim: symlink");
    }
    // Printed once the terminal is set up and the link made, so a client may open either as soon
    // as it reads this line.
    std::printf("%s\n", name);
    std::fflush(stdout);
    // Without this a write to a terminal that nobody reads could block once its buffer is full,
    // and with it the whole loop.
    fcntl(sim.master, F_SETFL, fcntl(sim.master, F_GETFL) | O_NONBLOCK);
    // Normally one interval after the start. With an --epoch far enough back this time has already
    // passed, and the first message goes out at once.
    sim.nextUnsolicited = sim.unsolicitedMs;

    std::string stdinLine;
    bool stdinOpen = true;
    for (;;) {
        long long wait = 100;
        const long long now = NowMs();
        // Each wait is held at 0 or more, because a negative timeout makes poll wait without
        // limit.
        if (!sim.out.empty()) wait = std::max(0LL, std::min(wait, sim.out.front().due - now));
        if (sim.unsolicitedMs > 0) wait = std::max(0LL, std::min(wait, sim.nextUnsolicited - now));
        if (sim.playing) wait = std::max(0LL, std::min(wait, sim.playingUntil - now));
        pollfd fds[2] = {{sim.master, POLLIN, 0}, {0, POLLIN, 0}};
        ::poll(fds, stdinOpen ? 2 : 1, static_cast<int>(wait));
        if (stdinOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            char buf[4096];
            const ssize_t n = ::read(0, buf, sizeof buf);
            // At the end of input, stdin is left out of later polls; a closed pipe would otherwise
            // wake poll at once every time and keep the loop spinning.
            if (n <= 0) stdinOpen = false;
            else {
                stdinLine.append(buf, static_cast<std::size_t>(n));
                for (std::size_t e; (e = stdinLine.find('\n')) != std::string::npos;) {
                    sim.Command(stdinLine.substr(0, e));
                    stdinLine.erase(0, e + 1);
                }
            }
        }
        if (fds[0].revents & POLLIN) {
            char buf[512];
            const ssize_t n = ::read(sim.master, buf, sizeof buf);
            if (n > 0) sim.Received(std::string(buf, static_cast<std::size_t>(n)));
        }
        if (sim.playing && NowMs() >= sim.playingUntil) sim.StopMemory();
        if (sim.unsolicitedMs > 0 && NowMs() >= sim.nextUnsolicited) {
            sim.Unsolicited();
            // Counted from now rather than from the missed time, so a late turn is not followed by
            // a burst of messages.
            sim.nextUnsolicited = NowMs() + sim.unsolicitedMs;
        }
        while (!sim.out.empty() && sim.out.front().due <= NowMs()) {
            // Copied before pop_front, which destroys the entry, as its bytes are still needed for
            // the write and the log.
            const Pending p = sim.out.front();
            sim.out.pop_front();
            if (::write(sim.master, p.bytes.data(), p.bytes.size()) < 0) {
            }
            if (p.logged) Log("tx " + Hex(p.bytes));
        }
    }
}
