#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonBone.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace sky {

// One posed attachment, ready to draw: the sprite, its colour (slot colour times the skeleton
// tint) and its four corners in world space (bottom-left, bottom-right, top-right, top-left).
struct PosedAttachment {
    std::string slot;
    std::string attachment;
    std::string sprite;
    int drawOrder = 0;
    Color color = Color::White();
    Vec3 position;          // world centre
    float rotation = 0.0f;  // world degrees
    Vec2 size;
    Vec2 corners[4];
};

// The shared engine of SkeletonAnimation (world) and SkeletonGraphic (UI): skeleton data, skins,
// two tracks, bones, events and the posed attachments. The animation pass (EnginePhase::Animation)
// advances it on scaled time (or unscaled, when asked) times its own time scale; events and
// completions collected during the pass are delivered after it, so handlers may set animations.
//
// Skeleton coordinates are the object's local coordinates with flip and scale applied.
class SkeletonComponent : public Behaviour {
public:
    ~SkeletonComponent() override;

    // Data. Each call clears the tracks and re-initialises at once.
    bool SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool SetSkeletonData(const std::string& name);  // resources/Anim/<name>.json
    bool SetSkeletonDataAndSkin(const std::string& name, const std::string& skin);
    bool SetSkeletonDataAndSkin(std::shared_ptr<const SkeletonData> data, const std::string& skin);
    const SkeletonData* skeletonData() const { return m_data.get(); }
    const std::shared_ptr<const SkeletonData>& skeletonDataPtr() const { return m_data; }
    bool IsValid() const { return m_skeleton.has_value(); }

    // Skins. The initial skin is applied by Initialize; SetSkin changes the look now.
    void SetInitialSkinName(std::string skin) { m_initialSkin = std::move(skin); }
    const std::string& initialSkinName() const { return m_initialSkin; }
    // Clears the tracks, puts bones and slots in the setup pose, applies the initial skin.
    void Initialize();
    bool SetSkin(const std::string& skin);
    std::string skinName() const;
    void SetSlotsToSetupPose();
    void SetToSetupPose();

    // Tracks 0 and 1.
    bool SetAnimation(int track, const std::string& name, bool loop);
    bool AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTracks();
    void ClearTrack(int track);
    std::string CurrentAnimationName(int track = 0) const;  // "" when the track is empty
    float TrackTime(int track = 0) const;
    bool IsComplete(int track = 0) const;  // a one-shot that reached its end
    // Length of an animation of the current data; 0 when there is no such animation.
    float AnimationDuration(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;

    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);
    bool unscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    // Look.
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool flip);
    Color color() const { return m_color; }
    void SetColor(Color tint) { m_color = tint; }
    float scale() const { return m_scale; }
    void SetScale(float scale);

    // Bones. Positions of a missing bone read as the object's position (logged once per name).
    bool HasBone(const std::string& name) const;
    // A handle to keep; invalid (logged once) when the skeleton has no such bone.
    SkeletonBone FindBone(const std::string& name) const;
    Vec3 BoneWorldPosition(const std::string& name) const;
    Vec2 BoneSkeletonPosition(const std::string& name) const;
    float BoneWorldRotation(const std::string& name) const;  // degrees in skeleton space
    // Overrides the bone's local position (in its parent's space) over the animation, for the
    // next animation pass; the pose is refreshed at once.
    void SetBoneLocalPosition(const std::string& name, Vec2 local);
    Vec3 SkeletonToWorld(Vec2 skeletonPoint) const;
    Vec2 WorldToSkeleton(Vec3 worldPoint) const;

    // Events and completions. Handlers run after the animation pass.
    using EventHandler = std::function<void(const AnimationEvent&)>;
    using CompleteHandler = std::function<void(const AnimationCompletion&)>;
    [[nodiscard]] AnimationConnection OnEvent(const std::string& eventName, EventHandler handler);
    [[nodiscard]] AnimationConnection OnAnyEvent(EventHandler handler);
    [[nodiscard]] AnimationConnection OnComplete(CompleteHandler handler);
    void RemoveHandler(int id);
    bool HasHandler(int id) const;
    // Drops every handler (the object pool does this at each recycle, so handlers added on every
    // spawn do not pile up).
    void ClearHandlers() { m_handlers.clear(); }
    size_t HandlerCount() const { return m_handlers.size(); }

    // The attachments in draw order with their world placement.
    void ForEachAttachment(const std::function<void(const PosedAttachment&)>& fn) const;
    const Skeleton* skeleton() const { return m_skeleton ? &*m_skeleton : nullptr; }

    // Animation pass hooks (called by AnimationSystem).
    void AdvanceAnimation(double scaledDelta, double unscaledDelta);
    void DeliverNotices();
    bool HasNotices() const { return !m_notices.empty(); }

protected:
    SkeletonComponent();
    SkeletonComponent(std::string dataName, std::string initialSkin);

private:
    struct Handler {
        int id = 0;
        std::string eventName;  // empty: every event
        bool completions = false;
        EventHandler onEvent;
        CompleteHandler onComplete;
    };
    int BoneIndex(const std::string& name) const;
    void RefreshPose();
    AnimationConnection AddHandler(Handler handler);

    std::shared_ptr<const SkeletonData> m_data;
    std::optional<Skeleton> m_skeleton;
    AnimationState m_state;
    std::string m_initialSkin;
    float m_timeScale = 1.0f;
    bool m_unscaledTime = false;
    bool m_flipX = false;
    Color m_color = Color::White();
    float m_scale = 1.0f;
    std::vector<std::pair<int, Vec2>> m_boneOverrides;
    std::vector<AnimationNotice> m_notices;
    std::vector<Handler> m_handlers;
    int m_nextHandler = 1;
    mutable std::vector<std::string> m_reportedMissingBones;
};

}  // namespace sky
