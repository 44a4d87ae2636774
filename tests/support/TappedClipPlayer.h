// A silent sound device for the whole program, whose every stream started and cut is noted among the
// program's serial writes (WrittenSerialPorts) as a write of "play" or "stop" to the device "sound": the
// order of a cut (the sound's stop, a radio's release, the other's transmit command) reads from one list.
#pragma once

#include "platform/ClipPlayer.h"
#include "support/WrittenSerialPorts.h"

namespace zob {

class TappedClipPlayer : public ClipPlayer {
  public:
    static constexpr const char* kDevice = "sound";
    explicit TappedClipPlayer(WrittenSerialPorts& tap) : tap_(tap) {}
    bool Open(const std::string&, unsigned, unsigned) override { return true; }
    bool Play(std::shared_ptr<const std::vector<std::int16_t>>) override {
        tap_.NoteElsewhere(kDevice, "play");
        return true;
    }
    void Stop() override { tap_.NoteElsewhere(kDevice, "stop"); }
    bool Failed() const override { return false; }
    std::string Error() const override { return {}; }
    void Close() override {}

  private:
    WrittenSerialPorts& tap_;
};

}  // namespace zob
