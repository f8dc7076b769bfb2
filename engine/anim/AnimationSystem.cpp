/*
 * Runs the animation pass as an engine system over the skeletons and followers that registered
 * themselves on construction. Both lists hold Refs, so destroyed components read as null, are
 * skipped, and are removed once the pass is over. Handlers run only after the skeletons have
 * advanced, so they see poses of the same step.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace sky {

AnimationSystem::AnimationSystem() {
    Engine& engine = Engine::Get();
    // The callback looks the service up on each run instead of capturing this, so it does nothing
    // when the service is not there.
    m_systemId = engine.AddSystem(EnginePhase::Animation, [] {
        if (AnimationSystem* s = Engine::Get().FindService<AnimationSystem>()) s->Update();
    });
    // Handlers added at run time belong to one use of a pooled object.
    m_resetHookId = engine.AddResetHook([](GameObject& obj) {
        std::vector<SkeletonComponent*> skeletons;
        obj.GetComponentsInChildren(skeletons, true);
        for (SkeletonComponent* s : skeletons) s->ClearHandlers();
    });
}

AnimationSystem::~AnimationSystem() {
    if (Engine* e = Engine::Current()) {
        e->RemoveSystem(m_systemId);
        e->RemoveHook(m_resetHookId);
    }
}

void AnimationSystem::Register(SkeletonComponent* skeleton) {
    Ref<SkeletonComponent> ref(skeleton);
    if (std::find(m_skeletons.begin(), m_skeletons.end(), ref) == m_skeletons.end()) m_skeletons.push_back(ref);
}

void AnimationSystem::Register(BoneFollower* follower) {
    Ref<BoneFollower> ref(follower);
    if (std::find(m_followers.begin(), m_followers.end(), ref) == m_followers.end()) m_followers.push_back(ref);
}

void AnimationSystem::Update() {
    // The step's scaled delta with the float rounding of 1/60 undone, so keys on frame boundaries
    // are reached on their frame.
    const double rounding = Time::kStep / static_cast<double>(static_cast<float>(Time::kStep));
    const double scaled = static_cast<double>(Time::deltaTime()) * rounding;
    const double unscaled = Time::kStep;
    // Handlers can create skeletons and grow the list, so the loops use indexes, which survive a
    // reallocation, and the count taken here leaves newcomers for the next pass.
    const size_t count = m_skeletons.size();
    for (size_t i = 0; i < count; ++i) {
        if (SkeletonComponent* s = m_skeletons[i].get()) s->AdvanceAnimation(scaled, unscaled);
    }
    for (size_t i = 0; i < count && i < m_skeletons.size(); ++i) {
        SkeletonComponent* s = m_skeletons[i].get();
        if (s != nullptr && s->HasNotices()) s->DeliverNotices();
    }
    // The live size is read here, so a follower created by a handler is placed in this same pass.
    for (size_t i = 0; i < m_followers.size(); ++i) {
        if (BoneFollower* f = m_followers[i].get()) f->Follow();
    }
    // Removal waits until the loops are done, since erasing earlier would shift the indexes they
    // use.
    m_skeletons.erase(std::remove_if(m_skeletons.begin(), m_skeletons.end(),
                                     [](const Ref<SkeletonComponent>& r) { return r.get() == nullptr; }),
                      m_skeletons.end());
    m_followers.erase(std::remove_if(m_followers.begin(), m_followers.end(),
                                     [](const Ref<BoneFollower>& r) { return r.get() == nullptr; }),
                      m_followers.end());
}

}  // namespace sky
