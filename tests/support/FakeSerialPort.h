// A scripted serial port: the test decides what Open and Write return, sees every write, and delivers
// received bytes (which run the port's receive handler at once, as a receive event would).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/SerialPort.h"

namespace zob {

// What one port made by FakeSerialPorts did and will do; it outlives the port.
struct FakeSerialLine {
    // Script.
    SerialError openResult = SerialError::None;
    SerialError writeResult = SerialError::None;
    bool modemLines = true;  // false: DTR and RTS are refused, as on a pseudo-terminal
    bool drains = true;      // false: a Flush finds what was written still in the port

    // Record.
    std::vector<std::string> opens;  // device of each Open that succeeded
    std::vector<SerialLineSettings> settings;
    std::vector<std::string> writes;  // one entry per Write that succeeded
    std::string written;              // every byte written, in order
    std::string writtenFromAnyThread;  // every byte of WriteFromAnyThread, in order
    int closes = 0;
    int flushes = 0;
    std::vector<std::size_t> flushedAt;  // how much was written at each Flush
    int clears = 0;       // Clear calls: unread input and unsent output dropped
    int inputClears = 0;  // ClearInput calls: unread input dropped
    bool open = false;
    bool dtr = false, rts = false;
    std::size_t unsent = 0;  // what BytesToWrite reports

    // Delivers bytes as a receive event; nothing arrives while the port is closed.
    void Receive(const std::string& bytes) {
        if (!open) return;
        inbox += bytes;
        if (onReceive) onReceive();
    }
    // The open port fails (unplugged).
    void Fail(SerialError e) {
        if (open && onError) onError(e);
    }
    // Forgets what was written so far.
    void ClearWritten() {
        writes.clear();
        written.clear();
    }

    std::string inbox;
    std::function<void()> onReceive;
    std::function<void(SerialError)> onError;
};

class FakeSerialPort : public SerialPort {
  public:
    explicit FakeSerialPort(FakeSerialLine& line) : line_(line) {}
    ~FakeSerialPort() override {
        line_.onReceive = nullptr;
        line_.onError = nullptr;
        line_.open = false;
    }
    SerialError Open(const std::string& device, const SerialLineSettings& s) override {
        if (line_.open) return SerialError::AlreadyOpen;
        if (line_.openResult != SerialError::None) return line_.openResult;
        line_.open = true;
        line_.opens.push_back(device);
        line_.settings.push_back(s);
        return SerialError::None;
    }
    bool IsOpen() const override { return line_.open; }
    void Close() override {
        if (!line_.open) return;
        line_.open = false;
        line_.closes++;
        line_.inbox.clear();
        line_.dtr = false;  // a close drops DTR
    }
    bool SetDtr(bool on) override { return line_.open ? SetLine(line_.dtr, on) : !on; }
    bool SetRts(bool on) override { return SetLine(line_.rts, on); }
    SerialError Write(std::string_view bytes) override {
        if (!line_.open) return SerialError::NotOpen;
        if (line_.writeResult != SerialError::None) return line_.writeResult;
        line_.writes.emplace_back(bytes);
        line_.written.append(bytes);
        return SerialError::None;
    }
    std::string ReadAll() override { return std::exchange(line_.inbox, {}); }
    void Clear() override {
        ++line_.clears;
        line_.inbox.clear();
        line_.unsent = 0;
    }
    void ClearInput() override {
        ++line_.inputClears;
        line_.inbox.clear();
    }
    bool Flush(int) override {
        ++line_.flushes;
        line_.flushedAt.push_back(line_.written.size());
        return line_.open && line_.drains;
    }
    bool WriteFromAnyThread(std::string_view bytes, int) override {
        if (!line_.open || line_.writeResult != SerialError::None) return false;
        line_.writtenFromAnyThread.append(bytes);
        return true;
    }
    std::size_t BytesToWrite() const override { return line_.unsent; }
    void OnReceive(std::function<void()> h) override { line_.onReceive = std::move(h); }
    void OnError(std::function<void(SerialError)> h) override { line_.onError = std::move(h); }
    std::string ErrorText() const override { return "scripted error"; }

  private:
    bool SetLine(bool& state, bool on) {
        if (!line_.open || !line_.modemLines) return false;
        state = on;
        return true;
    }
    FakeSerialLine& line_;
};

// Makes fake ports; lines[i] is the i-th port made. Script lines ahead with Line(i).
class FakeSerialPorts : public SerialPorts {
  public:
    std::unique_ptr<SerialPort> Create() override { return std::make_unique<FakeSerialPort>(Line(made_++)); }
    FakeSerialLine& Line(std::size_t i) {
        while (lines.size() <= i) lines.emplace_back();
        return lines[i];
    }
    std::size_t Made() const { return made_; }
    std::deque<FakeSerialLine> lines;  // a deque keeps the lines in place as it grows

  private:
    std::size_t made_ = 0;
};

}  // namespace zob
