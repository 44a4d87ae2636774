// The program's own serial ports (Qt's), each write noted with its device and the moment it was handed
// to the port: the order the program wrote in, on this process's steady clock, whatever moment a
// simulator on the other end of the line got round to reading it. Each write also notes what the other
// ports still held then: the bytes written to them that had not left (a port's buffer sends them when
// the event loop next runs, unless a flush sent them at once).
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SerialPort.h"
#include "platform/qt/QtSerialPort.h"

namespace zob {

class WrittenSerialPorts : public SerialPorts {
  public:
    struct Written {
        std::string device;
        std::string bytes;
        long long ms;  // the steady clock's milliseconds since its epoch
        std::map<std::string, std::string> unsentElsewhere;  // device: its bytes not yet out of its port
        long long ns = 0;                                    // the same moment in nanoseconds
    };

    std::unique_ptr<SerialPort> Create() override { return std::make_unique<Port>(*this, real_.Create()); }

    std::vector<Written> Writes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return writes_;
    }
    // What another device (the sound, named `device`) was told, in the writes' order and on their clock.
    void NoteElsewhere(const std::string& device, std::string_view what) { Note(nullptr, what, device); }

  private:
    class Port : public SerialPort {
      public:
        Port(WrittenSerialPorts& owner, std::unique_ptr<SerialPort> real)
            : owner_(owner), real_(std::move(real)) {
            std::lock_guard<std::mutex> lock(owner_.mutex_);
            owner_.ports_.push_back(this);
        }
        ~Port() override {
            std::lock_guard<std::mutex> lock(owner_.mutex_);
            std::erase(owner_.ports_, this);
        }
        SerialError Open(const std::string& device, const SerialLineSettings& settings) override {
            device_ = device;
            return real_->Open(device, settings);
        }
        bool IsOpen() const override { return real_->IsOpen(); }
        void Close() override {
            real_->Close();
            unsent_.clear();
        }
        bool SetDtr(bool on) override { return real_->SetDtr(on); }
        bool SetRts(bool on) override { return real_->SetRts(on); }
        SerialError Write(std::string_view bytes) override {
            owner_.Note(this, bytes);
            Sent();
            const SerialError e = real_->Write(bytes);
            unsent_ += bytes;
            Sent();
            return e;
        }
        std::string ReadAll() override { return real_->ReadAll(); }
        void Clear() override { real_->Clear(); }
        void ClearInput() override { real_->ClearInput(); }
        std::size_t BytesToWrite() const override { return real_->BytesToWrite(); }
        bool Flush(int ms) override {
            const bool out = real_->Flush(ms);
            if (out) unsent_.clear();
            return out;
        }
        bool WriteFromAnyThread(std::string_view bytes, int ms) override {
            owner_.Note(nullptr, bytes, device_);
            return real_->WriteFromAnyThread(bytes, ms);
        }
        void OnReceive(std::function<void()> handler) override { real_->OnReceive(std::move(handler)); }
        void OnError(std::function<void(SerialError)> handler) override { real_->OnError(std::move(handler)); }
        std::string ErrorText() const override { return real_->ErrorText(); }

        // What was written and has not left the port: nothing once the port holds nothing unsent.
        void Sent() {
            if (!real_->IsOpen() || real_->BytesToWrite() == 0) unsent_.clear();
        }
        const std::string& Device() const { return device_; }
        const std::string& Unsent() const { return unsent_; }

      private:
        WrittenSerialPorts& owner_;
        std::unique_ptr<SerialPort> real_;
        std::string device_;
        std::string unsent_;
    };

    // From the window thread (`by` the port written) or from any thread (none: the others are not read).
    void Note(Port* by, std::string_view bytes, const std::string& device = {}) {
        const long long ns = std::chrono::steady_clock::now().time_since_epoch().count();
        std::lock_guard<std::mutex> lock(mutex_);
        Written w{by ? by->Device() : device, std::string(bytes), ns / 1'000'000, {}, ns};
        if (by)
            for (Port* other : ports_) {
                if (other == by) continue;
                other->Sent();
                if (!other->Unsent().empty()) w.unsentElsewhere[other->Device()] += other->Unsent();
            }
        writes_.push_back(std::move(w));
    }

    QtSerialPorts real_;
    mutable std::mutex mutex_;
    std::vector<Port*> ports_;
    std::vector<Written> writes_;
};

}  // namespace zob
