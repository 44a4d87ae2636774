// zob-radiosim run as a child process: its terminal path, its event log and its standard input.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace zob::test {

class RadioSim {
  public:
    // Starts the simulator with the options; Path() is empty when it could not start.
    explicit RadioSim(const std::vector<std::string>& options) {
        const char* dir = std::getenv("ZOB_TOOLS_DIR");
        const std::string exe = std::string(dir ? dir : ".") + "/zob-radiosim";
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        // Its log's times count from this moment, so they stand on this process's clock however long
        // the simulator takes to start.
        started_ = std::chrono::steady_clock::now();
        std::vector<std::string> all = options;
        all.insert(all.end(), {"--epoch", std::to_string(StartedMs())});
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& o : all) argv.push_back(const_cast<char*>(o.c_str()));
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            // Never outlives a test that crashed: it would hold the test's output open, and the runner
            // waiting for its end.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toSim_ = in[1];
        fromSim_ = out[0];
        // The first line is the terminal's path.
        std::string line;
        char c;
        while (read(fromSim_, &c, 1) == 1 && c != '\n') line += c;
        path_ = line;
        fcntl(fromSim_, F_SETFL, fcntl(fromSim_, F_GETFL) | O_NONBLOCK);
    }
    ~RadioSim() { Kill(); }
    RadioSim(const RadioSim&) = delete;
    RadioSim& operator=(const RadioSim&) = delete;

    const std::string& Path() const { return path_; }
    void Send(const std::string& line) {
        const std::string l = line + "\n";
        if (toSim_ >= 0 && write(toSim_, l.data(), l.size()) < 0) {
        }
    }
    // Every line logged so far.
    const std::vector<std::string>& Log() {
        char buf[4096];
        for (ssize_t n; fromSim_ >= 0 && (n = read(fromSim_, buf, sizeof buf)) > 0;) {
            pending_.append(buf, static_cast<std::size_t>(n));
            for (std::size_t e; (e = pending_.find('\n')) != std::string::npos;) {
                log_.push_back(pending_.substr(0, e));
                pending_.erase(0, e + 1);
            }
        }
        return log_;
    }
    // Lines logged that contain the text, as "<ms> ..." lines.
    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& l : Log())
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
    // The time of a logged line ("<ms> ...") on this process's steady clock, in ms since its epoch.
    long long SteadyMs(const std::string& line) const {
        const long long ms = std::atoll(line.c_str());
        return StartedMs() + ms;
    }
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (toSim_ >= 0) close(toSim_);
        if (fromSim_ >= 0) close(fromSim_);
        toSim_ = fromSim_ = -1;
    }

  private:
    long long StartedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(started_.time_since_epoch()).count();
    }
    pid_t pid_ = -1;
    int toSim_ = -1, fromSim_ = -1;
    std::string path_, pending_;
    std::vector<std::string> log_;
    std::chrono::steady_clock::time_point started_{};
};

}  // namespace zob::test
