/*
 * Reads sound files into 16-bit samples and plays them on an ALSA device from one sound thread.
 * Callers queue numbered requests and wake the thread through an eventfd; Run takes the whole
 * queue, passes each request to Handle, publishes the last number done, and lets Pump feed the
 * device while a stream is set. Open, Stop and Close wait for their number with a time limit,
 * while Play returns at once and its outcome is told later by number. The mutex covers the queue,
 * the done number, the open result and the error text.
 */
#include "platform/linux/AlsaClipPlayer.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sndfile.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace zob {

namespace {

// Pump's error text spells out 500 ms as well, so the two change together.
constexpr int kStallMs = 500;
constexpr unsigned kLatencyUs = 30000;

// The steady clock does not jump when the system time is set, so a clock change cannot look like a
// stall.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t NowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// ALSA's global configuration is kept for the life of the process; it is given back at exit so that
// a leak checker sees nothing left behind.
void FreeAlsaConfigAtExit() {
    // The static's initialiser runs once per process, so several devices still register a single
    // exit hook.
    static const bool once = [] {
        std::atexit([] { snd_config_update_free_global(); });
        return true;
    }();
    (void)once;
}

}  // namespace

bool SndfileClipReader::Read(const std::string& path, SoundClip& clip, std::string& error) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        // There is no handle to ask after a failed open, so the library's global error is read.
        error = sf_strerror(nullptr);
        return false;
    }
    // Checked before the sizes are computed: a negative frame count would turn into a huge resize.
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        sf_close(f);
        error = "no sound in the file";
        return false;
    }
    clip.rate = static_cast<unsigned>(info.samplerate);
    clip.channels = static_cast<unsigned>(info.channels);
    clip.samples.resize(static_cast<std::size_t>(info.frames) * clip.channels);
    // Counts in frames, not samples, and converts whatever format the file has to 16 bits.
    const sf_count_t got = sf_readf_short(f, clip.samples.data(), info.frames);
    if (got < 0 || sf_error(f) != SF_ERR_NO_ERROR) {
        // The text is fetched while the handle still exists.
        error = sf_strerror(f);
        sf_close(f);
        return false;
    }
    // The header may promise more than the file holds: 1000 stereo frames promised and 800 read
    // leaves 1600 samples, not 2000 with a silent tail.
    clip.samples.resize(static_cast<std::size_t>(got) * clip.channels);
    sf_close(f);
    return true;
}

AlsaSoundDevice::AlsaSoundDevice() {
    FreeAlsaConfigAtExit();
}

AlsaSoundDevice::~AlsaSoundDevice() {
    Close();
}

bool AlsaSoundDevice::Open(const std::string& name, unsigned rate, unsigned channels, std::string& error) {
    Close();
    snd_pcm_t* pcm = nullptr;
    int err = snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    // The 1 after the rate allows ALSA to resample, so a clip's rate need not be one the hardware
    // has. The latency is in microseconds: at 48000 Hz, 30000 comes to 1440 frames.
    if (err >= 0)
        err = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1,
                                 kLatencyUs);
    if (err < 0) {
        // A device that opened but refused the parameters is closed again, and pcm_ stays null.
        if (pcm) snd_pcm_close(pcm);
        error = snd_strerror(err);
        return false;
    }
    pcm_ = pcm;
    return true;
}

void AlsaSoundDevice::Close() {
    if (pcm_) snd_pcm_close(static_cast<snd_pcm_t*>(pcm_));
    pcm_ = nullptr;
}

long AlsaSoundDevice::Avail() {
    return snd_pcm_avail_update(static_cast<snd_pcm_t*>(pcm_));
}

long AlsaSoundDevice::Write(const std::int16_t* samples, std::size_t frames) {
    return snd_pcm_writei(static_cast<snd_pcm_t*>(pcm_), samples, frames);
}

int AlsaSoundDevice::Recover(int err) {
    // The last argument keeps ALSA from printing its own message; a negative result means the
    // error was not one it can recover from.
    return snd_pcm_recover(static_cast<snd_pcm_t*>(pcm_), err, 1);
}

void AlsaSoundDevice::Drop() {
    auto* pcm = static_cast<snd_pcm_t*>(pcm_);
    snd_pcm_drop(pcm);
    // A dropped stream takes no frames until it is prepared again.
    snd_pcm_prepare(pcm);
}

void AlsaSoundDevice::Drain() {
    // A stream shorter than the start threshold starts here; a device that buffers, as the file
    // plugin does, passes it on.
    auto* pcm = static_cast<snd_pcm_t*>(pcm_);
    if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm);
    snd_pcm_drain(pcm);
}

