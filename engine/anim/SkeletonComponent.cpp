/*
 * Connects shared skeleton data, its posed instance, the animation tracks and the script's
 * handlers on one object. The animation pass calls AdvanceAnimation, which moves the tracks,
 * stores their notices and rebuilds the pose, and later DeliverNotices, which hands those notices
 * to the handlers. RefreshPose is the common path for rebuilding: setup bones, then tracks, then
 * bone overrides, then world transforms. Bone queries and ForEachAttachment read the result of the
 * latest rebuild.
 */
#include "engine/anim/SkeletonComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace sky {

SkeletonComponent::SkeletonComponent() {
    m_receivesUpdates = false;
    // Registered at creation, so subclasses need not remember to call a base Awake.
    AnimationSystem::Get().Register(this);
}

SkeletonComponent::SkeletonComponent(std::string dataName, std::string initialSkin) : SkeletonComponent() {
    m_initialSkin = std::move(initialSkin);
    // An empty name leaves the component without a skeleton and logs nothing; data can be set
    // later.
    if (!dataName.empty()) SetSkeletonData(dataName);
}

SkeletonComponent::~SkeletonComponent() = default;

// ---- data and skins -----------------------------------------------------------------------------

bool SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    // Tracks point to animations in the old data and overrides hold its bone indexes, so both go
    // before the new skeleton is used. Handlers stay connected across the change.
    m_skeleton.reset();
    m_state.ClearTracks();
    m_boneOverrides.clear();
    m_reportedMissingBones.clear();
    if (!m_data) return false;
    m_skeleton.emplace(m_data);
    Initialize();
    return true;
}

bool SkeletonComponent::SetSkeletonData(const std::string& name) {
    std::shared_ptr<const SkeletonData> data = SkeletonData::Load(name);
    if (!data) {
        Log::Warning("skeleton data \"" + name + "\" could not be loaded; the skeleton is cleared", gameObject());
    }
    // A failed load passes null on, which clears the skeleton and returns false.
    return SetSkeletonData(std::move(data));
}

bool SkeletonComponent::SetSkeletonDataAndSkin(const std::string& name, const std::string& skin) {
    // Stored before the data is set, because Initialize runs inside that call and reads it.
    m_initialSkin = skin;
    return SetSkeletonData(name);
}

bool SkeletonComponent::SetSkeletonDataAndSkin(std::shared_ptr<const SkeletonData> data, const std::string& skin) {
    m_initialSkin = skin;
    return SetSkeletonData(std::move(data));
}

void SkeletonComponent::Initialize() {
    // Returns the skeleton to its freshly loaded state with the initial skin, dropping a skin
    // chosen later through SetSkin. Handlers, flip, scale and time scale are kept.
    m_state.ClearTracks();
    m_boneOverrides.clear();
    if (!m_skeleton) return;
    m_skeleton->SetToSetupPose();
    if (!m_skeleton->SetSkin(m_initialSkin)) {
        Log::Warning("skeleton \"" + m_data->name() + "\" has no skin \"" + m_initialSkin + "\"; using the default",
                     gameObject());
        m_skeleton->SetSkin("");
    }
    RefreshPose();
}

bool SkeletonComponent::SetSkin(const std::string& skin) {
    if (!m_skeleton) return false;
    if (!m_skeleton->SetSkin(skin)) {
        Log::Warning("skeleton \"" + m_data->name() + "\" has no skin \"" + skin + "\"", gameObject());
        return false;
    }
    RefreshPose();
    return true;
}

std::string SkeletonComponent::skinName() const { return m_skeleton ? m_skeleton->skinName() : std::string(); }

void SkeletonComponent::SetSlotsToSetupPose() {
    if (!m_skeleton) return;
    m_skeleton->SetSlotsToSetupPose();
    // RefreshPose does not reset slots, so they are reset first and the running animations then
    // put back the attachments and colours they key at their current time.
    RefreshPose();
}

void SkeletonComponent::SetToSetupPose() {
    if (!m_skeleton) return;
    m_skeleton->SetToSetupPose();
    // Tracks are not applied here, so the plain setup pose shows until the next rebuild. The
    // tracks themselves keep their entries.
    m_skeleton->UpdateWorld(m_flipX, m_scale);
}

// ---- tracks -------------------------------------------------------------------------------------

