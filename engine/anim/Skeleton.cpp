/*
 * Keeps the local pose of one skeleton, samples animations into it and derives the bones' world
 * transforms. Apply combines keyed values with the setup pose and writes only the bones and slots
 * that the animation keys, so the rest keep what they had. World transforms are out of date after
 * such a change until UpdateWorld runs. The constructor does both steps once, so bones can be read
 * straight away.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

// Reads one field of a key list at time t and holds the first or last value outside the keyed
// range. Keys must be sorted by time. An empty list returns false and leaves out untouched, so
// callers keep their current value.
template <class Key, class Value, class Lerp>
bool Sample(const std::vector<Key>& keys, float t, Value Key::*field, Lerp lerp, Value& out) {
    if (keys.empty()) return false;
    if (t <= keys.front().time) {
        out = keys.front().*field;
        return true;
    }
    if (t >= keys.back().time) {
        out = keys.back().*field;
        return true;
    }
    // Finds the first key after t; the two checks above ensure that it exists and has a
    // predecessor. With keys at 0, 0.5 and 1.0 and t at 0.6, a is the key at 0.5, b the one at
    // 1.0, and the blend fraction is 0.2.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (a.curve == CurveType::Stepped || b.time <= a.time) {
        out = a.*field;
        return true;
    }
    out = lerp(a.*field, b.*field, (t - a.time) / (b.time - a.time));
    return true;
}

float LerpF(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpV(Vec2 a, Vec2 b, float t) { return Vec2::LerpUnclamped(a, b, t); }
Color LerpC(Color a, Color b, float t) {
    return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), LerpF(a.a, b.a, t)};
}

}  // namespace

// The product applies o first and then this transform, so a parent goes on the left and its child
// on the right.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.x = a * o.x + b * o.y + x;
    r.y = c * o.x + d * o.y + y;
    return r;
}

// Scales first, then rotates, then moves. With 90 degrees and a scale of (2, 1), the local x axis
// ends up pointing along y with length 2.
Affine2 Affine2::FromPose(Vec2 position, float degrees, Vec2 scale) {
    float cs = Mathf::CosDeg(degrees);
    float sn = Mathf::SinDeg(degrees);
    Affine2 m;
    m.a = cs * scale.x;
    m.b = -sn * scale.y;
    m.c = sn * scale.x;
    m.d = cs * scale.y;
    m.x = position.x;
    m.y = position.y;
    return m;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones().size());
    m_slots.resize(m_data->slots().size());
    m_skin = m_data->DefaultSkin();
    m_skinName = "default";
    SetToSetupPose();
    UpdateWorld(false, 1.0f);
}

void Skeleton::SetBonesToSetupPose() {
    const auto& setup = m_data->bones();
    for (size_t i = 0; i < m_bones.size(); ++i) {
        m_bones[i].position = setup[i].position;
        m_bones[i].rotation = setup[i].rotation;
        m_bones[i].scale = setup[i].scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    const auto& setup = m_data->slots();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].attachment = setup[i].attachment;
        m_slots[i].color = setup[i].color;
    }
}

bool Skeleton::SetSkin(const std::string& name) {
    const SkinData* skin = m_data->FindSkin(name.empty() ? "default" : name);
    if (skin == nullptr) return false;
    m_skin = skin;
    m_skinName = skin->name;
    return true;
}

const AttachmentData* Skeleton::AttachmentOf(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_slots.size())) return nullptr;
    const std::string& name = m_slots[static_cast<size_t>(slot)].attachment;
    if (name.empty()) return nullptr;
    if (m_skin != nullptr) {
        if (const AttachmentData* a = m_skin->Find(slot, name)) return a;
    }
    const SkinData* def = m_data->DefaultSkin();
    return def == nullptr ? nullptr : def->Find(slot, name);
}

void Skeleton::Apply(const AnimationData& animation, double time, bool loop) {
    float t;
    if (animation.duration <= 0.0f) {
        t = 0.0f;
    } else if (loop) {
        // A lap boundary shows the start of the next lap, also when frame times carry rounding dust.
        constexpr double kDust = 1e-6;
        // For a 0.5 second loop at 0.4999999999, the added dust carries the time over the boundary
        // and the result clamps to 0. Without it the end pose would show for one more frame.
        double lap = std::fmod(time + kDust, static_cast<double>(animation.duration)) - kDust;
        t = static_cast<float>(std::max(0.0, lap));
    } else {
        // Track time keeps growing after a one-shot ends, and this clamp is what holds its last
        // pose.
        t = static_cast<float>(std::min(time, static_cast<double>(animation.duration)));
    }
    const auto& setup = m_data->bones();
    for (const BoneTimeline& tl : animation.bones) {
        BonePose& bone = m_bones[static_cast<size_t>(tl.bone)];
        const BoneData& base = setup[static_cast<size_t>(tl.bone)];
        Vec2 v;
        float f = 0.0f;
        // Keys are relative to the setup pose, not the current one: a setup rotation of 30 with a
        // key of 15 gives 45. A second animation on the same bone therefore replaces the first
        // one's value instead of adding to it.
        if (Sample(tl.translate, t, &Vec2Key::value, LerpV, v)) bone.position = base.position + v;
        if (Sample(tl.rotate, t, &FloatKey::value, LerpF, f)) bone.rotation = base.rotation + f;
        if (Sample(tl.scale, t, &Vec2Key::value, LerpV, v)) bone.scale = {base.scale.x * v.x, base.scale.y * v.y};
    }
    for (const SlotTimeline& tl : animation.slots) {
        SlotPose& slot = m_slots[static_cast<size_t>(tl.slot)];
        // The last switch at or before t decides; before the first key the slot keeps its state.
        for (auto it = tl.attachments.rbegin(); it != tl.attachments.rend(); ++it) {
            if (it->time <= t) {
                slot.attachment = it->name;
                break;
            }
        }
        Color c;
        if (Sample(tl.colors, t, &SlotColorKey::color, LerpC, c)) slot.color = c;
    }
}

void Skeleton::UpdateWorld(bool flipX, float scale) {
    Affine2 root;
    root.a = flipX ? -scale : scale;
    root.d = scale;
    const auto& setup = m_data->bones();
    // Parents must come before their children in the bone list, because each bone reads the world
    // transform its parent received earlier in this loop.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        BonePose& bone = m_bones[i];
        Affine2 local = Affine2::FromPose(bone.position, bone.rotation, bone.scale);
        int parent = setup[i].parent;
        const Affine2& p = parent < 0 ? root : m_bones[static_cast<size_t>(parent)].world;
        bone.world = p * local;
    }
}

}  // namespace sky

