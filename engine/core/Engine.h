#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScratchStack.h"

namespace sky {

// The steps of one logic frame, in order. Facilities hook their work into a phase.
enum class EnginePhase {
    Input,       // poll events, build this step's input
    Physics,     // push transforms, step the world, deliver contacts
    Deliver,     // after routines and delayed calls: HTTP and SDK completions
    Tweens,      // tween pass and its queued callbacks
    Animation,   // skeletal animation, events, bone followers
    Visibility,  // after LateUpdate: became visible / invisible
    Render,      // world, UI, debug GUI (only on presented steps)
    EndOfFrame,  // after end-of-frame routines, before deferred destroys
};

struct EngineConfig {
    bool headless = true;
    uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Real time source in seconds (interactive runs). Headless time is frameCount / 60.
    std::function<double()> realClock;
};

// A facility that lives as long as the engine (physics world, tween manager, renderer, ...).
class EngineService {
public:
    virtual ~EngineService() = default;
};

// The one engine of the process: objects, scenes, time, routines and the frame step.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current();
    // Anything that can change which components get Update, or their order (a component going
    // live or not, a first Start, a re-parent or a sibling move), calls this; the update list is
    // walked from the scenes only after such a change.
    static void NoteUpdateOrderChange() { ++s_updateOrderVersion; }
    static uint64_t UpdateOrderVersion() { return s_updateOrderVersion; }

    const EngineConfig& config() const { return m_config; }
    bool IsHeadless() const { return m_config.headless; }

    // One logic step; `present` is false for catch-up steps that are not drawn.
    void Step(bool present = true);
    void StepFrames(int count);
    // Steps until the predicate holds or the limit is reached; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    int AddSystem(EnginePhase phase, std::function<void()> fn, int order = 0);
    void RemoveSystem(int id);

    // Called by the object pool at every recycle: stops routines and delayed calls of the subtree,
    // runs the facilities' reset hooks (tweens, trails, particles, animation handlers) and bumps the
    // use number of every object of the subtree, so UseRefs to it, and event listeners bound to
    // it at run time, read as gone from then on.
    void ResetForReuse(GameObject& obj);
    // Recycles a pooled object in one call: deactivates it (OnDisable for the subtree), resets it
    // for its next use (ResetForReuse) and, when `reactivate` is true, activates it again (OnEnable
    // of the new use; Awake and Start do not run again). `use` names the use being ended: a use
    // already recycled (a stale UseRef), a destroyed or dying object, or a recycle from inside
    // the same recycle (an OnDisable or a stopped routine's cleanup) is refused and logged, and
    // returns false.
    //   UseRef<GameObject> use(body);  ...  Engine::Get().Recycle(use);      // re-issued in place
    //   Engine::Get().Recycle(body, false);                                  // back to a shelf
    bool Recycle(const UseRef<GameObject>& use, bool reactivate = true);
    // Hooks run at every ResetForReuse, in the order added. Hooks added from inside a hook run
    // from the next recycle on. The returned id removes it.
    int AddResetHook(std::function<void(GameObject&)> hook);
    // Hooks run when a game object is destroyed for good (tweens that target it die quietly).
    int AddDestroyHook(std::function<void(GameObject&)> hook);
    // Removes a reset or destroy hook; safe from inside a hook, and with an unknown id.
    void RemoveHook(int id);

    void DeliverApplicationPause(bool paused);
    bool IsApplicationPaused() const { return m_appPaused; }
    void RequestQuit();
    bool QuitRequested() const { return m_quit; }

    // Time state, read through Time.
    struct TimeState {
        double time = 0.0;
        double unscaledTime = 0.0;
        double levelLoadTime = 0.0;
        double realtime = 0.0;
        float deltaTime = 0.0f;
        float timeScale = 1.0f;
        long long frame = 0;
    };
    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }

    RoutineScheduler& routines() { return *m_routines; }
    InvokeScheduler& invokes() { return *m_invokes; }
    SceneManager& scenes() { return *m_scenes; }

    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* component);
    void CommitDestroys();

    void QueueStart(Component* component);

    // Services: created on first use, destroyed with the engine in reverse order of creation.
    template <class S>
    S& GetService() {
        auto it = m_serviceIndex.find(std::type_index(typeid(S)));
        if (it != m_serviceIndex.end()) return *static_cast<S*>(m_services[it->second].get());
        auto owned = std::make_unique<S>();
        S* raw = owned.get();
        m_serviceIndex[std::type_index(typeid(S))] = m_services.size();
        m_services.push_back(std::move(owned));
        return *raw;
    }
    template <class S>
    S* FindService() {
        auto it = m_serviceIndex.find(std::type_index(typeid(S)));
        return it == m_serviceIndex.end() ? nullptr : static_cast<S*>(m_services[it->second].get());
    }

    size_t CountObjects() const;

private:
    void RunPhase(EnginePhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void CollectUpdateList();
    void DestroyObjectNow(GameObject* obj);

    struct System {
        int id;
        EnginePhase phase;
        int order;
        std::function<void()> fn;
    };

    EngineConfig m_config;
    TimeState m_time;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<InvokeScheduler> m_invokes;
    std::unique_ptr<SceneManager> m_scenes;
    std::vector<System> m_systems;
    int m_nextSystemId = 1;
    using Hook = std::pair<int, std::function<void(GameObject&)>>;
    void RunHooks(std::vector<Hook>& hooks, GameObject& obj);
    void PruneHooks();

    std::vector<Hook> m_resetHooks;
    std::vector<Hook> m_destroyHooks;
    int m_nextHookId = 1;
    int m_hookDepth = 0;
    bool m_hooksRemoved = false;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<Ref<Component>> m_startQueue;
    ScratchStack<Behaviour*> m_reuseScratch;
    std::vector<Component*> m_updateList;
    std::vector<Ref<Component>> m_updateRefs;
    static inline uint64_t s_updateOrderVersion = 1;
    uint64_t m_updateListVersion = 0;
    const void* m_updateListScenes[2] = {nullptr, nullptr};
    std::vector<std::unique_ptr<EngineService>> m_services;
    std::map<std::type_index, size_t> m_serviceIndex;
    bool m_appPaused = false;
    bool m_quit = false;
    bool m_inStep = false;
};

}  // namespace sky
