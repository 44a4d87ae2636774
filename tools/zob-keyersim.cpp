// zob-keyersim: a simulated keyer chip on a pseudo-terminal, for tests and for trying the program
// without the hardware. It opens a pseudo-terminal, prints the slave's path as the first line of
// standard output, and then answers the chip's host protocol on it:
//
//   zob-keyersim [--version N|none|late] [--pot N] [--silent] [--no-echo] [--wpm N] [--hold-before C]
//
//   --version N   the version byte the host open (00 02) gets; "none": no answer; "late": after 2.5 s
//   --pot N       the speed pot's position: 07 is answered with 0x80 + N (default 10)
//   --silent      answers nothing at all (not even the echo test)
//   --no-echo     keys text without echoing its characters
//   --wpm N       the speed before the host sets one (default 20)
//   --hold-before C  each time the chip comes to key the character C it stops there, busy, with C
//                 unkeyed and unechoed, until a SIGUSR1 sent once it said so; then it keys on (as a
//                 chip keying very slowly, held at a chosen point of a message)
//
// After the path, one line per event, times in ms since the start:
//   <ms> rx <hex>            a byte received from the host
//   <ms> key <char> start    the chip starts keying a character (its echo is written then)
//   <ms> key <char> end      the character and the gap after it are keyed in full
//   <ms> key <char> cut      a clear-buffer (0A) stopped it before its end
//   <ms> hold <char>         the chip stopped before a character of --hold-before
//   <ms> go                  SIGUSR1 let it go on
//
// Commands are parsed by their parameter counts: 00 takes a sub-command (00 04 one more byte), 04 two
// parameters, 05 three, 0F fifteen, the other commands below 0x20 one or none; so 1C 21 is a speed
// change, not "!". Status bytes: 0xC4 while keying, 0xC0 when idle.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

volatile std::sig_atomic_t letGo = 0;
void LetGo(int) { letGo = 1; }

using Clock = std::chrono::steady_clock;

struct Options {
    int version = 23;  // -1 none, -2 late
    int pot = 10;
    bool silent = false;
    bool echo = true;
    int wpm = 20;
    std::optional<char> holdBefore;
    std::optional<long long> epochMs;  // the steady clock's ms that times count from; none: the start
};

constexpr const char* kHelp =
    "usage: zob-keyersim [--version N|none|late] [--pot N] [--silent] [--no-echo] [--wpm N]\n"
    "                    [--epoch MS] [--hold-before C]\n"
    "A simulated keyer chip on a pseudo-terminal: prints the terminal's path, then every byte received\n"
    "(<ms> rx <hex>) and every character keyed (<ms> key <char> start|end|cut).\n"
    "  --version N   the version byte the host open gets (default 23); none: no answer; late: after 2.5 s\n"
    "  --pot N       the speed pot's position, 0..31 (default 10)\n"
    "  --silent      answers nothing at all\n"
    "  --no-echo     keys text without echoing its characters\n"
    "  --wpm N       the speed before the host sets one, 5..99 (default 20)\n"
    "  --epoch MS    counts times from MS ms of the system's monotonic clock (default: its own start)\n"
    "  --hold-before C  stops, busy, each time it comes to key C, until SIGUSR1 lets it go on\n";

[[noreturn]] void Usage() {
    std::fputs(kHelp, stderr);
    std::exit(2);
}

int Number(const char* text, int lo, int hi) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < lo || v > hi) Usage();
    return static_cast<int>(v);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        if (a == "--version") {
            std::string v = next();
            o.version = v == "none" ? -1 : v == "late" ? -2 : Number(v.c_str(), 0, 255);
        } else if (a == "--pot") {
            o.pot = Number(next(), 0, 31);
        } else if (a == "--silent") {
            o.silent = true;
        } else if (a == "--no-echo") {
            o.echo = false;
        } else if (a == "--wpm") {
            o.wpm = Number(next(), 5, 99);
        } else if (a == "--hold-before") {
            const char* c = next();
            if (std::strlen(c) != 1 || c[0] < 0x20 || c[0] > 0x7E) Usage();
            o.holdBefore = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
        } else if (a == "--epoch") {
            char* end = nullptr;
            const char* text = next();
            o.epochMs = std::strtoll(text, &end, 10);
            if (!*text || *end) Usage();
        } else if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            std::exit(0);
        } else {
            Usage();
        }
    }
    return o;
}

