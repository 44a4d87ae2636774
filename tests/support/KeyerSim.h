// zob-keyersim run as a child process: its terminal path, the bytes it received and what it keyed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zob::test {

// zob-keyersim as a child process; its standard output is read as it comes.
class KeyerSim {
  public:
    explicit KeyerSim(const std::vector<std::string>& args) {
        const char* tools = std::getenv("ZOB_TOOLS_DIR");
        std::string exe = std::string(tools ? tools : "tools") + "/zob-keyersim";
        int fds[2];
        if (pipe(fds) != 0) return;
        // Its times count from this moment, so they stand on this process's clock however long the
        // simulator takes to start.
        started_ = std::chrono::steady_clock::now();
        std::vector<std::string> copy = args;
        copy.insert(copy.end(), {"--epoch", std::to_string(StartedMs())});
        std::vector<char*> argv{exe.data()};
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that crashed
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
        fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
        for (int i = 0; i < 200 && path_.empty(); ++i) {
            Pump(20);
            if (auto nl = text_.find('\n'); nl != std::string::npos) {
                path_ = text_.substr(0, nl);
                text_.erase(0, nl + 1);
            }
        }
    }
    ~KeyerSim() {
        if (pid_ > 0) {
            kill(pid_, SIGCONT);
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    const std::string& Path() const { return path_; }
    pid_t Pid() const { return pid_; }
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // The event lines so far (after the path).
    std::vector<std::string> Lines() {
        Pump(0);
        std::vector<std::string> lines;
        std::istringstream in(text_);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // Every byte received so far, in order.
    std::string Received() {
        std::string bytes;
        for (const std::string& l : Lines()) {
            std::istringstream in(l);
            long ms;
            std::string what, hex;
            if (in >> ms >> what >> hex && what == "rx") bytes += static_cast<char>(std::stoi(hex, nullptr, 16));
        }
        return bytes;
    }
    // The characters keyed so far, in order.
    std::string Keyed() {
        std::string keyed;
        for (const std::string& l : Lines()) {
            const std::size_t at = l.find(" key ");
            if (at != std::string::npos && l.size() > at + 5 && l.ends_with(" start")) keyed += l[at + 5];
        }
        return keyed;
    }
    // A character the chip keyed: when it began, when it ended (with the gap after it), and whether a
    // clear-buffer cut it short.
    struct KeyedCharacter {
        char c;
        long startMs, endMs;
        bool cut;
    };
    // The characters keyed so far whose end has come, in order.
    std::vector<KeyedCharacter> KeyedCharacters() {
        std::vector<KeyedCharacter> keyed;
        std::optional<KeyedCharacter> open;
        for (const std::string& l : Lines()) {
            const std::size_t at = l.find(" key ");
            if (at == std::string::npos || l.size() < at + 7) continue;
            const long ms = std::stol(l.substr(0, at));
            const std::string what = l.substr(at + 7);
            if (what == "start") {
                open = KeyedCharacter{l[at + 5], ms, ms, false};
            } else if (open) {
                open->endMs = ms;
                open->cut = what == "cut";
                keyed.push_back(*open);
                open.reset();
            }
        }
        return keyed;
    }
    // The time of an event line ("<ms> ...") on this process's steady clock, in ms since its epoch, as
    // RadioSim::SteadyMs gives it.
    long long SteadyMs(const std::string& line) const {
        return StartedMs() + std::atoll(line.c_str());
    }
    // Lines up to now are forgotten.
    void Mark() {
        Pump(0);
        text_.clear();
    }


  private:
    long long StartedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(started_.time_since_epoch()).count();
    }
    void Pump(int ms) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return;
        char buf[4096];
        for (ssize_t n; (n = read(out_, buf, sizeof buf)) > 0;) text_.append(buf, static_cast<std::size_t>(n));
    }
    pid_t pid_ = -1;
    int out_ = -1;
    std::string path_, text_;
    std::chrono::steady_clock::time_point started_{};
};

}  // namespace zob::test
