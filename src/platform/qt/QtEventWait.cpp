#include "platform/qt/QtEventWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ZOB_SWITCH_STACK_BEGIN(save, bottom, size) __sanitizer_start_switch_fiber(save, bottom, size)
#define ZOB_SWITCH_STACK_END(save, bottom, size) __sanitizer_finish_switch_fiber(save, bottom, size)
#else
#define ZOB_SWITCH_STACK_BEGIN(save, bottom, size) ((void)(save), (void)(bottom), (void)(size))
#define ZOB_SWITCH_STACK_END(save, bottom, size) ((void)(save), (void)(bottom), (void)(size))
#endif

namespace zob {

namespace {

// As deep as the main thread's: the operation may show a box, which paints.
constexpr std::size_t kStackBytes = 8u << 20;
constexpr int kDriveMs = 1;

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

}  // namespace

struct QtEventWait::Apart {
    QtEventWait* owner = nullptr;
    const std::function<void()>* operation = nullptr;
    ucontext_t context{};
    ucontext_t resumer{};
    void* stack = nullptr;
    bool ended = false;
    std::exception_ptr error;
    // The wait it is held in, while it is held.
    const std::function<bool()>* done = nullptr;
    QDeadlineTimer deadline;
    bool waitResult = false;
    // The level of the loop that resumed it: a wait at that level hands the thread back.
    int loopLevel = 0;
    // The sanitizer's view of the two stacks.
    void* fakeStack = nullptr;
    const void* resumerBottom = nullptr;
    std::size_t resumerSize = 0;
};

QtEventWait::QtEventWait() {
    driver_.setInterval(kDriveMs);
    driver_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&driver_, &QTimer::timeout, [this] { Drive(); });
}

QtEventWait::~QtEventWait() = default;

bool QtEventWait::Await(int ms, const std::function<bool()>& done) {
    if (done()) return true;
    if (running_ && LoopLevel() == running_->loopLevel) return Yield(*running_, ms, done);
    // The single-shot timer both ends the wait and wakes the loop when no other event comes.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(ms < 0 ? 0 : ms);
    QEventLoop loop;
    while (deadline.isActive()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        if (done()) return true;
    }
    return done();
}

void QtEventWait::Enter(unsigned low, unsigned high) {
    auto* a = reinterpret_cast<Apart*>((static_cast<std::uintptr_t>(high) << 32) | low);
    ZOB_SWITCH_STACK_END(nullptr, &a->resumerBottom, &a->resumerSize);
    try {
        (*a->operation)();
    } catch (...) {
        a->error = std::current_exception();
    }
    a->ended = true;
    auto& list = a->owner->aparts_;
    list.erase(std::remove(list.begin(), list.end(), a), list.end());
    ZOB_SWITCH_STACK_BEGIN(nullptr, a->resumerBottom, a->resumerSize);
    setcontext(&a->resumer);
}

bool QtEventWait::InOperation() const { return running_ && LoopLevel() == running_->loopLevel; }

bool QtEventWait::OutsideOperations() const { return running_ == nullptr; }

void QtEventWait::RunApart(const std::function<void()>& operation) {
    // Part of the operation that runs now (a message of a function key's repeats): apart already.
    if (InOperation()) {
        operation();
        return;
    }
    Apart a;
    a.owner = this;
    a.operation = &operation;
    a.stack = mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                   -1, 0);
    if (a.stack == MAP_FAILED) {
        operation();  // no stack to spare: run in place, as a plain call
        return;
    }
    mprotect(a.stack, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE);  // an overflow faults
    getcontext(&a.context);
    a.context.uc_stack.ss_sp = a.stack;
    a.context.uc_stack.ss_size = kStackBytes;
    a.context.uc_link = nullptr;
    const auto bits = reinterpret_cast<std::uintptr_t>(&a);
    makecontext(&a.context, reinterpret_cast<void (*)()>(&QtEventWait::Enter), 2,
                static_cast<unsigned>(bits & 0xffffffffu), static_cast<unsigned>(bits >> 32));
    aparts_.push_back(&a);
    Resume(a);
    QEventLoop loop;
    while (!a.ended) loop.processEvents(QEventLoop::WaitForMoreEvents);
    munmap(a.stack, kStackBytes);
    if (aparts_.empty()) driver_.stop();
    if (a.error) std::rethrow_exception(a.error);
}

void QtEventWait::Resume(Apart& a) {
    Apart* outer = running_;
    running_ = &a;
    a.loopLevel = LoopLevel();
    void* fake = nullptr;
    ZOB_SWITCH_STACK_BEGIN(&fake, a.stack, kStackBytes);
    swapcontext(&a.resumer, &a.context);
    ZOB_SWITCH_STACK_END(fake, nullptr, nullptr);
    running_ = outer;
}

bool QtEventWait::Yield(Apart& a, int ms, const std::function<bool()>& done) {
    a.done = &done;
    a.deadline = QDeadlineTimer(ms < 0 ? 0 : ms, Qt::PreciseTimer);
    if (!driver_.isActive()) driver_.start();
    ZOB_SWITCH_STACK_BEGIN(&a.fakeStack, a.resumerBottom, a.resumerSize);
    swapcontext(&a.context, &a.resumer);
    ZOB_SWITCH_STACK_END(a.fakeStack, &a.resumerBottom, &a.resumerSize);
    a.done = nullptr;
    return a.waitResult;
}

void QtEventWait::Drive() {
    if (aparts_.empty()) {
        driver_.stop();
        return;
    }
    // Only the latest goes on: one begun in another's wait holds that one, as a call would.
    Apart* top = aparts_.back();
    if (!top->done) return;  // it runs (a box of its own is up), or is being taken on
    const bool over = (*top->done)();
    if (!over && !top->deadline.hasExpired()) return;
    top->waitResult = over;
    Resume(*top);
}

}  // namespace zob
