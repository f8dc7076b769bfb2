/*
 * Runs the frame: a Step advances the clock, then takes input, starts, physics, updates, routines,
 * delayed calls, late updates and rendering in a fixed order. Changes that would upset a walk in
 * progress are queued and done at a set point, with starts after input and destroys near the end
 * of the step. Walks that call components hold Refs and test them before each call, since a
 * callback may destroy what comes next. The engine also owns the services, the reset and destroy
 * hooks and the recycling of objects, and keeps the pointer to the current engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace sky {

namespace {
// g_current is null until an engine is made and again after the current one is destroyed.
// g_fallback, once made by Get, stays for the life of the process.
Engine* g_current = nullptr;
Engine* g_fallback = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : m_config(std::move(config)) {
    // Replacing the fallback is expected and gives no warning.
    if (g_current != nullptr && g_current != g_fallback) {
        Log::Warning("a second engine was created; the newest one is current");
    }
    // Set before the schedulers and the scene manager are built, so Current already returns this
    // engine during their construction.
    g_current = this;
    Random::SetRunSeed(m_config.seed);
    m_routines = std::make_unique<RoutineScheduler>();
    m_invokes = std::make_unique<InvokeScheduler>();
    m_scenes = std::make_unique<SceneManager>();
}

// This engine stays current until the end, unless a newer one has replaced it, so dying objects
// and services can still reach it through Current.
Engine::~Engine() {
    // Objects go first (their OnDestroy may still reach services), then services, newest first.
    m_scenes->TearDown();
    m_routines->Clear();
    m_invokes->Clear();
    // A dying service may still look another up, so each leaves the index before it goes.
    while (!m_services.empty()) {
        // The index maps to positions in m_services. Removing from the back keeps the remaining
        // positions valid.
        const size_t last = m_services.size() - 1;
        for (auto it = m_serviceIndex.begin(); it != m_serviceIndex.end(); ++it) {
            if (it->second == last) {
                m_serviceIndex.erase(it);
                break;
            }
        }
        // Taken out of the list before it is destroyed, so its destructor sees a consistent list.
        // The loop also picks up a service added by that destructor.
        std::unique_ptr<EngineService> dying = std::move(m_services.back());
        m_services.pop_back();
        dying.reset();
    }
    m_scenes.reset();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Get() {
    if (g_current == nullptr) {
        Log::Warning("no engine running; starting a headless one");
        // The fallback is never torn down: at exit the statics its objects would touch (the
        // registry, the snapshot lists) may already be gone, and the process ends anyway.
        if (g_fallback == nullptr) {
            // The constructor sets g_current itself, so only the other branch has to assign it.
            g_fallback = std::make_unique<Engine>().release();
        } else {
            g_current = g_fallback;  // an engine made since has gone; the fallback serves again
        }
    }
    return *g_current;
}

Engine* Engine::Current() { return g_current; }

int Engine::AddSystem(EnginePhase phase, std::function<void()> fn, int order) {
    int id = m_nextSystemId++;
    System s{id, phase, order, std::move(fn)};
    // upper_bound places a new system after those of equal phase and order, so ties run in the
    // order they were added. With orders 0 and 5 present, another 0 goes between them.
    auto pos = std::upper_bound(m_systems.begin(), m_systems.end(), s, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    m_systems.insert(pos, std::move(s));
    return id;
}

void Engine::RemoveSystem(int id) {
    m_systems.erase(std::remove_if(m_systems.begin(), m_systems.end(), [id](const System& s) { return s.id == id; }),
                    m_systems.end());
}

void Engine::RunPhase(EnginePhase phase) {
    // Copy the functions of this phase: a system may add or remove systems.
    std::vector<std::function<void()>> fns;
    // A system removed during the phase still runs this time, and one added waits for the phase to
    // run again.
    for (const auto& s : m_systems) {
        if (s.phase == phase) fns.push_back(s.fn);
    }
    for (auto& fn : fns) fn();
}

int Engine::AddResetHook(std::function<void(GameObject&)> hook) {
    int id = m_nextHookId++;
    m_resetHooks.emplace_back(id, std::move(hook));
    return id;
}

int Engine::AddDestroyHook(std::function<void(GameObject&)> hook) {
    // Reset and destroy hooks draw from one counter, so RemoveHook needs no more than the id to
    // find either kind.
    int id = m_nextHookId++;
    m_destroyHooks.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveHook(int id) {
    // Zero marks a removed hook, so it must not be searched for as an id.
    if (id <= 0) return;
    for (auto* list : {&m_resetHooks, &m_destroyHooks}) {
        for (Hook& h : *list) {
            if (h.first != id) continue;
            // Left in place while hooks run (they are walked by index); pruned afterwards.
            h.first = 0;
            h.second = nullptr;
            m_hooksRemoved = true;
        }
    }
    PruneHooks();
}

void Engine::PruneHooks() {
    // A hook may set off another round of hooks, so erasing waits until the outermost round has
    // ended and no index is in use.
    if (m_hookDepth > 0 || !m_hooksRemoved) return;
    m_hooksRemoved = false;
    for (auto* list : {&m_resetHooks, &m_destroyHooks}) {
        list->erase(std::remove_if(list->begin(), list->end(), [](const Hook& h) { return h.first == 0; }), list->end());
    }
}

void Engine::RunHooks(std::vector<Hook>& hooks, GameObject& obj) {
    // By index: a hook may add hooks (they run from the next time on) or remove any.
    ++m_hookDepth;
    const size_t count = hooks.size();
    for (size_t i = 0; i < count && i < hooks.size(); ++i) {
        if (hooks[i].first == 0 || !hooks[i].second) continue;
        auto fn = hooks[i].second;  // the hook may remove itself while it runs
        fn(obj);
    }
    --m_hookDepth;
    PruneHooks();
}

namespace {
// Covers the whole subtree, so a UseRef taken on a child in the old use goes stale together with
// those on the root.
void BumpUseNumbers(GameObject& obj) {
    obj.BumpUseNumber();
    for (const auto& child : obj.ChildObjects()) BumpUseNumbers(*child);
}
}  // namespace

void Engine::ResetForReuse(GameObject& obj) {
    // A stopped routine's locals may recycle something else, so each call leases its own list.
    auto lease = m_reuseScratch.Take();
    std::vector<Behaviour*>& behaviours = lease.list();
    // Inactive objects are included, which matters because Recycle has already deactivated this
    // one.
    obj.GetComponentsInChildren(behaviours, true);
    for (Behaviour* b : behaviours) {
        b->StopAllRoutines();
        // Must come before the use numbers change: Cancel matches entries through their UseRef,
        // which no longer resolves to the behaviour afterwards.
        b->CancelInvoke();
    }
    RunHooks(m_resetHooks, obj);
    // Last, so the reset hooks still run within the old use.
    BumpUseNumbers(obj);
}

bool Engine::Recycle(const UseRef<GameObject>& use, bool reactivate) {
    GameObject* obj = use.get();
    if (obj == nullptr) {
        Log::Warning("Recycle refused: the object is gone, or this use of it was already recycled");
        return false;
    }
    if (obj->m_recycling || obj->m_pendingDestroy || obj->m_dying) {
        Log::Warning(obj->m_recycling ? "Recycle refused: the object is being recycled already"
                                      : "Recycle refused: the object is being destroyed",
                     obj);
        return false;
    }
    // Destroys are deferred, so the object outlives its own OnDisable and routine cleanups.
    obj->m_recycling = true;
    // Deactivated first, so OnDisable runs while the old use is still valid.
    obj->SetActive(false);
    ResetForReuse(*obj);
    obj->m_recycling = false;
    // A callback or hook may have queued the object for destruction meanwhile. It then stays
    // inactive, though the recycle still counts as done.
    if (reactivate && !obj->m_pendingDestroy) obj->SetActive(true);
    return true;
}

void Engine::DeliverApplicationPause(bool paused) {
    if (m_appPaused == paused) return;
    m_appPaused = paused;
    // All receivers are gathered before the first call, because a callback may change the
    // hierarchy. One that is destroyed or disabled by an earlier callback is skipped.
    std::vector<Ref<Component>> comps;
    for (GameObject* root : m_scenes->LoadedRoots()) {
        std::vector<Component*> list;
        root->GetComponentsInChildren(list, false);
        for (Component* c : list) comps.emplace_back(c);
    }
    for (const auto& ref : comps) {
        if (Component* c = ref.get(); c != nullptr && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void Engine::RequestQuit() { m_quit = true; }

void Engine::QueueDestroy(GameObject* obj) {
    if (obj == nullptr || obj->m_pendingDestroy) return;
    // Keeps the object from being queued twice and makes Recycle refuse it while it waits.
    obj->m_pendingDestroy = true;
    m_destroyQueue.emplace_back(obj);
}

void Engine::QueueDestroy(Component* component) {
    if (component == nullptr || component->m_destroyed) return;
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Warning("a Transform cannot be destroyed on its own; destroy the object", component->gameObject());
        return;
    }
    // A component can be queued more than once; CommitDestroys skips the later entries, since
    // their Ref is null once the first has deleted it.
    m_componentDestroyQueue.emplace_back(component);
}

void Engine::QueueStart(Component* component) {
    if (component->m_startQueued) return;
    component->m_startQueued = true;
    m_startQueue.emplace_back(component);
}

void Engine::DestroyObjectNow(GameObject* obj) {
    // From here on Recycle refuses the object, even when called from its own callbacks.
    obj->m_dying = true;
    // OnDisable for the whole subtree first, children before parents, while everything exists.
    if (obj->m_activeInHierarchy) obj->RunDeactivation();
    obj->RunDestroyCallbacks();
    RunHooks(m_destroyHooks, *obj);
    // Detaching hands over ownership, so the memory is freed here, after all callbacks and hooks
    // have run on an intact object.
    std::unique_ptr<GameObject> owned = obj->DetachFromOwner();
    owned.reset();
}

// The limit of 64 rounds stops a chain in which each OnDestroy queues another destroy from hanging
// the frame. What is left stays queued for the next commit.
void Engine::CommitDestroys() {
    // Destroys issued while committing are committed in the same pass.
    for (int guard = 0; guard < 64 && (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()); ++guard) {
        std::vector<Ref<Component>> comps;
        // Swapped out so that destroys queued by the callbacks go into a fresh list and are taken
        // in the next round.
        comps.swap(m_componentDestroyQueue);
        for (const auto& ref : comps) {
            Component* c = ref.get();
            if (c == nullptr || c->m_destroyed) continue;
            GameObject* owner = c->gameObject();
            c->RunDestroy();
            auto& list = owner->m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(m_destroyQueue);
        for (const auto& ref : objs) {
            GameObject* g = ref.get();
            if (g == nullptr) continue;  // went with an ancestor
            DestroyObjectNow(g);
        }
    }
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> queue;
    // A component queued during these Start calls waits for the next step.
    queue.swap(m_startQueue);
    for (const auto& ref : queue) {
        Component* c = ref.get();
        if (c == nullptr) continue;
        // Cleared before the live test, so a component skipped as disabled can be queued again
        // when it is enabled.
        c->m_startQueued = false;
        if (c->m_started) continue;
        if (!c->m_live) continue;  // disabled again before its Start; queued anew on enable
        // Set before the call, so disabling and enabling the component inside Start does not queue
        // a second one.
        c->m_started = true;
        NoteUpdateOrderChange();
        c->Start();
    }
}

void Engine::CollectUpdateList() {
    // Rebuilt only when something changed since the last walk (both passes of a frame usually share it).
    const void* scenes[2] = {m_scenes->ActiveScene(), m_scenes->KeptScene()};
    if (m_updateListVersion == s_updateOrderVersion && scenes[0] == m_updateListScenes[0] &&
        scenes[1] == m_updateListScenes[1]) {
        return;
    }
    m_updateListVersion = s_updateOrderVersion;
    m_updateListScenes[0] = scenes[0];
    m_updateListScenes[1] = scenes[1];
    m_updateList.clear();
    m_updateRefs.clear();
    std::vector<GameObject*> stack;
    auto roots = m_scenes->LoadedRoots();
    // Pushed in reverse so they pop in order. With roots A and B, A is visited first, then all its
    // active descendants, then B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Skipping an inactive object also skips its children, which cannot be active in the
        // hierarchy.
        if (!g->m_activeInHierarchy) continue;
        for (const auto& c : g->m_components) {
            if (c->m_receivesUpdates && c->m_live && c->m_started) {
                m_updateList.push_back(c.get());
                m_updateRefs.emplace_back(c.get());
            }
        }
        for (auto it = g->m_children.rbegin(); it != g->m_children.rend(); ++it) stack.push_back(it->get());
    }
}

void Engine::RunUpdates(bool late) {
    CollectUpdateList();
    for (size_t i = 0; i < m_updateRefs.size(); ++i) {
        Component* c = m_updateRefs[i].get();
        // An earlier call of this walk may have destroyed or disabled the component. One that was
        // not in the list when the walk began waits for the next walk.
        if (c == nullptr || !c->m_live) continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
}

void Engine::Step(bool present) {
    if (m_inStep) {
        Log::Error("Engine::Step called from inside a step; ignored");
        return;
    }
    m_inStep = true;
    TimeState& t = m_time;
    ++t.frame;
    // Scaled time is summed step by step because timeScale may change between frames. Unscaled
    // time is the frame number times the step, which gathers no rounding error. At a scale of 0,
    // time stands still while unscaledTime goes on.
    t.deltaTime = static_cast<float>(t.timeScale * Time::kStep);
    t.time += static_cast<double>(t.timeScale) * Time::kStep;
    t.unscaledTime = static_cast<double>(t.frame) * Time::kStep;
    // Without a real clock, realtime follows the frame count, so it does not depend on how fast
    // the machine runs.
    if (m_config.headless || !m_config.realClock) {
        t.realtime = t.unscaledTime;
    } else {
        t.realtime = m_config.realClock();
    }

    RunPhase(EnginePhase::Input);
    // Before physics and updates, so a component queued by now gets its Start and its first Update
    // in the same step.
    RunStarts();
    RunPhase(EnginePhase::Physics);
    RunUpdates(false);
    m_routines->RunPass(t.frame);
    // Uses the time set at the top of this step, so a zero-delay Invoke made in Update or in a
    // routine fires in the same step.
    m_invokes->Fire(t.time);
    RunPhase(EnginePhase::Deliver);
    RunPhase(EnginePhase::Tweens);
    RunPhase(EnginePhase::Animation);
    RunUpdates(true);
    RunPhase(EnginePhase::Visibility);
    // Only rendering depends on present; end-of-frame work, destroys and scene loads go on without
    // it.
    if (present) RunPhase(EnginePhase::Render);
    m_routines->RunEndOfFrame(t.frame);
    RunPhase(EnginePhase::EndOfFrame);
    // Objects destroyed during the step through the queue exist until here, so the systems above
    // can still use them.
    CommitDestroys();
    m_scenes->UpdateLoads(t.frame);
    m_inStep = false;
}

void Engine::StepFrames(int count) {
    // A quit request lets the current step finish and prevents the next one.
    for (int i = 0; i < count && !m_quit; ++i) Step();
}

// The condition is tested before each step and once more after the last. With maxFrames 3 that is
// at most three steps and four tests, and with 0 a single test. A quit request does not end the
// loop.
bool Engine::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

// Walks the loaded hierarchies with an explicit stack and counts inactive objects too, as well as
// those still waiting to be destroyed.
size_t Engine::CountObjects() const {
    size_t n = 0;
    std::vector<GameObject*> stack = m_scenes->LoadedRoots();
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : g->m_children) stack.push_back(c.get());
    }
    return n;
}

}  // namespace sky
