/*
 * Spawns the shots at its own position as its children, then spaces children evenly on a circle in
 * local coordinates.
 */
#include "game/waves/Setposition.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/RVDebug.h"

void Setposition::Instan(int Soluong) {
    // Also keeps the cast to size_t and the division by Soluong below valid.
    if (Soluong <= 0) return;
    if (bulet == nullptr) {
        RVDebug::LogWarning("Setposition: no shot template; no ring");
        return;
    }
    sky::Transform* self = transform();
    for (int i = 0; i < Soluong; ++i) {
        sky::GameObject* shot = Tovrin::Collection::ObjectPool::Spawn(bulet, self->position(), self->rotation());
        if (shot == nullptr) continue;
        shot->transform()->SetParent(self, true);
        shot->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // The ring takes the first children, however many there are.
    const std::vector<sky::Transform*> children = self->Children();
    const size_t n = std::min(children.size(), static_cast<size_t>(Soluong));
    const float r = static_cast<float>(R);
    for (size_t i = 0; i < n; ++i) {
        // The step divides by Soluong and not by n, so with fewer children the ring keeps its
        // spacing and leaves a gap. Four shots at R 30 sit at 0, 90, 180 and 270 degrees.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(Soluong);
        sky::Transform* t = children[i];
        t->SetLocalPosition({r * std::cos(a), r * std::sin(a), t->localPosition().z});
    }
}
