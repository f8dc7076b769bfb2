#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace sky {

enum class CurveType { Linear, Stepped };

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone; parents come before their children
    Vec2 position;
    float rotation = 0.0f;  // degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
};

// A region attachment: a sprite placed relative to its slot's bone.
struct AttachmentData {
    std::string name;
    std::string sprite;  // resource path ("Sprites/Enemy/chicken_body"); the name when not given
    Vec2 offset;
    float rotation = 0.0f;
    Vec2 size{1.0f, 1.0f};
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment, empty for none
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    std::map<std::pair<int, std::string>, AttachmentData> attachments;  // (slot, attachment name)
    const AttachmentData* Find(int slot, const std::string& attachment) const;
};

struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
    CurveType curve = CurveType::Linear;
};

struct Vec2Key {
    float time = 0.0f;
    Vec2 value;
    CurveType curve = CurveType::Linear;
};

struct SlotColorKey {
    float time = 0.0f;
    Color color = Color::White();
    CurveType curve = CurveType::Linear;
};

struct AttachmentKey {
    float time = 0.0f;
    std::string name;  // empty hides the slot
};

// Bone keys are offsets from the setup pose: translate adds, rotate adds degrees, scale multiplies.
struct BoneTimeline {
    int bone = 0;
    std::vector<Vec2Key> translate;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachments;
    std::vector<SlotColorKey> colors;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct EventKey {
    float time = 0.0f;
    int event = 0;  // index into the skeleton's events
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0.0f;
    bool loop = false;  // the authored default; SetAnimation's flag decides at run time
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // by time
};

// The shared, read-only description of one skeleton: bones, slots, skins, events and animations,
// read from our JSON format (resources/Anim/<name>.json). Loaded once and cached for the run.
class SkeletonData {
public:
    // Parses the JSON text; null (logged with `source`) when malformed or inconsistent.
    static std::shared_ptr<SkeletonData> Parse(std::string_view json, const std::string& source);
    // resources/Anim/<name>.json, cached after the first successful load; a missing or bad asset
    // is logged and not cached, so the next use tries again.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);

    const std::string& name() const { return m_name; }
    const std::vector<BoneData>& bones() const { return m_bones; }
    const std::vector<SlotData>& slots() const { return m_slots; }
    const std::vector<SkinData>& skins() const { return m_skins; }
    const std::vector<EventData>& events() const { return m_events; }
    const std::vector<AnimationData>& animations() const { return m_animations; }

    int FindBone(std::string_view name) const;  // -1 when missing
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkinData* DefaultSkin() const { return FindSkin("default"); }
    const AnimationData* FindAnimation(std::string_view name) const;

private:
    std::string m_name;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<SkinData> m_skins;
    std::vector<EventData> m_events;
    std::vector<AnimationData> m_animations;
};

}  // namespace sky
