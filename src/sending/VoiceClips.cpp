/*
 * Turns recordings into something that can be streamed in one go. ClipCache reads a file, mixes it
 * to one channel and hands out shared clips, and SpliceClips joins such clips and gives the time
 * to wait for each. The splice counts one sample per frame, so it relies on the cache's mixing.
 */
#include "sending/VoiceClips.h"

#include <system_error>

namespace zob {

namespace {

// The channels mixed down to one.
std::shared_ptr<const SoundClip> Mono(SoundClip clip) {
    // Averages the channels of each frame, rounding toward zero: 1000 and -501 give 249. The sum
    // is an int because two 16-bit samples can exceed 16 bits.
    if (clip.channels > 1) {
        const std::size_t frames = static_cast<std::size_t>(clip.Frames());
        std::vector<std::int16_t> mono(frames);
        for (std::size_t f = 0; f < frames; ++f) {
            int sum = 0;
            for (unsigned c = 0; c < clip.channels; ++c) sum += clip.samples[f * clip.channels + c];
            mono[f] = static_cast<std::int16_t>(sum / static_cast<int>(clip.channels));
        }
        clip.samples = std::move(mono);
        clip.channels = 1;
    }
    return std::make_shared<const SoundClip>(std::move(clip));
}

}  // namespace

std::shared_ptr<const SoundClip> ClipCache::Get(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const auto mtime = ec ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, ec);
    // When size or time cannot be queried, the entry is neither used nor stored, since a later
    // change could not be noticed.
    if (!ec) {
        auto it = clips_.find(path);
        if (it != clips_.end() && it->second.size == size && it->second.mtime == mtime) return it->second.clip;
    }
    SoundClip clip;
    if (!reader_.Read(path, clip, error)) {
        clips_.erase(path);
        return nullptr;
    }
    auto mono = Mono(std::move(clip));
    if (!ec) clips_[path] = Entry{size, mtime, mono};
    return mono;
}

int ClipLengthMs(const SoundClip& clip) {
    return clip.rate ? static_cast<int>(clip.Frames() * 1000 / clip.rate) : 0;
}

Splice SpliceClips(const std::vector<std::shared_ptr<const SoundClip>>& clips, int overlapMs) {
    Splice s;
    s.samples = std::make_shared<std::vector<std::int16_t>>();
    if (clips.empty()) return s;
    s.rate = clips.front()->rate;
    std::vector<std::size_t> cuts;
    for (const auto& clip : clips) {
        // At 8000 Hz a 1000 ms clip with overlap 200 has interval 800 and is cut at frame 6400.
        // With overlap -100 the interval is 1100, so 800 zero frames follow its 8000.
        const int interval = ClipLengthMs(*clip) - overlapMs;
        if (interval <= 0) break;
        s.intervalsMs.push_back(interval);
        cuts.push_back(static_cast<std::size_t>(static_cast<std::int64_t>(interval) * s.rate / 1000));
    }
    const std::size_t kept = s.intervalsMs.size();
    for (std::size_t i = 0; i < kept; ++i) {
        const std::vector<std::int16_t>& frames = clips[i]->samples;
        const std::size_t take = i + 1 == kept ? frames.size() : std::min(cuts[i], frames.size());
        s.samples->insert(s.samples->end(), frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(take));
        if (i + 1 < kept && cuts[i] > take) s.samples->insert(s.samples->end(), cuts[i] - take, 0);
    }
    return s;
}

}  // namespace zob