bool SkeletonComponent::SetAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* anim = m_data ? m_data->FindAnimation(name) : nullptr;
    if (anim == nullptr) {
        Log::Warning("no animation \"" + name + "\" in skeleton \"" + (m_data ? m_data->name() : "") + "\"",
                     gameObject());
        return false;
    }
    // The pose is not rebuilt here. The new entry shows at the next rebuild, and its keys at 0
    // fire when the component next advances.
    return m_state.SetAnimation(track, anim, loop);
}

bool SkeletonComponent::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* anim = m_data ? m_data->FindAnimation(name) : nullptr;
    if (anim == nullptr) {
        Log::Warning("no animation \"" + name + "\" in skeleton \"" + (m_data ? m_data->name() : "") + "\"",
                     gameObject());
        return false;
    }
    return m_state.AddAnimation(track, anim, loop, delay);
}

void SkeletonComponent::ClearTracks() { m_state.ClearTracks(); }

void SkeletonComponent::ClearTrack(int track) { m_state.ClearTrack(track); }

std::string SkeletonComponent::CurrentAnimationName(int track) const {
    const TrackEntry* e = m_state.Current(track);
    return (e != nullptr && e->animation != nullptr) ? e->animation->name : std::string();
}

// Counts total seconds played, not the position within a lap: a 0.5 second loop that has run for
// 1.2 seconds gives 1.2.
float SkeletonComponent::TrackTime(int track) const {
    const TrackEntry* e = m_state.Current(track);
    return e == nullptr ? 0.0f : static_cast<float>(e->time);
}

// A loop with a positive duration does not count as complete. On track 1 a finished one-shot with
// nothing queued is removed in the update that ends it, so this gives false there; use OnComplete
// to learn of its end.
bool SkeletonComponent::IsComplete(int track) const {
    const TrackEntry* e = m_state.Current(track);
    return e != nullptr && e->ended;
}

float SkeletonComponent::AnimationDuration(const std::string& name) const {
    const AnimationData* anim = m_data ? m_data->FindAnimation(name) : nullptr;
    return anim == nullptr ? 0.0f : anim->duration;
}

bool SkeletonComponent::HasAnimation(const std::string& name) const {
    return m_data != nullptr && m_data->FindAnimation(name) != nullptr;
}

void SkeletonComponent::SetTimeScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::Warning("SkeletonComponent::SetTimeScale ignored a non-finite value", gameObject());
        return;
    }
    // A negative scale is stored as it is, but AdvanceAnimation clamps the step to 0, so it
    // freezes playback instead of reversing it.
    m_timeScale = scale;
}

// ---- look ---------------------------------------------------------------------------------------

void SkeletonComponent::SetFlipX(bool flip) {
    m_flipX = flip;
    // Flip and scale enter only through the root transform, so the local pose can stay and no
    // track has to be applied again.
    if (m_skeleton) m_skeleton->UpdateWorld(m_flipX, m_scale);
}

void SkeletonComponent::SetScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::Warning("SkeletonComponent::SetScale ignored a non-finite value", gameObject());
        return;
    }
    m_scale = scale;
    if (m_skeleton) m_skeleton->UpdateWorld(m_flipX, m_scale);
}

// ---- bones --------------------------------------------------------------------------------------

int SkeletonComponent::BoneIndex(const std::string& name) const {
    int i = m_data ? m_data->FindBone(name) : -1;
    // Each missing name is logged once per skeleton data, since callers may ask for the same bone
    // every frame. SetSkeletonData empties the list.
    if (i < 0 && std::find(m_reportedMissingBones.begin(), m_reportedMissingBones.end(), name) ==
                     m_reportedMissingBones.end()) {
        m_reportedMissingBones.push_back(name);
        Log::Warning("no bone \"" + name + "\" in skeleton \"" + (m_data ? m_data->name() : "") + "\"", gameObject());
    }
    return i;
}

bool SkeletonComponent::HasBone(const std::string& name) const { return m_data && m_data->FindBone(name) >= 0; }

SkeletonBone SkeletonComponent::FindBone(const std::string& name) const {
    BoneIndex(name);  // logs a missing bone once
    // A handle is returned even for a missing bone. It reads as invalid, and becomes valid if
    // later data has that name.
    return SkeletonBone(this, name);
}

