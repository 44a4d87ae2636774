// The voice keyer's sound without a sound card: a reader that makes clips by file name and a player
// that records every device opened and every stream started or cut.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ClipPlayer.h"

namespace zob {

// Clips by file name (the part after the last "/"): `frames` frames of the value `level`.
class FakeClipReader : public ClipReader {
  public:
    struct Made {
        int frames = 1600;
        std::int16_t level = 1;
        unsigned rate = 8000;
        unsigned channels = 1;
    };
    bool Read(const std::string& path, SoundClip& clip, std::string& error) override {
        reads.push_back(path);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        auto it = clips.find(name);
        if (it == clips.end()) {
            error = missingError;
            return false;
        }
        clip.rate = it->second.rate;
        clip.channels = it->second.channels;
        clip.samples.assign(static_cast<std::size_t>(it->second.frames) * it->second.channels, it->second.level);
        return true;
    }
    std::map<std::string, Made> clips;
    std::vector<std::string> reads;
    std::string missingError = "System error : No such file or directory.";
};

class RecordingClipPlayer : public ClipPlayer {
  public:
    bool Open(const std::string& pcmName, unsigned rate, unsigned channels) override {
        opened.push_back(pcmName + " " + std::to_string(rate) + "/" + std::to_string(channels));
        if (!openError.empty()) {
            error = openError;
            return false;
        }
        return true;
    }
    bool Play(std::shared_ptr<const std::vector<std::int16_t>> samples) override {
        failed = false;
        streams.push_back(*samples);
        return true;
    }
    void Stop() override {
        ++stops;
        if (onStop) onStop();
    }
    bool Failed() const override { return failed; }
    std::string Error() const override { return error; }
    void Close() override { ++closes; }

    std::vector<std::string> opened;
    std::vector<std::vector<std::int16_t>> streams;
    int stops = 0;
    int closes = 0;
    bool failed = false;  // a test sets it to fail the stream mid-way
    std::string openError;
    std::string error;
    // Each stop as it comes, so that a test can place it among the other devices' writes.
    std::function<void()> onStop;
};

}  // namespace zob
