#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace sky {

class Behaviour;
struct RoutineState;

// A timed routine: a C++20 coroutine owned by one Behaviour. Write it as a member function
// returning Routine and start it with Behaviour::StartRoutine. Awaiting another Routine runs it as
// a child; stopping the parent stops the child too. Lambdas with captures must not be coroutines
// (the captures die with the lambda object); use members or pass values as parameters.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(m_handle); }

    // co_await child: runs the child under the same owner until it finishes.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// Names a running routine. Stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle& o) const { return id == o.id; }
};

enum class WaitKind : uint8_t { None, Scaled, Real, Frames, EndOfFrame, Until, While, Child, Done };

struct RoutineState {
    uint64_t id = 0;
    std::string name;
    Ref<Behaviour> owner;
    Routine::Handle handle;
    WaitKind wait = WaitKind::None;
    double waitStart = 0.0;
    double waitLength = 0.0;
    long long notBeforeFrame = 0;
    long long targetFrame = 0;
    std::function<bool()> predicate;
    uint64_t childId = 0;
    uint64_t parentId = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// Owns every routine of the engine, resumes them in start order.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* owner, std::string name, Routine routine, uint64_t parentId = 0);
    void Stop(uint64_t id);
    void StopByName(const Behaviour* owner, const std::string& name);
    void StopAllOf(const Behaviour* owner);
    bool IsRunning(uint64_t id) const;
    size_t Count() const;
    int CountOf(const Behaviour* owner) const;

    void RunPass(long long frame);        // the routine pass after Update
    void RunEndOfFrame(long long frame);  // after render
    void Clear();

    RoutineState* Find(uint64_t id) const;
    bool InEndOfFramePass() const { return m_inEndOfFrame; }

private:
    void Resume(RoutineState* s);
    void Finish(RoutineState* s);
    void DestroyState(RoutineState* s);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> m_states;
    uint64_t m_nextId = 1;
    bool m_inEndOfFrame = false;
    int m_passDepth = 0;
};

// Awaitables.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitFrames {
    int frames;
    explicit WaitFrames(int n) : frames(n) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame : WaitFrames {
    NextFrame() : WaitFrames(1) {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere; resumes at once if it is no longer running.
struct WaitRoutine {
    RoutineHandle routine;
    explicit WaitRoutine(RoutineHandle r) : routine(r) {}
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace sky
