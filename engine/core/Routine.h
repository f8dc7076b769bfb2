#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace sky {

class Behaviour;
struct RoutineState;

// A timed routine: a C++20 coroutine owned by one Behaviour. Write it as a member function
// returning Routine and start it with Behaviour::StartRoutine. Awaiting another Routine runs it as
// a child under the same owner; stopping the parent stops the child too, and a child awaited while
// its owner is inactive or disabled is refused like StartRoutine refuses it.
//
// Safe forms, and why (the compiler we build with, g++ 12, has a coroutine fault: a lambda written
// inside a co_await expression is destroyed twice when one of its captures has a destructor, so a
// captured shared_ptr or std::string is freed twice):
//   co_await WaitUntil([this] { return m_ready; });         // captures without destructors:
//   co_await WaitWhile([&] { return count < 3; });          //   this, references, pointers,
//   co_await WaitUntil([body] { return !body; });           //   Ref, UseRef, Tween, numbers
//   co_await WaitUntil(op, [](const auto& o) { return o->progress() >= 0.9f; });
//                                       // a value with a destructor is bound, not captured: the
//                                       // wait keeps the copy and hands it to the test
//   auto ready = [name] { return Lookup(name); };           // or build the lambda on the line
//   co_await WaitUntil(ready);                              //   before and pass it by name
// The unsafe form, `co_await WaitUntil([op] { ... })` with `op` a shared_ptr or a string, does not
// compile (WaitUntil's rvalue constructor is deleted for such lambdas). The same fault hits any
// lambda with such captures written anywhere inside a co_await expression (an OnComplete handler
// given inline to a tween that is awaited, for instance): build those on the line before as well.
// Lambdas with captures must not be coroutines themselves (the captures die with the lambda
// object); use member functions, or pass values as parameters (parameters are copied into the
// routine's frame).
// A wait's condition may deactivate or destroy its own object: the routine then stops after the
// condition returns, never while it runs.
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
    bool TestCondition(RoutineState* s, bool resumeWhen);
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

namespace detail {
// A condition handed over as a temporary whose type has a destructor (a lambda written in the
// co_await expression with a shared_ptr or string capture) is destroyed twice by g++ 12. Named
// conditions (lvalues) and types without destructors are safe.
template <class F>
inline constexpr bool kSafeWaitArgument =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

template <class F>
inline constexpr bool kIsCondition = std::is_invocable_r_v<bool, std::remove_cvref_t<F>&>;

template <class V, class F>
inline constexpr bool kIsBoundCondition = std::is_invocable_r_v<bool, const std::remove_cvref_t<F>&, const V&>;

template <class V, class F>
std::function<bool()> BindCondition(V value, F&& test) {
    return [value = std::move(value), test = std::forward<F>(test)]() { return static_cast<bool>(test(value)); };
}
}  // namespace detail

// Resumes in the first routine pass, from the next step on, where the condition holds. See the
// safe forms above.
struct WaitUntil {
    std::function<bool()> predicate;
    template <class F, std::enable_if_t<detail::kIsCondition<F> && detail::kSafeWaitArgument<F>, int> = 0>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}
    // A lambda with a capture that has a destructor, written inside the co_await: destroyed twice
    // by our compiler. Bind the value instead, WaitUntil(value, test), or name the lambda first.
    template <class F, std::enable_if_t<detail::kIsCondition<F> && !detail::kSafeWaitArgument<F>, int> = 0>
    explicit WaitUntil(F&& p) = delete;
    // The wait keeps `value` (a load operation, a string...) and tests test(value) once per step.
    template <class V, class F, std::enable_if_t<detail::kIsBoundCondition<V, F> && detail::kSafeWaitArgument<F>, int> = 0>
    WaitUntil(V value, F&& test) : predicate(detail::BindCondition(std::move(value), std::forward<F>(test))) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass, from the next step on, where the condition no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
    template <class F, std::enable_if_t<detail::kIsCondition<F> && detail::kSafeWaitArgument<F>, int> = 0>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {}
    template <class F, std::enable_if_t<detail::kIsCondition<F> && !detail::kSafeWaitArgument<F>, int> = 0>
    explicit WaitWhile(F&& p) = delete;
    template <class V, class F, std::enable_if_t<detail::kIsBoundCondition<V, F> && detail::kSafeWaitArgument<F>, int> = 0>
    WaitWhile(V value, F&& test) : predicate(detail::BindCondition(std::move(value), std::forward<F>(test))) {}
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
