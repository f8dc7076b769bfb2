/*
 * Turns a JSON skeleton description into the shared, read-only tables that animation code looks up
 * by name. Load checks a cache keyed by asset name, reads the file when there is no entry and
 * hands the text to Parse, which fills the tables through a Parser helper. Sections are read in
 * dependency order (bones, slots, skins, events, animations), because later ones replace names
 * with indices into earlier tables. Faults in bones or slots reject the whole asset; an unknown
 * name or bad number further on is skipped or replaced by a default.
 */
#include "engine/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace sky {

namespace {

using Json = nlohmann::ordered_json;

// Numbers are read as doubles and range-checked first: converting an out-of-range double to float
// or int is undefined, and a damaged asset must not get that far.
float Num(const Json& j, const char* key, float fallback) {
    // On a value that is not an object, find returns end(), so callers can pass any JSON value and
    // get the fallback. A missing key and a non-numeric value fall back silently; only an
    // out-of-range number is logged.
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    // The float limit is about 3.4e38, so a value of 1e39, though a valid double, is replaced by
    // the fallback here.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        Log::Warningf("skeleton: \"%s\" of %g is out of range; using %g", key, v, static_cast<double>(fallback));
        return fallback;
    }
    return static_cast<float>(v);
}

int Int(const Json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    // Written as "not inside the range" so that NaN, which fails both comparisons, also takes the
    // fallback. Both int limits are exact as doubles, so the bounds themselves are accepted.
    if (!(v >= static_cast<double>(std::numeric_limits<int>::min()) &&
          v <= static_cast<double>(std::numeric_limits<int>::max()))) {
        Log::Warningf("skeleton: \"%s\" of %g is out of range; using %d", key, v, fallback);
        return fallback;
    }
    return static_cast<int>(v);
}

// A value of another type, null included, counts as missing. Callers therefore test for an empty
// result instead of checking the type.
std::string Str(const Json& j, const char* key, const std::string& fallback = {}) {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

bool Bool(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_boolean()) ? it->get<bool>() : fallback;
}

// Only the exact string "stepped" selects stepped keys; a missing curve, another word or a
// non-string value gives linear.
CurveType Curve(const Json& j) { return Str(j, "curve") == "stepped" ? CurveType::Stepped : CurveType::Linear; }

// A missing colour is normal and falls back silently, while text that FromHex rejects is logged
// with the asset's source.
Color ColorOf(const Json& j, const char* key, Color fallback, const std::string& source) {
    std::string hex = Str(j, key);
    if (hex.empty()) return fallback;
    Color c;
    if (!Color::FromHex(hex.c_str(), c)) {
        Log::Warningf("skeleton %s: bad colour \"%s\"", source.c_str(), hex.c_str());
        return fallback;
    }
    return c;
}

// The sort is stable, so keys that share a time keep their file order: two events at 0.5 stay in
// the order they were written.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Working state for one parse. It owns nothing: the members refer to the source name and to the
// vectors of the SkeletonData being built, so both must outlive it. The methods must run in the
// order bones, slots, skins, events, animations, since each resolves names against what is already
// stored.
struct Parser {
    const std::string& source;
    std::vector<BoneData>& bones;
    std::vector<SlotData>& slots;
    std::vector<SkinData>& skins;
    std::vector<EventData>& events;
    std::vector<AnimationData>& animations;

