/*
 * Loads the tone file's first channel into memory and plays it in a loop from an audio thread.
 * Open fills tone_, rate_ and pcm_ before it starts the thread, and they stay unchanged while it
 * runs, so Stream reads them without a lock. The keying side reaches the thread through atomic
 * flags that Stream looks at once per period.
 */
#include "platform/linux/AlsaSidetone.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <algorithm>

namespace zob {

AlsaSidetone::~AlsaSidetone() {
    quit_ = true;
    // The thread must have ended before the device it writes to is closed.
    if (thread_.joinable()) thread_.join();
    if (pcm_) snd_pcm_close(static_cast<snd_pcm_t*>(pcm_));
}

bool AlsaSidetone::Open(const std::string& toneFile) {
    // Once open, a further call keeps the present tone and device, whatever file it names.
    if (open_) return true;
    SF_INFO info{};
    SNDFILE* f = sf_open(toneFile.c_str(), SFM_READ, &info);
    if (!f) {
        error_ = toneFile + ": " + sf_strerror(nullptr);
        return false;
    }
    std::vector<std::int16_t> frames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_short(f, frames.data(), info.frames);
    sf_close(f);
    if (got <= 0 || info.channels < 1) {
        error_ = toneFile + ": no sound in the file";
        return false;
    }
    // The first channel, mono.
    tone_.resize(static_cast<std::size_t>(got));
    // In a stereo file the samples lie L0 R0 L1 R1, so i = 1 takes index 2, which is L1.
    for (sf_count_t i = 0; i < got; ++i) tone_[static_cast<std::size_t>(i)] = frames[static_cast<std::size_t>(i * info.channels)];
    rate_ = static_cast<unsigned>(info.samplerate);

    if (pcmNameNow_) pcmName_ = pcmNameNow_();
    snd_pcm_t* pcm = nullptr;
    // Mode 0 opens for blocking writes, and these set the pace of the audio thread.
    int err = snd_pcm_open(&pcm, pcmName_.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (err >= 0)
        // 20 ms of buffer in four periods of 5 ms.
        err = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate_, 1, 20000);
    if (err < 0) {
        error_ = "sound device " + pcmName_ + ": " + snd_strerror(err);
        if (pcm) snd_pcm_close(pcm);
        return false;
    }
    pcm_ = pcm;
    open_ = true;
    quit_ = false;
    thread_ = std::thread([this] { Stream(); });
    return true;
}

void AlsaSidetone::Stream() {
    auto* pcm = static_cast<snd_pcm_t*>(pcm_);
    // At 48000 Hz this is 240 frames. The minimum of 1 keeps the period from being empty at very
    // low rates.
    const std::size_t period = std::max<std::size_t>(1, rate_ / 200);  // 5 ms
    // At 48000 Hz a full ramp takes 192 samples, so the gain moves by 1/192 per sample.
    const float step = 1.0f / (static_cast<float>(rate_) * 0.004f);     // 4 ms ramps
    std::vector<std::int16_t> buffer(period);
    std::size_t pos = 0;
    float gain = 0;
    while (!quit_) {
        // The exchange clears the request as it reads it, so one Rewind restarts the tone once.
        if (rewind_.exchange(false)) pos = 0;
        const float target = gate_ ? 1.0f : 0.0f;
        for (std::size_t i = 0; i < period; ++i) {
            // The gain moves on from where it stands, so a gate that turns round in mid-ramp makes
            // no jump. While the gate is closed zeros are written, which keeps the device
            // supplied.
            if (gain < target) gain = std::min(target, gain + step);
            if (gain > target) gain = std::max(target, gain - step);
            buffer[i] = static_cast<std::int16_t>(static_cast<float>(tone_[pos]) * gain);
            // The file loops when it ends in the middle of a message.
            if (++pos == tone_.size()) pos = 0;
        }
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, buffer.data(), period);
        // After an underrun the device is made ready again and the loop goes on with the next
        // period.
        if (n < 0) n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
        if (n < 0) break;  // the device went away: silence from now on
    }
}

}  // namespace zob
