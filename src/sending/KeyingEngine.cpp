#include "sending/KeyingEngine.h"

#include <algorithm>
#include <chrono>

#include "platform/KeyPolls.h"
#include "platform/KeyingTimer.h"

namespace zob {

namespace {

constexpr std::string_view kCWAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./? *";
constexpr std::size_t kSpaceIndex = 40;  // 0-based: characters outside the alphabet key as a space
// A stop request, and Esc or a cut in a silent wait, is seen within this much of any long wait.
constexpr std::int64_t kStopCheckNs = 2'000'000;
// Under real-time scheduling a wait inside the text sleeps up to a margin before its deadline and
// spins the rest: a real-time thread asleep can be woken tens of milliseconds late where the kernel
// does not preempt the system call running on its processor, and a dot late turns a gap inside a
// character into one between two, or a dot into a dash. The margin is learned from the thread's own
// wake-ups on this machine: the worst lateness of those of this second and the one before
// (kLatenessSlots), half as much again and kSpinRoomNs, at most a dot and kMaxSpinNs; a whole dot
// while no wake-up of that time is known. A wake-up later than the margin moves the edge by only what
// it lost beyond it. A spin looks for a stop at kSpinStepNs.
constexpr std::int64_t kSpinRoomNs = 200'000;
constexpr std::int64_t kMaxSpinNs = 50'000'000;
constexpr std::int64_t kSpinStepNs = 200'000;
constexpr std::int64_t kSecondNs = 1'000'000'000;

}  // namespace

std::string TypedTextAsCW(std::string_view typed) {
    std::string out(typed);
    for (char& c : out) {
        if (c == '.') c = '?';
        if (c == '+' || c == '-') c = ' ';
    }
    return out;
}

KeyingEngine::KeyingEngine(KeyingTimer& timer, KeyPolls& keys) : timer_(timer), keys_(keys) {}

KeyingEngine::~KeyingEngine() {
    Stop(1000);
    if (thread_.joinable()) thread_.join();
}

void KeyingEngine::Start(const KeyingSnapshot& snapshot, KeyingJob job, KeyOutput* output, bool holdOnFailure) {
    if (thread_.joinable()) thread_.join();
    snap_ = snapshot;
    output_ = output;
    holdOnFailure_ = holdOnFailure;
    ignoreFailures_ = false;
    outer_ = KeyingResult{};
    stop_ = false;
    failed_ = false;
    aborted_ = false;
    requested_ = 0;
    SetSpeed(snapshot.speed);
    running_ = true;
    thread_ = std::thread([this, job = std::move(job)]() mutable { ThreadMain(std::move(job)); });
}

bool KeyingEngine::StartPulse(KeyOutput* output, std::int64_t widthNs) {
    if (running_.load()) return false;
    if (thread_.joinable()) thread_.join();
    output_ = output;
    holdOnFailure_ = false;
    outer_ = KeyingResult{};
    stop_ = false;
    failed_ = false;
    aborted_ = false;
    running_ = true;
    thread_ = std::thread([this, widthNs] {
        realTime_ = timer_.EnterKeyingThread();
        t_ = timer_.NowNs();
        if (KeyEdge(true)) {
            t_ += widthNs;
            WaitUntil(t_, false);
            KeyEdge(false);
        }
        outer_.aborted = stop_.load();
        outer_.lineFailed = failed_.load();
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        finished_.notify_all();
    });
    return true;
}

void KeyingEngine::ThreadMain(KeyingJob job) {
    realTime_ = timer_.EnterKeyingThread();
    t_ = timer_.NowNs();
    bool ok = true;
    if (job.leadUntilNs > t_) {
        t_ = job.leadUntilNs;
        ok = WaitUntil(t_, true);
    }
    // Esc during the lead: nothing is keyed.
    if (ok && KeyPolls::Take(keys_.esc)) {
        aborted_ = true;
        ok = false;
    }
    if (ok) KeyBody(job, outer_);
    outer_.aborted = outer_.aborted || aborted_.load() || stop_.load();
    outer_.lineFailed = failed_.load();
    outer_.failureIgnored = ignoreFailures_;
    outer_.speedAtEnd = snap_.speed;
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    finished_.notify_all();
}

bool KeyingEngine::WaitUntil(std::int64_t deadline, bool silent, std::int64_t spinNs) {
    const std::int64_t spinFrom = deadline - spinNs;
    for (;;) {
        if (stop_.load()) return false;
        if (silent && KeyPolls::Take(keys_.esc)) {
            aborted_ = true;
            return false;
        }
        const std::int64_t now = timer_.NowNs();
        if (now >= deadline) return true;
        if (spinNs > 0 && now >= spinFrom) {
            timer_.SpinUntilNs(std::min(deadline, now + kSpinStepNs));
        } else {
            // Only the last sleep of a wait that spins none comes on time by itself: a stop check needs
            // no precision, and a spin follows the others.
            const std::int64_t end = spinNs > 0 ? spinFrom : deadline;
            const std::int64_t wake = std::min(end, now + kStopCheckNs);
            if (spinNs > 0 || wake < end)
                timer_.NapUntilNs(wake);
            else
                timer_.SleepUntilNs(wake);
            const std::int64_t woke = timer_.NowNs();
            NoteWake(woke, woke - wake);
        }
    }
}

void KeyingEngine::NoteWake(std::int64_t now, std::int64_t lateNs) {
    const std::int64_t second = now / kSecondNs;
    LatenessSlot& slot = lateness_[static_cast<std::size_t>(second % kLatenessSlots)];
    if (slot.second != second) slot = {second, 0};
    slot.worstNs = std::max(slot.worstNs, lateNs);
}

std::int64_t KeyingEngine::SpinOf(const ElementLengths& len) const {
    if (!realTime_) return 0;
    const std::int64_t bound = std::min(len.dot, kMaxSpinNs);
    const std::int64_t second = timer_.NowNs() / kSecondNs;
    std::int64_t worst = -1;
    for (const LatenessSlot& slot : lateness_)
        if (slot.second >= 0 && slot.second <= second && second - slot.second < kLatenessSlots)
            worst = std::max(worst, slot.worstNs);
    return worst < 0 ? bound : std::min(bound, kSpinRoomNs + worst + worst / 2);
}

bool KeyingEngine::KeyEdge(bool down) {
    if (!output_ || output_->Key(down)) return true;
    return AfterFailure();
}

bool KeyingEngine::AfterFailure() {
    // Whatever failed, the key is sent up: a half-done switch must not leave it down.
    output_->Key(false);
    if (ignoreFailures_) return true;
    if (holdOnFailure_) {
        std::unique_lock lock(mutex_);
        answer_ = 0;
        held_ = true;
        answered_.wait(lock, [this] { return answer_ != 0 || stop_.load(); });
        held_ = false;
        if (answer_ == 1 && !stop_.load()) {
            ignoreFailures_ = true;
            t_ = timer_.NowNs() + resumeLeadNs_;
            return true;
        }
    }
    failed_ = true;
    return false;
}

void KeyingEngine::Answer(bool goOn, std::int64_t leadNs) {
    {
        std::lock_guard lock(mutex_);
        if (!held_.load()) return;
        answer_ = goOn ? 1 : 2;
        resumeLeadNs_ = leadNs;
        held_ = false;  // answered: the caller must not see the same hold again
    }
    answered_.notify_all();
}

void KeyingEngine::SetSpeed(CWSpeedValues v) {
    snap_.speed = v;
    speed_ = v.CWSpeed;
    dotLength_ = v.DotLength;
}

CWSpeedValues KeyingEngine::CurrentSpeed() const {
    return CWSpeedValues{static_cast<Int16>(speed_.load()), snap_.speed.RefDotLength, dotLength_.load()};
}

void KeyingEngine::PublishCall(const std::string& call) {
    std::lock_guard lock(mutex_);
    publishedCall_ = call;
}

std::string KeyingEngine::ReadCall() {
    std::lock_guard lock(mutex_);
    return publishedCall_;
}

bool KeyingEngine::KeyBody(KeyingJob& job, KeyingResult& result) {
    const CWSpeedValues speedAtStart = snap_.speed;
    std::string& body = job.body;
    std::size_t end = body.size();
    bool ok = true;
    for (std::size_t i = 0; ok && i < end && i < body.size(); ++i) {
        const char c = body[i];
        if (c == '+' || c == '-') {
            SetSpeed(ChangeCWSpeed(snap_.speed, c == '+' ? 5 : -5, snap_.limits));
            result.speedChanged = true;
            continue;
        }
        std::size_t index = kCWAlphabet.find(c);
        if (index == std::string_view::npos) index = kSpaceIndex;
        const std::string& pattern = snap_.patterns[index];
        ElementLengths len;
        for (std::size_t k = 0; ok && k < pattern.size(); ++k) {
            const char e = pattern[k];
            len = ComputeElementLengths({snap_.method, snap_.speed.DotLength, snap_.speed.RefDotLength,
                                         snap_.Weight, DitMsAt(snap_.ditMsByWPM, snap_.speed.CWSpeed)});
            elements_.fetch_add(1);
            if (e == '1' || e == '3') {
                const bool speaker = output_ && output_->SoundsWholeElement();
                const std::int64_t length =
                    speaker ? (e == '1' ? len.beepDot : len.beepDash) : (e == '1' ? len.dot : len.dash);
                if (!WaitUntil(t_, true, SpinOf(len))) {
                    ok = false;
                    break;
                }
                // A key-down that comes late (the thread woke late on a busy machine) counts the
                // element from the moment it is keyed: the element is keyed whole, and what follows
                // moves on by as much. Counted from the missed deadline, a dash late by a dot would go
                // out as a dot. One late by no more than an eighth of a dot keeps the deadlines, its
                // element that much shorter: the few microseconds by which a spin or a wake-up passes
                // its deadline would otherwise move every later edge, and add up along the message.
                if (const std::int64_t now = timer_.NowNs(); now - t_ > len.dot / 8) t_ = now;
                if (!KeyEdge(true)) {
                    ok = false;
                    break;
                }
                t_ += length;
                const bool waited = WaitUntil(t_, false, SpinOf(len));
                // The key goes up whatever stopped the wait: no element is held.
                if (!KeyEdge(false) || !waited) {
                    ok = false;
                    break;
                }
            } else if (e == '0') {
                t_ += len.space7;
            } else if (e == '2') {
                t_ += len.space4;
            }
            if (k + 1 < pattern.size()) t_ += len.dot;
            if (!WaitUntil(t_, true, SpinOf(len))) {
                ok = false;
                break;
            }
            // The key polls between elements.
            if (KeyPolls::Take(keys_.esc)) {
                aborted_ = true;
                result.aborted = true;
                ok = false;
                break;
            }
            if (const int r = requested_.exchange(0); r > 0)
                SetSpeed({static_cast<Int16>(r), snap_.speed.RefDotLength, DotLengthAt(snap_.speed.RefDotLength, static_cast<Int16>(r))});
            if (KeyPolls::Take(keys_.faster))
                SetSpeed(ChangeCWSpeed(snap_.speed, snap_.speedKeyStep, snap_.limits));
            else if (KeyPolls::Take(keys_.slower))
                SetSpeed(ChangeCWSpeed(snap_.speed, -snap_.speedKeyStep, snap_.limits));
        }
        if (!ok) break;
        // The gap after the character has the lengths of its last element, as computed before it.
        if (!pattern.empty() && (pattern.back() == '1' || pattern.back() == '3')) {
            t_ += len.charGap;
            if (!WaitUntil(t_, true, SpinOf(len))) {
                ok = false;
                break;
            }
        }
        // The call as it is typed while it goes out: read at its last character.
        if (job.beginsWithCall && job.readTypedCall && i + 1 == job.callAsTyped.size()) {
            const std::string call = ReadCall();
            result.sentCallRead = true;
            result.sentCall = call;
            if (job.followTypedCall && call.size() > job.callAsTyped.size()) {
                const std::string added = TypedTextAsCW(call.substr(job.callAsTyped.size()));
                job.callAsTyped += added;
                body = job.callAsTyped + job.rest;
                end += added.size();
            }
        }
    }
    if (result.speedChanged) SetSpeed(speedAtStart);
    result.speedAtEnd = snap_.speed;
    return ok;
}

KeyingResult KeyingEngine::Finish() {
    if (thread_.joinable()) thread_.join();
    return outer_;
}

bool KeyingEngine::Stop(int timeoutMs) {
    stop_ = true;
    std::unique_lock lock(mutex_);
    answered_.notify_all();  // a hold ends with the stop
    const bool ended =
        finished_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !running_.load(); });
    lock.unlock();
    if (ended && thread_.joinable()) thread_.join();
    return ended;
}

}  // namespace zob
