/*
 * Runs coroutines in steps, each under an owning Behaviour. A co_await records in the RoutineState
 * what the frame waits for; RunPass and RunEndOfFrame test those records and Resume runs a ready
 * frame to its next wait. A frame that ends goes through Finish, which lets a waiting parent carry
 * on, while a stopped one goes straight to DestroyState. Finished states stay in the list until
 * Compact, so a pass can go on indexing while routines start and stop under it.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sky {

namespace {
// Absorbs rounding in summed steps: ten steps of 0.1 add up to just under 1.0, and without the
// margin a one-second wait would take an eleventh.
constexpr double kTimeEpsilon = 1e-9;

RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }
Engine::TimeState& T() { return Engine::Get().time(); }
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Once logged, the coroutine moves on to its final
        // suspend point, so the scheduler sees an ordinary finish and a waiting parent resumes.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception(std::string("exception escaped a routine: ") + e.what());
    } catch (...) {
        Log::Exception("unknown exception escaped a routine");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // Only a frame that was never released is destroyed here; after Release in Start, the
    // scheduler owns it.
    if (m_handle) m_handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineState* ps = StateOf(parent);
    // Returning false resumes the parent at once, true leaves it suspended. Without a state there
    // is no owner to run the child under, so the parent carries on without it.
    if (ps == nullptr) return false;
    Behaviour* owner = ps->owner.get();
    RoutineScheduler& sched = Engine::Get().routines();
    if (ps->stopRequested || owner == nullptr || !owner->CanRunRoutines()) {
        // The parent is being stopped (it deactivated or disabled its own owner before this
        // await): the child must not run a single step on an inactive owner. The parent
        // suspends here and its stop destroys it.
        if (owner != nullptr && !ps->stopRequested) {
            Log::Warning("co_await of a child routine refused: its owner is inactive or disabled", owner->gameObject());
        }
        Routine refused = std::move(*this);  // the child's frame goes unstarted
        // Done is never ready in either pass. The parent is still inside Resume, so Stop only
        // records the request, and Resume destroys the frame after this call has returned.
        ps->wait = WaitKind::Done;
        sched.Stop(ps->id);
        return true;
    }
    RoutineHandle child = sched.Start(owner, ps->name, std::move(*this), ps->id);
    // The parent's wait is not yet Child at this point, so Finish did not resume it; returning
    // false does that instead.
    if (!child.IsRunning()) return false;  // finished inside the call: carry on at once
    ps->wait = WaitKind::Child;
    ps->childId = child.id;
    return true;
}

bool RoutineHandle::IsRunning() const {
    // The engine may be absent, in which case nothing counts as running.
    Engine* e = Engine::Current();
    return id != 0 && e != nullptr && e->routines().IsRunning(id);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, std::string name, Routine routine, uint64_t parentId) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    RoutineState* s = state.get();
    s->id = m_nextId++;
    s->name = std::move(name);
    s->owner = owner;
    s->handle = routine.Release();
    s->handle.promise().state = s;
    s->parentId = parentId;
    // Stored before the first step, so that the routine can be found by id while that step runs.
    // Ids only grow and states are only appended, which keeps the list sorted for Find.
    m_states.push_back(std::move(state));
    uint64_t id = s->id;
    // The first step runs inside this call. A routine that ends or is stopped during it gives back
    // a handle with id 0.
    Resume(s);
    return RoutineHandle{IsRunning(id) ? id : 0};
}

RoutineState* RoutineScheduler::Find(uint64_t id) const {
    if (id == 0) return nullptr;
    // States are stored in id order, so a binary search finds one.
    auto it = std::lower_bound(m_states.begin(), m_states.end(), id,
                               [](const std::unique_ptr<RoutineState>& s, uint64_t v) { return s->id < v; });
    if (it == m_states.end() || (*it)->id != id) return nullptr;
    return it->get();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    RoutineState* s = Find(id);
    return s != nullptr && !s->finished && !s->stopRequested;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& s : m_states) n += (!s->finished && !s->stopRequested) ? 1 : 0;
    return n;
}

int RoutineScheduler::CountOf(const Behaviour* owner) const {
    int n = 0;
    for (const auto& s : m_states) {
        if (!s->finished && !s->stopRequested && s->owner.get() == owner) ++n;
    }
    return n;
}

void RoutineScheduler::Resume(RoutineState* s) {
    if (s->finished || s->stopRequested) return;
    s->wait = WaitKind::None;
    s->running = true;
    s->handle.resume();
    s->running = false;
    // Checked before done(): a routine stopped during its own step is destroyed without Finish, so
    // a parent waiting on it is not resumed here but by the Child case of a later RunPass.
    if (s->stopRequested) {
        DestroyState(s);
        return;
    }
    if (s->handle.done()) Finish(s);
}

void RoutineScheduler::Finish(RoutineState* s) {
    uint64_t parentId = s->parentId;
    DestroyState(s);
    // A waiting parent carries on in the same pass, like a nested call returning.
    RoutineState* parent = Find(parentId);
    // The running test leaves out a parent that is still on the call stack, since a running
    // coroutine must not be resumed.
    if (parent != nullptr && parent->wait == WaitKind::Child && !parent->running) Resume(parent);
}

void RoutineScheduler::DestroyState(RoutineState* s) {
    if (s->finished) return;
    // Set before anything is destroyed: the destructors run below may call Stop on this same
    // routine, which then returns at once.
    s->finished = true;
    s->stopRequested = true;
    // A suspended child goes first, while the parent's locals it may refer to still exist.
    if (s->childId != 0) Stop(s->childId);
    if (s->handle) {
        Routine::Handle h = s->handle;
        s->handle = {};
        h.destroy();  // locals' destructors run here
    }
    s->predicate = nullptr;
}

void RoutineScheduler::Stop(uint64_t id) {
    RoutineState* s = Find(id);
    if (s == nullptr || s->finished) return;
    if (s->running) {
        // Stopping itself from inside: the frame is destroyed once it suspends.
        s->stopRequested = true;
        if (s->childId != 0) Stop(s->childId);
        return;
    }
    DestroyState(s);
}

void RoutineScheduler::StopByName(const Behaviour* owner, const std::string& name) {
    std::vector<uint64_t> ids;
    for (const auto& s : m_states) {
        // Children carry their parent's name but are left out here; stopping the parent reaches
        // them through childId.
        if (!s->finished && s->parentId == 0 && s->owner.get() == owner && s->name == name) ids.push_back(s->id);
    }
    for (uint64_t id : ids) Stop(id);
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    // Ids are gathered first because Stop runs destructors, and these may start routines and so
    // move the list. An id that has ended by its turn is ignored by Stop.
    std::vector<uint64_t> ids;
    for (const auto& s : m_states) {
        if (!s->finished && s->owner.get() == owner) ids.push_back(s->id);
    }
    for (uint64_t id : ids) Stop(id);
}

void RoutineScheduler::RunPass(long long frame) {
    ++m_passDepth;
    size_t count = m_states.size();  // routines started during the pass wait for the next step
    // The second bound covers a list that shrinks during the pass, as Clear makes it do.
    for (size_t i = 0; i < count && i < m_states.size(); ++i) {
        RoutineState* s = m_states[i].get();
        if (s->finished || s->stopRequested || s->running) continue;
        // Frame numbers passed in must keep step with T().frame, from which the waits compute
        // their limits.
        if (frame < s->notBeforeFrame) continue;
        if (s->owner.get() == nullptr) {
            DestroyState(s);
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            // A wait of 0.5 begun at time 2.0 is ready in the first pass where time reaches 2.5.
            case WaitKind::Scaled: ready = T().time - s->waitStart + kTimeEpsilon >= s->waitLength; break;
            case WaitKind::Real: ready = T().realtime - s->waitStart + kTimeEpsilon >= s->waitLength; break;
            case WaitKind::Frames: ready = frame >= s->targetFrame; break;
            case WaitKind::Until: ready = TestCondition(s, true); break;
            case WaitKind::While: ready = TestCondition(s, false); break;
            // Finish normally resumes the parent already; this catches a child that was stopped
            // instead.
            case WaitKind::Child: ready = !IsRunning(s->childId); break;
            case WaitKind::None: ready = true; break;
            case WaitKind::EndOfFrame:
            case WaitKind::Done: break;
        }
        if (ready && !s->finished) {
            // Forgets the ended child, so that a later stop does not look for it.
            s->childId = 0;
            Resume(s);
        }
    }
    --m_passDepth;
    Compact();
}

// The condition may stop its own routine (it deactivates or destroys the owner, or stops the
// routine by name): the routine counts as running meanwhile, so the stop is only recorded, and the
// condition and the frame it reads are destroyed once it has returned.
bool RoutineScheduler::TestCondition(RoutineState* s, bool resumeWhen) {
    // An empty condition counts as met for both Until and While, so the routine cannot hang on it.
    if (!s->predicate) return true;
    s->running = true;
    const bool value = s->predicate();
    s->running = false;
    if (s->stopRequested) {
        DestroyState(s);
        return false;
    }
    return value == resumeWhen;
}

void RoutineScheduler::RunEndOfFrame(long long frame) {
    m_inEndOfFrame = true;
    size_t count = m_states.size();
    for (size_t i = 0; i < count && i < m_states.size(); ++i) {
        RoutineState* s = m_states[i].get();
        if (s->finished || s->stopRequested || s->running) continue;
        if (s->wait != WaitKind::EndOfFrame || frame < s->targetFrame) continue;
        if (s->owner.get() == nullptr) {
            DestroyState(s);
            continue;
        }
        Resume(s);
    }
    m_inEndOfFrame = false;
    Compact();
}

void RoutineScheduler::Compact() {
    // A nested pass leaves the erasing to the outermost one, whose index into the list would
    // otherwise shift.
    if (m_passDepth > 0) return;
    // remove_if keeps the remaining states in order, which the binary search in Find relies on.
    m_states.erase(std::remove_if(m_states.begin(), m_states.end(),
                                  [](const std::unique_ptr<RoutineState>& s) { return s->finished && !s->running; }),
                   m_states.end());
}

void RoutineScheduler::Clear() {
    for (auto& s : m_states) {
        if (!s->finished) {
            s->running = false;
            // Goes around Finish, so no parent is resumed while everything is being torn down.
            DestroyState(s.get());
        }
    }
    m_states.clear();
}

namespace {
// A wait begun in frame 10 is not looked at before frame 11, even with a length of zero or a
// condition that already holds.
void SetNotBefore(RoutineState* s) { s->notBeforeFrame = T().frame + 1; }
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::Scaled;
    s->waitStart = T().time;
    s->waitLength = seconds;
    SetNotBefore(s);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::Real;
    s->waitStart = T().realtime;
    s->waitLength = seconds;
    SetNotBefore(s);
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::Frames;
    // Zero and negative counts still wait one frame; a count of 3 begun in frame 10 gives 13.
    s->targetFrame = T().frame + std::max(1, frames);
    SetNotBefore(s);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::EndOfFrame;
    bool inPass = Engine::Get().routines().InEndOfFramePass();
    // Awaited in frame 10 before the end-of-frame pass, the target is 10 and the routine resumes
    // in that pass; awaited during the pass, the target is 11.
    s->targetFrame = T().frame + (inPass ? 1 : 0);
    s->notBeforeFrame = 0;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::Until;
    // The state keeps its own copy, which DestroyState releases after the frame.
    s->predicate = predicate;
    SetNotBefore(s);
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::While;
    s->predicate = predicate;
    SetNotBefore(s);
}

void WaitRoutine::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->wait = WaitKind::Until;
    RoutineHandle r = routine;
    // The handle is captured by value, so the test does not depend on this awaiter. A routine that
    // is stopped ends the wait just like one that finishes.
    s->predicate = [r] { return !r.IsRunning(); };
    SetNotBefore(s);
}

}  // namespace sky