void AlsaSoundDevice::AddPollDescriptors(std::vector<pollfd>& fds) {
    auto* pcm = static_cast<snd_pcm_t*>(pcm_);
    const int count = snd_pcm_poll_descriptors_count(pcm);
    if (count <= 0) return;
    // Appends behind the entries already there, because the caller keeps its own descriptor in
    // front.
    const std::size_t at = fds.size();
    fds.resize(at + static_cast<std::size_t>(count));
    snd_pcm_poll_descriptors(pcm, fds.data() + at, static_cast<unsigned>(count));
}

std::string AlsaSoundDevice::ErrorText(int err) const {
    return snd_strerror(err);
}

AlsaClipPlayer::AlsaClipPlayer(SoundDevice& device) : device_(device) {
    event_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Started in the body, when every member is initialised and event_ is set, since Run uses them
    // at once.
    thread_ = std::thread([this] { Run(); });
}

AlsaClipPlayer::~AlsaClipPlayer() {
    AwaitDone(Post(Request(Cmd::Quit)), 2000);
    // The wait above is limited but the join is not. The eventfd is closed after it because the
    // thread polls that descriptor until it returns.
    if (thread_.joinable()) thread_.join();
    if (event_ >= 0) ::close(event_);
}

std::uint64_t AlsaClipPlayer::Post(Request r) {
    std::uint64_t seq;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Number and queue place are given under one lock, so requests are handled in number order
        // and AwaitDone can compare with >=.
        seq = r.seq = nextSeq_++;
        queue_.push_back(std::move(r));
    }
    const std::uint64_t one = 1;
    // Written after the push: a request that arrives just after Run emptied the queue leaves the
    // eventfd readable, so the next poll returns at once.
    [[maybe_unused]] const ssize_t w = ::write(event_, &one, sizeof one);
    return seq;
}

bool AlsaClipPlayer::AwaitDone(std::uint64_t seq, int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return doneCv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return doneSeq_ >= seq; });
}

bool AlsaClipPlayer::Open(const std::string& pcmName, unsigned rate, unsigned channels) {
    Request r(Cmd::Open);
    r.name = pcmName;
    r.rate = rate;
    r.channels = channels;
    const std::uint64_t seq = Post(std::move(r));
    // On a timeout the request stays queued and may still be carried out later; the caller just
    // stops waiting for it.
    if (!AwaitDone(seq, 1000)) {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = "sound device " + pcmName + ": no answer within a second";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return lastOpenOk_;
}

bool AlsaClipPlayer::Play(std::shared_ptr<const std::vector<std::int16_t>> samples) {
    firstWriteNs_ = 0;
    Request r(Cmd::Play);
    r.samples = std::move(samples);
    // Nothing is waited for, so true means only that the request was queued; Failed() and
    // StreamDone() compare against this number.
    playSeq_ = Post(std::move(r));
    return true;
}

void AlsaClipPlayer::Stop() {
    AwaitDone(Post(Request(Cmd::Stop)), 1000);
}

void AlsaClipPlayer::Close() {
    AwaitDone(Post(Request(Cmd::Close)), 1000);
}

std::string AlsaClipPlayer::Error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

void AlsaClipPlayer::Fail(const std::string& why) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = "sound device " + name_ + ": " + why;
    }
    // Set after the error text, so a caller that sees Failed() finds the reason already stored.
    failedSeq_ = streamSeq_;
    stream_.reset();
    streamDoneSeq_ = streamSeq_;
    if (open_) device_.Drop();
}

void AlsaClipPlayer::CloseDevice() {
    if (open_) device_.Close();
    open_ = false;
    stream_.reset();
    // A stream cut by closing counts as done, not as failed.
    streamDoneSeq_ = streamSeq_;
}

