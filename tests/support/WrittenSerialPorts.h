// The program's own serial ports (Qt's), each write noted with its device and the moment it was handed
// to the port: the order the program wrote in, on this process's steady clock, whatever moment a
// simulator on the other end of the line got round to reading it.
#pragma once

#include <chrono>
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
    };

    std::unique_ptr<SerialPort> Create() override { return std::make_unique<Port>(*this, real_.Create()); }

    std::vector<Written> Writes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return writes_;
    }

  private:
    class Port : public SerialPort {
      public:
        Port(WrittenSerialPorts& owner, std::unique_ptr<SerialPort> real) : owner_(owner), real_(std::move(real)) {}
        SerialError Open(const std::string& device, const SerialLineSettings& settings) override {
            device_ = device;
            return real_->Open(device, settings);
        }
        bool IsOpen() const override { return real_->IsOpen(); }
        void Close() override { real_->Close(); }
        bool SetDtr(bool on) override { return real_->SetDtr(on); }
        bool SetRts(bool on) override { return real_->SetRts(on); }
        SerialError Write(std::string_view bytes) override {
            owner_.Note(device_, bytes);
            return real_->Write(bytes);
        }
        std::string ReadAll() override { return real_->ReadAll(); }
        void Clear() override { real_->Clear(); }
        void ClearInput() override { real_->ClearInput(); }
        std::size_t BytesToWrite() const override { return real_->BytesToWrite(); }
        bool Flush(int ms) override { return real_->Flush(ms); }
        bool WriteFromAnyThread(std::string_view bytes, int ms) override {
            owner_.Note(device_, bytes);
            return real_->WriteFromAnyThread(bytes, ms);
        }
        void OnReceive(std::function<void()> handler) override { real_->OnReceive(std::move(handler)); }
        void OnError(std::function<void(SerialError)> handler) override { real_->OnError(std::move(handler)); }
        std::string ErrorText() const override { return real_->ErrorText(); }

      private:
        WrittenSerialPorts& owner_;
        std::unique_ptr<SerialPort> real_;
        std::string device_;
    };

    void Note(const std::string& device, std::string_view bytes) {
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
        std::lock_guard<std::mutex> lock(mutex_);
        writes_.push_back({device, std::string(bytes), ms});
    }

    QtSerialPorts real_;
    mutable std::mutex mutex_;
    std::vector<Written> writes_;
};

}  // namespace zob