Vec2 SkeletonComponent::BoneSkeletonPosition(const std::string& name) const {
    int i = BoneIndex(name);
    if (i < 0 || !m_skeleton) return {};
    const Affine2& w = m_skeleton->bones()[static_cast<size_t>(i)].world;
    // The translation part of the transform is where the bone's own origin lands.
    return {w.x, w.y};
}

Vec3 SkeletonComponent::BoneWorldPosition(const std::string& name) const {
    if (BoneIndex(name) < 0) return transform()->position();
    return SkeletonToWorld(BoneSkeletonPosition(name));
}

float SkeletonComponent::BoneWorldRotation(const std::string& name) const {
    int i = BoneIndex(name);
    if (i < 0 || !m_skeleton) return 0.0f;
    const Affine2& w = m_skeleton->bones()[static_cast<size_t>(i)].world;
    // This is the direction of the bone's x axis, with the flip included and the object's own
    // rotation left out. A root bone at 30 degrees reads 30, or 150 when flipped.
    return Mathf::Atan2Deg(w.c, w.a);
}

void SkeletonComponent::SetBoneLocalPosition(const std::string& name, Vec2 local) {
    int i = BoneIndex(name);
    if (i < 0 || !m_skeleton) return;
    if (!local.IsFinite()) {
        Log::Warning("SetBoneLocalPosition ignored a non-finite value", gameObject());
        return;
    }
    // There is one override per bone, so a second call in the same frame replaces the first.
    auto it = std::find_if(m_boneOverrides.begin(), m_boneOverrides.end(), [i](const auto& o) { return o.first == i; });
    if (it != m_boneOverrides.end()) {
        it->second = local;
    } else {
        m_boneOverrides.emplace_back(i, local);
    }
    // Rebuilding at once lets position queries later in the same frame see the moved bone and its
    // children.
    RefreshPose();
}

Vec3 SkeletonComponent::SkeletonToWorld(Vec2 p) const { return transform()->TransformPoint(Vec3(p.x, p.y, 0.0f)); }

Vec2 SkeletonComponent::WorldToSkeleton(Vec3 p) const { return transform()->InverseTransformPoint(p).XY(); }

// ---- pass ---------------------------------------------------------------------------------------

void SkeletonComponent::RefreshPose() {
    if (!m_skeleton) return;
    // Animations write only the bones they key, so without this reset a bone moved by an earlier
    // animation would stay where that one left it. Slots are left alone and keep their last
    // attachment.
    m_skeleton->SetBonesToSetupPose();
    m_state.Apply(*m_skeleton);
    // Overrides come after the tracks so that they win, and before UpdateWorld so that child bones
    // follow.
    for (const auto& [bone, local] : m_boneOverrides) m_skeleton->bones()[static_cast<size_t>(bone)].position = local;
    m_skeleton->UpdateWorld(m_flipX, m_scale);
}

void SkeletonComponent::AdvanceAnimation(double scaledDelta, double unscaledDelta) {
    // A disabled component stands still: its track times do not move, and overrides set meanwhile
    // stay until it advances again.
    if (!m_skeleton || !isActiveAndEnabled()) return;
    // A scaled delta of 0.02 with a time scale of 1.5 advances the tracks by 0.03. With unscaled
    // time on, playback goes on even while the scaled delta is 0.
    double dt = (m_unscaledTime ? unscaledDelta : scaledDelta) * static_cast<double>(m_timeScale);
    m_state.Update(std::max(0.0, dt), m_notices);
    RefreshPose();
    // Script overrides hold for one pass; scripts set them again every frame they want them.
    m_boneOverrides.clear();
}

void SkeletonComponent::DeliverNotices() {
    if (m_notices.empty()) return;
    std::vector<AnimationNotice> notices;
    // The list is taken over before a handler runs, so notices added meanwhile go to a later
    // delivery and a nested call does not repeat these.
    notices.swap(m_notices);
    // A handler may destroy this component. The Ref is checked before members are touched again,
    // and the loops walk local copies that outlive it.
    Ref<SkeletonComponent> self(this);
    for (const AnimationNotice& n : notices) {
        if (self.get() == nullptr) return;
        // Copied for each notice, so handlers can be added or removed during a call. One added now
        // first hears the next notice, and one that removes itself still runs from the copy.
        std::vector<Handler> snapshot = m_handlers;
        for (const Handler& h : snapshot) {
            if (self.get() == nullptr) return;
            if (!HasHandler(h.id)) continue;  // removed by an earlier handler
            if (n.isEvent) {
                if (h.completions || !h.onEvent) continue;
                // An empty name marks an OnAnyEvent handler, which takes every event.
                if (!h.eventName.empty() && h.eventName != n.event.name) continue;
                h.onEvent(n.event);
            } else if (h.completions && h.onComplete) {
                h.onComplete(n.completion);
            }
        }
    }
}

