/*
 * Keeps a process-wide table of slots through which weak handles find live objects. The Object
 * constructor takes a slot and its generation from Register, the destructor gives the slot back,
 * and Ref::get asks Resolve to match both numbers. Nothing here locks, so calls must not overlap
 * between threads.
 */
#include "engine/core/Object.h"

#include <vector>

namespace sky {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{1};  // slot 0 is the null handle
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() { m_slot = ObjectRegistry::Register(this, m_generation); }

Object::~Object() { ObjectRegistry::Unregister(m_slot); }

uint32_t ObjectRegistry::Register(Object* obj, uint32_t& generationOut) {
    Registry& r = R();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = obj;
    generationOut = r.slots[index].generation;
    ++r.live;
    return index;
}

void ObjectRegistry::Unregister(uint32_t slot) {
    Registry& r = R();
    if (slot == 0 || slot >= r.slots.size()) return;
    r.slots[slot].object = nullptr;
    // Bumping the generation before the slot is reused makes old handles miss: handle (5, 1) fails
    // once slot 5 holds 2, even with a new object there.
    ++r.slots[slot].generation;
    if (r.slots[slot].generation == 0) r.slots[slot].generation = 1;
    r.freeList.push_back(slot);
    --r.live;
}

Object* ObjectRegistry::Resolve(uint32_t slot, uint32_t generation) {
    Registry& r = R();
    if (slot == 0 || slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return R().live; }

}  // namespace sky
