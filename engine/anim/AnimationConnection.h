#pragma once

#include "engine/core/Object.h"

namespace sky {

class SkeletonComponent;

// A handler subscribed to a skeleton's events or completions. Unsubscribes when destroyed or on
// Disconnect(); harmless once the skeleton is gone.
class AnimationConnection {
public:
    AnimationConnection() = default;
    AnimationConnection(const SkeletonComponent* owner, int id);
    AnimationConnection(AnimationConnection&& o) noexcept;
    AnimationConnection& operator=(AnimationConnection&& o) noexcept;
    AnimationConnection(const AnimationConnection&) = delete;
    AnimationConnection& operator=(const AnimationConnection&) = delete;
    ~AnimationConnection() { Disconnect(); }

    void Disconnect();
    bool IsConnected() const;

private:
    Ref<SkeletonComponent> m_owner;
    int m_id = 0;
};

}  // namespace sky