// Morse elements of a character: '.' one unit on, '-' three.
const std::map<char, const char*>& MorseTable() {
    static const std::map<char, const char*> t = {
        {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},     {'F', "..-."},
        {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},  {'K', "-.-"},   {'L', ".-.."},
        {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},
        {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},
        {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
        {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."},
        {'?', "..--.."}, {'/', "-..-."}, {'=', "-...-"}, {'.', ".-.-.-"}, {',', "--..--"},
    };
    return t;
}

// Length of a character in dot units, with the gap after it (3 units; a space adds 4 to make 7).
int Units(char c) {
    if (c == ' ') return 4;
    char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    auto it = MorseTable().find(u);
    if (it == MorseTable().end()) return 3;
    int n = 0;
    for (const char* e = it->second; *e; ++e) n += (*e == '-' ? 3 : 1) + 1;
    return n - 1 + 3;
}

// One item of the send buffer.
struct Item {
    enum Kind { Char, Speed, CancelSpeed } kind = Char;
    int value = 0;
};

class Keyer {
  public:
    Keyer(int fd, Options o)
        : fd_(fd),
          o_(o),
          start_(o.epochMs ? Clock::time_point(std::chrono::milliseconds(*o.epochMs)) : Clock::now()) {
        speed_ = o.wpm;
    }

    long Ms() const {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
    }

    void Received(unsigned char b) {
        std::printf("%ld rx %02X\n", Ms(), b);
        if (!params_.empty() || pendingCommand_ >= 0) return Param(b);
        if (b >= 0x20) {
            buffer_.push_back({Item::Char, b});
            return;
        }
        // Parameter counts of the commands below 0x20.
        static const int counts[32] = {1, 1, 1, 1, 2, 3, 1, 0, 0, 1, 0, 1, 1, 1, 1, 15,
                                       1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 2, 1, 1, 0, 0};
        int n = counts[b];
        if (n == 0) return Execute(b, {});
        pendingCommand_ = b;
        need_ = n;
    }

    // Time of the next thing to do, or none when idle.
    std::optional<Clock::time_point> NextDue() const {
        std::optional<Clock::time_point> due;
        if (keying_) due = charEnd_;
        else if (holding_) due = Clock::now() + std::chrono::milliseconds(10);  // looks for SIGUSR1
        else if (!buffer_.empty()) due = Clock::now();
        if (lateVersionAt_ && (!due || *lateVersionAt_ < *due)) due = lateVersionAt_;
        return due;
    }

    void Run() {
        auto now = Clock::now();
        if (lateVersionAt_ && now >= *lateVersionAt_) {
            lateVersionAt_.reset();
            Write(23);
        }
        if (keying_ && now >= charEnd_) {
            std::printf("%ld key %c end\n", Ms(), current_);
            keying_ = false;
        }
        while (!keying_ && !buffer_.empty()) {
            Item it = buffer_.front();
            buffer_.pop_front();
            if (it.kind == Item::Speed) {
                if (!bufferedSpeed_) baseSpeed_ = speed_;
                bufferedSpeed_ = true;
                speed_ = it.value;
                continue;
            }
            if (it.kind == Item::CancelSpeed) {
                if (bufferedSpeed_) speed_ = baseSpeed_;
                bufferedSpeed_ = false;
                continue;
            }
            if (Held(static_cast<char>(it.value))) {
                buffer_.push_front(it);
                break;
            }
            StartChar(static_cast<char>(it.value));
        }
        if (!keying_ && buffer_.empty() && busy_) {
            busy_ = false;
            Write(0xC0);
        }
    }

  private:
    // The character of --hold-before: held until a SIGUSR1 after the hold began.
    bool Held(char c) {
        if (!o_.holdBefore || std::toupper(static_cast<unsigned char>(c)) != *o_.holdBefore) return false;
        if (!holding_) {
            letGo = 0;
            holding_ = true;
            std::printf("%ld hold %c\n", Ms(), c);
            return true;
        }
        if (!letGo) return true;
        holding_ = false;
        std::printf("%ld go\n", Ms());
        return false;
    }

    void Param(unsigned char b) {
        if (pendingCommand_ == 0x00 && params_.empty()) {
            // The admin sub-command; only the echo test takes a further byte.
            params_.push_back(b);
            if (b == 0x04) return;
            return Finish();
        }
        params_.push_back(b);
        if (static_cast<int>(params_.size()) >= (pendingCommand_ == 0x00 ? 2 : need_)) Finish();
    }

    void Finish() {
        int c = pendingCommand_;
        std::vector<int> p(params_.begin(), params_.end());
        pendingCommand_ = -1;
        params_.clear();
        Execute(c, p);
    }

    void Execute(int c, const std::vector<int>& p) {
        switch (c) {
            case 0x00:
                if (p[0] == 0x04 && p.size() > 1) Write(p[1]);
                if (p[0] == 0x02) {
                    if (o_.version >= 0) Write(o_.version);
                    else if (o_.version == -2) lateVersionAt_ = Clock::now() + std::chrono::milliseconds(2500);
                }
                break;
            case 0x02:
                speed_ = p[0] == 0 ? potMin_ + o_.pot : p[0];
                bufferedSpeed_ = false;
                break;
            case 0x05:
                potMin_ = p[0];
                break;
            case 0x07:
                Write(0x80 + o_.pot);
                break;
            case 0x0A:
                buffer_.clear();
                holding_ = false;
                if (keying_) {
                    std::printf("%ld key %c cut\n", Ms(), current_);
                    keying_ = false;
                }
                bufferedSpeed_ = false;
                busy_ = false;
                Write(0xC0);
                break;
            case 0x1C:
                buffer_.push_back({Item::Speed, p[0]});
                break;
            case 0x1E:
                buffer_.push_back({Item::CancelSpeed, 0});
                break;
            default:
                break;
        }
    }

    void StartChar(char c) {
        if (!busy_) {
            busy_ = true;
            Write(0xC4);
        }
        current_ = c;
        keying_ = true;
        const double dot = 1200.0 / (speed_ > 0 ? speed_ : 20);
        charEnd_ = Clock::now() + std::chrono::microseconds(static_cast<long>(Units(c) * dot * 1000));
        std::printf("%ld key %c start\n", Ms(), c);
        if (o_.echo) Write(static_cast<unsigned char>(c));
    }

    void Write(int b) {
        if (o_.silent) return;
        auto byte = static_cast<unsigned char>(b);
        // The host may have the port closed just now; what it misses is lost, as on a real line.
        if (write(fd_, &byte, 1) < 0 && errno != EIO && errno != EAGAIN) std::perror("write");
    }

    int fd_;
    Options o_;
    Clock::time_point start_;
    std::deque<Item> buffer_;
    int pendingCommand_ = -1;
    int need_ = 0;
    std::vector<int> params_;
    int speed_ = 20, baseSpeed_ = 20, potMin_ = 10;
    bool bufferedSpeed_ = false;
    bool keying_ = false, busy_ = false;
    bool holding_ = false;
    char current_ = 0;
    Clock::time_point charEnd_;
    std::optional<Clock::time_point> lateVersionAt_;
};

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    struct sigaction go {};
    go.sa_handler = LetGo;  // no SA_RESTART: the wait below wakes up for it
    sigaction(SIGUSR1, &go, nullptr);
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    // The slave stays open here too, so the host closing its port does not hang the line up.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("%s\n", name);
    Keyer keyer(master, o);
    for (;;) {
        int timeout = -1;
        if (auto due = keyer.NextDue()) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*due - Clock::now()).count();
            timeout = ms < 0 ? 0 : static_cast<int>(ms) + 1;
        }
        pollfd pfd{master, POLLIN, 0};
        int r = poll(&pfd, 1, timeout);
        if (r < 0 && errno != EINTR) return 1;
        if (r > 0 && (pfd.revents & POLLIN)) {
            unsigned char buf[256];
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                for (ssize_t i = 0; i < n; ++i) keyer.Received(buf[i]);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
                return 1;
            }
        } else if (r > 0 && (pfd.revents & (POLLHUP | POLLERR))) {
            // No host on the line just now: wait for the next open.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        keyer.Run();
    }
}
