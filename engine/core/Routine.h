#pragma once
// Timed steps as C++20 coroutines. A Routine is started by a Behaviour, runs synchronously to its first
// wait, and is resumed by the frame loop; it ends unrun when its owner is deactivated or destroyed.
//
// GCC 12: keep an awaitable in a named variable rather than in one expression with a capturing lambda.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
class Behaviour;
struct RoutineEntry;

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, Frames, EndOfFrame, Condition, Operation, Child };

// What the innermost running coroutine of a routine is waiting for.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;             // game or unscaled time to reach
    int64_t resumeFrame = 0;      // first frame it may resume on
    const std::function<bool()>* condition = nullptr;  // owned by the awaiting expression
    bool conditionValue = true;   // resume when condition() == conditionValue
    const AsyncOperation* operation = nullptr;
    std::shared_ptr<AsyncOperation> operationKeepAlive;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Routine runs it as a nested step and resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle awaiting);
    void await_resume() {}

private:
    Handle handle_;
};

// A started routine; Stop() ends it unrun. Reads as not running once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    bool IsRunning() const;
    void Stop() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsRunning(); }

private:
    uint64_t id_ = 0;
};

// --- Waits. Immutable and shareable: the state of a wait lives in the waiting routine, not here. ---

// Game time: frozen while the time scale is 0. 0 seconds resumes on the next frame.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Unscaled time: goes on at time scale 0, held while the app is suspended.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

class WaitFrames {
public:
    explicit WaitFrames(int frames = 1) : frames_(frames < 1 ? 1 : frames) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    int frames_;
};
inline WaitFrames NextFrame() { return WaitFrames(1); }

// Resumes after this frame has been rendered.
class WaitForEndOfFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked at once, then once a frame.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition, bool resumeWhen = true)
        : condition_(std::move(condition)), resumeWhen_(resumeWhen) {}
    bool await_ready() const { return condition_() == resumeWhen_; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
    bool resumeWhen_;
};
inline WaitUntil WaitWhile(std::function<bool()> condition) { return WaitUntil(std::move(condition), false); }

// Waits for an asynchronous operation (scene load, unload, asset release) to complete.
class WaitForOperation {
public:
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) : op_(std::move(op)) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<AsyncOperation> op_;
};

// The routine scheduler, driven by the frame loop.
namespace routines {
RoutineHandle Start(Behaviour* owner, Routine routine);
void StopAllOwnedBy(const Behaviour* owner);
void ResumeDue();        // the frame's routine phase
void ResumeEndOfFrame(); // after render
void Clear();            // destroys every routine (runtime reset)
size_t RunningCount();
}  // namespace routines

}  // namespace engine