    // Sees only the bones added so far. ParseBones relies on this to detect repeated names and to
    // require parents to come first.
    int BoneIndex(const std::string& name) const {
        for (size_t i = 0; i < bones.size(); ++i) {
            if (bones[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
    int SlotIndex(const std::string& name) const {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
    int EventIndex(const std::string& name) const {
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // Fails on the first bad bone, because slots, animations and child bones refer to bones by
    // index and a gap would shift or break those references.
    bool ParseBones(const Json& root) {
        auto it = root.find("bones");
        if (it == root.end() || !it->is_array() || it->empty()) {
            Log::Errorf("skeleton %s: no bones", source.c_str());
            return false;
        }
        for (const Json& b : *it) {
            BoneData bone;
            bone.name = Str(b, "name");
            if (bone.name.empty() || BoneIndex(bone.name) >= 0) {
                Log::Errorf("skeleton %s: a bone without a name or with a repeated name", source.c_str());
                return false;
            }
            std::string parent = Str(b, "parent");
            if (!parent.empty()) {
                // The current bone is not in the list yet, so a bone naming itself or a later bone
                // as parent is not found. Each stored parent index is thus lower than the bone's
                // own, which rules out cycles and lets a single forward pass visit parents before
                // children.
                bone.parent = BoneIndex(parent);
                if (bone.parent < 0) {
                    Log::Errorf("skeleton %s: bone \"%s\" names parent \"%s\", which is not listed before it",
                                source.c_str(), bone.name.c_str(), parent.c_str());
                    return false;
                }
            } else if (!bones.empty()) {
                // With this check and the parent lookup above, bone 0 is the one root with parent
                // -1; a first bone that names a parent has already failed.
                Log::Errorf("skeleton %s: only the first bone may be the root (\"%s\" has no parent)", source.c_str(),
                            bone.name.c_str());
                return false;
            }
            bone.position = {Num(b, "x", 0.0f), Num(b, "y", 0.0f)};
            bone.rotation = Num(b, "rotation", 0.0f);
            bone.scale = {Num(b, "scaleX", 1.0f), Num(b, "scaleY", 1.0f)};
            bones.push_back(std::move(bone));
        }
        return true;
    }

    // A skeleton without slots is accepted, but a slot that is present must be fully valid, as
    // skins and animations store its index.
    bool ParseSlots(const Json& root) {
        auto it = root.find("slots");
        if (it == root.end()) return true;
        if (!it->is_array()) {
            Log::Errorf("skeleton %s: \"slots\" is not a list", source.c_str());
            return false;
        }
        for (const Json& s : *it) {
            SlotData slot;
            slot.name = Str(s, "name");
            // A slot without a "bone" entry looks up an empty name. ParseBones accepts no such
            // bone, so the result is -1 and the slot is rejected below.
            slot.bone = BoneIndex(Str(s, "bone"));
            if (slot.name.empty() || slot.bone < 0 || SlotIndex(slot.name) >= 0) {
                Log::Errorf("skeleton %s: slot \"%s\" has no name, a repeated name or an unknown bone", source.c_str(),
                            slot.name.c_str());
                return false;
            }
            slot.attachment = Str(s, "attachment");
            slot.color = ColorOf(s, "color", Color::White(), source);
            slots.push_back(std::move(slot));
        }
        return true;
    }

    // Reads the listed skins, then makes sure that a "default" skin exists and that every slot's
    // setup attachment has an entry in at least one skin.
    void ParseSkins(const Json& root) {
        auto it = root.find("skins");
        if (it != root.end() && it->is_object()) {
            for (auto skin = it->begin(); skin != it->end(); ++skin) {
                SkinData data;
                data.name = skin.key();
                // A skin whose value is not an object is dropped altogether, not stored as an
                // empty skin.
                if (!skin->is_object()) continue;
                for (auto slot = skin->begin(); slot != skin->end(); ++slot) {
                    int slotIndex = SlotIndex(slot.key());
                    if (slotIndex < 0 || !slot->is_object()) {
                        Log::Warningf("skeleton %s: skin \"%s\" names unknown slot \"%s\"", source.c_str(),
                                      data.name.c_str(), slot.key().c_str());
                        continue;
                    }
                    for (auto att = slot->begin(); att != slot->end(); ++att) {
                        AttachmentData a;
                        a.name = att.key();
                        // Every field is optional: an empty object under "sword" gives sprite
                        // "sword", no offset or rotation, and size 1 by 1.
                        a.sprite = Str(*att, "sprite", a.name);
                        a.offset = {Num(*att, "x", 0.0f), Num(*att, "y", 0.0f)};
                        a.rotation = Num(*att, "rotation", 0.0f);
                        a.size = {Num(*att, "width", 1.0f), Num(*att, "height", 1.0f)};
                        // The map key copies the name before the assignment moves the attachment,
                        // so the key stays intact.
                        data.attachments[{slotIndex, a.name}] = std::move(a);
                    }
                }
                skins.push_back(std::move(data));
            }
        }
        bool hasDefault = std::any_of(skins.begin(), skins.end(), [](const SkinData& s) { return s.name == "default"; });
        if (!hasDefault) {
            // Setup attachments without a skin entry are drawn by name.
            SkinData def;
            def.name = "default";
            // Inserting shifts the other skins, so this has to happen before the reference to the
            // default skin is taken below. No skin is added after that, which keeps the reference
            // valid.
            skins.insert(skins.begin(), std::move(def));
        }
        SkinData& def = *std::find_if(skins.begin(), skins.end(), [](const SkinData& s) { return s.name == "default"; });
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string& a = slots[i].attachment;
            if (a.empty() || def.Find(static_cast<int>(i), a) != nullptr) continue;
            // An attachment that only another skin defines is left to that skin. For example, if
            // slot 2 shows "sword" and no skin has it, the default skin gains the entry (2,
            // "sword") with sprite "sword"; if a skin "knight" has it for slot 2, nothing is
            // added.
            bool inSomeSkin = std::any_of(skins.begin(), skins.end(), [&](const SkinData& s) {
                return s.Find(static_cast<int>(i), a) != nullptr;
            });
            if (!inSomeSkin) {
                AttachmentData data;
                data.name = a;
                data.sprite = a;
                def.attachments[{static_cast<int>(i), a}] = std::move(data);
            }
        }
    }

    void ParseEvents(const Json& root) {
        auto it = root.find("events");
        if (it == root.end() || !it->is_object()) return;
        for (auto e = it->begin(); e != it->end(); ++e) {
            EventData data;
            data.name = e.key();
            // A declaration that is not an object still registers the event, with zero and empty
            // payload defaults.
            if (e->is_object()) {
                data.intValue = Int(*e, "int", 0);
                data.floatValue = Num(*e, "float", 0.0f);
                data.stringValue = Str(*e, "string");
            }
            events.push_back(std::move(data));
        }
    }

    // Reads translate or scale keys. The caller's default is the neutral value, 0 for translate
    // and 1 for scale, so a key that gives only "x" leaves the y axis at its setup value. maxTime
    // is carried from one timeline to the next and only grows.
    static void Vec2Keys(const Json& list, std::vector<Vec2Key>& out, float defaultValue, float& maxTime) {
        if (!list.is_array()) return;
        for (const Json& k : list) {
            Vec2Key key;
            key.time = Num(k, "time", 0.0f);
            key.value = {Num(k, "x", defaultValue), Num(k, "y", defaultValue)};
            key.curve = Curve(k);
            maxTime = std::max(maxTime, key.time);
            out.push_back(key);
        }
        SortByTime(out);
    }

    // Builds one animation, replacing bone, slot and event names with indices. A timeline for an
    // unknown bone or slot is skipped with a warning, so the rest of the animation still loads.
    bool ParseAnimation(const std::string& name, const Json& a) {
        AnimationData anim;
        anim.name = name;
        anim.loop = Bool(a, "loop", false);
        // Collects the latest key time over bones, slots and events, as the duration when none is
        // authored. Starting at 0 keeps it from going negative.
        float maxTime = 0.0f;
        if (auto bs = a.find("bones"); bs != a.end() && bs->is_object()) {
            for (auto b = bs->begin(); b != bs->end(); ++b) {
                BoneTimeline tl;
                tl.bone = BoneIndex(b.key());
                if (tl.bone < 0 || !b->is_object()) {
                    Log::Warningf("skeleton %s: animation \"%s\" keys unknown bone \"%s\"", source.c_str(), name.c_str(),
                                  b.key().c_str());
                    continue;
                }
                if (auto t = b->find("translate"); t != b->end()) Vec2Keys(*t, tl.translate, 0.0f, maxTime);
                if (auto s = b->find("scale"); s != b->end()) Vec2Keys(*s, tl.scale, 1.0f, maxTime);
                if (auto r = b->find("rotate"); r != b->end() && r->is_array()) {
                    for (const Json& k : *r) {
                        FloatKey key;
                        key.time = Num(k, "time", 0.0f);
                        key.value = Num(k, "angle", 0.0f);
                        key.curve = Curve(k);
                        maxTime = std::max(maxTime, key.time);
                        tl.rotate.push_back(key);
                    }
                    SortByTime(tl.rotate);
                }
                anim.bones.push_back(std::move(tl));
            }
        }
        if (auto ss = a.find("slots"); ss != a.end() && ss->is_object()) {
            for (auto s = ss->begin(); s != ss->end(); ++s) {
                SlotTimeline tl;
                tl.slot = SlotIndex(s.key());
                if (tl.slot < 0 || !s->is_object()) {
                    Log::Warningf("skeleton %s: animation \"%s\" keys unknown slot \"%s\"", source.c_str(), name.c_str(),
                                  s.key().c_str());
                    continue;
                }
                if (auto at = s->find("attachment"); at != s->end() && at->is_array()) {
                    for (const Json& k : *at) {
                        AttachmentKey key;
                        key.time = Num(k, "time", 0.0f);
                        // A missing or null name reads as empty, which is the key that hides the
                        // slot.
                        key.name = Str(k, "name");
                        maxTime = std::max(maxTime, key.time);
                        tl.attachments.push_back(std::move(key));
                    }
                    SortByTime(tl.attachments);
                }
                if (auto cs = s->find("color"); cs != s->end() && cs->is_array()) {
                    for (const Json& k : *cs) {
                        SlotColorKey key;
                        key.time = Num(k, "time", 0.0f);
                        key.color = ColorOf(k, "color", Color::White(), source);
                        key.curve = Curve(k);
                        maxTime = std::max(maxTime, key.time);
                        tl.colors.push_back(key);
                    }
                    SortByTime(tl.colors);
                }
                anim.slots.push_back(std::move(tl));
            }
        }
        if (auto es = a.find("events"); es != a.end() && es->is_array()) {
            for (const Json& k : *es) {
                EventKey key;
                std::string eventName = Str(k, "name");
                key.event = EventIndex(eventName);
                if (key.event < 0) {
                    // Events used without a declaration get one with empty defaults.
                    EventData data;
                    // The new event joins the shared list, so later keys with the same name, in
                    // this animation or the next, reuse its index.
                    data.name = eventName;
                    events.push_back(data);
                    key.event = static_cast<int>(events.size()) - 1;
                }
                // Taken after the possible push_back above, which may reallocate the list and
                // would leave an earlier reference dangling.
                const EventData& def = events[static_cast<size_t>(key.event)];
                key.name = def.name;
                key.time = Num(k, "time", 0.0f);
                // The key's own values override the declared ones field by field: with a declared
                // int of 5, a key without "int" carries 5 and a key with "int": 2 carries 2.
                key.intValue = Int(k, "int", def.intValue);
                key.floatValue = Num(k, "float", def.floatValue);
                key.stringValue = Str(k, "string", def.stringValue);
                maxTime = std::max(maxTime, key.time);
                anim.events.push_back(std::move(key));
            }
            SortByTime(anim.events);
        }
        // An authored duration wins even when it differs from the last key. With keys at 0.2 and
        // 0.8 the length is 0.8, while "duration": 1 holds the final pose until 1.
        anim.duration = Num(a, "duration", maxTime);
        if (!std::isfinite(anim.duration) || anim.duration < 0.0f) {
            Log::Warningf("skeleton %s: animation \"%s\" has a bad duration; using its last key", source.c_str(),
                          name.c_str());
            anim.duration = maxTime;
        }
        animations.push_back(std::move(anim));
        return true;
    }

    void ParseAnimations(const Json& root) {
        auto it = root.find("animations");
        if (it == root.end() || !it->is_object()) return;
        for (auto a = it->begin(); a != it->end(); ++a) {
            if (a->is_object()) ParseAnimation(a.key(), *a);
        }
    }
};

// A function-local static is built on first use, so loading does not depend on the initialisation
// order of globals in other files.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

}  // namespace

// Returns a pointer into the map, valid while the skin lives and the entry stays; null means this
// skin has no such attachment for the slot.
const AttachmentData* SkinData::Find(int slot, const std::string& attachment) const {
    auto it = attachments.find({slot, attachment});
    return it == attachments.end() ? nullptr : &it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view json, const std::string& source) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is tested below instead of thrown.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Errorf("skeleton %s: not a JSON object", source.c_str());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    // Filled by position, so the arguments must follow the order of Parser's members.
    Parser p{source, data->m_bones, data->m_slots, data->m_skins, data->m_events, data->m_animations};
    if (auto meta = root.find("skeleton"); meta != root.end() && meta->is_object()) data->m_name = Str(*meta, "name");
    if (data->m_name.empty()) data->m_name = source;
    // Returning here releases the half-filled data, so callers get either a complete skeleton or
    // null.
    if (!p.ParseBones(root) || !p.ParseSlots(root)) return nullptr;
    p.ParseSkins(root);
    p.ParseEvents(root);
    p.ParseAnimations(root);
    return data;
}

// Callers asking for the same name share one object, and after a success the file is not read
// again, so edits on disk do not show up during the run.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = Paths::Join(Paths::ResourceRoot(), "Anim/" + name + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Errorf("skeleton data \"Anim/%s\" is missing", name.c_str());
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // The second argument labels log messages and becomes the skeleton's name when the JSON gives
    // none.
    std::shared_ptr<const SkeletonData> data = Parse(ss.str(), "Anim/" + name);
    if (data) cache[name] = data;
    return data;
}

// A linear, case-sensitive search. The index matches the ones stored in slots, parents and
// timelines, so it can be used directly on bones().
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < m_bones.size(); ++i) {
        if (m_bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer refers into this object's own list, so the caller must keep the SkeletonData alive
// while using it. The same holds for FindAnimation.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const SkinData& s : m_skins) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const AnimationData& a : m_animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

}  // namespace sky
