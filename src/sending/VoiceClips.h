// The recordings of a spoken call and exchange: read once and kept while the file stays the same,
// then joined into one stream in which each clip but the last sounds its length less the overlap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ClipPlayer.h"

namespace zob {

// Mono clips by path, read again when the file's size or modification time changed.
class ClipCache {
  public:
    explicit ClipCache(ClipReader& reader) : reader_(reader) {}
    // The clip of `path`; none with `error` (the reader's reason) when it cannot be read.
    std::shared_ptr<const SoundClip> Get(const std::string& path, std::string& error);
    void Clear() { clips_.clear(); }

  private:
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type mtime;
        std::shared_ptr<const SoundClip> clip;
    };
    ClipReader& reader_;
    std::map<std::string, Entry> clips_;
};

// A clip's length in ms, rounded down.
int ClipLengthMs(const SoundClip& clip);

struct Splice {
    std::shared_ptr<std::vector<std::int16_t>> samples;  // mono
    std::vector<int> intervalsMs;                         // per clip kept: its length less the overlap
    unsigned rate = 0;
    std::int64_t LengthMs() const {
        return rate ? static_cast<std::int64_t>(samples->size()) * 1000 / rate : 0;
    }
};

// Clip i sounds L_i - O ms: cut at frame floor((L_i - O) * rate / 1000), or followed by silence up to
// it when the overlap O is negative; the last clip sounds whole. A clip whose L - O is not above 0
// ends the list there: it and those after it are left out. All clips have the first one's rate.
Splice SpliceClips(const std::vector<std::shared_ptr<const SoundClip>>& clips, int overlapMs);

}  // namespace zob
