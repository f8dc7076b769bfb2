#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace sky {

// A 2D affine transform: x' = a*x + b*y + x0, y' = c*x + d*y + y0.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, x = 0.0f, y = 0.0f;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    Affine2 operator*(const Affine2& o) const;
    static Affine2 FromPose(Vec2 position, float degrees, Vec2 scale);
};

struct BonePose {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Affine2 world;  // in skeleton space (the owner's local space, flip and scale applied)
};

struct SlotPose {
    std::string attachment;
    Color color = Color::White();
};

// One posed instance of shared skeleton data: bone and slot state, the skin, and the world pose.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return m_data; }

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    // False when the data has no such skin (the current one is kept). An empty name is the default.
    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return m_skinName; }

    // Applies the animation at `time` (seconds since it started) over the current pose.
    void Apply(const AnimationData& animation, double time, bool loop);
    void UpdateWorld(bool flipX, float scale);

    std::vector<BonePose>& bones() { return m_bones; }
    const std::vector<BonePose>& bones() const { return m_bones; }
    std::vector<SlotPose>& slots() { return m_slots; }
    const std::vector<SlotPose>& slots() const { return m_slots; }
    // The attachment a slot shows now under the current skin (falling back to the default skin).
    const AttachmentData* AttachmentOf(int slot) const;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<BonePose> m_bones;
    std::vector<SlotPose> m_slots;
    std::string m_skinName;
    const SkinData* m_skin = nullptr;
};

}  // namespace sky
