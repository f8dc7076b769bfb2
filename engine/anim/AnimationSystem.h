#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace sky {

class BoneFollower;
class SkeletonComponent;

// The animation pass (EnginePhase::Animation): every skeleton advances in the order it was created, then
// the events and completions collected during the pass are delivered, then bone followers are
// placed on their bones.
class AnimationSystem : public EngineService {
public:
    AnimationSystem();
    ~AnimationSystem() override;

    static AnimationSystem& Get() { return Engine::Get().GetService<AnimationSystem>(); }

    void Register(SkeletonComponent* skeleton);
    void Register(BoneFollower* follower);
    void Update();

private:
    std::vector<Ref<SkeletonComponent>> m_skeletons;
    std::vector<Ref<BoneFollower>> m_followers;
    int m_systemId = 0;
    int m_resetHookId = 0;
};

}  // namespace sky