void AlsaClipPlayer::Handle(Request& r) {
    switch (r.cmd) {
        case Cmd::Open: {
            // The same device, rate and channels already open count as success without touching
            // the device, so a running stream plays on.
            bool ok = open_ && r.name == name_ && r.rate == rate_ && r.channels == channels_;
            std::string error;
            if (!ok) {
                CloseDevice();
                std::string why;
                if (!device_.Open(r.name, r.rate, r.channels, why)) {
                    error = "sound device " + r.name + ": " + why;
                } else {
                    open_ = true;
                    name_ = r.name;
                    rate_ = r.rate;
                    channels_ = r.channels;
                    ok = true;
                }
            }
            // Locked only now, so a slow device open does not block callers that post a request or
            // read the error.
            std::lock_guard<std::mutex> lock(mutex_);
            lastOpenOk_ = ok;
            if (!ok) error_ = error;
            break;
        }
        case Cmd::Play:
            // Set before anything can fail, so that Fail() marks this request and not the stream
            // before it.
            streamSeq_ = r.seq;
            // Cleared a second time because the older stream may have written its first frames
            // after Play() cleared it.
            firstWriteNs_ = 0;
            if (!open_) {
                name_ = name_.empty() ? "(none)" : name_;
                Fail("not open");
                break;
            }
            // Cuts what is still sounding and leaves the device prepared for the new stream.
            device_.Drop();
            stream_ = std::move(r.samples);
            pos_ = 0;
            lastProgressMs_ = NowMs();
            // No samples is a stream that is done at once, without an error.
            if (!stream_ || stream_->empty()) {
                stream_.reset();
                streamDoneSeq_ = streamSeq_;
            }
            break;
        case Cmd::Stop:
            if (open_) device_.Drop();
            stream_.reset();
            streamDoneSeq_ = streamSeq_;
            break;
        case Cmd::Close:
        case Cmd::Quit:
            CloseDevice();
            break;
    }
}

// Hands the device what it takes now; Fail()s on an error that cannot be recovered or on a stall.
void AlsaClipPlayer::Pump() {
    const std::vector<std::int16_t>& s = *stream_;
    for (;;) {
        const long avail = device_.Avail();
        if (avail < 0) {
            const int err = device_.Recover(static_cast<int>(avail));
            if (err < 0) return Fail(device_.ErrorText(err));
            continue;
        }
        // pos_ counts samples and the device counts frames: 10 stereo samples with 4 handed over
        // leave 3 frames. If the device has room for 2, n is 2 and pos_ moves on to 8.
        const std::size_t left = (s.size() - pos_) / channels_;
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(avail), left);
        // The device is full for now; Run waits in poll() and calls again.
        if (n == 0) break;
        const long w = device_.Write(s.data() + pos_, n);
        if (w == -EAGAIN) break;
        if (w < 0) {
            const int err = device_.Recover(static_cast<int>(w));
            if (err < 0) return Fail(device_.ErrorText(err));
            continue;
        }
        if (w > 0) {
            // Taken on the first successful write only, before pos_ moves off 0.
            if (pos_ == 0) firstWriteNs_ = NowNs();
            pos_ += static_cast<std::size_t>(w) * channels_;
            lastProgressMs_ = NowMs();
        }
        if (pos_ >= s.size()) break;
    }
    if (pos_ >= s.size()) {
        // Everything is handed over: the device plays it out.
        device_.Drain();
        stream_.reset();
        streamDoneSeq_ = streamSeq_;
        return;
    }
    // Reached with samples left over. A full buffer is normal, so it fails only when no write has
    // succeeded for longer than the limit.
    if (NowMs() - lastProgressMs_ > kStallMs) Fail("no progress for 500 ms");
}

void AlsaClipPlayer::Run() {
    std::vector<pollfd> fds;
    for (;;) {
        std::deque<Request> work;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Swapping empties the queue in one step, and the requests are then handled without
            // the lock.
            work.swap(queue_);
        }
        std::uint64_t last = 0;
        bool quit = false;
        for (Request& r : work) {
            Handle(r);
            last = r.seq;
            quit = quit || r.cmd == Cmd::Quit;
        }
        // Numbers start at 1, so 0 means the queue was empty and there is nobody to tell.
        if (last) {
            std::lock_guard<std::mutex> lock(mutex_);
            doneSeq_ = last;
            doneCv_.notify_all();
        }
        // After the notify, so the destructor's wait for Quit ends before the thread does.
        if (quit) return;
        if (stream_) Pump();

        // The eventfd is always entry 0, with the device's descriptors behind it. With no stream
        // the timeout of -1 lets the thread sleep until a request is posted.
        fds.assign(1, pollfd{event_, POLLIN, 0});
        int timeout = -1;
        if (stream_) {
            device_.AddPollDescriptors(fds);
            timeout = 20;  // the stall watch runs even when the device never wakes us
        }
        ::poll(fds.data(), static_cast<nfds_t>(fds.size()), timeout);
        // Reading resets the counter, which would otherwise make every later poll return at once.
        // The device's own events are not examined: the next Pump asks it for room.
        if (fds[0].revents & POLLIN) {
            std::uint64_t v;
            [[maybe_unused]] const ssize_t r = ::read(event_, &v, sizeof v);
        }
    }
}

}  // namespace zob