// ---- handlers -----------------------------------------------------------------------------------

AnimationConnection SkeletonComponent::AddHandler(Handler handler) {
    // Ids only count up, so an old connection does not match a handler added after its own was
    // removed.
    handler.id = m_nextHandler++;
#ifndef NDEBUG
    // Subscribing again on every show is a classic leak; allowed, but worth a line.
    bool again = std::any_of(m_handlers.begin(), m_handlers.end(), [&](const Handler& h) {
        return h.completions == handler.completions && h.eventName == handler.eventName;
    });
    if (again && !handler.completions) {
        Log::Warning("a second handler for animation event \"" + handler.eventName + "\"", gameObject());
    }
#endif
    int id = handler.id;
    m_handlers.push_back(std::move(handler));
    return AnimationConnection(this, id);
}

AnimationConnection SkeletonComponent::OnEvent(const std::string& eventName, EventHandler handler) {
    Handler h;
    h.eventName = eventName;
    h.onEvent = std::move(handler);
    return AddHandler(std::move(h));
}

AnimationConnection SkeletonComponent::OnAnyEvent(EventHandler handler) {
    Handler h;
    h.onEvent = std::move(handler);
    return AddHandler(std::move(h));
}

AnimationConnection SkeletonComponent::OnComplete(CompleteHandler handler) {
    Handler h;
    h.completions = true;
    h.onComplete = std::move(handler);
    return AddHandler(std::move(h));
}

void SkeletonComponent::RemoveHandler(int id) {
    // An unknown id removes nothing, so removing twice does no harm. During a delivery, the
    // HasHandler check keeps a removed handler from being called from the copied list.
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [id](const Handler& h) { return h.id == id; }),
                     m_handlers.end());
}

bool SkeletonComponent::HasHandler(int id) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(), [id](const Handler& h) { return h.id == id; });
}

// ---- drawing ------------------------------------------------------------------------------------

void SkeletonComponent::ForEachAttachment(const std::function<void(const PosedAttachment&)>& fn) const {
    if (!m_skeleton || !fn) return;
    const Transform* t = transform();
    const float objectRotation = t->rotation().ZAngle();
    const auto& slotData = m_data->slots();
    // Slots are visited in data order, and that index becomes the draw order. Slots without an
    // attachment are skipped but keep their number, so draw orders can have gaps.
    for (size_t i = 0; i < slotData.size(); ++i) {
        const AttachmentData* a = m_skeleton->AttachmentOf(static_cast<int>(i));
        if (a == nullptr) continue;
        const Affine2& bone = m_skeleton->bones()[static_cast<size_t>(slotData[i].bone)].world;
        // Places the attachment relative to its bone. The result is still in skeleton space, and
        // the object's transform is applied separately below.
        Affine2 w = bone * Affine2::FromPose(a->offset, a->rotation, {1.0f, 1.0f});
        PosedAttachment p;
        p.slot = slotData[i].name;
        p.attachment = a->name;
        p.sprite = a->sprite;
        p.drawOrder = static_cast<int>(i);
        p.color = m_skeleton->slots()[i].color * m_color;
        // The size is the attachment's own, without bone or component scale; the corners below
        // include both.
        p.size = a->size;
        p.position = t->TransformPoint(Vec3(w.x, w.y, 0.0f));
        p.rotation = objectRotation + Mathf::Atan2Deg(w.c, w.a);
        const float hw = a->size.x * 0.5f;
        const float hh = a->size.y * 0.5f;
        // An attachment of size 4 by 2 has corners (-2, -1), (2, -1), (2, 1) and (-2, 1) around
        // its centre. They keep this order when flipped, which reverses their winding.
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        for (int k = 0; k < 4; ++k) {
            Vec2 s = w.Apply(local[k]);
            p.corners[k] = t->TransformPoint(Vec3(s.x, s.y, 0.0f)).XY();
        }
        // The attachment passed here lives for this one call, so fn must copy what it wants to
        // keep.
        fn(p);
    }
}

}  // namespace sky
