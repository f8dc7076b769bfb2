#pragma once

#include <cstdint>

namespace sky {

// Names one bullet of the pool. The slot's generation changes when the bullet is released, so a
// kept handle reads as gone once its bullet went back to the pool, even after the slot is reused.
struct BulletHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a bullet

    explicit operator bool() const { return generation != 0; }
    bool operator==(const BulletHandle& o) const { return index == o.index && generation == o.generation; }
    bool operator!=(const BulletHandle& o) const { return !(*this == o); }
};

}  // namespace sky
